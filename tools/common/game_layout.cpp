/*
 * Builds a run's working directory from a game directory by linking or copying its parts.
 * LayOutGame makes the source path absolute and creates the target, then Place handles the picture
 * and sound directories and StartData handles data/. The steps are chained with &&, so the first
 * failure stops the rest and its reason stays in why.
 */
#include "common/game_layout.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDataFiles[] = {"options.ini", "rants.txt"};

bool Place(const fs::path& from, const fs::path& to, const char* part, Share share,
           std::string& why) {
  std::error_code error;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // present and is left alone.
  if (share == Share::Leave || fs::exists(fs::symlink_status(to / part))) return true;
  if (!fs::is_directory(from / part)) {
    why = (from / part).string() + ": not in the game directory";
    return false;
  }
  if (share == Share::Link) {
    fs::create_directory_symlink(from / part, to / part, error);
  } else {
    fs::copy(from / part, to / part, fs::copy_options::recursive, error);
  }
  if (error) why = (to / part).string() + ": " + error.message();
  return !error;
}

bool StartData(const fs::path& from, const fs::path& to, DataStart data, std::string& why) {
  if (data == DataStart::Absent) return true;
  std::error_code error;
  fs::create_directories(to / "data", error);
  for (const char* file : kDefaultDataFiles) {
    // Testing error before each copy keeps the first failure, which the next successful copy would
    // clear.
    if (error || data == DataStart::Empty) break;
    // Files already in data/ are kept, so laying out the same directory again does not overwrite
    // them.
    fs::copy_file(from / "data" / file, to / "data" / file, fs::copy_options::skip_existing, error);
  }
  if (error) why = (to / "data").string() + ": " + error.message();
  return !error;
}

}  // namespace

bool LayOutGame(const fs::path& from, const fs::path& to, const GameLayout& layout,
                std::string& why) {
  std::error_code error;
  // A relative link target is resolved from the link's own directory: a link in run/ to
  // gen/sprites would be looked up as run/gen/sprites.
  const fs::path source = fs::absolute(from, error);
  if (!error) fs::create_directories(to, error);
  if (error) {
    why = to.string() + ": " + error.message();
    return false;
  }
  return Place(source, to, "sprites", layout.pictures, why) &&
         Place(source, to, "Sprites", layout.pictures, why) &&
         Place(source, to, "sfx", layout.sounds, why) && StartData(source, to, layout.data, why);
}

}  // namespace tarvel
