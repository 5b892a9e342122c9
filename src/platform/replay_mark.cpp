/*
 * Makes the mark one picture row at a time. MarkText turns the view into a short text, and MarkRow
 * calls it afresh for each row, darkens a strip as wide as that text and sets the lit pixels of
 * the glyphs crossing the row. Nothing is kept between calls, so rows can be made in any order as
 * long as the view stays the same.
 */
#include "platform/replay_mark.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/platform.h"

namespace tarvel {

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kAdvance = kGlyphWidth + 1;
constexpr int kPadding = 3;
constexpr uint32_t kWordColour = 0xFFFF5A4A;
constexpr uint32_t kTimeColour = 0xFFF2F2F2;

// Rows run from top to bottom and '#' is a lit pixel. MarkRow indexes each string without a length
// check, so each needs kGlyphWidth characters.
struct Glyph {
  char code;
  std::array<std::string_view, kGlyphHeight> rows;
};

// Only what the mark writes: a replay's own font, since the game's fonts live
// above the platform.
constexpr std::array<Glyph, 20> kGlyphs{{
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'|', {"##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##"}},
    {'>', {"#....", "##...", "###..", "####.", "###..", "##...", "#...."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
}};

// The space stands last, so a code the mark never writes would draw as one.
const Glyph& GlyphOf(char code) {
  // The result is dereferenced unchecked, which holds because the space entry matches any code.
  // Moved up the table, it would hide the glyphs after it.
  return *std::find_if(kGlyphs.begin(), kGlyphs.end(),
                       [code](const Glyph& g) { return g.code == code || g.code == ' '; });
}

std::string TwoDigits(int32_t n) {
  return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// A quarter and an eighth of the picture's light, so the mark reads on any screen.
uint32_t Darkened(uint32_t pixel) {
  // Red and blue share one multiplication; the mask drops the bits that the shift pushes out of
  // red into the gap below it. A channel of 255 becomes 765 >> 3 = 95.
  uint32_t rb = ((pixel & 0x00FF00FFu) * 3 >> 3) & 0x00FF00FFu;
  uint32_t g = ((pixel & 0x0000FF00u) * 3 >> 3) & 0x0000FF00u;
  return 0xFF000000u | rb | g;
}

}  // namespace

std::string MarkText(const ReplayView& view) {
  if (!view.shown) return {};
  const int32_t seconds = std::clamp(view.seconds, 0, kLongestMarkSeconds);
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds / 60 % 60;
  // Hours appear only from 3600 seconds on: 65 reads 1:05 and 3665 reads 1:01:05.
  std::string time =
      hours > 0 ? std::to_string(hours) + ":" + TwoDigits(minutes) : std::to_string(minutes);
  std::string text = "REPLAY " + time + ":" + TwoDigits(seconds % 60);
  if (view.paused) return text + " |";
  if (view.fast) return text + " >>";
  return text;
}

void MarkRow(const ReplayView& view, int y, const uint32_t* under, uint32_t* out) {
  // Copied before any return, so rows outside the mark, and pixels beyond a text that has grown
  // shorter, come out as the plain frame.
  std::copy_n(under, kScreenWidth, out);
  const std::string text = MarkText(view);
  const int glyphRow = y - kMarkTop - kPadding;
  if (text.empty() || y < kMarkTop || y >= kMarkTop + kMarkHeight) return;
  // The last glyph needs no gap after it, hence the -1. The longest text, REPLAY 99:59:59 >>, has
  // 18 characters: 18 * 6 - 1 + 6 = 113, exactly kMarkWidth.
  const int width = static_cast<int>(text.size()) * kAdvance - 1 + 2 * kPadding;
  std::transform(out + kMarkLeft, out + kMarkLeft + width, out + kMarkLeft, Darkened);
  if (glyphRow < 0 || glyphRow >= kGlyphHeight) return;
  int x = kMarkLeft + kPadding;
  for (size_t i = 0; i < text.size(); ++i, x += kAdvance) {
    const std::string_view row = GlyphOf(text[i]).rows[glyphRow];
    const uint32_t colour = i < 6 ? kWordColour : kTimeColour;
    for (int column = 0; column < kGlyphWidth; ++column) {
      if (row[column] == '#') out[x + column] = colour;
    }
  }
}

}  // namespace tarvel
