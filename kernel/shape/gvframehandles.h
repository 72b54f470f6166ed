#pragma once

// The eight frame handles of a rectangular shape and the drag they make,
// shared by the plain shape and the text frame.

#include "kernel/geometry/gvprect.h"

namespace GVFrameHandles {

// Handle index (0 to 7: top-left, top, top-right, left, right, bottom-left,
// bottom, bottom-right) of the unturned frame r. With an empty edge the
// middle handles sit on the top-left corner.
GVPPoint Point(const GVPRect& r, int index);

// Moves the edges that a handle of kind (1 to 8) owns to p; other kinds move
// nothing.
void MoveEdges(GVPRect& r, int kind, const GVPPoint& p);

// Gives r, dragged by a handle of kind from before, the aspect of before:
// a corner follows the smaller factor, or the larger one with big; a side
// handle scales the other axis about its middle.
void KeepAspect(GVPRect& r, const GVPRect& before, int kind, bool big);

} // namespace GVFrameHandles
