// The page's half of the web platform, in JavaScript (web/platform.js): the
// canvas, the page's events in a queue, the clock, the pads and the page's
// end. Plain C calls, so that the seam's implementation stays C++ alone.
#pragma once

#include <cstdint>

namespace tarvel {

// What the page's queue hands over at a pump; web/platform.js uses the same numbers.
enum class WebEventKind : int32_t {
  None = 0,
  KeyDown = 1,  // text: the key's code; a: 1 for a repeat; b: 1 with Num Lock on
  KeyUp = 2,    // text: the key's code
  Text = 3,     // text: what the key typed, UTF-8
  Move = 4,     // a, b: the pointer in the stage's device pixels
  Button = 5,   // a: the button's bit; b: 1 down, 0 up; c, d: where
  Wheel = 6,    // a: steps, away from the player positive
  Leave = 7,    // the pointer left the stage
  Resize = 8,   // a, b: the stage's size in device pixels
};

constexpr int kWebEventTextSize = 32;
struct WebEvent {
  WebEventKind kind;
  int32_t a, b, c, d;
  char text[kWebEventTextSize];  // NUL-terminated
};

}  // namespace tarvel

extern "C" {
void tarvel_web_start();
// 1 when an event was taken from the queue into event.
int tarvel_web_next_event(tarvel::WebEvent* event);
// 1 while the page is shown and has the keyboard.
int tarvel_web_focused();
// Where the picture goes in the stage, in device pixels; crisp at whole scales.
void tarvel_web_place(int x, int y, int width, int height, int crisp);
// Rows first to first + count - 1 of the picture, as RGBA bytes 640 pixels a row.
void tarvel_web_present(const uint32_t* rgba, int first, int count);
void tarvel_web_set_title(const char* title);
void tarvel_web_show_pointer(int visible);
// Sleeps until the page queues an event or ms pass.
void tarvel_web_await_event(unsigned ms);
// Milliseconds since the Unix epoch, to the microsecond.
double tarvel_web_now();
// Fills 16 buttons (0 or 1) and the left stick's two axes of a slot's pad;
// 0 when no pad with the standard layout is there.
int tarvel_web_read_pad(int slot, double* values);
// The program has ended: the page dims the last picture and offers to play again.
void tarvel_web_stop();
}
