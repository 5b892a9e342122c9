// The page's platform: the frame drawn into a canvas that the page scales as
// the window scales its picture, the page's events (keyboard, mouse, pads)
// folded into Input, and sleeps that hand the browser its thread. Built with
// emscripten; the program's blocking loops run as they are through ASYNCIFY,
// which unwinds the program at each sleep and rewinds it when the browser
// calls back.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/letterbox.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/replay_mark.h"
#include "platform/web_keymap.h"
#include "platform/web_pads.h"
#include "platform/web_page.h"

namespace tarvel {

namespace {

// Keeps an absurd request inside what the browser's timers take.
constexpr double kLongestSleepSeconds = 1e6;

struct Page {
  std::array<uint32_t, kScreenWidth * kScreenHeight> rgba{};  // the canvas's bytes
  // The frame's rows under a watched replay's mark, and the mark as shown.
  std::array<uint32_t, kScreenWidth * kMarkHeight> underMark{};
  ReplayView mark;
  Letterbox box = FitFrame(kScreenWidth, kScreenHeight);
  bool onPicture = false;  // the pointer is over the picture, not the bars
  bool pointerIn = false;  // the pointer is over the stage at all
  // Input came since the game last waited for it, or a pad is read (pads
  // tell of nothing: they are looked at).
  bool stirred = false;
};
Page Web;

// 0xAARRGGBB to the canvas's R, G, B, A bytes, always opaque.
uint32_t CanvasPixel(uint32_t pixel) {
  return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

void PointerAt(int x, int y) {
  Web.pointerIn = true;
  Web.onPicture = WindowToFrame(Web.box, x, y, Input.mouseX, Input.mouseY);
}

// The game's pointer put somewhere, by the program or a pad's stick, is over
// the picture, as a warped pointer is in the window.
void PointerPut() {
  Web.pointerIn = Web.onPicture = true;
}

void Place(int width, int height) {
  Web.box = FitFrame(width, height);
  tarvel_web_place(Web.box.x, Web.box.y, Web.box.width, Web.box.height,
                   Web.box.kind == ScaleKind::Whole ? 1 : 0);
}

// F11 belongs to the browser, as it belongs to the window in the window;
// Alt+Enter the page takes itself.
bool BrowserKey(std::string_view code) {
  return code == "F11";
}

void OnKeyDown(const WebEvent& event) {
  std::string_view code(event.text);
  int setOne = SetOneScancodeOfCode(code);
  if (setOne < 0 || BrowserKey(code)) return;
  bool typesDigit = IsKeypadDigitCode(code) && event.b == 1;
  KeyEntry entry;
  if (!typesDigit && KeyPressEntry(setOne, entry)) PushKey(entry);
  if (event.a == 0) SetKeyState(setOne, true);
}

void OnKeyUp(const WebEvent& event) {
  std::string_view code(event.text);
  if (!BrowserKey(code)) SetKeyState(SetOneScancodeOfCode(code), false);
}

void OnButton(const WebEvent& event) {
  if (event.c >= 0) PointerAt(event.c, event.d);  // a button let go off the stage is still let go
  SetButtons(event.b ? Input.buttons | event.a : Input.buttons & ~event.a);
}

void OnEvent(const WebEvent& event) {
  switch (event.kind) {
    case WebEventKind::KeyDown:
      return OnKeyDown(event);
    case WebEventKind::KeyUp:
      return OnKeyUp(event);
    case WebEventKind::Text:
      return PushTypedText(event.text);
    case WebEventKind::Move:
      return PointerAt(event.a, event.b);
    case WebEventKind::Button:
      return OnButton(event);
    case WebEventKind::Wheel:
      Input.wheel += event.a;
      return;
    case WebEventKind::Leave:
      Web.pointerIn = Web.onPicture = false;
      return;
    case WebEventKind::Resize:
      return Place(event.a, event.b);
    case WebEventKind::None:
      return;
  }
}

// The browser's timers count whole milliseconds: rounded up, a timer never
// fires before the pause asked for is over.
unsigned TimerMs(double seconds) {
  return static_cast<unsigned>(std::ceil(std::min(seconds, kLongestSleepSeconds) * 1000.0));
}

void ReadPads() {
  std::array<WebPadReading, kWebPadSlots> readings{};
  for (int slot = 0; slot < kWebPadSlots; ++slot) {
    std::array<double, kWebPadButtons + 2> values{};
    WebPadReading& reading = readings[slot];
    reading.connected = tarvel_web_read_pad(slot, values.data()) == 1;
    Web.stirred = Web.stirred || reading.connected;
    for (int b = 0; b < kWebPadButtons; ++b)
      reading.buttons[b] = values[b] > 0;
    reading.leftX = values[kWebPadButtons];
    reading.leftY = values[kWebPadButtons + 1];
  }
  TakePadReadings(readings);
}

}  // namespace

bool PlatformStart(int, char**, std::string&) {
  tarvel_web_start();
  return true;
}

bool PlatformOpenWindow(std::string&) {
  Input.focused = tarvel_web_focused() == 1;
  return true;
}

void PlatformSetTitle(const std::string& title) {
  tarvel_web_set_title(title.c_str());
}

// A page cannot move the desktop's pointer: the game's own pointer goes
// where it is told, and the desktop's next move takes over from there.
void PlatformSetPointer(bool move, int x, int y, bool visible) {
  if (move) {
    Input.mouseX = x;
    Input.mouseY = y;
    PointerPut();
  }
  tarvel_web_show_pointer(visible ? 1 : 0);
}

namespace {

void ConvertRow(const uint32_t* row, int y) {
  std::transform(row, row + kScreenWidth, Web.rgba.begin() + y * kScreenWidth, CanvasPixel);
}

// The mark's rows of the canvas anew, when the mark changed or the frame
// under it did.
void ShowMark(bool frameUnder) {
  if (!RenewMark(Web.mark, frameUnder)) return;
  std::array<uint32_t, kScreenWidth> row{};
  for (int y = kMarkTop; y < kMarkTop + kMarkHeight; ++y) {
    MarkRow(Web.mark, y, Web.underMark.data() + (y - kMarkTop) * kScreenWidth, row.data());
    ConvertRow(row.data(), y);
  }
  tarvel_web_present(Web.rgba.data(), kMarkTop, kMarkHeight);
}

}  // namespace

void PlatformPresent(const uint32_t* frame, const RowFlags& rows) {
  std::copy_n(frame + kMarkTop * kScreenWidth, Web.underMark.size(), Web.underMark.begin());
  for (int y = 0; y < kScreenHeight;) {
    if (!rows[y]) {
      ++y;
      continue;
    }
    int first = y;
    for (; y < kScreenHeight && rows[y]; ++y) {
      ConvertRow(frame + y * kScreenWidth, y);
    }
    tarvel_web_present(Web.rgba.data(), first, y - first);
  }
  ShowMark(std::any_of(rows.begin() + kMarkTop, rows.begin() + kMarkTop + kMarkHeight,
                       [](bool flagged) { return flagged; }));
}

void PlatformShowMark() {
  ShowMark(false);
}

void PlatformPumpEvents() {
  WebEvent event{};
  while (tarvel_web_next_event(&event) == 1) {
    OnEvent(event);
    Web.stirred = true;
  }
  ReadPads();
  if (PadMovePointer(PlatformDisplayClock(), Input.mouseX, Input.mouseY)) PointerPut();
  Input.focused = tarvel_web_focused() == 1;
  Input.mouseInside = Web.pointerIn && Web.onPicture;
  SeamPump();
}

double PlatformNow() {
  return SeamClock(PlatformDisplayClock());
}

double PlatformDisplayClock() {
  return tarvel_web_now() / 1000.0;
}

// One timer for the whole pause: a timer that fired early would only make
// the caller sleep again.
void PlatformSleep(double seconds) {
  if (seconds > 0) emscripten_sleep(TimerMs(seconds));
}

// The page's renderer pays for every timer: an idle menu sleeps until the
// page hands over an event, after one more look if input came meanwhile.
void PlatformAwaitEvent(double seconds) {
  bool stirred = Web.stirred;
  Web.stirred = false;
  if (stirred || !(seconds > 0)) return;
  tarvel_web_await_event(TimerMs(seconds));
}

double PlatformSleepSlice() {
  return 0;
}

// Browsers do not tell a page its display's refresh rate.
double PlatformRefreshRate() {
  return 0;
}

void PlatformStop() {
  tarvel_web_stop();
}

}  // namespace tarvel
