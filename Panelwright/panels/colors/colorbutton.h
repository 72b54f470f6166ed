#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>

// Tool button that shows a colour swatch; its drop-down offers a colour
// grid and the colour chooser.
class ColorButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // As setColor, without colorChanged.
    void SetColorNoSignal(const QColor &color);

signals:
    void colorChanged(const QColor &color);

private:
    // True when something changed.
    bool Apply(const QColor &color);
    void ChooseOther();

    QColor m_color = Qt::white;
};
