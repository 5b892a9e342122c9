// Pieces shared by the mascot and the bomb frames: the round bomb body, its
// fuse and the spark at the fuse's end.
#pragma once

#include "assetgen/canvas.h"

namespace tarvel {

// A glossy dark sphere with its metal cap on top.
void DrawBombBody(Canvas& canvas, float cx, float cy, float r, uint32_t tint);
// A rope fuse from (x0, y0) curving up and right over `length` pixels (0 to 1
// of its full reach), with a spark of `spark` radius at the burning end.
void DrawFuse(Canvas& canvas, float x0, float y0, float reach, float length, float spark,
              int flicker);
// A many-pointed star of fire.
void DrawSpark(Canvas& canvas, float x, float y, float r, int flicker);

}  // namespace tarvel
