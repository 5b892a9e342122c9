/*
 * Turns a picture description into the bytes of a PNG file held in memory. The writer sets up
 * libpng with a callback that appends to a local vector, passes on the header, then the palette,
 * then the transparency, and last hands over row pointers for libpng to filter, compress and
 * write. The header goes first because the later chunks are judged against its colour type and
 * depth.
 */
#include "support/libpng_write.h"

#include <png.h>

namespace tarvel {

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void SetPalette(png_structp png, png_infop info, const LibpngPicture& p) {
  std::vector<png_color> palette;
  // Only whole triples become entries: 7 bytes give two colours and the last byte is left out.
  for (size_t i = 0; i + 2 < p.palette.size(); i += 3)
    palette.push_back({p.palette[i], p.palette[i + 1], p.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
}

// libpng takes a palette's alphas as they are, a grey or colour key as numbers.
void SetTransparency(png_structp png, png_infop info, const LibpngPicture& p) {
  if (!p.trns) return;
  const std::vector<uint8_t>& t = *p.trns;
  if (p.colourType == 3) {
    png_set_tRNS(png, info, t.data(), static_cast<int>(t.size()), nullptr);
    return;
  }
  png_color_16 key{};
  // Key samples are two bytes each, high byte first: 0x01 0x02 gives 258. For colour type 2 this
  // first sample is red.
  key.gray = static_cast<png_uint_16>(t[0] << 8 | t[1]);
  if (p.colourType == 2) {
    key.red = key.gray;
    key.green = static_cast<png_uint_16>(t[2] << 8 | t[3]);
    key.blue = static_cast<png_uint_16>(t[4] << 8 | t[5]);
  }
  png_set_tRNS(png, info, nullptr, 0, &key);
}

}  // namespace

std::vector<uint8_t> WriteWithLibpng(const LibpngPicture& picture) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng's default error handler jumps back here, so this stands before the calls that may
  // refuse the picture.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, picture.width, picture.height, picture.depth, picture.colourType,
               picture.adam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  SetPalette(png, info, picture);
  SetTransparency(png, info, picture);
  if (picture.filters) png_set_filter(png, 0, picture.filters);
  const size_t stride = picture.rows.size() / picture.height;
  // libpng keeps these pointers without copying the rows, so they must live until png_write_png
  // returns.
  std::vector<png_bytep> rows;
  rows.reserve(picture.height);
  for (size_t y = 0; y < picture.height; ++y)
    rows.push_back(const_cast<uint8_t*>(&picture.rows[y * stride]));
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tarvel
