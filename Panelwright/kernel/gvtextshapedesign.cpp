// Designer members of the text frame: its start look, the in-place
// editor kept to the size of the text being typed, and the frame grown to
// its text when editing ends. The shape base's editor resizing shares the
// measuring.
#include "kernel/shapes/gvtextshape.h"

#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

// The edited text measured in the edit rectangle: t for the text with one
// more character, a for one capital.
struct EditMeasure
{
    GVPRect r;
    unsigned horz = 0;
    QRect t;
    QRect a;
};

EditMeasure MeasureEditText(CGVDrawShape& shape)
{
    EditMeasure m;
    m.r = shape.GetEditTextRect();
    QFont font;
    font.setFamily(shape.GetFaceName());
    if (shape.GetPointSize() > 0)
        font.setPointSize(shape.GetPointSize());
    font.setWeight(shape.GetWeight() <= 500 ? QFont::Normal : QFont::Bold);
    font.setItalic(shape.GetItalic() != 0);
    font.setUnderline(shape.GetUnderline() != 0);
    font.setStrikeOut(shape.GetStrikeout() != 0);
    m.horz = shape.GetTextHorzAlignment();
    int flags = m.horz == 1 ? 0x84 : m.horz == 2 ? 0x2 : 0x1;
    switch (shape.GetTextVertAlignment()) {
    case 0: flags |= 0x20; break;
    case 1: flags |= 0x80; break;
    case 2: flags |= 0x40; break;
    default: break;
    }
    const QString text = shape.m_pEditBox ? shape.m_pEditBox->toPlainText() : shape.GetEditText();
    const QFontMetrics fm(font);
    const QRect area(QPoint(0, 0), QPoint(m.r.right - m.r.left - 1, m.r.bottom - m.r.top - 1));
    m.t = fm.boundingRect(area, flags, text + QLatin1Char('a'));
    m.a = fm.boundingRect(area, flags, QStringLiteral("A"));
    return m;
}

GVPRect RectAt(const EditMeasure& m, int width, int height)
{
    const GVPRect& r = m.r;
    if (m.horz == 1) {
        const int cx = r.left + (r.right - r.left) / 2;
        const int cy = r.top + (r.bottom - r.top) / 2;
        return GVPRect(cx - width / 2, cy - height / 2, cx - width / 2 + width, cy - height / 2 + height);
    }
    return GVPRect(r.left, r.top, r.left + width, r.top + height);
}

void MapToEditor(QWidget* editor, GVPPoint* points, int count)
{
    if (GVDesignerHost* host = GVDesignerHost::Get())
        host->MapFromScene(editor, points, count);
}

// Steps 1 to 6 of the editor road; withFrame lets a text frame grow.
void UpdateEditor(CGVDrawShape& shape, const int& apply, bool withFrame)
{
    const EditMeasure m = MeasureEditText(shape);
    const GVPRect& r = m.r;
    const int aw = m.a.width();
    const int ah = m.a.height();
    const int tw = m.t.width();
    const int th = m.t.height();
    const int rw = r.right - r.left;
    const int rh = r.bottom - r.top;
    // As the designer always did: a frame that is not centred grows by half
    // a capital's height in width and by half its width in height.
    const GVPRect frame = m.horz == 1 ? RectAt(m, std::max(tw + aw / 2, rw), std::max(th + ah / 2, rh))
                                      : RectAt(m, std::max(tw + ah / 2, rw), std::max(th + aw / 2, rh));
    const GVPRect edit = m.horz == 1 ? RectAt(m, tw, th + ah / 2) : RectAt(m, tw + ah / 2, th);
    GVPPoint pts[3] = { GVPPoint(edit.left, edit.top), GVPPoint(edit.right, edit.bottom),
                        GVPPoint(r.left + rw / 2, r.top + rh / 2) };
    MapToEditor(shape.m_pHostWnd, pts, 3);
    QTextEdit* box = shape.m_pEditBox;
    if (!box) {
        if (withFrame && frame != r && apply == 1 && shape.m_nEditStartRotation == 0) {
            shape.PositionShape(frame);
            shape.UpdateControl();
        }
        return;
    }
    const int mw = pts[1].x - pts[0].x;
    const int mh = pts[1].y - pts[0].y;
    if (mw == box->width() && mh == box->height())
        return;
    const int left = m.horz == 1 ? pts[2].x - mw / 2 : pts[0].x;
    const int top = pts[2].y - mh / 2;
    const bool focused = box->hasFocus();
    box->hide();
    box->move(left + 23, top + 23);
    box->resize(mw + aw, mh);
    box->show();
    // Hiding gave the focus away; the typing goes on in the box.
    if (focused)
        box->setFocus(Qt::OtherFocusReason);
}

} // namespace

void CGVDrawShape::UpdateEditGeometry(const int& apply)
{
    UpdateEditor(*this, apply, false);
}

void CGVTextShape::DoInit()
{
    SetPatternColor(GVPColor(0x85A446));
    SetTextHorzAlignment(1);
    SetTextVertAlignment(1);
    SetBrushType(1);
    SetLineWidth(2);
}

void CGVTextShape::UpdateEditGeometry(const int& apply)
{
    UpdateEditor(*this, apply, true);
}

void CGVTextShape::FitFrameToEditText()
{
    const long angle = GetRotateAngle();
    if (angle != 0)
        RotateFromCenter(int(-angle));
    const EditMeasure m = MeasureEditText(*this);
    const GVPRect& r = m.r;
    const int tw = m.t.right() - m.t.left();
    const int th = m.t.bottom() - m.t.top();
    const GVPRect frame = RectAt(m, std::max(r.right - r.left, tw + 11), std::max(r.bottom - r.top, th + 11));
    if (frame != r)
        PositionShape(frame);
    if (angle != 0)
        RotateFromCenter(int(angle));
    UpdateControl();
}
