// The page around the program: loads it where the browser runs WebAssembly,
// keeps the player's files in the browser, seeds the player's directory on a
// first visit as the launcher does, starts a replay the page was handed
// (web/page/replays.js), and shows the end, with what the program said, and
// a way to play again.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const fullscreen = document.getElementById('fullscreen');
  const pads = document.getElementById('pads');
  const overlay = document.getElementById('overlay');
  const message = document.getElementById('message');
  const again = document.getElementById('again');
  const replays = window.tarvelReplays;

  // The install's files, as the data package lays them out, and the player's.
  const shipped = '/tarvel';
  const home = '/player';

  // Each line below the last; the program's messages end in a line break.
  // They show over the picture once the program has ended: until then the
  // program says them in its own picture, as it does in the window.
  function say(text) {
    message.textContent += (message.textContent ? '\n' : '') + text;
    message.hidden = false;
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }

  // The launcher's set-up, on the program's file system: the pictures and sounds linked
  // from the install, data/ seeded with the shipped settings and remarks and
  // no table; what the player has is never overwritten. The remarks follow
  // the install unless the player changed them: .shipped/ keeps what was seeded.
  function seedPlayerDirectory(FS) {
    const exists = (path) => FS.analyzePath(path).exists;
    const read = (path) => FS.readFile(path);
    const same = (a, b) => exists(a) && exists(b) && read(a).join() === read(b).join();
    // Copied beside its place first, so an interrupted copy never looks like a kept file.
    const put = (from, to) => {
      FS.writeFile(to + '.seed', read(from));
      FS.rename(to + '.seed', to);
    };
    FS.mkdirTree(home + '/data');
    FS.mkdirTree(home + '/.shipped');
    for (const part of ['sprites', 'Sprites', 'sfx']) {
      if (!exists(home + '/' + part)) FS.symlink(shipped + '/' + part, home + '/' + part);
    }
    for (const name of FS.readdir(shipped + '/data')) {
      if (name === '.' || name === '..') continue;
      if (!exists(home + '/data/' + name)) put(shipped + '/data/' + name, home + '/data/' + name);
    }
    const rants = home + '/data/rants.txt';
    const seeded = home + '/.shipped/rants.txt';
    const current = shipped + '/data/rants.txt';
    if (same(rants, current)) {
      if (!same(seeded, rants)) put(rants, seeded);
    } else if (same(rants, seeded)) {
      put(current, rants);
      put(rants, seeded);
    }
    FS.chdir(home);
  }

  // The player's folders are kept in the browser's IndexedDB, read back before
  // the program starts. Storage the browser refuses leaves them in memory for
  // this visit, and every save says it failed (web/store.js).
  const kept = [home + '/data', home + '/.shipped'];
  function mountPlayerFiles() {
    const Module = window.Module;
    const FS = Module.FS;
    for (const folder of kept) {
      FS.mkdirTree(folder);
      FS.mount(FS.filesystems.IDBFS, {}, folder);
    }
    Module.addRunDependency('player-files');
    FS.syncfs(true, function (error) {
      if (error) Module.storageRefused = 'the browser keeps no files for this page';
      Module.removeRunDependency('player-files');
    });
  }

  // Looking for pads costs the browser a poll 60 times a second whether one
  // is there or not, so the page looks only once the player asks, and
  // remembers it for later visits.
  const kPadsKey = 'tarvel.gamepad';
  let padsOn = false;
  try {
    padsOn = localStorage.getItem(kPadsKey) === 'on';
  } catch (e) {
    // storage refused: pads off until asked
  }

  function showPads() {
    pads.textContent = padsOn ? 'Gamepad: on' : 'Gamepad: off';
    pads.setAttribute('aria-pressed', padsOn ? 'true' : 'false');
  }

  function togglePads() {
    padsOn = !padsOn;
    try {
      localStorage.setItem(kPadsKey, padsOn ? 'on' : 'off');
    } catch (e) {
      // not remembered: this visit still looks, or stops
    }
    showPads();
    const program = window.Module;
    if (!program) return;
    program.padsWanted = padsOn;
    if (program.listenForPads) program.listenForPads(padsOn);
  }

  function showEnd() {
    canvas.classList.add('dimmed');
    canvas.style.cursor = 'default';
    overlay.hidden = false;
    again.hidden = false;
    again.focus();
    replays.ended();
  }

  fullscreen.addEventListener('click', function () {
    fullscreen.blur();  // Space and Enter belong to the game, not to the button
    toggleFullscreen();
  });
  pads.addEventListener('click', function () {
    pads.blur();
    togglePads();
  });
  showPads();
  again.addEventListener('click', function () {
    location.reload();
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('Tarvel! needs a browser that runs WebAssembly, and this one does not. ' +
        'Any current Firefox, Chrome, Edge or Safari does.');
    return;
  }

  function start(watched) {
    window.Module = {
      canvas: canvas,
      stage: stage,
      arguments: watched ? replays.argumentsFor(watched) : [],
      toggleFullscreen: toggleFullscreen,
      padsWanted: padsOn,
      onTarvelEnd: showEnd,
      onFilesSaved: replays.offerBest,
      preRun: [mountPlayerFiles],
      onRuntimeInitialized: function () {
        seedPlayerDirectory(window.Module.FS);
        replays.attach(window.Module.FS, watched);
      },
      print: function (text) { console.log(text); },
      // What the program tells the player, as "tarvel: ..." in a terminal, is shown.
      printErr: function (text) {
        console.error(text);
        if (text.startsWith('tarvel: ')) say(text);
      },
      // The exit status, kept on the page as a shell keeps it.
      onExit: function (status) { overlay.dataset.status = status; },
      onAbort: function (what) {
        say('The game stopped: ' + what);
        showEnd();
      },
    };
    const program = document.createElement('script');
    program.src = 'tarvel.js';
    program.onerror = function () { say('The game could not be loaded; try reloading the page.'); };
    document.body.appendChild(program);
  }
  replays.takeWatched().then(start);
})();
