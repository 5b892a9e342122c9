// The mascot: a cartoon bomb beside the field. Idle it glances at the field,
// more alarmed the lower the piece; turning, it faces the player to talk.
#include <cmath>
#include <string>

#include "assetgen/cartoon.h"
#include "assetgen/picture_set.h"

namespace tarvel {

namespace {

constexpr uint32_t kInk = 0xFF07081A;
constexpr int kSize = 130;

enum class Mood { Calm, Worried, Alarmed };
enum class Mouth { Smile, Wobble, Shout, Closed, Open, Wide };

// AddMascotPictures fills this by position, so the order of the fields must stay in step with its
// initialisers.
struct Pose {
  Mood mood = Mood::Calm;
  Mouth mouth = Mouth::Smile;
  float faceDx = 0;  // the face's shift towards the field (negative: left)
  float lookDx = 0;  // the pupils' shift within the eyes
  float bob = 0;     // the whole body's shift down
  // Only passed on to DrawFuse; its value is the picture's frame number, 1 or 2 when idle and 1 to
  // 3 when turning.
  int flicker = 0;
};

// Taking the larger of two distances keeps only what lies in both shapes: the ring, and everything
// below cy + 0.2 r. The smile passes cy - 6 with r = 10, so its arc is cut off at cy - 4. The
// lambda copies the ring because it outlives this call.
Shape LowerArc(float cx, float cy, float r, float width) {
  Shape ring = Ring(Circle(cx, cy, r), width);
  return [=](float x, float y) { return std::max(ring(x, y), cy + r * 0.2f - y); };
}

void DrawEyes(Canvas& c, const Pose& p, float cx, float cy) {
  // Alarm enlarges the whites but shrinks the pupils from 5 to 3.2, which gives the stare.
  const bool wide = p.mood == Mood::Alarmed;
  const float rx = wide ? 10.5f : 9, ry = wide ? 13 : 11;
  for (float side : {-1.0f, 1.0f}) {
    const float ex = cx + side * 15 + p.faceDx;
    FillShape(c, Ellipse(ex, cy, rx, ry), Solid(0xFFFFFFFF));
    const float pr = wide ? 3.2f : 5;
    FillShape(c, Circle(ex + p.lookDx, cy + 2, pr), Solid(kInk));
    FillShape(c, Circle(ex + p.lookDx - pr * 0.35f, cy + 2 - pr * 0.4f, pr * 0.3f),
              Solid(0xFFFFFFFF));
    if (p.mood == Mood::Calm) {
      // Relaxed lids cover the top of each eye.
      FillShape(
          c,
          Subtract(Ellipse(ex, cy, rx + 1, ry + 1), RoundBox(ex - 20, cy - 4, ex + 20, cy + 20, 0)),
          Solid(0xFF2A3158));
    }
    // Brows: level when calm, raised in the middle when worried, high when alarmed.
    const float inner = p.mood == Mood::Calm ? -14.0f : (p.mood == Mood::Worried ? -19.0f : -21.0f);
    const float outer = p.mood == Mood::Calm ? -14.0f : (p.mood == Mood::Worried ? -13.0f : -20.0f);
    // Multiplying by side mirrors the brow, so the inner end is nearer the middle of the face for
    // both eyes: ex + 8 on the left, ex - 8 on the right.
    FillShape(c, Segment(ex - side * 8, cy + inner, ex + side * 8, cy + outer, 3.5f),
              Solid(0xFFE8ECFF));
  }
}

void DrawMouth(Canvas& c, const Pose& p, float cx, float cy) {
  // The mouth shifts a little further than the eyes: -8.8 where they move -8.
  const float mx = cx + p.faceDx * 1.1f;
  switch (p.mouth) {
    case Mouth::Smile:
      FillShape(c, LowerArc(mx, cy - 6, 10, 3.5f), Solid(0xFFFFFFFF));
      break;
    case Mouth::Wobble:
      // Each stroke ends at the height where the next begins, -1 to 2 and then 2 to -1, so the
      // four join into a zigzag from mx - 10 to mx + 10.
      for (int i = 0; i < 4; ++i) {
        const float x0 = mx - 10 + static_cast<float>(i * 5), y0 = cy + ((i % 2) ? 2.0f : -1.0f);
        FillShape(c, Segment(x0, y0, x0 + 5, cy + ((i % 2) ? -1.0f : 2.0f), 3), Solid(0xFFFFFFFF));
      }
      break;
    case Mouth::Closed:
      FillShape(c, LowerArc(mx, cy - 8, 9, 3.5f), Solid(0xFFFFFFFF));
      break;
    case Mouth::Shout:
    case Mouth::Open:
    case Mouth::Wide: {
      const float h = p.mouth == Mouth::Open ? 5.5f : 9.0f;
      const float w = p.mouth == Mouth::Shout ? 7.5f : 11.0f;
      FillShape(c, Ellipse(mx, cy + 1, w + 2, h + 2), Solid(0xFFFFFFFF));
      FillShape(c, Ellipse(mx, cy + 1, w, h), Solid(0xFF5A0A1A));
      // The tongue reaches down to 0.9 h, so it stays within the dark opening at either height.
      FillShape(c, Ellipse(mx, cy + 1 + h * 0.55f, w * 0.6f, h * 0.35f), Solid(0xFFFF6A7A));
      break;
    }
  }
}

void DrawWorry(Canvas& c, const Pose& p, float cx, float cy) {
  // The triangle's base corners lie just inside the circle, so the sides run into it without a
  // step; the tip is 2.4 r above the centre.
  auto drop = [&](float x, float y, float r) {
    FillShape(c,
              Union(Circle(x, y, r), Polygon({x - r * 0.9f, y - r * 0.3f, x, y - r * 2.4f,
                                              x + r * 0.9f, y - r * 0.3f})),
              VerticalGradient(0xFFE8FAFF, 0xFF5CC8FF, y - 2.4f * r, y + r));
  };
  if (p.mood == Mood::Worried) drop(cx + 36, cy - 28, 4.5f);
  if (p.mood == Mood::Alarmed) {
    drop(cx + 38, cy - 30, 5);
    drop(cx - 40, cy - 18, 4);
    // Shaking lines either side.
    for (float side : {-1.0f, 1.0f}) {
      for (int i = 0; i < 3; ++i) {
        // The outermost line ends 59 pixels from cx, at 6 or 124, still inside the 130-pixel
        // canvas.
        const float x = cx + side * static_cast<float>(49 + i * 2);
        const float y = cy - 14 + static_cast<float>(i * 14);
        FillShape(c, Segment(x, y, x + side * 6, y - 3, 3), Solid(0xFFFFE050));
      }
    }
  }
}

Canvas DrawMascot(const Pose& p) {
  Canvas c(kSize, kSize);
  const float cx = 65, cy = 80 + p.bob;
  // The feet ignore p.bob, so the body dips over feet that stay put. They are drawn first so that
  // the body goes on top.
  for (float side : {-1.0f, 1.0f}) {
    FillShape(c, Ellipse(cx + side * 20, 124, 13, 5.5f), Solid(0xFFFF8A2A));
  }
  const uint32_t tint =
      p.mood == Mood::Alarmed ? 0xFFB02040 : (p.mood == Mood::Worried ? 0xFF503070 : 0xFF202850);
  DrawBombBody(c, cx, cy, 42, tint);
  const float spark = p.mood == Mood::Calm ? 7.0f : (p.mood == Mood::Worried ? 9.0f : 12.0f);
  DrawFuse(c, cx + 2, cy - 47, 28, 1, spark, p.flicker);
  // The calm poses built below have faceDx = -8, so both stage 1 pictures get the translucent
  // cheeks.
  if (p.mood == Mood::Calm && p.faceDx < -5) {
    for (float side : {-1.0f, 1.0f}) {
      FillShape(c, Ellipse(cx + side * 24 + p.faceDx, cy + 12, 5, 3), Solid(0x90FF6A9A));
    }
  }
  DrawEyes(c, p, cx, cy - 6);
  DrawMouth(c, p, cx, cy + 20);
  DrawWorry(c, p, cx, cy);
  return c;
}

PictureFile Make(const std::string& path, const Pose& pose) {
  const Canvas canvas = DrawMascot(pose);
  return MakePicture(path, canvas, Flatten(canvas, 2, kInk));
}

}  // namespace

void AddMascotPictures(std::vector<PictureFile>& out) {
  const Mood moods[] = {Mood::Calm, Mood::Worried, Mood::Alarmed};
  const Mouth mouths[] = {Mouth::Smile, Mouth::Wobble, Mouth::Shout};
  for (int stage = 1; stage <= 3; ++stage) {
    for (int frame = 1; frame <= 2; ++frame) {
      // Stage picks mood and mouth together; the second frame sits two pixels lower.
      Pose pose{moods[stage - 1], mouths[stage - 1], -8, -3.5f, frame == 2 ? 2.0f : 0.0f, frame};
      if (frame == 2 && stage > 1) pose.lookDx = -1;  // darting glances
      out.push_back(
          Make("sprites/boom/boom" + std::to_string(stage) + "_" + std::to_string(frame) + ".png",
               pose));
    }
  }
  const Mouth talk[] = {Mouth::Closed, Mouth::Open, Mouth::Wide};
  // The face comes round from 4 pixels left to straight ahead as the mouth opens.
  const float face[] = {-4, -1, 0};
  for (int i = 1; i <= 3; ++i) {
    Pose pose{Mood::Worried, talk[i - 1], face[i - 1], 0, 0, i};
    out.push_back(Make("sprites/boom/boom_turn" + std::to_string(i) + ".png", pose));
  }
}

}  // namespace tarvel
