#pragma once

class CGVDrawShape;
class GVPRect;
class QFont;
class QString;

// What the entry, the hosted-widget and the HMI hosted shapes share about
// their face: the SVG, which draws the snap rectangle and a second one inside
// it, the editor's font and the editor's box inside the outline.
namespace GVControlFace {

// The outline: the snap rectangle and the one 4 units inside; brushType 0
// leaves both unfilled.
void SvgFrame(CGVDrawShape& shape, QString& out, int brushType);
// The fill: the snap rectangle with the extras, and the one 2 units inside
// filled with the background colour property.
void SvgFrameFill(CGVDrawShape& shape, QString& out, const QString& extra1, const QString& extra2);

// The font properties as a font; a hosted editor shows at least 6 points.
QFont Font(const CGVDrawShape& shape, bool hosted);

// Deflates rect by the line width property: half (at least 1) on the left
// and top, the rest (at least 1) on the right and bottom.
void InsideLine(const CGVDrawShape& shape, GVPRect& rect);

} // namespace GVControlFace
