// The page's sound library, on Web Audio (web/sound.js): the browser decodes
// each file in the background, a stream loops as one buffer without a gap,
// and the page's first key or click lets the sound out, as browsers require.
// A handle is a number the page's side knows; a repeated FSOUND_Init drops
// every one made before, as the window's does.
#include <algorithm>
#include <memory>
#include <vector>

#include "sound/fsound.h"

extern "C" {
// 1 when the page can make sound at all.
int tarvel_sound_init();
// The number of the sound the page reads from the program's file; 0 for none.
int tarvel_sound_load(const char* path);
// The page's loop, playing sound `id` or, for 0, none.
void tarvel_sound_loop(int id);
// 1 when the effect `id` started.
int tarvel_sound_effect(int id);
}

namespace tarvel {

struct FSOUND_STREAM {
  int id;
};
struct FSOUND_SAMPLE {
  int id;
};

namespace {

struct Library {
  bool initialised = false;
  std::vector<std::unique_ptr<FSOUND_STREAM>> streams;
  std::vector<std::unique_ptr<FSOUND_SAMPLE>> samples;
  const FSOUND_STREAM* playing = nullptr;
  int channels = 1;
  int lastChannel = 0;
};
Library Sound;

int LoadedId(const char* file) {
  return Sound.initialised ? tarvel_sound_load(file) : 0;
}

}  // namespace

int FSOUND_Init(int, int maxChannels, unsigned) {
  tarvel_sound_loop(0);
  Sound = Library{};
  Sound.initialised = tarvel_sound_init() == 1;
  Sound.channels = std::max(maxChannels, 1);
  return Sound.initialised ? 1 : 0;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* file, unsigned, int, int) {
  const int id = LoadedId(file);
  if (id == 0) return nullptr;
  return Sound.streams.emplace_back(std::make_unique<FSOUND_STREAM>(FSOUND_STREAM{id})).get();
}

// Every stream loops: the game opens none that does not.
int FSOUND_Stream_SetMode(FSOUND_STREAM* stream, unsigned) {
  return stream != nullptr ? 1 : 0;
}

int FSOUND_Stream_Play(int, FSOUND_STREAM* stream) {
  if (stream == nullptr) return -1;
  Sound.playing = stream;
  tarvel_sound_loop(stream->id);
  return 0;
}

int FSOUND_Stream_Stop(FSOUND_STREAM* stream) {
  if (stream == nullptr || stream != Sound.playing) return 0;
  Sound.playing = nullptr;
  tarvel_sound_loop(0);
  return 1;
}

int FSOUND_Stream_Close(FSOUND_STREAM* stream) {
  if (stream == nullptr) return 0;
  FSOUND_Stream_Stop(stream);
  std::erase_if(Sound.streams, [stream](const auto& kept) { return kept.get() == stream; });
  return 1;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* file, unsigned, int, int) {
  const int id = LoadedId(file);
  if (id == 0) return nullptr;
  return Sound.samples.emplace_back(std::make_unique<FSOUND_SAMPLE>(FSOUND_SAMPLE{id})).get();
}

int FSOUND_PlaySound(int, FSOUND_SAMPLE* sample) {
  if (sample == nullptr || tarvel_sound_effect(sample->id) == 0) return -1;
  Sound.lastChannel = (Sound.lastChannel + 1) % Sound.channels;
  return Sound.lastChannel;
}

// The browser mixes and feeds the device itself.
void FSOUND_Update() {}

}  // namespace tarvel
