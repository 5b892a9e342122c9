// The screen, drawing and input layer: one 640 x 480 frame of 0xAARRGGBB
// pixels, off-screen images, blits, filled primitives, the 8 x 8 text grid with
// its line editor, and polling of mouse and keys. Nothing above it sees SDL.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tarvel {

using Pixel = uint32_t;

constexpr Pixel kMaskColor = 0xFF00FF;
constexpr bool IsMaskPixel(Pixel p) {
  return (p & 0xFFFFFF) == kMaskColor;
}

// A number no other image has had. Code that changes an image's pixels once
// it may have been drawn gives it a new one; under the lock only CaptureImage
// changes them, as it first draws the blits that wait for the unlock.
uint64_t NewImageSerial();

struct ImageData {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Pixel> pixels;  // row by row
  uint64_t serial = NewImageSerial();
};
// A null handle stands for a picture that failed to load; every operation
// taking an image does nothing with it.
using Image = std::unique_ptr<ImageData>;

enum class PutMode { Masked, Copy, Blend };

struct Point {
  int32_t x;
  int32_t y;
};
struct TextPosition {
  int32_t row;
  int32_t column;
};
struct MouseReport {
  int32_t x = 0;
  int32_t y = 0;
  int32_t wheel = 0;
  int32_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

// Program-wide, as the one screen is: every screen draws into the same frame,
// and the pen and the text cursor carry over from one drawing call to the next.
// The frame the window shows; there is no second page. The layer's own
// operations reach it only through gfx/screen_access, which keeps track of
// what the window must be shown; tests and tools read it as it stands.
extern std::array<Pixel, kScreenWidth * kScreenHeight> Screen;
// The last point the primitives used; FillBoxFromPen starts from it.
extern Point Pen;
// Where PrintText writes next, row and column counted from 1.
extern TextPosition TextCursor;

inline const std::string WindowCloseKey = "\xFFk";

// Frame and presentation
bool OpenScreen(std::string& why);
void SetWindowTitle(const std::string& title);
void SetMouse(double x, double y, bool visible);
void LockScreen();
void UnlockScreen();
void WaitVSync();
// Sleeps until the refresh after the last one, so that a loop drawing one
// frame per pass draws no more frames than the display shows.
void WaitForRefresh();
void ClearScreen();
// Ends the program after one last refresh, so the window shows what was drawn.
[[noreturn]] void EndProgram(int status);

// Images and blits
Image CreateImage(int32_t width, int32_t height);
void DestroyImage(Image& image);
void PutImage(double x, double y, const Image& image, PutMode mode, int alpha);
void CaptureImage(double x1, double y1, double x2, double y2, Image& image);
Pixel ReadPixel(double x, double y);
// Draws a BMP picture with its top-left corner at (0, 0), opaque; a file that
// cannot be read draws nothing.
void LoadBitmapToScreen(const std::string& path);

// Primitives
void FillBox(double x1, double y1, double x2, double y2, Pixel colour);
void FillBoxFromPen(double x2, double y2, Pixel colour);
void FillCircle(double x, double y, double radius, Pixel colour);
void FloodFill(double x, double y, Pixel colour);

// Text grid
void LocateText(int32_t row, int32_t column);
void PrintText(const std::string& text, bool newline);
// What the line editor enters for a typed character from code 32 on: the code
// itself, or its base letters (gfx/base_letters.h), for a name the fonts show.
enum class LineLetters { AsTyped, Base };
// Edits a line of at most maxLength characters and returns it at Enter. A close
// request ends the editing too, with the text so far, and stays queued.
std::string ReadLine(const std::string& prompt, size_t maxLength = std::string::npos,
                     LineLetters letters = LineLetters::AsTyped);

// Input and time
// Starts a screen's own input: keys and buttons already down are not the
// screen's until let go, and taps stored for earlier screens are dropped.
// A screen calls it at its entry and again on each return from a screen it called.
void BeginScreen();
// The pointer and the buttons pressed on this screen.
MouseReport PollMouse();
// -1 while the key is held, and once for a tap since the key's last test.
int32_t KeyHeld(int32_t scancode);
std::string ReadKey();
// Whether the window's close request waits in the key buffer; it stays there.
bool CloseRequested();
// Puts a close request read with ReadKey back at the front of the buffer.
void UnreadCloseRequest();
// Empties the key buffer but for a close request, pausing after each entry.
void FlushKeys(double ms);
void SleepMs(double ms);
// The pause of a loop that only waits for the input to change: a real window
// sleeps there to its next refresh, as no input could show sooner; the
// scripted clock keeps the loop's own pause of ms (none for 0), as its runs
// were planned with.
void AwaitInput(double ms);

}  // namespace tarvel
