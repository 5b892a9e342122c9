// The whole contact surface between the game and the outside world. Three
// implementations exist, chosen at link time: sdl_platform (a real window),
// scripted_platform (virtual clock and scripted input, for the headless runner)
// and web_platform (a canvas in a web page).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace tarvel {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// One key-buffer entry. Entries are units: a typed 255 followed by a typed "k"
// stays two ordinary characters and never reads as the close request.
enum class KeyKind : uint8_t { Char, Extended, Close };
struct KeyEntry {
  KeyKind kind;
  uint8_t code;  // the character, or the set-1 scancode of an extended key
};

// Input as the platform's event handling leaves it; the screen layer reads it.
struct InputState {
  std::array<bool, kKeyCount> held{};  // by PC set-1 scancode
  // Keys that went down since the screen layer last looked at them, so that a
  // tap between two reads is not lost.
  std::array<bool, kKeyCount> pressed{};
  std::deque<KeyEntry> keys;
  int32_t mouseX = 0;
  int32_t mouseY = 0;
  int32_t buttons = 0;        // bit 0 left, bit 1 right, bit 2 middle
  int32_t buttonPresses = 0;  // buttons that went down since the screen layer last looked
  int32_t wheel = 0;
  bool mouseInside = false;
  bool focused = false;
};
// Program-wide, as the keyboard and mouse are: the platform fills it at every
// pump, whichever screen is reading.
extern InputState Input;
// Far more than a player types between two reads; only a program that stopped
// reading the buffer reaches it.
constexpr size_t kKeyBufferLimit = 256;

// A key going down or up, as both platforms' events report it.
void SetKeyState(int32_t scancode, bool down);
// The buttons held now, as both platforms' events report them.
void SetButtons(int32_t buttons);
// Appends to the key buffer unless it is full; a stuck program must not grow it forever.
void PushKey(KeyEntry entry);
// Typed UTF-8 into the key buffer, a character per code point. The buffer holds
// single bytes, so code points above 255 are dropped, as are malformed bytes;
// a control character (a script's "\r") enters as its code, as its key would.
void PushTypedText(std::string_view utf8);
// The key-buffer entry that pressing the key with this set-1 scancode makes,
// if it makes one: Esc, Backspace, Tab and Enter as their character codes, the
// cursor and function keys as extended keys. Typed text arrives separately.
bool KeyPressEntry(int scancode, KeyEntry& entry);

// Rows of the frame buffer that changed since the window last showed them.
using RowFlags = std::array<bool, kScreenHeight>;

// Start-up step 1. On failure, writes nothing and returns the reason.
bool PlatformStart(int argc, char** argv, std::string& why);
bool PlatformOpenWindow(std::string& why);
void PlatformSetTitle(const std::string& title);
// Moves the pointer when move is set; always applies the visibility.
void PlatformSetPointer(bool move, int x, int y, bool visible);
// Copies the flagged rows of the frame to the window and shows it.
void PlatformPresent(const uint32_t* frame, const RowFlags& rows);
// Shows the replay's mark anew if it changed while no frame came: a paused
// or hurried replay waits inside one clock reading.
void PlatformShowMark();
// Brings Input up to date with every event that has arrived.
void PlatformPumpEvents();
// Seconds since the Unix epoch, microsecond resolution.
double PlatformNow();
// The same clock for timing the refreshes of the window. What reaches the
// window never steers the game, so a replay does not take these readings from
// its recording: it shows its frames by the watcher's own clock.
double PlatformDisplayClock();
// A plain pause.
void PlatformSleep(double seconds);
// The game has shown its picture and waits for input that would change it.
// Where every wakeup is dear (the page), the platform sleeps until an event
// arrives, at most `seconds`; the window and the script return at once, and
// the game looks again at its next refresh.
void PlatformAwaitEvent(double seconds);
// The longest pause the screen layer may take between two pumps of the
// events, or 0 for no limit. The scripted clock hands in input only at
// platform calls, so it asks for short slices; a real window's events wait in
// its queue for the next input call.
double PlatformSleepSlice();
// Display refresh rate in Hz, or 0 when the library gives none.
double PlatformRefreshRate();
void PlatformStop();
// Decodes a BMP file into 0xAARRGGBB pixels; false when it cannot be read.
bool PlatformLoadBitmap(const std::string& path, std::vector<uint32_t>& pixels, int& width,
                        int& height);

// The headless runner's single view from below: the scripted platform calls it
// at every platform call, the clock included; tarvel-script defines it.
void PlatformHook();

}  // namespace tarvel
