// The mark a watched replay shows over its picture: "REPLAY", the time the
// recording has played so far, and a sign while the watcher pauses or hurries
// it. The platforms put it over their copy of the frame as they present, never
// into the frame itself: the game reads the frame back (the alpha trails).
#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

// The longest time the mark reads, 99:59:59: far beyond any game.
constexpr int32_t kLongestMarkSeconds = 99 * 3600 + 59 * 60 + 59;

struct ReplayView {
  bool shown = false;
  bool paused = false;
  bool fast = false;
  int32_t seconds = 0;
  bool operator==(const ReplayView&) const = default;
};

// The frame rectangle the mark may cover, at its widest; it sits on the
// sky of every screen's top left corner.
constexpr int kMarkLeft = 6;
constexpr int kMarkTop = 6;
constexpr int kMarkWidth = 113;
constexpr int kMarkHeight = 13;

// What the mark reads, e.g. "REPLAY 1:05" ('|' for the pause sign, '>' for
// the fast one); empty while no replay shows.
std::string MarkText(const ReplayView& view);
// Row y of the picture: the frame's row (under) with the mark over it. Both
// rows are the frame's width.
void MarkRow(const ReplayView& view, int y, const uint32_t* under, uint32_t* out);

}  // namespace tarvel
