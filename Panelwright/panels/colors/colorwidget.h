#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// Panel of 60 theme colours (ten hues, each with five shades) and ten
// standard colours, picked by a mouse release over a cell. Cell sizes follow
// the widget's font and are laid out anew on every show.
class ColorWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ColorWidget(QWidget *parent = nullptr);

    QColor selectedColor() const { return m_selected; }
    QColor hoveredColor() const { return m_hovered; }
    QRect hoverRect() const { return m_hoverRect; }

    const QList<QColor> &themeColors() const { return m_themeColors; }
    const QList<QRect> &themeCells() const { return m_themeCells; }
    QRect themeTitleRect() const { return m_themeTitle; }
    QRect themeAreaRect() const { return m_themeArea; }
    const QList<QColor> &standardColors() const { return m_standardColors; }
    const QList<QRect> &standardCells() const { return m_standardCells; }
    QRect standardTitleRect() const { return m_standardTitle; }
    QRect standardAreaRect() const { return m_standardArea; }

signals:
    void colorSelected(const QColor &color);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Layout();
    // The cell under the point (the last one holding it wins); -1 for none,
    // theme cells numbered first, then the standard ones.
    int CellAt(const QPoint &point) const;
    QColor CellColor(int cell) const;
    QRect CellRect(int cell) const;

    QColor m_selected;
    QColor m_hovered;
    QRect m_hoverRect;
    QList<QColor> m_themeColors;
    QList<QRect> m_themeCells;
    QRect m_themeTitle;
    QRect m_themeArea;
    QList<QColor> m_standardColors;
    QList<QRect> m_standardCells;
    QRect m_standardTitle;
    QRect m_standardArea;
};
