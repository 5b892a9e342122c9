// The player's stored files in the odd states a desktop leaves them in, a
// case each: a folder where a file should be, a file the player cannot read,
// a pipe, a link to a device, a huge file, a full disk, a kill between the
// table's save and the replays' moves, links into a folder of the player's,
// and a read-only directory with the links in place. Each case runs the real
// program on stored_files.tvs, prints its status, what it printed and every
// stored file that changed, and compares every stored file afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "full_disk.h"
#include "play_dir.h"
#include "store/high_scores.h"
#include "store/replay_file.h"
#include "store/replay_shelf.h"
#include "store/text_file.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// What is at each path of the player's directory, by the path.
using Files = std::map<std::string, std::string>;

const std::string kOptions = "data/options.ini";
const std::string kScores = "data/highscore.dat";
const std::string kRants = "data/rants.txt";
const std::string kReplays = "data/replays";
constexpr const char* kOptionsBefore = "-1,-1,0.15,-1,0\n";
constexpr const char* kOptionsSaved = "-1,-1,0.15,-1,-1\n";  // the script turns REVERSE on
// The script's game: 30 points in 6 seconds, ended 10 s after its clock's start.
constexpr int32_t kGameScore = 30, kGameTime = 6;
constexpr int64_t kGameEnd = 1766275211;
constexpr int64_t kKeptEnd = 1766000000;  // the stored table's games ended a second apart
constexpr const char* kGameReplay = "a replay of a game of 30 points";
constexpr size_t kShownBytes = size_t{64} << 10;
// An entry of 40 points, without a replay, for the run after a kill.
constexpr const char* kEntryScript =
    "start RunHighScoreScreen 40 12\nat 300\ntype \"Later\\r\"\nat 800\nkey down Esc\n";
// Far more than a run needs, so a file read without end ends the run instead of the machine.
constexpr rlim_t kMemoryLimit = rlim_t{512} << 20;

std::string Shown(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes.substr(0, 40)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    text += c >= 32 && c < 127 ? std::string(1, static_cast<char>(c)) : hex;
  }
  return bytes.size() > 40 ? text + "..." : text;
}

// A file's bytes (a replay by the game it holds, a large file by its size),
// after its permissions when they are not 644; or what else is there.
std::string Describe(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "gone";
  if (S_ISLNK(info.st_mode)) return "a link to " + fs::read_symlink(path).string();
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a pipe";
  if (!S_ISREG(info.st_mode)) return "a device";
  const unsigned mode = info.st_mode & 0777;
  char prefix[32] = "";
  if (mode != 0644) std::snprintf(prefix, sizeof prefix, "mode %03o: ", mode);
  if (static_cast<size_t>(info.st_size) > kShownBytes)
    return prefix + std::to_string(info.st_size) + " bytes";
  ::chmod(path.c_str(), mode | S_IRUSR);  // an unreadable file, read by its owner
  const std::string bytes = Slurp(path);
  ::chmod(path.c_str(), mode);
  ReplayRecord record;
  std::string why;
  if (DecodeReplay({bytes.begin(), bytes.end()}, record, why))
    return prefix + std::string("a replay of a game of ") + std::to_string(record.score) +
           " points";
  return prefix + bytes;
}

// Everything under the directory but the game's pictures and sounds and the run's own files.
Files Stored(const fs::path& root) {
  const std::vector<std::string> skipped = {"sprites",       "Sprites",          "sfx",
                                            "tarvel-script", "stored_files.tvs", "script.tvs"};
  Files files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().lexically_relative(root).string();
    if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) {
      it.disable_recursion_pending();
      continue;
    }
    files[name] = Describe(it->path());
  }
  return files;
}

std::string Replay(int rank, int32_t score, int64_t end) {
  return kReplays + "/" + ReplayFileName(rank, score, end);
}

// A stored entry's replay, kept at a rank (its own unless it moved).
std::pair<std::string, std::string> KeptReplay(int rank, int stored) {
  const HighScoreEntry entry = ScoresBefore()[stored];
  return {Replay(rank, entry.score, kKeptEnd + stored), "the game of " + entry.name};
}

Files Before() {
  Files files = {{"data", "a folder"},
                 {kOptions, kOptionsBefore},
                 {kScores, HighScoreBytes(ScoresBefore())},
                 {kRants, GeneratedRants()},
                 {kReplays, "a folder"}};
  for (int r = 1; r <= 5; ++r)
    files.insert(KeptReplay(r, r));
  return files;
}

void Write(const fs::path& root, const Files& files) {
  for (const auto& [name, bytes] : files) {
    if (bytes == "a folder") {
      fs::create_directories(root / name);
    } else {
      std::ofstream(root / name, std::ios::binary) << bytes;
      fs::permissions(root / name, fs::perms(0644));
    }
  }
}

HighScoreTable WithEntry(HighScoreTable table, const std::string& name, int32_t score,
                         int32_t time) {
  table[InsertHighScore(table, score, time)].name = name;
  return table;
}

HighScoreTable TableSaved() {
  return WithEntry(ScoresBefore(), "Faults", kGameScore, kGameTime);
}

// The replays with the new game at rank 2: Eve's is gone, the others a rank down.
Files ReplaysSaved(const std::string& folder) {
  Files files = {{folder + "/" + ReplayFileName(2, kGameScore, kGameEnd), kGameReplay}};
  for (int r = 1; r <= 4; ++r) {
    auto [name, bytes] = KeptReplay(r < 2 ? r : r + 1, r);
    files[folder + name.substr(kReplays.size())] = bytes;
  }
  return files;
}

// Every file as a run that can save leaves it.
Files Saved() {
  Files files = Before();
  for (int r = 1; r <= 5; ++r)
    files.erase(KeptReplay(r, r).first);
  files.merge(ReplaysSaved(kReplays));
  files[kOptions] = kOptionsSaved;
  files[kScores] = HighScoreBytes(TableSaved());
  return files;
}

// The stored files with the settings saved and the table as given: the
// replays as they were stored, as a table that is not saved leaves them.
Files WithTable(const std::string& table) {
  Files files = Before();
  files[kOptions] = kOptionsSaved;
  files[kScores] = table;
  return files;
}

Files With(Files files, const std::string& name, const std::string& what) {
  files[name] = what;
  return files;
}

// A kill during the first run cut the replays' moves short; the second run's
// entry of 40 points at rank 2 puts each listed entry's replay at its rank.
Files AfterTheKillAndAnEntry(bool newReplayKept) {
  Files files =
      WithTable(HighScoreBytes(WithEntry(TableSaved(), "Later", 40, 12)));  // 500 40 30 20 10
  for (int r = 1; r <= 5; ++r)
    files.erase(KeptReplay(r, r).first);
  files.insert(KeptReplay(1, 1));
  files.insert(KeptReplay(4, 2));
  files.insert(KeptReplay(5, 3));
  if (newReplayKept) files[Replay(3, kGameScore, kGameEnd)] = kGameReplay;
  return files;
}

void Replace(const fs::path& path, const std::function<void(const fs::path&)>& make) {
  fs::remove_all(path);
  make(path);
}

void MakeFolder(const fs::path& path) {
  fs::create_directory(path);
}

void MakePipe(const fs::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
}

void MakeUnreadable(const fs::path& path) {
  fs::permissions(path, fs::perms::none);
}

// The file moved to a folder of the player's, a link left in its place.
void Link(const fs::path& root, const std::string& name, const std::string& to) {
  fs::create_directories((root / to).parent_path());
  fs::rename(root / name, root / to);
  fs::create_symlink(fs::relative(root / to, (root / name).parent_path()), root / name);
}

enum class Run {
  Plain,
  Player,    // as the player who owns data/ (as root: the unprivileged user)
  ReadOnly,  // as a player who cannot write anywhere in the directory
  FullDisk,  // data/ on a filled tmpfs, or with no room under the file size limit
  Killed,    // under strace, killed at a rename; then a run that enters a score
};

struct StoredCase {
  const char* name;
  Run run;
  std::function<void(const fs::path&)> fault;
  std::function<Files()> after;
  int killedAt = 0;  // the rename the kill cuts: the settings' is the first, the table's the second
};

const StoredCase kCases[] = {
    {"SettingsAreAFolder", Run::Plain, [](const fs::path& r) { Replace(r / kOptions, MakeFolder); },
     [] { return With(Saved(), kOptions, "a folder"); }},
    {"RemarksAreAFolder", Run::Plain, [](const fs::path& r) { Replace(r / kRants, MakeFolder); },
     [] { return With(Saved(), kRants, "a folder"); }},
    {"TableIsAFolder", Run::Plain, [](const fs::path& r) { Replace(r / kScores, MakeFolder); },
     [] { return WithTable("a folder"); }},
    {"SettingsUnreadable", Run::Player, [](const fs::path& r) { MakeUnreadable(r / kOptions); },
     [] { return With(Saved(), kOptions, std::string("mode 000: ") + kOptionsBefore); }},
    {"TableUnreadable", Run::Player, [](const fs::path& r) { MakeUnreadable(r / kScores); },
     [] { return WithTable("mode 000: " + HighScoreBytes(ScoresBefore())); }},
    {"SettingsAreAPipe", Run::Plain, [](const fs::path& r) { Replace(r / kOptions, MakePipe); },
     [] { return With(Saved(), kOptions, "a pipe"); }},
    {"RemarksAreAPipe", Run::Plain, [](const fs::path& r) { Replace(r / kRants, MakePipe); },
     [] { return With(Saved(), kRants, "a pipe"); }},
    {"TableIsAPipe", Run::Plain, [](const fs::path& r) { Replace(r / kScores, MakePipe); },
     [] { return WithTable("a pipe"); }},
    {"RemarksLinkToADevice", Run::Plain,
     [](const fs::path& r) {
       Replace(r / kRants, [](const fs::path& p) { fs::create_symlink("/dev/zero", p); });
     },
     [] { return With(Saved(), kRants, "a link to /dev/zero"); }},
    {"RemarksOfAGibibyte", Run::Plain,
     [](const fs::path& r) { fs::resize_file(r / kRants, uintmax_t{1} << 30); },
     [] { return With(Saved(), kRants, "1073741824 bytes"); }},
    {"FullDisk", Run::FullDisk, [](const fs::path&) {}, Before},
    {"KilledAtTheNewReplaysRename", Run::Killed, [](const fs::path&) {},
     [] { return AfterTheKillAndAnEntry(false); }, 3},
    {"KilledAtTheFirstMoveOfAKeptReplay", Run::Killed, [](const fs::path&) {},
     [] { return AfterTheKillAndAnEntry(true); }, 4},
    {"ReplaysFolderIsALink", Run::Plain,
     [](const fs::path& r) { Link(r, kReplays, "elsewhere/replays"); },
     [] {
       Files files = Before();
       for (int r = 1; r <= 5; ++r)
         files.erase(KeptReplay(r, r).first);
       files.merge(ReplaysSaved("elsewhere/replays"));
       files["elsewhere"] = files["elsewhere/replays"] = "a folder";
       files[kReplays] = "a link to ../elsewhere/replays";
       files[kOptions] = kOptionsSaved;
       files[kScores] = HighScoreBytes(TableSaved());
       return files;
     }},
    {"SettingsAndTableAreLinks", Run::Plain,
     [](const fs::path& r) {
       Link(r, kOptions, "dotfiles/options.ini");
       Link(r, kScores, "dotfiles/highscore.dat");
     },
     [] {
       Files files = Saved();
       files["dotfiles"] = "a folder";
       files["dotfiles/options.ini"] = files[kOptions];
       files["dotfiles/highscore.dat"] = files[kScores];
       files[kOptions] = "a link to ../dotfiles/options.ini";
       files[kScores] = "a link to ../dotfiles/highscore.dat";
       return files;
     }},
    {"ReadOnlyDirectoryWithItsLinks", Run::ReadOnly, [](const fs::path&) {}, Before},
};

void PrintTo(const StoredCase& c, std::ostream* out) {
  *out << c.name;
}

void Print(const char* what, const RunResult& run) {
  std::printf("%s: status %d, standard error \"%s\"\n", what, run.status, Shown(run.err).c_str());
}

// A table's bytes as the entries they hold, for reading the report.
std::string Readable(const std::string& name, const std::string& what) {
  if (!name.ends_with("highscore.dat") || what.starts_with("a ")) return Shown(what);
  const size_t mode = what.starts_with("mode ") ? std::string("mode 000: ").size() : 0;
  TextSource source = TextFromLine(what.substr(mode));
  std::string table = what.substr(0, mode) + "the table ";
  for (int r = 1; r <= 5; ++r) {
    for (const char* after : {" ", " ", "s, "}) {
      table += ScrambleText(ReadTextItem(source));
      table += after;
    }
  }
  return table;
}

void PrintChanges(const Files& before, const Files& after) {
  Files all = before;
  all.insert(after.begin(), after.end());
  for (const auto& [name, unused] : all) {
    const std::string was = before.contains(name) ? before.at(name) : "nothing";
    const std::string is = after.contains(name) ? after.at(name) : "nothing";
    if (was != is) {
      std::printf("  %s: %s -> %s\n", name.c_str(), Readable(name, was).c_str(),
                  Readable(name, is).c_str());
    }
  }
}

// Each name, recursively; links are never followed.
void ForEachEntry(const fs::path& root, const std::function<void(const fs::path&)>& act) {
  act(root);
  for (const auto& entry : fs::recursive_directory_iterator(root))
    act(entry.path());
}

class StoredFileFaultTest : public ::testing::TestWithParam<StoredCase> {
 protected:
  void SetUp() override { ::umask(022); }
  PlayDir dir_{
      GetParam().name, {Share::Link, Share::Link, DataStart::Empty}, TARVEL_STORED_FILES_SCRIPT};

  Launch Launched(bool asPlayer) const {
    Launch launch = asPlayer && ::geteuid() == 0 ? dir_.OwnScript() : dir_.Script();
    launch.asNobody = asPlayer && ::geteuid() == 0;
    launch.timeoutSeconds = 30;
#if !defined(__SANITIZE_ADDRESS__)
    launch.memoryLimit = kMemoryLimit;
#endif
    return launch;
  }
};

TEST_P(StoredFileFaultTest, NoAbortNoGoodFileLostLinksStayLinks) {
  const StoredCase& c = GetParam();
  const fs::path& root = dir_.root();
  std::optional<TmpfsData> tmpfs;
  if (c.run == Run::FullDisk) tmpfs.emplace(dir_.data());
  Write(root, Before());
  c.fault(root);
  const Files before = Stored(root);
  Launch launch = Launched(c.run == Run::Player || c.run == Run::ReadOnly);
  if (c.run == Run::Player && ::geteuid() == 0) {
    ForEachEntry(dir_.data(), [](const fs::path& p) { ::lchown(p.c_str(), kNobody, kNobody); });
  }
  if (c.run == Run::ReadOnly && ::geteuid() != 0) {
    ForEachEntry(root, [](const fs::path& p) {
      if (fs::is_directory(fs::symlink_status(p))) fs::permissions(p, fs::perms(0555));
    });
  }
  if (c.run == Run::FullDisk && tmpfs->mounted()) {
    ASSERT_TRUE(Fill(dir_.data() / "filler"));
  } else if (c.run == Run::FullDisk) {
    std::printf("no tmpfs (%s): a file size limit of 0 instead\n", tmpfs->why().c_str());
    launch.fileSizeLimit = 0;
  }
  RunResult run;
  if (c.run == Run::Killed) {
    if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
    Launch traced = launch;
    const std::string renames = "rename,renameat,renameat2";
    traced.argv.insert(
        traced.argv.begin(),
        {"/usr/bin/strace", "-f", "-o", "/dev/null", "-e", "trace=" + renames, "-e",
         "inject=" + renames + ":signal=SIGKILL:when=" + std::to_string(c.killedAt)});
    traced.setEnv = {"ASAN_OPTIONS=detect_leaks=0"};  // no leak check under a tracer
    const RunResult killed = RunToEnd(traced);
    Print("killed run", killed);
    EXPECT_EQ(killed.status, 128 + SIGKILL);
    run = RunScriptText(root, kEntryScript);
  } else {
    run = RunToEnd(launch);
    EXPECT_NE(run.out.find(" score=30 "), std::string::npos) << "the game did not score\n"
                                                             << run.out;
  }
  if (c.run == Run::FullDisk) fs::remove(dir_.data() / "filler");
  if (c.run == Run::ReadOnly && ::geteuid() != 0) {
    ForEachEntry(root, [](const fs::path& p) {
      if (fs::is_directory(fs::symlink_status(p))) fs::permissions(p, fs::perms(0755));
    });
  }
  const Files after = Stored(root);
  Print(c.name, run);
  PrintChanges(before, after);
  EXPECT_EQ(run.status, 0) << "9: EXIT was never reached";
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(after, c.after());
}

INSTANTIATE_TEST_SUITE_P(StoredFiles, StoredFileFaultTest, ::testing::ValuesIn(kCases),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace tarvel
