// The two sound effects.
#pragma once

#include "assetgen/synth.h"

namespace tarvel {

// The blip of a piece coming to rest: short and bright, under 0.2 s.
Stereo LandingBlip();
// A bomb going off: a thump, a noise burst and a rumble, about 1 s.
Stereo Explosion();

}  // namespace tarvel
