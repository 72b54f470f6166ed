/*
 * Implements a drawing page: a shape list with a size, borders, master pages, layers, a background
 * and conditions. Shapes that enter or leave the list are also entered in or taken out of the hit
 * index, and a mark on the shape records it. A change of size rebuilds that index. Repaint
 * requests go to the model through SendRepaintBroadcast, which stays silent until the page is
 * inserted. Page numbers and the fill colour are worked out on request, the latter from the page's
 * shapes, then its masters, then the back colour.
 */
#include "kernel/model/gvpage.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/conditionobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvphithelper.h"

#include <QtCore/QDataStream>
#include <QtGui/QImage>


CGVPage::CGVPage(CGVDataModel* model, int masterPage)
    : GVPObjList(model, this)
    , m_bMaster(masterPage ? 1 : 0)
    , m_aColorList(this, false)
    , m_strTitle(QStringLiteral("Title"))
    , m_pImage(new QImage)
{
    m_nListKind = masterPage ? 17 : 16;
    m_pLayerAdmin = new CGVLayerAdmin(model ? &model->GetLayerAdmin() : nullptr);
    m_pLayerAdmin->SetModel(model);
    std::fill(std::begin(m_aPrefVisiLayers.aData), std::end(m_aPrefVisiLayers.aData), quint8(0xFF));
    m_pHitHelper = new CGVPHitHelper;
    // A provisional area: SetSize and operator= rebuild the index over the real one.
    m_pHitHelper->CreatePage(GVPRect(0, 0, 10, 10), this);
}

CGVPage::CGVPage(const CGVPage& other)
    : CGVPage(other.GetModel(), other.m_bMaster)
{
    if (GetModel())
        *m_pLayerAdmin = GetModel()->GetLayerAdmin();
    *this = other;
    // The assignment above leaves out the name, so it is copied here.
    m_strName = other.m_strName;
    m_nVersion = 1;
    m_bScaleAll = 1;
    m_nListKind = m_bMaster ? 17 : 16;
}

CGVPage& CGVPage::operator=(const CGVPage& other)
{
    if (this == &other)
        return *this;
    // The list: its kind and a clone of every shape.
    GVPObjList::operator=(other);
    m_bMaster = other.m_bMaster;
    if (other.m_pDefaultStyle)
        SetDefaultStyle(*other.m_pDefaultStyle);
    m_aPrefVisiLayers = other.m_aPrefVisiLayers;
    m_nWdt = other.m_nWdt;
    m_nHgt = other.m_nHgt;
    m_nBordLft = other.m_nBordLft;
    m_nBordUpp = other.m_nBordUpp;
    m_nBordRgt = other.m_nBordRgt;
    m_nBordLwr = other.m_nBordLwr;
    m_nPageNum = other.m_nPageNum;
    m_aMasters = other.m_aMasters;
    m_aBackColor = other.m_aBackColor;
    m_strOpenCondition = other.m_strOpenCondition;
    m_strTimer1Condition = other.m_strTimer1Condition;
    m_strTimer2Condition = other.m_strTimer2Condition;
    m_strCloseCondition = other.m_strCloseCondition;
    m_nTimer1Period = other.m_nTimer1Period;
    m_nTimer2Period = other.m_nTimer2Period;
    m_strOpenScript = other.m_strOpenScript;
    m_strTimer1Script = other.m_strTimer1Script;
    m_strTimer2Script = other.m_strTimer2Script;
    m_strCloseScript = other.m_strCloseScript;
    m_strTitle = other.m_strTitle;
    m_strImageFile = other.m_strImageFile;
    m_bCloseOnOtherOpen = other.m_bCloseOnOtherOpen;
    m_bCloseOnFocusLoss = other.m_bCloseOnFocusLoss;
    // The picture is loaded again by its name, not copied from the other page.
    if (!m_strImageFile.isEmpty())
        SetFileName(m_strImageFile);
    if (other.m_pBackgroundObj)
        SetBackgroundObj(other.m_pBackgroundObj->Clone(this, GetModel()));
    // Last, as the index covers the page's area and the size was taken over after the shapes.
    ImpRebuildHitIndex();
    return *this;
}

CGVPage* CGVPage::Clone() const
{
    return Clone(nullptr);
}

// The copy belongs to the caller. Without a model given it is made for this page's own; the
// assignment brings over the master flag.
CGVPage* CGVPage::Clone(CGVDataModel* model) const
{
    auto* page = new CGVPage(model ? model : GetModel(), 0);
    *page = *this;
    return page;
}

const CGVPShapeDefaultStyle& CGVPage::GetDefaultStyle() const
{
    // Made on the first request as a copy of the global default, so later changes of the global
    // one do not reach this page.
    if (!m_pDefaultStyle)
        m_pDefaultStyle = new CGVPShapeDefaultStyle(gfxData.m_DefaultStyle);
    return *m_pDefaultStyle;
}

void CGVPage::SetDefaultStyle(const CGVPShapeDefaultStyle& style)
{
    // An existing style is overwritten in place, which keeps references from GetDefaultStyle
    // valid.
    if (!m_pDefaultStyle)
        m_pDefaultStyle = new CGVPShapeDefaultStyle(style);
    else
        *m_pDefaultStyle = style;
}

CGVPage::~CGVPage()
{
    // The index goes first, whole: the dying shapes then need not leave it
    // one by one.
    delete m_pHitHelper;
    // Null before Clear runs, so that a removal that reaches DoDelTree finds no helper to call.
    m_pHitHelper = nullptr;
    Clear();
    delete m_pDefaultStyle;
    delete m_pBackgroundObj;
    m_pBackgroundObj = nullptr;
    delete m_pLayerAdmin;
    m_pLayerAdmin = nullptr;
    delete m_pImage;
    m_pImage = nullptr;
    ClearAllCondition();
    m_aColorList.clear();
    m_aPatterns.clear();
    m_aGradients.clear();
    m_aMasters.Clear();
}

void CGVPage::ImpRebuildHitIndex()
{
    if (m_pHitHelper)
        m_pHitHelper->CreatePage(GVPRect(0, 0, m_nWdt, m_nHgt), this);
}

void CGVPage::DoUpdate()
{
    ImpRebuildHitIndex();
}

// ---- shapes ----

namespace {
// The designer's index holds only the page's own shapes.
bool keptOutOfIndex(const CGVDrawShape* shape)
{
    return GV_GLOBAL::IsDesignerForm() && shape->GetParentGroup();
}
} // namespace

// Enters the shape in the hit index and marks it. A null shape, or a grouped one in the designer,
// is ignored.
void CGVPage::DoAddTree(CGVDrawShape* shape)
{
    if (!shape || keptOutOfIndex(shape))
        return;
    if (m_pHitHelper) {
        // Entering twice would leave entries under an outdated rectangle.
        if (shape->m_bInHitTree)
            m_pHitHelper->removeLeaf(shape);
        m_pHitHelper->insertLeaf(shape);
    }
    shape->m_bInHitTree = 1;
}

void CGVPage::DoDelTree(CGVDrawShape* shape)
{
    // A grouped shape that still carries the in-index mark is taken out all
    // the same: the index must never keep it.
    if (!shape || (keptOutOfIndex(shape) && !shape->m_bInHitTree))
        return;
    if (m_pHitHelper)
        m_pHitHelper->removeLeaf(shape);
    shape->m_bInHitTree = 0;
}

void CGVPage::DoMoveTree(CGVDrawShape* shape)
{
    if (!shape)
        return;
    // A shape whose index rectangle stayed (a turn back and forth, a value
    // that moved nothing) keeps its entries where they stand in their cells.
    const GVPRect& held = shape->m_rcHitIndex;
    // The mark alone proves no entry, as DoLogShapeInView sets it without touching the index; so
    // the entry flag and the rectangle must agree too.
    const bool unmoved = shape->m_bInHitTree && shape->m_bHitEntered && held == shape->GetSimpleRect();
    if (m_pHitHelper && !unmoved)
        m_pHitHelper->moveLeaf(shape);
    shape->m_bInHitTree = 1;
}

// Sets the mark only. DoAddTree then treats the shape as entered and takes it out before it puts
// it in.
void CGVPage::DoLogShapeInView(CGVDrawShape* shape)
{
    if (shape && !keptOutOfIndex(shape))
        shape->m_bInHitTree = 1;
}

void CGVPage::DoUnLogShapeInView(CGVDrawShape* shape)
{
    if (shape && !keptOutOfIndex(shape))
        shape->m_bInHitTree = 0;
}

// The parent group must be cleared before the shape is entered, or the designer's index would
// refuse it as a grouped one.
void CGVPage::NbcInsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason* reason)
{
    // Out of a group onto the page: the page's own shape again.
    if (shape)
        shape->SetParentGroup(nullptr);
    GVPObjList::NbcInsertObject(shape, pos, reason);
    DoAddTree(shape);
}

CGVDrawShape* CGVPage::NbcRemoveObject(unsigned long pos)
{
    CGVDrawShape* shape = GVPObjList::NbcRemoveObject(pos);
    DoDelTree(shape);
    return shape;
}

CGVDrawShape* CGVPage::RemoveObject(unsigned long pos)
{
    CGVDrawShape* shape = GVPObjList::RemoveObject(pos);
    DoDelTree(shape);
    return shape;
}

void CGVPage::RemoveShape(CGVDrawShape* shape)
{
    for (unsigned long i = 0, n = count(); i < n; ++i) {
        if (GetObj(i) == shape) {
            RemoveObject(i);
            // The count was read before the loop and is now out of date, so the search must end
            // here.
            return;
        }
    }
}

void CGVPage::ResetAllPropIndex()
{
    GVPObjList::ResetAllPropIndex();
    // The background is held apart from the list, so it needs a call of its own.
    if (m_pBackgroundObj)
        m_pBackgroundObj->BuildIndexForProp();
}

bool CGVPage::HasTransparentObjects(int checkAlpha) const
{
    for (unsigned long i = 0, n = count(); i < n; ++i) {
        if (GetObj(i)->IsTransparent(checkAlpha))
            return true;
    }
    return false;
}

// ---- size and borders ----

void CGVPage::SetChanged()
{
    if (GetModel())
        GetModel()->SetChanged(1);
}

void CGVPage::SetSize(const GVPSize& size)
{
    if (size.cx == m_nWdt && size.cy == m_nHgt)
        return;
    m_nWdt = size.cx;
    m_nHgt = size.cy;
    ImpRebuildHitIndex();
    SetChanged();
}

void CGVPage::SetOrientation(int orientation)
{
    // A square page has no orientation to change. Otherwise the sides trade places, 210 by 297
    // becoming 297 by 210, and SetSize does the rest.
    if (m_nWdt != m_nHgt && GetOrientation() != orientation)
        SetSize(GVPSize(m_nHgt, m_nWdt));
}

void CGVPage::SetBorder(qint32 left, qint32 upper, qint32 right, qint32 lower)
{
    const bool changed = left != m_nBordLft || upper != m_nBordUpp || right != m_nBordRgt || lower != m_nBordLwr;
    m_nBordLft = left;
    m_nBordUpp = upper;
    m_nBordRgt = right;
    m_nBordLwr = lower;
    if (changed)
        SetChanged();
}

void CGVPage::SetLftBorder(qint32 n)
{
    if (m_nBordLft != n) {
        m_nBordLft = n;
        SetChanged();
    }
}

void CGVPage::SetUppBorder(qint32 n)
{
    if (m_nBordUpp != n) {
        m_nBordUpp = n;
        SetChanged();
    }
}

void CGVPage::SetRgtBorder(qint32 n)
{
    if (m_nBordRgt != n) {
        m_nBordRgt = n;
        SetChanged();
    }
}

void CGVPage::SetLwrBorder(qint32 n)
{
    if (m_nBordLwr != n) {
        m_nBordLwr = n;
        SetChanged();
    }
}

// Fits the shapes to a new page size and new borders. The page's own size and borders are read as
// the old state and are not changed here, so the call has to come before SetSize and SetBorder.
// With scaleAll zero only the flag is stored.
void CGVPage::ScaleObjects(const GVPSize& newSize, const GVPRect& newBorders, int scaleAll)
{
    m_bScaleAll = scaleAll;
    // A negative value means the current one stays.
    qint32 w = newSize.cx < 0 ? m_nWdt : newSize.cx;
    qint32 h = newSize.cy < 0 ? m_nHgt : newSize.cy;
    const qint32 lft = newBorders.left < 0 ? m_nBordLft : newBorders.left;
    const qint32 upp = newBorders.top < 0 ? m_nBordUpp : newBorders.top;
    const qint32 rgt = newBorders.right < 0 ? m_nBordRgt : newBorders.right;
    const qint32 lwr = newBorders.bottom < 0 ? m_nBordLwr : newBorders.bottom;

    GVPRect constraint(GVPPoint(lft, upp), GVPSize(w, h));
    if (scaleAll) {
        w -= lft + rgt;
        h -= upp + lwr;
        constraint.SetSize(GVPSize(w, h));
    }
    // A page whose usable area is empty cannot be scaled from.
    const qint32 oldW = m_nWdt - m_nBordLft - m_nBordRgt;
    const qint32 oldH = m_nHgt - m_nBordUpp - m_nBordLwr;
    if (!scaleAll || oldW == 0 || oldH == 0)
        return;
    // Example: width 1000 with borders of 100 leaves 800; a new width of 1800 leaves 1600, so the
    // factor is 2.
    const YPLFraction xFact(w, oldW);
    const YPLFraction yFact(h, oldH);
    const double xf = double(w) / oldW;
    const double yf = double(h) / oldH;

    for (unsigned long i = 0, n = count(); i < n; ++i) {
        CGVDrawShape* shape = GetObj(i);
        if (shape->IsEdge())
            continue;
        const GVPPoint corner(shape->GetCurrentBoundRect().left, shape->GetCurrentBoundRect().top);
        shape->Resize(corner, xFact, yFact);
        // The distance from the old border is scaled and set off from the new one: with factor 2
        // and borders of 100, a left edge at 300 goes to 500.
        const GVPPoint pos(qint32((corner.x - m_nBordLft) * xf + lft), qint32((corner.y - m_nBordUpp) * yf + upp));
        if (pos != corner)
            shape->NbcMove(GVPSize(pos.x - corner.x, pos.y - corner.y));
        const GVPRect bound = shape->GetCurrentBoundRect();
        if (!constraint.IsInside(bound)) {
            const qint32 dx = bound.left < constraint.left ? constraint.left - bound.left : 0;
            const qint32 dy = bound.top < constraint.top ? constraint.top - bound.top : 0;
            if (dx || dy)
                shape->NbcMove(GVPSize(dx, dy));
            // An empty side has no right edge of its own; the marker value must not enter the
            // comparison, so the left edge serves.
            const qint32 right = bound.right == GVP_RECT_EMPTY ? bound.left : bound.right;
            const qint32 bottom = bound.bottom == GVP_RECT_EMPTY ? bound.top : bound.bottom;
            const qint32 ex = right > constraint.right ? right - constraint.right : 0;
            const qint32 ey = bottom > constraint.bottom ? bottom - constraint.bottom : 0;
            if (ex || ey)
                shape->NbcMove(GVPSize(-ex, -ey));
        }
        shape->SetChanged();
        shape->SendRepaintBroadcast();
    }
}

// ---- master pages ----

void CGVPage::InsertMasterPage(quint16 pageNum, quint16 pos)
{
    m_aMasters.Insert(new CGVMasterPageDescriptor(pageNum), pos);
    SetChanged();
    SendRepaintBroadcast();
}

void CGVPage::InsertMasterPage(const CGVMasterPageDescriptor& desc, quint16 pos)
{
    m_aMasters.Insert(new CGVMasterPageDescriptor(desc), pos);
    SetChanged();
    SendRepaintBroadcast();
}

void CGVPage::RemoveMasterPage(quint16 pos)
{
    if (pos >= m_aMasters.GetCount())
        return;
    m_aMasters.Remove(pos);
    SetChanged();
    SendRepaintBroadcast();
}

void CGVPage::MoveMasterPage(quint16 from, quint16 to)
{
    if (from >= m_aMasters.GetCount())
        return;
    m_aMasters.Move(from, to);
    SendRepaintBroadcast();
}

void CGVPage::SetMasterPageNum(quint16 pageNum, quint16 pos)
{
    if (pos >= m_aMasters.GetCount())
        return;
    m_aMasters[pos].SetPageNum(pageNum);
    SendRepaintBroadcast();
}

void CGVPage::SetMasterPageVisibleLayers(const GVSetOfByte& layers, quint16 pos)
{
    if (pos >= m_aMasters.GetCount())
        return;
    m_aMasters[pos].SetVisibleLayers(layers);
    SendRepaintBroadcast();
}

void CGVPage::SetMasterPageDescriptor(const CGVMasterPageDescriptor& desc, quint16 pos)
{
    if (pos >= m_aMasters.GetCount())
        return;
    m_aMasters[pos] = desc;
    SendRepaintBroadcast();
}

void CGVPage::SetMasterPageDescriptorList(const CGVMasterPageDescriptorList& list)
{
    m_aMasters = list;
    SendRepaintBroadcast();
}

quint16 CGVPage::GetMasterPagePos(quint16 pageNum) const
{
    for (quint16 i = 0; i < m_aMasters.GetCount(); ++i) {
        if (m_aMasters[i].GetPageNum() == pageNum)
            return i;
    }
    return 0xFFFF;
}

// Keeps the descriptors on the same master pages after one was inserted at pageNum. For an insert
// at 2, the numbers 1, 2, 3 become 1, 3, 4.
void CGVPage::ImpMasterPageInserted(quint16 pageNum)
{
    for (quint16 i = 0; i < m_aMasters.GetCount(); ++i) {
        CGVMasterPageDescriptor& d = m_aMasters[i];
        if (d.GetPageNum() >= pageNum)
            d.SetPageNum(d.GetPageNum() + 1);
    }
}

// Descriptors of the removed page go and higher numbers close the gap: after removal of 2, the
// numbers 1, 2, 3 become 1, 2.
void CGVPage::ImpMasterPageRemoved(quint16 pageNum)
{
    // Backwards, because a removal shifts the entries behind it, which are done by then.
    for (int i = int(m_aMasters.GetCount()) - 1; i >= 0; --i) {
        CGVMasterPageDescriptor& d = m_aMasters[quint16(i)];
        if (d.GetPageNum() == pageNum)
            RemoveMasterPage(quint16(i));
        else if (d.GetPageNum() > pageNum)
            d.SetPageNum(d.GetPageNum() - 1);
    }
}

// Renumbers as a removal at from followed by an insert at to. A move from 1 to 3 turns 0, 1, 2, 3,
// 4 into 0, 3, 1, 2, 4.
void CGVPage::ImpMasterPageMoved(quint16 from, quint16 to)
{
    for (quint16 i = 0; i < m_aMasters.GetCount(); ++i) {
        CGVMasterPageDescriptor& d = m_aMasters[i];
        quint16 n = d.GetPageNum();
        if (n == from) {
            d.SetPageNum(to);
            continue;
        }
        if (n > from)
            --n;
        if (n >= to)
            ++n;
        d.SetPageNum(n);
    }
}

CGVStyleSheet* CGVPage::GetTextStyleSheetForObject(CGVDrawShape* shape) const
{
    return shape ? shape->GetStyleSheet() : nullptr;
}

// ---- background and identity ----

void CGVPage::SetBackgroundObj(CGVDrawShape* shape)
{
    if (shape) {
        shape->SetPage(this);
        shape->SetModel(GetModel());
        shape->NbcSetLayer(1);
    }
    // The same object set again must survive.
    if (m_pBackgroundObj != shape)
        delete m_pBackgroundObj;
    m_pBackgroundObj = shape;
}

// Stores the name whatever the load gives. The old picture is deleted, so pointers to it end here.
void CGVPage::SetFileName(const QString& file)
{
    m_strImageFile = file;
    delete m_pImage;
    m_pImage = new QImage;
    *m_pImage = GVPageFolderProvider::LoadMediaImage(file);
}

void CGVPage::SendRepaintBroadcast() const
{
    if (!m_bInserted || !GetModel())
        return;
    CGVHint hint(5);
    hint.m_pPage = this;
    hint.m_rcRect = GVPRect(0, 0, m_nWdt, m_nHgt);
    hint.m_bNeedRepaint = 1;
    GetModel()->Broadcast(hint);
}

quint16 CGVPage::GetPageNum() const
{
    if (!m_bInserted)
        return 0;
    if (CGVDataModel* model = GetModel()) {
        // Page numbers are put in order only when asked for; the model tracks normal and master
        // pages apart.
        if (model->IsPageNumsDirty(m_bMaster))
            model->RecalcPageNums(m_bMaster);
    }
    return m_nPageNum;
}

void CGVPage::SetModel(CGVDataModel* model)
{
    // Compared before the base class stores the new model, after which the two would be equal.
    const bool changed = model != GetModel();
    GVPObjList::SetModel(model);
    if (!changed)
        return;
    m_pLayerAdmin->SetParent(model ? &model->GetLayerAdmin() : nullptr);
    m_pLayerAdmin->SetModel(model);
    if (m_pBackgroundObj)
        m_pBackgroundObj->SetModel(model);
}

bool CGVPage::GetFillColor(const GVPPoint& pt, const GVSetOfByte& layers, int flag, GVPColor& color) const
{
    return ImpGetFillColor(pt, layers, flag, color, false);
}

bool CGVPage::ImpGetFillColor(const GVPPoint& pt, const GVSetOfByte& layers, int flag, GVPColor& color,
                              bool skipBackground) const
{
    if (!GetModel())
        return false;
    if (GVPObjList::GetFillColor(pt, layers, flag, color))
        return true;
    if (!m_bMaster) {
        // From the last master to the first: the list is in painting order, so the last one lies
        // on top.
        for (int i = int(m_aMasters.GetCount()) - 1; i >= 0; --i) {
            const CGVPage* master = GetMasterPage(quint16(i));
            if (!master)
                continue;
            GVSetOfByte visible = layers;
            // A layer counts only if both the caller and the descriptor show it.
            visible &= m_aMasters[quint16(i)].GetVisibleLayers();
            // A master is asked without its back colour, which would otherwise hide the masters
            // beneath and this page's own colour.
            if (master->ImpGetFillColor(pt, visible, flag, color, true))
                return true;
        }
    }
    if (skipBackground)
        return false;
    color = m_aBackColor;
    return true;
}

CGVPage* CGVPage::GetMasterPage(quint16 pos) const
{
    if (!GetModel() || pos >= m_aMasters.GetCount())
        return nullptr;
    return GetModel()->GetMasterPage(m_aMasters[pos].GetPageNum());
}

CGVItemPool* CGVPage::GetItemPool() const
{
    return GetModel() ? GetModel()->GetItemPool() : nullptr;
}

// ---- conditions ----

void CGVPage::AddCondition(CConditionObj* condition)
{
    // The page owns the condition from here on. Each object may be added once, since
    // ClearAllCondition deletes every entry.
    if (condition)
        m_aConditions.append(condition);
}

void CGVPage::RemoveCondition(CConditionObj* condition)
{
    // An object that is not in the list is left alone, not deleted.
    if (m_aConditions.removeOne(condition))
        delete condition;
}

void CGVPage::ClearAllCondition()
{
    qDeleteAll(m_aConditions);
    m_aConditions.clear();
}

CConditionObj* CGVPage::FindConditionByCondition(const QString& text) const
{
    for (CConditionObj* c : m_aConditions) {
        if (c->m_strExpression == text)
            return c;
    }
    return nullptr;
}

// ---- tables ----

template <typename Table>
void CGVPage::ImpMakeFreeName(QString& name, const Table& table)
{
    // The suffix counts the table, as stored names rely on; it keeps
    // growing only where that name is taken as well.
    if (!table.contains(name))
        return;
    // The stem is kept so that suffixes do not pile up. In a table of three that holds Fill, the
    // name becomes Fill(3), or Fill(4) if that is taken.
    const QString stem = name;
    int n = table.size();
    name = stem + QStringLiteral("(%1)").arg(n);
    while (table.contains(name))
        name = stem + QStringLiteral("(%1)").arg(++n);
}

// Stores a gradient once per page. An equal one is looked for first by value; if found, name is
// set to its key and the result is false.
bool CGVPage::addGradient(QString& name, const VGradient& gradient)
{
    for (auto it = m_aGradients.constBegin(); it != m_aGradients.constEnd(); ++it) {
        if (it.value() == gradient) {
            name = it.key();
            return false;
        }
    }
    ImpMakeFreeName(name, m_aGradients);
    m_aGradients.insert(name, gradient);
    return true;
}

// Unlike gradients, equal patterns are not merged: each call adds an entry, under a name that may
// have been changed.
bool CGVPage::addPattern(QString& name, ScPattern& pattern)
{
    ImpMakeFreeName(name, m_aPatterns);
    m_aPatterns.insert(name, pattern);
    return true;
}

QDataStream& operator<<(QDataStream& s, CGVPage& page)
{
    page.WriteData(s);
    return s;
}

QDataStream& operator>>(QDataStream& s, CGVPage& page)
{
    page.ReadData(s);
    return s;
}
