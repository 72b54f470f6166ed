#pragma once

// Painting steps the shape source units share.

class CGVDrawShape;
class FXPainter;
class YPLXPolygon;

namespace ImpGVShapePaint {

// Draws line as a polyline with the shape's arrow heads of kind start and
// end (0 or less: none): the line is shortened by the head's allowance at
// each end that has one, and the heads sit at the unshortened ends.
void DrawArrowedLine(const CGVDrawShape& shape, FXPainter& painter, const YPLXPolygon& line, int start, int end);
// Only the heads of DrawArrowedLine, at the ends of line.
void DrawArrowHeads(const CGVDrawShape& shape, FXPainter& painter, const YPLXPolygon& line, int start, int end);

} // namespace ImpGVShapePaint
