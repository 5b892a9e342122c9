// A game pad as the keyboard and mouse it stands in for. The platform does not
// know which screen is showing, so every control drives all its mappings at
// once: the D-pad or the left stick hold the cursor keys, A is Up, Space and
// the left button, Start is P and Enter, B and Back are Esc, Y is H, and the
// left stick also moves the pointer.
#pragma once

#include <cstdint>

namespace tarvel {

enum class PadButton { A, B, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight };
enum class PadAxis { LeftX, LeftY };

// A control going down or up, from any pad.
void PadButtonChange(PadButton button, bool down);
// A stick axis at a deflection from -1 to 1 (right and down positive).
void PadAxisChange(PadAxis axis, double deflection);
// Moves the pointer at (x, y), in frame pixels, by the stick's speed over the
// time since the last call; true when it moved.
bool PadMovePointer(double now, int32_t& x, int32_t& y);
// Lets go of every control, as when the last pad is pulled out.
void PadRelease();

// The pointer's speed in frame pixels a second at a deflection.
double PadPointerSpeed(double deflection);

}  // namespace tarvel
