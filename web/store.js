// The page's storage for the player's files (src/store/device_sync_web.cpp):
// the player's folders are IndexedDB's through emscripten's IDBFS, mounted
// and read back by the page before the program starts (web/page/page.js),
// and written back at each save. Module.storageRefused, set by the page when
// the browser gave no storage, makes every save fail as on a read-only disk;
// Module.onFilesSaved, the page's, hears of each save the browser holds.
mergeInto(LibraryManager.library, {
  tarvel_store_sync: function (why, size) {
    return Asyncify.handleAsync(function () {
      return new Promise(function (done) {
        var fail = function (reason) {
          stringToUTF8(reason, why, size);
          done(0);
        };
        if (Module.storageRefused) return fail(Module.storageRefused);
        FS.syncfs(false, function (error) {
          if (!error) {
            if (Module.onFilesSaved) Module.onFilesSaved();
            return done(1);
          }
          fail(error.name === 'QuotaExceededError' ? 'the browser\'s storage is full'
            : 'the browser refused to store it');
        });
      });
    });
  },
});
