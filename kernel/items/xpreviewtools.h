#ifndef XPREVIEWTOOLS_H
#define XPREVIEWTOOLS_H

#include <QtCore/QtGlobal>

#include <memory>

enum MapUnit : qint32;

class CDC;
class CGVItemPool;
class FXPainter;
class FXVirPainter;
class GVPRect;
class GVPXItemSet;
class QImage;
class QPen;
class XFillAttrSetItem;
class XLineAttrSetItem;

// What an attribute list draws its previews with: an off-screen painter whose
// drawing context is opened on the preview image, the shape painter over it,
// and attribute sets over the list's pool.
//
// The device painter keeps its pixel mapping whatever map mode it is given,
// so a map unit is set on the drawing context instead: logical coordinates
// in that unit land on the image's pixels, a pixel counted as 1/72 inch.
class XPreviewTools
{
public:
    // The line set is made only when withLine is set (line ends and dashes).
    XPreviewTools(CGVItemPool* pool, int width, int height, bool withLine);
    ~XPreviewTools();
    XPreviewTools(const XPreviewTools&) = delete;
    XPreviewTools& operator=(const XPreviewTools&) = delete;

    // One preview drawn in the unit with the tools kept in slot, made there
    // on first use: draw(tools, fresh) is told so, to put the attributes that
    // stay. The tools are dropped afterwards when dropTools is non-zero; the
    // image is the caller's.
    template <class TDraw>
    static QImage* Render(std::unique_ptr<XPreviewTools>& slot, CGVItemPool* pool, int width, int height,
                          bool withLine, MapUnit unit, int dropTools, TDraw draw);

    // A new preview on a white image, drawn in the unit.
    void Begin(MapUnit unit);
    void SetMapUnit(MapUnit unit);
    // A copy of the drawn image, owned by the caller.
    QImage* End();

    // The whole preview, and a pixel rectangle, in the current unit.
    GVPRect GetArea() const;
    GVPRect PixelToLogic(const GVPRect& pixels) const;
    qint64 PixelToLogic(qint64 pixels) const;

    FXVirPainter& GetDevice() const { return *m_pDevice; }
    FXPainter& GetPainter() const { return *m_pPainter; }
    GVPXItemSet& GetFillSet() const;
    // Only for tools made with the line set.
    GVPXItemSet& GetLineSet() const;
    // The pen of the painter's line attributes: colour, style and dash
    // pattern as the painter took them from the line set, width from the set.
    // It is cosmetic, at least one pixel wide, so that a thin line keeps its
    // colour and its pattern keeps the lengths of the current unit.
    QPen GetLinePen() const;

private:
    QImage* m_pImage;
    CDC* m_pDC = nullptr;
    FXVirPainter* m_pDevice;
    FXPainter* m_pPainter;
    XFillAttrSetItem* m_pFillAttr;
    XLineAttrSetItem* m_pLineAttr = nullptr;
    MapUnit m_eUnit;
    // Pixels per logical unit.
    double m_fScale = 1.0;
};

template <class TDraw>
QImage* XPreviewTools::Render(std::unique_ptr<XPreviewTools>& slot, CGVItemPool* pool, int width, int height,
                              bool withLine, MapUnit unit, int dropTools, TDraw draw)
{
    const bool fresh = !slot;
    if (fresh)
        slot.reset(new XPreviewTools(pool, width, height, withLine));
    slot->Begin(unit);
    draw(*slot, fresh);
    QImage* image = slot->End();
    if (dropTools)
        slot.reset();
    return image;
}

#endif // XPREVIEWTOOLS_H
