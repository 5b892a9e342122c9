#include "assetgen/headline.h"

#include "assetgen/text.h"

namespace tarvel {

void DrawHeadline(Canvas& canvas, std::string_view text, float em, float cx, float baseline) {
  Canvas letters(canvas.width, canvas.height);
  FontFace& face = BoldFace();
  face.SetSize(em);
  DrawCentred(letters, face, text, cx, baseline, Solid(0xFFFFFFFF));
  const float top = baseline - em * 0.75f, s = em / 100.0f;
  // Whole pixels, rounded down: the 3 extra take the field past the rim, and
  // the shadow moves by whole pixels.
  const std::vector<float> field = DistanceField(letters, static_cast<int>(9 * s) + 3);
  // From the outside in: drop shadow, dark rim, neon tube, dark gap, the face.
  FillAround(canvas, field, 9 * s, Solid(0xFF05041A), static_cast<int>(4 * s),
             static_cast<int>(6 * s));
  FillAround(canvas, field, 9 * s, Solid(0xFF0B0A24));
  FillAround(canvas, field, 6.5f * s, VerticalGradient(0xFFFF4FD8, 0xFF8A4DFF, top, baseline));
  FillAround(canvas, field, 3 * s, Solid(0xFF1A0C3A));
  FillAround(canvas, field, 0, [=](float, float y) {
    const float t = (y - top) / (baseline - top);
    return t < 0.45f ? Mix(0xFFFFFFFF, 0xFF9AF4FF, t / 0.45f)
                     : Mix(0xFF56D8FF, 0xFF2E6CFF, (t - 0.45f) / 0.55f);
  });
}

}  // namespace tarvel
