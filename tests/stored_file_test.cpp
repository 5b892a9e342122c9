// The player's files in the odd states a desktop leaves them in: only a
// regular file is read, and only up to its limit; a save goes through links
// to their target and never over something it could not read.
#include "store/stored_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/scratch_dir.h"
#include "support/script_run.h"

namespace tarvel {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Bytes(const StoredFile& file) {
  return {file.bytes.begin(), file.bytes.end()};
}

TEST(ReadStoredFileTest, OnlyARegularFileIsReadAndOnlyUpToTheLimit) {
  ScratchDir dir("read-stored");
  struct Case {
    const char* what;
    std::function<void()> make;
    bool exists, read;
    std::string why, bytes;
  } cases[] = {
      {"nothing", [] {}, false, false, "No such file or directory", ""},
      {"a file", [] { Put("f", "1,2,3\n"); }, true, true, "", "1,2,3\n"},
      {"a file past the limit", [] { Put("f", "123456789"); }, true, true, "", "12345678"},
      {"a folder", [] { fs::create_directory("f"); }, true, false, "a folder", ""},
      {"a pipe with no writer", [] { ASSERT_EQ(::mkfifo("f", 0644), 0); }, true, false,
       "not a regular file", ""},
      {"a link to a device", [] { fs::create_symlink("/dev/zero", "f"); }, true, false,
       "not a regular file", ""},
      {"a link to a file",
       [] {
         Put("target", "through");
         fs::create_symlink("target", "f");
       },
       true, true, "", "through"},
      {"a link to nothing", [] { fs::create_symlink("gone", "f"); }, false, false,
       "No such file or directory", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("f");
    fs::remove_all("target");
    c.make();
    const StoredFile file = ReadStoredFile("f", 8);
    EXPECT_EQ(file.exists, c.exists);
    EXPECT_EQ(file.read, c.read);
    EXPECT_EQ(file.why, c.why);
    EXPECT_EQ(Bytes(file), c.bytes);
    // Only what is there and could not be read is guarded against a save.
    EXPECT_EQ(CouldNotRead("f"), c.exists && !c.read);
  }
}

class ReplaceStoredFileTest : public ::testing::Test {
 protected:
  ScratchDir dir_{"replace-stored"};
};

// A link kept in a dotfiles folder stays a link: the target is replaced, by
// a new file made in the target's own folder, whichever way the link is written.
TEST_F(ReplaceStoredFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directories("dotfiles/tarvel");
  const fs::path target = fs::absolute("dotfiles/tarvel/options.ini");
  for (const fs::path& link : {fs::path("../dotfiles/tarvel/options.ini"), target}) {
    SCOPED_TRACE(link);
    Put(target, "old\n");
    fs::remove("data/options.ini");
    fs::create_symlink(link, "data/options.ini");
    const SaveResult result = ReplaceStoredFile("data/options.ini", "new\n");
    EXPECT_TRUE(result.saved) << result.reason;
    EXPECT_EQ(fs::read_symlink("data/options.ini"), link);
    EXPECT_EQ(Slurp(target), "new\n");
    EXPECT_EQ(std::distance(fs::directory_iterator("data"), {}), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator("dotfiles/tarvel"), {}), 1);
  }
  // A link to a link, and a link whose target is still to be made.
  fs::create_symlink("data/options.ini", "second");
  EXPECT_TRUE(ReplaceStoredFile("second", "twice\n").saved);
  EXPECT_EQ(Slurp(target), "twice\n");
  fs::create_symlink("../dotfiles/tarvel/highscore.dat", "data/highscore.dat");
  EXPECT_TRUE(ReplaceStoredFile("data/highscore.dat", "made\n").saved);
  EXPECT_TRUE(fs::is_symlink("data/highscore.dat"));
  EXPECT_EQ(Slurp("dotfiles/tarvel/highscore.dat"), "made\n");
}

// What is at the path, or beside it, that a save must leave as it is.
TEST_F(ReplaceStoredFileTest, WhatCannotBeReplacedFailsTheSaveWithItsReasonAndStays) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string path, reason;
  } cases[] = {
      {"a folder", [] { fs::create_directories("data/f/inside"); }, "data/f", "a folder"},
      {"a link to a device", [] { fs::create_symlink("/dev/null", "data/f"); }, "data/f",
       "not a regular file"},
      {"a link where the new file goes",
       [] {
         Put("data/f", "kept");
         Put("victim", "kept");
         fs::create_symlink("../victim", "data/f.new");
       },
       "data/f", "data/f.new is in the way"},
      {"a folder that was read",
       [] {
         fs::create_directory("data/read");
         ReadStoredFile("data/read", 8);
       },
       "data/read", "the file could not be read"},
      {"a file where its folder should be", [] { Put("data/sub", "kept"); }, "data/sub/f",
       "Not a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("data");
    fs::create_directory("data");
    fs::remove("victim");
    c.make();
    const fs::file_type before = fs::symlink_status(c.path).type();
    const SaveResult result = ReplaceStoredFile(c.path, "new");
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_EQ(fs::symlink_status(c.path).type(), before);
    for (const char* kept : {"victim", "data/f", "data/sub"}) {
      if (fs::is_regular_file(fs::symlink_status(kept))) {
        EXPECT_EQ(Slurp(kept), "kept") << kept;
      }
    }
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(c.path + ".new")));
  }
}

// A read that works again lifts the guard; what a killed save left beside the
// file is cleared; the player's permissions stay.
TEST_F(ReplaceStoredFileTest, AReadThatWorksAgainLiftsTheGuardAndALeftoverIsCleared) {
  fs::create_directory("data/f");
  EXPECT_FALSE(ReadStoredFile("data/f", 8).read);
  fs::remove("data/f");
  Put("data/f", "good");
  ::chmod("data/f", 0600);
  EXPECT_EQ(ReplaceStoredFile("data/f", "x").reason, "the file could not be read");
  EXPECT_EQ(Slurp("data/f"), "good");
  EXPECT_TRUE(ReadStoredFile("data/f", 8).read);
  Put("data/f.new", "left by a kill, and longer than the new bytes");
  EXPECT_TRUE(ReplaceStoredFile("data/f", "saved").saved);
  EXPECT_EQ(Slurp("data/f"), "saved");
  EXPECT_FALSE(fs::exists("data/f.new"));
  EXPECT_EQ(fs::status("data/f").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A data/ or data/replays/ deleted while the game runs is made again; when
// the save still fails, the folders it made go too.
TEST_F(ReplaceStoredFileTest, MissingFoldersAreMadeAndGoAgainWhenTheSaveFails) {
  fs::remove_all("data");
  EXPECT_TRUE(ReplaceStoredFile("data/replays/1.tvr", "replay").saved);
  EXPECT_EQ(Slurp("data/replays/1.tvr"), "replay");
  fs::remove_all("data");
  // The size limit stops the write as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const rlimit none{0, old.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  const SaveResult full = ReplaceStoredFile("data/replays/1.tvr", "replay");
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(full.saved);
  EXPECT_EQ(full.reason, "File too large");
  EXPECT_FALSE(fs::exists("data"));
}

}  // namespace
}  // namespace tarvel
