// The generated sounds, heard the way the game plays them: through the sound
// layer and the real mixer on SDL's disk audio driver, which writes what it
// mixes to a file.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound.h"
#include "store/settings.h"
#include "support/game_dir.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFullScale = 32767;

using Samples = std::vector<int16_t>;  // interleaved left, right

struct Level {
  int peak = 0;
  double rms = 0;
};

Level Measure(const Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
  Level level;
  double sum = 0;
  to = std::min(to, s.size());
  for (size_t i = from; i < to; ++i) {
    level.peak = std::max(level.peak, std::abs(int{s[i]}));
    sum += double(s[i]) * s[i];
  }
  level.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  return level;
}

// The largest change from one frame to the next within either channel.
int LargestStep(const Samples& s, size_t from, size_t to) {
  int largest = 0;
  for (size_t i = from + kChannels; i < std::min(to, s.size()); ++i) {
    largest = std::max(largest, std::abs(s[i] - s[i - kChannels]));
  }
  return largest;
}

double Seconds(const Samples& s) {
  return double(s.size()) / kChannels / kRate;
}

class GeneratedSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The disk driver takes its file name once, when the device first opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Output().c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pacing in real time
    fs::current_path(GeneratedGameDir());  // the sound layer opens sfx/ from here
    InitSound(settings);
    ASSERT_EQ(settings.Music, -1);
  }
  void TearDown() override { fs::current_path(fs::temp_directory_path()); }
  GameSettings settings;  // music on

  // One file for the whole run, removed when the process ends.
  static const fs::path& Output() {
    static const struct Scratch {
      Scratch()
          : dir(fs::temp_directory_path() / ("tarvel-assets-audio-" + std::to_string(getpid()))) {
        fs::create_directories(dir);
      }
      ~Scratch() { fs::remove_all(dir); }
      fs::path dir;
      fs::path file = dir / "mixed.raw";
    } scratch;
    return scratch.file;
  }

  // The whole file decoded by the mixer's own decoder, in the device's format.
  static Samples Decoded(const std::string& file) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return {};
    Samples s(chunk->alen / sizeof(int16_t));
    std::memcpy(s.data(), chunk->abuf, s.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return s;
  }

  static size_t Written() {
    std::error_code ec;
    auto size = fs::file_size(Output(), ec);
    return ec ? 0 : static_cast<size_t>(size) / (kChannels * 2) * (kChannels * 2);
  }

  // What the mixer writes after starting the sound, seconds of it, from the
  // first frame that is not silent.
  static Samples Hear(const std::function<void()>& start, double seconds) {
    size_t from = Written();
    start();
    size_t want = static_cast<size_t>(seconds * kRate) * kChannels * 2;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Samples s;
    while (std::chrono::steady_clock::now() < deadline) {
      s = ReadFrom(from);
      auto first = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
      size_t at = (first - s.begin()) / kChannels * kChannels;
      if (first != s.end() && (s.size() - at) * 2 >= want) {
        return Samples(s.begin() + at, s.begin() + at + want / 2);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
  }

  static Samples ReadFrom(size_t from) {
    std::ifstream in(Output(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    Samples s((Written() - from) / 2);
    in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    s.resize(static_cast<size_t>(in.gcount()) / 2);
    return s;
  }
};

struct Expected {
  const char* file;
  double minSeconds;
  double maxSeconds;
  void (*play)(const GameSettings&);
};

const Expected kSounds[] = {
    {"sfx/1.mp3", 45, 90, PlayMenuMusic},
    {"sfx/2.mp3", 45, 90, PlayGameMusic},
    {"sfx/synth bleep 2.mp3", 0.03, 0.2, PlayLandingSound},
    {"sfx/explode.mp3", 0.8, 1.3, PlayExplosionSound},
};

class EverySound : public GeneratedSoundTest, public ::testing::WithParamInterface<Expected> {};

TEST_P(EverySound, HasItsLengthAndAHealthyLevel) {
  const Expected& e = GetParam();
  Samples s = Decoded(e.file);
  ASSERT_FALSE(s.empty()) << e.file << ": " << Mix_GetError();
  EXPECT_GE(Seconds(s), e.minSeconds);
  EXPECT_LE(Seconds(s), e.maxSeconds);
  Level level = Measure(s);
  EXPECT_LT(level.peak, kFullScale) << "clipped";
  EXPECT_GT(level.peak, kFullScale / 2);
  EXPECT_GT(level.rms, kFullScale / 30.0) << "quieter than -30 dBFS";
}

TEST_P(EverySound, PlaysThroughTheSoundLayerAsDecoded) {
  const Expected& e = GetParam();
  Samples decoded = Decoded(e.file);
  ASSERT_FALSE(decoded.empty());
  // An effect is heard whole, and then nothing more.
  const bool effect = Seconds(decoded) < 2;
  const double after = effect ? 0.25 : 0;
  Samples heard = Hear([&] { e.play(settings); }, std::min(Seconds(decoded), 2.0) + after);
  ASSERT_FALSE(heard.empty()) << "nothing was heard";
  if (effect) {
    EXPECT_LT(Measure(heard, decoded.size()).rms, 1) << "still sounding after its length";
    heard.resize(decoded.size());
  }
  // The mixer at full volume passes the decoded samples on almost unchanged.
  Level original = Measure(decoded, 0, heard.size());
  Level played = Measure(heard);
  EXPECT_NEAR(played.rms, original.rms, original.rms * 0.05);
  EXPECT_LT(played.peak, kFullScale);
}

INSTANTIATE_TEST_SUITE_P(Generated, EverySound, ::testing::ValuesIn(kSounds),
                         [](const auto& tested) {
                           std::string name = fs::path(tested.param.file).stem().string();
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return "sfx_" + name;
                         });

// Where the loop joins, the music moves no further than it does anywhere in itself.
class MusicLoop : public GeneratedSoundTest, public ::testing::WithParamInterface<Expected> {};

TEST_P(MusicLoop, SeamIsNoLargerThanTheTracksOwnSteps) {
  Samples s = Decoded(GetParam().file);
  ASSERT_GT(s.size(), 4u);
  // Nor, more tellingly, than it does in the few milliseconds either side.
  size_t near = kRate / 200 * kChannels;
  int inside = LargestStep(s, 0, s.size());
  int nearby = std::max(LargestStep(s, 0, near), LargestStep(s, s.size() - near, s.size()));
  for (int c = 0; c < kChannels; ++c) {
    int seam = std::abs(s[c] - s[s.size() - kChannels + c]);
    EXPECT_LE(seam, inside) << "channel " << c;
    EXPECT_LE(seam, nearby) << "channel " << c;
  }
  // No silence hides at either end: the encoder's delay and padding are trimmed.
  size_t tenMs = kRate / 100 * kChannels;
  EXPECT_GT(Measure(s, 0, tenMs).rms, 30);
  EXPECT_GT(Measure(s, s.size() - tenMs).rms, 30);
}

TEST_P(MusicLoop, StartsOverOnTimeWithoutAGap) {
  const Expected& e = GetParam();
  Samples decoded = Decoded(e.file);
  ASSERT_FALSE(decoded.empty());
  const double extra = 1.0;
  Samples heard = Hear([&] { e.play(settings); }, Seconds(decoded) + extra);
  ASSERT_FALSE(heard.empty()) << "nothing was heard";
  // Hearing starts at the first sound, which may come a little after the track's first frame.
  auto first = std::find_if(decoded.begin(), decoded.end(), [](int16_t v) { return v != 0; });
  size_t seam = decoded.size() - (first - decoded.begin()) / kChannels * kChannels;
  size_t window = kRate / 5 * kChannels;
  // After the seam the track's start plays again, in step.
  double difference = 0;
  for (size_t i = 0; i < window; ++i)
    difference += std::abs(heard[seam + i] - decoded[i]);
  EXPECT_LT(difference / static_cast<double>(window), Measure(decoded, 0, window).rms * 0.05);
  EXPECT_LE(LargestStep(heard, seam - window, seam + window),
            LargestStep(decoded, 0, decoded.size()));
  // And nowhere near it does the music drop out.
  for (size_t at = seam - window; at < seam + window; at += kRate / 100 * kChannels) {
    EXPECT_GT(Measure(heard, at, at + kRate / 100 * kChannels).rms, 30) << "silent near the seam";
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, MusicLoop, ::testing::Values(kSounds[0], kSounds[1]),
                         [](const auto& tested) {
                           return "track_" + std::to_string(tested.index + 1);
                         });

}  // namespace
}  // namespace tarvel
