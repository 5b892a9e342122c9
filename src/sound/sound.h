// The game's music and effects, all governed by the Music setting: while it
// is off nothing is started and the sound library is not initialised.
#pragma once

#include "sound/fsound.h"

namespace tarvel {

extern FSOUND_STREAM* MenuStream;
extern FSOUND_STREAM* GameStream;
extern FSOUND_SAMPLE* BleepSample;
extern FSOUND_SAMPLE* ExplosionSample;

// Initialises the library when Music is on (a failure turns Music off), then
// opens both streams and loads both effects.
void InitSound();
// Closes both music streams; InitSound opens them again.
void CloseMusic();
void PlayMenuMusic();
void PlayGameMusic();
// The blip of a piece coming to rest.
void PlayLandingSound();
// The bang at the end of a bomb animation.
void PlayExplosionSound();

}  // namespace tarvel
