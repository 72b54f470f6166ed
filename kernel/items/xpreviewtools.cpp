/*
 * Draws small previews on an off-screen image and hands out copies of it. Begin whitens the image,
 * opens a drawing context on it when none is open and sets the map unit; the caller then draws
 * through the device and the painter, and End closes the context and returns the copy. The unit
 * becomes a scale on that context, and the same scale turns line widths and dashes into pixels for
 * the pen. The image, painters and attribute sets outlive a preview; the context does not.
 */
#include "kernel/items/xpreviewtools.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvpxitemset.h"
#include "kernel/items/gvsetitem.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/mapmode.h"

#include <QtGui/QImage>
#include <QtGui/QPen>
#include <QtCore/QVector>

XPreviewTools::XPreviewTools(CGVItemPool* pool, int width, int height, bool withLine)
    : m_pImage(new QImage(qMax(width, 1), qMax(height, 1), QImage::Format_ARGB32_Premultiplied)),
      m_pDevice(new FXVirPainter(0)), m_pPainter(new FXPainter(m_pDevice)), m_pFillAttr(new XFillAttrSetItem(pool)),
      m_pLineAttr(withLine ? new XLineAttrSetItem(pool) : nullptr), m_eUnit(MAP_PIXEL)
{
}

XPreviewTools::~XPreviewTools()
{
    // Still open only when a Begin had no End after it.
    if (m_pDC) {
        m_pDevice->SetDC(nullptr);
        delete m_pDC;
    }
    delete m_pLineAttr;
    delete m_pFillAttr;
    delete m_pPainter;
    delete m_pDevice;
    delete m_pImage;
}

void XPreviewTools::Begin(MapUnit unit)
{
    m_pImage->fill(Qt::white);
    if (!m_pDC) {
        m_pDC = new CDC(m_pImage);
        m_pDevice->SetDC(m_pDC);
    }
    // The last preview's pen and brush went to the core painter behind the
    // device's back: hand it the device's own colours again.
    m_pDevice->ImplInitLineColor();
    m_pDevice->ImplInitFillColor();
    SetMapUnit(unit);
}

void XPreviewTools::SetMapUnit(MapUnit unit)
{
    m_eUnit = unit;
    // Taken from a large count for precision.
    const double perPixel = double(PixelToLogic(1000000)) / 1000000.0;
    // If 1000000 pixels make 35277778 units, a pixel is about 35.28 units and the scale about
    // 0.0283.
    m_fScale = perPixel > 0.0 ? 1.0 / perPixel : 1.0;
    if (!m_pDC)
        return;
    // scale() multiplies onto the present transform, so without the reset a second unit would
    // compound with the first.
    m_pDC->resetTransform();
    m_pDC->scale(m_fScale, m_fScale);
}

QImage* XPreviewTools::End()
{
    if (m_pDC) {
        m_pDevice->SetDC(nullptr);
        m_pDC->end();
        delete m_pDC;
        m_pDC = nullptr;
    }
    // The copy shares its pixels until the next fill detaches m_pImage, so a later preview does
    // not overwrite the caller's.
    return new QImage(*m_pImage);
}

qint64 XPreviewTools::PixelToLogic(qint64 pixels) const
{
    return GVBasePainter::LogicToLogic(pixels, MAP_PIXEL, m_eUnit);
}

GVPRect XPreviewTools::PixelToLogic(const GVPRect& pixels) const
{
    return GVPRect(int(PixelToLogic(pixels.left)), int(PixelToLogic(pixels.top)), int(PixelToLogic(pixels.right)),
                   int(PixelToLogic(pixels.bottom)));
}

GVPRect XPreviewTools::GetArea() const
{
    return PixelToLogic(GVPRect(0, 0, m_pImage->width(), m_pImage->height()));
}

GVPXItemSet& XPreviewTools::GetFillSet() const
{
    return m_pFillAttr->GetItemSet();
}

GVPXItemSet& XPreviewTools::GetLineSet() const
{
    return m_pLineAttr->GetItemSet();
}

QPen XPreviewTools::GetLinePen() const
{
    const qint32 style = m_pPainter->GetLineStyle();
    if (style == 0)
        return QPen(Qt::NoPen);
    const qint32 width = m_pLineAttr ? static_cast<const XLineWidthItem&>(GetLineSet().Get(1002)).GetValue() : 0;
    // At a scale of 0.0283 a width of 100 rounds to 3 pixels; a width of 0 is raised to 1.
    const qreal pixels = qMax<qreal>(1.0, qRound(qMax(width, 0) * m_fScale));
    QPen pen(UColor(m_pPainter->GetLineColor()), pixels, Qt::SolidLine, Qt::FlatCap);
    pen.setCosmetic(true);
    const qint64* dash = m_pPainter->GetDashArray();
    const quint16 count = m_pPainter->GetDashCount();
    if (style == 2 && dash && count > 2) {
        // Qt counts the pattern in pen widths; the painter's entries end with a 0.
        QVector<qreal> pattern;
        // At that scale an entry of 200 is 5.66 pixels, or 1.89 widths of a 3 pixel pen.
        for (quint16 i = 0; i + 1 < count; ++i)
            pattern.append(qMax<qreal>(qreal(dash[i]) * m_fScale / pixels, 0.01));
        // Qt wants dashes and gaps in pairs; with an odd count the pen stays solid.
        if (pattern.size() % 2 == 0)
            pen.setDashPattern(pattern);
    }
    return pen;
}
