#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>

class QAction;
class QGridLayout;
class QMenu;
class QSize;
class QToolButton;
class QWidget;

// The drop-down board the fill and colour pickers share: a grid of swatch
// buttons in the picker's menu, with buttons above and below it. The arrow
// keys move between the buttons, Return or Space chooses the one in focus.
class SwatchBoard : public QObject
{
    Q_OBJECT
public:
    // Sets a vertical layout on the menu and adds the grid's widget to it.
    explicit SwatchBoard(QMenu *menu);
    // A board in a new drop-down menu of the button, which shows the menu
    // from its arrow.
    static SwatchBoard *OnButton(QToolButton *button);

    // A button of its own row, above the grid or (after the grid's swatches
    // are added) below it.
    void AddRowButton(QToolButton *button);
    // An auto-raise swatch of fixed size bound to the action, at its cell.
    QToolButton *AddSwatch(QAction *action, const QSize &size, int row, int column);
    // The "None" button above the grid: bound to the action, 20 pixels high.
    QToolButton *AddNoneButton(QAction *none, int width);
    // A full grid of swatches; make gives the action of entry row * columns + column.
    void AddSwatches(int rows, int columns, const QSize &size,
                     const std::function<QAction *(int entry)> &make);

    QWidget *Board() const { return m_board; }
    QGridLayout *Grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Move(QToolButton *from, int key);

    QMenu *m_menu;
    QWidget *m_board;
    QGridLayout *m_grid;
    // Buttons by rows as the keys see them: top buttons, grid rows, bottom.
    QList<QList<QToolButton *>> m_rows;
    int m_gridFirstRow = -1;
};
