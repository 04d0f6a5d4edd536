// A HEIF picture's clean aperture ('clap'): the part of the stored picture that is shown, given as a
// size and an offset of its centre from the picture's, each a fraction.
#pragma once

#include "converter/media/iso_boxes.h"

#include <optional>

struct ShownPart {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The part a clap box's body gives within a width x height picture; nothing when it does not lie
// within it. Its start is rounded down, as the picture's centre is for an even size.
std::optional<ShownPart> CleanAperture(iso_boxes::Reader body, int width, int height);
