// The sound layer on SDL's disk audio driver: what the mixer plays is written
// to a file, so a test can hear it.
#include "sound/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "store/settings.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr double kRate = 44100;
constexpr int kBytesPerFrame = 4;  // 16-bit stereo

// Menu 440 Hz, game 1320 Hz, landing blip 3000 Hz, explosion 200 Hz.
class SoundTest : public ::testing::Test {
 protected:
  // The files sit under sfx/ in a folder named after the process, which becomes the working
  // directory so relative paths find them. copy_file throws if its target exists, so each test
  // needs the folder gone again. The variables must be set before a test calls InitSound, because
  // SDL reads them when audio starts.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tarvel-sound-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "sfx");
    const fs::path fixtures = TARVEL_SOUND_FIXTURES;
    fs::copy_file(fixtures / "menu.mp3", dir_ / "sfx/1.mp3");
    fs::copy_file(fixtures / "game.mp3", dir_ / "sfx/2.mp3");
    fs::copy_file(fixtures / "bleep.mp3", dir_ / "sfx/synth bleep 2.mp3");
    fs::copy_file(fixtures / "explode.mp3", dir_ / "sfx/explode.mp3");
    fs::current_path(dir_);
    output_ = dir_ / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // no pacing in real time
  }
  void TearDown() override {
    // Step out first, so the folder being removed is not the working directory.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir_);
  }
  GameSettings settings;  // music on

  // The mixed output written from now on, once it holds this many seconds.
  std::vector<int16_t> Record(double seconds) {
    // Start at the file's present end, so sound mixed before this call is left out. For 0.5 s,
    // want lies 22050 frames, or 88200 bytes, further on.
    size_t from = Written();
    size_t want = from + static_cast<size_t>(seconds * kRate) * kBytesPerFrame;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Seconds here are seconds of output, which the unpaced driver does not tie to the clock, so
    // wait on the file's size. After 20 real seconds the wait ends and the result may be short.
    while (Written() < want && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(output_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> left;
    int16_t frame[2];
    while (static_cast<double>(left.size()) < seconds * kRate &&
           in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
      // Stereo samples alternate left and right; keeping one channel leaves kRate samples to the
      // second.
      left.push_back(frame[0]);
    }
    return left;
  }
  size_t Written() const {
    std::error_code ec;
    auto size = fs::file_size(output_, ec);
    // A file not yet created counts as empty. The division drops a half-written frame, 4098 bytes
    // giving 4096, so a later seek lands on a left sample.
    return ec ? 0 : static_cast<size_t>(size) / kBytesPerFrame * kBytesPerFrame;
  }
  fs::path dir_;
  fs::path output_;
};

struct Heard {
  double rms;
  double hertz;  // from the zero crossings
};

// The loudest 50 ms window of the samples between the two times.
Heard Listen(const std::vector<int16_t>& s, double fromSec, double toSec) {
  constexpr double kWindowSeconds = 0.05;
  size_t window = static_cast<size_t>(kWindowSeconds * kRate);
  Heard best{0, 0};
  // Windows of 2205 samples start 1102 apart, so a short sound split by one window falls more
  // fully in the next. Too few samples for one window give {0, 0}.
  for (size_t at = static_cast<size_t>(fromSec * kRate);
       at + window <= std::min(s.size(), static_cast<size_t>(toSec * kRate)); at += window / 2) {
    double sum = 0;
    int crossings = 0;
    for (size_t i = at; i < at + window; ++i) {
      sum += double(s[i]) * s[i];
      if (i > at && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
    }
    double rms = std::sqrt(sum / static_cast<double>(window));
    // A cycle crosses zero twice: 440 Hz makes about 44 crossings in 0.05 s, and 44 / 2 / 0.05 =
    // 440.
    if (rms > best.rms) best = {rms, crossings / 2.0 / kWindowSeconds};
  }
  return best;
}

// The level check rejects silence; the 10% margin takes 396 to 484 for 440 Hz, far from the other
// fixtures' tones.
void ExpectTone(const Heard& heard, double hertz) {
  EXPECT_GT(heard.rms, 2000);
  EXPECT_NEAR(heard.hertz, hertz, hertz * 0.1);
}

TEST_F(SoundTest, MenuMusicIsHeardAndKeepsLoopingPastItsLength) {
  InitSound(settings);
  ASSERT_EQ(settings.Music, -1);
  ASSERT_NE(Sounds.MenuStream, nullptr);
  PlayMenuMusic(settings);
  std::vector<int16_t> heard = Record(2.0);  // the fixture lasts 0.3 s
  ExpectTone(Listen(heard, 0.1, 0.25), 440);
  // By 1.5 s an unlooped stream would have been over for 1.2 s.
  ExpectTone(Listen(heard, 1.5, 1.9), 440);
}

TEST_F(SoundTest, GameMusicReplacesTheMenuMusic) {
  InitSound(settings);
  PlayMenuMusic(settings);
  // Recorded only to let the menu music run before the switch.
  Record(0.2);
  PlayGameMusic(settings);
  std::vector<int16_t> heard = Record(1.0);
  // The first 0.2 s are skipped so the changeover is not measured.
  ExpectTone(Listen(heard, 0.2, 1.0), 1320);
  PlayMenuMusic(settings);
  ExpectTone(Listen(Record(1.0), 0.2, 1.0), 440);
}

TEST_F(SoundTest, EffectsAreHeard) {
  InitSound(settings);
  PlayLandingSound(settings);
  ExpectTone(Listen(Record(0.5), 0, 0.5), 3000);
  PlayExplosionSound(settings);
  ExpectTone(Listen(Record(0.5), 0, 0.5), 200);
}

TEST_F(SoundTest, ClosingAPlayingStreamSilencesIt) {
  InitSound(settings);
  PlayMenuMusic(settings);
  Record(0.2);
  FSOUND_Stream_Close(Sounds.MenuStream);
  // The window starts late to let sound already under way drain.
  EXPECT_LT(Listen(Record(0.5), 0.2, 0.5).rms, 1);
  PlayMenuMusic(settings);  // a closed handle is harmless
}

TEST_F(SoundTest, InitialisingAgainAfterAMusicChangeWorks) {
  InitSound(settings);
  FSOUND_Stream_Close(Sounds.MenuStream);
  FSOUND_Stream_Close(Sounds.GameStream);
  InitSound(settings);
  ASSERT_EQ(settings.Music, -1);
  PlayMenuMusic(settings);
  ExpectTone(Listen(Record(1.0), 0.2, 1.0), 440);
}

TEST_F(SoundTest, WithMusicOffNothingStartsAndTheLibraryStaysDown) {
  settings.Music = 0;
  InitSound(settings);
  PlayMenuMusic(settings);
  PlayGameMusic(settings);
  PlayLandingSound(settings);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(Sounds.MenuStream, nullptr);
  EXPECT_EQ(Sounds.BleepSample, nullptr);
  // The disk driver creates its file on opening, so no file means no device was opened.
  EXPECT_FALSE(fs::exists(output_));
}

TEST_F(SoundTest, AFailedInitialisationTurnsMusicOff) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  InitSound(settings);
  // InitSound changes the caller's settings, so the play calls below see music off.
  EXPECT_EQ(settings.Music, 0);
  EXPECT_EQ(Sounds.GameStream, nullptr);
  PlayMenuMusic(settings);
  PlayExplosionSound(settings);
  FSOUND_Stream_Close(Sounds.MenuStream);
}

TEST_F(SoundTest, MissingFilesGiveEmptyHandlesThatAreHarmless) {
  fs::remove_all(dir_ / "sfx");
  InitSound(settings);
  // Unlike a failed driver, missing files leave music on and the mixer running, so silence can
  // still be recorded below.
  EXPECT_EQ(settings.Music, -1);
  EXPECT_EQ(Sounds.MenuStream, nullptr);
  EXPECT_EQ(Sounds.ExplosionSample, nullptr);
  PlayMenuMusic(settings);
  PlayLandingSound(settings);
  EXPECT_EQ(FSOUND_Stream_SetMode(nullptr, FSOUND_LOOP_NORMAL), 0);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, nullptr), -1);
  EXPECT_LT(Listen(Record(0.3), 0, 0.3).rms, 1);
}

}  // namespace
}  // namespace tarvel
