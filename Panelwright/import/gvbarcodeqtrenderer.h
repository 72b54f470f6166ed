#ifndef GVBARCODEQTRENDERER_H
#define GVBARCODEQTRENDERER_H

#include "gvbarcode.h"

class QPainter;

namespace gvbarcode {

// Draws every primitive in the pen colour the painter has when drawing begins;
// the painter's state is restored at the end.
class QtRenderer : public Renderer
{
public:
    QtRenderer();
    explicit QtRenderer(QPainter *painter);
    QtRenderer(const QtRenderer &) = delete;
    QtRenderer &operator=(const QtRenderer &) = delete;
    ~QtRenderer() override;

    QPainter *painter() const;
    QtRenderer &setPainter(QPainter *painter);

    void beginDrawing(double width, double height) override;
    void endDrawing() override;
    void drawLine(double x, double y, double w, double h) override;
    void drawBox(double x, double y, double w, double h) override;
    void drawText(double x, double y, double size, const std::string &text) override;
    void drawRing(double x, double y, double r, double w) override;
    void drawHexagon(double x, double y, double h) override;

private:
    struct Private;
    Private *d;
};

} // namespace gvbarcode

#endif // GVBARCODEQTRENDERER_H
