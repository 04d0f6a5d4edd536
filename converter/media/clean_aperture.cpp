/*
 * Turns the eight numbers of a clap box into whole-pixel edges with integer arithmetic, and
 * refuses a part that does not lie inside the picture.
 */
#include "converter/media/clean_aperture.h"

#include <cstdint>

namespace {

// (size - shown) / 2 + offsetN / offsetD, rounded down.
std::int64_t Start(std::int64_t size, std::int64_t shown, std::int64_t offsetN, std::int64_t offsetD) {
  // Both terms are put over 2 * offsetD, so nothing is rounded before the final division.
  const std::int64_t numerator = (size - shown) * offsetD + 2 * offsetN;
  const std::int64_t denominator = 2 * offsetD;
  // Integer division rounds toward zero, so a negative start is rounded down by hand: -1 / 2 gives
  // -((1 + 1) / 2) = -1, which the caller refuses, where plain division would give 0.
  return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
}

}  // namespace

std::optional<ShownPart> CleanAperture(iso_boxes::Reader body, int width, int height) {
  std::int64_t fields[8];
  for (std::int64_t& field : fields) field = static_cast<std::int32_t>(body.U32());
  const auto [widthN, widthD, heightN, heightD, leftN, leftD, topN, topD] = fields;
  if (body.Failed() || widthN <= 0 || widthD <= 0 || heightN <= 0 || heightD <= 0 || leftD <= 0 || topD <= 0)
    return std::nullopt;
  const std::int64_t shownWidth = widthN / widthD, shownHeight = heightN / heightD;
  const std::int64_t left = Start(width, shownWidth, leftN, leftD), top = Start(height, shownHeight, topN, topD);
  if (shownWidth < 1 || shownHeight < 1 || left < 0 || top < 0 || left + shownWidth > width ||
      top + shownHeight > height)
    return std::nullopt;
  return ShownPart{static_cast<int>(left), static_cast<int>(top), static_cast<int>(shownWidth),
                   static_cast<int>(shownHeight)};
}
