#pragma once

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtWidgets/QToolButton>

class ColorWidget;
class QAction;
class QMenu;
class QPushButton;

// Tool button whose icon carries a bar of the current colour; its drop-down
// holds the theme-colour panel and a "More Colors..." button.
class ColorToolButton : public QToolButton
{
    Q_OBJECT
public:
    ColorToolButton(const QIcon &icon, const QString &text, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour without announcing it.
    void setColor(const QColor &color);

    ColorWidget *colorWidget() const { return m_widget; }
    QPushButton *moreColorsButton() const { return m_more; }

public slots:
    void widgetColorChanged(const QColor &color);
    void runColorDialog();
    void buttonTriggered();
    void refreshIcon();

signals:
    void colorChanged(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QColor m_color;
    QIcon m_baseIcon;
    QAction *m_action;
    QMenu *m_menu;
    ColorWidget *m_widget;
    QPushButton *m_more;
};

// The dialog behind "More Colors...": the standard colour dialog with the
// alpha channel, run through the dialog runner. Invalid when cancelled.
QColor RunThemeColorDialog(const QColor &initial, QWidget *parent);
