// The three help pages, drawn over the background: the pieces and controls,
// what scores, and the three modes. The lower right corner stays free for the
// game's "Click to proceed".
#include <string>

#include "assetgen/headline.h"
#include "assetgen/help_layout.h"
#include "assetgen/picture_set.h"
#include "assetgen/text.h"

namespace tarvel {

namespace {

constexpr uint32_t kCyan = 0xFF4FE6FF, kPink = 0xFFFF5AD2, kGold = 0xFFFFC83A;
constexpr uint32_t kEdge = 0xFF05041A;

void DrawColumnOfTiles(Canvas& c, const int (&values)[3], float x, float y, float size) {
  for (int i = 0; i < 3; ++i)
    DrawCellTile(c, values[i], x, y + static_cast<float>(i) * (size + 2), size);
}

// Tiles stand 2 pixels apart, so n of them take n * (size + 2) - 2 pixels: seven tiles of size 24
// are 180 wide.
void DrawRowOfTiles(Canvas& c, const std::vector<int>& values, float x, float y, float size) {
  for (size_t i = 0; i < values.size(); ++i)
    DrawCellTile(c, values[i], x + static_cast<float>(i) * (size + 2), y, size);
}

// Leaves the shared face at `size`; code that measures text afterwards has to set its own size
// first.
void Label(Canvas& c, std::string_view text, float x, float y, uint32_t colour, float size = 14) {
  FontFace& face = BoldFace();
  face.SetSize(size);
  DrawString(c, face, text, x, y, Solid(colour));
}

void DrawControls(Canvas& c) {
  float y = DrawPanel(c, 20, 312, 620, 445, kCyan, "CONTROLS");
  struct Key {
    std::vector<std::string> caps;
    const char* what;
  };
  // The order here is the order on screen, three to a row. The arrow captions must match the
  // labels DrawKeyCap turns into arrows.
  const Key keys[] = {{{"<", ">"}, "Move left / right"}, {{"^"}, "Rotate"},
                      {{"v"}, "Speed up the fall"},      {{"P"}, "Pause / go on"},
                      {{"Esc"}, "End the game"},         {{"H"}, "Scores (in menu)"}};
  for (int i = 0; i < 6; ++i) {
    // The first column is the widest because its top entry has two caps, which take 76 pixels
    // before the text. Entry 4 (Esc) gets column 1 and row 1, so x = 266.
    const float columns[] = {36, 266, 436};
    float x = columns[i % 3];
    const int row = i / 3;
    const float top = y - 8 + static_cast<float>(row * 42);
    for (const std::string& cap : keys[i].caps) {
      const float w = cap.size() > 1 ? 44 : 32;
      DrawKeyCap(c, x, top, w, cap);
      x += w + 6;
    }
    // x is already 6 pixels past the last cap, so the text starts 10 pixels after it.
    Label(c, keys[i].what, x + 4, top + 20, kHelpText, 13.5f);
  }
}

Canvas PageOne() {
  Canvas c(640, 480);
  DrawHeadline(c, "HOW TO PLAY", 44, 320, 54);
  float y = DrawPanel(c, 20, 72, 385, 300, kCyan, "THE PIECES");
  // Each paragraph starts from the baseline the one before returned, plus 6 pixels of space, so a
  // longer text pushes the rest down. Nothing checks that the last line still lies inside the
  // panel.
  y = DrawWrapped(c,
                  "A piece of ^three numbered cells falls into the field, 7 cells wide and 14 "
                  "high. Steer it while it falls; where it lands, its cells stay.",
                  36, y, 335);
  y = DrawWrapped(c,
                  "Line up numbers to make them ^explode and score (next page). Cells above an "
                  "explosion drop into the gap.",
                  36, y + 6, 335);
  DrawWrapped(c, "The game is over when the stack ^blocks the top of the middle column.", 36, y + 6,
              335);
  y = DrawPanel(c, 400, 72, 620, 300, kCyan, "ROTATING");
  // The two columns must agree with the sentence below them: 3 leaves the top, 5 and 1 move up,
  // and 3 comes in at the bottom.
  DrawColumnOfTiles(c, {3, 5, 1}, 436, y + 2, 28);
  DrawArrow(c, 478, y + 45, 530, y + 45, kHelpAccent);
  DrawColumnOfTiles(c, {5, 1, 3}, 546, y + 2, 28);
  DrawWrapped(c,
              "^Up moves the top cell to the bottom. (REVERSE in the options turns the other way.)",
              414, y + 116, 196);
  DrawControls(c);
  return c;
}

void DrawScoreTable(Canvas& c, float x, float y) {
  struct Kind {
    const char* name;
    float dx, dy;
    const char* points;
  };
  // dx and dy give the arrow's direction on the canvas, where y grows downwards; that is why the
  // rising diagonal has dy = -1.
  const Kind kinds[] = {{"Row", 1, 0, "100"},
                        {"Column", 0, 1, "130"},
                        {"Falling diagonal", 1, 1, "170"},
                        {"Rising diagonal", 1, -1, "200"}};
  FontFace& face = BoldFace();
  for (int i = 0; i < 4; ++i) {
    const float cy = y + static_cast<float>(i * 27), ax = x + 12;
    // The arrow is centred on (ax, cy) and reaches 10 pixels each way along dx and dy, so the four
    // kinds line up in one column.
    DrawArrow(c, ax - kinds[i].dx * 10, cy - kinds[i].dy * 10, ax + kinds[i].dx * 10,
              cy + kinds[i].dy * 10, kCyan);
    Label(c, kinds[i].name, x + 34, cy + 5, kHelpText, 15);
    // Measure depends on the face's current size, which must be the size drawn, or the points
    // would not end flush at x + 246.
    face.SetSize(15);
    DrawString(c, face, kinds[i].points, x + 246 - face.Measure(kinds[i].points), cy + 5,
               Solid(kHelpAccent));
  }
}

// Before and after a streak: the cells above it drop into the gap.
void DrawFalling(Canvas& c, float x, float y) {
  const float step = 24, size = 22;
  // Turns a column and row into pixels. `left` is a parameter so that the same grid serves both
  // pictures; row 3 is the bottom.
  auto cell = [&](float left, int col, int row, int value) {
    DrawCellTile(c, value, left + static_cast<float>(col) * step,
                 y + static_cast<float>(row) * step, size);
  };
  for (int col = 0; col < 3; ++col) {
    const float left = x + static_cast<float>(col) * step;
    // The highlight goes down before its tile, to show only as a border. The boxes are 28 wide at
    // a step of 24, so they merge into one band around the streak.
    FillShape(c, RoundBox(left - 3, y + 3 * step - 3, left + size + 3, y + 3 * step + size + 3, 5),
              Solid(kHelpAccent));
    cell(x, col, 3, 4);
  }
  cell(x, 0, 2, 1);
  cell(x, 1, 1, 2);
  cell(x, 1, 2, 6);
  DrawArrow(c, x + 80, y + 60, x + 112, y + 60, kHelpAccent);
  const float after = x + 122;
  // The streak was one row high, so each cell above it sinks by one row: the 1 from row 2 to 3,
  // the 2 and 6 from rows 1 and 2 to rows 2 and 3. Column 2 had nothing above and ends up empty.
  cell(after, 0, 3, 1);
  cell(after, 1, 2, 2);
  cell(after, 1, 3, 6);
}

Canvas PageTwo() {
  Canvas c(640, 480);
  DrawHeadline(c, "RUNS & STREAKS", 44, 320, 54);
  float y = DrawPanel(c, 20, 72, 620, 270, kPink, "RUN: 1 TO 7 IN ORDER");
  DrawRowOfTiles(c, {1, 2, 3, 4, 5, 6, 7}, 36, y - 6, 24);
  Label(c, "or", 224, y + 12, kHelpText);
  // The first row ends at x = 216 and this one starts at 248, which leaves the gap for the "or".
  DrawRowOfTiles(c, {7, 6, 5, 4, 3, 2, 1}, 36 + 212, y - 6, 24);
  // The width of 250 ends the text at x = 286, clear of the score table that starts at 330.
  DrawWrapped(c,
              "The numbers 1 to 7 in order, forwards or backwards, along a line. A run also "
              "takes the ^cells ^beside it. In a column other cells may sit between its numbers.",
              36, y + 42, 250);
  DrawScoreTable(c, 330, y + 48);
  y = DrawPanel(c, 20, 282, 620, 445, kPink, "STREAK: 3 OR MORE THE SAME");
  DrawRowOfTiles(c, {4, 4, 4}, 36, y - 6, 24);
  // Ten points a cell: three tiles give 30, and the four below give 40. The sums are typed in, so
  // they must change along with the tiles.
  Label(c, "= 30", 120, y + 12, kHelpAccent, 15);
  DrawRowOfTiles(c, {6, 6, 6, 6}, 190, y - 6, 24);
  Label(c, "= 40", 300, y + 12, kHelpAccent, 15);
  DrawWrapped(c,
              "Three or more equal numbers in a row, column or diagonal score ^10 ^points ^per "
              "^cell. The cells above fall into the gaps and can set off more runs and streaks: "
              "chain them!",
              36, y + 40, 370, 13.5f, 16);
  // Row 0 of the diagram is unused, so its topmost tile lies one step lower, at y + 2.
  DrawFalling(c, 420, y - 22);
  return c;
}

// Panels are 118 high and the calls place them 127 apart, which leaves gaps of 9 pixels; the third
// ends at y = 444.
void DrawMode(Canvas& c, float y0, uint32_t rim, const char* name, const char* text) {
  const float y = DrawPanel(c, 20, y0, 620, y0 + 118, rim, name);
  DrawWrapped(c, text, 36, y - 2, 570, 13.5f, 16);
}

Canvas PageThree() {
  Canvas c(640, 480);
  DrawHeadline(c, "GAME MODES", 44, 320, 54);
  // The targets follow (500 + 50 * (n - 1)) * n: level 2 gives 550 * 2 = 1100, level 3 gives 600 *
  // 3 = 1800 and level 4 gives 650 * 4 = 2600. They are plain text and do not follow a change of
  // the rule.
  DrawMode(c, 72, kCyan, "ARCADE",
           "Play as long as you can. Reach the level's target score to go up a level: ^500 at "
           "level 1, then ^1100, ^1800, ^2600 ... (500 plus 50 for every level gained, times "
           "the level). Each new level starts on an empty field and keeps your score. The "
           "game ends when the stack reaches the top, or when you press Esc.");
  DrawMode(c, 199, kPink, "TIMETRIAL",
           "A race against the clock: every level lasts ^one ^minute. At the end of each "
           "minute your score must have reached the level's target (as in ARCADE: 500, 1100, "
           "1800 ...) to go on to the next level; otherwise it is ^TIME ^OVER!");
  DrawMode(c, 326, kGold, "CHALLENGE",
           "Every level lasts ^two ^minutes. By the end of level n you need at least ^n "
           "^explosions in the game so far (each run and each streak counts one, shown as "
           "Explodes), or ^YOU ^FAILED! Make them in time and the next level begins.");
  return c;
}

}  // namespace

void AddHelpPictures(std::vector<PictureFile>& out) {
  // The position in this array sets the file number, so PageOne becomes help1.png.
  const Canvas pages[] = {PageOne(), PageTwo(), PageThree()};
  for (int i = 0; i < 3; ++i) {
    out.push_back(MakePicture("sprites/help" + std::to_string(i + 1) + ".png", pages[i],
                              Flatten(pages[i], 1, kEdge)));
  }
}

}  // namespace tarvel
