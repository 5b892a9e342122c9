/*
 * Puts the Music setting in front of the sound library's play calls. InitSound fills the shared
 * Sounds handles that the play functions read, so it has to run before they can be heard. Menu and
 * game music both pass through PlayMusic to SwitchMusic, which swaps one loop for the other.
 */
#include "sound/sound.h"

#include <cstdio>

namespace tarvel {

SoundHandles Sounds;

namespace {

// Only -1 means on: 0, which InitSound stores on failure, and 1 both read as off.
bool MusicOn(const GameSettings& settings) {
  return settings.Music == -1;
}

void SwitchMusic(const GameSettings& settings, FSOUND_STREAM* from, FSOUND_STREAM* to) {
  if (!MusicOn(settings)) return;
  FSOUND_Stream_Stop(from);
  // Set before the start, since the SDL mixer's play call fixes its loop count from this mode.
  FSOUND_Stream_SetMode(to, FSOUND_LOOP_NORMAL);
  FSOUND_Stream_Play(FSOUND_FREE, to);
}

// Said once a run, however often the options try the device again.
void SayNoDevice() {
  static bool said = false;
  if (said) return;
  said = true;
  std::fputs("no sound device: playing without sound\n", stderr);
}

}  // namespace

void InitSound(GameSettings& settings) {
  if (MusicOn(settings) && FSOUND_Init(44100, 16, 0) == 0) {
    // The play functions test this same value, so they now return without touching the library.
    settings.Music = 0;
    SayNoDevice();
  }
  Sounds.MenuStream = FSOUND_Stream_Open("sfx/1.mp3", 0, 0, 0);
  Sounds.GameStream = FSOUND_Stream_Open("sfx/2.mp3", 0, 0, 0);
  Sounds.BleepSample = FSOUND_Sample_Load(FSOUND_FREE, "sfx/synth bleep 2.mp3", 0, 0, 0);
  Sounds.ExplosionSample = FSOUND_Sample_Load(FSOUND_FREE, "sfx/explode.mp3", 0, 0, 0);
  FSOUND_Stream_SetMode(Sounds.MenuStream, FSOUND_LOOP_NORMAL);
  FSOUND_Stream_SetMode(Sounds.GameStream, FSOUND_LOOP_NORMAL);
}

void CloseMusic() {
  FSOUND_Stream_Close(Sounds.MenuStream);
  FSOUND_Stream_Close(Sounds.GameStream);
  // The closed handles are dead; null ones make later calls do nothing until InitSound runs again.
  Sounds.MenuStream = nullptr;
  Sounds.GameStream = nullptr;
}

void PlayMusic(const GameSettings& settings, Track track) {
  if (track == Track::Menu) {
    SwitchMusic(settings, Sounds.GameStream, Sounds.MenuStream);
  } else {
    SwitchMusic(settings, Sounds.MenuStream, Sounds.GameStream);
  }
}

void PlayMenuMusic(const GameSettings& settings) {
  PlayMusic(settings, Track::Menu);
}

void PlayGameMusic(const GameSettings& settings) {
  PlayMusic(settings, Track::Game);
}

void PlayLandingSound(const GameSettings& settings) {
  if (MusicOn(settings)) FSOUND_PlaySound(FSOUND_FREE, Sounds.BleepSample);
}

void PlayExplosionSound(const GameSettings& settings) {
  if (MusicOn(settings)) FSOUND_PlaySound(FSOUND_FREE, Sounds.ExplosionSample);
}

}  // namespace tarvel
