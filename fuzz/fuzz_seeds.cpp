// Writes the generated seed corpus of one fuzz target into a directory:
// the game's own data files and font pictures from the asset generator's
// code, high score files saved by the game's code, the test fixtures' font
// sheets and the test scripts. Usage: fuzz_seeds TARGET DIR
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assetgen/data_files.h"
#include "assetgen/font_layout.h"
#include "common/png_writer.h"
#include "game/replay_snapshot.h"
#include "platform/seam_codec.h"
#include "store/high_scores.h"
#include "store/replay_file.h"
#include "support/font_sheet.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

fs::path Out;
int Written = 0;

void Save(const std::string& name, const Bytes& bytes) {
  std::ofstream file(Out / name, std::ios::binary);
  file << bytes;
  if (!file.flush()) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", (Out / name).c_str());
    std::exit(1);
  }
  ++Written;
}

Bytes ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

Bytes Le32(int32_t v) {
  Bytes out;
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
  return out;
}

Bytes Be16(int v) {
  return {static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A high score file as the game saves it, written in a scratch directory.
Bytes SavedScores(const tarvel::HighScoreTable& table) {
  const fs::path back = fs::current_path();
  const fs::path scratch = Out / "scores.tmp";
  fs::create_directories(scratch / "data");
  fs::current_path(scratch);
  tarvel::SaveHighScores(table);
  fs::current_path(back);
  Bytes bytes = ReadAll(scratch / "data" / "highscore.dat");
  fs::remove_all(scratch);
  return bytes;
}

std::vector<Bytes> ScoreFiles() {
  tarvel::HighScoreTable plain, odd;
  for (int r = 1; r <= 5; ++r)
    plain[r] = {"p" + std::to_string(r), 1000 - 100 * r, 10 * r};
  odd[1] = {" lead, \"quoted\" & tab\t", 900, 61};
  odd[2] = {std::string(32, '~'), 400, 0};
  odd[3] = {std::string(40, 'x'), 300, -1};
  odd[4] = {"", 2147483647, -2147483647 - 1};
  odd[5] = {"last", 1, 2147483647};
  return {SavedScores(plain), SavedScores(odd), SavedScores({})};
}

void TextItemSeeds() {
  const std::vector<Bytes> texts = {tarvel::DefaultSettingsText(), tarvel::RemarksText(),
                                    ScoreFiles()[1]};
  // All of one reader, and the four in turn.
  for (char plan : {'\x00', '\x55', '\xAA', '\xFF', '\xE4', '\x1B'}) {
    for (size_t i = 0; i < texts.size(); ++i)
      Save("plan" + std::to_string(static_cast<uint8_t>(plan)) + "-" + std::to_string(i),
           plan + texts[i]);
  }
}

void SettingsSeeds() {
  Save("default", tarvel::DefaultSettingsText());
}

void HighScoreSeeds() {
  const std::vector<Bytes> files = ScoreFiles();
  struct Entry {
    int32_t score, time;
    Bytes name;
  };
  const Entry entries[] = {{850, 42, "ann"}, {0, 0, ""}, {2147483647, 7, "\"a, b\""}, {1, 1, "z"}};
  for (size_t f = 0; f < files.size(); ++f) {
    for (size_t e = 0; e < std::size(entries); ++e) {
      const Entry& n = entries[e];
      Save("table" + std::to_string(f) + "-entry" + std::to_string(e),
           Le32(n.score) + Le32(n.time) + static_cast<char>(n.name.size()) + n.name + files[f]);
    }
  }
}

void RantSeeds() {
  Save("remarks", tarvel::RemarksText());
  // More remarks than the list holds.
  Save("remarks-thrice", tarvel::RemarksText() + tarvel::RemarksText() + tarvel::RemarksText());
}

// The font loader's first byte: cell size, raw form and width mode.
char Layout(int cell, bool raw, bool fixed) {
  return static_cast<char>((cell - 1) << 2 | (raw ? 2 : 0) | (fixed ? 1 : 0));
}

// A picture in the raw form: mask colour and white, every run of pixels
// other than the background a box, runs repeating row after row one taller box.
Bytes RawForm(int width, int height, const std::vector<uint32_t>& pixels, uint32_t background) {
  Bytes out = Be16(width - 1) + Be16(height - 1) + '\x01';
  out += Bytes("\xFF\xFF\x00\xFF\xFF\xFF\xFF\xFF", 8);
  struct Box {
    int x, y, w, h;
  };
  std::vector<Box> boxes;
  std::map<std::pair<int, int>, size_t> open;  // (x, w) of the last row's boxes
  for (int y = 0; y < height; ++y) {
    std::map<std::pair<int, int>, size_t> next;
    for (int x = 0; x < width;) {
      if (pixels[static_cast<size_t>(y) * width + x] == background) {
        ++x;
        continue;
      }
      int w = 1;
      while (x + w < width && w < 256 &&
             pixels[static_cast<size_t>(y) * width + x + w] != background)
        ++w;
      auto above = open.find({x, w});
      if (above != open.end() && boxes[above->second].h < 256) {
        ++boxes[above->second].h;
        next[{x, w}] = above->second;
      } else {
        next[{x, w}] = boxes.size();
        boxes.push_back({x, y, w, 1});
      }
      x += w;
    }
    open = std::move(next);
  }
  for (const Box& b : boxes)
    out += Be16(b.x) + Be16(b.y) + static_cast<char>(b.w - 1) + static_cast<char>(b.h - 1) + '\x01';
  return out;
}

void FontSeeds() {
  for (const tarvel::FontPicture& font : {tarvel::MakeNormalFont(), tarvel::MakeSmallFont()}) {
    const tarvel::FontMetrics& m = font.metrics;
    const std::string stem = fs::path(m.path).stem().string();
    const fs::path png = Out / (stem + ".tmp");
    if (!tarvel::WritePng(png.string(), m.PictureWidth(), m.PictureHeight(), font.pixels.data(),
                          tarvel::PngChannels::Rgb)) {
      std::fprintf(stderr, "fuzz_seeds: cannot write %s\n", png.c_str());
      std::exit(1);
    }
    Save(stem + "-png", Layout(m.cell, false, false) + ReadAll(png));
    fs::remove(png);
    const uint32_t background = font.pixels[12 * m.cell + 1];
    const Bytes raw = RawForm(m.PictureWidth(), m.PictureHeight(), font.pixels, background);
    Save(stem + "-raw", Layout(m.cell, true, false) + raw);
    Save(stem + "-raw-fixed", Layout(m.cell, true, true) + raw);
  }
  for (const auto& [cell, space, height] : {std::tuple{23, 3, 10}, {49, 14, 38}, {9, 2, 5}}) {
    const tarvel::FontSheet sheet = tarvel::MakeFontSheet(cell, space, height);
    const tarvel::ImageData& p = *sheet.picture;
    Save("sheet" + std::to_string(cell),
         Layout(cell, true, false) + RawForm(p.width, p.height, p.pixels, p.pixels[12 * cell + 1]));
  }
}

void ScriptSeeds() {
  for (const auto& entry : fs::directory_iterator(fs::path(TARVEL_SOURCE_DIR) / "tests/scripts")) {
    if (entry.path().extension() == ".tvs") Save(entry.path().filename(), ReadAll(entry.path()));
  }
}

}  // namespace

// A short stream as the seam writes it: readings of each size, a key held
// and let go, typed entries and the close request.
std::vector<uint8_t> SeamSeed() {
  tarvel::SeamWriter writer;
  tarvel::InputScalars state;
  state.focused = true;
  writer.Start(state, {});
  double now = 1766275200.25;
  for (int i = 0; i < 40; ++i) {
    now += i % 3 == 0 ? 0.001062 : 0.000004;
    state.held[75] = i >= 10 && i < 20;
    state.pressed[75] = i == 10;
    state.mouseX = 5 * i;
    if (i % 2) {
      writer.Clock(state, {}, now);
    } else {
      writer.Pump(state, i == 30 ? std::vector<tarvel::KeyEntry>{{tarvel::KeyKind::Char, 'x'},
                                                                 {tarvel::KeyKind::Close, 0}}
                                 : std::vector<tarvel::KeyEntry>{});
    }
  }
  writer.Clock(state, {}, 0.1 + 0.2);
  return writer.Take();
}

// A whole file, and its snapshot and stream on their own.
void ReplaySeeds() {
  tarvel::ReplayRecord record{2,
                              130,
                              61,
                              4,
                              17,
                              1766275261,
                              tarvel::kRulesVersion,
                              tarvel::TakeSnapshot(tarvel::Game{}),
                              SeamSeed()};
  Save("replay.tvr", tarvel::EncodeReplay(record));
  Save("snapshot", {record.snapshot.begin(), record.snapshot.end()});
  Save("stream", {record.stream.begin(), record.stream.end()});
}

// The stored replays of tests/replays/: each file, and its body as the
// target takes it without the file around it.
void ReplayPlaySeeds() {
  for (const auto& entry : fs::directory_iterator(fs::path(TARVEL_SOURCE_DIR) / "tests/replays")) {
    if (entry.path().extension() != ".tvr") continue;
    const Bytes file = ReadAll(entry.path());
    Save(entry.path().filename(), file);
    // Both formats' headers end in the body's size.
    const size_t header = file[4] == 1 ? 9 : 13;
    uLongf size = 0;
    for (int i = 0; i < 4; ++i)
      size |= uLongf{static_cast<uint8_t>(file[header - 4 + i])} << (8 * i);
    Bytes body(size, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
                   reinterpret_cast<const Bytef*>(file.data() + header),
                   static_cast<uLong>(file.size() - header)) != Z_OK) {
      std::fprintf(stderr, "fuzz_seeds: cannot inflate %s\n", entry.path().c_str());
      std::exit(1);
    }
    Save(entry.path().stem().string() + ".body", body);
  }
}

int main(int argc, char** argv) {
  const std::map<std::string, std::function<void()>> writers = {
      {"text_item", TextItemSeeds},    {"settings", SettingsSeeds},
      {"high_scores", HighScoreSeeds}, {"rants", RantSeeds},
      {"image_font", FontSeeds},       {"script", ScriptSeeds},
      {"replay", ReplaySeeds},         {"replay_play", ReplayPlaySeeds}};
  auto writer = argc == 3 ? writers.find(argv[1]) : writers.end();
  if (writer == writers.end()) {
    std::fprintf(stderr,
                 "usage: fuzz_seeds TARGET DIR (TARGET: text_item, settings, "
                 "high_scores, rants, image_font, script, replay or replay_play)\n");
    return 2;
  }
  Out = argv[2];
  fs::create_directories(Out);
  writer->second();
  std::printf("fuzz_seeds: %d seeds for %s\n", Written, argv[1]);
  return 0;
}
