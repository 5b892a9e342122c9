// Our own small sound library, written for exactly the calls the game makes:
// looping music streams and fire-and-forget effect samples, over SDL2_mixer.
// It owns what it loads: a repeated FSOUND_Init releases every stream and
// sample loaded before, and opening or loading while it is not initialised
// gives an empty handle. Every call is harmless on an empty handle.
#pragma once

namespace tarvel {

struct FSOUND_STREAM;
struct FSOUND_SAMPLE;

constexpr int FSOUND_FREE = -1;             // any free channel / sample slot
constexpr unsigned FSOUND_LOOP_NORMAL = 2;  // a stream in this mode starts over at its end

// 1 on success, 0 when no audio device could be opened.
int FSOUND_Init(int mixRate, int maxChannels, unsigned flags);
FSOUND_STREAM* FSOUND_Stream_Open(const char* file, unsigned mode, int offset, int length);
int FSOUND_Stream_SetMode(FSOUND_STREAM* stream, unsigned mode);
// One stream sounds at a time: playing one silences the other.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM* stream);
int FSOUND_Stream_Stop(FSOUND_STREAM* stream);
// Silences the stream if it plays and frees it; the handle is dead afterwards.
int FSOUND_Stream_Close(FSOUND_STREAM* stream);
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* file, unsigned mode, int offset,
                                  int length);
// The channel the sample plays on, or -1.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
void FSOUND_Update();

}  // namespace tarvel
