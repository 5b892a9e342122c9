// BMP decoding in the page, by the browser's own image decoder, which the
// program waits for through ASYNCIFY as it waits for a sleep.
#include <string>
#include <vector>

#include "platform/platform.h"

extern "C" {
// Decodes the file and keeps its pixels for tarvel_web_take_bitmap; 0 when it cannot.
int tarvel_web_decode_bitmap(const char* path, int* width, int* height);
// The kept pixels as 0xAARRGGBB, width x height of them, row by row.
void tarvel_web_take_bitmap(uint32_t* pixels);
}

namespace tarvel {

bool PlatformLoadBitmap(const std::string& path, std::vector<uint32_t>& pixels, int& width,
                        int& height) {
  if (tarvel_web_decode_bitmap(path.c_str(), &width, &height) != 1) return false;
  if (width <= 0 || height <= 0) return false;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  tarvel_web_take_bitmap(pixels.data());
  return true;
}

}  // namespace tarvel
