// The connector: identity, its two ends, the routing record, the record of
// the page file, the undo snapshot, the copy and the property transfer.
#include "kernel/shapes/gvlinkshape.h"

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvsurrogateshape.h"

#include <QtCore/QDataStream>

namespace {

// Only the exact values 0 and 18000 count as horizontal. Anything else, 36000 and -18000 included,
// is taken as vertical.
bool IsHorzAngle(long angle)
{
    return angle == 0 || angle == 18000;
}

// A set flag is stored as -1, all bits on. ReadFlag looks at the lowest bit only, so both -1 and 1
// read back as set, and the result fits the one-bit fields it is assigned to.
void WriteFlag(QDataStream& s, quint32 flag)
{
    s << qint32(flag ? -1 : 0);
}

quint32 ReadFlag(QDataStream& s)
{
    qint32 v = 0;
    s >> v;
    return quint32(v) & 1u;
}

} // namespace

// ---- routing record ----

GVPPoint& gvpLinkInfoRec::ImpGetLineVersatzPoint(int code)
{
    switch (code) {
    case GVP_LINK_START2: return aStart2Ofs;
    case GVP_LINK_START3: return aStart3Ofs;
    case GVP_LINK_END2: return aEnd2Ofs;
    case GVP_LINK_END3: return aEnd3Ofs;
    // An unknown code shares the middle offset, so the returned reference always refers to a
    // member of this record.
    default: return aMiddleOfs;
    }
}

const GVPPoint& gvpLinkInfoRec::ImpGetLineVersatzPoint(int code) const
{
    // The other overload only selects a member and writes nothing, so casting const away here
    // changes no state.
    return const_cast<gvpLinkInfoRec*>(this)->ImpGetLineVersatzPoint(code);
}

// Gives the index of the point where the segment starts. The last segment of n points starts at n
// - 2, so with 6 points END2 is 3 and END3 is 2, while START2 is 1 and START3 is 2. On a short
// track a start code and an end code can name the same segment. Without a middle line, the middle
// code yields -1.
int gvpLinkInfoRec::ImpGetPolyIdx(int code, const YPLXPolygon& track) const
{
    const int n = track.GetPointCount();
    switch (code) {
    case GVP_LINK_START2: return 1;
    case GVP_LINK_START3: return 2;
    case GVP_LINK_END2: return n - 3;
    case GVP_LINK_END3: return n - 4;
    case GVP_LINK_MIDDLE: return nMiddleLine;
    default: return 0;
    }
}

// Relies on segments alternating between horizontal and vertical. Counted from the start, even
// indexes run like the start angle and odd ones across it.
bool gvpLinkInfoRec::ImpIsHorzLine(int code, const YPLXPolygon& track) const
{
    const int idx = ImpGetPolyIdx(code, track);
    const bool odd = (idx & 1) != 0;
    if (code == GVP_LINK_END2 || code == GVP_LINK_END3) {
        const bool countOdd = (track.GetPointCount() & 1) != 0;
        // The last segment has index n - 2 and runs like the end angle, so the parity of the point
        // count has to be taken in as well. With a horizontal end angle, END2 is index 3 of 6
        // points or index 2 of 5, and both come out vertical.
        return IsHorzAngle(nEndAngle) != odd != countOdd;
    }
    return IsHorzAngle(nStartAngle) != odd;
}

// A segment can only be shifted across its own direction: a horizontal one takes the value in y, a
// vertical one in x. The other coordinate keeps what it had. The track must be the one the record
// describes, because its point count decides the axis for the end codes.
void gvpLinkInfoRec::ImpSetLineVersatz(int code, const YPLXPolygon& track, long value)
{
    GVPPoint& p = ImpGetLineVersatzPoint(code);
    if (ImpIsHorzLine(code, track))
        p.y = int(value);
    else
        p.x = int(value);
}

long gvpLinkInfoRec::ImpGetLineVersatz(int code, const YPLXPolygon& track) const
{
    const GVPPoint& p = ImpGetLineVersatzPoint(code);
    return ImpIsHorzLine(code, track) ? p.y : p.x;
}

void gvpLinkInfoRec::ClearOffsets()
{
    aStart2Ofs = aStart3Ofs = aEnd2Ofs = aEnd3Ofs = aMiddleOfs = GVPPoint(0, 0);
}

QDataStream& operator<<(QDataStream& s, const gvpLinkInfoRec& rec)
{
    s << rec.aStart2Ofs << rec.aStart3Ofs << rec.aEnd2Ofs << rec.aEnd3Ofs << rec.aMiddleOfs;
    s << rec.nStartAngle << rec.nEndAngle;
    // The counts pass through a signed 16-bit value and are cast back on reading, so 40000 travels
    // as -25536 and returns as 40000. The field order here must stay the same as in the reading
    // operator.
    s << qint16(rec.nStartLines) << qint16(rec.nEndLines) << rec.nMiddleLine << rec.cForm;
    return s;
}

QDataStream& operator>>(QDataStream& s, gvpLinkInfoRec& rec)
{
    qint16 start = 0, end = 0;
    s >> rec.aStart2Ofs >> rec.aStart3Ofs >> rec.aEnd2Ofs >> rec.aEnd3Ofs >> rec.aMiddleOfs;
    s >> rec.nStartAngle >> rec.nEndAngle >> start >> end >> rec.nMiddleLine >> rec.cForm;
    rec.nStartLines = quint16(start);
    rec.nEndLines = quint16(end);
    return s;
}

// ---- connection ends ----

GVPObjConnection::GVPObjConnection()
    : bBestConnection(1), bBestVertex(1), bXDistOverride(0), bYDistOverride(0), bAutoVertex(0), bAutoCorner(0)
{
}

GVPObjConnection::GVPObjConnection(const GVPObjConnection& src)
    : bBestConnection(1), bBestVertex(1), bXDistOverride(0), bYDistOverride(0), bAutoVertex(0), bAutoCorner(0)
{
    // The pending reference keeps its null default. It is owned by one connection and deleted in
    // the destructor, so sharing the pointer would delete it twice.
    CopyFields(src);
}

GVPObjConnection& GVPObjConnection::operator=(const GVPObjConnection& src)
{
    if (this != &src)
        CopyFields(src);
    return *this;
}

GVPObjConnection::~GVPObjConnection()
{
    delete pPendingRef;
}

// A new field has to be added here too, since both the copy constructor and the assignment go
// through this method. After an assignment the target still holds its own pending reference.
void GVPObjConnection::CopyFields(const GVPObjConnection& src)
{
    aObjOfs = src.aObjOfs;
    pObj = src.pObj;
    nXDist = src.nXDist;
    nYDist = src.nYDist;
    nConId = src.nConId;
    bBestConnection = src.bBestConnection;
    bBestVertex = src.bBestVertex;
    bXDistOverride = src.bXDistOverride;
    bYDistOverride = src.bYDistOverride;
    bAutoVertex = src.bAutoVertex;
    bAutoCorner = src.bAutoCorner;
    nReserved = src.nReserved;
}

void GVPObjConnection::ResetVars()
{
    // Only the pointer is cleared. Nothing here ends the connector's listening to that shape.
    pObj = nullptr;
    nXDist = nYDist = 0;
    nConId = 0;
    bBestConnection = 1;
    bBestVertex = 1;
    bXDistOverride = bYDistOverride = 0;
    bAutoVertex = bAutoCorner = 0;
    nReserved = -1;
}

void GVPObjConnection::DropPendingRef()
{
    delete pPendingRef;
    pPendingRef = nullptr;
}

// The order must match Read: shape reference, glue id, two distances, six flags, a zero that the
// reader discards, and the reserved field. The offset aObjOfs is not part of the record.
void GVPObjConnection::Write(QDataStream& s, const CGVLinkShape& owner) const
{
    s << CGVSurrogateShape(pObj, &owner);
    s << qint16(nConId);
    s << qint32(nXDist) << qint32(nYDist);
    WriteFlag(s, bBestConnection);
    WriteFlag(s, bBestVertex);
    WriteFlag(s, bXDistOverride);
    WriteFlag(s, bYDistOverride);
    WriteFlag(s, bAutoVertex);
    WriteFlag(s, bAutoCorner);
    s << qint32(0) << nReserved;
}

void GVPObjConnection::Read(QDataStream& s, const CGVLinkShape& owner)
{
    DropPendingRef();
    // The reference is only held here, and pObj stays as it was until AfterRead resolves it, once
    // reading is over.
    pPendingRef = new CGVSurrogateShape(owner, s);
    qint16 id = 0;
    qint32 dx = 0, dy = 0;
    s >> id >> dx >> dy;
    nConId = quint16(id);
    nXDist = dx;
    nYDist = dy;
    bBestConnection = ReadFlag(s);
    bBestVertex = ReadFlag(s);
    bXDistOverride = ReadFlag(s);
    bYDistOverride = ReadFlag(s);
    bAutoVertex = ReadFlag(s);
    bAutoCorner = ReadFlag(s);
    qint32 dropped = 0;
    s >> dropped >> nReserved;
}

void GVPObjConnection::AfterRead(const CGVLinkShape&)
{
    // With nothing pending, pObj is left alone, so a repeated call does not clear an end that is
    // already resolved.
    if (!pPendingRef)
        return;
    pObj = pPendingRef->GetObject();
    DropPendingRef();
}

// The vertex flag wins over the corner flag; with neither set, the id is looked up in the shape's
// glue point list. A free end, a shape without a list or an unknown id returns false and leaves
// the port untouched.
bool GVPObjConnection::TakeGluePoint(CGVPortShape& port, bool absolute) const
{
    if (!pObj)
        return false;
    if (bAutoVertex) {
        port = pObj->GetVertexGluePoint(nConId);
    } else if (bAutoCorner) {
        port = pObj->GetCornerGluePoint(nConId);
    } else {
        const CGVPortShapeList* list = pObj->GetGluePointList();
        if (!list)
            return false;
        const quint16 i = list->FindGluePoint(nConId);
        if (i == 0xFFFF)
            return false;
        // This is a copy, so the page position written below does not alter the glue point in the
        // shape's own list.
        port = *list->GetObject(i);
    }
    if (absolute) {
        const GVPPoint p = port.GetAbsolutePos(pObj);
        // The offset is added to the page position: a glue point at (100, 50) with the offset (5,
        // -5) ends up at (105, 45).
        port.m_ptPortPos = GVPPoint(p.x + aObjOfs.x, p.y + aObjOfs.y);
    }
    return true;
}

bool GVPObjConnection::GetPort(CGVPortShape& port) const
{
    return TakeGluePoint(port, false);
}

bool GVPObjConnection::IsLinkPort(const CGVPortShape& port) const
{
    CGVPortShape own;
    return GetPort(own) && own.IsSameGluePoint(port);
}

void GVPObjConnection::ResetTemp()
{
    // Vertex and corner glue points are handed out by value, so there is no stored run mark to
    // clear for them.
    if (!pObj || bAutoVertex || bAutoCorner)
        return;
    const CGVPortShapeList* list = pObj->GetGluePointList();
    const quint16 i = list ? list->FindGluePoint(nConId) : quint16(0xFFFF);
    if (i != 0xFFFF)
        list->GetObject(i)->m_nRunMark = 0;
}

// ---- snapshot ----

CGVLinkShapeGeoData::CGVLinkShapeGeoData()
    : pEdgeTrack(new YPLXPolygon(16, 16))
{
}

CGVLinkShapeGeoData::~CGVLinkShapeGeoData()
{
    delete pEdgeTrack;
}

// ---- connector: identity ----

CGVLinkShape::CGVLinkShape()
    : m_pEdgeTrack(new YPLXPolygon(16, 16))
    , m_bEdgeTrackUserDefined(1)
    , m_bInRecalc(0)
{
    m_nObjType = 20;
    m_bClosed = 0;
    m_bNoRotate = 1;
    m_pHostWnd = nullptr;
}

CGVLinkShape::CGVLinkShape(const YPLXPolygon& track)
    : CGVLinkShape()
{
    *m_pEdgeTrack = track;
    SetRectsDirty(0);
}

CGVLinkShape::~CGVLinkShape()
{
    // Both ends are released before the track is deleted. In a destructor these virtual calls
    // resolve to this class's own version, not to an override in a derived class.
    DisconnectFromNode(1);
    DisconnectFromNode(0);
    delete m_pEdgeTrack;
}

// Creates nothing. The address of this function serves as the identity of the type: Type returns
// it and IsOf compares against it, then asks the base class, so a connector also answers to its
// ancestors' types.
CGVDrawShape* CGVLinkShape::CreateType()
{
    return nullptr;
}

bool CGVLinkShape::IsOf(GVPShapeType type)
{
    return type == &CGVLinkShape::CreateType || CGVTextShape::IsOf(type);
}

GVPShapeType CGVLinkShape::Type() const
{
    return &CGVLinkShape::CreateType;
}

bool CGVLinkShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

yplx::properties::BaseProperties* CGVLinkShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::ConnectorProperties(*this);
}

void CGVLinkShape::TakeObjNameSingul(QString& s) const
{
    s = QStringLiteral("Link line");
    const QString name = GetName();
    // A connector named A reads "Link line 'A'"; an unnamed one is just "Link line".
    if (!name.isEmpty())
        s += QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVLinkShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Link line");
}

namespace {
// These are the same seven values as the default of m_aLayout in the class, so a change must be
// made in both places. The copies below assume exactly seven entries.
const qint32 kLinkLayoutStart[7] = { 1, 0, 0, 0, 0, 1, 1 };
}

void CGVLinkShape::InitLayout()
{
    // The designer first resets the layout every one of its shapes carries.
    if (GV_GLOBAL::IsDesignerForm())
        CGVDrawShape::ResetLayoutState();
    std::copy(kLinkLayoutStart, kLinkLayoutStart + 7, m_aLayout);
}

void CGVLinkShape::ResetLayoutState()
{
    CGVDrawShape::ResetLayoutState();
    std::copy(kLinkLayoutStart, kLinkLayoutStart + 7, m_aLayout);
}

int CGVLinkShape::GetLinkStyle() const
{
    int style = 0;
    GetPropIntValue(style, 2001);
    return style;
}

// ---- change propagation ----

void CGVLinkShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    // Hints that are not simple ones get id 0 and so take neither the path for id 1 nor the one
    // for id 8.
    const unsigned long id = simple ? simple->GetId() : 0;
    auto broadcasterOf = [](CGVDrawShape* shape) -> CGVBroadcaster* {
        return shape && shape->m_pPlusData ? shape->m_pPlusData->pBroadcast : nullptr;
    };
    const bool startHit = m_aCon1.pObj && broadcasterOf(m_aCon1.pObj) == &b;
    const bool endHit = m_aCon2.pObj && broadcasterOf(m_aCon2.pObj) == &b;
    if (id == 1 && (startHit || endHit)) {
        // The joined shape goes away: that end becomes free.
        if (startHit)
            m_aCon1.pObj = nullptr;
        if (endHit)
            m_aCon2.pObj = nullptr;
        return;
    }
    if (startHit || endHit)
        m_bEdgeTrackUserDefined = 0;
    CGVTextShape::Notify(b, hint);
    // The broadcasts and the user call below can lead back into this method. The counter lets such
    // a nested call reach the base class but stops it from starting another round.
    if (m_nNotifyingCount != 0)
        return;
    m_nNotifyingCount = 1;
    bool trigger = false;
    if (id == 8) {
        // Id 8 takes the offsets from the properties again before the track is re-routed.
        ImpSetAttrToEdgeInfo();
        trigger = true;
    } else {
        const auto* objHint = hint.IsA(&CGVHint::CreateType) ? static_cast<const CGVHint*>(&hint) : nullptr;
        // For other hints, a joined shape counts only while it is on the connector's own page; a
        // hint of kind 9 triggers whoever sent it.
        trigger = (startHit && m_aCon1.pObj->GetPage() == GetPage()) || (endHit && m_aCon2.pObj->GetPage() == GetPage())
            || (objHint && objHint->GetKind() == 9);
    }
    if (trigger) {
        // The old bounds must be taken before the track is marked dirty, as the user call reports
        // them. Without a user call an empty rectangle will do.
        const GVPRect old = m_pUserCall ? m_rcBound : GVPRect();
        // A clean track sends one repaint before it is marked and one after; a track that is
        // already dirty sends only the second.
        if (m_bEdgeTrackDirty == 0)
            SendRepaintBroadcast();
        m_bEdgeTrackDirty = 1;
        SendRepaintBroadcast();
        SendUserCall(GVP_USERCALL_RESIZE, old);
    }
    m_nNotifyingCount = 0;
}

// Passes hint 8 to Notify as if each joined shape had sent it, so the offsets are read from the
// properties again and the track is marked dirty. Free ends and shapes without a broadcaster are
// skipped.
void CGVLinkShape::Reformat()
{
    for (CGVDrawShape* shape : { m_aCon1.pObj, m_aCon2.pObj }) {
        if (shape && shape->m_pPlusData && shape->m_pPlusData->pBroadcast)
            Notify(*shape->m_pPlusData->pBroadcast, CGVSimpleHint(8));
    }
}

// ---- record ----

void CGVLinkShape::WriteData(QDataStream& s)
{
    CGVTextShape::WriteData(s);
    s << *m_pEdgeTrack;
    m_aCon1.Write(s, *this);
    m_aCon2.Write(s, *this);
    s << m_aEdgeInfo;
    s << m_fLabelPos;
    s << m_nRouted;
}

void CGVLinkShape::ReadData(QDataStream& s)
{
    CGVTextShape::ReadData(s);
    if (s.status() != QDataStream::Ok)
        return;
    // Track, routing record, label position and mode are read into locals and taken over only
    // after the final status check, so a damaged record leaves those members as they were.
    YPLXPolygon track(16, 16);
    s >> track;
    m_aCon1.Read(s, *this);
    m_aCon2.Read(s, *this);
    gvpLinkInfoRec info;
    s >> info;
    float label = 0.5f;
    qint32 routed = 1;
    s >> label >> routed;
    if (s.status() != QDataStream::Ok) {
        // A damaged record must not leave references to resolve later.
        m_aCon1.DropPendingRef();
        m_aCon2.DropPendingRef();
        return;
    }
    *m_pEdgeTrack = track;
    m_aEdgeInfo = info;
    m_fLabelPos = label;
    m_nRouted = routed;
    SetRectsDirty(0);
}

void CGVLinkShape::AfterRead()
{
    CGVTextShape::AfterRead();
    // The references have to be resolved before ImpListenToEnds, which works on the pObj pointers.
    m_aCon1.AfterRead(*this);
    m_aCon2.AfterRead(*this);
    ImpListenToEnds();
}

void CGVLinkShape::ImpListenToEnds()
{
    // A connector that joins itself never listens to itself.
    if (m_aCon1.pObj == this)
        m_aCon1.pObj = nullptr;
    if (m_aCon2.pObj == this)
        m_aCon2.pObj = nullptr;
    // Listening is added once per end, even if both ends join the same shape. RestGeoData likewise
    // adds and removes per end.
    if (m_aCon1.pObj)
        m_aCon1.pObj->AddListener(*this);
    if (m_aCon2.pObj)
        m_aCon2.pObj->AddListener(*this);
    m_bEdgeTrackDirty = 1;
}

// ---- undo snapshot and copy ----

GVPObjGeoData* CGVLinkShape::NewGeoData() const
{
    // SaveGeoData and RestGeoData cast to this class without a check, so an override must return
    // it or a class derived from it.
    return new CGVLinkShapeGeoData;
}

void CGVLinkShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVTextShape::SaveGeoData(geo);
    auto& g = static_cast<CGVLinkShapeGeoData&>(geo);
    g.aCon1 = m_aCon1;
    g.aCon2 = m_aCon2;
    *g.pEdgeTrack = *m_pEdgeTrack;
    g.bEdgeTrackDirty = m_bEdgeTrackDirty;
    g.aEdgeInfo = m_aEdgeInfo;
    g.nRouted = m_nRouted;
    // The style lives in the properties and not in a member, so it is saved separately.
    g.nLinkStyle = GetLinkStyle();
}

void CGVLinkShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVTextShape::RestGeoData(geo);
    const auto& g = static_cast<const CGVLinkShapeGeoData&>(geo);
    auto restoreEnd = [this](GVPObjConnection& con, const GVPObjConnection& saved) {
        if (saved.pObj == con.pObj)
            return;
        // The old shape must lose this listener before the end is overwritten, as its pointer is
        // gone afterwards.
        if (con.pObj)
            con.pObj->RemoveListener(*this);
        con = saved;
        if (con.pObj)
            con.pObj->AddListener(*this);
    };
    restoreEnd(m_aCon1, g.aCon1);
    restoreEnd(m_aCon2, g.aCon2);
    *m_pEdgeTrack = *g.pEdgeTrack;
    m_bEdgeTrackDirty = g.bEdgeTrackDirty;
    m_aEdgeInfo = g.aEdgeInfo;
    m_nRouted = g.nRouted;
    if (GetLinkStyle() != g.nLinkStyle)
        PutPropIntValue(P_SHAPE_LINK_STYLE, g.nLinkStyle);
    SetRectsDirty(0);
}

CGVDrawShape& CGVLinkShape::operator=(const CGVDrawShape& src)
{
    CGVTextShape::operator=(src);
    // A source of another type gives only the base class part; the cast below depends on this
    // check.
    if (this == &src || !src.IsA(&CGVLinkShape::CreateType))
        return *this;
    const auto& l = static_cast<const CGVLinkShape&>(src);
    *m_pEdgeTrack = *l.m_pEdgeTrack;
    m_bEdgeTrackDirty = l.m_bEdgeTrackDirty;
    // The copy's ends are free: it joins nothing until it is attached.
    DisconnectFromNode(1);
    DisconnectFromNode(0);
    // The glue ids, flags and reserved fields do come along. The list form of AfterRead uses the
    // reserved field to join copies to each other.
    m_aCon1 = l.m_aCon1;
    m_aCon2 = l.m_aCon2;
    // The connector is not a listener of the source's shapes, so it must not keep their pointers.
    m_aCon1.pObj = nullptr;
    m_aCon2.pObj = nullptr;
    m_fLabelPos = l.m_fLabelPos;
    m_aEdgeInfo = l.m_aEdgeInfo;
    m_nRouted = l.m_nRouted;
    SetRectsDirty(0);
    return *this;
}

// ---- property transfer ----

namespace {

// The segments that take the stored offsets, in their hand-out order.
int ExistingSegments(const gvpLinkInfoRec& info, int (&codes)[5])
{
    int n = 0;
    if (info.nStartLines >= 2)
        codes[n++] = GVP_LINK_START2;
    if (info.nStartLines >= 3)
        codes[n++] = GVP_LINK_START3;
    if (info.nMiddleLine != -1)
        codes[n++] = GVP_LINK_MIDDLE;
    if (info.nEndLines >= 3)
        codes[n++] = GVP_LINK_END3;
    if (info.nEndLines >= 2)
        codes[n++] = GVP_LINK_END2;
    return n;
}

} // namespace

// Carries the properties 2009 to 2011 into the routing record; ImpSetEdgeInfoToAttr goes the other
// way and must use the same order and axes. In styles other than 0, 1 and 3 the offsets stay as
// they are, but the track is still marked dirty.
void CGVLinkShape::ImpSetAttrToEdgeInfo()
{
    const int style = GetLinkStyle();
    int values[3] = { 0, 0, 0 };
    GetPropIntValue(values[0], 2009);
    GetPropIntValue(values[1], 2010);
    GetPropIntValue(values[2], 2011);
    if (style == 0 || style == 3) {
        int codes[5];
        // There are only three value properties, so a fourth or fifth segment gets none.
        const int n = qMin(ExistingSegments(m_aEdgeInfo, codes), 3);
        for (int i = 0; i < n; ++i)
            m_aEdgeInfo.ImpSetLineVersatz(codes[i], *m_pEdgeTrack, values[i]);
    } else if (style == 1) {
        // Style 1 shifts along the escape direction, not across it: a start angle of 0 puts the
        // value in x, one of 9000 in y.
        if (IsHorzAngle(m_aEdgeInfo.nStartAngle))
            m_aEdgeInfo.aStart2Ofs.x = values[0];
        else
            m_aEdgeInfo.aStart2Ofs.y = values[0];
        if (IsHorzAngle(m_aEdgeInfo.nEndAngle))
            m_aEdgeInfo.aEnd2Ofs.x = values[1];
        else
            m_aEdgeInfo.aEnd2Ofs.y = values[1];
    }
    m_bEdgeTrackDirty = 1;
}

void CGVLinkShape::ImpSetEdgeInfoToAttr()
{
    const int style = GetLinkStyle();
    int storedCount = 0;
    int stored[3] = { 0, 0, 0 };
    GetPropIntValue(storedCount, 2008);
    GetPropIntValue(stored[0], 2009);
    GetPropIntValue(stored[1], 2010);
    GetPropIntValue(stored[2], 2011);
    // Starting from the stored values means that slots without a segment compare equal below and
    // are not written.
    int values[3] = { stored[0], stored[1], stored[2] };
    int count = 0;
    if (style == 0 || style == 3) {
        int codes[5];
        count = qMin(ExistingSegments(m_aEdgeInfo, codes), 3);
        for (int i = 0; i < count; ++i)
            values[i] = int(m_aEdgeInfo.ImpGetLineVersatz(codes[i], *m_pEdgeTrack));
    } else if (style == 1) {
        count = 2;
        values[0] = IsHorzAngle(m_aEdgeInfo.nStartAngle) ? m_aEdgeInfo.aStart2Ofs.x : m_aEdgeInfo.aStart2Ofs.y;
        values[1] = IsHorzAngle(m_aEdgeInfo.nEndAngle) ? m_aEdgeInfo.aEnd2Ofs.x : m_aEdgeInfo.aEnd2Ofs.y;
    } else if (storedCount == 0) {
        // The other styles have no offsets to hand out. If a count is still stored, the code goes
        // on and resets it to 0, leaving the three values alone.
        return;
    }
    if (count != storedCount)
        PutPropIntValue(2008, count);
    // Only changed values are written: with 100, 0, 0 stored and 100, 40, 0 computed, just
    // property 2010 is put.
    for (int i = 0; i < 3; ++i)
        if (values[i] != stored[i])
            PutPropIntValue(2009 + i, values[i]);
}
