/*
 * Ties the game's music and effects to four shared handles, which InitSound must fill before
 * anything can sound. Playing depends on the Music setting, where -1 means on.
 */
#include "sound/sound.h"

#include <cstdio>

#include "store/settings.h"

namespace tarvel {

FSOUND_STREAM* MenuStream = nullptr;
FSOUND_STREAM* GameStream = nullptr;
FSOUND_SAMPLE* BleepSample = nullptr;
FSOUND_SAMPLE* ExplosionSample = nullptr;

namespace {

bool MusicOn() {
  return Settings.Music == -1;
}

// The loop mode is set before playing because the stream reads it as it starts. With music off
// even the stop is skipped.
void SwitchMusic(FSOUND_STREAM* from, FSOUND_STREAM* to) {
  if (!MusicOn()) return;
  FSOUND_Stream_Stop(from);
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

void InitSound() {
  if (MusicOn() && FSOUND_Init(44100, 16, 0) == 0) {
    Settings.Music = 0;
    SayNoDevice();
  }
  // While the library is not ready these give null handles, which the later calls accept and
  // ignore.
  MenuStream = FSOUND_Stream_Open("sfx/1.mp3", 0, 0, 0);
  GameStream = FSOUND_Stream_Open("sfx/2.mp3", 0, 0, 0);
  BleepSample = FSOUND_Sample_Load(FSOUND_FREE, "sfx/synth bleep 2.mp3", 0, 0, 0);
  ExplosionSample = FSOUND_Sample_Load(FSOUND_FREE, "sfx/explode.mp3", 0, 0, 0);
  FSOUND_Stream_SetMode(MenuStream, FSOUND_LOOP_NORMAL);
  FSOUND_Stream_SetMode(GameStream, FSOUND_LOOP_NORMAL);
}

// The effect samples stay loaded. Clearing the handles matters because a later stream could reuse
// a freed address.
void CloseMusic() {
  FSOUND_Stream_Close(MenuStream);
  FSOUND_Stream_Close(GameStream);
  MenuStream = nullptr;
  GameStream = nullptr;
}

void PlayMenuMusic() {
  SwitchMusic(GameStream, MenuStream);
}

void PlayGameMusic() {
  SwitchMusic(MenuStream, GameStream);
}

void PlayLandingSound() {
  if (MusicOn()) FSOUND_PlaySound(FSOUND_FREE, BleepSample);
}

void PlayExplosionSound() {
  if (MusicOn()) FSOUND_PlaySound(FSOUND_FREE, ExplosionSample);
}

}  // namespace tarvel
