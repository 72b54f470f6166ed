// Designer members of the widget shapes: start values of a freshly drawn
// shape, the style choice and the designer's own answers. Only the page
// editor calls them; the runtime never does.
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvflownodeshape.h"
#include "shapes/hmi/gvflowtextitemshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvlistwidgetshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvpslidershape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvwaterlineshape.h"
#include "shapes/hmi/gvwaterroundshape.h"
#include "shapes/hmi/hmianimatetextshape.h"
#include "shapes/hmi/hmiframeshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmilightbuttonshape.h"
#include "shapes/hmi/hminavbuttonshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/hmi/hmirulerprogressshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPen>

namespace {

// The lines are parted by CR LF, while the state strings below part their names with '@'; six of
// the shapes below start with this text.
const QString kThreeItems = QStringLiteral("First\r\nSecond\r\nThird");

// The picture shapes' natural size: the normal picture at the shape's corner.
GVPRect pictureRect(const CGVDrawShape& shape, const QImage* picture)
{
    const GVPRect& snap = shape.GetSnapRect();
    // Without a picture the shape's present rectangle is the answer, so the caller gets a usable
    // rectangle either way.
    if (!picture)
        return snap;
    // The far edges are corner plus size, with no 1 taken off: a 64 x 32 picture on a shape at
    // (10, 20) gives (10, 20, 74, 52). The shape itself is not resized here.
    return GVPRect(snap.left, snap.top, snap.left + picture->width(), snap.top + picture->height());
}

// A filled triangle in the 6 x 6 square around `end`, pointing away from it.
enum class Arrow
{
    Up,
    Down,
    Left,
    Right
};

void drawArrowHead(FXPainter& painter, const GVPPoint& end, Arrow dir)
{
    GVPRect a;
    // The square is centred on the line's end, so the tip lies about 3 units beyond the end and
    // the base about 3 units before it.
    a.CreateFromCenter(end, GVPSize(6, 6));
    GVPPoint pts[3];
    // Each case puts the tip first and then the two base corners, clockwise on the screen. There
    // is no default, so a new direction needs a case of its own or pts stays as constructed.
    switch (dir) {
    case Arrow::Up:
        pts[0] = a.TopCenter();
        pts[1] = GVPPoint(a.right, a.bottom);
        pts[2] = GVPPoint(a.left, a.bottom);
        break;
    case Arrow::Down:
        pts[0] = a.BottomCenter();
        pts[1] = GVPPoint(a.left, a.top);
        pts[2] = GVPPoint(a.right, a.top);
        break;
    case Arrow::Left:
        pts[0] = a.LeftCenter();
        pts[1] = GVPPoint(a.right, a.top);
        pts[2] = GVPPoint(a.right, a.bottom);
        break;
    case Arrow::Right:
        pts[0] = a.RightCenter();
        pts[1] = GVPPoint(a.left, a.bottom);
        pts[2] = GVPPoint(a.left, a.top);
        break;
    }
    // Through the current pen and brush: the shape's line and fill.
    painter.OnDrawPolygon(YPLPolygon(3, pts));
}

// Draws the 20 x 20 box that marks the fixed side, its centre moved by (dx, dy) from the anchor.
// With the anchor on the top edge and dy 20, the box spans about 10 to 30 units below that edge.
void drawBox(FXPainter& painter, const GVPPoint& anchor, int dx, int dy)
{
    GVPRect box;
    box.CreateFromCenter(anchor, GVPSize(20, 20));
    // Opposite edges move by the same amount, which keeps the box at its size.
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
    painter.DrawRect(box, 0, 0);
}

// The line runs over the full height of r and the heads are centred on its ends, so a head reaches
// a little past r. The line is painted over the upper head but under the lower one, which shows
// where fill and line colours differ.
void drawVertical(FXPainter& painter, const GVPRect& r, bool up, bool down)
{
    if (up)
        drawArrowHead(painter, r.TopCenter(), Arrow::Up);
    painter.OnDrawLine(r.TopCenter(), r.BottomCenter());
    if (down)
        drawArrowHead(painter, r.BottomCenter(), Arrow::Down);
}

// The counterpart of drawVertical along the width, with the same order: left head, line, right
// head.
void drawHorizontal(FXPainter& painter, const GVPRect& r, bool left, bool right)
{
    if (left)
        drawArrowHead(painter, r.LeftCenter(), Arrow::Left);
    painter.OnDrawLine(r.LeftCenter(), r.RightCenter());
    if (right)
        drawArrowHead(painter, r.RightCenter(), Arrow::Right);
}

// The resizing symbol in the local rectangle r; nothing for unknown values.
void drawScaleSymbol(FXPainter& painter, const GVPRect& r, int type, int origin)
{
    const GVPPoint tl(r.left, r.top), tr(r.right, r.top), bl(r.left, r.bottom), br(r.right, r.bottom);
    // Both numbers are checked on their own before they are folded into one below: type 0 with
    // origin 4 would otherwise come out as 4 and draw the symbol for width from the right.
    if (type < 0 || type > 2 || origin < 0 || origin > 2)
        return;
    // The type picks the row of three and the origin the place in it: type 1 with origin 2 gives 1
    // * 3 + 2 = 5, width about the centre. The box stands at the side that stays, the arrow heads
    // at the sides that move.
    switch (type * 3 + origin) {
    case 0: // height, from the top
        drawBox(painter, r.TopCenter(), 0, 20);
        drawVertical(painter, r, false, true);
        break;
    case 1: // height, from the bottom
        drawBox(painter, r.BottomCenter(), 0, -20);
        drawVertical(painter, r, true, false);
        break;
    case 2: // height, about the centre
        drawBox(painter, r.Center(), 0, 0);
        drawVertical(painter, r, true, true);
        break;
    case 3: // width, from the left
        drawBox(painter, r.LeftCenter(), 20, 0);
        drawHorizontal(painter, r, false, true);
        break;
    case 4: // width, from the right
        drawBox(painter, r.RightCenter(), -20, 0);
        drawHorizontal(painter, r, true, false);
        break;
    case 5: // width, about the centre
        drawBox(painter, r.Center(), 0, 0);
        drawHorizontal(painter, r, true, true);
        break;
    case 6: // both, from the top-left corner
        drawBox(painter, tl, 20, 20);
        // The corner cases draw the two edges that meet in the fixed corner, without arrow heads.
        painter.OnDrawLine(tl, tr);
        painter.OnDrawLine(tl, bl);
        break;
    case 7: // both, from the bottom-right corner
        drawBox(painter, br, -20, -20);
        painter.OnDrawLine(br, tr);
        painter.OnDrawLine(br, bl);
        break;
    case 8: // both, about the centre
        drawBox(painter, r.Center(), 0, 0);
        drawVertical(painter, r, true, true);
        drawHorizontal(painter, r, true, true);
        break;
    }
}

// Draws a reference's symbol, in the designer only, with the shape's corner
// as the origin; the painter is left as it was.
template <class Draw>
void drawAtCorner(FXPainter& painter, const GVPRect& snap, Draw draw)
{
    // Asked before the painter is touched, so outside the designer the references paint nothing at
    // all.
    if (!GVHmi::IsDesignerForm())
        return;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    // Besides the translation, this also covers what draw changes on the painter, such as the pen
    // CHMIRotateRefShape sets; without the save and restore that pen would carry over to whatever
    // is painted next.
    dc->save();
    // The callbacks draw through the FXPainter in coordinates from (0, 0), and count on this
    // translation of its QPainter to bring them to the shape.
    dc->translate(snap.left, snap.top);
    draw(*dc);
    dc->translate(-snap.left, -snap.top);
    dc->restore();
}

} // namespace

bool GVHmi::IsDesignerForm()
{
    // The answer is not kept here; drawAtCorner asks anew at each paint.
    return GV_GLOBAL::IsDesignerForm();
}

// ---- first widget family ----

void CGVCheckShape::DoInit()
{
    SetStateString(QStringLiteral("Style1@Style2@Style3@Style4@Style5@Style6@CheckBox1@CheckBox2"));
    // The start style is the first name of the list just set, so renaming that entry means
    // changing both lines. SetCheckStyle is not called here; the menu choice below does that.
    SetStateType(QStringLiteral("Style1"));
}

void CGVCheckShape::DoSubMenuChange(const int& index, const QString& name)
{
    // A choice is recorded twice, as its name and as its number; setting just one would leave the
    // two telling of different styles.
    SetStateType(name);
    SetCheckStyle(index);
}

void CGVImageButtonShape::DoInit()
{
    SetBkColor(GVPColor(0x9DC4E6));
    SetBrushType(1);
    SetLineColor(GVPColor(0xADB7BC));
    SetLineWidth(3);
}

GVPRect CGVImageButtonShape::GetDesignRect() const
{
    return pictureRect(*this, m_pictures.m_pFirst);
}

void CHMIImageLedShape::DoInit()
{
    SetStateString(QStringLiteral("101@102"));
    SetStateType(QStringLiteral("101"));
}

GVPRect CHMIImageLedShape::GetDesignRect() const
{
    return pictureRect(*this, m_pictures.m_pFirst);
}

void CGVPMovePathShape::DoInit()
{
    SetLineColor(GVPColor(0xFF0000));
    SetLineWidth(5);
}

void CGVWaterLineShape::DoInit()
{
    SetLineColor(GVPColor(0xFFB7BC));
    SetLineWidth(5);
}

void CGVWaterRoundShape::DoInit()
{
    PutPropIntValue(P_ID_ECKENRADIUS, 2);
}

void CHMIRulerProgressShape::DoInit()
{
    SetStateString(QStringLiteral("Style1@Style2@Style3@Style4"));
    SetStateType(QStringLiteral("Style1"));
}

void CHMIRulerProgressShape::DoSubMenuChange(const int& index, const QString& name)
{
    SetStateType(name);
    SetCheckStyle(index);
}

void CHMIRulerProgressShape::SetCheckStyle(const int& style)
{
    FANY value;
    // The kind goes along with the number in one value: a menu index of 3 is put under
    // P_ID_CHECKBOX_STYLE with nVal 3 and this same kind.
    value.nKind = 2;
    value.nVal = style;
    PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

// ---- second widget family ----

void CGVRealTimeChartShape::DoInit()
{
    SetChoiceList(QString());
}

void CHMITableWidgetShape::DoInit()
{
    SetChoiceList(kThreeItems);
}

void CHMIAnimateTextShape::DoInit()
{
    SetChoiceList(kThreeItems);
}

void CGVPScaleRefShape::DoInit()
{
    SetChoiceList(kThreeItems);
}

void CHMIRotateRefShape::DoInit()
{
    SetChoiceList(kThreeItems);
}

void CHMIRichTextShape::DoInit()
{
    PutPropIntValue(P_ID_ECKENRADIUS, 2);
    SetChoiceList(kThreeItems);
}

void CGVPSliderShape::DoInit()
{
    // The names count from 0 here but from 1 in the check and ruler shapes, so the digit in a name
    // cannot stand in for the menu index.
    SetStateString(QStringLiteral("Style0@Style1@Style2"));
    SetStateType(QStringLiteral("Style0"));
    SetChoiceList(kThreeItems);
}

void CGVPSliderShape::DoSubMenuChange(const int& index, const QString& name)
{
    SetStateType(name);
    SetCheckStyle(index);
}

void CHMINavButtonShape::DoInit()
{
    // Two separate lists: the button texts, parted by CR LF, and the style names, parted by '@'.
    SetChoiceList(QStringLiteral("First Item\r\nSecond Item\r\nLast Item"));
    SetStateString(QStringLiteral("Style0@Style1@Style2@Style3@Style4@Style5@Style6@Style7@Style8@Style9"));
    SetStateType(QStringLiteral("Style0"));
}

void CGVListWidgetShape::DoInit()
{
    SetChoiceList(gvDefaultComboItem);
    SetBkColor(GVPColor(0xFFFFFF));
    SetLineWidth(1);
    SetLineColor(GVPColor(0x4F4F4F));
}

void CGVFlowNodeShape::DoInit()
{
    SetChoiceList(gvDefaultComboItem);
    PutPropIntValue(P_ID_PORTTYPE, 1);
}

void CGVFlowTextItemShape::DoInit()
{
    // The items are parted by '@' here, not by CR LF as in kThreeItems, so the two texts are not
    // interchangeable as they stand.
    SetChoiceList(QStringLiteral("First Item@Second Item@Last Item"));
    // Holds three entries, as many as the choice list above. The property is addressed by its bare
    // number, so a search for P_ID_ names does not lead here.
    PutPropStringValue(1099, QStringLiteral("1 start@2 Second@3 Third"));
    PutPropIntValue(P_ID_PORTTYPE, 1);
}

GVPRect CHMIFrameShape::GetEditTextRect()
{
    const GVPRect& snap = GetSnapRect();
    // The title strip over the full width: a frame with its top at 100 and a title height of 30
    // gives 100 to 130. The height is not cut to the frame's bottom.
    return GVPRect(snap.left, snap.top, snap.right, snap.top + m_nTitleHeight);
}

// ---- the references' symbols: drawn in the designer only ----

void CGVPScaleRefShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& snap = GetSnapRect();
    drawAtCorner(painter, snap, [&](QPainter&) {
        // The size alone, as drawAtCorner has moved the origin: a shape at (100, 50, 300, 150)
        // gives (0, 0, 200, 100).
        const GVPRect r(0, 0, snap.right - snap.left, snap.bottom - snap.top);
        // Where GetPropIntValue leaves these untouched, the symbol is the one for height, from the
        // top.
        int type = 0;
        int origin = 0;
        GetPropIntValue(type, P_ID_SCALE_TYPE);
        GetPropIntValue(origin, P_ID_SCALE_ORIGIN);
        drawScaleSymbol(painter, r, type, origin);
    });
}

void CHMIRotateRefShape::DoDraw(FXPainter& painter) const
{
    const GVPRect& snap = GetSnapRect();
    drawAtCorner(painter, snap, [&](QPainter& dc) {
        QPen pen;
        pen.setWidth(1);
        pen.setStyle(Qt::SolidLine);
        // Set on the QPainter itself, so the symbol does not depend on the shape's line settings;
        // drawAtCorner's restore takes the pen back.
        dc.setPen(pen);
        // Drawn 3 units inside the shape: a size of 200 x 100 gives (3, 3, 197, 97), and the
        // diagonals end at these corners.
        const GVPRect r(3, 3, snap.right - snap.left - 3, snap.bottom - snap.top - 3);
        GVPRect circle;
        circle.CreateFromCenter(r.Center(), GVPSize(20, 20));
        painter.DrawEllipse(circle);
        // The diagonals come after the circle and cross over it in the middle.
        painter.OnDrawLine(GVPPoint(r.left, r.top), GVPPoint(r.right, r.bottom));
        painter.OnDrawLine(GVPPoint(r.right, r.top), GVPPoint(r.left, r.bottom));
    });
}
