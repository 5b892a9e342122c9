/*
 * Sets up the directory a script run plays in and states what its data files hold before and after
 * that run. Constructing a PlayDir copies the script in and opens the permissions; WriteData then
 * adds the starting files, Script or OwnScript describes the launch, and DataFiles reads the
 * result back as a map to compare with DataSaved or DataBefore. The expected score bytes are made
 * by running SaveHighScores on a table, so they follow its format.
 */
#include "play_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "store/high_scores.h"
#include "stored_bytes.h"
#include "support/script_run.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

// Against the line expected after the run, the third value goes from 0.15 to 0.25, two steps of
// 0.05, and the last two change over from -1, 0 to 0, -1.
constexpr const char* kOptionsBefore = "-1,-1,0.15,-1,0\n";
// FALLSPEED stepped twice, ALPHA off, REVERSE on; Music stays on.
constexpr const char* kOptionsSaved = "-1,-1,0.25,0,-1\n";
// Each game start prints a landing line too: three games, and three pieces
// landed in the ARCADE game.
constexpr int kLandingLines = 6;

}  // namespace

HighScoreTable ScoresBefore() {
  HighScoreTable table;
  table[1] = {"Alice", 500, 100};
  table[2] = {"Bob", 20, 45};
  table[3] = {"Carol", 10, 20};
  table[4] = {"Dave", 5, 9};
  table[5] = {"Eve", 1, 2};
  return table;
}

std::string HighScoreBytes(const HighScoreTable& table) {
  return StoredBytes([&] { SaveHighScores(table); }, "data/highscore.dat");
}

std::string GeneratedRants() {
  return Slurp(GameFile("data/rants.txt"));
}

namespace {

// The ARCADE game's 30 points in 3 seconds rank second; Eve drops out.
HighScoreTable ScoresSaved() {
  HighScoreTable before = ScoresBefore();
  HighScoreTable table = before;
  table[2] = {"Faults", 30, 3};
  // Reads from the untouched copy, as shifting inside table would pass on the new row: Bob moves
  // to 3, Carol to 4 and Dave to 5.
  for (int r = 3; r <= 5; ++r)
    table[r] = before[r - 1];
  return table;
}

// An unprivileged user must be able to read everything, whatever the umask.
void OpenToAll(const fs::path& root) {
  constexpr auto kDir = fs::perms(0755), kFile = fs::perms(0644);
  fs::permissions(root, kDir);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Setting permissions follows a link, so this would change the linked file outside the
    // directory.
    if (entry.is_symlink()) continue;
    fs::permissions(entry.path(), entry.is_directory() ? kDir : kFile);
  }
}

}  // namespace

PlayDir::PlayDir(const std::string& tag)
    : PlayDir(tag, {Share::Copy, Share::Link, DataStart::Empty}, TARVEL_EVERY_SCREEN) {}

PlayDir::PlayDir(const std::string& tag, const GameLayout& layout, const std::string& script)
    : dir_("faults-" + tag, layout), script_(fs::path(script).filename().string()) {
  fs::copy_file(script, root() / script_);
  // Comes after the copy so that the script is made readable too.
  OpenToAll(root());
}

void PlayDir::WriteData() const {
  for (const auto& [name, bytes] : DataBefore()) {
    std::ofstream(data() / name, std::ios::binary) << bytes;
    // The constructor set its permissions before these files existed, so each needs its own mode,
    // whatever the umask.
    fs::permissions(data() / name, fs::perms(0644));
  }
}

Launch PlayDir::Script() const {
  Launch launch;
  launch.dir = root();
  launch.argv = {ScriptProgram(), script_};
  return launch;
}

Launch PlayDir::OwnScript() const {
  const fs::path own = root() / "tarvel-script";
  fs::copy_file(ScriptProgram(), own, fs::copy_options::overwrite_existing);
  fs::permissions(own, fs::perms(0755));
  Launch launch = Script();
  launch.argv[0] = own.string();
  return launch;
}

std::map<std::string, std::string> PlayDir::DataFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(data())) {
    // No name is filtered out, so a stray file left beside the expected ones makes the comparison
    // fail.
    if (!entry.is_directory()) files[entry.path().filename().string()] = Slurp(entry.path());
  }
  // A kept replay by its name and its file's header; its play is the replay tests' concern.
  if (!fs::is_directory(data() / "replays")) return files;
  // The first five bytes are TVRP and the version byte, which is what DataSaved lists for the
  // replay.
  for (const auto& entry : fs::directory_iterator(data() / "replays"))
    files["replays/" + entry.path().filename().string()] = Slurp(entry.path()).substr(0, 5);
  return files;
}

std::map<std::string, std::string> DataSaved() {
  return {{"highscore.dat", HighScoreBytes(ScoresSaved())},
          {"options.ini", kOptionsSaved},
          {"rants.txt", GeneratedRants()},
          {"replays/2-30-20251221-000011.tvr", std::string("TVRP\x02", 5)}};
}

std::map<std::string, std::string> DataBefore() {
  return {{"highscore.dat", HighScoreBytes(ScoresBefore())},
          {"options.ini", kOptionsBefore},
          {"rants.txt", GeneratedRants()}};
}

void ExpectEveryScreen(const RunResult& run) {
  EXPECT_EQ(run.status, 0) << "9: EXIT was never reached\n" << run.err;
  EXPECT_EQ(run.err, "");
  std::istringstream lines(run.out);
  int landings = 0;
  // Counts only lines that begin with the word, since rfind from position 0 cannot match further
  // along.
  for (std::string line; std::getline(lines, line);)
    landings += line.rfind("landing ", 0) == 0;
  EXPECT_EQ(landings, kLandingLines) << run.out;
}

}  // namespace tarvel
