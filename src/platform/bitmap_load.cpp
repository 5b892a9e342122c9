// BMP decoding for both platforms, through SDL's own loader.
#include <SDL.h>

#include <cstring>

#include "platform/platform.h"

namespace tarvel {

bool PlatformLoadBitmap(const std::string& path, std::vector<uint32_t>& pixels, int& width,
                        int& height) {
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) return false;
  // Whatever format the file has, each pixel becomes one 32-bit ARGB value. The result is a
  // separate surface, so the loaded one is freed before the check.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return false;
  width = argb->w;
  height = argb->h;
  pixels.resize(static_cast<size_t>(width) * height);
  SDL_LockSurface(argb);
  for (int y = 0; y < height; ++y) {
    // Copied row by row because a surface's pitch may exceed width * 4 bytes, while the output
    // rows are packed.
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width,
                static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<size_t>(width) * sizeof(uint32_t));
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return width > 0 && height > 0;
}

}  // namespace tarvel
