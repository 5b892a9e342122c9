#include "game/game_loop.h"

namespace tarvel {

int32_t ElapsedSeconds = 0;
double GameStartTime = 0;
double FrameStart = 0;

}  // namespace tarvel
