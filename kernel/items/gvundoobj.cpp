/*
 * Records changes to one shape and plays them back in either direction. The attribute, geometry
 * and text actions copy the old state when they are built, so they must be created before the
 * edit; they take the new state later, at the first Undo at the latest. The other actions hold
 * both values or a distance. For attributes and geometry, a group with members gets a child action
 * for each member. Repeating an attribute, move or text edit works on the view's marks, not on the
 * recorded shape.
 */
#include "kernel/items/gvundoobj.h"

#include "kernel/items/gvpxitemset.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjgeodata.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"

namespace {

GVXTextParaObject* cloneOf(const GVXTextParaObject* text)
{
    return text ? text->Clone() : nullptr;
}

// A group with members is recorded member by member.
bool hasChildren(const CGVDrawShape& shape)
{
    if (!shape.IsA(&CGVGroupShape::CreateType))
        return false;
    const GVPObjList* sub = shape.GetSubList();
    return sub && sub->count() > 0;
}

} // namespace

// ---- one shape ----

CGVUndoObj::CGVUndoObj(CGVDrawShape& shape)
    : m_pModel(shape.GetModel())
    , m_pShape(&shape)
{
}

void CGVUndoObj::ImpShowPageOfThisObject()
{
    if (!m_pShape || !m_pShape->IsInserted() || !m_pShape->GetPage() || !m_pShape->GetModel())
        return;
    CGVHint hint(18);
    hint.m_pShape = m_pShape;
    hint.m_pPage = m_pShape->GetPage();
    m_pShape->GetModel()->Broadcast(hint);
}

QString CGVUndoObj::ImpGetResStr(quint16)
{
    return QString();
}

void CGVUndoObj::ImpTakeDescriptionStr(quint16, QString& s, int) const
{
    s.clear();
}

// ---- attributes ----

CGVUndoAttrObj::CGVUndoAttrObj(CGVDrawShape& shape, int styleSheet, int saveText)
    : CGVUndoObj(shape)
    , m_bStyleSheet(styleSheet)
{
    CGVItemPool& pool = CGVDrawShape::GetGlobalDrawObjectItemPool();
    m_pUndoSet = shape.CreateNewItemSet(pool);
    m_pRedoSet = shape.CreateNewItemSet(pool);
    if (hasChildren(shape)) {
        // Members get their own action, nested groups by recursion, each with saveText 0. The
        // group's own two sets stay empty, and Undo and Redo pass straight to m_pUndoGroup.
        GVPObjList* sub = shape.GetSubList();
        m_pUndoGroup = new CGVUndoGroup(shape.GetModel());
        for (unsigned long i = 0, n = sub->count(); i < n; ++i)
            m_pUndoGroup->AddAction(new CGVUndoAttrObj(*sub->GetObj(i), styleSheet, 0));
        return;
    }
    m_pUndoSet->Put(shape.GetItemSet(), 1);
    if (m_bStyleSheet)
        m_pUndoStyleSheet = shape.GetStyleSheet();
    // Stays null without saveText or when the shape has no text; Undo then takes no redo text
    // either, and neither direction touches the text.
    if (saveText)
        m_pUndoText = cloneOf(shape.GetGVXTextParaObject());
}

CGVUndoAttrObj::~CGVUndoAttrObj()
{
    // The style sheets are only borrowed, so they aren't deleted here. Pointers that were never
    // filled are null, which delete accepts.
    delete m_pUndoSet;
    delete m_pRedoSet;
    delete m_pRepeatSet;
    delete m_pUndoText;
    delete m_pRedoText;
    delete m_pUndoGroup;
}

QString CGVUndoAttrObj::GetComment() const
{
    return QStringLiteral("Undo Attribute");
}

void CGVUndoAttrObj::SetRepeatAttr(const GVPXItemSet& set)
{
    // Without this call CanGVRepeat says no. The set is copied into one the action owns, replacing
    // that of an earlier call.
    delete m_pRepeatSet;
    m_pRepeatSet = m_pShape->CreateNewItemSet(CGVDrawShape::GetGlobalDrawObjectItemPool());
    m_pRepeatSet->Put(set, 1);
}

// Shared by Undo and Redo, which swap the arguments. The sheet in force is written to replaced
// before the new one goes in, so each run records what the opposite run must put back. The sheet
// is set before the items, which gives the saved items the last word.
void CGVUndoAttrObj::ImpApplyState(CGVStyleSheet*& replaced, CGVStyleSheet* sheet, const GVPXItemSet& set,
                                   const GVXTextParaObject* text)
{
    if (m_bStyleSheet) {
        replaced = m_pShape->GetStyleSheet();
        m_pShape->SetStyleSheet(sheet, 1);
    }
    GVBroadcastItemChange record(*m_pShape);
    // If applying the items changes this rectangle, it is put back below, so undoing an attribute
    // doesn't resize the shape.
    const GVPRect snap = m_pShape->GetSnapRect();
    // A caption keeps the items the set leaves open: clearing them would
    // drop attributes its tail depends on.
    if (m_pShape->IsA(&CGVCaptionShape::CreateType)) {
        // Clears the ids in the set's ranges that it holds no item for. An id it does hold is
        // simply overwritten by SetItemSet.
        CGVWhichIter iter(set);
        for (unsigned short which = iter.FirstWhich(); which; which = iter.NextWhich())
            if (set.GetItemState(which, 0) != GV_ITEM_SET)
                m_pShape->ClearItem(which);
    } else {
        m_pShape->ClearItem(0);
    }
    m_pShape->SetItemSet(set);
    // Clearing an item tells the shape nothing, so a line width the set no
    // longer carries would leave the bound rectangle stale.
    m_pShape->SetRectsDirty(0);
    if (m_pShape->GetSnapRect() != snap)
        m_pShape->NbcSetSnapRect(snap);
    m_pShape->BroadcastItemChange(record);
    if (text)
        m_pShape->SetGVXTextParaObject(text->Clone());
}

void CGVUndoAttrObj::Undo()
{
    ImpShowPageOfThisObject();
    if (m_pUndoGroup) {
        m_pUndoGroup->Undo();
        return;
    }
    // The constructor runs before the edit, so the edited state can first be read here, before it
    // is overwritten. Later Undos reuse this set.
    if (m_bHaveToTakeRedoSet) {
        m_bHaveToTakeRedoSet = 0;
        m_pRedoSet->Put(m_pShape->GetItemSet(), 1);
        if (m_bStyleSheet)
            m_pRedoStyleSheet = m_pShape->GetStyleSheet();
        if (m_pUndoText) {
            delete m_pRedoText;
            m_pRedoText = cloneOf(m_pShape->GetGVXTextParaObject());
        }
    }
    ImpApplyState(m_pRedoStyleSheet, m_pUndoStyleSheet, *m_pUndoSet, m_pUndoText);
}

void CGVUndoAttrObj::Redo()
{
    if (m_pUndoGroup) {
        m_pUndoGroup->Redo();
        ImpShowPageOfThisObject();
        return;
    }
    // Nothing to redo before the first Undo took the redo set; applying the
    // empty set would wipe the shape's attributes.
    if (m_bHaveToTakeRedoSet)
        return;
    ImpApplyState(m_pUndoStyleSheet, m_pRedoStyleSheet, *m_pRedoSet, m_pRedoText);
    ImpShowPageOfThisObject();
}

// ---- move ----

CGVUndoMoveObj::CGVUndoMoveObj(CGVDrawShape& shape, const GVPSize& distance)
    : CGVUndoObj(shape)
    , m_aDistance(distance)
{
}

QString CGVUndoMoveObj::GetComment() const
{
    return QStringLiteral("Undo Move");
}

void CGVUndoMoveObj::Undo()
{
    ImpShowPageOfThisObject();
    // The distance is relative: a move by (30, -10) is taken back by (-30, 10). Undo and Redo must
    // alternate, since a second run in the same direction would shift the shape again.
    m_pShape->Move(GVPSize(-m_aDistance.cx, -m_aDistance.cy));
}

void CGVUndoMoveObj::Redo()
{
    m_pShape->Move(m_aDistance);
    ImpShowPageOfThisObject();
}

// ---- geometry ----

CGVUndoGeoObj::CGVUndoGeoObj(CGVDrawShape& shape)
    : CGVUndoObj(shape)
{
    if (hasChildren(shape)) {
        GVPObjList* sub = shape.GetSubList();
        m_pUndoGroup = new CGVUndoGroup(shape.GetModel());
        for (unsigned long i = 0, n = sub->count(); i < n; ++i)
            m_pUndoGroup->AddAction(new CGVUndoGeoObj(*sub->GetObj(i)));
        // The group's own reference point and angles change with its
        // members; they are put back after them.
        m_pUndoGeo = shape.GetGeoData();
    } else {
        m_pUndoGeo = shape.GetGeoData();
    }
}

CGVUndoGeoObj::~CGVUndoGeoObj()
{
    delete m_pUndoGeo;
    delete m_pRedoGeo;
    delete m_pUndoGroup;
}

QString CGVUndoGeoObj::GetComment() const
{
    return QStringLiteral("Undo Geo");
}

void CGVUndoGeoObj::Undo()
{
    ImpShowPageOfThisObject();
    if (m_pUndoGroup) {
        m_pShape->SendRepaintBroadcast(0);
        delete m_pRedoGeo;
        // Taken before the members change back, because their change alters the group's own data
        // too.
        m_pRedoGeo = m_pShape->GetGeoData();
        m_pUndoGroup->Undo();
        m_pShape->SetGeoData(*m_pUndoGeo);
        m_pShape->SendRepaintBroadcast(0);
    } else {
        delete m_pRedoGeo;
        m_pRedoGeo = m_pShape->GetGeoData();
        m_pShape->SetGeoData(*m_pUndoGeo);
    }
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

void CGVUndoGeoObj::Redo()
{
    if (m_pUndoGroup) {
        m_pShape->SendRepaintBroadcast(0);
        m_pUndoGroup->Redo();
        if (m_pRedoGeo)
            m_pShape->SetGeoData(*m_pRedoGeo);
        m_pShape->SendRepaintBroadcast(0);
    } else if (m_pRedoGeo) {
        // m_pRedoGeo is null until the first Undo, so a Redo before it changes nothing. The undo
        // state is read afresh here; the group branch keeps the one taken by the constructor.
        delete m_pUndoGeo;
        m_pUndoGeo = m_pShape->GetGeoData();
        m_pShape->SetGeoData(*m_pRedoGeo);
    }
    ImpShowPageOfThisObject();
    if (m_pModel)
        m_pModel->UpdateSelMarks();
}

// ---- snap rectangle ----

CGVUndoPosObj::CGVUndoPosObj(CGVDrawShape& shape)
    : CGVUndoObj(shape)
{
}

QString CGVUndoPosObj::GetComment() const
{
    return QStringLiteral("Undo Position");
}

void CGVUndoPosObj::ImpRefresh()
{
    GVBroadcastItemChange record(*m_pShape);
    const GVPRect snap = m_pShape->GetSnapRect();
    m_pShape->NbcSetSnapRect(snap);
    m_pShape->SetChanged();
    m_pShape->SetRectsDirty(0);
    m_pShape->SendRepaintBroadcast(0);
    m_pShape->BroadcastItemChange(record);
}

// The page's hit index takes the shape under its new rectangle.
void CGVUndoPosObj::Undo()
{
    ImpShowPageOfThisObject();
    // The shape leaves the index while it still has the rectangle it was filed under. The result
    // tells whether it was there, so a shape outside the index isn't added to it.
    const int indexed = m_pShape->DoDelTree();
    m_pShape->NbcSetSnapRect(m_rcOld);
    ImpShowPageOfThisObject();
    ImpRefresh();
    if (indexed)
        m_pShape->DoAddTree();
}

void CGVUndoPosObj::Redo()
{
    const int indexed = m_pShape->DoDelTree();
    m_pShape->NbcSetSnapRect(m_rcNew);
    ImpShowPageOfThisObject();
    ImpRefresh();
    if (indexed)
        m_pShape->DoAddTree();
}

// ---- drawing order ----

CGVUndoObjOrdNum::CGVUndoObjOrdNum(CGVDrawShape& shape, unsigned oldOrdNum, unsigned newOrdNum)
    : CGVUndoObj(shape)
    , m_nOldOrdNum(oldOrdNum)
    , m_nNewOrdNum(newOrdNum)
{
}

QString CGVUndoObjOrdNum::GetComment() const
{
    return QStringLiteral("Undo Object Order Number");
}

void CGVUndoObjOrdNum::Undo()
{
    ImpShowPageOfThisObject();
    // The first number is where the shape is now and the second where it goes: raised from 2 to 5,
    // Undo passes 5, 2 and Redo 2, 5. This holds as long as later reorderings have been undone
    // first.
    if (GVPObjList* list = m_pShape->GetObjList())
        list->SetObjectOrdNum(m_nNewOrdNum, m_nOldOrdNum);
}

void CGVUndoObjOrdNum::Redo()
{
    if (GVPObjList* list = m_pShape->GetObjList()) {
        list->SetObjectOrdNum(m_nOldOrdNum, m_nNewOrdNum);
        ImpShowPageOfThisObject();
    }
}

// ---- layer ----

CGVUndoObjectLayerChange::CGVUndoObjectLayerChange(CGVDrawShape& shape, quint8 oldLayer, quint8 newLayer)
    : CGVUndoObj(shape)
    , m_nOldLayer(oldLayer)
    , m_nNewLayer(newLayer)
{
}

void CGVUndoObjectLayerChange::Undo()
{
    ImpShowPageOfThisObject();
    m_pShape->SetLayer(m_nOldLayer);
}

void CGVUndoObjectLayerChange::Redo()
{
    m_pShape->SetLayer(m_nNewLayer);
    ImpShowPageOfThisObject();
}

// ---- text object ----

CGVUndoObjSetText::CGVUndoObjSetText(CGVDrawShape& shape)
    : CGVUndoObj(shape)
    , m_pOldText(cloneOf(shape.GetGVXTextParaObject()))
    , m_bSavedReserved(shape.m_bReserved ? -1 : 0)
{
}

CGVUndoObjSetText::~CGVUndoObjSetText()
{
    delete m_pOldText;
    delete m_pNewText;
}

QString CGVUndoObjSetText::GetComment() const
{
    return QStringLiteral("Undo Object Set Text");
}

void CGVUndoObjSetText::AfterSetText()
{
    // The first call wins, so Undo can call this again without losing a text taken right after the
    // edit. A flag is needed because a null m_pNewText is a valid result for a shape without text.
    if (m_bNewTextTaken)
        return;
    m_pNewText = cloneOf(m_pShape->GetGVXTextParaObject());
    m_bNewTextTaken = 1;
}

void CGVUndoObjSetText::Undo()
{
    ImpShowPageOfThisObject();
    // Has to come before the old text goes in, or that would be taken as the new one.
    AfterSetText();
    m_pShape->SetGVXTextParaObject(cloneOf(m_pOldText));
    // The saved -1 or 0 becomes 1 or 0; the mask drops the other bits of -1.
    m_pShape->m_bReserved = quint32(m_bSavedReserved) & 1;
}

void CGVUndoObjSetText::Redo()
{
    // Relies on Undo having run AfterSetText; the clone leaves m_pNewText for later Redos and
    // repeats.
    m_pShape->SetGVXTextParaObject(cloneOf(m_pNewText));
    ImpShowPageOfThisObject();
}

// ---- name, title, description ----

CGVUndoObjStrAttr::CGVUndoObjStrAttr(CGVDrawShape& shape, ObjStrAttrType kind, const QString& oldStr,
                                     const QString& newStr)
    : CGVUndoObj(shape)
    , m_eKind(kind)
    , m_strOld(oldStr)
    , m_strNew(newStr)
{
}

QString CGVUndoObjStrAttr::GetComment() const
{
    switch (m_eKind) {
    case OBJ_NAME: return QStringLiteral("Change Name");
    case OBJ_TITLE: return QStringLiteral("Change Title");
    case OBJ_DESCRIPTION: return QStringLiteral("Change Description");
    default: return QString();
    }
}

void CGVUndoObjStrAttr::Undo()
{
    ImpShowPageOfThisObject();
    m_pShape->ImpSetStrAttr(m_eKind, m_strOld, 0);
}

void CGVUndoObjStrAttr::Redo()
{
    m_pShape->ImpSetStrAttr(m_eKind, m_strNew, 0);
    ImpShowPageOfThisObject();
}

// ---- repeating on the marks of a draw view ----

QString CGVUndoAttrObj::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo Attribute");
}

int CGVUndoAttrObj::CanGVRepeat(CGVDrawView& view) const
{
    return m_pRepeatSet && view.AreObjectsMarked();
}

void CGVUndoAttrObj::GVRepeat(CGVDrawView& view)
{
    // Asked again because m_pRepeatSet is dereferenced next and a caller may come here directly.
    if (CanGVRepeat(view))
        view.SetAttrToMarked(*m_pRepeatSet, 0);
}

QString CGVUndoMoveObj::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo Move");
}

int CGVUndoMoveObj::CanGVRepeat(CGVDrawView& view) const
{
    return view.AreObjectsMarked();
}

void CGVUndoMoveObj::GVRepeat(CGVDrawView& view)
{
    // Moves what is marked now by the recorded distance; the recorded shape moves again only if it
    // is marked.
    if (CanGVRepeat(view))
        view.MoveMarkedObj(m_aDistance, 0);
}

QString CGVUndoPosObj::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo Position");
}

int CGVUndoPosObj::CanGVRepeat(CGVDrawView& view) const
{
    return view.AreObjectsMarked();
}

void CGVUndoPosObj::GVRepeat(CGVDrawView&) {}

QString CGVUndoObjSetText::GetGVRepeatComment(CGVDrawView&) const
{
    return QStringLiteral("Redo Object Set Text");
}

int CGVUndoObjSetText::CanGVRepeat(CGVDrawView& view) const
{
    return m_bNewTextTaken && view.AreObjectsMarked();
}

void CGVUndoObjSetText::GVRepeat(CGVDrawView& view)
{
    CGVDataModel* model = view.GetModel();
    // Leaves before BegUndo, so no undo bracket is left open.
    if (!CanGVRepeat(view) || !model)
        return;
    model->BegUndo(QStringLiteral("Undo Object Set Text"));
    for (quint32 i = 0; i < view.GetMarkedObjCount(); ++i) {
        CGVDrawShape* shape = view.GetMarkedObjByIndex(i);
        if (!shape || !shape->IsA(CGVTextShape::CreateType))
            continue;
        // Built before the text changes, because its constructor clones the old text. Each shape
        // gets its own clone of the new one.
        model->AddUndo(new CGVUndoObjSetText(*shape));
        shape->SetGVXTextParaObject(cloneOf(m_pNewText));
    }
    view.EndUndo();
}
