// A paced replay on the scripted clock, standing in for the watcher's: each
// recorded step is waited out in slices of at most a tenth of a second that
// read the watcher's input, so Esc or the close request ends it within a
// slice whatever the readings say; the program's own sleeps are answered by
// the recording; and a program that ends during a replay is off its track.
#include "platform/recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/screen.h"
#include "platform/keys.h"
#include "platform/scripted_platform.h"
#include "platform/seam_codec.h"
#include "support/test_hook.h"

namespace tarvel {
namespace {

constexpr int64_t kSliceMicros = 100000;

struct Seen {
  int64_t stoppedAt = -1;  // the virtual time the watcher's stop was called
  int offTrack = 0;
};
Seen Calls;

void Stopped() {
  Calls.stoppedAt = NowMicros();
}

void OffTrack() {
  ++Calls.offTrack;
}

std::vector<uint8_t> Readings(const std::vector<double>& readings) {
  SeamWriter writer;
  writer.Start({}, {});
  for (double reading : readings)
    writer.Clock({}, {}, reading);
  return writer.Take();
}

class RecorderTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    Calls = {};
    EveryCall([this] {
      gap_ = std::max(gap_, NowMicros() - last_);
      last_ = NowMicros();
    });
  }
  void Replay(const std::vector<uint8_t>& stream) {
    std::string why;
    ASSERT_TRUE(StartReplaying(stream, true, {nullptr, OffTrack, Stopped}, why)) << why;
    last_ = NowMicros();
    gap_ = 0;
  }
  // The virtual time the next reading took to be given out, in microseconds.
  static int64_t Waited(double expected) {
    const int64_t before = NowMicros();
    EXPECT_EQ(PlatformNow(), expected);
    return NowMicros() - before;
  }
  int64_t gap_ = 0;   // the longest step of the virtual clock from one platform call to the next
  int64_t last_ = 0;  // the virtual time of the last platform call
};

TEST_F(RecorderTest, EachRecordedStepIsWaitedOutInSlicesOfATenthOfASecondAtMost) {
  const std::vector<uint8_t> stream = Readings({100.0, 101.5, 101.5, 99.0, 99.25});
  Replay(stream);
  EXPECT_LT(Waited(100.0), 1000);  // the first reading sets the pace going
  const int64_t step = Waited(101.5);
  EXPECT_GE(step, 1500000);
  EXPECT_LT(step, 1500000 + kPollStepMicros + 1000);
  EXPECT_LT(Waited(101.5), 1000);
  EXPECT_LT(Waited(99.0), 1000);  // the clock set back: no wait at all
  EXPECT_GE(Waited(99.25), 250000);
  EXPECT_LE(gap_, kSliceMicros + kPollStepMicros);
  EXPECT_TRUE(FinishReplay());
}

// Forged readings cost the watcher no more than kLongestPace at one reading.
TEST_F(RecorderTest, AForgedReadingIsWaitedForNoLongerThanTheLongestPace) {
  const std::vector<uint8_t> stream = Readings({100.0, -1e12, 1e12, 1e12 + 0.5});
  Replay(stream);
  Waited(100.0);
  EXPECT_LT(Waited(-1e12), 1000);
  const int64_t forged = Waited(1e12);
  EXPECT_GE(forged, static_cast<int64_t>(kLongestPace * 1e6));
  EXPECT_LT(forged, static_cast<int64_t>(kLongestPace * 1e6) + kSliceMicros);
  EXPECT_GE(Waited(1e12 + 0.5), 500000);
  EXPECT_LE(gap_, kSliceMicros + kPollStepMicros);
}

TEST_F(RecorderTest, EscOrTheCloseRequestEndsTheWaitWithinASlice) {
  for (const KeyEntry stop : {KeyEntry{KeyKind::Char, 27}, KeyEntry{KeyKind::Close, 0}}) {
    Calls = {};
    const std::vector<uint8_t> stream = Readings({100.0, -1e12, 1e12, 1e12 + 1});
    Replay(stream);
    Waited(100.0);
    const int64_t pressed = NowMicros() + 1260001;
    AtMicros(pressed, [stop] { PushKey(stop); });
    PlatformNow();
    PlatformNow();
    EXPECT_GE(Calls.stoppedAt, pressed);
    EXPECT_LE(Calls.stoppedAt, pressed + kSliceMicros + kPollStepMicros);
    EXPECT_EQ(CurrentSeamMode(), SeamMode::Live);
    EXPECT_TRUE(Input.keys.empty()) << "the watcher's key reached the game";
    EXPECT_EQ(Calls.offTrack, 0);
  }
}

// The watcher's P pauses the recorded clock until P again, and Right held
// plays it eight times as fast; neither key reaches the game, and the mark
// says so while it lasts.
TEST_F(RecorderTest, PAndRightPauseAndHurryTheWatchersPace) {
  const std::vector<uint8_t> stream = Readings({100.0, 101.0, 102.0, 103.0});
  Replay(stream);
  Waited(100.0);
  const auto key = [](int64_t at, int32_t scancode, bool down) {
    AtMicros(NowMicros() + at, [=] { SetKeyState(scancode, down); });
  };
  ReplayView seen;
  key(300000, kKeyP, true);
  key(370000, kKeyP, false);
  AtMicros(NowMicros() + 1500000, [&seen] { seen = CurrentReplayView(); });
  key(2300000, kKeyP, true);
  key(2370000, kKeyP, false);
  const int64_t paused = Waited(101.0);
  EXPECT_GE(paused, 3000000);
  EXPECT_LT(paused, 3000000 + kSliceMicros);
  EXPECT_TRUE(seen.shown && seen.paused && !seen.fast);

  SetKeyState(kKeyRight, true);
  EXPECT_TRUE(CurrentReplayView().fast);
  const int64_t hurried = Waited(102.0);
  EXPECT_GE(hurried, 1000000 / 8);
  EXPECT_LT(hurried, 1000000 / 8 + kPollStepMicros + 1000);
  SetKeyState(kKeyRight, false);
  // What the hurried wait overshot, at eight times the pace, it takes back.
  EXPECT_NEAR(static_cast<double>(Waited(103.0)), 1e6, kFastPace * kPollStepMicros);
  EXPECT_EQ(CurrentReplayView(), (ReplayView{true, false, false, 3}));
  EXPECT_FALSE(Input.held[kKeyP] || Input.held[kKeyRight] || Input.pressed[kKeyP] ||
               Input.pressed[kKeyRight])
      << "the watcher's key reached the game";
  EXPECT_TRUE(FinishReplay());
  EXPECT_FALSE(CurrentReplayView().shown);
}

// A recording of SleepMs(50) in readings half a millisecond apart, as no
// platform slices its sleeps: the replay takes the recorded time, with no
// sleep of the program's own on top of each reading.
TEST_F(RecorderTest, TheProgramsOwnSleepsAreAnsweredByTheRecording) {
  SeamWriter writer;
  writer.Start({}, {});
  writer.Clock({}, {}, 100.0);
  for (int i = 1; i <= 100; ++i) {
    writer.Pump({}, {});
    writer.Clock({}, {}, 100.0 + i * 0.0005);
  }
  const std::vector<uint8_t> stream = writer.Take();
  Replay(stream);
  const int64_t before = NowMicros();
  SleepMs(50);
  const int64_t slept = NowMicros() - before;
  EXPECT_GE(slept, 50000);
  EXPECT_LT(slept, 60000);  // a millisecond slice a reading would make it over 150 ms
  EXPECT_EQ(Calls.offTrack, 0);
  EXPECT_TRUE(FinishReplay());
}

TEST_F(RecorderTest, AProgramThatEndsDuringAReplayIsOffItsTrack) {
  const std::vector<uint8_t> stream = Readings({100.0, 101.0});
  Replay(stream);
  PlatformNow();
  PlatformStop();
  EXPECT_EQ(Calls.offTrack, 1);
  EXPECT_EQ(CurrentSeamMode(), SeamMode::Live);
}

}  // namespace
}  // namespace tarvel
