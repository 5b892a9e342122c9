// Replay files played as tarvel-check plays them: started up once as the
// checker starts (the scripted platform, no pictures or sounds), each file
// decoded, its game's state put back and the game run, paced on the virtual
// clock, to its verdict. Sleeps are taken whole, as the window takes them.
// An input that starts with "TVRP" is a file as it is; any other is a
// replay's body, as the file holds it inflated, and the mutator edits a
// body's stream event by event as a forger would (a reading forged, the clock
// set, a key entry or a held key added, the pointer moved, events cut out)
// as often as libFuzzer mutates its bytes. The checks:
// - a hang: no replay takes more virtual time than its recording paces out
//   (each step of its clock up to kLongestPace) and a little for each event,
//   so a wait that the recording does not answer, or a loop that moves the
//   clock without reading the recording, is found;
// - a forged pass: the program never ends during a replay without its
//   verdict (a silent status 0 from the checker), and a replay that passes
//   does so with the results its file states;
// - the replay is over once its verdict is given.
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/startup.h"
#include "fuzz_support.h"
#include "game/game_loop.h"
#include "game/replay_session.h"
#include "gfx/screen.h"
#include "gfx/screen_access.h"
#include "platform/recorder.h"
#include "platform/scripted_platform.h"
#include "platform/seam_codec.h"
#include "replay_forger.h"
#include "store/replay_file.h"

namespace {

using tarvel::fuzz::Expect;
using tarvel::fuzz::Fail;

// What a handler throws to return from the replay's game to the fuzzer.
struct Verdict {
  tarvel::ReplayEnd end;
};

struct Run {
  bool playing = false;
  int64_t start = 0;  // the virtual clock as the replay began
  int64_t bound = 0;  // how far past it the replay may take the clock
};
Run Current;
tarvel::Game TheGame;  // start-up's, and each replay's restored over it

[[noreturn]] void Ended(const tarvel::ReplayEnd& end) {
  throw Verdict{end};
}

[[noreturn]] void Unwatched() {
  Fail("a headless replay heard a watcher");
}

// Half as long again as the recording paces out, 0.2 ms an event for the
// polls and the presents between them, and ten seconds to spare; in
// microseconds of the virtual clock.
int64_t TimeBound(const std::vector<uint8_t>& stream) {
  tarvel::SeamReader reader(stream);
  double paced = 0, last = 0;
  bool first = true;
  int64_t events = 0;
  for (auto e = reader.Next(); e != tarvel::SeamEvent::End && e != tarvel::SeamEvent::Bad;
       e = reader.Next()) {
    ++events;
    if (e != tarvel::SeamEvent::Clock) continue;
    if (!first) paced += std::clamp(reader.Reading() - last, 0.0, tarvel::kLongestPace);
    first = false;
    last = reader.Reading();
  }
  return static_cast<int64_t>((1.5 * paced + 10) * 1e6) + events * 200;
}

// A file as it is, or a body as the file holds it.
bool Decoded(const uint8_t* data, size_t size, tarvel::ReplayRecord& record) {
  std::vector<uint8_t> input(data, data + size);
  std::string why;
  if (size >= 4 && std::equal(input.begin(), input.begin() + 4, "TVRP"))
    return tarvel::DecodeReplay(input, record, why);
  return tarvel::DecodeReplayBody(std::move(input), record, why);
}

void CheckVerdict(const tarvel::ReplayRecord& record, const tarvel::ReplayEnd& end) {
  Expect(tarvel::CurrentSeamMode() == tarvel::SeamMode::Live, "a replay went on past its verdict");
  if (!end.matched) return;
  Expect(end.score == record.score && end.time == record.time && end.explodes == record.explodes &&
             end.landings == record.landings,
         "a replay passed with other results than its file states");
}

}  // namespace

namespace tarvel {

// Called at every platform call, the clock's included.
void PlatformHook() {
  if (!Current.playing) return;
  if (Scripted.ended) Fail("the program ended during a replay without its verdict");
  if (Scripted.micros - Current.start > Current.bound)
    Fail("a replay took longer than its recording paces out");
}

}  // namespace tarvel

// libFuzzer's own mutation; absent from the replay build, which mutates nothing.
extern "C" __attribute__((weak)) size_t LLVMFuzzerMutate(uint8_t* data, size_t size,
                                                         size_t maxSize);

// Every other mutation a forgery, when the input is a body that reads.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
  if (seed % 2) {
    if (size_t forged = tarvel::fuzz::ForgeReplayBody(data, size, maxSize, seed)) return forged;
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  tarvel::fuzz::MakeScratchDir(argc, argv);
  // Silent, as the checker is: the sound plays no part in the game's course.
  std::ofstream(tarvel::fuzz::ScratchPath("data/options.ini")) << "-1,0,0.15,-1,0\n";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Whole sleeps, as the window takes them: a sleep the recording does not
  // answer shows at once as a leap of the clock.
  tarvel::Scripted.sleepSlice = 0;
  tarvel::fuzz::InScratchDir inside;
  tarvel::StartUp(TheGame, 1, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarvel::ReplayRecord record;
  std::string why;
  if (!Decoded(data, size, record)) return 0;
  Current = {false, tarvel::Scripted.micros, TimeBound(record.stream)};
  try {
    if (!tarvel::StartReplay(TheGame, record, true, {Ended, Unwatched}, why)) return 0;
    Current.playing = true;
    tarvel::RunGame(TheGame, static_cast<tarvel::GameMode>(record.mode));
    Fail("a replay's game returned without its verdict");
  } catch (const Verdict& verdict) {
    Current.playing = false;
    CheckVerdict(record, verdict.end);
  }
  // A verdict given inside a frame leaves it open.
  if (tarvel::InsideFrame()) tarvel::UnlockScreen();
  return 0;
}
