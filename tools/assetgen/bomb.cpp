// The bomb of the run animation: its fuse burns down over 14 frames and the
// bomb heats up red before it blows.
#include <string>

#include "assetgen/cartoon.h"
#include "assetgen/picture_set.h"

namespace tarvel {

namespace {

constexpr int kFrames = 14;
// Drawn at y = 100 above the message line at y = 200.
constexpr int kWidth = 104, kHeight = 100;
constexpr uint32_t kInk = 0xFF07081A;

Canvas DrawBombFrame(int frame) {
  Canvas c(kWidth, kHeight);
  const float burnt = static_cast<float>(frame - 1) / (kFrames - 1);  // 0 to 1
  // The body reddens as the fuse shortens and blinks in the last frames.
  float heat = burnt > 0.5f ? (burnt - 0.5f) / 0.5f : 0.0f;
  if (frame >= 11 && frame % 2 == 0) heat *= 0.35f;
  const float cx = 48, cy = 66, r = 31;
  DrawBombBody(c, cx, cy, r, Mix(0xFF202850, 0xFFFF3020, heat));
  const float length = 1 - burnt * 0.94f;
  DrawFuse(c, cx + 2, cy - r * 1.1f, 38, length, 5 + 5 * burnt, frame);
  return c;
}

}  // namespace

void AddBombPictures(std::vector<PictureFile>& out) {
  for (int frame = 1; frame <= kFrames; ++frame) {
    const Canvas canvas = DrawBombFrame(frame);
    out.push_back(MakePicture("sprites/bomb/bomb" + std::to_string(frame) + ".png", canvas,
                              Flatten(canvas, 2, kInk)));
  }
}

}  // namespace tarvel
