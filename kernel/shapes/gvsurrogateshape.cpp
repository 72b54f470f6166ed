/*
 * Turns a pointer to a shape into a short record of its place in the model, and such a record back
 * into the shape. Building from a target works out kind, index and group path at once, and
 * operator<< writes them. Building from a stream only reads the numbers; the search waits for
 * GetObject, so the lists must be filled by then. Positions count stored shapes only, which is why
 * they fit the lists as read back. Kind 0 marks a reference that could not be made or read, and is
 * written as a single zero byte.
 */
#include "kernel/shapes/gvsurrogateshape.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <algorithm>
#include <vector>

namespace {

// The kind shares its byte with other bits and has five of its own, so 31 is the highest that
// fits.
constexpr quint32 kKindNone = 0;
constexpr quint32 kKindGroupList = 1;
constexpr quint32 kKindPage = 16;
constexpr quint32 kKindMasterPage = 17;
constexpr quint32 kKindLastPaged = 26;
constexpr quint32 kKindSameList = 30;
constexpr quint32 kKindSamePage = 31;

// Bit 5 of the head byte. Bits 0 to 4 hold the kind, bits 6 and 7 the width code.
constexpr quint8 kHasPath = 0x20;

// Writer and reader both ask this, so the kind alone tells whether a page number follows the
// index.
bool HasPageNum(quint32 kind)
{
    return kind >= kKindPage && kind <= kKindLastPaged;
}

int BytesOfWidth(int widthCode)
{
    switch (widthCode) {
    case 0: return 1;
    case 1: return 2;
    default: return 4;
    }
}

// The position a shape gets in its list's stored form: shapes the list does
// not write are not counted, so the position matches the file after reading.
bool StoredPos(const CGVDrawShape& shape, quint32& pos)
{
    const GVPObjList* list = shape.GetObjList();
    if (!list || !list->IsStoredObj(shape))
        return false;
    const quint32 ord = shape.GetOrdNum();
    // If the second of three shapes is not stored, the third has ordinal 2 but position 1.
    quint32 n = 0;
    for (quint32 i = 0; i < ord; ++i)
        if (const CGVDrawShape* before = list->GetObj(i); before && list->IsStoredObj(*before))
            ++n;
    pos = n;
    return true;
}

} // namespace

CGVSurrogateShape::CGVSurrogateShape(CGVDrawShape* target, const CGVDrawShape* referrer)
{
    ImpClearVars();
    m_pTarget = target;
    m_pReferrer = referrer;
    ImpMakeSurrogate();
}

// The referrer is kept as a bare pointer and used only when GetObject searches, so it must live
// until then.
CGVSurrogateShape::CGVSurrogateShape(const CGVDrawShape& referrer, QDataStream& s)
{
    ImpClearVars();
    m_pReferrer = &referrer;
    m_pModel = referrer.GetModel();
    ImpRead(s);
}

CGVSurrogateShape::CGVSurrogateShape(const CGVDataModel& model, QDataStream& s)
{
    ImpClearVars();
    m_pModel = const_cast<CGVDataModel*>(&model);
    ImpRead(s);
}

CGVSurrogateShape::~CGVSurrogateShape()
{
    delete[] m_pGroupPath;
}

void CGVSurrogateShape::ImpClearVars()
{
    m_pReferrer = nullptr;
    m_pTarget = nullptr;
    m_pTargetList = nullptr;
    m_pTopList = nullptr;
    m_pPage = nullptr;
    m_pModel = nullptr;
    m_nKind = kKindNone;
    m_nIndex = 0;
    m_pGroupPath = nullptr;
    m_nGroupDepth = 0;
    m_nPageNum = 0;
}

// Pointer and depth are reset together, because the loops over the path take their length from the
// depth alone.
void CGVSurrogateShape::ImpDropPath()
{
    delete[] m_pGroupPath;
    m_pGroupPath = nullptr;
    m_nGroupDepth = 0;
}

void CGVSurrogateShape::ImpMakeSurrogate()
{
    if (!m_pTarget)
        return;
    m_pModel = m_pTarget->GetModel();
    m_pTargetList = m_pTarget->GetObjList();
    m_pTopList = m_pTargetList;
    m_pPage = m_pTarget->GetPage();
    if (!m_pModel || !m_pTargetList || !StoredPos(*m_pTarget, m_nIndex))
        return;

    bool samePage = false;
    if (m_pReferrer) {
        // Within one list the index is enough: no path and no page number are stored.
        if (m_pReferrer->GetObjList() == m_pTargetList) {
            m_nKind = kKindSameList;
            return;
        }
        samePage = m_pPage && m_pReferrer->GetPage() == m_pPage;
    }
    // For a target inside a group this is 1, which ImpFindObj has no case for; the code below
    // replaces it with 31 or the top list's kind.
    m_nKind = quint32(m_pTargetList->m_nListKind);

    // The depth is stored in 16 bits. The limit also ends the walk if the chain of lists runs in a
    // circle.
    quint32 depth = 0;
    for (const GVPObjList* up = m_pTargetList->m_pUpList; up; up = up->m_pUpList)
        if (++depth > 0xFFFF)
            return;
    if (depth) {
        std::vector<quint32> path(depth);
        GVPObjList* list = m_pTargetList;
        bool sound = true;
        // Walks upwards and fills the path from its end, so entry 0 is the outermost group and the
        // last one holds the target. Owner and list must name each other at each level, and each
        // owner must itself be stored.
        for (quint32 i = depth; i-- > 0 && sound;) {
            CGVDrawShape* owner = list->m_pOwnerObj;
            sound = owner && list->m_nListKind == 1 && owner->GetObjList() == list->m_pUpList
                && owner->GetSubList() == list && StoredPos(*owner, path[i]);
            list = list->m_pUpList;
        }
        sound = sound && list && !list->m_pUpList && !list->m_pOwnerObj && list->m_nListKind != 1;
        if (!sound)
            return; // the path is left out: the reference will not resolve
        m_pTopList = list;
        m_nGroupDepth = quint16(depth);
        m_pGroupPath = new quint32[depth];
        std::copy(path.begin(), path.end(), m_pGroupPath);
    }

    // The reader starts from the referrer's own page, so no page number is needed.
    if (samePage) {
        m_nKind = kKindSamePage;
        return;
    }

    m_nKind = quint32(m_pTopList->m_nListKind);
    if (m_nKind == kKindNone || m_nKind == kKindGroupList) {
        ImpDropPath();
        m_nKind = kKindNone;
    } else if (HasPageNum(m_nKind)) {
        if (m_pPage) {
            m_nPageNum = qint16(m_pPage->GetPageNum());
        } else {
            ImpDropPath();
            m_nKind = kKindNone;
        }
    }
}

void CGVSurrogateShape::ImpWriteValue(QDataStream& s, quint32 value, int widthCode)
{
    switch (widthCode) {
    case 0: s << quint8(value); break;
    case 1: s << quint16(value); break;
    default: s << value; break;
    }
}

quint32 CGVSurrogateShape::ImpReadValue(QDataStream& s, int widthCode)
{
    switch (widthCode) {
    case 0: {
        quint8 v = 0;
        s >> v;
        return v;
    }
    case 1: {
        quint16 v = 0;
        s >> v;
        return v;
    }
    default: {
        quint32 v = 0;
        s >> v;
        return v;
    }
    }
}

QDataStream& operator<<(QDataStream& s, const CGVSurrogateShape& ref)
{
    if (ref.m_nKind == kKindNone) {
        s << quint8(0);
        return s;
    }
    // One width serves the index and the whole path, so the largest value decides. Index 5 with
    // path {300} needs code 1, two bytes each; for kind 31 the head byte is then 0x1F + 0x20 +
    // 0x40 = 0x7F.
    quint32 largest = ref.m_nIndex;
    for (quint16 i = 0; i < ref.m_nGroupDepth; ++i)
        largest = std::max(largest, ref.m_pGroupPath[i]);
    const int width = largest < 0x100 ? 0 : largest < 0x10000 ? 1 : 3;
    quint8 head = quint8(ref.m_nKind & 0x1F);
    if (ref.m_nGroupDepth)
        head |= kHasPath;
    head |= quint8(width << 6);
    s << head;
    CGVSurrogateShape::ImpWriteValue(s, ref.m_nIndex, width);
    if (HasPageNum(ref.m_nKind))
        s << ref.m_nPageNum;
    if (ref.m_nGroupDepth) {
        s << ref.m_nGroupDepth;
        for (quint16 i = 0; i < ref.m_nGroupDepth; ++i)
            CGVSurrogateShape::ImpWriteValue(s, ref.m_pGroupPath[i], width);
    }
    return s;
}

// Fields must be read in the order operator<< writes them: head, index, page number, depth, path.
// A failure leaves kind 0 and the error in the stream's status for the caller to see.
void CGVSurrogateShape::ImpRead(QDataStream& s)
{
    quint8 head = 0;
    s >> head;
    m_nKind = head & 0x1F;
    if (s.status() != QDataStream::Ok || m_nKind == kKindNone) {
        m_nKind = kKindNone;
        return;
    }
    const int width = head >> 6;
    // Width code 2 is never written and says nothing of how wide the values
    // are; reading on would lose step with everything after it.
    if (width == 2) {
        m_nKind = kKindNone;
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    m_nIndex = ImpReadValue(s, width);
    if (HasPageNum(m_nKind))
        s >> m_nPageNum;
    if (head & kHasPath) {
        quint16 depth = 0;
        s >> depth;
        // The length comes from the file: no more entries than bytes left.
        const QIODevice* device = s.device();
        // A depth of 1000 at two bytes each needs 2000 bytes. Sequential devices are exempt, since
        // they report only what has arrived so far.
        if (s.status() == QDataStream::Ok && depth && device && !device->isSequential()
            && device->bytesAvailable() < qint64(depth) * BytesOfWidth(width)) {
            s.setStatus(QDataStream::ReadPastEnd);
        }
        if (s.status() == QDataStream::Ok && depth) {
            // The entries are collected here first, so m_pGroupPath and m_nGroupDepth are set only
            // once the whole path has been read.
            std::vector<quint32> path;
            for (quint16 i = 0; i < depth && s.status() == QDataStream::Ok; ++i)
                path.push_back(ImpReadValue(s, width));
            if (s.status() == QDataStream::Ok) {
                m_pGroupPath = new quint32[depth];
                std::copy(path.begin(), path.end(), m_pGroupPath);
                m_nGroupDepth = depth;
            }
        }
    }
    if (s.status() != QDataStream::Ok) {
        ImpDropPath();
        m_nKind = kKindNone;
    }
}

// A shape once found is remembered; a failed search is not, so a call made too early can be
// repeated after more has been read.
CGVDrawShape* CGVSurrogateShape::GetObject()
{
    if (!m_pTarget && m_nKind != kKindNone)
        m_pTarget = ImpFindObj();
    return m_pTarget;
}

CGVDrawShape* CGVSurrogateShape::ImpFindObj() const
{
    if (!m_pModel)
        return nullptr;
    GVPObjList* list = nullptr;
    switch (m_nKind) {
    case kKindPage:
        // The number comes from the record and may be negative or too large, so it is checked
        // before the cast to unsigned.
        if (m_nPageNum >= 0 && m_nPageNum < m_pModel->GetPageCount())
            list = m_pModel->GetPage(quint16(m_nPageNum));
        break;
    case kKindMasterPage:
        if (m_nPageNum >= 0 && m_nPageNum < m_pModel->GetMasterPageCount())
            list = m_pModel->GetMasterPage(quint16(m_nPageNum));
        break;
    case kKindSameList:
        if (m_pReferrer && m_pReferrer->GetPage())
            list = m_pReferrer->GetObjList();
        break;
    case kKindSamePage:
        if (m_pReferrer)
            list = m_pReferrer->GetPage();
        break;
    default:
        break;
    }
    // Goes down from the outermost group. An index past the end, or a shape without a sublist,
    // makes the list null and ends the search with no result.
    for (quint16 i = 0; list && i < m_nGroupDepth; ++i) {
        const CGVDrawShape* group = m_pGroupPath[i] < list->count() ? list->GetObj(m_pGroupPath[i]) : nullptr;
        list = group ? group->GetSubList() : nullptr;
    }
    if (!list || m_nIndex >= list->count())
        return nullptr;
    return list->GetObj(m_nIndex);
}
