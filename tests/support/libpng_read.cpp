/*
 * Decodes a PNG held in memory with libpng, which pulls its bytes through Take and leaves by
 * longjmp on any error.
 */
#include "support/libpng_read.h"

#include <png.h>

#include <cstring>

namespace tarvel {

namespace {

struct Reader {
  const std::vector<uint8_t>* file;
  size_t at;
};

void Take(png_structp png, png_bytep data, png_size_t length) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  // png_error does not return; it jumps to the setjmp in DecodeWithLibpng. As at never passes the
  // size, the subtraction cannot wrap.
  if (length > r->file->size() - r->at) png_error(png, "read past the end");
  std::memcpy(data, r->file->data() + r->at, length);
  r->at += length;
}

}  // namespace

bool DecodeWithLibpng(const std::vector<uint8_t>& file, LibpngImage& image) {
  Reader reader{&file, 0};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // Reached a second time, with a nonzero value, when libpng fails; image may be partly filled by
  // then.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, Take);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Must follow the transforms, so that info describes the converted rows.
  png_read_update_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  image.bgra.resize(size_t{image.width} * image.height * 4);
  for (uint32_t y = 0; y < image.height; ++y)
    rows.push_back(&image.bgra[size_t{y} * image.width * 4]);
  png_read_image(png, rows.data());
  // Reads on to IEND, so an error after the pixels also rejects the file.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace tarvel
