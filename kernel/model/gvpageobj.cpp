/*
 * Draws another page of the model as a thumbnail inside this shape's rectangle and keeps it up to
 * date. SetModel makes the shape listen to its model, and Notify turns hints about the shown page
 * or one of its master pages into repaints. Paint calls PaintContent for the miniature and then
 * draws the frame. m_bPainting guards against endless recursion when pages show each other. The
 * shown page is held by number and looked up at each use, so a page that does not exist leaves no
 * dangling pointer.
 */
#include "kernel/model/gvpageobj.h"

#include "kernel/geometry/geostat.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/baseproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvxpaintinforec.h"

#include <QtCore/QDataStream>
#include <QtGui/QBrush>

namespace {

// Edges count both ends; one less instead of one more when reversed.
long Extent(int from, int to, bool empty)
{
    if (empty)
        return 0;
    const long d = long(to) - from;
    return d >= 0 ? d + 1 : d - 1;
}

// One bit per layer, eight to a byte: layer 10 is bit 2 of byte 1. Numbers from 256 up lie outside
// the set and count as absent.
bool HasLayer(const GVSetOfByte& set, quint16 layer)
{
    return layer < 256 && (set.aData[layer / 8] & (1u << (layer % 8)));
}

bool IsEmpty(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// A list's shapes stay inside the page rectangle, or there are none.
bool FitsPage(const GVPObjList& list, const GVPRect& page)
{
    const GVPRect& bound = list.GetAllObjBoundRect();
    return IsEmpty(bound) || page.IsInside(bound);
}

} // namespace

CGVPageObj::CGVPageObj(quint16 page)
    : m_nPageNum(page)
{
    // Must equal GetObjIdentifier, since the shape list's Load rejects a shape whose m_nObjType
    // differs from the identifier it was listed under.
    m_nObjType = 24;
}

CGVPageObj::CGVPageObj(const GVPRect& rect, quint16 page)
    : CGVPageObj(page)
{
    NbcSetLogicRect(rect);
}

CGVPageObj::~CGVPageObj()
{
    EndListeningAll();
}

// The address of this function is the type tag that Type returns and IsOf compares. Calling it
// creates nothing.
CGVDrawShape* CGVPageObj::CreateType()
{
    return nullptr;
}

bool CGVPageObj::IsOf(GVPShapeType type)
{
    return type == &CGVPageObj::CreateType || type == &CGVDrawShape::CreateType;
}

GVPShapeType CGVPageObj::Type() const
{
    return &CGVPageObj::CreateType;
}

bool CGVPageObj::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

// Hint kind 6 repaints whatever page it names. Other hints count only while the shape is inserted
// in a model, and not when they concern the shape itself or the page it stands on.
void CGVPageObj::Notify(CGVBroadcaster&, const CGVBaseHint& base)
{
    if (!base.IsA(&CGVHint::CreateType))
        return;
    const auto& hint = static_cast<const CGVHint&>(base);
    if (hint.m_nKind == 6) {
        SendRepaintBroadcast(0);
        return;
    }
    if (hint.m_pShape == this || !m_pModel || !m_bInserted || !hint.m_pPage || hint.m_pPage == m_pPage)
        return;
    const CGVPage* shown = m_pModel->GetPage(m_nPageNum);
    if (!shown)
        return;
    if (hint.m_nKind == 7 || hint.m_nKind == 11)
        return;
    if (hint.m_pPage == shown) {
        SendRepaintBroadcast(0);
        return;
    }
    if (!hint.m_pPage->IsMasterPage())
        return;
    // A change on a master page matters only if the shown page uses that master, so its number is
    // looked for among the shown page's masters.
    const quint16 masterNum = hint.m_pPage->GetPageNum();
    for (quint16 i = 0; i < shown->GetMasterPageCount(); ++i) {
        if (shown->GetMasterPageNum(i) == masterNum) {
            SendRepaintBroadcast(0);
            return;
        }
    }
}

yplx::properties::BaseProperties* CGVPageObj::CreateObjectSpecificProperties()
{
    return new yplx::properties::PageProperties(*this);
}

QString CGVPageObj::GetBaseName() const
{
    return QStringLiteral("page");
}

void CGVPageObj::SetModel(CGVDataModel* model)
{
    CGVDataModel* old = m_pModel;
    CGVDrawShape::SetModel(model);
    // Compared after the base call, so that setting the same model again neither drops nor doubles
    // the listening.
    if (old == m_pModel)
        return;
    if (old)
        EndListening(*old);
    if (m_pModel)
        StartListening(*m_pModel);
}

// Bits are only cleared here, so the caller must have filled the array first. The masks keep the
// low four bits of the first byte, bit 6 of the second, and clear bits 0, 2 and 3 of the third.
void CGVPageObj::TakeObjInfo(quint8 (&info)[3]) const
{
    info[0] &= 0x0F;
    info[1] &= 0x40;
    info[2] &= 0xF2;
}

const GVPRect& CGVPageObj::GetBoundRect() const
{
    return CGVDrawShape::GetCurrentBoundRect();
}

const GVPRect& CGVPageObj::GetSnapRect() const
{
    return CGVDrawShape::GetLastBoundRect();
}

void CGVPageObj::NbcSetSnapRect(const GVPRect& rect)
{
    CGVDrawShape::NbcSetSnapRect(rect);
}

const GVPRect& CGVPageObj::GetLogicRect() const
{
    return CGVDrawShape::GetLogicRect();
}

void CGVPageObj::NbcSetLogicRect(const GVPRect& rect)
{
    CGVDrawShape::NbcSetLogicRect(rect);
}

void CGVPageObj::TakeXorPoly(YPLXPolyPolygon& poly, int detail) const
{
    CGVDrawShape::TakeXorPoly(poly, detail);
}

void CGVPageObj::TakeContour(YPLXPolyPolygon& contour) const
{
    contour.Clear();
}

CGVDrawShape& CGVPageObj::operator=(const CGVDrawShape& src)
{
    if (this == &src)
        return *this;
    CGVDrawShape::operator=(src);
    // A source of another shape type has no page number, and this shape then keeps its own.
    if (src.IsA(&CGVPageObj::CreateType))
        m_nPageNum = static_cast<const CGVPageObj&>(src).m_nPageNum;
    return *this;
}

void CGVPageObj::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Page");
    CGVDrawShape::TakeObjNameSingul(s);
}

void CGVPageObj::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Page");
}

// The record's int16 carries the page number; records that wrote 0 show page 0.
void CGVPageObj::WriteData(QDataStream& s)
{
    // ReadData takes the base part and the number in this same order. Numbers above 32767 survive
    // the signed field: 40000 is written as -25536 and cast back to 40000.
    CGVDrawShape::WriteData(s);
    s << qint16(m_nPageNum);
}

void CGVPageObj::ReadData(QDataStream& s)
{
    CGVDrawShape::ReadData(s);
    qint16 page = 0;
    s >> page;
    m_nPageNum = s.status() == QDataStream::Ok ? quint16(page) : 0;
}

int CGVPageObj::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    CGVPageView* pageView = m_pModel ? m_pModel->GetPaintingPageView() : nullptr;
    CGVDrawShape* before = nullptr;
    if (pageView) {
        // Thumbnails nest, so the object that was being painted before is remembered and put back
        // at the end instead of being reset to null.
        before = pageView->GetPaintingPageObj();
        pageView->SetPaintingPageObj(const_cast<CGVPageObj*>(this));
    }
    const CGVPage* shown = m_pModel ? m_pModel->GetPage(m_nPageNum) : nullptr;
    // The shape is already being painted further up the call stack. If a thumbnail on page 1 shows
    // page 2 and one there shows page 1, the first is reached again here and draws just its frame,
    // which ends the recursion.
    if (shown && m_bPainting) {
        PrepareDC(painter);
        painter.OnDrawRect(GetLogicRect());
        painter.OnDrawRect(GetLogicRect());
        PaintGluePoints(painter, info);
    } else {
        if (shown) {
            m_bPainting = 1;
            PaintContent(painter, info, *shown);
            m_bPainting = 0;
        }
        // A page that does not exist has no content to draw, and its frame appears only for output
        // kind 1.
        if (shown || (painter.mpPainter && painter.mpPainter->GetOutputKind() == 1)) {
            PrepareDC(painter);
            // Over the miniature the frame is an outline; a fill would hide it.
            if (shown)
                painter.SetBrush(QBrush(Qt::NoBrush));
            painter.OnDrawRect(GetLogicRect());
        }
        PaintGluePoints(painter, info);
    }
    if (pageView)
        pageView->SetPaintingPageObj(before);
    // A thumbnail never stops the painting of the shapes above it.
    return 1;
}

void CGVPageObj::PaintContent(FXPainter& painter, const GVXPaintInfoRec& info, const CGVPage& shown) const
{
    const GVPSize size = shown.GetSize();
    const GVPRect pageRect(0, 0, size.cx, size.cy);
    // Clipping is set up only when the shown page or one of its masters has shapes reaching beyond
    // the page rectangle. The search stops at the first such list.
    bool clip = !FitsPage(shown, pageRect);
    for (quint16 i = 0; i < shown.GetMasterPageCount() && !clip; ++i) {
        if (const CGVPage* master = m_pModel->GetMasterPage(shown.GetMasterPageNum(i)))
            clip = !FitsPage(*master, pageRect);
    }

    const GVPRect& rect = GetLogicRect();
    const bool rectEmpty = IsEmpty(rect);
    // Both extents count their end points. A rectangle from 100 to 299 is 200 wide and a page of
    // size 999 runs from 0 to 999, thus 1000, which gives a scale of 1/5. A reversed rectangle
    // gives a negative scale and so a mirrored picture.
    YPLFraction scaleX(Extent(rect.left, rect.right, rectEmpty), Extent(0, pageRect.right, false));
    YPLFraction scaleY(Extent(rect.top, rect.bottom, rectEmpty), Extent(0, pageRect.bottom, false));
    Kuerzen(scaleX, 10);
    Kuerzen(scaleY, 10);

    // The device painter keeps its pixel mapping, so the thumbnail's origin,
    // scale and page clip go onto the drawing context and come off again.
    CDC* dc = painter.mpPainter ? painter.mpPainter->GetDC() : nullptr;
    const bool mapped = dc && dc->isActive();
    if (mapped) {
        dc->save();
        // The translation must come before the scale. In the other order the offset would be
        // scaled too, and a left edge of 100 at scale 1/5 would land at 20.
        dc->translate(rect.left, rect.top);
        dc->scale(double(scaleX), double(scaleY));
        // QRect takes a width and height, hence one more than the size to include the last
        // coordinate. Intersecting keeps any clip that an enclosing thumbnail has set.
        if (clip)
            dc->setClipRect(QRect(0, 0, size.cx + 1, size.cy + 1), Qt::IntersectClip);
    }

    GVXPaintInfoRec sub = info;
    // The caller's rectangles do not refer to the shown page's own coordinates, so the copy for
    // the nested painting starts with fresh ones.
    sub.aDirtyRect = GVPRect();
    sub.aCheckRect = GVPRect();
    const quint16 baseMode = quint16(info.nPaintMode & ~(GVX_PAINTMODE_MASTERPAGE | GVX_PAINTMODE_GLUEPOINTS |
                                                         GVX_PAINTMODE_THUMBNAIL)) |
                             GVX_PAINTMODE_THUMBNAIL;
    CGVDrawShape* background = shown.GetBackgroundObj();

    // A non-null visible set marks a master page's list. There the shown page's background object,
    // if it has one, is painted in place of the master's object 0 and skips the layer tests. Other
    // master shapes need their layer in both the paint layers and the visible set, the page's own
    // shapes in the paint layers only.
    auto paintList = [&](const CGVPage& list, const GVSetOfByte* visible) {
        for (unsigned long i = 0; i < list.count(); ++i) {
            CGVDrawShape* shape = list.GetObj(i);
            if (visible && i == 0 && background) {
                // Fitted to the shown page before painting; the bound is recalculated only when
                // the rectangle really differs.
                if (background->GetLogicRect() != pageRect) {
                    background->NbcSetLogicRect(pageRect);
                    background->RecalcBoundRect();
                }
                background->DoPreProp();
                background->Paint(painter, sub);
                continue;
            }
            if (!HasLayer(sub.aPaintLayer, shape->GetLayer()))
                continue;
            if (visible && !HasLayer(*visible, shape->GetLayer()))
                continue;
            shape->DoPreProp();
            shape->Paint(painter, sub);
        }
    };

    // Masters go first so that the page's own shapes lie above them. The master flag is set for
    // these lists and makes placeholder thumbnails on them skip their painting.
    for (quint16 i = 0; i < shown.GetMasterPageCount(); ++i) {
        const CGVMasterPageDescriptor& desc = shown.GetMasterPageDescriptor(i);
        const CGVPage* master = m_pModel->GetMasterPage(desc.GetPageNum());
        if (!master)
            continue;
        sub.nPaintMode = baseMode | GVX_PAINTMODE_MASTERPAGE;
        paintList(*master, &desc.GetVisibleLayers());
    }
    sub.nPaintMode = baseMode;
    paintList(shown, nullptr);

    // Pairs with the save above under the same condition, so any return added in between must
    // restore the context too.
    if (mapped)
        dc->restore();
}
