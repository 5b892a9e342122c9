// The page's sound library, for now a silent stand-in: the device opens, so
// the Music setting stays as the player's file has it, but nothing is loaded
// and nothing sounds. Every stream and sample handle is empty, which every
// call takes harmlessly, as it does in the window when a file is missing.
// Sound on Web Audio replaces it.
#include "sound/fsound.h"

namespace tarvel {

int FSOUND_Init(int, int, unsigned) {
  return 1;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char*, unsigned, int, int) {
  return nullptr;
}

int FSOUND_Stream_SetMode(FSOUND_STREAM*, unsigned) {
  return 0;
}

int FSOUND_Stream_Play(int, FSOUND_STREAM*) {
  return -1;
}

int FSOUND_Stream_Stop(FSOUND_STREAM*) {
  return 0;
}

int FSOUND_Stream_Close(FSOUND_STREAM*) {
  return 0;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char*, unsigned, int, int) {
  return nullptr;
}

int FSOUND_PlaySound(int, FSOUND_SAMPLE*) {
  return -1;
}

void FSOUND_Update() {}

}  // namespace tarvel
