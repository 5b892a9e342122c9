// tarvel-contrast GAME-DIR: the legibility figures of the generated tiles,
// fields and small font, as Markdown tables.
#include <cstdio>
#include <string>
#include <vector>

#include "assetgen/font_layout.h"
#include "assetgen/legibility.h"
#include "core/rounding.h"
#include "gfx/png.h"

namespace tarvel {
namespace {

bool Load(const std::string& dir, const std::string& name, PixelPicture& out) {
  const Image image = LoadPng(dir + "/" + name);
  // On failure `out` is left untouched and the message goes to stderr, apart from the tables on
  // stdout.
  if (!image) {
    std::fprintf(stderr, "tarvel-contrast: cannot read %s/%s\n", dir.c_str(), name.c_str());
    return false;
  }
  out = {image->width, image->height, image->pixels};
  return true;
}

unsigned Byte(double channel) {
  // Measured colours may be means of pixels and fall between two bytes, hence the rounding. The
  // channel must lie within 0 to 1, or the two hex digits of PrintColour overflow.
  return static_cast<unsigned>(RoundEven(channel * 255));
}

void PrintColour(const Rgb& c) {
  std::printf("#%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b));
}

void PrintFields(const std::vector<FieldColour>& fields) {
  std::printf("| field | colour | luminance |\n|---|---|---|\n");
  for (const FieldColour& f : fields) {
    std::printf("| %s | ", f.name.c_str());
    PrintColour(f.colour);
    std::printf(" | %.3f |\n", RelativeLuminance(f.colour));
  }
}

void PrintTiles(const std::vector<TileFigures>& tiles, const std::vector<FieldColour>& fields) {
  // The leading newline ends the table before it, as Markdown needs a blank line between two
  // tables. The header, the rule of dashes and the rows must agree in their number of cells: five
  // fixed ones and then one for each field.
  std::printf("\n| tile | body | outer | inner | numeral fill : body |");
  for (const FieldColour& f : fields)
    std::printf(" %s: dE00 / best contrast |", f.name.c_str());
  std::printf("\n|---|---|---|---|---|");
  for (size_t i = 0; i < fields.size(); ++i)
    std::printf("---|");
  std::printf("\n");
  // The row number i + 1 is the tile's value, because Run measures the values 1 to 7 in that
  // order.
  for (size_t i = 0; i < tiles.size(); ++i) {
    const TileFigures& t = tiles[i];
    std::printf("| %zu | ", i + 1);
    PrintColour(t.body);
    std::printf(" | ");
    PrintColour(t.outer);
    std::printf(" | ");
    PrintColour(t.inner);
    std::printf(" | %.2f |", t.fillContrast);
    // These cells carry no names, so t.fields has to follow the order of the `fields` that made
    // the header.
    for (const TileOnField& f : t.fields)
      std::printf(" %.1f / %.2f |", f.difference, f.BestContrast());
    std::printf("\n");
  }
}

int Run(const std::string& dir) {
  PixelPicture background, cells, font;
  // Loading stops at the first picture that fails, so one message is printed, and no table has
  // been started yet.
  if (!Load(dir, "sprites/bg.png", background) || !Load(dir, "sprites/cells_2.png", cells) ||
      !Load(dir, "sprites/24bitfnt2.png", font))
    return 1;
  // The field colours come first because every tile is measured against them.
  const std::vector<FieldColour> fields = FieldColours(background);
  PrintFields(fields);
  std::vector<TileFigures> tiles;
  std::vector<Rgb> bodies;
  for (int value = 1; value <= 7; ++value) {
    tiles.push_back(MeasureTile(cells, value, fields));
    // The bodies are collected without their values: index 0 holds tile 1.
    bodies.push_back(tiles.back().body);
  }
  PrintTiles(tiles, fields);
  std::printf("\n| vision | least dE00 between tile bodies | pair |\n|---|---|---|\n");
  const std::pair<Dichromacy, const char*> kinds[] = {{Dichromacy::Protanopia, "protanopia"},
                                                      {Dichromacy::Deuteranopia, "deuteranopia"},
                                                      {Dichromacy::Tritanopia, "tritanopia"}};
  for (const auto& [kind, name] : kinds) {
    // The bodies are compared again for each kind of vision; the unsimulated colours are not part
    // of this table.
    const Separation s = TileSeparation(bodies, kind);
    std::printf("| %s | %.1f | %d, %d |\n", name, s.difference, s.first, s.second);
  }
  // The line distance of 10 px is repeated in the text printed below, and the two must change
  // together.
  const LineGap gap = MeasureLineGap(font, kSmallFontCell, kSmallFontHeight, 10);
  std::printf(
      "\nFont24: ink from row %d to row %d of %d; lines 10 px apart leave %d blank row(s)\n",
      gap.top, gap.bottom, kSmallFontHeight, gap.blankRows);
  return 0;
}

}  // namespace
}  // namespace tarvel

int main(int argc, char** argv) {
  // Exit codes: 2 for wrong usage, 1 when a picture cannot be read, 0 when all the tables were
  // printed.
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvel-contrast GAME-DIR\n");
    return 2;
  }
  return tarvel::Run(argv[1]);
}
