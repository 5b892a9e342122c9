// The game's music and effects, all governed by the Music setting: while it
// is off nothing is started and the sound library is not initialised.
#pragma once

#include "sound/fsound.h"
#include "store/settings.h"

namespace tarvel {

struct SoundHandles {
  FSOUND_STREAM* MenuStream = nullptr;
  FSOUND_STREAM* GameStream = nullptr;
  FSOUND_SAMPLE* BleepSample = nullptr;
  FSOUND_SAMPLE* ExplosionSample = nullptr;
};
// Program-wide: the sound library's handles, opened by InitSound and closed
// by CloseMusic, whichever screen asks; the library plays them on its own.
extern SoundHandles Sounds;

// Initialises the library when Music is on (a failure turns Music off), then
// opens both streams and loads both effects.
void InitSound(GameSettings& settings);
// Closes both music streams; InitSound opens them again.
void CloseMusic();
// The two loops; the one started stops the other.
enum class Track { Menu, Game };
void PlayMusic(const GameSettings& settings, Track track);
void PlayMenuMusic(const GameSettings& settings);
void PlayGameMusic(const GameSettings& settings);
// The blip of a piece coming to rest.
void PlayLandingSound(const GameSettings& settings);
// The bang at the end of a bomb animation.
void PlayExplosionSound(const GameSettings& settings);

}  // namespace tarvel
