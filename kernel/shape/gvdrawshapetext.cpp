/*
 * Splits, measures and draws a shape's text and runs its in-place edit box. Drawing takes its font
 * from the cached attributes in GetDrawFont, while AdjustTextSize and the edit box read the stored
 * properties. CreateTextArray makes the display lines that GetTextSize measures, and DoDrawText
 * and DoDrawText3 share a helper that turns the painter about an anchor point. The edit box is
 * held in m_pEditBox from DoStartShowEdit until WhenEndEdit or until its parent widget deletes it;
 * the setters of its text and font do nothing while that pointer is null.
 */
#include "kernel/shape/gvdrawshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvpolylinewalk.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvxtextparaobject.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

const QChar kLineSeparator(0x2028);
const QChar kStringTerminator(0x009C);

QColor withAlpha(GVPColor c, int alpha)
{
    QColor q = UToCr(c);
    // Only the low eight bits count, which keeps the value in QColor's range: 255 is opaque, 256
    // becomes 0 and so invisible.
    q.setAlpha(alpha & 0xFF);
    return q;
}

// The font of the font properties as stored, not as cached for painting.
QFont storedFont(const CGVDrawShape& shape)
{
    QFont font;
    font.setFamily(shape.GetFaceName());
    if (shape.GetPointSize() > 0)
        font.setPointSize(shape.GetPointSize());
    font.setWeight(shape.GetWeight() > 500 ? QFont::Bold : QFont::Normal);
    font.setItalic(shape.GetItalic() != 0);
    font.setUnderline(shape.GetUnderline() != 0);
    font.setStrikeOut(shape.GetStrikeout() != 0);
    return font;
}

// Metrics on the painter's device where there is one, so that printing
// measures at the printer's resolution.
QFontMetricsF metricsFor(QPainter* painter, const QFont& font)
{
    if (painter && painter->device())
        return QFontMetricsF(font, painter->device());
    return QFontMetricsF(font);
}

} // namespace

QFont CGVDrawShape::GetDrawFont() const
{
    // The cached members must be up to date before anything is drawn or measured with this font.
    // Strikeout alone is read from its property.
    QFont font;
    font.setFamily(m_strFaceCache);
    if (m_nPointSizeCache > 0)
        font.setPointSize(m_nPointSizeCache);
    font.setWeight(m_bBoldCache ? QFont::Bold : QFont::Normal);
    font.setItalic(m_bItalicCache != 0);
    font.setUnderline(m_bUnderlineCache != 0);
    font.setStrikeOut(GetStrikeout() != 0);
    return font;
}

void CGVDrawShape::DoDrawText2(CDC* dc, const QRect& rect, const QString& text, QTextOption& option, const GVPColor&)
{
    if (!dc)
        return;
    dc->save();
    dc->setFont(GetDrawFont());
    dc->setPen(withAlpha(GetFontColor(), GetTransparentValue()));
    // The right and bottom of a QRect are inclusive, hence the + 1: left 10 and width 100 give
    // right 109, and 109 - 10 + 1 is 100 again.
    const QRectF target(rect.left(), rect.top(), rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1);
    dc->drawText(target, text, option);
    dc->restore();
}

void CGVDrawShape::CreateTextArray(QStringList& lines, QString text, const QTextOption* option)
{
    Qt::Alignment align;
    bool expandTabs = false;
    bool wordWrap = false;
    bool rightToLeft = false;
    if (option) {
        align = option->alignment();
        expandTabs = option->tabStopDistance() >= 0 || !option->tabArray().isEmpty();
        wordWrap = option->wrapMode() != QTextOption::NoWrap;
        rightToLeft = option->textDirection() == Qt::RightToLeft;
    }
    // qDebug logs under the category "default".
    qDebug() << "wordwrap is:" << (wordWrap ? "true" : "false");

    // Tabs survive only in text aligned to its leading side: the right for right-to-left text,
    // otherwise neither right nor centred. Without an option expandTabs stays false, so tabs
    // become blanks.
    const bool leading = rightToLeft ? (align & Qt::AlignRight) : !(align & (Qt::AlignRight | Qt::AlignHCenter));
    const bool keepTabs = expandTabs && leading;

    QString out;
    out.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        // The text ends at the first terminator; whatever follows is neither measured nor split
        // into lines.
        if (c == kStringTerminator)
            break;
        // Only a line feed breaks the line. The carriage return of a CR LF pair turns into a blank
        // in front of the break, which counts towards that line's width.
        if (c.unicode() == 13)
            out += QLatin1Char(' ');
        else if (c.unicode() == 9 && !keepTabs)
            out += QLatin1Char(' ');
        else if (c.unicode() == 10)
            out += kLineSeparator;
        else
            out += c;
    }
    lines.clear();
    GVStringToStringArray(out, QString(kLineSeparator), lines);
    // An empty text is still one (empty) display line.
    if (lines.isEmpty())
        lines.append(QString());
}

GVPSize CGVDrawShape::GetTextSize(QPainter* painter, const QFont& font, QRect, QString& text, const QTextOption* option)
{
    QStringList lines;
    CreateTextArray(lines, text, option);
    const QFontMetricsF fm = metricsFor(painter, font);
    // An empty text has no width but still the height of one line, here without the minimum step
    // of 25 used below.
    if (text.isEmpty())
        return GVPSize(0, int(fm.height()));

    // Every line, the first included, is one line step high; the step
    // never falls below the glyph height, whatever the font's leading.
    const int step = int(std::ceil(qMax(qMax(fm.lineSpacing(), fm.height()), 25.0)));
    qreal width = 0;
    for (const QString& line : qAsConst(lines))
        width = qMax(width, fm.horizontalAdvance(line));
    // The widest line sets the width, and no wrapping is taken into account. A line spacing of
    // 18.4 gives a step of 25, so three lines are 75 high.
    return GVPSize(int(std::ceil(width)), step * lines.size());
}

GVPSize CGVDrawShape::GetTrueTextSize(QPainter* painter)
{
    const QTextOption option = GetTextOption();
    QString text = m_strEditText;
    return GetTextSize(painter, GetDrawFont(), QRect(), text, &option);
}

int CGVDrawShape::GetTextHeight(QWidget*, int width, QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    if (text.isEmpty())
        return fm.height();
    // The height of 0 is no limit, as boundingRect grows downwards while wrapping at the width.
    // The result is never less than one font height.
    const QRect r = fm.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
    return qMax(r.bottom() - r.top() + 1, fm.height());
}

void CGVDrawShape::AdjustTextSize()
{
    GVPRect rect = GetBoundRect();
    QFont font = storedFont(*this);
    // Left, top and right stay; only the bottom follows the height of the text wrapped at the
    // present width.
    rect.bottom = rect.top + GetTextHeight(m_pHostWnd, rect.right - rect.left, font, m_strEditText);
    PositionShape(rect);
}

int CGVDrawShape::GVGetNextLineExt(QString& text, QString& line) const
{
    // Takes one line off the front of text, so a caller can repeat until -1 marks the last line.
    // From "ab\r\ncd" it yields "ab", leaves "cd" and returns 3, the index of the line feed. A
    // text ending in CR LF yields one more, empty line.
    const int p = text.indexOf(QStringLiteral("\r\n"), 0, Qt::CaseSensitive);
    if (p < 0) {
        line = text;
        text = QString();
        return -1;
    }
    line = text.left(p);
    text = text.mid(p + 2);
    return p + 1;
}

void CGVDrawShape::GVGetLabelPoint001(QList<GVPPoint>& points, GVPPoint& segStart, GVPPoint& segEnd, double& rest,
                                      double distance)
{
    GVWalkPolyline(points, segStart, segEnd, rest, distance);
}

double CGVDrawShape::GVCountCenter001(QList<GVPPoint>& points, double fraction, GVPPoint& out, double length)
{
    // With no points the output parameter is left untouched.
    if (points.isEmpty())
        return 0.0;
    if (points.size() == 1) {
        out = points.first();
        return double(out.y);
    }
    GVPPoint a;
    GVPPoint b;
    // Past the end the walk leaves this 0: the last segment's start.
    double rest = 0.0;
    // The place sought is a fraction of the given length: 0.5 of 200 walks 100 along the line. The
    // walk finds the segment and the rest, from which the point is then worked out.
    GVGetLabelPoint001(points, a, b, rest, fraction * length);
    out = GVPointAlongSegment(a, b, rest);
    return double(out.y);
}

void CGVDrawShape::ReformatText()
{
    const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
    // Broadcast before and after, because the reformatting can change the bounds and both the old
    // and the new area need painting.
    SendRepaintBroadcast(0);
    NbcReformatText();
    SetChanged();
    SendRepaintBroadcast(0);
    if (old != GetBoundRect())
        SendUserCall(GVP_USERCALL_RESIZE, old);
}

// ---- in-place edit box ----

int CGVDrawShape::DoStartShowEdit(QWidget* parent)
{
    if (GV_GLOBAL::IsDesignerForm())
        return ImpDesignerStartShowEdit(parent);
    // A second start replaces the box instead of leaving the first one shown.
    WhenEndEdit(parent);
    auto* box = new QTextEdit(parent);
    m_pEditBox = box;
    m_nEditStartRotation = qint32(GetRotateAngle());
    // The page widget may go before the shape; its children go with it.
    QObject::connect(box, &QObject::destroyed, [this, box]() {
        if (m_pEditBox == box)
            m_pEditBox = nullptr;
    });
    box->setPlainText(m_strEditText);
    box->show();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);

    QFont font;
    font.setFamily(GetFaceName());
    int points = GetPointSize();
    // Inside a host window the editor's font never goes below 6 points, even if the shape's own
    // size is smaller.
    if (m_pHostWnd)
        points = qMax(points, 6);
    if (points > 0)
        font.setPointSize(points);
    font.setWeight(GetWeight() < 501 ? QFont::Normal : QFont::Bold);
    font.setItalic(GetItalic() != 0);
    font.setUnderline(GetUnderline() != 0);
    font.setStrikeOut(GetStrikeout() != 0);
    PosEditBox(GetEditTextRect(), m_strEditText, font);
    return 1;
}

GVPRect CGVDrawShape::GetEditTextRect()
{
    return GetSnapRect();
}

void CGVDrawShape::PosEditBox(GVPRect rect, const QString& text, QFont& font) const
{
    if (GV_GLOBAL::IsDesignerForm()) {
        ImpDesignerPosEditBox(rect, text, font);
        return;
    }
    if (!m_pEditBox)
        return;
    // Hidden while it moves, so that the box does not show at its old place; it is shown and
    // raised once geometry and text are set.
    m_pEditBox->hide();
    if (m_pHostWnd) {
        m_pEditBox->move(rect.left, rect.top);
        m_pEditBox->resize(rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    } else {
        // Without a host window there is nothing to place the box against, so it shrinks to
        // nothing in the corner.
        m_pEditBox->move(0, 0);
        m_pEditBox->resize(0, 0);
    }
    m_pEditBox->setPlainText(text);
    m_pEditBox->show();
    m_pEditBox->raise();
    m_pEditBox->setEnabled(true);
    m_pEditBox->setFocus(Qt::OtherFocusReason);
    m_pEditBox->setFont(font);
}

void CGVDrawShape::UpdateEditBoxFont(QFont* font)
{
    if (m_pEditBox && font)
        m_pEditBox->setFont(*font);
}

void CGVDrawShape::SetEditBoxText(const QString& text)
{
    if (m_pEditBox)
        m_pEditBox->setPlainText(text);
}

void CGVDrawShape::DoUpdateEdit()
{
    if (m_pEditBox)
        m_pEditBox->setPlainText(m_strEditText);
}

void CGVDrawShape::WhenEndEdit(QWidget*)
{
    QTextEdit* box = m_pEditBox;
    if (!box)
        return;
    // The pointer is cleared and the signal cut before the delete, so nothing can reach the dying
    // box through the shape. The delete takes effect at once; callers must not use the box
    // afterwards.
    m_pEditBox = nullptr;
    QObject::disconnect(box, &QObject::destroyed, nullptr, nullptr);
    delete box;
}

// ---- drawing one line of text ----

namespace {

// Draws the text into target around the painter's origin after turning it
// with the shape; the caller has set font and pen.
void drawTurnedText(QPainter* dc, const CGVDrawShape& shape, const QString& text, const GVPPoint& anchor,
                    bool fromLeft)
{
    const QFont font = dc->font();
    const QTextOption option = shape.GetTextOption();
    if (!shape.IsVisible())
        return;
    // Moving comes before turning, so that the text turns about the anchor and not about the page
    // origin. Both stay on the painter, which is why the callers save and restore it.
    dc->translate(anchor.x, anchor.y);
    // The angle is in hundredths of a degree. QPainter turns clockwise for positive angles, so the
    // minus makes 9000 a quarter turn counterclockwise.
    dc->rotate(-double(shape.GetRotateAngle() / 100));
    const QFontMetrics fm(font, dc->device());
    const int w = fm.horizontalAdvance(text);
    const int h = fm.height();
    // A text of 80 by 20 gets a box from -40,-10 when centred, or from 0,-10 when it starts at the
    // anchor. It is centred vertically in both cases.
    const QRectF target(fromLeft ? 0 : -(w / 2), -(h / 2), w, h);
    dc->drawText(target, text, option);
}

} // namespace

int CGVDrawShape::DoDrawText(FXPainter& painter, const QString& text, const GVPRect& rect) const
{
    // 0 means there was no text to draw. A missing painter still returns 1, so the result does not
    // tell whether anything was painted.
    if (text.isEmpty())
        return 0;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    dc->save();
    dc->setFont(GetDrawFont());
    dc->setPen(withAlpha(GetFontColor(), GetTransparentValue()));
    drawTurnedText(dc, *this, text, rect.Center(), false);
    dc->restore();
    return 1;
}

int CGVDrawShape::DoDrawText3(FXPainter& painter, const QString& text, const GVPRect& rect) const
{
    if (text.isEmpty())
        return 0;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    QColor colour = UToCr(GetFontColor());
    // Starts at 0 so that a property lookup that sets nothing leaves the shape enabled.
    int disabled = 0;
    GetPropBoolValue(disabled, P_ID_DISABLED);
    if (disabled)
        colour = QColor(192, 192, 192);
    // Tested last, so the highlight's red wins over the grey of a disabled shape. Neither colour
    // takes the shape's transparency, nor does the font colour here.
    if (m_bHighlight)
        colour = QColor(255, 0, 0);

    GVPPoint anchor(rect.left, rect.top);
    // The text starts at the smaller of the two sides, half way down: top 10 and bottom 50 give
    // 30. An empty rectangle has no usable right or bottom, so its corner serves instead.
    if (rect.right != GVP_RECT_EMPTY && rect.bottom != GVP_RECT_EMPTY)
        anchor = GVPPoint(qMin(rect.left, rect.right), rect.top + (rect.bottom - rect.top) / 2);

    dc->save();
    dc->setFont(GetDrawFont());
    dc->setPen(colour);
    drawTurnedText(dc, *this, text, anchor, true);
    dc->restore();
    return 1;
}
