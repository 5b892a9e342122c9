// Saves that survive a power cut, shown without one: the system calls of a
// save, traced with strace, come in the order that makes the new file durable
// (its writes, its flush, the rename, the directory's flush), and a flush that
// fails keeps the old file and leaves no new one behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_dir.h"
#include "support/run_program.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

const char* const kFiles[] = {"data/options.ini", "data/highscore.dat"};

struct Call {
  std::string name;
  std::string args;
  long result;
};

// strace -f -o writes "PID name(args) = result" a line; unfinished and
// resumed halves of a call never appear for these single-threaded saves.
std::vector<Call> ReadTrace(const fs::path& file) {
  std::vector<Call> calls;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    // strace pads the space before " = " so that results line up.
    const size_t equals = text.rfind(" = ");
    const size_t name = text.find_first_not_of("0123456789 ");
    const size_t open = text.find('(');
    const size_t close = equals == std::string::npos ? equals : text.rfind(')', equals);
    if (close == std::string::npos || name == std::string::npos || !(name < open && open < close))
      continue;
    calls.push_back({text.substr(name, open - name), text.substr(open + 1, close - open - 1),
                     std::strtol(text.c_str() + equals + 3, nullptr, 10)});
  }
  return calls;
}

bool IsFlush(const Call& c, long fd) {
  return (c.name == "fsync" || c.name == "fdatasync") && c.args == std::to_string(fd);
}

RunResult TracedSave(const GameDir& dir, const std::vector<std::string>& extra) {
  const std::string calls =
      "trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close,mkdir,mkdirat";
  std::vector<std::string> argv = {
      "/usr/bin/strace", "-f", "-o", (dir.root() / "trace").string(), "-e", calls};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.insert(argv.end(), {TARVEL_SAVE_LOOP, "once"});
  Launch launch;
  launch.argv = argv;
  launch.dir = dir.root();
  // The leak checker cannot run under a tracer; the saves are leak-checked untraced elsewhere.
  launch.setEnv = {"ASAN_OPTIONS=detect_leaks=0"};
  return RunToEnd(launch);
}

TEST(DurableSaveTest, WritesThenFlushThenRenameThenTheDirectorysFlush) {
  GameDir dir("durable", kOnlyData);
  RunResult r = TracedSave(dir, {});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Call> calls = ReadTrace(dir.root() / "trace");
  ASSERT_FALSE(calls.empty());
  for (const std::string file : kFiles) {
    SCOPED_TRACE(file);
    // The new file's descriptor, from its opening to its close.
    size_t open = calls.size(), close = calls.size();
    long fd = -1;
    for (size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].name == "openat" &&
          calls[i].args.find("\"" + file + ".new\"") != std::string::npos)
        open = i, fd = calls[i].result;
      else if (fd >= 0 && close == calls.size() && calls[i].name == "close" &&
               calls[i].args == std::to_string(fd))
        close = i;
    }
    ASSERT_LT(open, calls.size());
    ASSERT_LT(close, calls.size());
    size_t flush = calls.size(), lastWrite = open;
    int writes = 0;
    for (size_t i = open; i < close; ++i) {
      if (calls[i].name == "write" && calls[i].args.rfind(std::to_string(fd) + ",", 0) == 0)
        lastWrite = i, ++writes;
      if (IsFlush(calls[i], fd)) flush = i;
    }
    EXPECT_GT(writes, 0);
    ASSERT_LT(flush, close) << "the new file is flushed before it is closed";
    EXPECT_LT(lastWrite, flush) << "every write comes before the flush";
    size_t rename = calls.size();
    for (size_t i = close; i < calls.size(); ++i) {
      if (calls[i].name.rfind("rename", 0) == 0 &&
          calls[i].args.find("\"" + file + ".new\"") != std::string::npos) {
        rename = i;
        break;
      }
    }
    ASSERT_LT(rename, calls.size()) << "the new file is renamed over the old one";
    bool dirFlushed = false;
    for (size_t i = rename; i < calls.size() && !dirFlushed; ++i) {
      if (calls[i].name == "openat" && calls[i].args.find("\"data\"") != std::string::npos &&
          calls[i].args.find("O_DIRECTORY") != std::string::npos) {
        for (size_t j = i; j < calls.size() && !dirFlushed; ++j)
          dirFlushed = IsFlush(calls[j], calls[i].result);
      }
    }
    EXPECT_TRUE(dirFlushed) << "the directory is flushed after the rename";
  }
}

// A data/ deleted while the game runs is made again by the save, and the
// new folder reaches the disk like a file: its parent is flushed before the
// file is written into it.
TEST(DurableSaveTest, AFolderMadeForASaveIsFlushedIntoItsParent) {
  GameDir dir("durable-folder", {Share::Leave, Share::Leave, DataStart::Absent});
  RunResult r = TracedSave(dir, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(dir.root() / "data/options.ini"));
  const std::vector<Call> calls = ReadTrace(dir.root() / "trace");
  size_t made = calls.size();
  for (size_t i = 0; i < calls.size() && made == calls.size(); ++i) {
    if (calls[i].name.rfind("mkdir", 0) == 0 && calls[i].args.find("\"data\"") != std::string::npos)
      made = i;
  }
  ASSERT_LT(made, calls.size()) << "data/ was made";
  EXPECT_EQ(calls[made].result, 0);
  bool flushed = false;
  for (size_t i = made; i < calls.size(); ++i) {
    if (calls[i].name == "openat" &&
        calls[i].args.find("data/options.ini.new") != std::string::npos)
      break;
    if (calls[i].name == "openat" && calls[i].args.find("\".\"") != std::string::npos &&
        calls[i].args.find("O_DIRECTORY") != std::string::npos) {
      for (size_t j = i; j < calls.size() && !flushed; ++j)
        flushed = IsFlush(calls[j], calls[i].result);
    }
  }
  EXPECT_TRUE(flushed) << "the working directory is flushed after data/ is made";
}

// Each flush fails, as on a disk that reports an error: nothing is replaced.
TEST(DurableSaveTest, AFailedFlushKeepsTheOldFileAndLeavesNoNewOne) {
  GameDir dir("durable-fail", kOnlyData);
  const std::map<std::string, std::string> old = {{"data/options.ini", "old settings\n"},
                                                  {"data/highscore.dat", "old scores\n"}};
  for (const auto& [file, bytes] : old)
    std::ofstream(dir.root() / file, std::ios::binary) << bytes;
  RunResult r = TracedSave(dir, {"-e", "inject=fsync,fdatasync:error=EIO"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream trace(dir.root() / "trace");
  std::stringstream text;
  text << trace.rdbuf();
  ASSERT_NE(text.str().find("EIO"), std::string::npos) << "the flush was made to fail";
  for (const auto& [file, bytes] : old) {
    std::ifstream in(dir.root() / file, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), bytes) << file;
    EXPECT_FALSE(fs::exists(dir.root() / (file + ".new"))) << file;
  }
}

}  // namespace
}  // namespace tarvel
