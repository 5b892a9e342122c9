// The page's replays: the best game's file offered for download beside the
// picture, and a replay dropped on the page or chosen, watched as the
// program's --replay watches one. A page runs the program once, so the
// replay to watch is handed to the page's next load through the browser's
// IndexedDB, under the key its address names (?watch=KEY).
'use strict';

window.tarvelReplays = (function () {
  const best = document.getElementById('best');
  const choose = document.getElementById('choose');
  const chosen = document.getElementById('replay-file');
  const note = document.getElementById('replay-note');
  const invitation = note.textContent;

  const keptFolder = '/player/data/replays';
  // The kept file of rank 1, named as the program names it.
  const bestName = /^1-[0-9]+-[0-9]{8}-[0-9]{6}\.tvr$/;
  // The player's directory's own entries, and names that mean something else
  // to --replay or the file system: a replay named like one is put beside them.
  const taken = ['data', 'sprites', 'Sprites', 'sfx', 'best'];
  const database = 'tarvel-page';
  const shelf = 'watch';

  let FS = null;
  let offered = null;  // the object URL the link last downloaded

  // One transaction on the handing-over shelf; resolves to what act keeps.
  function handOver(act) {
    return new Promise(function (done, fail) {
      const opening = indexedDB.open(database, 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore(shelf); };
      opening.onerror = function () { fail(opening.error); };
      opening.onsuccess = function () {
        const db = opening.result;
        const transaction = db.transaction(shelf, 'readwrite');
        let kept = null;
        act(transaction.objectStore(shelf), function (value) { kept = value; });
        transaction.oncomplete = function () {
          db.close();
          done(kept);
        };
        transaction.onabort = function () {
          db.close();
          fail(transaction.error);
        };
      };
    });
  }

  // A key that sorts by the time it was made.
  function keyAt(time) {
    return String(time).padStart(15, '0');
  }

  // The page leaves the game being played, as a reload does, and comes back watching.
  function watch(file) {
    const key = keyAt(Date.now()) + '-' + Math.random().toString(36).slice(2);
    file.arrayBuffer().then(function (bytes) {
      return handOver(function (store) { store.put({ name: file.name, bytes: bytes }, key); });
    }).then(function () {
      location.replace(location.pathname + '?watch=' + key);
    }, function () {
      note.textContent = 'This browser keeps no files for this page, so it cannot open a replay.';
    });
  }

  // The replay this load watches, or null. It leaves the shelf, and so do
  // any put there an hour ago or more by a page that never loaded (not a
  // newer one: another page's may be on its way); the address no longer
  // names it, so that the next load plays.
  function takeWatched() {
    const key = new URLSearchParams(location.search).get('watch');
    if (!key) return Promise.resolve(null);
    history.replaceState(null, '', location.pathname);
    return handOver(function (store, keep) {
      store.get(key).onsuccess = function (event) { keep(event.target.result || null); };
      store.delete(key);
      store.delete(IDBKeyRange.upperBound(keyAt(Date.now() - 3600 * 1000)));
    }).catch(function () { return null; });
  }

  // The file's own name in the player's directory, as a player in its folder gives it.
  function argumentsFor(watched) {
    const plain = !taken.includes(watched.name) && !watched.name.startsWith('.');
    watched.path = plain ? watched.name : '/watched/' + watched.name;
    return ['--replay', watched.path];
  }

  function bestFile() {
    let names;
    try {
      names = FS.readdir(keptFolder);
    } catch (e) {
      return null;
    }
    return names.filter(function (name) {
      return bestName.test(name) && FS.isFile(FS.lstat(keptFolder + '/' + name).mode);
    }).sort()[0] || null;
  }

  function offerBest() {
    best.hidden = !bestFile();
  }

  // Once the program's files are in place (the player's directory is the
  // working one): the watched replay written where its arguments say.
  function attach(fileSystem, watched) {
    FS = fileSystem;
    if (watched) {
      if (watched.path.startsWith('/')) FS.mkdirTree('/watched');
      FS.writeFile(watched.path, new Uint8Array(watched.bytes));
      note.textContent = 'Watching ' + watched.name + '; Esc stops it.';
    }
    offerBest();
  }

  // The program has ended: a replay is no longer being watched.
  function ended() {
    note.textContent = invitation;
    offerBest();
  }

  // The link takes the file as it is at the click.
  best.addEventListener('click', function (event) {
    best.blur();  // Space and Enter belong to the game
    const name = FS && bestFile();
    if (!name) {
      event.preventDefault();
      best.hidden = true;
      return;
    }
    if (offered) URL.revokeObjectURL(offered);
    offered = URL.createObjectURL(new Blob([FS.readFile(keptFolder + '/' + name)]));
    best.href = offered;
    best.download = name;
  });
  choose.addEventListener('click', function () {
    choose.blur();
    chosen.click();
  });
  chosen.addEventListener('change', function () {
    if (chosen.files[0]) watch(chosen.files[0]);
  });
  window.addEventListener('dragover', function (event) {
    if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  window.addEventListener('drop', function (event) {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();  // the browser would open the file in place of the page
    watch(file);
  });

  return {
    takeWatched: takeWatched, argumentsFor: argumentsFor, attach: attach, offerBest: offerBest,
    ended: ended,
  };
})();
