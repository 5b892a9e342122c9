// The real platform: one SDL window on X11 showing the frame through a
// streaming texture, with SDL's events folded into Input.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/sdl_keymap.h"

namespace tarvel {

namespace {

constexpr int kFramePitch = kScreenWidth * sizeof(uint32_t);
// Keeps an absurd request inside what timespec holds.
constexpr double kLongestSleepSeconds = 1e6;

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
};
Window Sdl;

bool Fail(std::string& why, const char* what) {
  why = std::string(what) + ": " + SDL_GetError();
  return false;
}

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // No vsync: the screen layer times its presents itself.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void ShowTexture() {
  SDL_RenderCopy(Sdl.renderer, Sdl.texture, nullptr, nullptr);
  SDL_RenderPresent(Sdl.renderer);
}

void UploadRows(const uint32_t* frame, int first, int count) {
  SDL_Rect rect{0, first, kScreenWidth, count};
  SDL_UpdateTexture(Sdl.texture, &rect, frame + first * kScreenWidth, kFramePitch);
}

// With Num Lock on the keypad types digits, which arrive as text; only with it
// off do its keys act as the cursor keys they share their numbers with.
bool TypesDigit(const SDL_Keysym& key) {
  bool keypad = key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_PERIOD;
  return keypad && (key.mod & KMOD_NUM);
}

void OnKey(const SDL_KeyboardEvent& key) {
  int setOne = SetOneScancode(key.keysym.scancode);
  if (setOne < 0) return;
  bool pressed = key.state == SDL_PRESSED;
  KeyEntry entry;
  if (pressed && !TypesDigit(key.keysym) && KeyPressEntry(setOne, entry)) PushKey(entry);
  if (!key.repeat) SetKeyState(setOne, pressed);
}

int32_t ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

void OnButton(const SDL_MouseButtonEvent& button) {
  Input.mouseX = button.x;
  Input.mouseY = button.y;
  int32_t bit = ButtonBit(button.button);
  SetButtons(button.state == SDL_PRESSED ? Input.buttons | bit : Input.buttons & ~bit);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) PushKey({KeyKind::Close, 0});
  if (event.event == SDL_WINDOWEVENT_EXPOSED && Sdl.texture) ShowTexture();
}

void OnEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_TEXTINPUT:
      PushTypedText(event.text.text);
      break;
    case SDL_MOUSEMOTION:
      Input.mouseX = event.motion.x;
      Input.mouseY = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnButton(event.button);
      break;
    case SDL_MOUSEWHEEL:
      Input.wheel += event.wheel.y;
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(event.window);
      break;
    default:
      break;  // SDL_QUIT among them: the close request already came as a window event
  }
}

void ReadFocus() {
  Uint32 flags = Sdl.window ? SDL_GetWindowFlags(Sdl.window) : 0;
  Input.mouseInside = flags & SDL_WINDOW_MOUSE_FOCUS;
  Input.focused = flags & SDL_WINDOW_INPUT_FOCUS;
}

}  // namespace

bool PlatformStart(int, char**, std::string& why) {
  // Normal priority, so that SDL_VIDEODRIVER in the environment still wins.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Leave SIGINT and SIGTERM their default: ending the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(why, "cannot open the display");
  return true;
}

bool PlatformOpenWindow(std::string& why) {
  Sdl.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth,
                                kScreenHeight, SDL_WINDOW_SHOWN);
  if (!Sdl.window) return Fail(why, "cannot open the window");
  Sdl.renderer = CreateRenderer(Sdl.window);
  if (!Sdl.renderer) return Fail(why, "cannot draw in the window");
  Sdl.texture = SDL_CreateTexture(Sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (!Sdl.texture) return Fail(why, "cannot draw in the window");
  // The frame's alpha byte is not a transparency: show every pixel as it is.
  SDL_SetTextureBlendMode(Sdl.texture, SDL_BLENDMODE_NONE);
  SDL_StartTextInput();
  ReadFocus();
  return true;
}

void PlatformSetTitle(const std::string& title) {
  if (Sdl.window) SDL_SetWindowTitle(Sdl.window, title.c_str());
}

void PlatformSetPointer(bool move, int x, int y, bool visible) {
  if (move && Sdl.window) {
    SDL_WarpMouseInWindow(Sdl.window, x, y);
    Input.mouseX = x;
    Input.mouseY = y;
  }
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void PlatformPresent(const uint32_t* frame, const RowFlags& rows) {
  if (!Sdl.texture) return;
  // Straight from the frame, one upload per run of changed rows.
  for (int first = 0; first < kScreenHeight; ++first) {
    if (!rows[first]) continue;
    int end = first;
    while (end < kScreenHeight && rows[end]) {
      ++end;
    }
    UploadRows(frame, first, end - first);
    first = end;
  }
  ShowTexture();
}

void PlatformPumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    OnEvent(event);
  }
  ReadFocus();
  SeamPump();
}

double PlatformNow() {
  return SeamClock(PlatformDisplayClock());
}

double PlatformDisplayClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long micros = now.tv_nsec / 1000;  // the clock's resolution is the microsecond
  return static_cast<double>(now.tv_sec) + static_cast<double>(micros) / 1e6;
}

void PlatformSleep(double seconds) {
  if (!(seconds > 0)) return;
  seconds = std::min(seconds, kLongestSleepSeconds);
  double whole = std::floor(seconds);
  timespec left{static_cast<time_t>(whole), static_cast<long>((seconds - whole) * 1e9)};
  // A signal may cut the pause short; sleep out the rest.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

double PlatformRefreshRate() {
  int display = Sdl.window ? SDL_GetWindowDisplayIndex(Sdl.window) : 0;
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void PlatformStop() {
  if (Sdl.texture) SDL_DestroyTexture(Sdl.texture);
  if (Sdl.renderer) SDL_DestroyRenderer(Sdl.renderer);
  if (Sdl.window) SDL_DestroyWindow(Sdl.window);
  Sdl = {};
  SDL_Quit();
}

}  // namespace tarvel
