// Designer members of the shape base for typing a text in place: the edit
// box placed in the page editor's pixels at the zoomed font and grown with
// the text, the size of a text box, and the aligned multi-line text drawer
// the group caption uses.
#include "kernel/shape/gvdrawshape.h"

#include "kernel/view/gvdesignerhost.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

// Debug output only: a line per drawn text would flood any log it reached.
Q_LOGGING_CATEGORY(lcAlignedText, "default", QtInfoMsg)

// The edit box sits this far right and below the mapped position.
constexpr int kBoxOffset = 23;
constexpr int kMinBoxHeight = 30;
constexpr int kMinEditPoints = 3;

// The Qt alignment of the shape's horizontal and vertical alignments.
int AlignFlags(unsigned horz, unsigned vert)
{
    int flags = horz == 1 ? 0x84 : horz == 2 ? 0x02 : 0x01;
    if (vert == 1)
        flags |= 0x80;
    else if (vert == 0)
        flags |= 0x20;
    else if (vert == 2)
        flags |= 0x40;
    return flags;
}

Qt::Alignment BoxAlignment(unsigned horz)
{
    return Qt::Alignment(horz == 1 ? 0x84 : horz == 2 ? 0x02 : 0x01);
}

QFont EditFont(const CGVDrawShape& shape)
{
    QFont font;
    font.setFamily(shape.GetFaceName());
    if (shape.GetPointSize() > 0)
        font.setPointSize(shape.GetPointSize());
    font.setWeight(shape.GetWeight() <= 500 ? QFont::Normal : QFont::Bold);
    font.setItalic(shape.GetItalic() != 0);
    font.setUnderline(shape.GetUnderline() != 0);
    font.setStrikeOut(shape.GetStrikeout() != 0);
    return font;
}

// The edit font at the page editor's zoom: the points (s, s) and (2s, 2s)
// in device pixels, their distance the size, never below the floor.
QFont ZoomedEditFont(const CGVDrawShape& shape, QWidget* host)
{
    QFont font = EditFont(shape);
    int points = shape.GetPointSize();
    if (host) {
        GVPPoint ends[2] = { GVPPoint(points, points), GVPPoint(2 * points, 2 * points) };
        if (GVDesignerHost* designer = GVDesignerHost::Get())
            designer->MapFromScene(host, ends, 2);
        points = std::max(kMinEditPoints, ends[1].x - ends[0].x);
    }
    if (points > 0)
        font.setPointSize(points);
    return font;
}

// (0, 0) to (width - 1, height - 1) of the rectangle.
QRect Area(const GVPRect& r)
{
    return QRect(QPoint(0, 0), QPoint(r.right - r.left - 1, r.bottom - r.top - 1));
}

GVPPoint Centre(const GVPRect& r)
{
    return GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

// A rectangle of the size, centred on r or from its top left.
GVPRect Placed(const GVPRect& r, int width, int height, bool centred)
{
    if (!centred)
        return GVPRect(r.left, r.top, r.left + width, r.top + height);
    const GVPPoint c = Centre(r);
    return GVPRect(c.x - width / 2, c.y - height / 2, c.x - width / 2 + width, c.y - height / 2 + height);
}

// The rectangle's corners and centre in the editor's pixels.
struct DeviceRect
{
    GVPPoint tl;
    GVPPoint br;
    GVPPoint c;
    int Width() const { return br.x - tl.x; }
    int Height() const { return br.y - tl.y; }
};

DeviceRect ToDevice(QWidget* editor, const GVPRect& r)
{
    GVPPoint points[3] = { GVPPoint(r.left, r.top), GVPPoint(r.right, r.bottom), Centre(r) };
    GVDesignerHost* host = GVDesignerHost::Get();
    if (host && editor)
        host->MapFromScene(editor, points, 3);
    return DeviceRect{ points[0], points[1], points[2] };
}

QString CurrentText(const CGVDrawShape& shape)
{
    return shape.m_pEditBox ? shape.m_pEditBox->toPlainText() : shape.GetEditText();
}

} // namespace

int CGVDrawShape::ImpDesignerStartShowEdit(QWidget* parent)
{
    // A second start replaces the box instead of leaving the first one shown.
    WhenEndEdit(parent);
    m_nEditStartRotation = qint32(GetRotateAngle());
    m_pHostWnd = parent;
    auto* box = new QTextEdit(parent);
    m_pEditBox = box;
    // The page widget may go before the shape; its children go with it.
    QObject::connect(box, &QObject::destroyed, [this, box]() {
        if (m_pEditBox == box)
            m_pEditBox = nullptr;
    });
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setPlainText(m_strEditText);
    box->show();
    box->setEnabled(true);
    // Focus, not a keyboard grab: a grab would outlive the edit and take
    // every key typed into a dialog opened afterwards.
    box->setFocus(Qt::OtherFocusReason);

    const GVPRect r = CalcEditBoxRect();
    QFont font = ZoomedEditFont(*this, m_pHostWnd);
    PosEditBox(r, m_strEditText, font);

    const QTextOption option = GetTextOption();
    QStringList lines;
    CreateTextArray(lines, m_strEditText, &option);
    box->clear();
    const Qt::Alignment alignment = BoxAlignment(GetTextHorzAlignment());
    for (const QString& line : qAsConst(lines)) {
        box->append(line);
        box->setAlignment(alignment);
    }
    return 1;
}

GVPRect CGVDrawShape::CalcEditBoxRect()
{
    const GVPRect r = GetEditTextRect();
    const QFontMetrics fm(EditFont(*this));
    const QRect m = fm.boundingRect(Area(r), AlignFlags(GetTextHorzAlignment(), GetTextVertAlignment()),
                                    CurrentText(*this));
    int height = std::min(m.height() + 1, r.bottom - r.top);
    height = std::max(height, kMinBoxHeight);
    return Placed(r, r.right - r.left, height, true);
}

void CGVDrawShape::ImpDesignerPosEditBox(const GVPRect& rect, const QString& text, QFont& font) const
{
    QTextEdit* box = m_pEditBox;
    if (!box)
        return;
    const unsigned horz = GetTextHorzAlignment();
    const int flags = AlignFlags(horz, GetTextVertAlignment());
    // Measured at the unzoomed size: the mapping below zooms.
    const QFontMetrics fm(EditFont(*this));
    const QString measured = text.isEmpty() ? QStringLiteral("A") : text;
    const QRect m1 = fm.boundingRect(Area(rect), flags, measured + QLatin1Char('a'));
    const QRect m2 = fm.boundingRect(Area(rect), flags, QStringLiteral("A"));
    const GVPRect b = Placed(rect, m1.width(), m1.height() + (m2.height() + 1) / 2, horz == 1);
    DeviceRect d{ GVPPoint(b.left, b.top), GVPPoint(b.right, b.bottom), Centre(b) };
    if (m_pHostWnd)
        d = ToDevice(m_pHostWnd, b);
    box->hide();
    box->setPlainText(text);
    const int y = d.c.y - d.Height() / 2 + kBoxOffset;
    const int x = horz == 1 ? d.c.x - d.Width() / 2 + kBoxOffset : d.tl.x + kBoxOffset;
    box->move(x, y);
    box->resize(d.Width() + m2.width(), d.Height());
    box->show();
    box->raise();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
    box->setFont(font);
    box->moveCursor(QTextCursor::End);
}

void CGVDrawShape::AdjustEditBoxToText()
{
    const GVPRect r = GetEditTextRect();
    const unsigned horz = GetTextHorzAlignment();
    const QFontMetrics fm(EditFont(*this));
    const QRect m1 = fm.boundingRect(Area(r), AlignFlags(horz, GetTextVertAlignment()), CurrentText(*this));
    const int width = std::max(r.right - r.left, m1.width() + 10);
    const int height = std::max(r.bottom - r.top, m1.height());
    const DeviceRect wanted = ToDevice(m_pHostWnd, Placed(r, width, height, horz == 1));
    QTextEdit* box = m_pEditBox;
    if (!box)
        return;
    // After a font command the box types in the shape's new font.
    const QFont font = ZoomedEditFont(*this, m_pHostWnd);
    if (box->font() != font)
        box->setFont(font);
    if (box->width() == wanted.Width() && box->height() == wanted.Height())
        return;
    const bool focused = box->hasFocus();
    box->hide();
    // The box grows with the text and never shrinks under it.
    const int h = std::max(wanted.Height(), box->height());
    const int w = std::max(wanted.Width(), box->width());
    box->move(wanted.c.x - w / 2, wanted.c.y - h / 2);
    box->resize(w, h);
    box->setAlignment(BoxAlignment(horz));
    box->show();
    // Hiding gave the focus away; the typing goes on in the box.
    if (focused)
        box->setFocus(Qt::OtherFocusReason);
}

GVPSize CGVDrawShape::CalcTextBoxSize(QFont font, int left, int top, int right, int bottom, QString text,
                                      QTextOption)
{
    if (text.isEmpty())
        text = QStringLiteral("a");
    const int flags = AlignFlags(GetTextHorzAlignment(), GetTextVertAlignment());
    const QFontMetrics fm(font);
    const QRect m = fm.boundingRect(QRect(QPoint(0, 0), QPoint(right - left, bottom - top)), flags,
                                    text + QLatin1Char('a'));
    return GVPSize(m.right() - m.left() + 16, m.bottom() - m.top() + 16);
}

void CGVDrawShape::DrawAlignedText(QFont font, QRectF rect, int flags, QTextOption* option, QString text,
                                   int tabStops, int* tabArray, int tabArrayLength, QPainter* painter)
{
    if (!painter)
        return;
    if (option) {
        flags |= int(option->alignment());
        if (option->wrapMode() != QTextOption::NoWrap)
            flags |= Qt::TextWordWrap;
        if (option->flags() & QTextOption::IncludeTrailingSpaces)
            flags |= Qt::TextIncludeTrailingSpaces;
        if (option->tabStopDistance() > 0 || !option->tabArray().isEmpty())
            flags |= Qt::TextExpandTabs;
    }
    if (tabStops > 0 || (tabArray && tabArrayLength > 0))
        flags |= Qt::TextExpandTabs;
    qCDebug(lcAlignedText) << "wordwrap is:"
                           << ((flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) ? "true" : "false");

    // The text as Qt's own layout prepares it.
    if (text.isEmpty())
        text = QStringLiteral(" ");
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    QString prepared;
    prepared.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QChar(0x9C))
            break;
        if (c == QLatin1Char('\r')) {
            prepared += QLatin1Char(' ');
        } else if (c == QLatin1Char('\n')) {
            prepared += (flags & Qt::TextSingleLine) ? QChar(QLatin1Char(' ')) : QChar(QChar::LineSeparator);
        } else if (c == QLatin1Char('\t') && !(flags & Qt::TextExpandTabs)) {
            prepared += QLatin1Char(' ');
        } else if (c == QLatin1Char('&') && mnemonics) {
            // "&&" is one "&"; a single "&" goes.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                prepared += QLatin1Char('&');
                ++i;
            }
        } else {
            prepared += c;
        }
    }
    const QStringList lines = prepared.split(QChar(QChar::LineSeparator));

    painter->save();
    painter->setFont(font);
    const QFontMetrics fm = painter->fontMetrics();
    int spacing = std::max(25, fm.leading());
    qCDebug(lcAlignedText) << QStringLiteral("leading is:%1").arg(spacing);
    QVector<int> widths;
    int blockWidth = 0;
    int blockHeight = 0;
    for (const QString& line : lines) {
        const int w = fm.horizontalAdvance(line);
        spacing = std::max(spacing, fm.height());
        blockHeight += spacing;
        blockWidth = std::max(blockWidth, w);
        widths << w;
    }
    if (lines.isEmpty())
        blockWidth = blockHeight = 0;

    const GVPRect s = GetSnapRect();
    const int w = s.right - s.left;
    const int h = s.bottom - s.top;
    const QPointF centre = rect.center();
    const double blockLeft = centre.x() - blockWidth / 2.0;
    const double blockTop = centre.y() - blockHeight / 2.0;
    const unsigned horz = GetTextHorzAlignment();
    const unsigned vert = GetTextVertAlignment();
    for (int i = 0; i < lines.size(); ++i) {
        double x = 0;
        if (horz == 1)
            x = blockLeft + blockWidth / 2.0 - widths.at(i) / 2.0;
        else if (horz == 2)
            x = (w - w / 2 - 1) - widths.at(i);
        else
            x = -(w / 2);
        const int baseline = 2 * spacing / 3 + 1 + i * spacing;
        // Bottom lays the block out as the centre does.
        const double y = vert == 0 ? -(h / 2) + baseline : blockTop + baseline;
        painter->drawText(QPointF(x, y), lines.at(i));
    }
    painter->restore();
}
