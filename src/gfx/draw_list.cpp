#include "gfx/draw_list.h"

#include <algorithm>
#include <vector>

namespace tarvel {

namespace {

// Past this many separate places the frame is drawn again in one box.
constexpr size_t kMostPlaces = 8;
// A frame of more blits than this draws the rest as they come, so a caller
// that stays locked for long does not make the list grow without end.
constexpr size_t kMostBlits = 4096;

struct BlitList {
  std::vector<BlitOp> ops;
  std::vector<BlitOp> last;  // what the screen shows, if lastShown
  bool lastShown = false;
  // The last image checked for mask pixels, by its serial.
  uint64_t checkedSerial = 0;
  bool checkedOpaque = false;
};
BlitList List;

Rect Bounds(const BlitOp& op) {
  return {std::max<int64_t>(op.left, 0), std::max<int64_t>(op.top, 0),
          std::min<int64_t>(op.left + op.width, kScreenWidth),
          std::min<int64_t>(op.top + op.height, kScreenHeight)};
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Opaque(const ImageData& image) {
  if (List.checkedSerial != image.serial) {
    List.checkedSerial = image.serial;
    List.checkedOpaque = std::none_of(image.pixels.begin(), image.pixels.end(), IsMaskPixel);
  }
  return List.checkedOpaque;
}

// Whether the blit paints every pixel of the screen whatever was there, so
// that the frame's picture does not depend on the one before.
bool CoversScreen(const BlitOp& op) {
  if (!SpansScreen(op)) return false;
  if (op.mode == PutMode::Copy) return true;
  // Only images as large as the screen are checked: the check reads them whole.
  return op.mode == PutMode::Masked && op.width == kScreenWidth && op.height == kScreenHeight &&
         Opaque(*op.image);
}

// Where this frame's picture may differ from the last one's; covers tells
// whether its first blit covers the screen.
std::vector<Rect> Changes(bool covers) {
  const auto& ops = List.ops;
  const auto& last = List.last;
  if (!List.lastShown || ops.size() != last.size() || !covers) {
    return {kWholeScreen};
  }
  std::vector<Rect> places;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i] == last[i]) continue;
    for (const Rect& r : {Bounds(ops[i]), Bounds(last[i])}) {
      if (!r.Empty()) places.push_back(r);
    }
  }
  if (places.size() > kMostPlaces) {
    Rect all = places.front();
    for (const Rect& r : places)
      all = Union(all, r);
    return {all};
  }
  return places;
}

}  // namespace

void BeginBlitList() {
  List.ops.clear();
}

bool DeferBlit(const BlitOp& op) {
  if (List.ops.size() == kMostBlits) return false;
  List.ops.push_back(op);
  return true;
}

bool SettleBlits(Pixel* frame) {
  for (const BlitOp& op : List.ops)
    Blit(op, kWholeScreen, frame);
  List.lastShown = false;
  return !List.ops.empty();
}

void ForgetLastFrame() {
  List.lastShown = false;
}

// Each place is drawn from the covering first blit up, so places that overlap
// come out the same however often they are drawn.
bool FinishBlitList(Pixel* frame, RowFlags& changed) {
  if (List.ops.empty()) return false;
  bool covers = CoversScreen(List.ops.front());
  for (const Rect& place : Changes(covers)) {
    for (const BlitOp& op : List.ops)
      Blit(op, place, frame);
    std::fill(changed.begin() + place.y0, changed.begin() + place.y1, true);
  }
  List.last.swap(List.ops);
  List.lastShown = covers;
  return true;
}

}  // namespace tarvel
