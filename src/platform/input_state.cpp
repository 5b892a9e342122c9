// The input record both platforms fill, and the rules both follow to fill it.
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/recorder.h"

namespace tarvel {

namespace {

// Continuation bytes after a UTF-8 lead byte, or -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead < 0xC0) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  return lead < 0xF8 ? 3 : -1;
}

// Decodes the code point at `at` and moves past it; a malformed byte is
// passed over on its own and reads as 0.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  auto lead = static_cast<unsigned char>(text[at++]);
  int extra = ContinuationCount(lead);
  if (extra < 0) return 0;
  char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at + i >= text.size()) return 0;
    auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3Fu);
  }
  at += extra;
  return code;
}

}  // namespace

InputState Input;

void SetKeyState(int32_t scancode, bool down) {
  if (scancode < 0 || scancode >= kKeyCount) return;
  if (down && !Input.held[scancode]) Input.pressed[scancode] = true;
  Input.held[scancode] = down;
}

void SetButtons(int32_t buttons) {
  Input.buttonPresses |= buttons & ~Input.buttons;
  Input.buttons = buttons;
}

void PushKey(KeyEntry entry) {
  if (Input.keys.size() < kKeyBufferLimit && SeamTakesKey(entry)) Input.keys.push_back(entry);
}

void PushTypedText(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    char32_t code = NextCodePoint(utf8, at);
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
      if (scancode >= kKeyF1 && scancode <= kKeyF10) {
        entry = {KeyKind::Extended, code};
        return true;
      }
      return false;
  }
}

}  // namespace tarvel
