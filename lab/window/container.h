// The gas container in oblique view: front face, back face shifted by the depth offsets,
// visible edges thick, the three hidden edges thin and showing through the front face, and the
// front, top and right faces in three shades of pale yellow.
#pragma once

#include "platform/picture_box.h"

namespace orvanel {

// W, H: the cube's width and height; ox, oy: the back face's shift; inset: the lines' offset
// from the picture's edges. Draws over what the picture holds; it does not clear it.
void DrawContainerInto(PictureBox& picture, float W, float H, float ox, float oy, float inset);

}  // namespace orvanel
