#pragma once

// A window of known colour blocks over the whole 640 x 480 test screen, so
// that what the screen colour picker reads can be told from the layout.

#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

class ColorBlocks : public QWidget
{
public:
    static constexpr int kSide = 160;

    ColorBlocks()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
    {
        setGeometry(0, 0, 4 * kSide, 3 * kSide);
    }

    // The colour shown at a point of the screen; black off the screen.
    static QColor at(int x, int y)
    {
        static const QRgb blocks[3][4] = {
            {qRgb(200, 100, 50), qRgb(0, 0, 255), qRgb(0x12, 0x34, 0x56), qRgb(0, 0x10, 0)},
            {qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(1, 2, 3)},
            {qRgb(0, 128, 128), qRgb(255, 255, 0), qRgb(90, 0, 90), qRgb(17, 34, 51)},
        };
        if (x < 0 || y < 0 || x >= 4 * kSide || y >= 3 * kSide)
            return QColor(0, 0, 0);
        return QColor(blocks[y / kSide][x / kSide]);
    }

    // True once the screen shows every block.
    static bool onScreen()
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return false;
        const QImage shot = screen->grabWindow(0).toImage();
        for (int y = 0; y < 3 * kSide; y += kSide / 8) {
            for (int x = 0; x < 4 * kSide; x += kSide / 8) {
                if (!shot.valid(x, y) || QColor(shot.pixel(x, y)) != at(x, y))
                    return false;
            }
        }
        return shot.valid(639, 479) && QColor(shot.pixel(639, 479)) == at(639, 479);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c)
                painter.fillRect(c * kSide, r * kSide, kSide, kSide, at(c * kSide, r * kSide));
        }
    }
};
