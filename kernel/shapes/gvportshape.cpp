/*
 * Keeps a port's position as an offset from a reference point on its owner's snap rectangle, and
 * converts it to and from page coordinates. Rotating, mirroring and shearing read the page point,
 * move it and store it back through the same pair of conversions. While the owner changes its own
 * rectangle, SetReallyAbsolute(1) freezes ports at their page points, and a later call with 0
 * measures them against the new rectangle. The link queries match connector ends by glue point
 * value and by owner. The list owns heap copies of its ports, ordered by id, and hands each
 * transform on to them.
 */
#include "kernel/shapes/gvportshape.h"

#include "kernel/geometry/geostat.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <cmath>

// The bit-fields have no initializer in the class, so they must be set here; the other constructor
// gets them by delegating.
CGVPortShape::CGVPortShape()
    : m_bNoPercent(0)
    , m_bReallyAbsolute(0)
    , m_nPortUser1(GV_GLOBAL::IsDesignerForm() ? 6 : 0)
{
}

CGVPortShape::CGVPortShape(const GVPPoint& pos, int percent, short align)
    : CGVPortShape()
{
    m_ptPortPos = pos;
    m_nAlign = quint16(align);
    m_bNoPercent = percent ? 0 : 1;
}

CGVPortShape::~CGVPortShape() = default;

// Each axis is chosen on its own, and a byte other than 1 or 2 leaves the centre: 0x0101 gives the
// top left corner, 0x0001 the middle of the left edge. The stored offset only has meaning together
// with m_nAlign, so changing the alignment alone moves the port.
GVPPoint CGVPortShape::ReferencePoint(const CGVDrawShape* shape, GVPRect& snap) const
{
    snap = shape->GetSnapRect();
    GVPPoint ref = snap.Center();
    if ((m_nAlign & 0xFF) == 1)
        ref.x = snap.left;
    else if ((m_nAlign & 0xFF) == 2)
        ref.x = snap.right;
    if ((m_nAlign >> 8) == 1)
        ref.y = snap.top;
    else if ((m_nAlign >> 8) == 2)
        ref.y = snap.bottom;
    return ref;
}

// The result is clamped to the snap rectangle, but the stored offset is not changed by that.
// Without a shape there is nothing to measure from, and the stored point is returned as it is.
GVPPoint CGVPortShape::GetAbsolutePos(const CGVDrawShape* shape) const
{
    if (m_bReallyAbsolute || !shape)
        return m_ptPortPos;
    GVPRect snap;
    const GVPPoint ref = ReferencePoint(shape, snap);
    qint64 dx = m_ptPortPos.x;
    qint64 dy = m_ptPortPos.y;
    // Percent offsets scale with the extent: left aligned in a rectangle from 100 to 300, an
    // offset of 2500 gives 200 * 2500 / 10000 = 50, so x is 150. The products are 64-bit because
    // extent times offset can exceed an int. An extent of 10000 would scale by one and is skipped.
    if (!m_bNoPercent) {
        const qint64 w = qint64(snap.right) - snap.left;
        const qint64 h = qint64(snap.bottom) - snap.top;
        if (w != 10000)
            dx = w * dx / 10000;
        if (h != 10000)
            dy = h * dy / 10000;
    }
    GVPPoint p(int(ref.x + dx), int(ref.y + dy));
    // qMax keeps the upper bound from falling below the lower one when the rectangle is inverted;
    // the port then sits at left or top.
    p.x = qBound(snap.left, p.x, qMax(snap.left, snap.right));
    p.y = qBound(snap.top, p.y, qMax(snap.top, snap.bottom));
    return p;
}

// The inverse of GetAbsolutePos, without the clamp. Both divisions truncate, so a round trip can
// come back short: in an extent of 300, an offset of 100 is stored as 3333 and read as 99.
void CGVPortShape::SetAbsolutePos(const GVPPoint& p, const CGVDrawShape* shape)
{
    if (m_bReallyAbsolute || !shape) {
        m_ptPortPos = p;
        return;
    }
    GVPRect snap;
    const GVPPoint ref = ReferencePoint(shape, snap);
    qint64 dx = qint64(p.x) - ref.x;
    qint64 dy = qint64(p.y) - ref.y;
    if (!m_bNoPercent) {
        qint64 w = qint64(snap.right) - snap.left;
        qint64 h = qint64(snap.bottom) - snap.top;
        // A flat rectangle would divide by zero. With 1 in its place some offset is stored, and
        // GetAbsolutePos multiplies it by the real extent 0, which puts the port on the reference
        // point.
        if (w == 0)
            w = 1;
        if (h == 0)
            h = 1;
        if (w != 10000)
            dx = dx * 10000 / w;
        if (h != 10000)
            dy = dy * 10000 / h;
    }
    m_ptPortPos = GVPPoint(int(dx), int(dy));
}

void CGVPortShape::SetReallyAbsolute(int on, const CGVDrawShape* shape)
{
    const bool want = on != 0;
    // A repeated call must do nothing: switching off twice would take the relative offset for a
    // page point and convert it again.
    if (want == bool(m_bReallyAbsolute))
        return;
    if (want) {
        // Convert first, then set the flag, since GetAbsolutePos returns the raw stored point once
        // the flag is on. The other branch clears the flag first for the same reason.
        m_ptPortPos = GetAbsolutePos(shape);
        m_bReallyAbsolute = 1;
    } else {
        m_bReallyAbsolute = 0;
        SetAbsolutePos(m_ptPortPos, shape);
    }
}

// Angles are in hundredths of a degree, counterclockwise from the right: top is 9000, left 18000.
// A centred port (0) also yields 0, the same as right aligned, so callers must test for 0
// themselves.
long CGVPortShape::GetAlignAngle() const
{
    switch (m_nAlign) {
    case 0x0001: return 18000;
    case 0x0100: return 9000;
    case 0x0101: return 13500;
    case 0x0102: return 4500;
    case 0x0200: return 27000;
    case 0x0201: return 22500;
    case 0x0202: return 31500;
    default: return 0;
    }
}

// Snaps to the nearest of eight sides and corners, each owning a sector 4500 wide around its
// angle: 2250 to 6749 is top right, 6750 to 11249 is top. It never produces the centred alignment.
void CGVPortShape::SetAlignAngle(long angle)
{
    const long a = NormAngle360(angle);
    if (a < 2250 || a > 33749)
        m_nAlign = 0x0002;
    else if (a <= 6749)
        m_nAlign = 0x0102;
    else if (a <= 11249)
        m_nAlign = 0x0100;
    else if (a <= 15749)
        m_nAlign = 0x0101;
    else if (a <= 20249)
        m_nAlign = 0x0001;
    else if (a <= 24749)
        m_nAlign = 0x0201;
    else if (a <= 29249)
        m_nAlign = 0x0200;
    else
        m_nAlign = 0x0202;
}

// Takes a single direction bit: 1 left, 4 up, 8 down, and 2 right by the default. A mask of
// several bits would also come out as 0, so callers split it first.
long CGVPortShape::EscDirToAngle(quint16 dir)
{
    switch (dir) {
    case 1: return 18000;
    case 4: return 9000;
    case 8: return 27000;
    default: return 0;
    }
}

// Four sectors of 9000, each including its lower bound: 4500 is already up, 13500 left, 22500 down
// and 31500 right again.
quint16 CGVPortShape::EscAngleToDir(long angle)
{
    const long a = NormAngle360(angle);
    if (a < 4500 || a > 31499)
        return 2;
    if (a <= 13499)
        return 4;
    if (a < 22500)
        return 1;
    return 8;
}

GVPPoint CGVPortShape::CurrentPosition(const CGVDrawShape* shape) const
{
    return shape ? GetAbsolutePos(shape) : m_ptPortPos;
}

void CGVPortShape::StorePosition(const GVPPoint& p, const CGVDrawShape* shape)
{
    if (shape)
        SetAbsolutePos(p, shape);
    else
        m_ptPortPos = p;
}

// Turns the port about ref; sn and cs must belong to angle, because the point uses them while the
// alignment and escape directions use the angle.
void CGVPortShape::Rotate(const GVPPoint& ref, long angle, double sn, double cs, const CGVDrawShape* shape)
{
    // Read the position before the alignment changes: the old offset is measured from the old
    // reference point, and StorePosition at the end measures from the new one.
    const GVPPoint pos = CurrentPosition(shape);
    const double dx = double(pos.x) - ref.x;
    const double dy = double(pos.y) - ref.y;
    // With y growing downward, these signs turn counterclockwise: at 90 degrees a point 10 right
    // of ref ends 10 above it, just as alignment right becomes top.
    const GVPPoint turned(ref.x + RoundValue(cs * dx + sn * dy), ref.y + RoundValue(cs * dy - sn * dx));
    // A centred port stays centred; passing it through the angle would make it an edge alignment.
    if (m_nAlign != 0)
        SetAlignAngle(GetAlignAngle() + angle);
    // The new mask is built apart from the old one, so a turned bit is not turned again. The
    // directions lie 9000 apart and the sectors are 9000 wide, so a rotation never merges two
    // bits.
    quint16 dirs = 0;
    for (quint16 bit : { 1, 4, 2, 8 })
        if (m_nEscDir & bit)
            dirs |= EscAngleToDir(EscDirToAngle(bit) + angle);
    m_nEscDir = dirs;
    StorePosition(turned, shape);
}

void CGVPortShape::Mirror(const GVPPoint& p1, const GVPPoint& p2, long angle, const CGVDrawShape* shape)
{
    GVPPoint pos = CurrentPosition(shape);
    MirrorPoint(pos, p1, p2);
    // Reflection in a line at some angle sends a direction d to twice that angle minus d. For a
    // vertical axis, 18000 - 0 turns right into left, while 18000 - 9000 leaves up as it is.
    const long doubled = 2 * angle;
    if (m_nAlign != 0)
        SetAlignAngle(doubled - GetAlignAngle());
    quint16 dirs = 0;
    for (quint16 bit : { 1, 4, 2, 8 })
        if (m_nEscDir & bit)
            dirs |= EscAngleToDir(doubled - EscDirToAngle(bit));
    m_nEscDir = dirs;
    StorePosition(pos, shape);
}

// Derives the axis angle from the two points. Their order does not matter, since a half turn of
// the axis vanishes when the angle is doubled.
void CGVPortShape::Mirror(const GVPPoint& p1, const GVPPoint& p2, const CGVDrawShape* shape)
{
    Mirror(p1, p2, long(GetAngle(GVPPoint(p2.x - p1.x, p2.y - p1.y))), shape);
}

// Moves one coordinate in proportion to the distance from ref along the other: with tn 0.5, a
// point 10 right of ref moves up by 5 in a vertical shear. Alignment and escape directions stay as
// they are.
void CGVPortShape::Shear(const GVPPoint& ref, long, double tn, int vertical, const CGVDrawShape* shape)
{
    GVPPoint pos = CurrentPosition(shape);
    if (vertical) {
        if (pos.x == ref.x)
            return;
        pos.y -= RoundValue(tn * (double(pos.x) - ref.x));
    } else {
        if (pos.y == ref.y)
            return;
        pos.x -= RoundValue(tn * (double(pos.y) - ref.y));
    }
    StorePosition(pos, shape);
}

// Order and widths must match the reader below, and the list reader's minimum of 34 bytes a record
// is the sum of these fields. The absolute flag is not in the record, so a port has to be in its
// relative form when written.
QDataStream& operator<<(QDataStream& s, const CGVPortShape& port)
{
    s << qint32(port.m_nPortType) << port.m_sPortName << qint32(port.m_nPortUser1)
      << qint32(port.m_nPortUser2) << qint32(port.m_ptPortPos.x) << qint32(port.m_ptPortPos.y)
      << qint16(port.m_nEscDir) << qint16(port.m_nPortId) << qint16(port.m_nAlign)
      << qint32(port.m_bNoPercent ? -1 : 0);
    return s;
}

// Fields are assigned even if the stream fails on the way, so the caller checks the status before
// using the port. Members outside the record keep their values.
QDataStream& operator>>(QDataStream& s, CGVPortShape& port)
{
    qint32 type = 0, user1 = 0, user2 = 0, x = 0, y = 0, noPercent = 0;
    qint16 esc = 0, id = 0, align = 0;
    s >> type >> port.m_sPortName >> user1 >> user2 >> x >> y >> esc >> id >> align >> noPercent;
    port.m_nPortType = type;
    port.m_nPortUser1 = user1;
    port.m_nPortUser2 = user2;
    port.m_ptPortPos = GVPPoint(x, y);
    port.m_nEscDir = quint16(esc);
    port.m_nPortId = quint16(id);
    port.m_nAlign = quint16(align);
    port.m_bNoPercent = noPercent != 0;
    return s;
}

CGVPortShapeList::CGVPortShapeList()
    : m_aList(1024, 4, 4)
{
}

CGVPortShapeList::CGVPortShapeList(const CGVPortShapeList& other)
    : CGVPortShapeList()
{
    *this = other;
}

CGVPortShapeList& CGVPortShapeList::operator=(const CGVPortShapeList& other)
{
    // Without this test Clear would delete the very ports about to be copied.
    if (this == &other)
        return *this;
    Clear();
    for (quint16 i = 0, n = other.GetCount(); i < n; ++i)
        Insert(*other.GetObject(i));
    return *this;
}

CGVPortShapeList::~CGVPortShapeList()
{
    Clear();
}

void CGVPortShapeList::Clear()
{
    // The container holds untyped pointers, so the ports must be deleted through the cast before
    // it is emptied.
    for (unsigned long i = 0, n = m_aList.Count(); i < n; ++i)
        delete static_cast<CGVPortShape*>(m_aList.GetObject(i));
    m_aList.Clear();
}

void CGVPortShapeList::Delete(quint16 index)
{
    delete static_cast<CGVPortShape*>(m_aList.Remove(index));
}

// Keeps ids ascending and unique. With ids 1, 2, 5, a port with id 3 goes in at index 2, id 7 is
// appended, and a taken 2 is appended as 6. Indices of later ports shift on a middle insertion;
// ids do not.
quint16 CGVPortShapeList::Insert(const CGVPortShape& port)
{
    auto* copy = new CGVPortShape(port);
    const quint16 n = GetCount();
    quint16 d = copy->m_nPortId;
    if (n == 0) {
        copy->m_nPortId = d == 0 ? 1 : d;
        m_aList.Insert(copy, 0UL);
        return 0;
    }
    const quint16 last = GetObject(n - 1)->m_nPortId;
    auto append = [&](quint16 id) {
        copy->m_nPortId = id;
        m_aList.Insert(copy, static_cast<unsigned long>(n));
        return n;
    };
    if (d > last)
        return append(d);
    // Ascending, distinct, non-zero ids whose last is no greater than their number are exactly 1
    // to n, so the wanted id is taken and no search is needed.
    if (last <= n || d == 0)
        return append(quint16(last + 1));
    for (quint16 i = 0; i < n; ++i) {
        const quint16 id = GetObject(i)->m_nPortId;
        if (id == d)
            return append(quint16(last + 1));
        if (id > d) {
            m_aList.Insert(copy, static_cast<unsigned long>(i));
            return i;
        }
    }
    return append(d);
}

// Returns an index, not an id; 0xFFFF means no port has it and must be checked before GetObject.
quint16 CGVPortShapeList::FindGluePoint(quint16 id) const
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        if (GetObject(i)->m_nPortId == id)
            return i;
    return 0xFFFF;
}

void CGVPortShapeList::SetReallyAbsolute(int on, const CGVDrawShape* shape)
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->SetReallyAbsolute(on, shape);
}

void CGVPortShapeList::Rotate(const GVPPoint& ref, long angle, double sn, double cs, const CGVDrawShape* shape)
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->Rotate(ref, angle, sn, cs, shape);
}

void CGVPortShapeList::Mirror(const GVPPoint& p1, const GVPPoint& p2, const CGVDrawShape* shape)
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->Mirror(p1, p2, shape);
}

void CGVPortShapeList::Mirror(const GVPPoint& p1, const GVPPoint& p2, long angle, const CGVDrawShape* shape)
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->Mirror(p1, p2, angle, shape);
}

void CGVPortShapeList::Invalidate(const CGVDrawShape* shape) const
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->Invalidate(shape);
}

int CGVPortShapeList::HitTest(const GVPPoint& p, const CGVDrawShape* shape, int fromFirst, int next, quint16 id) const
{
    const int n = GetCount();
    bool skipping = next != 0;
    for (int k = 0; k < n; ++k) {
        const int i = fromFirst ? k : n - 1 - k;
        const CGVPortShape* port = GetObject(quint16(i));
        // The port with id is passed over too, so repeated calls step through ports lying on one
        // another. If no port has that id, everything is skipped and the result is -1.
        if (skipping) {
            if (port->m_nPortId == id)
                skipping = false;
            continue;
        }
        if (port->IsHit(p, shape))
            return i;
    }
    return -1;
}

void CGVPortShapeList::Shear(const GVPPoint& ref, long angle, double tn, int vertical, const CGVDrawShape* shape)
{
    for (quint16 i = 0, n = GetCount(); i < n; ++i)
        GetObject(i)->Shear(ref, angle, tn, vertical, shape);
}

QDataStream& operator<<(QDataStream& s, const CGVPortShapeList& list)
{
    const quint16 n = list.GetCount();
    s << qint16(n);
    for (quint16 i = 0; i < n; ++i)
        s << *list.GetObject(i);
    return s;
}

// The old ports go first, whatever the stream holds. A bad count leaves the list empty; a failure
// later on leaves the ports read until then.
QDataStream& operator>>(QDataStream& s, CGVPortShapeList& list)
{
    list.Clear();
    qint16 count = 0;
    s >> count;
    // Each record takes at least 34 bytes (a null name is 4): a count the
    // rest of the stream cannot hold means the record is damaged.
    const QIODevice* device = s.device();
    // Only a random access device can tell how much is left. The count is widened as unsigned, as
    // it was written: a stored -1 means 65535 records and needs 2228190 bytes.
    if (s.status() == QDataStream::Ok && device && !device->isSequential()
        && qint64(quint16(count)) * 34 > device->bytesAvailable()) {
        s.setStatus(QDataStream::ReadCorruptData);
        return s;
    }
    for (quint16 i = 0, n = quint16(count); i < n && s.status() == QDataStream::Ok; ++i) {
        // A new port for each record gives the members outside it their defaults. Insert may
        // renumber an id that is zero or repeated.
        CGVPortShape port;
        s >> port;
        if (s.status() == QDataStream::Ok)
            list.Insert(port);
    }
    return s;
}

bool CGVPortShape::IsHit(const GVPPoint& p, const CGVDrawShape* shape) const
{
    const GVPPoint a = GetAbsolutePos(shape);
    return p.x >= a.x - 3 && p.x <= a.x + 3 && p.y >= a.y - 3 && p.y <= a.y + 3;
}

int CGVPortShape::GetNewDirection(const GVPPoint& p, const CGVDrawShape* shape) const
{
    GVPPoint c(0, 0);
    if (shape) {
        const GVPRect& r = shape->GetSnapRect();
        // An empty side holds a marker value instead of a coordinate, so no centre can be computed
        // and the top left corner serves.
        c = (r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY)
            ? GVPPoint(r.left, r.top)
            : GVPPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    }
    const double dx = double(p.x) - c.x;
    const double dy = double(p.y) - c.y;
    if (std::sqrt(dx * dx + dy * dy) < 10)
        return 5;
    // Adding pi moves the range to 0 to 360 starting at the left; with y downward it passes above
    // at 90, right at 180, below at 270. A point 50 right and 20 above gives about 158, so 2.
    const double a = (std::atan2(dy, dx) + M_PI) * 57.29577951308232;
    if (a > 315 || a < 45)
        return 4;
    if (a > 45 && a < 135)
        return 1;
    if (a > 135 && a < 225)
        return 2;
    return 3;
}

// Positions are compared as stored, so both ports must be in the same form, relative or absolute.
// The owner is not compared.
bool CGVPortShape::IsSameGluePoint(const CGVPortShape& other) const
{
    return m_ptPortPos == other.m_ptPortPos && m_nEscDir == other.m_nEscDir && m_nPortId == other.m_nPortId
        && m_nAlign == other.m_nAlign && m_nPortUser1 == other.m_nPortUser1
        && m_bNoPercent == other.m_bNoPercent && m_bReallyAbsolute == other.m_bReallyAbsolute;
}

// Node 1 is the connector's start and node 0 its end. A connector with both ends on this port is
// listed once, so the counts are of connectors, not of ends.
QList<CGVDrawShape*> CGVPortShape::LinksAtPort(CGVDrawShape* owner, bool starting, bool ending)
{
    m_pPortOwner = owner;
    QList<CGVDrawShape*> out;
    if (!owner)
        return out;
    QList<CGVDrawShape*> all;
    owner->GetAllLinks(all);
    for (CGVDrawShape* link : all) {
        if (!link)
            continue;
        // Glue point values of different shapes can be equal: the end must be the owner's.
        CGVPortShape end;
        if ((starting && link->GetConnectedNode(1) == owner && link->FromPort(end) && IsSameGluePoint(end))
            || (ending && link->GetConnectedNode(0) == owner && link->ToPort(end) && IsSameGluePoint(end)))
            out.append(link);
    }
    return out;
}

int CGVPortShape::IsAlreadyLinked(CGVDrawShape* owner)
{
    return LinksAtPort(owner, true, true).isEmpty() ? 0 : 1;
}

int CGVPortShape::GetLinkCount(CGVDrawShape* owner)
{
    return LinksAtPort(owner, true, true).size();
}

void CGVPortShape::GetAllLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner)
{
    links.append(LinksAtPort(owner, true, true));
}

void CGVPortShape::GetAllFromLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner)
{
    links.append(LinksAtPort(owner, true, false));
}

void CGVPortShape::GetAllToLinks(QList<CGVDrawShape*>& links, CGVDrawShape* owner)
{
    links.append(LinksAtPort(owner, false, true));
}

// Appends without clearing, and a shape reached by two connectors appears twice. Free far ends are
// not counted, so the result can be lower than GetLinkCount.
int CGVPortShape::GetLinkShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner)
{
    int count = 0;
    for (CGVDrawShape* link : LinksAtPort(owner, true, true)) {
        // A connector whose two ends share this port answers for its start.
        CGVPortShape start;
        const bool atStart = link->GetConnectedNode(1) == owner && link->FromPort(start) && IsSameGluePoint(start);
        CGVDrawShape* far = atStart ? link->GetConnectedNode(0) : link->GetConnectedNode(1);
        if (far) {
            shapes.append(far);
            ++count;
        }
    }
    return count;
}

int CGVPortShape::GetLinkToThisPortShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner)
{
    int count = 0;
    for (CGVDrawShape* link : LinksAtPort(owner, false, true))
        if (CGVDrawShape* far = link->GetConnectedNode(1)) {
            shapes.append(far);
            ++count;
        }
    return count;
}

int CGVPortShape::GetLinkFromThisPortShapes(QList<CGVDrawShape*>& shapes, CGVDrawShape* owner)
{
    int count = 0;
    for (CGVDrawShape* link : LinksAtPort(owner, true, false))
        if (CGVDrawShape* far = link->GetConnectedNode(0)) {
            shapes.append(far);
            ++count;
        }
    return count;
}
