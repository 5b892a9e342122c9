// Replay files as a stranger may send them, each made here from a stored
// replay: checked by tarvel-check and watched by tarvel (SDL's dummy video
// driver: the window plays no part in these), each must end by itself with
// the status and words its fault calls for, within the memory a replay may
// take, and with nothing written to the player's data.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>

#include "core/byte_stream.h"
#include "platform/leb128.h"
#include "platform/seam_codec.h"
#include "store/replay_file.h"
#include "support/game_dir.h"
#include "support/replay_edit.h"
#include "support/run_program.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// Checking or watching any file stays within this; the sanitizers' shadow
// memory and quarantine take the same again and more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kPeakLimitKilobytes = 4 * 125000;
#else
constexpr long kPeakLimitKilobytes = 125000;  // 128 MB
#endif

const fs::path kBase = TARVEL_REPLAYS_DIR "/arcade-script.tvr";

ReplayRecord Base() {
  ReplayRecord record;
  std::string why;
  EXPECT_TRUE(ReadReplayFile(kBase.string(), record, why)) << why;
  return record;
}

size_t NextPump(const std::vector<SeamStep>& steps, size_t at) {
  while (steps[at].kind != SeamEvent::Pump)
    ++at;
  return at;
}

// A file around a body given in pieces and deflated as they come, so that a
// body of hundreds of megabytes costs no more than a piece to make.
class Packer {
 public:
  Packer() { deflateInit(&z_, Z_BEST_COMPRESSION); }
  ~Packer() { deflateEnd(&z_); }
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  void Add(const std::vector<uint8_t>& piece, uint64_t times = 1) {
    for (uint64_t i = 0; i < times; ++i)
      Deflate(piece, Z_NO_FLUSH);
    size_ += piece.size() * times;
  }
  // The header states the body's size, or the claim given.
  std::string File(uint64_t claimed = 0) {
    Deflate({}, Z_FINISH);
    ByteWriter header;
    for (char c : std::string("TVRP"))
      header.U8(static_cast<uint8_t>(c));
    header.U8(2);
    header.I32(static_cast<int32_t>(kRulesVersion));
    header.I32(static_cast<int32_t>(claimed ? claimed : size_));
    return std::string(header.bytes.begin(), header.bytes.end()) + packed_;
  }

 private:
  void Deflate(const std::vector<uint8_t>& piece, int flush) {
    z_.next_in = const_cast<Bytef*>(piece.data());
    z_.avail_in = static_cast<uInt>(piece.size());
    do {
      std::array<uint8_t, 1 << 16> out;
      z_.next_out = out.data();
      z_.avail_out = out.size();
      deflate(&z_, flush);
      packed_.append(out.begin(), out.begin() + (out.size() - z_.avail_out));
    } while (z_.avail_out == 0);
  }
  z_stream z_{};
  std::string packed_;
  uint64_t size_ = 0;
};

// The base replay's body up to its stream, which is to be this long.
std::vector<uint8_t> FrontOfBody(uint64_t streamSize) {
  const ReplayRecord r = Base();
  ByteWriter body;
  body.U8(static_cast<uint8_t>(r.mode));
  for (int32_t v : {r.score, r.time, r.explodes, r.landings})
    body.I32(v);
  body.I64(r.date);
  body.Block(r.snapshot);
  body.Length(streamSize);
  return body.bytes;
}

// The base replay's body with a stream of the start's change, then `count`
// copies of the piece.
std::string OneChange(const std::vector<uint8_t>& change, const std::vector<uint8_t>& piece,
                      uint64_t count) {
  Packer packer;
  packer.Add(FrontOfBody(change.size() + piece.size() * count));
  packer.Add(change);
  packer.Add(piece, count);
  return packer.File();
}

// A start whose change brings in 120 million typed "a"s: 240 MB of body.
std::string EntriesBomb() {
  constexpr uint64_t kEntries = 120'000'000, kPerPiece = 1'000'000;
  std::vector<uint8_t> change = {0xF4, 0x02};
  PutLeb128(change, kEntries);
  std::vector<uint8_t> piece;
  for (uint64_t i = 0; i < kPerPiece; ++i)
    piece.insert(piece.end(), {0, 'a'});
  return OneChange(change, piece, kEntries / kPerPiece);
}

// A start, then readings of no step (a zero byte each) up to a body of
// about `size` bytes.
std::string StillClock(uint64_t size) {
  constexpr uint64_t kPiece = 1 << 16;
  const uint64_t readings = size - FrontOfBody(size).size() - 2;
  return OneChange({0xF4, 0x00, 0}, std::vector<uint8_t>(kPiece, 0), readings / kPiece);
}

// A gigabyte of zeros behind a header that claims the largest body.
std::string ZlibBomb() {
  Packer packer;
  packer.Add(std::vector<uint8_t>(1 << 20, 0), 1024);
  return packer.File(kReplayBodyLimit);
}

// The stream's length in three bytes where one would do.
std::string OverLongLength() {
  const ReplayRecord r = Base();
  std::vector<uint8_t> front = FrontOfBody(0);
  front.pop_back();  // the length 0, in its one byte
  PutLeb128(front, r.stream.size());
  front.back() |= 0x80;
  front.insert(front.end(), {0x80, 0x00});
  Packer packer;
  packer.Add(front);
  packer.Add(r.stream);
  return packer.File();
}

std::string OtherRulesFile() {
  ReplayRecord record = Base();
  record.rules = kRulesVersion + 1;
  return EncodeReplay(record);
}

struct Case {
  const char* name;
  std::function<std::string()> file;
  int status;
  // Every line tarvel-check prints, FILE standing for the file's path; a
  // line ending in "..." is matched by its start.
  std::vector<std::string> checkLines;
  std::string viewerError;  // what tarvel prints to stderr, after "tarvel: FILE: "
};

// Shown by its name where a case is named, not by its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

const std::string kInvalid = "invalid replay (";

std::vector<Case> Cases() {
  const ReplayRecord r = Base();
  const std::string kOffTrack = "FILE: does not end where it says: score " +
                                std::to_string(r.score) + " time " + std::to_string(r.time) +
                                " explodes " + std::to_string(r.explodes) + " landings " +
                                std::to_string(r.landings);
  return {
      // The clock set back 10^12 s a second or two into the game: the sleep
      // under way never ends for the game, and the replay runs out in it.
      {"forged-clock",
       [] { return EditedReplay(kBase, 0.02, ClockMoved(-1e12), 0.05); },
       1,
       {"FILE: ARCADE score ...", kOffTrack},
       "the game does not play out as recorded"},
      {"forged-close",
       [] {
         return EditedReplay(kBase, 0.02, [](std::vector<SeamStep>& steps, size_t from) {
           steps[NextPump(steps, from)].keys.push_back({KeyKind::Close, 0});
         });
       },
       1,
       {"FILE: ARCADE score ...",
        "FILE: the recording ends the program before its high score screen"},
       "the recording ends the program before its high score screen"},
      {"entries-bomb", EntriesBomb, 1, {"FILE: invalid (too large)"}, kInvalid + "too large)"},
      {"entries-beyond-the-key-buffer",
       [] {
         return EditedReplay(kBase, 0.5, [](std::vector<SeamStep>& steps, size_t from) {
           steps[NextPump(steps, from)].keys.assign(kKeyBufferLimit + 1, {KeyKind::Char, 'a'});
         });
       },
       1,
       {"FILE: invalid (a damaged change of input)"},
       kInvalid + "a damaged change of input)"},
      {"pointer-overflow",
       [] {
         return EditedReplay(kBase, 0.5, [](std::vector<SeamStep>& steps, size_t from) {
           for (size_t i = from; i < steps.size(); ++i)
             steps[i].state.mouseX = INT32_MAX - 5;
         });
       },
       1,
       {"FILE: invalid (an input no platform reports)"},
       kInvalid + "an input no platform reports)"},
      {"over-long-length",
       OverLongLength,
       1,
       {"FILE: invalid (a damaged body)"},
       kInvalid + "a damaged body)"},
      {"zlib-bomb", ZlibBomb, 1, {"FILE: invalid (damaged)"}, kInvalid + "damaged)"},
      {"body-of-256-MiB",
       [] { return StillClock(size_t{256} << 20); },
       1,
       {"FILE: invalid (too large)"},
       kInvalid + "too large)"},
      // About the largest body that reads: it plays, and goes off its track at once.
      {"body-at-the-limit",
       [] { return StillClock(kReplayBodyLimit); },
       1,
       {"FILE: ARCADE score ...", kOffTrack},
       "the game does not play out as recorded"},
      {"other-rules",
       OtherRulesFile,
       1,
       {"FILE: recorded with rules version 2; this game plays version 1"},
       "recorded with rules version 2; this game plays version 1"},
  };
}

bool LinesMatch(const std::string& out, const std::vector<std::string>& lines,
                const std::string& path) {
  std::vector<std::string> got;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    got.push_back(line);
  if (got.size() != lines.size()) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string want = lines[i];
    want.replace(0, 4, path);
    const bool prefix = want.ends_with("...");
    if (prefix ? got[i].rfind(want.substr(0, want.size() - 3), 0) != 0 : got[i] != want)
      return false;
  }
  return true;
}

// Every file under the directory, by its path, with its bytes.
std::map<std::string, std::string> Files(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[entry.path().string()] = Slurp(entry.path());
  }
  return files;
}

class ReplayFaultTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayFaultTest, EndsByItselfAsItsFaultCallsForWithinTheMemoryAndWritesNothing) {
  const Case& c = GetParam();
  GameDir dir(std::string("replay-fault-") + c.name);
  GameDir fixtures(std::string("replay-fixture-") + c.name, kOnlyData);
  const fs::path file = fixtures.root() / (std::string(c.name) + ".tvr");
  std::ofstream(file, std::ios::binary) << c.file();
  const std::map<std::string, std::string> before = Files(dir.data());

  Launch check;
  check.argv = {TARVEL_CHECK, "replay", file.string()};
  check.dir = dir.root();
  const RunResult checked = RunToEnd(check);
  Launch watch;
  watch.argv = {TARVEL_PROGRAM, "--replay", file.string()};
  watch.dir = dir.root();
  watch.setEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  const RunResult watched = RunToEnd(watch);

  EXPECT_EQ(checked.status, c.status) << checked.out << checked.err;
  EXPECT_TRUE(LinesMatch(checked.out, c.checkLines, file.string())) << checked.out;
  EXPECT_EQ(watched.status, c.status) << watched.err;
  EXPECT_EQ(watched.err, "tarvel: " + file.string() + ": " + c.viewerError + "\n");
  EXPECT_LE(checked.peakKilobytes, kPeakLimitKilobytes);
  EXPECT_LE(watched.peakKilobytes, kPeakLimitKilobytes);
  EXPECT_EQ(Files(dir.data()), before) << "a replay wrote to the player's data";
  std::cout << c.name << " (" << fs::file_size(file) << " bytes): tarvel-check status "
            << checked.status << ", " << checked.peakKilobytes << " KB, " << checked.seconds
            << " s; tarvel --replay status " << watched.status << ", " << watched.peakKilobytes
            << " KB, " << watched.seconds << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Faults, ReplayFaultTest, ::testing::ValuesIn(Cases()),
                         [](const auto& tested) {
                           std::string name = tested.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace tarvel
