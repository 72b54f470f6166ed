#include "Panelwright/panels/swatchboard.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

SwatchBoard::SwatchBoard(QMenu *menu)
    : QObject(menu)
    , m_menu(menu)
    , m_board(new QWidget(menu))
    , m_grid(new QGridLayout(m_board))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(2);
    m_grid->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(menu);
    layout->addWidget(m_board);
    menu->installEventFilter(this);
}

SwatchBoard *SwatchBoard::OnButton(QToolButton *button)
{
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setAutoFillBackground(true);
    auto *menu = new QMenu(button);
    auto *board = new SwatchBoard(menu);
    button->setMenu(menu);
    return board;
}

void SwatchBoard::AddRowButton(QToolButton *button)
{
    auto *layout = static_cast<QVBoxLayout *>(m_menu->layout());
    button->setParent(m_menu);
    if (m_gridFirstRow < 0)
        layout->insertWidget(layout->indexOf(m_board), button);
    else
        layout->addWidget(button);
    button->installEventFilter(this);
    if (m_gridFirstRow < 0)
        m_rows.insert(0, QList<QToolButton *>{button});
    else
        m_rows.append(QList<QToolButton *>{button});
}

QToolButton *SwatchBoard::AddSwatch(QAction *action, const QSize &size, int row, int column)
{
    auto *swatch = new QToolButton(m_board);
    swatch->setAutoRaise(true);
    swatch->setFixedSize(size);
    swatch->setDefaultAction(action);
    swatch->setToolTip(QStringLiteral("white"));
    m_grid->addWidget(swatch, row, column);
    swatch->installEventFilter(this);
    if (m_gridFirstRow < 0)
        m_gridFirstRow = m_rows.size();
    const int at = m_gridFirstRow + row;
    while (m_rows.size() <= at)
        m_rows.append(QList<QToolButton *>());
    QList<QToolButton *> &cells = m_rows[at];
    while (cells.size() <= column)
        cells.append(nullptr);
    cells[column] = swatch;
    return swatch;
}

QToolButton *SwatchBoard::AddNoneButton(QAction *none, int width)
{
    auto *button = new QToolButton(m_menu);
    button->setDefaultAction(none);
    button->setFixedSize(width, 20);
    AddRowButton(button);
    return button;
}

void SwatchBoard::AddSwatches(int rows, int columns, const QSize &size,
                              const std::function<QAction *(int entry)> &make)
{
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            AddSwatch(make(row * columns + column), size, row, column);
}

bool SwatchBoard::Move(QToolButton *from, int key)
{
    int row = -1, column = -1;
    for (int r = 0; r < m_rows.size() && row < 0; ++r) {
        column = m_rows[r].indexOf(from);
        if (column >= 0)
            row = r;
    }
    if (row < 0)
        return false;
    const int dr = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    const int dc = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    int r = row + dr;
    int c = column + dc;
    if (r < 0 || r >= m_rows.size())
        return true;
    const QList<QToolButton *> &cells = m_rows[r];
    c = qBound(0, c, cells.size() - 1);
    // A short last row: the nearest cell to the left.
    while (c > 0 && !cells[c])
        --c;
    if (cells.value(c))
        cells[c]->setFocus(Qt::TabFocusReason);
    return true;
}

bool SwatchBoard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_menu) {
        // The first button takes the keys when the board drops down.
        if (event->type() == QEvent::Show && !m_rows.isEmpty() && !m_rows.first().isEmpty()
            && m_rows.first().first())
            m_rows.first().first()->setFocus(Qt::PopupFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *button = qobject_cast<QToolButton *>(watched);
    const int key = static_cast<QKeyEvent *>(event)->key();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return button && Move(button, key);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (button) {
            button->click();
            return true;
        }
        return false;
    default:
        return false;
    }
}
