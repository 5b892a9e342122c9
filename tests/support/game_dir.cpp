/*
 * Lays out a scratch copy of the game directory for a test and deletes it when the GameDir ends.
 */
#include "support/game_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>

namespace tarvel {

namespace {

namespace fs = std::filesystem;

// A test's name may hold '/' (a parameterised test) or other characters a
// file name should not.
std::string Tidy(std::string tag) {
  // Different tags can tidy to one name: "a/b" and "a-b" share a directory within a process.
  for (char& c : tag) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
  }
  return tag;
}

}  // namespace

const fs::path& GeneratedGameDir() {
  static const fs::path dir = TARVEL_GAME_DIR;
  return dir;
}

std::string GameFile(const std::string& relative) {
  return (GeneratedGameDir() / relative).string();
}

GameDir::GameDir(const std::string& tag, const GameLayout& layout)
    : root_(fs::temp_directory_path() /
            ("tarvel-" + Tidy(tag) + "-" + std::to_string(::getpid()))) {
  std::error_code ignored;
  // Clears what an earlier process with the same id may have left.
  fs::remove_all(root_, ignored);
  LayOut(layout);
}

GameDir::~GameDir() {
  std::error_code ignored;
  // Entries of a read-only data/ could not be removed. Errors are ignored, since a destructor must
  // not throw.
  fs::permissions(data(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(root_, ignored);
}

void GameDir::LayOut(const GameLayout& layout) const {
  std::string why;
  if (!LayOutGame(GeneratedGameDir(), root_, layout, why)) ADD_FAILURE() << why;
}

}  // namespace tarvel
