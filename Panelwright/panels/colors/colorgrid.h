/*
 * Declares the widget side of a colour chooser: callers configure it through properties and
 * setters, hand it a colour list, and learn about the user's choice through signals. The list is
 * held as a bare pointer and read again on each count() call, so it must stay alive and in place
 * for as long as the widget uses it. The static functions return lists in the pointer type that
 * setColors() takes.
 */
#pragma once

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

// A grid of colour cells: hovering highlights a cell, a click or Return picks
// it, the arrow keys move through it. The colour list is shared, never owned.
class ColorGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize)
    Q_PROPERTY(int widthInCells READ widthInCells WRITE setWidthInCells)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool pickByDrag READ pickByDrag WRITE setPickByDrag)
    Q_PROPERTY(ClickMode clickMode READ clickMode WRITE setClickMode)
public:
    enum ClickMode { PickOnPress, PickOnRelease };
    Q_ENUM(ClickMode)

    explicit ColorGrid(QWidget *parent = nullptr);

    int cellSize() const { return m_cellSize; }
    void setCellSize(int size);
    int widthInCells() const { return m_widthInCells; }
    void setWidthInCells(int width);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool pickByDrag() const { return m_pickByDrag; }
    // This setter and setClickMode() only store the value: they neither repaint nor change the
    // size.
    void setPickByDrag(bool on) { m_pickByDrag = on; }
    ClickMode clickMode() const { return m_clickMode; }
    void setClickMode(ClickMode mode) { m_clickMode = mode; }

    // Takes a shared list; nullptr is ignored.
    void setColors(const QList<QColor> *colors);
    const QList<QColor> *colors() const { return m_colors; }
    int heightInCells() const;
    int currentIndex() const;
    // Like lastPicked(), this returns an invalid QColor until a colour has been stored, so check
    // isValid() before using the result.
    QColor lastHighlighted() const { return m_highlighted; }
    QColor lastPicked() const { return m_picked; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static const QList<QColor> *cube32Colors();
    static const QList<QColor> *cube64Colors();
    static const QList<QColor> *palette48Colors();
    static const QList<QColor> *qtGlobalColors();
    static const QList<QColor> *svgColors();

signals:
    void highlighted(const QColor &color);
    void picked(const QColor &color);
    void accepted();
    void rejected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // A null list counts as empty, so an index checked against count() is never used to read
    // through a null pointer.
    int count() const { return m_colors ? m_colors->size() : 0; }
    void redraw();
    void highlightIndex(int index);
    void pickHighlighted();

    int m_cellSize = 16;
    int m_widthInCells = 32;
    bool m_autoSize = false;
    bool m_pickByDrag = true;
    ClickMode m_clickMode = PickOnPress;
    // Has no initializer here, unlike the plain values around it, so the constructor must set it
    // before count() runs.
    const QList<QColor> *m_colors;
    // The position starts at -1 in all three fields, a value that no cell of a list counted from 0
    // can have.
    int m_row = -1;
    int m_column = -1;
    int m_index = -1;
    QColor m_highlighted;
    QColor m_picked;
    QPixmap m_picture;
};
