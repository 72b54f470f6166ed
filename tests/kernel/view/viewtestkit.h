/*
 * Builds small documents for view tests: a model with three layers, pages inserted into it and
 * coloured rectangles that record how they were painted. A test gets a page from addPage, passes
 * it to fill, lets a view paint, and then reads the counter and mode that Paint left in the
 * returned shape. LayerSet makes the matching layer masks from plain ids.
 */
#pragma once

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

#include <memory>

// A filled rectangle of one colour, drawn in device pixels at the shape
// painter's offset, as a page view places its shapes.
class FillShape : public CGVDrawShape
{
public:
    FillShape(const GVPRect& rect, QRgb color, quint8 layer = 0)
        : m_nColor(color)
    {
        NbcSetSnapRect(rect);
        m_nLayer = layer;
    }
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        // Recorded before the device is looked at, so a call without an active QPainter still
        // counts. Both records are mutable because Paint is const.
        ++m_nPaints;
        m_nLastMode = info.nPaintMode;
        if (QPainter* dc = painter.mpPainter->GetDC()) {
            if (dc->isActive()) {
                const GVPRect& r = m_rcSnap;
                const GVPPoint o = painter.GetOffset();
                // A QRect made of two points includes both corners, so a snap rectangle from 0 to
                // 9 covers ten pixels across.
                dc->fillRect(QRect(QPoint(r.left + o.x, r.top + o.y), QPoint(r.right + o.x, r.bottom + o.y)),
                             QColor(m_nColor));
            }
        }
        return 1;
    }
    QRgb m_nColor;
    mutable int m_nPaints = 0;
    mutable quint16 m_nLastMode = 0;
};

// A model with the layers "A" (id 0), "B" (id 1) and "Controls".
struct ViewModel
{
    ViewModel()
        : model(new CGVDataModel)
    {
        model->GetLayerAdmin().NewLayer("A");
        model->GetLayerAdmin().NewLayer("B");
        model->GetLayerAdmin().NewLayer("Controls");
    }
    CGVPage* addPage(int w, int h, QRgb back = 0xFFFFFF, bool master = false)
    {
        CGVPage* page = model->AllocPage(master ? 1 : 0);
        page->SetSize(GVPSize(w, h));
        page->SetBackColor(GVPColor(back));
        if (master)
            model->InsertMasterPage(page);
        else
            model->InsertPage(page);
        return page;
    }
    static FillShape* fill(CGVPage* page, const GVPRect& r, QRgb color, quint8 layer = 0)
    {
        auto* shape = new FillShape(r, color, layer);
        page->InsertObject(shape);
        return shape;
    }
    std::unique_ptr<CGVDataModel> model;
};

inline GVSetOfByte LayerSet(std::initializer_list<int> ids)
{
    GVSetOfByte set;
    // One bit per layer, eight to a byte: id 10 sets bit 2 of byte 1, the value 4. Ids must be
    // non-negative and fit the array.
    for (int id : ids)
        set.aData[id / 8] |= quint8(1u << (id % 8));
    return set;
}
