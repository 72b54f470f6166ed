#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

class ColorWidget;
class QMenu;

// Push button showing a colour as a swatch and as "#RRGGBB" text, with the
// alpha as two more digits when it is not 255.
// Its menu holds the theme-colour panel and a "More Colors..." button.
class CGVColorPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CGVColorPushButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }

    ColorWidget *colorWidget() const { return m_widget; }
    QPushButton *moreColorsButton() const { return m_more; }

    static QString colorText(const QColor &color);
    static QPixmap swatch(const QColor &color);

public slots:
    void widgetColorChanged(const QColor &color);
    void runColorDialog();

signals:
    void colorChanged(const QColor &color);

private:
    void ShowColor(const QColor &color);

    QColor m_color;
    QMenu *m_menu;
    ColorWidget *m_widget;
    QPushButton *m_more;
};
