/* The part of zlib's interface the game calls, for the web build, where no
   zlib is linked: the streams run on Debian's pako (a port of zlib's own
   deflate and inflate to JavaScript), which the page serves and
   web/zlib/pako.js reaches. The names, numbers and return codes are zlib's;
   compress2 and uncompress are zlib's own loops over the streams. */
#ifndef TARVEL_WEB_ZLIB_H
#define TARVEL_WEB_ZLIB_H

#include <stddef.h>

#define Z_NO_FLUSH 0
#define Z_FINISH 4
#define Z_OK 0
#define Z_STREAM_END 1
#define Z_NEED_DICT 2
#define Z_STREAM_ERROR (-2)
#define Z_DATA_ERROR (-3)
#define Z_MEM_ERROR (-4)
#define Z_BUF_ERROR (-5)
#define Z_BEST_COMPRESSION 9

typedef unsigned char Bytef;
typedef unsigned long uLong;
typedef uLong uLongf;
typedef unsigned int uInt;

/* zlib's fields that callers use; state names the stream on pako's side. */
typedef struct z_stream_s {
  Bytef* next_in;
  uInt avail_in;
  uLong total_in;
  Bytef* next_out;
  uInt avail_out;
  uLong total_out;
  int state;
} z_stream;

#ifdef __cplusplus
extern "C" {
#endif

int deflateInit(z_stream* strm, int level);
int deflate(z_stream* strm, int flush);
int deflateEnd(z_stream* strm);
int inflateInit(z_stream* strm);
int inflate(z_stream* strm, int flush);
int inflateEnd(z_stream* strm);

uLong compressBound(uLong sourceLen);
int compress2(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen, int level);
int uncompress(Bytef* dest, uLongf* destLen, const Bytef* source, uLong sourceLen);
unsigned long crc32_z(unsigned long crc, const unsigned char* buf, size_t len);

#ifdef __cplusplus
}
#endif

#endif
