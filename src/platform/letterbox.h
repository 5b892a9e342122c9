// Where the 640 x 480 frame sits in a window of any size, and which frame
// pixel a window pixel shows. Integer arithmetic only, so the mapping is the
// same on every machine.
#pragma once

namespace tarvel {

// Whole: every frame pixel is a square of scale x scale window pixels, drawn
// crisp. Smooth: the picture lies between two whole scales.
enum class ScaleKind { Whole, Smooth };

struct Letterbox {
  int x = 0;  // the picture's top left corner in the window
  int y = 0;
  int width = 0;
  int height = 0;
  ScaleKind kind = ScaleKind::Whole;
  int scale = 1;  // the whole scale; 0 when smooth
};

// The largest picture in the frame's proportions that fits the window,
// centred, with the rest of the window as black bars.
Letterbox FitFrame(int windowWidth, int windowHeight);

// The frame pixel shown at a window pixel; false on the bars (and outside
// the window). The picture's pixel u shows frame pixel floor(u * 640 / width).
bool WindowToFrame(const Letterbox& box, int windowX, int windowY, int& frameX, int& frameY);

// The window position where a frame pixel's area starts (its top left corner).
void FrameToWindow(const Letterbox& box, int frameX, int frameY, int& windowX, int& windowY);

// The window's first scale: the largest whole scale whose window fits within
// 80 % of the desktop's usable width and height; 1 when none does.
int InitialScale(int usableWidth, int usableHeight);

}  // namespace tarvel
