// The XML master library: property masters with their values, masters that
// become value texts, lines and paths, composites that become groups.
#include "Panelwright/editor/masterlibraryreader.h"

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QtDebug>
#include <QtXml/QDomDocument>
#include <QtXml/QDomElement>

#include <algorithm>
#include <iterator>

namespace {

// Element nesting no valid library comes near (composites stop at 64); the
// document model is not asked to build deeper trees.
const int kMaxElementDepth = 256;

// Master types that ReadMaster builds as a CGVValueTextShape. Types left out of this list become
// path shapes, so adding a number here changes the kind of shape an imported master turns into.
const int kValueTextTypes[] = {2,   3,   5,   6,   7,   8,   9,   12,  13,  21,  32,  42,  43,  44,  45,  46,  82,  205,
                               206, 211, 216, 219, 240, 257, 264, 265, 275, 277, 278, 299, 300, 330, 331, 334, 339, 340};

bool IsValueTextType(int type)
{
    return std::find(std::begin(kValueTextTypes), std::end(kValueTextTypes), type) != std::end(kValueTextTypes);
}

// The path kind of a master type that is neither a value text nor a line.
unsigned PathKind(int type, bool closed)
{
    // The listed types fix the path kind themselves and ignore closed; only the default goes by
    // it. Type 28 gives 10 even when closed is true, while type 29 gives 11 when closed and 10
    // when open.
    switch (type) {
    case 26: case 37:
        return 9;
    case 27: case 30:
        return 8;
    case 28: case 36: case 47: case 81:
        return 10;
    default:
        return closed ? 11 : 10;
    }
}

// The value kind of every property id the property table describes: the
// word after its description's last colon.
const QHash<int, int> &TableKinds()
{
    // Filled on the first call and kept for the life of the process, so rows the kernel came to
    // describe later would not be seen.
    static const QHash<int, int> kinds = [] {
        QHash<int, int> out;
        QList<GVP_PROP_DESC> rows;
        PVDraw()->DoInitDefaultPropDescription(rows);
        for (const GVP_PROP_DESC &row : qAsConst(rows)) {
            // A text ending in ":INT" gives "INT". Without a colon lastIndexOf returns -1, mid(0)
            // keeps the whole text, and a bare "INT" is recognised as well.
            const QString type = row.strText.mid(row.strText.lastIndexOf(QLatin1Char(':')) + 1).trimmed();
            int kind = -1;
            if (type == QLatin1String("BOOL"))
                kind = 0;
            else if (type == QLatin1String("CString"))
                kind = 1;
            else if (type == QLatin1String("INT"))
                kind = 2;
            else if (type == QLatin1String("Double"))
                kind = 4;
            else if (type == QLatin1String("Color"))
                kind = 5;
            // Rows with any other word stay out of the table, so ReadPropertyItem treats their ids
            // as unknown. No word maps to kind 3 or 6, so items read with those kinds are left out
            // too.
            if (kind >= 0)
                out.insert(int(row.nId), kind);
        }
        return out;
    }();
    return kinds;
}

int ToInt(const QDomElement &e)
{
    // QString::toInt gives 0 for text that is empty, no whole number or past the int range, so a
    // damaged field reads as 0 and not as an error.
    return e.text().toInt();
}

// Deepest element nesting of the document, stopping once past the limit.
bool NestsWithin(QIODevice *device, int limit)
{
    // Streams through the elements without building a tree. The device is left wherever the
    // reading stopped, so the caller has to seek back before using it again.
    QXmlStreamReader xml(device);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limit)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // Malformed XML ends up here too, since atEnd turns true on a parse error. The answer is then
    // true, and setContent reports the fault with its line.
    return true;
}

// The fields of a Master or Composite.
struct MasterFields
{
    // A field whose element is absent keeps its default, so a master without a Type is read as
    // type 0 and becomes an open path unless IsClosed says otherwise.
    int type = 0;
    QString caption;
    int left = 0, top = 0, right = 0, bottom = 0;
    QString svg;
    bool closed = false;
    int propCount = 0;
    QString propIndexs;

    explicit MasterFields(const QDomElement &element)
    {
        // The elements may come in any order, and a repeated one replaces the earlier value. The
        // nested masters and composites of a composite pass through here as well and match no tag;
        // ReadComposite walks them itself.
        for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString tag = c.tagName();
            if (tag == QLatin1String("Type"))
                type = ToInt(c);
            else if (tag == QLatin1String("Caption"))
                caption = c.text();
            else if (tag == QLatin1String("PositionLeft"))
                left = ToInt(c);
            else if (tag == QLatin1String("PositionTop"))
                top = ToInt(c);
            else if (tag == QLatin1String("PositionRight"))
                right = ToInt(c);
            else if (tag == QLatin1String("PositionBottom"))
                bottom = ToInt(c);
            else if (tag == QLatin1String("SVGData"))
                svg = c.text();
            else if (tag == QLatin1String("IsClosed"))
                closed = ToInt(c) != 0;
            else if (tag == QLatin1String("PropCount"))
                propCount = ToInt(c);
            else if (tag == QLatin1String("PropIndexs"))
                propIndexs = c.text();
            // ShapeID, Name, WithLabelShow, PointCount, PointData and the
            // rest are read by nobody.
        }
    }

    // PropCount entries of PropIndexs: each the text before the next ";",
    // the whole rest once no ";" is left (so it repeats).
    QList<int> indices() const
    {
        // PropCount alone decides the length. With PropCount 4, "3;7" gives 3, 7, 7, 7, because
        // from stays at the last entry, while "3;7;" gives 3, 7, 0, 0, because the empty rest
        // reads as 0. A count of 0 or less gives an empty list.
        QList<int> out;
        int from = 0;
        for (int i = 0; i < propCount; ++i) {
            const int semi = propIndexs.indexOf(QLatin1Char(';'), from);
            if (semi < 0) {
                out << propIndexs.midRef(from).toInt();
                continue;
            }
            out << propIndexs.midRef(from, semi - from).toInt();
            from = semi + 1;
        }
        return out;
    }
};

} // namespace

MasterLibraryReader::MasterLibraryReader(DiagramScene *owner)
    : owner(owner)
{
}

MasterLibraryReader::~MasterLibraryReader()
{
    delete file;
    delete document;
    // The null entries of items left out do no harm, as deleting a null pointer does nothing. The
    // pointers in shapes are not touched, so whoever started the reading has to take them over.
    qDeleteAll(propertyMasters);
}

void MasterLibraryReader::Fail(const QString &why)
{
    // The first reason wins, so a later failure cannot hide the cause. A non-empty m_error is also
    // the stop signal for the reading loops, so why must never be empty.
    if (m_error.isEmpty())
        m_error = why;
}

void MasterLibraryReader::Skip(int id, const QString &why)
{
    // Three items with the same unknown id give three lines in skipped() but one warning in the
    // log, since m_loggedIds lasts for the whole of one Read.
    m_skipped << why;
    if (m_loggedIds.contains(id))
        return;
    m_loggedIds.insert(id);
    qWarning().noquote() << "master library:" << why;
}

bool MasterLibraryReader::WithinRange(const YPLXPolygon *outline, int left, int top, int right, int bottom)
{
    // Both ends belong to the range: 1000000 passes and 1000001 fails. The outline may be null, as
    // it is for composites, and then only the four edges are tested.
    auto inside = [](long long v) { return v >= -kMaxCoordinate && v <= kMaxCoordinate; };
    bool ok = inside(left) && inside(top) && inside(right) && inside(bottom);
    for (quint16 i = 0, n = outline ? outline->GetPointCount() : 0; ok && i < n; ++i)
        ok = inside((*outline)[i].x) && inside((*outline)[i].y);
    if (!ok)
        Fail(QStringLiteral("A shape lies past %1 units from the origin.").arg(kMaxCoordinate));
    return ok;
}

bool MasterLibraryReader::Read(const QString &path)
{
    // Masters, errors and skipped lines start afresh, but shapes is not cleared: whatever it still
    // holds stays in front of the shapes read now.
    qDeleteAll(propertyMasters);
    propertyMasters.clear();
    m_error.clear();
    m_skipped.clear();
    m_loggedIds.clear();

    delete file;
    file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        Fail(QStringLiteral("The file cannot be opened: %1").arg(file->errorString()));
        return false;
    }
    if (!NestsWithin(file, kMaxElementDepth)) {
        file->close();
        Fail(QStringLiteral("The elements nest more than %1 deep.").arg(kMaxElementDepth));
        return false;
    }
    // The depth scan has consumed the file, so setContent needs the position back at the first
    // byte.
    file->seek(0);
    delete document;
    document = new QDomDocument;
    QString xmlError;
    int line = 0;
    if (!document->setContent(file, &xmlError, &line)) {
        file->close();
        Fail(QStringLiteral("The file is no XML document (line %1: %2).").arg(line).arg(xmlError));
        return false;
    }
    file->close();

    const QDomElement root = document->documentElement();
    if (root.tagName() != QLatin1String("Configuration")) {
        Fail(QStringLiteral("The file is no master library: its root is \"%1\", not \"Configuration\".")
                 .arg(root.tagName()));
        return false;
    }
    // The sections are handled in file order. Masters look up their properties by index while they
    // are read, so PropertyMasters has to stand before DataModel; otherwise the indices find
    // nothing and are passed over. Several PropertyMasters sections continue one common numbering.
    for (QDomElement c = root.firstChildElement(); !c.isNull() && m_error.isEmpty(); c = c.nextSiblingElement()) {
        if (c.tagName() == QLatin1String("PropertyMasters")) {
            for (QDomElement item = c.firstChildElement(QStringLiteral("PropertyItem")); !item.isNull();
                 item = item.nextSiblingElement(QStringLiteral("PropertyItem")))
                propertyMasters << ReadPropertyItem(item);
        } else if (c.tagName() == QLatin1String("DataModel")) {
            // The canvas origin and size are accepted and not used.
            for (QDomElement d = c.firstChildElement(); !d.isNull() && m_error.isEmpty(); d = d.nextSiblingElement()) {
                if (d.tagName() == QLatin1String("Masters"))
                    ReadMasters(d);
            }
        }
    }
    return m_error.isEmpty();
}

CGVUserProperties *MasterLibraryReader::ReadPropertyItem(const QDomElement &element)
{
    int type = 0, valueType = 0, id = 0;
    QString name, value, fontWorkLabel, imageBright;
    // The fields are gathered first and judged afterwards, since PropertyType decides which of
    // them carries the value and may come after it.
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString tag = c.tagName();
        if (tag == QLatin1String("PropertyType"))
            type = ToInt(c);
        else if (tag == QLatin1String("PropertyID"))
            id = ToInt(c);
        else if (tag == QLatin1String("PropertyName"))
            name = c.text();
        else if (tag == QLatin1String("PropertyValueType"))
            valueType = ToInt(c);
        else if (tag == QLatin1String("PropertyValue"))
            value = c.text();
        else if (tag == QLatin1String("g_strXMLPropFontWorkLabel"))
            fontWorkLabel = c.text();
        else if (tag == QLatin1String("PropertyImageBright"))
            imageBright = c.text();
    }

    FANY v;
    auto asString = [&v](const QString &s) {
        v.nKind = 1;
        v.strVal = s;
    };
    auto asInt = [&v](const QString &s) {
        v.nKind = 2;
        v.nVal = s.toInt();
    };
    // Type 100 takes its kind from PropertyValueType, while the other listed types fix both the
    // kind and the source text. An unlisted number leaves v as constructed, and the comparison of
    // kinds below decides whether the item stays.
    switch (type) {
    case 100:
        switch (valueType) {
        case 0:
            v.nKind = 0;
            v.bVal = value.toInt() != 0 ? 1 : 0;
            break;
        case 1:
            asString(value);
            break;
        case 2:
            asInt(value);
            break;
        case 3:
            v.nKind = 3;
            v.fVal = value.toFloat();
            break;
        case 4:
            v.nKind = 4;
            v.dVal = value.toDouble();
            break;
        case 5: {
            // Stored blue-green-red; kept as 0x00RRGGBB.
            const quint32 bgr = quint32(value.toInt());
            // The low byte is red: the value 255 gives r = 255 with g and b 0, and is kept as
            // 0xFF0000. Bits above the lowest 24 are dropped.
            const quint32 r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
            v.nKind = 5;
            v.crVal = GVPColor((r << 16) | (g << 8) | b);
            break;
        }
        case 6:
            v.nKind = 6;
            v.dwVal = quint32(value.toInt());
            break;
        default:
            break;
        }
        break;
    case 101:
        asString(fontWorkLabel);
        break;
    case 102:
        asInt(imageBright);
        break;
    case 103: case 105: case 107:
        asString(value);
        break;
    case 104: case 106: case 108:
        asInt(value);
        break;
    default:
        break;
    }

    // Only the low 16 bits name the property, so an id of 65546 is looked up as 10.
    const int propId = id & 0xFFFF;
    const QHash<int, int> &kinds = TableKinds();
    const auto known = kinds.constFind(propId);
    if (known == kinds.constEnd()) {
        Skip(propId, QStringLiteral("property %1 (\"%2\") is not a property of this system").arg(propId).arg(name));
        return nullptr;
    }
    // The table has the last word on the kind. An item of value type 4 under an id the table lists
    // as INT is left out, even if its number would convert without loss.
    if (known.value() != v.nKind) {
        Skip(propId, QStringLiteral("property %1 (\"%2\") has a value of kind %3, not %4")
                         .arg(propId).arg(name).arg(v.nKind).arg(known.value()));
        return nullptr;
    }
    auto *item = new CGVUserProperties;
    item->SetPropId(propId);
    item->m_strName = name;
    item->m_Value = v;
    return item;
}

void MasterLibraryReader::ReadMasters(const QDomElement &element)
{
    // The loop ends at the first error, and shapes finished before it stay in the list.
    for (QDomElement c = element.firstChildElement(); !c.isNull() && m_error.isEmpty(); c = c.nextSiblingElement()) {
        CGVDrawShape *shape = nullptr;
        if (c.tagName() == QLatin1String("Master"))
            shape = ReadMaster(c);
        else if (c.tagName() == QLatin1String("Composite"))
            shape = ReadComposite(c, 1);
        if (shape)
            shapes << shape;
    }
}

CGVDrawShape *MasterLibraryReader::ReadMaster(const QDomElement &element)
{
    const MasterFields f(element);
    // Tested before indices() is called, which would otherwise build a list as long as the file
    // demands.
    if (f.propCount > kMaxPropCount) {
        Fail(QStringLiteral("A master asks for %1 properties, more than %2.").arg(f.propCount).arg(kMaxPropCount));
        return nullptr;
    }
    YPLXPolygon outline(16, 16);
    outline.ParsePathSvg(f.svg, true);
    // The kernel's geometry works in int: far-off values would overflow it.
    if (!WithinRange(&outline, f.left, f.top, f.right, f.bottom))
        return nullptr;
    const QList<int> indices = f.indices();
    // Edges 0 and 100 in the file become 0 and 99 here. Line and path masters use this rectangle;
    // value texts go by the bounds of their outline, and composites pass their edges on unchanged.
    const GVPRect position(f.left, f.top, f.right - 1, f.bottom - 1);

    if (IsValueTextType(f.type)) {
        auto *text = new CGVValueTextShape;
        text->SetTextAndRefit(f.caption);
        GVPRect r = outline.GetBoundRect();
        text->SetSnapRect(r);
        // An empty outline leaves the rectangle empty: one less than the
        // empty mark would be a rectangle of 32768 units.
        if (r.right != GVP_RECT_EMPTY && r.bottom != GVP_RECT_EMPTY) {
            // Bounds from 10 to 50 are applied as 10 to 49, the same step that position makes for
            // the other masters.
            r.right -= 1;
            r.bottom -= 1;
        }
        ApplyRectAndProperties(r, indices, text);
        return text;
    }
    CGVDrawShape *shape = nullptr;
    if (f.type == 24 || f.type == 25) {
        // Indexing grows a shorter outline to the two points.
        const GVPPoint a = outline[0];
        // Both points are copied out, so growth of the outline at the second index cannot disturb
        // the first. Points after these two are not used.
        const GVPPoint b = outline[1];
        shape = new CGVPathShape(a, b);
    } else {
        YPLXPolyPolygon outlines(16, 16);
        outlines.Insert(outline, 0xFFFF);
        shape = new CGVPathShape(PathKind(f.type, f.closed), outlines);
    }
    ApplyRectAndProperties(position, indices, shape);
    return shape;
}

CGVGroupShape *MasterLibraryReader::ReadComposite(const QDomElement &element, int depth)
{
    const MasterFields f(element);
    if (f.propCount > kMaxPropCount) {
        Fail(QStringLiteral("A composite asks for %1 properties, more than %2.").arg(f.propCount).arg(kMaxPropCount));
        return nullptr;
    }
    if (!WithinRange(nullptr, f.left, f.top, f.right, f.bottom))
        return nullptr;
    auto *group = new CGVGroupShape;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        CGVDrawShape *member = nullptr;
        if (c.tagName() == QLatin1String("Master")) {
            member = ReadMaster(c);
        } else if (c.tagName() == QLatin1String("Composite")) {
            // Depth counts from 1, so a composite at depth 64 may still hold masters, but a
            // composite inside it would be the 65th and stops the reading.
            if (depth >= kMaxCompositeDepth)
                Fail(QStringLiteral("Composites nest more than %1 deep.").arg(kMaxCompositeDepth));
            else
                member = ReadComposite(c, depth + 1);
        }
        // The test looks at m_error and not at member, because a null member also comes from a
        // child element that is neither a master nor a composite. A failure deep down thus unwinds
        // through every enclosing composite.
        if (!m_error.isEmpty()) {
            // The composite is not read whole: none of it is taken.
            delete member;
            delete group;
            return nullptr;
        }
        if (member)
            group->AddShape(member);
    }
    // Comes after the members are in, so the file's rectangle is applied to the filled group. A
    // composite without members still yields a group.
    ApplyRectAndProperties(GVPRect(f.left, f.top, f.right, f.bottom), f.indices(), group);
    return group;
}

void MasterLibraryReader::ApplyRectAndProperties(const GVPRect &rect, const QList<int> &indices,
                                                 CGVDrawShape *shape)
{
    // Shared last step for texts, paths and groups: it sets the rectangle and replaces the
    // property list.
    shape->SetSnapRect(rect);
    // The shape's own items go back to the cache; the masters take their place.
    shape->ClearAllProp();
    YPLContainer &list = shape->GetPropList();
    for (int index : indices) {
        // Indices out of range and masters left out are passed over without a message. The others
        // keep the order of PropIndexs, and a repeated index is inserted once per mention.
        if (index < 0 || index >= propertyMasters.size() || !propertyMasters.at(index))
            continue;
        GVPPoolItem *shared = gfxExtCache.FindOrAdd(propertyMasters.at(index));
        // The pool item is shared, so each place in a property list that names it takes a
        // reference of its own.
        shared->AddRef();
        list.Insert(shared, list.Count());
    }
}
