/*
 * Ties a group to a named group in another document and can copy that group's contents in. The tie
 * is a link record stored among the group's user data, plus a listener object that calls back when
 * the source closes or changes. Setting a link first removes the old one, then attaches a filled
 * record and registers it; releasing unregisters before the records are deleted. Loading searches
 * the other document for the name, copies the children and then disposes of the loaded models, in
 * that order.
 */
#include "kernel/shapes/gvgroupshape.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgrouplinkuserdata.h"

#include <QtCore/QDataStream>

namespace {

// The casts to the link class rest on this pair of numbers, so no other user data may use inventor
// 100 with id 0.
bool isLinkData(const GVPObjUserData* data)
{
    return data && data->GetInventor() == 100 && data->GetId() == 0;
}

} // namespace

// ---- link data ----

ImpCGVGroupShapeLinkUserData::ImpCGVGroupShapeLinkUserData(CGVDrawShape* owner)
    : GVPObjUserData(100, 0)
    , m_pOwner(owner)
{
}

ImpCGVGroupShapeLinkUserData::~ImpCGVGroupShapeLinkUserData() = default;

// The address of this function serves as the type token that Type returns and IsOf compares.
// Calling it creates no object.
GVPObjUserData* ImpCGVGroupShapeLinkUserData::CreateType()
{
    return nullptr;
}

// Falls through to the base class, so a test against a base token succeeds as well.
bool ImpCGVGroupShapeLinkUserData::IsOf(GVPUserDataToken type)
{
    return type == &ImpCGVGroupShapeLinkUserData::CreateType || GVPObjUserData::IsOf(type);
}

GVPUserDataToken ImpCGVGroupShapeLinkUserData::Type() const
{
    return &ImpCGVGroupShapeLinkUserData::CreateType;
}

// Goes through IsOf, so this is true for base tokens too and is not an exact type match.
bool ImpCGVGroupShapeLinkUserData::IsA(GVPUserDataToken type) const
{
    return IsOf(type);
}

// Copies field by field, so a field added to the class has to be added here too. The listener
// pointer m_pLink is left out, since a listener serves the one group it was registered for.
GVPObjUserData* ImpCGVGroupShapeLinkUserData::Clone(CGVDrawShape* owner) const
{
    auto* copy = new ImpCGVGroupShapeLinkUserData(owner);
    copy->m_strFileName = m_strFileName;
    copy->m_strObjName = m_strObjName;
    copy->m_aSnapRect = m_aSnapRect;
    copy->m_nRotationAngle = m_nRotationAngle;
    copy->m_nShearAngle = m_nShearAngle;
    copy->m_nObjNum = m_nObjNum;
    copy->m_nPageNum = m_nPageNum;
    copy->m_bMasterPage = m_bMasterPage;
    copy->m_bFollowPosition = m_bFollowPosition;
    copy->m_bFollowSize = m_bFollowSize;
    copy->m_bFollowRotation = m_bFollowRotation;
    copy->m_bFollowShear = m_bFollowShear;
    return copy;
}

// The order and widths here are the stored format and must match ReadData. Angles go out as 32
// bits, so the size of long on a platform does not matter. The casts to CRect select the base
// rectangle's stream operators.
void ImpCGVGroupShapeLinkUserData::WriteData(QDataStream& s)
{
    GVPObjUserData::WriteData(s);
    s << m_strObjName << static_cast<const CRect&>(m_aSnapRect) << qint32(m_nRotationAngle)
      << qint32(m_nShearAngle) << qint32(m_bMasterPage) << qint16(m_nPageNum) << qint32(m_nObjNum)
      << qint32(m_bFollowPosition) << qint32(m_bFollowSize) << qint32(m_bFollowRotation) << qint32(m_bFollowShear);
}

void ImpCGVGroupShapeLinkUserData::ReadData(QDataStream& s)
{
    GVPObjUserData::ReadData(s);
    // The values are read into locals of exactly the widths that were written, then assigned to
    // members whose types may differ.
    qint32 rotation = 0, shear = 0, master = 0, object = 0;
    qint16 page = 0;
    s >> m_strObjName >> static_cast<CRect&>(m_aSnapRect) >> rotation >> shear >> master >> page >> object
        >> m_bFollowPosition >> m_bFollowSize >> m_bFollowRotation >> m_bFollowShear;
    m_nRotationAngle = rotation;
    m_nShearAngle = shear;
    m_bMasterPage = master;
    // The page number travels as a signed 16-bit value: 40000 is stored as -25536, and this cast
    // turns it back into 40000.
    m_nPageNum = quint16(page);
    m_nObjNum = object;
}

// Registration waits until the fields have been read. The type test guards the cast, as the owner
// is held as a plain shape.
void ImpCGVGroupShapeLinkUserData::AfterRead()
{
    if (m_pOwner && m_pOwner->IsA(&CGVGroupShape::CreateType))
        static_cast<CGVGroupShape*>(m_pOwner)->ImpLinkAnmeldung();
}

// ---- listener ----

void ImpCGVGroupShapeLink::Closed()
{
    if (!m_pGroup)
        return;
    // The record forgets the link first, so the unregistering step in ReleaseGroupLink no longer
    // sees the link that is closing.
    if (ImpCGVGroupShapeLinkUserData* data = m_pGroup->GetLinkUserData())
        data->m_pLink = nullptr;
    m_pGroup->ReleaseGroupLink();
}

void ImpCGVGroupShapeLink::DataChanged(const QString&, const QString&)
{
    if (m_pGroup)
        m_pGroup->ReloadLinkedGroup(0);
}

// ---- the group's link operations ----

ImpCGVGroupShapeLinkUserData* CGVGroupShape::GetLinkUserData() const
{
    if (!m_pPlusData)
        return nullptr;
    // Searches from the back, so the record with the highest index wins if there are several. The
    // index is signed because the loop ends by reaching -1.
    for (int i = int(GetUserDataCount()) - 1; i >= 0; --i) {
        GVPObjUserData* data = GetUserData(quint16(i));
        if (isLinkData(data))
            return static_cast<ImpCGVGroupShapeLinkUserData*>(data);
    }
    return nullptr;
}

void CGVGroupShape::SetGroupLink(const QString& fileName, const QString& objectName)
{
    if (ImpCGVGroupShapeLinkUserData* old = GetLinkUserData()) {
        // The angles that came with the old link are taken out of the group's totals: a total of
        // 5000 with 2000 from the link leaves 3000. This has to precede the release, which deletes
        // the record holding them.
        m_nRotationAngle -= old->m_nRotationAngle;
        m_nShearAngle -= old->m_nShearAngle;
        ReleaseGroupLink();
    }
    StoreName(objectName);
    auto* data = new ImpCGVGroupShapeLinkUserData(this);
    data->m_strFileName = fileName;
    data->m_strObjName = objectName;
    InsertUserData(data, 0xFFFF);
    // Comes last, when the record is filled and GetLinkUserData can find it on the group.
    ImpLinkAnmeldung();
}

void CGVGroupShape::ReleaseGroupLink()
{
    // Unregistering comes first, while the record is still attached to the group.
    ImpLinkAbmeldung();
    if (!m_pPlusData)
        return;
    // Runs backwards so that a deletion does not shift the entries still to be checked. It removes
    // every link record, not just the one GetLinkUserData would return.
    for (int i = int(GetUserDataCount()) - 1; i >= 0; --i)
        if (isLinkData(GetUserData(quint16(i))))
            DeleteUserData(quint16(i));
}

int CGVGroupShape::ReloadLinkedGroup(int)
{
    (void)GetLinkUserData();
    return 1;
}

// Returns 1 if a group of that name was found and copied in, otherwise 0. The three output
// pointers may be null, and their targets are left untouched when nothing is found.
int CGVGroupShape::LoadGroup(const QString& fileName, const QString& objectName, quint16* pageIndex, int* master,
                             unsigned long* objectIndex)
{
    CGVDataModel* own = GetModel();
    if (!own || fileName.isEmpty() || objectName.isEmpty())
        return 0;
    int result = 0;
    CGVDataModel* other = own->LoadModel(fileName);
    CGVGroupShape* found = nullptr;
    if (other && other->GetPageCount() > 0) {
        // The first match in page order wins. Just the objects directly on a page are compared, so
        // a group nested inside another is not found.
        for (quint16 p = 0; p < other->GetPageCount() && !found; ++p) {
            CGVPage* page = other->GetPage(p);
            // A null page counts as having no objects.
            for (unsigned long i = 0, n = page ? page->count() : 0; i < n; ++i) {
                CGVDrawShape* shape = page->GetObj(i);
                if (!shape || !shape->IsA(&CGVGroupShape::CreateType))
                    continue;
                auto* group = static_cast<CGVGroupShape*>(shape);
                // Case matters here, unlike keys.
                if (group->GetName() != objectName)
                    continue;
                found = group;
                if (pageIndex)
                    *pageIndex = p;
                if (master)
                    *master = 0;
                if (objectIndex)
                    *objectIndex = i;
                break;
            }
        }
    }
    if (found) {
        result = 1;
        // The old bounds must be read before the children are replaced, as they are worked out
        // from those children.
        const GVPRect old = m_pUserCall ? GetBoundRect() : GVPRect();
        SendRepaintBroadcast(0);
        m_nLayer = found->GetLayer();
        m_ptAnchor = found->GetAnchorPos();
        m_bMoveProtect = found->m_bMoveProtect;
        m_bResizeProtect = found->m_bResizeProtect;
        m_bNotPrintable = found->m_bNotPrintable;
        m_bReserved = found->m_bReserved;
        m_bPlaceholder = found->m_bPlaceholder;
        m_bVirtualObj = found->m_bVirtualObj;
        GetSubList()->Clear();
        // The copying has to be finished before the loaded models are disposed of below, because
        // found belongs to one of them.
        GetSubList()->CopyObjects(*found->GetSubList());
        // The list's rectangle cache still holds the old children.
        SetRectsDirty(0);
        SetChanged();
        SendRepaintBroadcast(0);
        SendUserCall(GVP_USERCALL_RESIZE, old);
    }
    // No setting keeps loaded models, so they go every time.
    own->DisposeLoadedModels();
    return result;
}
