// Runs the real platform under the screen layer and prints one line whenever
// what the layer reports changes, for smoke_input.sh to drive with xdotool:
//   held N / released N   KeyHeld of set-1 scancode N
//   key HEX               a ReadKey entry, its bytes in hex
//   mouse X Y BUTTONS     PollMouse
//   wheel N               PollMouse's wheel counter
//   asleep / queued HEX N     F12 makes the probe sleep; the first input call
//                             after the sleep then reads one entry and leaves
//                             N more, all taken from the events queued meanwhile
// It also draws two colour bands for the driver to read back from the window.
// Ends with status 0 on the first key after the close request, so the driver
// can show the window outlived that request; 2 if that never comes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "gfx/screen.h"

namespace tarvel {
namespace {

constexpr double kGiveUpSeconds = 20;
constexpr int kScancodes = 128;
constexpr double kNapMs = 1500;

struct Seen {
  std::array<bool, kScancodes> held{};
  std::optional<MouseReport> mouse;
  bool closeRequested = false;
  bool keyAfterClose = false;
};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char byte : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    hex += digits;
  }
  return hex;
}

void ReportHeld(Seen& seen) {
  for (int code = 0; code < kScancodes; ++code) {
    bool held = KeyHeld(code) != 0;
    if (held == seen.held[code]) continue;
    seen.held[code] = held;
    Say((held ? "held " : "released ") + std::to_string(code));
  }
}

// Sleeps while the driver types, then makes one input call.
void Nap() {
  Say("asleep");
  SleepMs(kNapMs);
  std::string first = ReadKey();
  Say("queued " + Hex(first) + " " + std::to_string(Input.keys.size()));
}

void ReportKeys(Seen& seen) {
  for (std::string key = ReadKey(); !key.empty(); key = ReadKey()) {
    Say("key " + Hex(key));
    // The press may have come after its key was scanned this round; it is told
    // before the nap, or the driver, waiting for it, would hold the key down
    // until its repeats fill the buffer with more naps.
    if (key == std::string{'\xFF', static_cast<char>(kKeyF12)}) {
      ReportHeld(seen);
      Nap();
    }
    if (seen.closeRequested) seen.keyAfterClose = true;
    if (key == WindowCloseKey) seen.closeRequested = true;
  }
}

// PollMouse gives -1 throughout while the pointer is away or the window unfocused.
bool Reported(const MouseReport& mouse) {
  return mouse.buttons >= 0;
}

void ReportMouse(Seen& seen) {
  MouseReport now = PollMouse();
  if (!seen.mouse || now.x != seen.mouse->x || now.y != seen.mouse->y ||
      now.buttons != seen.mouse->buttons) {
    Say("mouse " + std::to_string(now.x) + " " + std::to_string(now.y) + " " +
        std::to_string(now.buttons));
  }
  if (seen.mouse && Reported(*seen.mouse) && Reported(now) && now.wheel != seen.mouse->wheel) {
    Say("wheel " + std::to_string(now.wheel));
  }
  seen.mouse = now;
}

// Two bands apart, so that one refresh uploads two runs of rows. The upper one
// is copied from an image with a zero alpha byte, as a picture file can give
// it; the window must not treat that byte as transparency.
void DrawBands() {
  Image band = CreateImage(kScreenWidth, 20);
  std::fill(band->pixels.begin(), band->pixels.end(), 0x00FF8040);
  PutImage(0, 100, band, PutMode::Copy, 255);
  FillBox(0, 300, kScreenWidth - 1, 319, 0xFF2080C0);
}

[[noreturn]] void Watch() {
  Seen seen;
  double giveUp = PlatformNow() + kGiveUpSeconds;
  while (!seen.keyAfterClose) {
    if (PlatformNow() > giveUp) {
      std::fprintf(stderr, "platform_probe: no key after a close request; giving up\n");
      EndProgram(2);
    }
    ReportHeld(seen);
    ReportKeys(seen);
    ReportMouse(seen);
    SleepMs(5);
  }
  EndProgram(0);
}

}  // namespace
}  // namespace tarvel

int main(int argc, char** argv) {
  using namespace tarvel;
  std::string why;
  if (!PlatformStart(argc, argv, why) || !OpenScreen(why)) {
    std::fprintf(stderr, "platform_probe: %s\n", why.c_str());
    PlatformStop();
    return 1;
  }
  SetWindowTitle("platform probe");
  SetMouse(0, 0, false);
  DrawBands();
  Watch();
}
