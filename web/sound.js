// The page's half of the sound library (src/sound/fsound_web.cpp), on Web
// Audio. Each file is decoded once by the browser, in the background; the
// loop waits for its buffer, and all sound for the page's first key or click,
// which browsers require before a context may sound (some let a page sound
// sooner; the page waits in every one alike). Module.sound is what the page's
// tests read: the two contexts, each file's decoding and the loop that plays.
//
// A running context wakes the browser's audio threads at every block it
// mixes, sounding or not. The loops, which start and stop only as the screen
// changes, are mixed in long blocks; the effects, which must follow the play,
// in blocks as long as the window's (2048 frames at 44.1 kHz), by a context
// that sleeps while no effect has sounded for a while.
mergeInto(LibraryManager.library, {
  $WebSound: {
    music: null,
    effects: null,
    quietMs: 10000,  // the effects' context sleeps after this long without one
    quiet: 0,        // the timer that puts it to sleep
    files: {},    // path: { state: 'decoding' | 'decoded' | 'failed', buffer }
    ids: [null],  // a handle's number: the path it was loaded from
    want: 0,      // the loop the program plays, 0 for none
    source: null, // the loop sounding, with .id
    started: 0,   // effects started
    heard: false, // the page has had a key or click
    // Each context that has run once, in answer to a key or click, and may
    // sleep and run again without one.
    letOut: { music: false, effects: false },

    // The page asks at each key or click until both contexts have run (a
    // browser may run one from its start once the page was clicked). Let
    // out, the loops' context sleeps while no loop plays and the effects'
    // while no effect follows.
    unlock: function () {
      WebSound.heard = true;
      WebSound.letOutOnce('music', WebSound.update);
      WebSound.letOutOnce('effects', WebSound.fallQuiet);
      WebSound.update();
    },

    letOutOnce: function (name, then) {
      var context = WebSound[name];
      if (context.state === 'running') WebSound.letOut[name] = true;
      if (WebSound.letOut[name]) return;
      context.resume().then(function () {
        WebSound.letOut[name] = true;
        then();
      }, function () {});
    },

    fallQuiet: function () {
      clearTimeout(WebSound.quiet);
      WebSound.quiet = setTimeout(function () {
        WebSound.effects.suspend().catch(function () {});
      }, WebSound.quietMs);
    },

    decode: function (path) {
      var file = { state: 'decoding', buffer: null };
      WebSound.files[path] = file;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        file.state = 'failed';
        return;
      }
      // decodeAudioData takes the bytes' buffer for itself: a copy of them.
      WebSound.music.decodeAudioData(bytes.slice().buffer).then(function (buffer) {
        file.buffer = buffer;
        file.state = 'decoded';
        WebSound.update();
      }, function () {
        file.state = 'failed';
      });
    },

    buffer: function (id) {
      var file = WebSound.files[WebSound.ids[id]];
      return file && file.buffer;
    },

    // The loop the program wants, sounding as soon as it is decoded; with
    // none (Music off) the loops' context sleeps.
    update: function () {
      var source = WebSound.source;
      if (source && source.id === WebSound.want) return;
      if (source) {
        source.stop();
        source.disconnect();
        WebSound.source = null;
      }
      var music = WebSound.music;
      if (!WebSound.want) {
        if (music.state === 'running') music.suspend().catch(function () {});
        return;
      }
      var buffer = WebSound.heard && WebSound.buffer(WebSound.want);
      if (!buffer) return;
      if (music.state === 'suspended') music.resume().catch(function () {});
      source = music.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      source.id = WebSound.want;
      source.connect(music.destination);
      source.start();
      WebSound.source = source;
    },

    // What the tests read.
    state: function () {
      var files = {};
      Object.keys(WebSound.files).forEach(function (path) { files[path] = WebSound.files[path].state; });
      return {
        context: WebSound.music ? WebSound.music.state : 'none',
        effectsContext: WebSound.effects ? WebSound.effects.state : 'none',
        heard: WebSound.heard,
        files: files,
        playing: WebSound.source ? WebSound.ids[WebSound.source.id] : null,
        effects: WebSound.started,
      };
    },
  },

  tarvel_sound_init__deps: ['$WebSound'],
  tarvel_sound_init: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    if (!WebSound.music) {
      try {
        WebSound.music = new Context({ latencyHint: 0.25 });
        WebSound.effects = new Context({ latencyHint: 2048 / 44100 });
      } catch (e) {
        WebSound.music = null;
        return 0;
      }
      WebSound.fallQuiet();
      ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function (kind) {
        window.addEventListener(kind, WebSound.unlock, true);
      });
      Module.sound = WebSound;
    }
    WebSound.ids = [null];
    WebSound.want = 0;
    return 1;
  },

  tarvel_sound_load__deps: ['$WebSound'],
  tarvel_sound_load: function (path) {
    path = UTF8ToString(path);
    var file = WebSound.files[path];
    if (!file || file.state === 'failed') WebSound.decode(path);
    if (WebSound.files[path].state === 'failed') return 0;
    WebSound.ids.push(path);
    return WebSound.ids.length - 1;
  },

  tarvel_sound_loop__deps: ['$WebSound'],
  tarvel_sound_loop: function (id) {
    WebSound.want = id;
    if (WebSound.music) WebSound.update();
  },

  // An effect only once the page is heard, so that none is kept to burst out
  // at the first click; one that wakes the effects' context sounds once it runs.
  tarvel_sound_effect__deps: ['$WebSound'],
  tarvel_sound_effect: function (id) {
    var buffer = WebSound.buffer(id);
    var context = WebSound.effects;
    if (!buffer || !WebSound.heard || context.state === 'closed') return 0;
    var play = function () {
      var source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      source.onended = function () { source.disconnect(); };
      source.start();
      WebSound.started += 1;
    };
    if (context.state === 'running') {
      play();
    } else {
      context.resume().then(play, function () {});
    }
    WebSound.fallQuiet();
    return 1;
  },
});
