/*
 * Inspects the sound and data files of a game directory and turns what it finds into lines of
 * text. The sound check opens the mixer, decodes and measures one file after another, then closes
 * it; the data check counts the items of two text files and lists the high score table through the
 * game's own loader. Both append to the caller's list and return whether the files they require
 * were good, which the command functions print and turn into an exit status.
 */
#include "check/check_sounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "store/high_scores.h"

namespace tarvel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSounds[] = {"sfx/1.mp3", "sfx/2.mp3", "sfx/synth bleep 2.mp3",
                                   "sfx/explode.mp3"};

// Full scale, 32768, is 0 dB and 16384 is about -6.0. The floor of 1 keeps silence from taking the
// logarithm of zero; it reads about -90.3 instead.
double Dbfs(double level) {
  return 20 * std::log10(std::max(level, 1.0) / 32768);
}

// Decoding needs an open mixer but no sound card: the dummy driver unless one is chosen.
bool OpenMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0) return true;
  // Undoes the init above, so after a failure the caller has nothing to close.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

void CloseMixer() {
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool DescribeSound(const fs::path& file, std::string& text) {
  if (!fs::exists(file)) return (text = "missing", false);
  // The mixer must be open by now, since the samples come converted to its format. The 16-bit
  // cast, the two samples a frame and the 44100 below follow OpenMixer's arguments and must change
  // with them.
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) return (text = "undecodable", false);
  const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
  size_t count = chunk->alen / sizeof(int16_t);
  double sum = 0;
  int peak = 0;
  for (size_t i = 0; i < count; ++i) {
    // Widened to int first: the magnitude of -32768 does not fit in 16 bits.
    peak = std::max(peak, std::abs(int{samples[i]}));
    sum += double(samples[i]) * samples[i];
  }
  Mix_FreeChunk(chunk);
  char line[96];
  const size_t frames = count / 2;  // two samples a frame
  // 88200 samples are 44100 frames, so 1.000 s. The test on count avoids dividing by zero for an
  // empty chunk. The rms runs over both channels together.
  std::snprintf(line, sizeof line, "%.3f s, peak %.1f dBFS, rms %.1f dBFS",
                static_cast<double>(frames) / 44100.0, Dbfs(peak),
                Dbfs(count ? std::sqrt(sum / static_cast<double>(count)) : 0));
  text = line;
  return true;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The items of a text data file: a line or a comma ends one, except inside
// an item that opens with a double quote, which runs to the next quote.
std::vector<std::string> Items(const std::string& text) {
  // For example, 1,"a, b" followed by a line end gives two items, 1 and a, b. Two commas in a row
  // give an empty item between them.
  std::vector<std::string> items;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
      ++at;
    bool quoted = at < text.size() && text[at] == '"';
    size_t end = quoted ? text.find_first_of("\"\n\r", at + 1) : text.find_first_of(",\n\r", at);
    end = std::min(end, text.size());
    // Adding quoted, 0 or 1, leaves the opening quote out of the item.
    items.push_back(text.substr(at + quoted, end - at - quoted));
    at = end;
    if (quoted && at < text.size() && text[at] == '"') ++at;
    // Takes the carriage return and then the newline in one pass, so a CRLF line end does not add
    // an empty item.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && (text[at] == ',' || text[at] == '\n')) ++at;
  }
  return items;
}

// In quotes, every byte outside printable ASCII (and the quote and the
// backslash) as \xHH, so a name of any bytes prints as one plain line.
std::string Quoted(const std::string& name) {
  std::string out = "\"";
  // Unsigned, so a byte such as 0xE9 prints as \xe9 rather than as a sign-extended negative
  // number.
  for (unsigned char c : name) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", c);
    out += escape;
  }
  return out + "\"";
}

// The table as the high score screen loads it; no file yet is an empty table.
void DescribeHighScores(const fs::path& gameDir, std::vector<std::string>& lines) {
  const std::string file = "data/highscore.dat";
  if (!fs::exists(gameDir / file)) {
    lines.push_back(file + ": missing, every rank empty");
    return;
  }
  // The game reads its files relative to its directory.
  std::error_code ec;
  // The working directory belongs to the whole process, so it is saved here and put back right
  // after the load. One ec covers both steps: if the directory cannot be saved, it is not changed
  // either.
  const fs::path here = fs::current_path(ec);
  if (!ec) fs::current_path(gameDir, ec);
  if (ec) {
    lines.push_back(file + ": cannot be read");
    return;
  }
  const HighScoreTable table = LoadHighScores();
  fs::current_path(here, ec);
  for (int r = 1; r <= 5; ++r) {
    lines.push_back(file + ": rank " + std::to_string(r) + " name " + Quoted(table[r].name) +
                    " score " + std::to_string(table[r].score) + " time " +
                    std::to_string(table[r].time));
  }
}

int Print(bool good, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    std::printf("%s\n", line.c_str());
  return good ? 0 : 1;
}

}  // namespace

bool CheckSounds(const fs::path& gameDir, std::vector<std::string>& lines) {
  if (!OpenMixer()) {
    lines.push_back(std::string("cannot open the mixer: ") + SDL_GetError());
    return false;
  }
  bool all = true;
  for (const char* name : kSounds) {
    std::string text;
    // DescribeSound stands left of && so that it still runs, and fills text, after an earlier file
    // has failed.
    all = DescribeSound(gameDir / name, text) && all;
    lines.push_back(std::string(name) + ": " + text);
  }
  CloseMixer();
  return all;
}

bool CheckDataFiles(const fs::path& gameDir, std::vector<std::string>& lines) {
  bool all = true;
  const fs::path options = gameDir / "data/options.ini";
  if (fs::exists(options)) {
    std::string bytes = Contents(options);
    lines.push_back("data/options.ini: " + std::to_string(bytes.size()) + " bytes, " +
                    std::to_string(Items(bytes).size()) + " values");
  } else {
    lines.push_back("data/options.ini: missing");
    all = false;
  }
  const fs::path rants = gameDir / "data/rants.txt";
  if (fs::exists(rants)) {
    std::vector<std::string> remarks = Items(Contents(rants));
    size_t longest = 0;
    for (const std::string& remark : remarks)
      longest = std::max(longest, remark.size());
    lines.push_back("data/rants.txt: " + std::to_string(remarks.size()) + " remarks, longest " +
                    std::to_string(longest) + " characters");
  } else {
    lines.push_back("data/rants.txt: missing");
    all = false;
  }
  DescribeHighScores(gameDir, lines);
  return all;
}

int CheckSoundsCommand(const char* gameDir) {
  std::vector<std::string> lines;
  bool good = CheckSounds(gameDir, lines);
  return Print(good, lines);
}

int CheckDataCommand(const char* gameDir) {
  std::vector<std::string> lines;
  bool good = CheckDataFiles(gameDir, lines);
  return Print(good, lines);
}

}  // namespace tarvel
