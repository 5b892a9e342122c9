// A working directory for one run of the game, laid out from a generated game
// directory: the pictures and sounds linked (they are only read) or copied
// (for a run that breaks them), and data/ with the default files or empty, so
// that what a run saves never reaches the generated directory.
#pragma once

#include <filesystem>
#include <string>

namespace tarvel {

// How one part of the generated directory reaches the run's directory.
enum class Share { Leave, Link, Copy };
// What the run's data/ starts with: no data/ at all, an empty one, or a copy
// of the default files the generator writes (never a high score file).
enum class DataStart { Absent, Empty, Defaults };

struct GameLayout {
  Share pictures = Share::Link;  // sprites/ and Sprites/
  Share sounds = Share::Link;    // sfx/
  DataStart data = DataStart::Defaults;
};

// Lays out `to`, made if need be, from `from`; a part already in `to` is left
// as it is. False, with the reason, when a part cannot be laid out.
bool LayOutGame(const std::filesystem::path& from, const std::filesystem::path& to,
                const GameLayout& layout, std::string& why);

}  // namespace tarvel
