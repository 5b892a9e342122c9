/*
 * Draws the parts of a help page onto the caller's canvas. DrawPanel and DrawWrapped return a y,
 * so a caller can stack content downwards without measuring it. DrawKeyCap passes its four arrow
 * labels on to DrawArrow. All lettering uses the shared BoldFace, whose size is set before use and
 * stays changed afterwards.
 */
#include "assetgen/help_layout.h"

#include <cmath>
#include <string>
#include <vector>

#include "assetgen/text.h"

namespace tarvel {

float DrawPanel(Canvas& canvas, float x0, float y0, float x1, float y1, uint32_t rim,
                std::string_view heading) {
  FillShape(canvas, RoundBox(x0, y0, x1, y1, 10), Solid(rim));
  FillShape(canvas, RoundBox(x0 + 2.5f, y0 + 2.5f, x1 - 2.5f, y1 - 2.5f, 8),
            VerticalGradient(0xFF131B4E, 0xFF0A0E2E, y0, y1));
  if (heading.empty()) return y0 + 10;
  FontFace& face = BoldFace();
  face.SetSize(17);
  DrawString(canvas, face, heading, x0 + 14, y0 + 24, Solid(rim));
  return y0 + 44;
}

float DrawWrapped(Canvas& canvas, std::string_view text, float x, float y, float width, float size,
                  float leading) {
  FontFace& face = BoldFace();
  face.SetSize(size);
  const float space = face.Measure(" ");
  float pen = x;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    // A line break counts only as a word of its own, with a space on both sides.
    if (word == "\n") {
      pen = x, y += leading;
      continue;
    }
    const bool accent = !word.empty() && word[0] == '^';
    if (accent) word.remove_prefix(1);
    const float w = face.Measure(word);
    // A word wider than the whole line is not split: at the line's start pen equals x, so it stays
    // there and runs over.
    if (pen > x && pen + w > x + width) pen = x, y += leading;
    DrawString(canvas, face, word, pen, y, Solid(accent ? kHelpAccent : kHelpText));
    pen += w + space;
  }
  return y + leading;
}

void DrawArrow(Canvas& canvas, float x0, float y0, float x1, float y1, uint32_t colour) {
  const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const float ux = dx / len, uy = dy / len;
  // The shaft stops at the base of the head, 8 pixels back, so that it cannot blunt the tip. The
  // two ends must differ, because len is a divisor.
  const float bx = x1 - ux * 8, by = y1 - uy * 8;
  FillShape(canvas, Segment(x0, y0, bx, by, 3), Solid(colour));
  FillShape(canvas, Polygon({x1, y1, bx - uy * 6, by + ux * 6, bx + uy * 6, by - ux * 6}),
            Solid(colour));
}

void DrawKeyCap(Canvas& canvas, float x, float y, float w, std::string_view label) {
  const float h = 30;
  FillShape(canvas, RoundBox(x, y, x + w, y + h, 6), Solid(0xFF5A6290));
  FillShape(canvas, RoundBox(x + 2, y + 1.5f, x + w - 2, y + h - 5, 5),
            VerticalGradient(0xFFF4F6FF, 0xFFB8C0DC, y, y + h - 5));
  // The label is centred on the light face, not the whole cap: with h = 30, cy is y + 13, and the
  // face spans y + 1.5 to y + 25.
  const float cx = x + w / 2, cy = y + (h - 4) / 2;
  const uint32_t ink = 0xFF1A2048;
  if (label == "<") return DrawArrow(canvas, cx + 8, cy, cx - 9, cy, ink);
  if (label == ">") return DrawArrow(canvas, cx - 8, cy, cx + 9, cy, ink);
  if (label == "^") return DrawArrow(canvas, cx, cy + 8, cx, cy - 9, ink);
  if (label == "v") return DrawArrow(canvas, cx, cy - 8, cx, cy + 9, ink);
  FontFace& face = BoldFace();
  face.SetSize(14);
  DrawCentred(canvas, face, label, cx, cy + 5, Solid(ink));
}

}  // namespace tarvel
