#include "kernel/model/gvpobjlist.h"

#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDataStream>

GVPObjList::GVPObjList()
    : m_aList(1024, 64, 64)
{
}

GVPObjList::GVPObjList(CGVDataModel* model, CGVPage* page, GVPObjList* upList)
    : m_aList(1024, 64, 64)
    , m_pUpList(upList)
    , m_pModel(model)
    , m_pPage(page)
{
}

GVPObjList::~GVPObjList()
{
    Clear();
}

void GVPObjList::Clear()
{
    const bool had = m_aList.Count() > 0;
    if (m_pModel && had) {
        CGVHint hint(19);
        hint.m_pPage = m_pPage;
        hint.m_pObjList = this;
        m_pModel->Broadcast(hint);
    }
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete GetObj(i);
    m_aList.Clear();
    if (m_pModel && had) {
        m_pModel->SetChanged(1);
        CGVHint hint(11);
        hint.m_pPage = m_pPage;
        hint.m_pObjList = this;
        m_pModel->Broadcast(hint);
    }
}

void GVPObjList::ResetAllPropIndex()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->BuildIndexForProp();
}

void GVPObjList::NbcInsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason*)
{
    if (!shape)
        return;
    const unsigned long n = m_aList.Count();
    if (pos >= n) {
        pos = n;
    } else {
        m_bObjOrdNumsDirty = 1;
    }
    m_aList.Insert(shape, pos);
    shape->m_nOrdNum = quint32(pos);
    shape->SetObjList(this);
    shape->SetPage(m_pPage);
    shape->SetInserted(1);
}

void GVPObjList::InsertObject(CGVDrawShape* shape, unsigned long pos, const GVXInsertReason* reason)
{
    if (!shape)
        return;
    if (m_pModel)
        shape->SetModel(m_pModel);
    if (m_pOwnerObj && shape->GetAnchorPos() != GVPPoint(0, 0))
        shape->NbcSetAnchorPos(GVPPoint(0, 0));
    NbcInsertObject(shape, pos, reason);
    if (m_pModel)
        m_pModel->SetChanged(1);
}

CGVDrawShape* GVPObjList::NbcRemoveObject(unsigned long pos)
{
    const unsigned long n = m_aList.Count();
    if (pos >= n)
        return nullptr;
    auto* shape = static_cast<CGVDrawShape*>(m_aList.Remove(pos));
    shape->SetInserted(0);
    shape->SetObjList(nullptr);
    shape->SetPage(nullptr);
    if (pos + 1 != n)
        m_bObjOrdNumsDirty = 1;
    SetRectsDirty();
    return shape;
}

CGVDrawShape* GVPObjList::RemoveObject(unsigned long pos)
{
    if (pos < m_aList.Count() && m_pModel)
        m_pModel->SetChanged(1);
    return NbcRemoveObject(pos);
}

void GVPObjList::SetRectsDirty()
{
    m_bRectsDirty = 1;
    if (m_pUpList)
        m_pUpList->SetRectsDirty();
}

void GVPObjList::AfterRead()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->AfterRead();
}

void GVPObjList::RecalcObjOrdNums()
{
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        GetObj(i)->m_nOrdNum = quint32(i);
    m_bObjOrdNumsDirty = 0;
}

void GVPObjList::Save(QDataStream& s) const
{
    QList<CGVDrawShape*> kept;
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        if (!GetObj(i)->m_bNotPersistent)
            kept << GetObj(i);
    s << qint32(kept.size());
    for (CGVDrawShape* shape : qAsConst(kept)) {
        s << qint32(shape->GetObjInventor()) << qint32(shape->GetObjIdentifier());
        shape->WriteData(s);
    }
}

bool GVPObjList::Load(QDataStream& s, CGVPage* page)
{
    Clear();
    m_strLoadError.clear();
    qint32 n = 0;
    s >> n;
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        qint32 inventor = 0;
        qint32 identifier = 0;
        s >> inventor >> identifier;
        if (s.status() != QDataStream::Ok)
            break;
        // A wider id must not be cut down to one that happens to exist.
        CGVDrawShape* shape = identifier >= 0 && identifier <= 0xFFFF
            ? PVDraw()->MakeNewObject(quint32(inventor), quint16(identifier), page, nullptr)
            : nullptr;
        if (!shape) {
            m_strLoadError = QStringLiteral("Shape %1 of %2 has the unknown type %3; the page file cannot be read.")
                                 .arg(i + 1)
                                 .arg(n)
                                 .arg(identifier);
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        shape->ReadData(s);
        // The list's id built the object; a record naming another type is
        // damaged, and adopting its type would make the saved page unreadable.
        if (s.status() == QDataStream::Ok && shape->m_nObjType != identifier) {
            m_strLoadError = QStringLiteral("Shape %1 of %2 was listed as type %3 but its record says type %4; "
                                            "the page file is damaged.")
                                 .arg(i + 1)
                                 .arg(n)
                                 .arg(identifier)
                                 .arg(shape->m_nObjType);
            delete shape;
            s.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        GVXInsertReason reason;
        reason.eReason = 1;
        InsertObject(shape, 0xFFFF, &reason);
    }
    if (s.status() != QDataStream::Ok) {
        m_strLoadError = QStringLiteral("The shape list ends early; the page file is damaged.");
        return false;
    }
    return true;
}
