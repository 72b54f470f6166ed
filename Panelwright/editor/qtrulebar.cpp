/*
 * Paints the two rulers beside the page view and the corner square between them. The view hands
 * over the page coordinates at a ruler's ends through setRange and asks for the repaint itself
 * when the range is new; a moved pointer repaints at once. Painting and MajorStep share one lookup
 * in the scale table, so both arrive at the same step for the same input. The corner square holds
 * no data and passes a double click on to a page view.
 */
#include "Panelwright/editor/qtrulebar.h"

#include "Panelwright/editor/editorhost.h"
#include "Panelwright/editor/tview.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace {
// Page units per major tick. The order must be rising, as ScaleIndex takes the first entry that
// leaves enough room.
const double kScales[] = { 1, 2, 5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000 };
const int kScaleCount = sizeof kScales / sizeof kScales[0];
// How many parts a major step is cut into. DrawTicks walks this from the end, so the finest ticks
// come first and the major ones last.
const int kSubdivisions[] = { 1, 5, 10, 50, 100 };

int ScaleIndex(double pixelsPerUnit, double maxSize, int fontHeight)
{
    // A size of 812.5 rounds up to 813, so k is 3, and with a font height of 12 textSize is 37. At
    // 1 pixel per unit the first entry above 74 pixels is 100.
    const int k = QString::number(qint64(std::ceil(maxSize))).size();
    const double textSize = k * fontHeight + 1;
    for (int s = 0; s < kScaleCount; ++s)
        if (std::fabs(pixelsPerUnit) * kScales[s] > 2 * textSize)
            return s;
    // Zoomed out so far that no entry leaves enough room, the ruler takes the largest.
    return kScaleCount - 1;
}
} // namespace

QtRuleBar::QtRuleBar(int orientation, TView *view, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_view(view)
{
    QFont f = font();
    f.setWeight(50);
    f.setPixelSize(10);
    setFont(f);
}

bool QtRuleBar::setRange(double lower, double upper, double maxSize)
{
    if (lower == m_lower && upper == m_upper && maxSize == m_maxSize)
        return false;
    m_lower = lower;
    m_upper = upper;
    m_maxSize = maxSize;
    return true;
}

void QtRuleBar::updatePosition(const QPoint &pos)
{
    m_pos = pos;
    update();
}

double QtRuleBar::MajorStep(double pixelsPerUnit, double maxSize, int fontHeight)
{
    return kScales[ScaleIndex(pixelsPerUnit, maxSize, fontHeight)];
}

QString QtRuleBar::NumberText(int n)
{
    // 1000 stays "1000" and 2500 stays "2500", while 2000 becomes "2k" and -3000 becomes "-3k".
    if (std::abs(n) < 2000 || n % 1000 != 0)
        return QString::number(n);
    return QStringLiteral("%1k").arg(n / 1000);
}

void QtRuleBar::paintEvent(QPaintEvent *e)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.save();
    painter.setPen(QPen(QBrush(QColor(71, 71, 71)), 1, Qt::SolidLine));
    painter.setBrush(Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), m_background);
    if (m_orientation == 1) {
        painter.drawLine(0, 0, w - 1, 0);
        painter.drawLine(0, h - 1, w - 1, h - 1);
    } else {
        painter.drawLine(0, 0, 0, h - 1);
        painter.drawLine(w - 1, 0, w - 1, h - 1);
    }
    // DrawTicks draws with the painter's current pen, so it has to run before the pen turns red;
    // the pointer line then lies on top.
    DrawTicks(painter, e->rect());
    painter.setPen(QPen(QBrush(QColor(255, 0, 0)), 1, Qt::SolidLine));
    if (m_orientation == 1)
        painter.drawLine(m_pos.x(), 0, m_pos.x(), h);
    else
        painter.drawLine(0, m_pos.y(), h, m_pos.y());
    painter.restore();
}

void QtRuleBar::DrawTicks(QPainter &painter, const QRect &area)
{
    const bool horizontal = m_orientation == 1;
    const int len = horizontal ? width() : height();
    const int th = horizontal ? height() : width();
    // An empty range, as held before the first setRange, would divide by zero below.
    if (m_upper - m_lower == 0)
        return;
    // Along the ruler, the part painted: ticks and numbers wholly outside it
    // are left out, the numbers with pixels to spare for their glyphs.
    const int from = horizontal ? area.left() : area.top();
    const int to = horizontal ? area.right() : area.bottom();
    const int spare = 3;
    const QFontMetrics metrics = painter.fontMetrics();
    const int widest = metrics.maxWidth();
    // Negative when lower exceeds upper, which turns the direction of the positions; widths are
    // therefore taken from its absolute value.
    const double inc = len / (m_upper - m_lower);
    const int fh = QFontMetrics(font()).height();
    const int s = ScaleIndex(inc, m_maxSize, fh);
    const double scale = kScales[s];
    const double major = std::fabs(inc * scale);
    const double low = qMin(m_lower, m_upper);
    const double high = qMax(m_lower, m_upper);
    int tickLength = 0;
    for (int i = 4; i >= 0; --i) {
        // A fifth of scale 2 would be 0.4 units, so that level is set to whole units.
        double step = scale / kSubdivisions[i];
        if (i == 1 && s == 1)
            step = 1.0;
        if (std::fabs(inc) * step <= 5)
            continue;
        // On a ruler 25 thick the lengths are 4, 5, 7, 11 and 24 from finest to major. The
        // previous length plus 1 keeps coarser ticks longer on a thin ruler too.
        tickLength = qMax(tickLength + 1, th / (i + 1) - 1);
        // Rounded outwards to multiples of the step, so ticks stay on round values as the range
        // moves: 130 to 480 with step 100 runs from 100 to 500.
        const double start = std::floor(low / step) * step;
        const double end = std::ceil(high / step) * step;
        int m = 0;
        for (double value = start; value <= end; value += step) {
            ++m;
            const int p = int(std::floor((value - m_lower) * inc + 0.000000000001 + 0.5));
            if (p >= from - 1 && p <= to + 1) {
                if (horizontal)
                    painter.drawLine(p, th - tickLength, p, th - 1);
                else
                    painter.drawLine(th - tickLength, p, th - 1, p);
            }
            if (i != 0)
                continue;
            const bool zero = value == 0;
            // Above 6 font heights per major step each tick gets its number, above 3 every second
            // one, otherwise every fourth, counted from the first tick. Zero is always numbered.
            if (!((major > 6 * fh || m % 2 == 1 || zero) && (major > 3 * fh || m % 4 == 1 || zero)))
                continue;
            // A number runs from p + 2 to p + its width + 1.
            const QString text = NumberText(int(value));
            // A bound from the widest glyph comes first, so only numbers that may reach the area
            // are measured.
            if (p + 2 - spare > to || p + 1 + text.size() * widest + spare < from)
                continue;
            const int tw = metrics.horizontalAdvance(text);
            if (p + tw + 1 + spare < from)
                continue;
            if (horizontal) {
                painter.drawText(QRect(QPoint(p + 2, 0), QPoint(p + tw + 1, 24)), Qt::AlignLeft | Qt::AlignTop, text);
            } else {
                painter.save();
                // The origin moves to the middle of the number's stretch, so the turned text
                // begins beside its tick and reads downwards.
                painter.translate(4, p + tw / 2 + 2);
                painter.rotate(90);
                painter.drawText(QRect(QPoint(-(tw / 2), -12), QPoint(tw - 1 - tw / 2, 12)), Qt::AlignRight, text);
                painter.restore();
            }
        }
    }
}

QtCornerBox::QtCornerBox(QWidget *parent)
    : QWidget(parent)
{
}

void QtCornerBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        // The page window in front, else the view the box belongs to.
        TView *view = nullptr;
        // The cast gives null when the view in front is not a TView, and the parent is then tried.
        if (EditorHost *host = EditorHost::Get())
            view = qobject_cast<TView *>(host->CurrentPageView());
        if (!view)
            view = qobject_cast<TView *>(parentWidget());
        if (view)
            view->HelpLine();
    }
    QWidget::mouseDoubleClickEvent(e);
}

void QtCornerBox::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.setPen(QPen(QBrush(QColor(71, 71, 71)), 1, Qt::SolidLine));
    painter.setBrush(QColor(250, 250, 250));
    painter.fillRect(QRect(QPoint(0, 0), QPoint(w - 1, h - 1)), Qt::white);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::DashLine));
    painter.drawLine((w - 1) / 2, 0, (w - 1) / 2, h - 1);
    painter.drawLine(0, (h - 1) / 2, w - 1, (h - 1) / 2);
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(w - 1, h - 1, 0, h - 1);
    painter.drawLine(0, h - 1, 0, 0);
}
