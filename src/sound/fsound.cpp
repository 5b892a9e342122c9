#include "sound/fsound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace tarvel {

// Each owns its mixer object; they are made once, in place, and never copied.
struct FSOUND_STREAM {
  explicit FSOUND_STREAM(Mix_Music* m) : music(m) {}
  FSOUND_STREAM(const FSOUND_STREAM&) = delete;
  FSOUND_STREAM& operator=(const FSOUND_STREAM&) = delete;
  ~FSOUND_STREAM() { Mix_FreeMusic(music); }  // halts it first if it plays
  Mix_Music* music;
  bool loop = false;
};

struct FSOUND_SAMPLE {
  explicit FSOUND_SAMPLE(Mix_Chunk* c) : chunk(c) {}
  FSOUND_SAMPLE(const FSOUND_SAMPLE&) = delete;
  FSOUND_SAMPLE& operator=(const FSOUND_SAMPLE&) = delete;
  ~FSOUND_SAMPLE() { Mix_FreeChunk(chunk); }
  Mix_Chunk* chunk;
};

namespace {

constexpr int kMixBufferFrames = 2048;

struct Library {
  bool ready = false;
  std::vector<std::unique_ptr<FSOUND_STREAM>> streams;
  std::vector<std::unique_ptr<FSOUND_SAMPLE>> samples;
  FSOUND_STREAM* playing = nullptr;
};
Library Lib;

// Handles are checked against what the library owns, so a closed or foreign
// handle is never followed.
template <typename T>
bool Owned(const std::vector<std::unique_ptr<T>>& all, const T* handle) {
  return handle &&
         std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.get() == handle; });
}

// Standard error sent to /dev/null while it lives: the sound libraries below
// the mixer print their own lines about a missing device, and the game says
// that in one line of its own.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      dup2(null, STDERR_FILENO);
      close(null);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

// A failed open leaves the audio subsystem up: closing it waits out SDL's
// device watcher, a tenth of a second of start-up, for nothing.
bool OpenDevice(int mixRate, int maxChannels) {
  QuietStderr quiet;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, 2, kMixBufferFrames) != 0) return false;
  Mix_Init(MIX_INIT_MP3);
  Mix_AllocateChannels(maxChannels);
  return true;
}

}  // namespace

int FSOUND_Init(int mixRate, int maxChannels, unsigned) {
  if (Lib.ready) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Lib.playing = nullptr;
    Lib.streams.clear();
    Lib.samples.clear();
    return 1;
  }
  Lib.ready = OpenDevice(mixRate, maxChannels);
  return Lib.ready ? 1 : 0;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* file, unsigned, int, int) {
  if (!Lib.ready || !file) return nullptr;
  Mix_Music* music = Mix_LoadMUS(file);
  if (!music) return nullptr;
  Lib.streams.push_back(std::make_unique<FSOUND_STREAM>(music));
  return Lib.streams.back().get();
}

int FSOUND_Stream_SetMode(FSOUND_STREAM* stream, unsigned mode) {
  if (!Owned(Lib.streams, stream)) return 0;
  stream->loop = mode == FSOUND_LOOP_NORMAL;
  return 1;
}

int FSOUND_Stream_Play(int, FSOUND_STREAM* stream) {
  if (!Owned(Lib.streams, stream)) return -1;
  if (Mix_PlayMusic(stream->music, stream->loop ? -1 : 1) != 0) return -1;
  Lib.playing = stream;
  return 0;
}

int FSOUND_Stream_Stop(FSOUND_STREAM* stream) {
  if (!Owned(Lib.streams, stream)) return 0;
  if (Lib.playing == stream) {
    Mix_HaltMusic();
    Lib.playing = nullptr;
  }
  return 1;
}

int FSOUND_Stream_Close(FSOUND_STREAM* stream) {
  if (!Owned(Lib.streams, stream)) return 0;
  FSOUND_Stream_Stop(stream);
  std::erase_if(Lib.streams, [&](const auto& p) { return p.get() == stream; });
  return 1;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* file, unsigned, int, int) {
  if (!Lib.ready || !file) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(file);
  if (!chunk) return nullptr;
  Lib.samples.push_back(std::make_unique<FSOUND_SAMPLE>(chunk));
  return Lib.samples.back().get();
}

int FSOUND_PlaySound(int, FSOUND_SAMPLE* sample) {
  if (!Owned(Lib.samples, sample)) return -1;
  return Mix_PlayChannel(-1, sample->chunk, 0);
}

// The mixer runs on its own audio thread, so there is nothing to pump here.
void FSOUND_Update() {}

}  // namespace tarvel
