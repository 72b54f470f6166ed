#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>

class QObject;
class Ui_ColorPickerWidget;

// Takes a colour from anywhere on the screen: the desktop is frozen in a
// screenshot that covers it, a magnifier and read-outs follow the mouse, and
// a click or Return stores the pixel under the cursor as the picked colour.
class ColorPickerWidget : public QDialog
{
    Q_OBJECT
public:
    explicit ColorPickerWidget(QWidget *parent = nullptr);
    ~ColorPickerWidget() override;

    // Stores the colour under the cursor as the picked colour and ends the run.
    void pickColor();

    // Where picks are stored: the designer's main window registers its
    // picked colour; without a live owner the picker keeps one of its own.
    static void SetPickedColorTarget(QObject *owner, QColor *colour);
    static QColor &PickedColorTarget();
    // The owner registered with the target, or null.
    static QObject *PickedColorOwner();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void ShowReadOut(const QPoint &at);

    Ui_ColorPickerWidget *m_ui;
    QRect m_desktop;
    QPixmap m_screenshot;
    QImage m_pixels;
    QRgb m_pixel = 0;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};
