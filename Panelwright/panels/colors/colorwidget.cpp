/*
 * Lays out two groups of colour cells, paints them and turns a mouse release over a cell into
 * colorSelected. Layout derives the rectangles from the font height and fills the cell lists in
 * the order of the colour lists, so one index leads from a cell to its colour. Painting and hit
 * tests read those lists, so Layout has to run first; the constructor and showEvent both call it.
 */
#include "Panelwright/panels/colors/colorwidget.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

const QColor kFrameGrey(197, 197, 197);
const QColor kCheckerGrey(170, 170, 170);

// Columns of six: the base hue, then its five shades from light to dark.
const int kTheme[60][3] = {
    {255, 255, 255}, {242, 242, 242}, {216, 216, 216}, {191, 191, 191}, {165, 165, 165}, {127, 127, 127},
    {0, 0, 0}, {127, 127, 127}, {89, 89, 89}, {63, 63, 63}, {38, 38, 38}, {12, 12, 12},
    {238, 236, 225}, {221, 217, 195}, {196, 189, 151}, {147, 137, 83}, {73, 68, 41}, {29, 27, 16},
    {31, 73, 125}, {198, 217, 240}, {141, 179, 226}, {84, 141, 212}, {23, 54, 93}, {15, 36, 62},
    {79, 129, 189}, {219, 229, 241}, {184, 204, 228}, {149, 179, 215}, {54, 96, 146}, {36, 64, 97},
    {192, 80, 77}, {242, 220, 219}, {229, 185, 183}, {217, 150, 148}, {149, 55, 52}, {99, 36, 35},
    {155, 187, 89}, {235, 241, 221}, {215, 227, 188}, {195, 214, 155}, {118, 146, 60}, {79, 97, 40},
    {128, 100, 162}, {229, 224, 236}, {204, 193, 217}, {178, 162, 199}, {95, 73, 122}, {63, 49, 81},
    {75, 172, 198}, {219, 238, 243}, {183, 221, 232}, {146, 205, 220}, {49, 133, 155}, {32, 88, 103},
    {247, 150, 70}, {253, 234, 218}, {251, 213, 181}, {250, 192, 143}, {227, 108, 9}, {151, 72, 6},
};

const int kStandard[10][3] = {
    {192, 0, 0}, {255, 0, 0}, {255, 128, 0}, {255, 255, 0}, {146, 208, 80},
    {0, 128, 0}, {0, 176, 240}, {0, 112, 192}, {112, 48, 160},
};

// A 1-pixel outline on the pixels just outside the rectangle.
void outlineAround(QPainter &painter, const QRect &rect)
{
    // A 1-pixel pen makes drawRect cover one pixel more than the given size: for a cell on pixels
    // 5 to 14 the lines fall on 4 and 15.
    painter.drawRect(rect.left() - 1, rect.top() - 1, rect.width() + 1, rect.height() + 1);
}

// A 1-pixel outline on the rectangle's own edge pixels.
void outlineOn(QPainter &painter, const QRect &rect)
{
    painter.drawRect(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
}

void fillChecker(QPainter &painter, const QRect &rect, int square)
{
    // Squares at the right and bottom may stick out, so the clip cuts them; restore lifts the clip
    // for later drawing.
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    for (int y = 0; y * square < rect.height(); ++y) {
        for (int x = 0; x * square < rect.width(); ++x) {
            if ((x + y) % 2)
                painter.fillRect(rect.left() + x * square, rect.top() + y * square, square, square, kCheckerGrey);
        }
    }
    painter.restore();
}

} // namespace

ColorWidget::ColorWidget(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is down and the hover frame would not
    // follow the mouse.
    setMouseTracking(true);
    for (const auto &rgb : kTheme)
        m_themeColors.append(QColor(rgb[0], rgb[1], rgb[2]));
    m_standardColors.append(QColor(0, 0, 0, 0));
    for (int i = 0; i < 9; ++i)
        m_standardColors.append(QColor(kStandard[i][0], kStandard[i][1], kStandard[i][2]));
    // Laid out now as well, so a menu holding the panel gets its size before
    // the first show.
    Layout();
}

void ColorWidget::Layout()
{
    // A font height of 16 gives s = 14, m = 4, step = 18 and t = 22; ten columns then make w = 10
    // * 18 + 4 = 184.
    const int h = QFontMetrics(font()).height();
    const int s = std::max(1, h - 2);
    const int m = s / 3;
    const int step = s + m;
    const int t = step + m;
    const int columns = std::max(int(m_themeColors.size()) / 6, int(m_standardColors.size()));
    const int w = columns * step + m;
    const auto box = [](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };

    // Neighbouring bands share a pixel row: with t = 22 the title ends on row 21, where the theme
    // area begins.
    m_themeTitle = box(0, 0, w - 1, t - 1);
    m_themeArea = box(0, t - 1, w - 1, t + 3 * m + 6 * s - 2);
    // Layout runs again on every show; without the clear, cells would pile up beyond the colours
    // they index.
    m_themeCells.clear();
    for (int k = 0; k < m_themeColors.size(); ++k) {
        const int left = m + (k / 6) * step;
        const int row = k % 6 + 1;
        // With the numbers above, the base hue sits at 25 and the first shade at 43, which leaves
        // a gap of m; the shades then follow every 14 pixels without a gap.
        const int top = row == 1 ? t - 1 + m : t - 1 + 2 * m + (row - 1) * s;
        m_themeCells.append(QRect(left, top, s, s));
    }
    m_standardTitle = box(0, t + 3 * m + 6 * s - 2, w - 1, 2 * t + 3 * m + 6 * s - 3);
    m_standardArea = box(0, 2 * t + 3 * m + 6 * s - 3, w - 1, 3 * t + 3 * m + 6 * s - 4);
    m_standardCells.clear();
    for (int i = 0; i < m_standardColors.size(); ++i)
        m_standardCells.append(QRect(m + i * step, m_standardArea.top() + m, s, s));
    // A fixed size keeps the cells valid without a resize handler.
    setFixedSize(w, 3 * t + 3 * m + 6 * s - 4);
}

void ColorWidget::showEvent(QShowEvent *event)
{
    Layout();
    QWidget::showEvent(event);
}

void ColorWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const int h = QFontMetrics(font()).height();
    // The margin repeats Layout's formula and has to change with it.
    const int m = std::max(1, h - 2) / 3;

    const struct { QRect title; QString text; } titles[] = {
        {m_themeTitle, tr("Theme Colors:")},
        {m_standardTitle, tr("Standard Colors:")},
    };
    for (const auto &band : titles) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().window());
        painter.drawRect(band.title);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(band.title.adjusted(2 * m, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, band.text);
    }

    // Only the top and bottom lines of each area's frame fall inside.
    painter.setPen(QPen(kFrameGrey, 1));
    painter.setBrush(palette().base());
    for (const QRect &area : {m_themeArea, m_standardArea})
        painter.drawRect(area.left() - 1, area.top(), area.width() + 1, area.height() - 1);

    for (int k = 0; k < m_themeCells.size(); ++k)
        painter.fillRect(m_themeCells[k], m_themeColors[k]);
    painter.setPen(QPen(kFrameGrey, 1));
    painter.setBrush(Qt::NoBrush);
    // The base hue gets a frame of its own, the five shades one around them all.
    for (int k = 0; k + 5 < m_themeCells.size(); k += 6) {
        outlineAround(painter, m_themeCells[k]);
        outlineAround(painter, m_themeCells[k + 1].united(m_themeCells[k + 5]));
    }

    for (int i = 0; i < m_standardCells.size(); ++i) {
        if (m_standardColors[i].alpha() == 0)
            fillChecker(painter, m_standardCells[i], 3);
        else
            painter.fillRect(m_standardCells[i], m_standardColors[i]);
        outlineAround(painter, m_standardCells[i]);
    }

    // Drawn last so that no cell covers it; two nested outlines make a frame two pixels wide
    // inside the cell.
    if (m_hoverRect.isValid()) {
        outlineOn(painter, m_hoverRect);
        outlineOn(painter, m_hoverRect.adjusted(1, 1, -1, -1));
    }
}

int ColorWidget::CellAt(const QPoint &point) const
{
    int found = -1;
    for (int k = 0; k < m_themeCells.size(); ++k) {
        if (m_themeCells[k].contains(point))
            found = k;
    }
    // Numbers go on after the theme cells: with 60 of them, standard cell 3 is 63, and CellColor
    // and CellRect subtract the 60 again.
    for (int i = 0; i < m_standardCells.size(); ++i) {
        if (m_standardCells[i].contains(point))
            found = m_themeCells.size() + i;
    }
    return found;
}

QColor ColorWidget::CellColor(int cell) const
{
    if (cell < 0)
        return QColor();
    if (cell < m_themeColors.size())
        return m_themeColors[cell];
    return m_standardColors.value(cell - m_themeColors.size());
}

QRect ColorWidget::CellRect(int cell) const
{
    if (cell < 0)
        return QRect();
    if (cell < m_themeCells.size())
        return m_themeCells[cell];
    return m_standardCells.value(cell - m_themeCells.size());
}

void ColorWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int cell = CellAt(event->pos());
    // Off the cells the number is -1, so colour and rectangle turn invalid and the frame goes.
    m_hovered = CellColor(cell);
    m_hoverRect = CellRect(cell);
    update();
}

void ColorWidget::mouseReleaseEvent(QMouseEvent *event)
{
    const int cell = CellAt(event->pos());
    if (cell >= 0) {
        m_selected = CellColor(cell);
        emit colorSelected(m_selected);
    }
    // A slot may have hidden the panel by now; without this reset the old frame would show at the
    // next opening.
    m_hovered = QColor();
    m_hoverRect = QRect();
    update();
}
