// The page's storage for the player's files (src/store/device_sync_web.cpp):
// the player's folders are IndexedDB's through emscripten's IDBFS, mounted
// and read back by the page before the program starts (web/page/page.js),
// and written back at each save. Module.storageRefused, set by the page when
// the browser gave no storage, makes every save fail as on a read-only disk;
// Module.onFilesSaved, the page's, hears of each save the browser holds.
mergeInto(LibraryManager.library, {
  // A file's flush reaches the program's files in memory, as emscripten's
  // own does without ASYNCIFY. With ASYNCIFY its own writes all the player's
  // folders back, twice a save before the save's write-back below, and waits
  // for ever where the browser refuses the write.
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return e.errno;
    }
    return 0;
  },

  tarvel_store_sync__deps: ['$IDBFS'],
  tarvel_store_sync: function (why, size) {
    return Asyncify.handleAsync(function () {
      return new Promise(function (done) {
        var databases = Object.values(IDBFS.dbs);
        var settled = false;
        // Once only: the program goes on at the first answer, and `why` is its.
        var settle = function (reason) {
          if (settled) return;
          settled = true;
          databases.forEach(function (db) { db.removeEventListener('abort', aborted); });
          if (reason) stringToUTF8(reason, why, size);
          done(reason ? 0 : 1);
        };
        var fail = function (error) {
          settle(error.name === 'QuotaExceededError' ? 'the browser\'s storage is full'
            : 'the browser refused to store it');
        };
        // IDBFS hears of a write's error but not of its transaction's abort,
        // which is how the browser refuses a write beyond its quota: without
        // this the save would wait for ever. The abort reaches the database.
        var aborted = function (event) { fail(event.target.error || {}); };
        if (Module.storageRefused) return settle(Module.storageRefused);
        databases.forEach(function (db) { db.addEventListener('abort', aborted); });
        FS.syncfs(false, function (error) {
          if (error) return fail(error);
          if (!settled && Module.onFilesSaved) Module.onFilesSaved();
          settle('');
        });
      });
    });
  },
});
