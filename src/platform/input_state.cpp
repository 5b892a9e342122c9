// The input record both platforms fill, and the rules both follow to fill it.
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/utf8.h"

namespace tarvel {

InputState Input;

void SetKeyState(int32_t scancode, bool down) {
  // The range test comes first, as the scancode indexes the arrays below. While a replay plays,
  // the seam keeps the key and Input stays unchanged.
  if (scancode < 0 || scancode >= kKeyCount || !SeamTakesKeyState(scancode, down)) return;
  // A repeated down event for a held key is no new press.
  if (down && !Input.held[scancode]) Input.pressed[scancode] = true;
  Input.held[scancode] = down;
}

void SetButtons(int32_t buttons) {
  // Only bits newly set count: going from 1 to 3 adds 2. Presses pile up here, so a quick click
  // outlasts its release.
  Input.buttonPresses |= buttons & ~Input.buttons;
  Input.buttons = buttons;
}

void PushKey(KeyEntry entry) {
  // The size is tested first because SeamTakesKey records the entry while recording; one dropped
  // for a full buffer must not enter the recording.
  if (Input.keys.size() < kKeyBufferLimit && SeamTakesKey(entry)) Input.keys.push_back(entry);
}

void PushTypedText(std::string_view utf8) {
  for (char32_t code : DecodeUtf8(utf8)) {
    if (code >= 1 && code <= 255) PushKey({KeyKind::Char, static_cast<uint8_t>(code)});
  }
}

bool KeyPressEntry(int scancode, KeyEntry& entry) {
  auto code = static_cast<uint8_t>(scancode);
  switch (scancode) {
    case kKeyEsc:
      entry = {KeyKind::Char, 27};
      return true;
    case kKeyBackspace:
      entry = {KeyKind::Char, 8};
      return true;
    case kKeyTab:
      entry = {KeyKind::Char, 9};
      return true;
    case kKeyEnter:
      entry = {KeyKind::Char, 13};
      return true;
    case kKeyHome:
    case kKeyUp:
    case kKeyPageUp:
    case kKeyLeft:
    case kKeyRight:
    case kKeyEnd:
    case kKeyDown:
    case kKeyPageDown:
    case kKeyInsert:
    case kKeyDelete:
    case kKeyF11:
    case kKeyF12:
      entry = {KeyKind::Extended, code};
      return true;
    default:
      // F1 to F10 run unbroken from 59 to 68; F11 and F12 lie apart at 87 and 88.
      if (scancode >= kKeyF1 && scancode <= kKeyF10) {
        entry = {KeyKind::Extended, code};
        return true;
      }
      return false;
  }
}

}  // namespace tarvel
