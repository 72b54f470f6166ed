// Writes the 36 built-in fill textures atext1.jpg ... atext36.jpg into the
// current folder. Build and run from this folder:
//   g++ -std=c++17 -fPIC genfillimages.cpp -o /tmp/genfillimages \
//       $(pkg-config --cflags --libs Qt5Gui) && /tmp/genfillimages
// The patterns are drawn here from simple geometry, so the output is the
// same on every run.
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtCore/QtMath>

// Edge length in pixels. The steps of 8, 16 and 32 below divide it evenly, so those patterns meet
// at the tile edges.
static const int kSize = 64;

// One ink per group of six images; the index is i / 6 in main.
static const QColor kInk[] = {
    QColor(47, 117, 181), QColor(160, 82, 45), QColor(34, 139, 34), QColor(128, 0, 128),
    QColor(205, 133, 63), QColor(70, 70, 70),
};
static const QColor kPaper[] = {
    QColor(230, 240, 250), QColor(250, 235, 215), QColor(235, 250, 235), QColor(245, 230, 245),
    QColor(255, 248, 220), QColor(220, 220, 220),
};

// Expects a painter on a kSize square image. Kinds 0 to 4 have their own case; other values draw
// the weave.
static void drawPattern(QPainter& p, int kind, const QColor& ink, const QColor& paper)
{
    // Covers the whole image first, because a new QImage has undefined pixels.
    p.fillRect(0, 0, kSize, kSize, paper);
    p.setPen(QPen(ink, 2));
    p.setBrush(ink);
    switch (kind) {
    case 0: // horizontal stripes
        for (int y = 0; y < kSize; y += 8)
            p.fillRect(0, y, kSize, 4, ink);
        break;
    case 1: // checkerboard
        // Odd rows start one square in: y = 16 gives x = 16 and 48.
        for (int y = 0; y < kSize; y += 16)
            for (int x = (y / 16 % 2) * 16; x < kSize; x += 32)
                p.fillRect(x, y, 16, 16, ink);
        break;
    case 2: // dots
        p.setRenderHint(QPainter::Antialiasing);
        // The first centre is (8, 8), the middle of its 16-pixel cell.
        for (int y = 4; y < kSize; y += 16)
            for (int x = 4; x < kSize; x += 16)
                p.drawEllipse(QPointF(x + 4, y + 4), 3.5, 3.5);
        break;
    case 3: // bricks
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row < 4; ++row) {
            const int y = row * 16;
            p.drawLine(0, y, kSize, y);
            // Odd rows shift their joints by half a brick, to 16 and 48.
            for (int x = (row % 2) * 16; x <= kSize; x += 32)
                p.drawLine(x, y, x, y + 16);
        }
        break;
    case 4: // waves
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the open path would be filled with ink.
        p.setBrush(Qt::NoBrush);
        for (int y = 8; y < kSize; y += 16) {
            QPainterPath path(QPointF(0, y));
            // Two full sine periods fit into 64 pixels, so the wave has the same height at both
            // edges.
            for (int x = 1; x <= kSize; ++x)
                path.lineTo(x, y + 4 * qSin(x * 2 * M_PI / kSize * 2));
            p.drawPath(path);
        }
        break;
    default: // diagonal weave
        p.setBrush(Qt::NoBrush);
        // Starts one tile to the left so that slanted lines also cover the lower corners.
        for (int d = -kSize; d < 2 * kSize; d += 12) {
            p.drawLine(d, 0, d + kSize, kSize);
            p.drawLine(d + kSize, 0, d, kSize);
        }
        break;
    }
}

int main(int argc, char** argv)
{
    // Must precede QGuiApplication, which picks its platform plugin on construction; no display is
    // then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 0; i < 36; ++i) {
        QImage img(kSize, kSize, QImage::Format_RGB32);
        QPainter p(&img);
        // For i = 7 this is the checkerboard with ink 1 on paper 2. Within one ink group the six
        // kinds get six different papers.
        drawPattern(p, i % 6, kInk[i / 6], kPaper[(i / 6 + i % 6) % 6]);
        // Finishes painting before the image is saved.
        p.end();
        const QString name = QStringLiteral("atext%1.jpg").arg(i + 1);
        // The first failed save ends the run; files already written stay.
        if (!img.save(name, "JPG", 90))
            return 1;
    }
    return 0;
}
