// The page's half of the web platform (src/platform/web_page.h): the page's
// events queued for the program's pumps, the canvas, the clock, the pads and
// the end. The page gives Module.canvas (640 x 480) inside Module.stage, the
// area the picture is letterboxed in, Module.onTarvelEnd and Module.padsWanted;
// the program gives Module.listenForPads(on).

mergeInto(LibraryManager.library, {
  $WebPage: {
    queue: [],
    held: {},  // the codes of the keys down, let go when the page loses the keyboard
    inStage: false,
    context: null,
    pads: [],
    // The pads the browser told of. Listening for them keeps the browser
    // polling pads 60 times a second, a pad there or not, so the page listens
    // only when the player asks (Module.listenForPads); reading them as well
    // wakes the page's renderer as often, so they are read only while one is
    // connected.
    padsConnected: 0,

    onPadConnected: function () {
      WebPage.padsConnected += 1;
      WebPage.wake();
    },

    onPadDisconnected: function () {
      WebPage.padsConnected = Math.max(WebPage.padsConnected - 1, 0);
    },

    listenForPads: function (on) {
      var change = on ? window.addEventListener : window.removeEventListener;
      change.call(window, 'gamepadconnected', WebPage.onPadConnected);
      change.call(window, 'gamepaddisconnected', WebPage.onPadDisconnected);
      if (!on) WebPage.padsConnected = 0;
    },

    // Ends the program's wait for input (tarvel_web_await_event), if it waits.
    waking: null,

    push: function (kind, text, a, b, c, d) {
      WebPage.queue.push({ kind: kind, text: text || '', a: a | 0, b: b | 0, c: c | 0, d: d | 0 });
      WebPage.wake();
    },

    wake: function () {
      if (WebPage.waking) WebPage.waking();
    },

    // Where a mouse event is, in the stage's device pixels; null off the stage.
    stagePoint: function (event) {
      var rect = Module.stage.getBoundingClientRect();
      var x = event.clientX - rect.left;
      var y = event.clientY - rect.top;
      if (x < 0 || y < 0 || x >= rect.width || y >= rect.height) return null;
      var ratio = window.devicePixelRatio || 1;
      // The device pixel the point lies in.
      return { x: Math.floor(x * ratio), y: Math.floor(y * ratio) };
    },

    // What a key press types: one character, not with Ctrl or the Command key.
    typed: function (event) {
      if (event.ctrlKey || event.metaKey) return '';
      return Array.from(event.key).length === 1 ? event.key : '';
    },

    belongsToBrowser: function (event) {
      return event.code === 'F11' || (event.code === 'Escape' && document.fullscreenElement);
    },

    onKeyDown: function (event) {
      if (WebPage.belongsToBrowser(event)) return;
      if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
        event.preventDefault();
        if (!event.repeat && Module.toggleFullscreen) Module.toggleFullscreen();
        return;
      }
      WebPage.held[event.code] = true;
      WebPage.push(1, event.code, event.repeat ? 1 : 0, event.getModifierState('NumLock') ? 1 : 0);
      var text = WebPage.typed(event);
      if (text) WebPage.push(3, text);
      // The page neither scrolls nor moves the focus under the game's keys;
      // the browser keeps its shortcuts and function keys.
      if (!event.ctrlKey && !event.metaKey && !event.altKey && !/^F[0-9]+$/.test(event.code)) {
        event.preventDefault();
      }
    },

    onKeyUp: function (event) {
      if (!WebPage.held[event.code]) return;
      delete WebPage.held[event.code];
      WebPage.push(2, event.code);
    },

    letGoOfKeys: function () {
      Object.keys(WebPage.held).forEach(function (code) { WebPage.push(2, code); });
      WebPage.held = {};
    },

    onMove: function (event) {
      var point = WebPage.stagePoint(event);
      if (point) {
        WebPage.push(4, '', point.x, point.y);
      } else if (WebPage.inStage) {
        WebPage.push(7);
      }
      WebPage.inStage = point !== null;
    },

    buttonBit: function (event) {
      return event.button === 0 ? 1 : event.button === 2 ? 2 : event.button === 1 ? 4 : 0;
    },

    onButton: function (event, down) {
      var bit = WebPage.buttonBit(event);
      var point = WebPage.stagePoint(event);
      if (!bit || (down && !point)) return;
      if (down) {
        event.preventDefault();
        Module.stage.focus({ preventScroll: true });
      }
      point = point || { x: -1, y: -1 };
      WebPage.push(5, '', bit, down ? 1 : 0, point.x, point.y);
    },

    onWheel: function (event) {
      event.preventDefault();
      if (event.deltaY !== 0) WebPage.push(6, '', event.deltaY < 0 ? 1 : -1);
    },

    onResize: function (entries) {
      var entry = entries[entries.length - 1];
      var ratio = window.devicePixelRatio || 1;
      var box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      var width = box ? box.inlineSize : Math.round(entry.contentRect.width * ratio);
      var height = box ? box.blockSize : Math.round(entry.contentRect.height * ratio);
      WebPage.push(8, '', width, height);
    },
  },

  tarvel_web_start__deps: ['$WebPage'],
  tarvel_web_start: function () {
    WebPage.context = Module.canvas.getContext('2d', { alpha: false });
    Module.listenForPads = WebPage.listenForPads;
    WebPage.listenForPads(!!Module.padsWanted);
    window.addEventListener('keydown', WebPage.onKeyDown);
    window.addEventListener('keyup', WebPage.onKeyUp);
    window.addEventListener('blur', WebPage.letGoOfKeys);
    // What the program reads of the page without an event of its own.
    ['focus', 'blur'].forEach(function (kind) { window.addEventListener(kind, WebPage.wake); });
    document.addEventListener('visibilitychange', WebPage.wake);
    window.addEventListener('mousemove', WebPage.onMove);
    window.addEventListener('mousedown', function (e) { WebPage.onButton(e, true); });
    window.addEventListener('mouseup', function (e) { WebPage.onButton(e, false); });
    document.documentElement.addEventListener('mouseleave', function () {
      if (WebPage.inStage) WebPage.push(7);
      WebPage.inStage = false;
    });
    Module.stage.addEventListener('wheel', WebPage.onWheel, { passive: false });
    Module.stage.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // Observed in device pixels, so that a change of zoom or display places the picture anew.
    var observer = new ResizeObserver(WebPage.onResize);
    try {
      observer.observe(Module.stage, { box: 'device-pixel-content-box' });
    } catch (e) {
      observer.observe(Module.stage);
    }
  },

  tarvel_web_next_event__deps: ['$WebPage'],
  tarvel_web_next_event: function (record) {
    var event = WebPage.queue.shift();
    if (!event) return 0;
    HEAP32[record >> 2] = event.kind;
    HEAP32[(record >> 2) + 1] = event.a;
    HEAP32[(record >> 2) + 2] = event.b;
    HEAP32[(record >> 2) + 3] = event.c;
    HEAP32[(record >> 2) + 4] = event.d;
    stringToUTF8(event.text, record + 20, 32);
    return 1;
  },

  // The program goes on in a task of its own, not inside the event's handler.
  // Called again as the program rewinds, where handleSleep returns at once.
  tarvel_web_await_event__deps: ['$WebPage'],
  tarvel_web_await_event: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (WebPage.queue.length) return wakeUp();
      var timer = setTimeout(function () {
        WebPage.waking = null;
        wakeUp();
      }, ms);
      WebPage.waking = function () {
        WebPage.waking = null;
        clearTimeout(timer);
        setTimeout(wakeUp, 0);
      };
    });
  },

  tarvel_web_focused: function () {
    return document.hasFocus() && !document.hidden ? 1 : 0;
  },

  tarvel_web_place: function (x, y, width, height, crisp) {
    var ratio = window.devicePixelRatio || 1;
    var style = Module.canvas.style;
    style.left = x / ratio + 'px';
    style.top = y / ratio + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
    style.imageRendering = crisp ? 'pixelated' : 'auto';
    style.visibility = 'visible';
  },

  tarvel_web_present__deps: ['$WebPage'],
  tarvel_web_present: function (rgba, first, count) {
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba + first * 2560, count * 2560);
    WebPage.context.putImageData(new ImageData(bytes, 640, count), 0, first);
  },

  tarvel_web_set_title: function (title) {
    document.title = UTF8ToString(title);
  },

  tarvel_web_show_pointer: function (visible) {
    Module.canvas.style.cursor = visible ? 'default' : 'none';
  },

  tarvel_web_now: function () {
    return Math.floor((performance.timeOrigin + performance.now()) * 1000) / 1000;
  },

  tarvel_web_read_pad__deps: ['$WebPage'],
  tarvel_web_read_pad: function (slot, values) {
    if (slot === 0) WebPage.pads = WebPage.padsConnected > 0 ? navigator.getGamepads() : [];
    var pad = WebPage.pads[slot];
    if (!pad || !pad.connected || pad.mapping !== 'standard') return 0;
    var at = values >> 3;
    for (var b = 0; b < 16; ++b) HEAPF64[at + b] = pad.buttons[b] && pad.buttons[b].pressed ? 1 : 0;
    HEAPF64[at + 16] = pad.axes[0] || 0;
    HEAPF64[at + 17] = pad.axes[1] || 0;
    return 1;
  },

  tarvel_web_stop: function () {
    if (Module.onTarvelEnd) Module.onTarvelEnd();
  },
});

// BMP pictures through the browser's decoder (src/platform/bitmap_load_web.cpp).
mergeInto(LibraryManager.library, {
  $WebBitmap: { pixels: null },

  tarvel_web_decode_bitmap__deps: ['$WebBitmap'],
  tarvel_web_decode_bitmap: function (path, width, height) {
    return Asyncify.handleAsync(async function () {
      WebBitmap.pixels = null;
      try {
        var bytes = FS.readFile(UTF8ToString(path));
        var picture = await createImageBitmap(new Blob([bytes], { type: 'image/bmp' }),
          { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
        var canvas = new OffscreenCanvas(picture.width, picture.height);
        var context = canvas.getContext('2d');
        context.drawImage(picture, 0, 0);
        WebBitmap.pixels = context.getImageData(0, 0, picture.width, picture.height);
      } catch (e) {
        return 0;
      }
      HEAP32[width >> 2] = WebBitmap.pixels.width;
      HEAP32[height >> 2] = WebBitmap.pixels.height;
      return 1;
    });
  },

  tarvel_web_take_bitmap__deps: ['$WebBitmap'],
  tarvel_web_take_bitmap: function (pixels) {
    var rgba = WebBitmap.pixels.data;
    for (var i = 0, at = pixels >> 2; i < rgba.length; i += 4, ++at) {
      HEAPU32[at] = ((rgba[i + 3] << 24) | (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]) >>> 0;
    }
    WebBitmap.pixels = null;
  },
});
