// The browser's keys in the numbering the game uses for them: PC set-1
// scancodes, from KeyboardEvent.code, which names the key's place on the
// keyboard whatever its layout, as SDL's scancodes do.
#pragma once

#include <string_view>

namespace tarvel {

// The set-1 scancode of a key by its code ("KeyA", "ArrowLeft", "Numpad4"),
// or -1 for a key the game has no number for.
int SetOneScancodeOfCode(std::string_view code);

// The numeric keypad's keys that type a digit or the decimal point while
// Num Lock is on, as the window reads them.
bool IsKeypadDigitCode(std::string_view code);

}  // namespace tarvel
