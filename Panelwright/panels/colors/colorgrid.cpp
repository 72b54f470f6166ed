/*
 * Shows a list of colours as a grid of cells that can be explored and picked by mouse or keyboard.
 * The cells are drawn once into a pixmap, and painting copies it and adds a frame around the
 * current cell. Mouse moves and arrow keys lead to highlightIndex, which sets the cell and the
 * highlighted colour; a click or Return then emits picked followed by accepted. The colour list is
 * borrowed through a pointer, not copied.
 */
#include "Panelwright/panels/colors/colorgrid.h"

#include "Panelwright/panels/colors/namedcolorset.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace {

QList<QColor> cube(const QList<int> &steps)
{
    QList<QColor> colors;
    // Sixteen greys and white come first, then the cube with blue changing fastest. Five steps
    // give 17 + 125 = 142 colours, and some greys occur twice because the cube contains them too.
    for (int v = 0; v <= 240; v += 16)
        colors << QColor(v, v, v);
    colors << QColor(255, 255, 255);
    for (int r : steps) {
        for (int g : steps) {
            for (int b : steps)
                colors << QColor(r, g, b);
        }
    }
    return colors;
}

int autoWidth(int count)
{
    // Makes the grid roughly square: 142 colours give a width of 11. The minimum of 1 keeps later
    // divisions by the width valid for an empty list.
    return qMax(1, int(std::sqrt(double(count))));
}

} // namespace

const QList<QColor> *ColorGrid::cube32Colors()
{
    // Built on the first call and kept until the program ends, so a grid can hold the returned
    // pointer; the other list functions work the same way.
    static const QList<QColor> colors = cube({0, 32, 64, 96, 128, 160, 192, 224, 255});
    return &colors;
}

const QList<QColor> *ColorGrid::cube64Colors()
{
    static const QList<QColor> colors = cube({0, 64, 128, 192, 255});
    return &colors;
}

const QList<QColor> *ColorGrid::palette48Colors()
{
    static const QList<QColor> colors = NamedColorSet::palette48().colors();
    return &colors;
}

const QList<QColor> *ColorGrid::qtGlobalColors()
{
    static const QList<QColor> colors = [] {
        QList<QColor> c;
        // The range leaves out color0 and color1, which come before black, and transparent, which
        // follows darkYellow.
        for (int g = Qt::black; g <= Qt::darkYellow; ++g)
            c << QColor(Qt::GlobalColor(g));
        return c;
    }();
    return &colors;
}

const QList<QColor> *ColorGrid::svgColors()
{
    static const QList<QColor> colors = [] {
        QList<QColor> c;
        for (const QString &keyword : QColor::colorNames())
            c << QColor(keyword);
        return c;
    }();
    return &colors;
}

ColorGrid::ColorGrid(QWidget *parent)
    : QWidget(parent)
    , m_colors(cube32Colors())
{
    // Without tracking, moves would arrive just while a button is held and hovering could not
    // highlight a cell.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    redraw();
}

void ColorGrid::setCellSize(int size)
{
    m_cellSize = qMax(8, size);
    redraw();
}

void ColorGrid::setWidthInCells(int width)
{
    // With auto size on, the next setColors replaces this width.
    m_widthInCells = qMax(1, width);
    redraw();
}

void ColorGrid::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) {
        m_widthInCells = autoWidth(count());
        redraw();
    }
}

void ColorGrid::setColors(const QList<QColor> *colors)
{
    if (!colors)
        return;
    // The list must outlive its use here. The old highlight is dropped because its index may lie
    // beyond the new list.
    m_colors = colors;
    m_index = -1;
    if (m_autoSize)
        m_widthInCells = autoWidth(count());
    redraw();
    update();
}

int ColorGrid::heightInCells() const
{
    // Rounds up so that a part-filled last row counts: 48 colours at a width of 10 give (48 + 9) /
    // 10 = 5 rows.
    return count() == 0 ? 0 : (count() + m_widthInCells - 1) / m_widthInCells;
}

int ColorGrid::currentIndex() const
{
    // A column beyond the width would otherwise pass for a cell of the next row. The result comes
    // from row and column, not m_index, so it still names the last cell after the pointer has
    // left.
    if (m_column < 0 || m_column >= m_widthInCells)
        return -1;
    const int index = m_row * m_widthInCells + m_column;
    return index >= 0 && index < count() ? index : -1;
}

QSize ColorGrid::minimumSizeHint() const
{
    // Each cell takes one extra pixel as a gap, and 3 more allow for the border: 8 cells of 12
    // pixels need 13 * 8 + 3 = 107.
    return QSize((m_cellSize + 1) * m_widthInCells + 3, (m_cellSize + 1) * heightInCells() + 3);
}

QSize ColorGrid::sizeHint() const
{
    return minimumSizeHint();
}

void ColorGrid::redraw()
{
    // Any change of colours, cell size or width has to come through here, or the stored picture no
    // longer agrees with the hit testing.
    m_picture = QPixmap(minimumSizeHint());
    QPainter painter(&m_picture);
    painter.fillRect(m_picture.rect(), palette().base());
    painter.setPen(QPen(palette().color(QPalette::Shadow), 1));
    painter.drawRect(0, 0, m_picture.width() - 2, m_picture.height() - 2);
    for (int k = 0; k < count(); ++k) {
        const int r = k / m_widthInCells;
        const int c = k % m_widthInCells;
        // With 12-pixel cells, column 3 starts at 2 + 3 * 13 = 41.
        painter.fillRect(2 + c * (m_cellSize + 1), 2 + r * (m_cellSize + 1), m_cellSize, m_cellSize, m_colors->at(k));
    }
    painter.end();
    updateGeometry();
    update();
}

void ColorGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.drawPixmap(0, 0, m_picture);
    // Painting also refreshes m_highlighted, so a repaint without a current cell leaves nothing to
    // pick.
    m_highlighted = QColor();
    if (m_index < 0 || m_index >= count())
        return;
    m_highlighted = m_colors->at(m_index);
    const int x = m_column * (m_cellSize + 1);
    const int y = m_row * (m_cellSize + 1);
    painter.setPen(QPen(palette().highlight(), 2));
    painter.drawRect(QRect(QPoint(x + 1, y + 1), QPoint(x + m_cellSize + 1, y + m_cellSize + 1)));
}

void ColorGrid::highlightIndex(int index)
{
    m_index = index;
    if (index >= 0) {
        m_row = index / m_widthInCells;
        m_column = index % m_widthInCells;
    }
    repaint();
    // A hidden widget is not painted by repaint, so the colour is set here as well for callers
    // that emit it next.
    m_highlighted = index >= 0 && index < count() ? m_colors->at(index) : QColor();
}

void ColorGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->localPos().toPoint();
    // With 12-pixel cells and a width of 8, the point (30, 15) is row 1, column 2 and so index 10.
    const int row = at.y() / (m_cellSize + 1);
    const int column = at.x() / (m_cellSize + 1);
    const int index = row * m_widthInCells + column;
    const int hit = column < m_widthInCells && index >= 0 && index < count() ? index : -1;
    // Moves within one cell stop here, which avoids repeated repaints, signals and tooltips.
    if (hit == m_index)
        return;
    m_row = row;
    m_column = column;
    highlightIndex(hit);
    QToolTip::hideText();
    if (hit < 0)
        return;
    emit highlighted(m_highlighted);
    QToolTip::showText(event->globalPos(), m_highlighted.name(), this);
    if (m_pickByDrag && (event->buttons() & Qt::LeftButton)) {
        // Dragging emits picked without accepted, so a listener that closes a menu on accepted
        // keeps it open during the drag.
        m_picked = m_highlighted;
        emit picked(m_picked);
    }
}

void ColorGrid::pickHighlighted()
{
    // No valid highlight means that the click hit no colour, and neither signal is sent.
    if (!m_highlighted.isValid())
        return;
    m_picked = m_highlighted;
    emit picked(m_picked);
    emit accepted();
}

void ColorGrid::mousePressEvent(QMouseEvent *event)
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::LeftButton && m_clickMode == PickOnPress)
        pickHighlighted();
}

void ColorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (event->button() == Qt::LeftButton && m_clickMode == PickOnRelease)
        pickHighlighted();
}

void ColorGrid::leaveEvent(QEvent *)
{
    QToolTip::hideText();
    if (m_index != -1) {
        m_index = -1;
        repaint();
    }
}

void ColorGrid::keyPressEvent(QKeyEvent *event)
{
    QToolTip::hideText();
    const int n = count();
    const int w = m_widthInCells;
    const int rows = heightInCells();
    // The arrow keys work on copies that are stored after the switch. With nothing highlighted,
    // any arrow enters at the first cell.
    int row = m_row;
    int column = m_column;
    const bool none = m_index < 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        emit rejected();
        event->accept();
        return;
    case Qt::Key_Return:
        if (!none)
            pickHighlighted();
        event->accept();
        return;
    case Qt::Key_Right:
        // Right runs through the list in reading order and goes from the last colour back to the
        // first.
        if (none || m_index + 1 >= n) {
            row = column = 0;
        } else if (++column >= w) {
            column = 0;
            ++row;
        }
        break;
    case Qt::Key_Left:
        if (none) {
            row = column = 0;
        } else if (m_index == 0) {
            // Left from the first colour goes to the last: 20 colours at a width of 8 give row 2,
            // column 3.
            row = (n - 1) / w;
            column = (n - 1) % w;
        } else if (--column < 0) {
            column = w - 1;
            --row;
        }
        break;
    case Qt::Key_Down:
        if (none) {
            row = column = 0;
        } else {
            ++row;
            // Below the last colour of a column, Down goes on at the top of the next one. With 20
            // colours at a width of 8, index 13 leads to 21, which does not exist, so the move
            // ends at row 0, column 6.
            if (row >= rows || row * w + column >= n) {
                row = 0;
                ++column;
            }
            if (column >= w || column >= n)
                row = column = 0;
        }
        break;
    case Qt::Key_Up:
        if (none) {
            row = column = 0;
        } else {
            --row;
            if (row < 0) {
                // Up from the top row goes to the bottom of the column before. With 20 colours at
                // a width of 8, index 5 tries row 2, column 4, which is index 20 and too large, so
                // it steps up to index 12.
                column = column == 0 ? (n - 1) % w : column - 1;
                row = rows - 1;
                if (row * w + column >= n)
                    --row;
                if (row < 0) {
                    row = (n - 1) / w;
                    column = (n - 1) % w;
                }
            }
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // An empty grid swallows the arrow keys without a signal, as there is no cell 0 to highlight.
    if (n == 0) {
        event->accept();
        return;
    }
    m_row = row;
    m_column = column;
    highlightIndex(row * w + column);
    emit highlighted(m_highlighted);
    event->accept();
}
