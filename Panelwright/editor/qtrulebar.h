#pragma once

#include <QtCore/QPoint>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class TView;

// A ruler beside the page editor's viewport: ticks and numbers for the range
// of page coordinates it was last given, and a red line at the pointer.
class QtRuleBar : public QWidget
{
    Q_OBJECT
public:
    // Orientation 1 draws a horizontal ruler, any other value a vertical one.
    QtRuleBar(int orientation, TView *view, QWidget *parent = nullptr);

    // Lower may exceed upper: the ruler then counts the other way. The caller
    // repaints; true when the range is not the one held.
    bool setRange(double lower, double upper, double maxSize);
    void updatePosition(const QPoint &pos);

    double lower() const { return m_lower; }
    double upper() const { return m_upper; }
    double maxSize() const { return m_maxSize; }
    QPoint position() const { return m_pos; }
    int orientation() const { return m_orientation; }
    // The scale table entry the ruler takes for its ticks: units per major tick.
    static double MajorStep(double pixelsPerUnit, double maxSize, int fontHeight);
    // A tick number as the ruler writes it: "2k" for multiples of 1000 from 2000.
    static QString NumberText(int n);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // The ticks and numbers that reach into area.
    void DrawTicks(QPainter &painter, const QRect &area);

    int m_orientation;
    QPoint m_pos;
    QColor m_background = QColor(255, 255, 255);
    TView *m_view;
    double m_lower = 0;
    double m_upper = 0;
    double m_maxSize = 0;
};

// The square where the two rulers meet; a double click on it adds a help
// line to the page in front.
class QtCornerBox : public QWidget
{
    Q_OBJECT
public:
    explicit QtCornerBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};
