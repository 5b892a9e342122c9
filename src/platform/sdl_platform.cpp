// The real platform: one SDL window on X11 showing the frame through the
// window's own surface, letterboxed at any window size, with SDL's events
// (keyboard, mouse and pads) folded into Input.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/letterbox.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/replay_mark.h"
#include "platform/sdl_keymap.h"
#include "platform/sdl_pads.h"
#include "platform/sdl_picture.h"

namespace tarvel {

namespace {

constexpr int kFramePitch = kScreenWidth * sizeof(uint32_t);
// Keeps an absurd request inside what timespec holds.
constexpr double kLongestSleepSeconds = 1e6;

struct Window {
  SDL_Window* window = nullptr;
  // The window's framebuffer: on X11 a shared-memory image the server copies
  // from, with no GL stack loaded.
  SDL_Surface* surface = nullptr;
  // The frame as last presented, so that a refresh whose pixels did not
  // change costs neither copy nor server time.
  std::vector<uint32_t> shown;
  bool showing = false;  // set once shown holds a present
  // While a watched replay's mark shows, what the window shows: the frame
  // with the mark over it. Kept up to date only then.
  std::vector<uint32_t> picture;
  ReplayView mark;                // the mark as the window shows it
  Letterbox box;                  // where the frame sits in the window
  bool onPicture = true;          // the pointer is over the frame, not the bars
  bool gameDrawsPointer = false;  // the game hid the desktop's pointer for its own
  bool cursorShown = true;        // the desktop's pointer, as SDL was last told
  // The frame pixel under the pointer at a switch to or from fullscreen,
  // kept under it at the new size; x is -1 when there is none to keep.
  int keptX = -1;
  int keptY = -1;
};
Window Sdl;

bool Fail(std::string& why, const char* what) {
  why = std::string(what) + ": " + SDL_GetError();
  return false;
}

// The columns of row y that differ from what the window shows, as [left, right).
bool ChangedSpan(const uint32_t* frame, int y, int& left, int& right) {
  const uint32_t* now = frame + y * kScreenWidth;
  const uint32_t* was = Sdl.shown.data() + y * kScreenWidth;
  if (Sdl.showing && std::memcmp(now, was, kFramePitch) == 0) return false;
  left = 0;
  right = kScreenWidth;
  if (!Sdl.showing) return true;
  while (now[left] == was[left]) {
    ++left;
  }
  while (now[right - 1] == was[right - 1]) {
    --right;
  }
  return true;
}

// Copies one rectangle of the frame into the record of what the window shows.
void RecordRect(const uint32_t* frame, const SDL_Rect& rect) {
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const uint32_t* row = frame + y * kScreenWidth + rect.x;
    std::copy(row, row + rect.w, Sdl.shown.begin() + y * kScreenWidth + rect.x);
    if (Sdl.mark.shown)
      std::copy(row, row + rect.w, Sdl.picture.begin() + y * kScreenWidth + rect.x);
  }
}

// What the window draws from.
const uint32_t* Picture() {
  return Sdl.mark.shown ? Sdl.picture.data() : Sdl.shown.data();
}

bool UnderMark(const SDL_Rect& rect) {
  return rect.x < kMarkLeft + kMarkWidth && rect.y < kMarkTop + kMarkHeight &&
         rect.y + rect.h > kMarkTop;
}

// The mark's rows of the picture, from the frame as shown with the mark as it
// stands, when it changed or the frame under it did; the rectangle to draw.
bool ComposeMark(bool frameUnder, SDL_Rect& rect) {
  const bool wasShown = Sdl.mark.shown;
  if (!RenewMark(Sdl.mark, frameUnder)) return false;
  if (Sdl.mark.shown && !wasShown) Sdl.picture = Sdl.shown;
  for (int y = kMarkTop; y < kMarkTop + kMarkHeight; ++y) {
    MarkRow(Sdl.mark, y, Sdl.shown.data() + y * kScreenWidth,
            Sdl.picture.data() + y * kScreenWidth);
  }
  rect = {kMarkLeft, kMarkTop, kMarkWidth, kMarkHeight};
  return true;
}

void ShowRects(std::vector<SDL_Rect>& rects) {
  for (SDL_Rect& rect : rects)
    rect = DrawFrameRect(Picture(), rect, Sdl.box, Sdl.surface);
  SDL_UpdateWindowSurfaceRects(Sdl.window, rects.data(), static_cast<int>(rects.size()));
}

// Over the bars the desktop's own pointer shows, as outside the window; over
// the picture the one the game asked for.
void ShowCursorFor() {
  bool show = !Sdl.onPicture || !Sdl.gameDrawsPointer;
  if (show == Sdl.cursorShown) return;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  Sdl.cursorShown = show;
}

// A window pixel to the frame pixel it shows; on the bars the pointer is out.
void PointerAt(int x, int y) {
  Sdl.onPicture = WindowToFrame(Sdl.box, x, y, Input.mouseX, Input.mouseY);
  ShowCursorFor();
}

void WarpTo(int x, int y) {
  int windowX = 0, windowY = 0;
  FrameToWindow(Sdl.box, x, y, windowX, windowY);
  SDL_WarpMouseInWindow(Sdl.window, windowX, windowY);
  Input.mouseX = x;
  Input.mouseY = y;
  Sdl.onPicture = true;
  ShowCursorFor();
}

// After a switch to or from fullscreen the pointer stays on the frame pixel
// it was on (SDL keeps its window position, which may now be on a bar);
// after any other change of size it is where it was in the window.
void PlacePointer() {
  if (Sdl.keptX >= 0) {
    WarpTo(Sdl.keptX, Sdl.keptY);
    Sdl.keptX = -1;
    return;
  }
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  if (SDL_GetMouseFocus() == Sdl.window) PointerAt(x, y);
}

// A new window size: a new surface, the frame placed anew and drawn whole.
void Resized() {
  Sdl.surface = SDL_GetWindowSurface(Sdl.window);
  if (!Sdl.surface) return;
  Sdl.box = FitFrame(Sdl.surface->w, Sdl.surface->h);
  DrawWholeWindow(Picture(), Sdl.box, Sdl.surface);
  SDL_UpdateWindowSurface(Sdl.window);
  PlacePointer();
}

// Fullscreen on the window's own display at the desktop's resolution; SDL
// gives the window its last size back on the way out.
void ToggleFullscreen() {
  Uint32 flags = SDL_GetWindowFlags(Sdl.window);
  bool onPicture = (flags & SDL_WINDOW_MOUSE_FOCUS) && Sdl.onPicture;
  Sdl.keptX = onPicture ? Input.mouseX : -1;
  Sdl.keptY = Input.mouseY;
  bool full = flags & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(Sdl.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// F11 and Alt+Enter belong to the window, never to the game.
bool IsFullscreenKey(const SDL_Keysym& key) {
  bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  return key.scancode == SDL_SCANCODE_F11 || (enter && (key.mod & KMOD_ALT));
}

// The flagged rows that really changed, as one rectangle per run of rows,
// each as wide as the changes in it.
std::vector<SDL_Rect> ChangedRects(const uint32_t* frame, const RowFlags& rows) {
  std::vector<SDL_Rect> rects;
  bool open = false;
  for (int y = 0; y < kScreenHeight; ++y) {
    int left = 0;
    int right = 0;
    if (!rows[y] || !ChangedSpan(frame, y, left, right)) {
      open = false;
      continue;
    }
    if (!open) rects.push_back({left, y, right - left, 0});
    SDL_Rect& rect = rects.back();
    int end = std::max(rect.x + rect.w, right);
    rect.x = std::min(rect.x, left);
    rect.w = end - rect.x;
    ++rect.h;
    open = true;
  }
  return rects;
}

// With Num Lock on the keypad types digits, which arrive as text; only with it
// off do its keys act as the cursor keys they share their numbers with.
bool TypesDigit(const SDL_Keysym& key) {
  bool keypad = key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_PERIOD;
  return keypad && (key.mod & KMOD_NUM);
}

void OnKey(const SDL_KeyboardEvent& key) {
  if (IsFullscreenKey(key.keysym)) {
    if (key.state == SDL_PRESSED && !key.repeat) ToggleFullscreen();
    return;
  }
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
  PointerAt(button.x, button.y);
  int32_t bit = ButtonBit(button.button);
  SetButtons(button.state == SDL_PRESSED ? Input.buttons | bit : Input.buttons & ~bit);
}

void OnWindowEvent(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_CLOSE) PushKey({KeyKind::Close, 0});
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
  if (event.event == SDL_WINDOWEVENT_EXPOSED && Sdl.surface) SDL_UpdateWindowSurface(Sdl.window);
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
      PointerAt(event.motion.x, event.motion.y);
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
      // Pads, or SDL_QUIT: the close request already came as a window event.
      OnPadEvent(event);
      break;
  }
}

void ReadFocus() {
  Uint32 flags = Sdl.window ? SDL_GetWindowFlags(Sdl.window) : 0;
  Input.mouseInside = (flags & SDL_WINDOW_MOUSE_FOCUS) && Sdl.onPicture;
  Input.focused = flags & SDL_WINDOW_INPUT_FOCUS;
}

}  // namespace

bool PlatformStart(int, char**, std::string& why) {
  // Normal priority, so that SDL_VIDEODRIVER in the environment still wins.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  // Leave SIGINT and SIGTERM their default: ending the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return Fail(why, "cannot open the display");
  // Without pad support the game still plays from the keyboard and mouse.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return true;
}

bool PlatformOpenWindow(std::string& why) {
  SDL_Rect desktop{0, 0, kScreenWidth, kScreenHeight};
  SDL_GetDisplayUsableBounds(0, &desktop);
  int scale = InitialScale(desktop.w, desktop.h);
  Sdl.window =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                       kScreenHeight * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!Sdl.window) return Fail(why, "cannot open the window");
  // SDL's own X11 framebuffer rather than a renderer behind the surface: the
  // frame is drawn in software anyway, and a renderer would load the GL stack.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Sdl.surface = SDL_GetWindowSurface(Sdl.window);
  if (!Sdl.surface) return Fail(why, "cannot draw in the window");
  Sdl.shown.assign(kScreenWidth * kScreenHeight, 0);
  Sdl.box = FitFrame(Sdl.surface->w, Sdl.surface->h);
  SDL_StartTextInput();
  ReadFocus();
  return true;
}

void PlatformSetTitle(const std::string& title) {
  if (Sdl.window) SDL_SetWindowTitle(Sdl.window, title.c_str());
}

void PlatformSetPointer(bool move, int x, int y, bool visible) {
  Sdl.gameDrawsPointer = !visible;
  if (move && Sdl.window) WarpTo(x, y);
  ShowCursorFor();
}

void PlatformPresent(const uint32_t* frame, const RowFlags& rows) {
  if (!Sdl.surface) return;
  std::vector<SDL_Rect> rects = ChangedRects(frame, rows);
  if (!rects.empty()) Sdl.showing = true;
  for (const SDL_Rect& rect : rects)
    RecordRect(frame, rect);
  SDL_Rect mark;
  if (ComposeMark(std::any_of(rects.begin(), rects.end(), UnderMark), mark)) rects.push_back(mark);
  if (!rects.empty()) ShowRects(rects);
}

void PlatformShowMark() {
  std::vector<SDL_Rect> rects(1);
  if (Sdl.surface && ComposeMark(false, rects[0])) ShowRects(rects);
}

// One pump takes everything queued; SDL_PollEvent would pump again for each
// event it hands out, and once more to find the queue empty.
void PlatformPumpEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    OnEvent(event);
  }
  if (Sdl.window && PadMovePointer(PlatformDisplayClock(), Input.mouseX, Input.mouseY)) {
    WarpTo(Input.mouseX, Input.mouseY);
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

void PlatformAwaitEvent(double) {}

double PlatformSleepSlice() {
  return 0;
}

double PlatformRefreshRate() {
  int display = Sdl.window ? SDL_GetWindowDisplayIndex(Sdl.window) : 0;
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void PlatformStop() {
  SeamStop();
  ClosePads();
  if (Sdl.window) SDL_DestroyWindow(Sdl.window);
  Sdl = {};
  SDL_Quit();
}

}  // namespace tarvel
