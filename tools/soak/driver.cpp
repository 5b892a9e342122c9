/*
 * Plays the whole program unattended from the scripted platform's hook. Each call reads the
 * virtual clock, recognises a newly presented picture, moves the current action on and, once the
 * screen has settled, has the policy choose another. It then looks for a run that is stuck, which
 * ends the process with a failure report. These steps share the one state S, which PrepareSoak
 * fills beforehand. When the set time is up the driver keeps acting, but heads for EXIT.
 */
#include "soak/driver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "common/png_writer.h"
#include "platform/scripted_platform.h"
#include "soak/policy.h"
#include "soak/report.h"

namespace tarvel {

namespace {

constexpr int64_t kMs = 1000;
constexpr int64_t kMinute = 60'000 * kMs;
constexpr int64_t kReportEvery = 10 * kMinute;
constexpr int64_t kSettle = 60 * kMs;
constexpr int64_t kUnknownLimit = 30'000 * kMs;  // longer than any animation or wait
constexpr int64_t kSameScreenLimit = 3 * kMinute;
constexpr int64_t kLongGame = 20 * kMinute;
constexpr int64_t kEndingLimit = 10 * kMinute;
// A P press is seen within a frame; after this the frame loop is known to run on.
constexpr int64_t kAfterP = 300 * kMs;
constexpr int64_t kFrameFresh = 100 * kMs;
constexpr Point kPark{30, 60};
const char* const kFailureShot = "soak-failure.png";
// The cells left on the name's text row after the prompt; a longer name wraps.
constexpr int kNameRowRoom = 80 - 43;

struct Soak {
  SoakOptions options;
  SoakRandom rng{0};
  Recogniser recogniser;
  Player player;
  Stats stats;
  std::chrono::steady_clock::time_point realStart;
  bool inHook = false;
  int64_t lastMicros = 0;
  int64_t lastPresents = -1;
  ScreenId screen = ScreenId::Unknown;
  ScreenId lastKnown = ScreenId::Unknown;
  int64_t screenSince = 0;
  int64_t knownAt = 0;  // the last time a known screen showed
  // The action under way, or the last one.
  Action action;
  ScreenId actionScreen = ScreenId::Unknown;
  bool awaitingChange = false;
  int64_t actionEnd = 0;
  // Play.
  int32_t lastScroll = 0;
  int64_t scrollMovedAt = -1;
  int64_t pHeldAt = -1;
  bool wasFalling = false;
  // The mode chosen in the menu but not yet entered, 0 when there is none. Coming back from a
  // pause finds 0, so it does not count as a new game.
  int pendingMode = 0;
  int mode = 0;
  int64_t gameStart = 0;
  int64_t escAt = -1;
  // The run.
  int64_t endAt = 0;
  bool ending = false;
  int64_t endingSince = 0;
  bool exitClicked = false;
  bool startReported = false;
  int64_t nextReport = kReportEvery;
};
Soak S;
Game TheGame;

double RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - S.realStart).count();
}

void Print(const char* label) {
  std::printf("%s\n",
              ProgressLine(label, Scripted.micros, RealSeconds(), S.stats, ReadMemory()).c_str());
  std::fflush(stdout);
}

void PrintSummary() {
  std::printf("%s\n", SummaryLines(S.stats).c_str());
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& why) {
  bool shot =
      WritePng(kFailureShot, kScreenWidth, kScreenHeight, Scripted.pixels.data(), PngChannels::Rgb);
  std::printf("tarvel-soak: FAILED at virtual %.3f s on %s: %s (seed %llu)%s%s\n",
              static_cast<double>(Scripted.micros) / 1e6, ScreenName(S.screen), why.c_str(),
              static_cast<unsigned long long>(S.options.seed), shot ? "; screenshot " : "",
              shot ? kFailureShot : "");
  Print("failed");
  PrintSummary();
  std::exit(3);
}

void Entered(ScreenId screen, int64_t now) {
  ++S.stats.visits[static_cast<int>(screen)];
  if (screen == ScreenId::Play && S.pendingMode) {
    ++S.stats.gamesStarted[S.pendingMode];
    S.mode = S.pendingMode;
    S.pendingMode = 0;
    S.gameStart = now;
  }
  if (screen == ScreenId::Results) {
    ++S.stats.gamesOver[S.mode];
    // Esc is credited only if the results show within 3 s of its being chosen. Clearing escAt
    // afterwards keeps a later game from claiming the same press.
    if (S.escAt >= 0 && now - S.escAt < 3000 * kMs) ++S.stats.endedByEsc;
    S.escAt = -1;
  }
  if (screen == ScreenId::Message)
    ++S.stats.messages[static_cast<int>(S.recogniser.Message(Scripted.pixels.data()))];
  if (screen == ScreenId::MainMenu && !S.startReported) {
    S.startReported = true;
    Print("start");
  }
}

// Each presented picture is recognised; a visit counts when another known
// screen than the last one shows, so animations inside a game do not count.
void LookAtPicture(int64_t now) {
  if (Scripted.presents == S.lastPresents) return;
  S.lastPresents = Scripted.presents;
  if (!S.recogniser.Built() && Recogniser::PicturesLoaded()) S.recogniser.Build(kPark);
  ScreenId seen = S.recogniser.Recognise(Scripted.pixels.data());
  if (seen == S.screen) return;
  S.screen = seen;
  S.screenSince = now;
  // Unknown is not stored in lastKnown, so Play, Unknown, Play is one visit, although screenSince
  // restarts at both changes.
  if (seen != ScreenId::Unknown && seen != S.lastKnown) {
    S.lastKnown = seen;
    Entered(seen, now);
  }
}

void Account(int64_t now) {
  int64_t step = now - S.lastMicros;
  S.lastMicros = now;
  S.stats.microsOn[static_cast<int>(S.screen)] += step;
  if (S.screen == ScreenId::Play) {
    (SoakGame().Settings.Music == -1 ? S.stats.playMicrosMusicOn : S.stats.playMicrosMusicOff) +=
        step;
  }
  if (S.screen != ScreenId::Unknown) S.knownAt = now;
  if (SoakGame().ScrollX != S.lastScroll) {
    S.lastScroll = SoakGame().ScrollX;
    S.scrollMovedAt = now;
  }
  if (Input.held[kKeyP]) S.pHeldAt = now;
}

// A piece that spawns cuts short the move under way (not a pause or an end),
// so that the next choice can take the new piece somewhere.
void NewPiece(int64_t now) {
  bool spawned = SoakGame().PieceFalling && !S.wasFalling;
  S.wasFalling = SoakGame().PieceFalling;
  if (!spawned || S.screen != ScreenId::Play || !S.player.Busy() || S.action.changesScreen) return;
  // Stop leaves held keys down, so the four steering keys are released here; otherwise the old
  // move would carry on with the new piece.
  S.player.Stop();
  for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown})
    SetKeyState(key, false);
  S.actionEnd = now;
}

void Finished(const Action& action, int64_t now) {
  S.actionEnd = now;
  switch (action.intent) {
    case Intent::OptionRow:
      ++S.stats.optionClicks[action.arg];
      break;
    case Intent::Name:
      ++S.stats.names;
      S.stats.emptyNames += action.arg == 0;
      // The row has 37 cells left, so a name of 38 bytes is the first to count as long.
      S.stats.longNames += action.arg > kNameRowRoom;
      if (action.arg > S.stats.longestName) S.stats.longestName = action.arg;
      break;
    default:
      break;
  }
}

bool ReadyForAction(int64_t now) {
  if (S.player.Busy() || S.screen == ScreenId::Unknown || S.screen == ScreenId::Splash)
    return false;
  // After an action meant to change the screen, the next one waits for a different known screen or
  // for the timeout, counted from the action's end. On a timeout the driver simply acts again on
  // the same screen.
  if (S.awaitingChange) {
    if (S.screen == S.actionScreen && now - S.actionEnd < S.action.changeTimeoutMicros)
      return false;
    S.awaitingChange = false;
  }
  return now - S.screenSince >= kSettle;
}

void ChooseNext(int64_t now) {
  Situation situation;
  situation.screen = S.screen;
  situation.ending = S.ending;
  // Esc is allowed only while the field is seen scrolling again after P. With P last held at 10.00
  // s, a scroll at 10.35 s and now 10.40 s, the gaps are 400, 350 and 50 ms and all tests pass;
  // had the last scroll been at 10.05 s, they would fail.
  situation.escSafe = S.screen == ScreenId::Play && !Input.held[kKeyP] &&
                      now - S.pHeldAt > kAfterP && S.scrollMovedAt > S.pHeldAt + kFrameFresh &&
                      now - S.scrollMovedAt < kFrameFresh;
  situation.longGame = now - S.gameStart > kLongGame;
  situation.park = kPark;
  S.action = ChooseAction(situation, S.rng);
  S.actionScreen = S.screen;
  S.awaitingChange = S.action.changesScreen;
  if (S.action.intent == Intent::Mode) S.pendingMode = S.action.arg;
  if (S.action.intent == Intent::Exit) S.exitClicked = true;
  if (S.action.intent == Intent::EndGame) S.escAt = now;
  // The player uses up its own copy, because S.action is still read later for its intent, its
  // timeout and whether it changes the screen.
  Action steps = S.action;
  S.player.Start(std::move(steps));
}

void CheckProgress(int64_t now) {
  if (S.screen == ScreenId::Unknown && now - S.knownAt > kUnknownLimit)
    Fail("no screen recognised for 30 s");
  // Play is exempt because a game may rightly last longer; it has its own limit below, 40 minutes
  // from the game's start, pauses included.
  if (S.screen != ScreenId::Play && S.screen != ScreenId::Unknown &&
      now - S.screenSince > kSameScreenLimit)
    Fail("the same screen for 3 minutes");
  if (S.screen == ScreenId::Play && now - S.gameStart > 2 * kLongGame)
    Fail("a game that Esc does not end");
  if (S.ending && now - S.endingSince > kEndingLimit) Fail("no way back to EXIT in 10 minutes");
  if (now >= S.nextReport) {
    // Stepping from the planned time, not from now, keeps the reports on multiples of 10 minutes
    // even when a call comes late.
    S.nextReport += kReportEvery;
    Print("at");
  }
  if (!S.ending && now >= S.endAt) {
    S.ending = true;
    S.endingSince = now;
  }
}

// The program's own end: normal only after the driver chose EXIT at the end of the run.
void ProgramEnded() {
  if (!S.exitClicked) Fail("the program ended without EXIT");
  Print("end");
  PrintSummary();
  std::printf("tarvel-soak: completed, seed %llu\n",
              static_cast<unsigned long long>(S.options.seed));
  std::fflush(stdout);
}

// The picture is read first because the later steps go by S.screen; the whole interval since the
// last call is thus charged to the screen showing now. An action without a screen change can
// finish and be followed by the next in one call.
void Tick() {
  const int64_t now = Scripted.micros;
  if (Scripted.ended) return ProgramEnded();
  LookAtPicture(now);
  Account(now);
  NewPiece(now);
  if (S.player.Tick(now)) Finished(S.action, now);
  if (ReadyForAction(now)) ChooseNext(now);
  CheckProgress(now);
}

}  // namespace

void PlatformHook() {
  // A call that arrives while Tick is still running returns at once, so that S is not changed
  // halfway through a step.
  if (S.inHook) return;
  S.inHook = true;
  Tick();
  S.inHook = false;
}

Game& SoakGame() {
  return TheGame;
}

void PrepareSoak(const SoakOptions& options) {
  // The final 0 keeps a driver already set in the environment; otherwise SDL's dummy driver needs
  // no sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  S.options = options;
  S.rng = SoakRandom(options.seed);
  S.realStart = std::chrono::steady_clock::now();
  S.endAt = static_cast<int64_t>(options.virtualMinutes * 60e6);
  // The remainder keeps the shift below 100,000,000 s: seed 100000007 starts the clock at
  // 1700000007.
  Scripted.start = 1700000000.0 + static_cast<double>(options.seed % 100000000);
  Input.focused = true;
  std::printf("tarvel-soak: seed %llu, %g virtual minutes\n",
              static_cast<unsigned long long>(options.seed), options.virtualMinutes);
  std::fflush(stdout);
}

}  // namespace tarvel
