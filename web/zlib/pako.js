// zlib's streams (web/zlib/zlib.h) on pako's deflate and inflate, which are
// zlib's, line by line, in JavaScript; the page loads pako as the global
// `pako` before the program. A call hands pako views of the program's memory
// where the stream's pointers stand and moves them on by what pako took and
// gave. Nothing here can grow that memory, so the views stay good.

mergeInto(LibraryManager.library, {
  $WebZlib: {
    streams: {},  // z_stream.state -> pako's stream
    last: 0,

    // z_stream's fields: next_in, avail_in, total_in, next_out, avail_out, total_out, state.
    field: function (strm, index) { return HEAPU32[(strm >> 2) + index]; },
    setField: function (strm, index, value) { HEAPU32[(strm >> 2) + index] = value; },

    begin: function (strm, init) {
      var stream = new pako.Zstream();
      var err = init(stream);
      if (err !== 0) return err;
      WebZlib.streams[++WebZlib.last] = stream;
      for (var i = 0; i < 6; ++i) WebZlib.setField(strm, i, 0);
      WebZlib.setField(strm, 6, WebZlib.last);
      return 0;
    },

    step: function (strm, flush, run) {
      var stream = WebZlib.streams[WebZlib.field(strm, 6)];
      if (!stream) return -2;  // Z_STREAM_ERROR
      var nextIn = WebZlib.field(strm, 0), availIn = WebZlib.field(strm, 1);
      var nextOut = WebZlib.field(strm, 3), availOut = WebZlib.field(strm, 4);
      stream.input = HEAPU8.subarray(nextIn, nextIn + availIn);
      stream.next_in = 0;
      stream.avail_in = availIn;
      stream.output = HEAPU8.subarray(nextOut, nextOut + availOut);
      stream.next_out = 0;
      stream.avail_out = availOut;
      var err = run(stream, flush);
      WebZlib.setField(strm, 0, nextIn + stream.next_in);
      WebZlib.setField(strm, 1, stream.avail_in);
      WebZlib.setField(strm, 2, stream.total_in);
      WebZlib.setField(strm, 3, nextOut + stream.next_out);
      WebZlib.setField(strm, 4, stream.avail_out);
      WebZlib.setField(strm, 5, stream.total_out);
      return err;
    },

    end: function (strm, finish) {
      var stream = WebZlib.streams[WebZlib.field(strm, 6)];
      if (!stream) return -2;
      delete WebZlib.streams[WebZlib.field(strm, 6)];
      WebZlib.setField(strm, 6, 0);
      return finish(stream);
    },
  },

  deflateInit__deps: ['$WebZlib'],
  deflateInit: function (strm, level) {
    return WebZlib.begin(strm, function (s) { return pako.zlib_deflate.deflateInit(s, level); });
  },
  deflate__deps: ['$WebZlib'],
  deflate: function (strm, flush) {
    return WebZlib.step(strm, flush, pako.zlib_deflate.deflate);
  },
  deflateEnd__deps: ['$WebZlib'],
  deflateEnd: function (strm) {
    return WebZlib.end(strm, pako.zlib_deflate.deflateEnd);
  },
  inflateInit__deps: ['$WebZlib'],
  inflateInit: function (strm) {
    return WebZlib.begin(strm, pako.zlib_inflate.inflateInit);
  },
  inflate__deps: ['$WebZlib'],
  inflate: function (strm, flush) {
    return WebZlib.step(strm, flush, pako.zlib_inflate.inflate);
  },
  inflateEnd__deps: ['$WebZlib'],
  inflateEnd: function (strm) {
    return WebZlib.end(strm, pako.zlib_inflate.inflateEnd);
  },
});
