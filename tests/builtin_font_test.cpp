/*
 * Checks the built-in 8x8 font as a table of 256 glyphs, one byte for each pixel row with bit 7 at
 * the left. Small helpers measure where a glyph has lit pixels, mirror it or print it, and the
 * tests compare glyphs through them. Heights are mostly taken from 'A' and 'x' rather than written
 * as row numbers, so the letters may be redrawn as long as they still agree with each other.
 * Failures in shape tests print the glyph as text.
 */
#include "gfx/builtin_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvel {
namespace {

using Glyph = std::array<uint8_t, 8>;

// The index is bounds-checked. A negative code turns into a huge size_t and is rejected as well,
// so codes above 127 must be passed as int and not as a possibly signed char.
const Glyph& GlyphOf(int code) {
  return BuiltinFont.at(size_t(code));
}

bool IsEmpty(const Glyph& glyph) {
  return std::all_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row == 0; });
}

// Rows count downwards from 0, so a smaller result is higher up. An empty glyph gives -1, as in
// BottomRow.
int TopRow(const Glyph& glyph) {
  for (int row = 0; row < 8; ++row) {
    if (glyph[row]) return row;
  }
  return -1;
}

int BottomRow(const Glyph& glyph) {
  for (int row = 7; row >= 0; --row) {
    if (glyph[row]) return row;
  }
  return -1;
}

// ORs all rows together, so a bit is set when its column is lit anywhere in the glyph.
uint8_t UsedColumns(const Glyph& glyph) {
  uint8_t used = 0;
  for (uint8_t row : glyph) {
    used |= row;
  }
  return used;
}

// Leading zeros of the combined row give the leftmost lit column: 0x3C has two, so the result is
// 2, and RightColumn gives 7 - 2 = 5. An empty glyph gives 8 here and -1 there.
int LeftColumn(const Glyph& glyph) {
  return std::countl_zero(UsedColumns(glyph));
}
int RightColumn(const Glyph& glyph) {
  return 7 - std::countr_zero(UsedColumns(glyph));
}

// Flipped left to right about the vertical line at column axisTimesTwo / 2.
Glyph Mirrored(const Glyph& glyph, int axisTimesTwo) {
  Glyph out{};
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      // The doubled axis lets the mirror line fall between two columns: for a glyph in columns 2
      // to 5 the sum is 7, and column 2 goes to 5. Pixels that would leave the cell are dropped.
      const int mirror = axisTimesTwo - column;
      if ((glyph[row] & (0x80 >> column)) && mirror >= 0 && mirror < 8) {
        out[row] |= uint8_t(0x80 >> mirror);
      }
    }
  }
  return out;
}

// Both first and last are included.
int LitInColumns(const Glyph& glyph, int first, int last) {
  int count = 0;
  for (int column = first; column <= last; ++column) {
    for (uint8_t row : glyph) {
      count += (row >> (7 - column)) & 1;
    }
  }
  return count;
}

std::string Picture(const Glyph& glyph) {
  std::string picture;
  for (uint8_t row : glyph) {
    for (int column = 0; column < 8; ++column) {
      picture += (row & (0x80 >> column)) ? '#' : '.';
    }
    picture += '\n';
  }
  return picture;
}

bool IsBlankCode(int code) {
  return code == 0 || code == ' ' || code == 0xA0;
}

TEST(BuiltinFont, OnlyTheBlankCodesAreEmpty) {
  for (int code = 0; code < 256; ++code) {
    // Compares both ways: a blank code must have no pixels, and every other code must have at
    // least one.
    EXPECT_EQ(IsEmpty(GlyphOf(code)), IsBlankCode(code)) << "code " << code;
  }
}

TEST(BuiltinFont, NoTwoCodesLookAlike) {
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      // The blank codes are equal to each other by design and would be reported as duplicates.
      if (IsBlankCode(a) || IsBlankCode(b)) continue;
      if (GlyphOf(a) == GlyphOf(b)) {
        ADD_FAILURE() << "codes " << a << " and " << b << " share\n" << Picture(GlyphOf(a));
      }
    }
  }
}

// Text sits on a common baseline with room to the right, so neighbouring
// cells and text rows touch without running together.
TEST(BuiltinFont, TextLinesUpAndKeepsClearOfItsNeighbours) {
  const int baseline = BottomRow(GlyphOf('A'));
  const int capTop = TopRow(GlyphOf('A'));
  const int xTop = TopRow(GlyphOf('x'));
  // At least one row must remain below the baseline for the descenders and the underscore.
  ASSERT_LT(baseline, 7);
  ASSERT_LT(capTop, xTop);

  for (int code = 33; code < 256; ++code) {
    // The underscore may fill the cell's width, and the skipped range holds the box pieces, which
    // have to reach the right edge to join.
    if (code == '_' || (code >= 127 && code <= 0xA0)) continue;
    // Bit 0 is column 7, the rightmost one.
    EXPECT_FALSE(UsedColumns(GlyphOf(code)) & 1) << "right column used by code " << code;
  }

  const std::string descenders = "gjpqy";
  for (int code = 0; code < 256; ++code) {
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    if (!letter && !(code >= '0' && code <= '9')) continue;
    const int bottom = BottomRow(GlyphOf(code));
    // The cast is harmless here because only ASCII letters and digits get this far.
    if (descenders.find(char(code)) != std::string::npos) {
      EXPECT_GT(bottom, baseline) << char(code) << " has no descender";
    } else {
      EXPECT_EQ(bottom, baseline) << char(code) << " is off the baseline";
    }
  }
  // The letters f, i, j and t are in neither this list nor the next, so their top row is free.
  for (char tall : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdhkl")) {
    EXPECT_EQ(TopRow(GlyphOf(tall)), capTop) << tall;
  }
  for (char small : std::string("acegmnopqrsuvwxyz")) {
    EXPECT_EQ(TopRow(GlyphOf(small)), xTop) << small;
  }
}

TEST(BuiltinFont, MarksSitAtTheirHeight) {
  const int baseline = BottomRow(GlyphOf('A'));
  const int xTop = TopRow(GlyphOf('x'));
  const Glyph& underscore = GlyphOf('_');
  const Glyph& minus = GlyphOf('-');
  const Glyph& equals = GlyphOf('=');

  // Equal top and bottom rows mean a stroke one pixel high.
  EXPECT_EQ(TopRow(underscore), BottomRow(underscore));
  EXPECT_GT(TopRow(underscore), baseline);
  EXPECT_EQ(TopRow(minus), BottomRow(minus));
  EXPECT_GT(TopRow(minus), xTop);
  EXPECT_LT(TopRow(minus), baseline);
  // The two bars of '=' must lie on either side of the row of '-', and that row itself must be
  // empty.
  EXPECT_LT(TopRow(equals), TopRow(minus));
  EXPECT_GT(BottomRow(equals), TopRow(minus));
  EXPECT_FALSE(equals[TopRow(minus)]) << "= needs a gap where - sits";
  EXPECT_EQ(BottomRow(GlyphOf('.')), baseline);
  EXPECT_GT(TopRow(GlyphOf('.')), xTop);
  EXPECT_GT(BottomRow(GlyphOf(',')), baseline);
  for (char high : std::string("'\"^`")) {
    // These marks may reach at most one row below the top of 'x'.
    EXPECT_LT(BottomRow(GlyphOf(high)), xTop + 2) << high;
  }
}

// Letters with a stem on one side are heavier on that side, and '/' climbs to
// the right; a table read with the wrong bit order would draw them mirrored.
TEST(BuiltinFont, BitSevenIsTheLeftmostPixel) {
  for (char left : std::string("BDEFLPbhkp")) {
    EXPECT_GT(LitInColumns(GlyphOf(left), 0, 3), LitInColumns(GlyphOf(left), 4, 7)) << left;
  }
  for (char right : std::string("Jdq")) {
    EXPECT_LT(LitInColumns(GlyphOf(right), 0, 3), LitInColumns(GlyphOf(right), 4, 7)) << right;
  }
  const Glyph& slash = GlyphOf('/');
  // More trailing zeros mean the rightmost lit pixel is further left, so the bottom end of the
  // stroke must lie left of its top end.
  EXPECT_GT(std::countr_zero(slash[BottomRow(slash)]), std::countr_zero(slash[TopRow(slash)]));
}

TEST(BuiltinFont, MirrorShapesAreExactMirrors) {
  for (char code : std::string("AHIMOTUVWXYovwx8\"*+=^")) {
    const Glyph& glyph = GlyphOf(code);
    // The axis is the middle of the glyph's own lit columns, not of the cell: text keeps column 7
    // clear, so its shapes need not be centred in the cell.
    EXPECT_EQ(Mirrored(glyph, LeftColumn(glyph) + RightColumn(glyph)), glyph)
        << code << " is lopsided:\n"
        << Picture(glyph);
  }
  const std::vector<std::pair<int, int>> pairs = {
      {'(', ')'},   {'[', ']'},   {'{', '}'},   {'<', '>'},   {'/', '\\'},
      {0xAB, 0xBB}, {0x10, 0x11}, {0x16, 0x17}, {0x9A, 0x9B}, {0x9C, 0x9D},
  };
  for (const auto& [a, b] : pairs) {
    // A pair shares one axis, the middle of the columns both glyphs cover together. If one used
    // columns 1 to 3 and the other 2 to 4, the sum would be 5 and column 1 would have to match
    // column 4. This also checks their placement, not just their shape.
    const int axisTimesTwo = std::min(LeftColumn(GlyphOf(a)), LeftColumn(GlyphOf(b))) +
                             std::max(RightColumn(GlyphOf(a)), RightColumn(GlyphOf(b)));
    EXPECT_EQ(Mirrored(GlyphOf(a), axisTimesTwo), GlyphOf(b)) << a << " and " << b;
  }
}

// A frame drawn from the pieces must not show seams: every edge a piece leaves
// through carries exactly the stroke of the straight piece.
TEST(BuiltinFont, BoxPiecesJoinWithoutSeams) {
  // The flags name the cell edges through which the piece's stroke leaves.
  struct Piece {
    int code;
    bool up, down, left, right;
  };
  const std::vector<Piece> single = {
      {0x88, false, false, true, true}, {0x89, true, true, false, false},
      {0x8A, false, true, false, true}, {0x8B, false, true, true, false},
      {0x8C, true, false, false, true}, {0x8D, true, false, true, false},
      {0x8E, true, true, false, true},  {0x8F, true, true, true, false},
      {0x90, false, true, true, true},  {0x91, true, false, true, true},
      {0x92, true, true, true, true},
  };
  const std::vector<Piece> twin = {
      {0x93, false, false, true, true}, {0x94, true, true, false, false},
      {0x95, false, true, false, true}, {0x96, false, true, true, false},
      {0x97, true, false, false, true}, {0x98, true, false, true, false},
  };
  // Packs one column into a byte with row 0 in bit 7, so left and right edges can be compared as
  // whole values just as rows are.
  auto column = [](const Glyph& glyph, int index) {
    uint8_t bits = 0;
    for (int row = 0; row < 8; ++row) {
      bits |= uint8_t(((glyph[row] >> (7 - index)) & 1) << (7 - row));
    }
    return bits;
  };
  for (const auto& [pieces, horizontal, vertical] :
       {std::tuple{single, 0x88, 0x89}, std::tuple{twin, 0x93, 0x94}}) {
    // The top row of the vertical piece and the left column of the horizontal one set the stroke
    // for the family. Both straight pieces are also in the list, so their opposite edges must
    // match too.
    const uint8_t across = GlyphOf(vertical)[0];
    const uint8_t along = column(GlyphOf(horizontal), 0);
    ASSERT_NE(across, 0);
    ASSERT_NE(along, 0);
    for (const Piece& piece : pieces) {
      const Glyph& glyph = GlyphOf(piece.code);
      // A closed edge must be entirely empty, so a stray pixel fails as well as a gap.
      EXPECT_EQ(glyph[0], piece.up ? across : 0) << "top of " << piece.code;
      EXPECT_EQ(glyph[7], piece.down ? across : 0) << "bottom of " << piece.code;
      EXPECT_EQ(column(glyph, 0), piece.left ? along : 0) << "left of " << piece.code;
      EXPECT_EQ(column(glyph, 7), piece.right ? along : 0) << "right of " << piece.code;
    }
  }
}

TEST(BuiltinFont, AccentedLettersKeepTheirBaseAndAccent) {
  // Lowercase bodies start below the accent rows, so they must be untouched.
  const std::vector<std::pair<int, std::vector<int>>> bases = {
      {'a', {0xE0, 0xE1, 0xE2, 0xE3, 0xE4}},
      {'e', {0xE8, 0xE9, 0xEA, 0xEB}},
      {'i', {0xEC, 0xED, 0xEE, 0xEF}},
      {'n', {0xF1}},
      {'o', {0xF2, 0xF3, 0xF4, 0xF5, 0xF6}},
      {'u', {0xF9, 0xFA, 0xFB, 0xFC}},
      {'y', {0xFD, 0xFF}},
  };
  for (const auto& [base, accented] : bases) {
    for (int code : accented) {
      // Rows 0 and 1 are left to the accent; the comparison starts at row 2.
      EXPECT_TRUE(
          std::equal(GlyphOf(base).begin() + 2, GlyphOf(base).end(), GlyphOf(code).begin() + 2))
          << code << " is not " << char(base) << " underneath:\n"
          << Picture(GlyphOf(code));
    }
  }
  // Capitals shrink under an accent, all of a letter's variants alike.
  const std::vector<std::vector<int>> capitals = {
      {0xC0, 0xC1, 0xC2, 0xC3, 0xC4}, {0xC8, 0xC9, 0xCA, 0xCB}, {0xCC, 0xCD, 0xCE, 0xCF},
      {0xD2, 0xD3, 0xD4, 0xD5, 0xD6}, {0xD9, 0xDA, 0xDB, 0xDC},
  };
  const int baseline = BottomRow(GlyphOf('A'));
  for (const auto& family : capitals) {
    for (int code : family) {
      EXPECT_EQ(BottomRow(GlyphOf(code)), baseline) << code;
      // Variants are compared with the first of their family and not with the plain capital, whose
      // body is taller. 0xD1 and 0xDD have no sibling here, so only their accents are checked
      // below.
      EXPECT_TRUE(std::equal(GlyphOf(family[0]).begin() + 2, GlyphOf(family[0]).end(),
                             GlyphOf(code).begin() + 2))
          << code << " and " << family[0] << " differ below the accent";
    }
  }
  // One accent looks the same over every letter, capital or small.
  const std::vector<std::vector<int>> accents = {
      {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9},
      {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD},
      {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB},
      {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5},
      {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF},
  };
  for (const auto& sharing : accents) {
    const Glyph& first = GlyphOf(sharing[0]);
    // Without this check a group whose accent rows were all empty would pass the comparisons
    // below.
    EXPECT_NE(first[0] | first[1], 0) << sharing[0] << " has no accent";
    for (int code : sharing) {
      EXPECT_EQ(GlyphOf(code)[0], first[0]) << code << " vs " << sharing[0];
      EXPECT_EQ(GlyphOf(code)[1], first[1]) << code << " vs " << sharing[0];
    }
  }
}

}  // namespace
}  // namespace tarvel
