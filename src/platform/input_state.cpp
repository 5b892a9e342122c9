// The input record both platforms fill.
#include "platform/platform.h"

namespace tarvel {

namespace {

// Far more than a player types between two reads; only a program that stopped
// reading the buffer reaches it.
constexpr size_t kKeyBufferLimit = 256;

}  // namespace

InputState Input;

void PushKey(KeyEntry entry) {
  if (Input.keys.size() < kKeyBufferLimit) Input.keys.push_back(entry);
}

bool KeyPressEntry(int scancode, KeyEntry& entry) {
  auto code = static_cast<uint8_t>(scancode);
  switch (scancode) {
    case 1:
      entry = {KeyKind::Char, 27};
      return true;
    case 14:
      entry = {KeyKind::Char, 8};
      return true;
    case 15:
      entry = {KeyKind::Char, 9};
      return true;
    case 28:
      entry = {KeyKind::Char, 13};
      return true;
    case 71:
    case 72:
    case 73:
    case 75:
    case 77:
    case 79:
    case 80:
    case 81:
    case 82:
    case 83:
    case 87:
    case 88:
      entry = {KeyKind::Extended, code};
      return true;
    default:
      if (scancode >= 59 && scancode <= 68) {  // F1 to F10
        entry = {KeyKind::Extended, code};
        return true;
      }
      return false;
  }
}

}  // namespace tarvel
