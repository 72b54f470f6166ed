/*
 * Parses a DXF stream into tables, blocks and entity lists, then settles the extents of the
 * drawing. Read walks the sections and hands each known one to its reader; all of them share one
 * group reader and stop on a code-0 pair that the caller examines next, without reading again.
 * Blocks and the ENTITIES section build their lists through the same ReadEntityList. Extents come
 * from the header when usable. Otherwise AddExtents walks the entities and BlockBox measures the
 * blocks they refer to, the two calling each other, which is why this happens only after all
 * sections are read.
 */
#include "gvpdxffile.h"

#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxfgroupreader.h"
#include "Panelwright/import/gvpdxfhatchentity.h"
#include "Panelwright/import/gvpdxftextentities.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <cstring>

namespace {

// Creates the record for an entity name, or returns null for a kind that is not read. The caller
// owns the result. Switching on the length first leaves few comparisons per name, but a new name
// must go under the case matching its length: "3DFACE" under 5 would never be found.
CGVPDXFBasicEntity* NewEntity(const QByteArray& name)
{
    switch (name.size()) {
    case 3:
        if (name == "ARC") return new CGVPDXFArcEntity;
        break;
    case 4:
        if (name == "LINE") return new CGVPDXFLineEntity;
        if (name == "TEXT") return new CGVPDXFTextEntity;
        break;
    case 5:
        if (name == "POINT") return new CGVPDXFPointEntity;
        if (name == "XLINE") return new CGVPDXF_XLineEntity;
        if (name == "TRACE") return new CGVPDXFTraceEntity;
        if (name == "SOLID") return new CGVPDXFSolidEntity;
        if (name == "MTEXT") return new CGVPDXFMTextEntity;
        if (name == "SHAPE") return new CGVPDXFShapeEntity;
        if (name == "HATCH") return new CGVPDXFHatchEntity;
        break;
    case 6:
        if (name == "CIRCLE") return new CGVPDXFCircleEntity;
        if (name == "INSERT") return new CGVPDXFInsertEntity;
        if (name == "ATTDEF") return new CGVPDXFAttDefEntity;
        if (name == "ATTRIB") return new CGVPDXFAttribEntity;
        if (name == "VERTEX") return new CGVPDXFVertexEntity;
        if (name == "SEQEND") return new CGVPDXFSeqEndEntity;
        if (name == "3DFACE") return new CGVPDXF3DFaceEntity;
        if (name == "SPLINE") return new CGVPDXFSplineEntity;
        if (name == "LEADER") return new CGVPDXFLeaderEntity;
        break;
    case 7:
        if (name == "ELLIPSE") return new CGVPDXFEllipseEntity;
        break;
    case 8:
        if (name == "POLYLINE") return new CGVPDXFPolyLineEntity;
        break;
    case 9:
        if (name == "DIMENSION") return new CGVPDXFDimensionEntity;
        break;
    case 10:
        if (name == "LWPOLYLINE") return new CGVPDXFLWPolyLineEntity;
        break;
    default:
        break;
    }
    return nullptr;
}

// "ENDSEC" and "EOF" count as well as "ENDBLK", so a block that lacks its end pair does not
// swallow what follows the section.
inline bool EndsList(const QByteArray& name)
{
    return name == "ENDBLK" || name == "ENDSEC" || name == "EOF";
}

CGVPDXFPoint Point(double x, double y, double z)
{
    CGVPDXFPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

} // namespace

// State of one ComputeExtents call, shared by the whole recursion through nested blocks.
struct CGVPDXFFile::ExtentsContext
{
    // Finished boxes in block coordinates, so a block inserted a thousand times is walked once.
    QHash<const CGVPDXFBlock*, CGVPDXFBox> measured;
    // The blocks on the current path from the outer list inwards. Its size is the nesting depth,
    // and finding a block in it means the block contains itself.
    QSet<const CGVPDXFBlock*> measuring;
};

void CGVPDXFBox::AddPoint(const CGVPDXFPoint& p)
{
    // The first point replaces both corners. Merging it with the initial values would pull those
    // into the box: a single point (5, 5, 5) has to give a box from 5 to 5.
    if (m_empty) {
        m_min = p;
        m_max = p;
        m_empty = false;
        return;
    }
    m_min.x = qMin(m_min.x, p.x);
    m_min.y = qMin(m_min.y, p.y);
    m_min.z = qMin(m_min.z, p.z);
    m_max.x = qMax(m_max.x, p.x);
    m_max.y = qMax(m_max.y, p.y);
    m_max.z = qMax(m_max.z, p.z);
}

// The block owns its entities; the next block in the chain belongs to the block list.
CGVPDXFBlock::~CGVPDXFBlock()
{
    CGVPDXFBasicEntity::DeleteList(m_pEntities);
}

void CGVPDXFBlock::Read(CGVPDXFGroupReader& reader)
{
    // On entry the reader stands on the "BLOCK" pair, which this first read leaves behind. The
    // header ends at the next code 0, which already names the first entity or the end of the
    // block, so it is left for ReadEntityList to examine.
    while (reader.ReadGroup() != 0) {
        switch (reader.GetCode()) {
        case 2: m_name = reader.GetByteText(2); break;
        case 10: m_base.x = reader.GetDouble(10); break;
        case 20: m_base.y = reader.GetDouble(20); break;
        case 30: m_base.z = reader.GetDouble(30); break;
        default: break;
        }
    }
    CGVPDXFFile::ReadEntityList(m_pEntities, reader, &m_skipped);
}

CGVPDXFBlockList::~CGVPDXFBlockList()
{
    Clear();
}

void CGVPDXFBlockList::Read(CGVPDXFGroupReader& reader)
{
    for (;;) {
        // Steps over the section's own name pair on entry and over stray pairs between blocks.
        if (reader.GetCode() != 0) {
            reader.ReadGroup();
            continue;
        }
        const QByteArray& name = reader.GetRawString(0);
        if (name == "ENDSEC" || name == "EOF")
            return;
        // After a block the loop looks at the pair where its reading stopped. An "ENDBLK" falls to
        // the else branch and is skipped; an "ENDSEC" or "EOF" ends the section.
        if (name == "BLOCK") {
            auto* block = new CGVPDXFBlock;
            block->Read(reader);
            if (m_pTail)
                m_pTail->m_pNext = block;
            else
                m_pBlocks = block;
            m_pTail = block;
            // QHash::insert would replace an earlier entry, so the test keeps the first block of a
            // name. A later one is still in the chain and is freed with it.
            if (!m_byName.contains(block->m_name))
                m_byName.insert(block->m_name, block);
        } else {
            reader.ReadGroup();
        }
    }
}

void CGVPDXFBlockList::Clear()
{
    while (m_pBlocks) {
        // The link is saved first because it is gone once the block is deleted.
        CGVPDXFBlock* next = m_pBlocks->m_pNext;
        delete m_pBlocks;
        m_pBlocks = next;
    }
    m_pTail = nullptr;
    // The hash holds pointers it does not own; they would dangle after the deletions above.
    m_byName.clear();
}

// Null when no block has that name. The comparison is byte for byte, so case matters.
CGVPDXFBlock* CGVPDXFBlockList::FindBlock(const QByteArray& name) const
{
    return m_byName.value(name);
}

CGVPDXFFile::~CGVPDXFFile()
{
    CGVPDXFBasicEntity::DeleteList(m_pEntities);
}

int CGVPDXFFile::Read(QIODevice* device, quint16 unused1, quint16 unused2)
{
    m_error.clear();
    // Tables, blocks, entities and skipped counts of an earlier call are dropped before new ones
    // are added.
    m_tables.Clear();
    m_blocks.Clear();
    CGVPDXFBasicEntity::DeleteList(m_pEntities);
    m_skipped = CGVPDXFSkipped();

    CGVPDXFGroupReader reader(device, unused1, unused2);
    // False while the reader stands on a code-0 pair that has not been looked at. Reading on at
    // that point would lose it: after an "EOF" that ended a section, the loop would go past the
    // end of the drawing.
    bool readNext = true;
    for (;;) {
        if (readNext) {
            // Skips to the next code-0 pair. This is also how the contents of an unknown section
            // are passed over, since none of its pairs is a "SECTION".
            while (reader.ReadGroup() != 0) {
            }
        }
        readNext = true;
        const QByteArray& name = reader.GetRawString(0);
        if (name == "EOF")
            break;
        if (name != "SECTION")
            continue;
        // The section name must follow directly. If it does not, the call ends here, before any
        // extents are measured.
        if (reader.ReadGroup() != 2) {
            // The pair's code line, one before its value.
            m_error = reader.IsValid()
                          ? QCoreApplication::translate("CGVPDXFFile", "Line %1 of the drawing should name a section.")
                                .arg(reader.LineNumber() - 1)
                          : reader.Error();
            return 0;
        }
        const QByteArray section = reader.GetRawString(2);
        if (section == "HEADER")
            ReadHeader(reader);
        else if (section == "TABLES")
            m_tables.Read(reader);
        else if (section == "BLOCKS")
            m_blocks.Read(reader);
        else if (section == "ENTITIES")
            ReadEntityList(m_pEntities, reader, &m_skipped);
        // Each section stops on a code-0 pair, which is looked at next.
        readNext = reader.GetCode() != 0;
    }

    // A reader failure is noticed here and not inside the sections, so the lists keep what was
    // read before it.
    const int result = reader.IsValid() ? 1 : 0;
    m_error = reader.Error();
    // Entities are measured only after a complete read and only when the header gave no usable
    // box. By now the blocks are known, whatever the order of the sections.
    if (result && m_extents.m_empty) {
        ComputeExtents(m_pEntities, m_extents);
        if (m_extents.m_empty)
            m_extents = m_unsetExtents;
    }
    return result;
}

void CGVPDXFFile::ReadHeader(CGVPDXFGroupReader& reader)
{
    // Name from the last code 9 pair; it tells what the value pairs after it mean.
    QByteArray variable;
    // 0 $EXTMIN, 1 $EXTMAX, as given.
    CGVPDXFPoint corner[2];
    bool given[2] = { false, false };
    for (;;) {
        const int code = reader.GetCode();
        const QByteArray& value = reader.GetRawString(code);
        if (code == 0 && (value == "EOF" || value == "ENDSEC"))
            break;
        if (code == 9 && (value == "$EXTMIN" || value == "$EXTMAX")) {
            const int which = value == "$EXTMIN" ? 0 : 1;
            variable.clear();
            // The reader keeps a value per code, so without this a coordinate missing from the
            // variable would show the one left by an earlier variable. With only codes 10 and 20
            // given, z becomes 0.
            reader.SetDouble(10, 0.0);
            reader.SetDouble(20, 0.0);
            reader.SetDouble(30, 0.0);
            int c;
            // Reads all pairs of the variable before the values are fetched. It stops on the next
            // variable or a code 0, which is why the branch continues without reading another
            // pair.
            do {
                c = reader.ReadGroup();
            } while (c != 9 && c != 0);
            // 1e20 and more is how writers say "not set"; clamped, it
            // never reaches the page.
            const auto clamp = [](double v) { return v >= 1e20 ? 1.0 : v <= -1e20 ? -1.0 : v; };
            // An unset $EXTMIN of 1e20 and $EXTMAX of -1e20 become 1 and -1 on each axis, which
            // the inversion test below then catches.
            corner[which] = Point(clamp(reader.GetUnboundedDouble(10)), clamp(reader.GetUnboundedDouble(20)),
                                  clamp(reader.GetUnboundedDouble(30)));
            given[which] = true;
            continue;
        }
        // The version and code page decide how the texts that follow decode.
        if (code == 9)
            variable = value;
        else if (code == 1 && variable == "$ACADVER")
            reader.SetVersion(value);
        else if (code == 3 && variable == "$DWGCODEPAGE")
            reader.SetCodePage(value);
        // Moves on after the pair has been used, and also past code-0 pairs that do not end the
        // section.
        reader.ReadGroup();
    }

    // Header extents with no width or no height, or with $EXTMIN above
    // $EXTMAX on an axis, say nothing of the drawing: the entities decide,
    // and these count only for a drawing without any.
    CGVPDXFBox box;
    // If only one corner was given, the box is a single point and fails the size test below.
    for (int i = 0; i < 2; ++i)
        if (given[i])
            box.AddPoint(corner[i]);
    if (box.m_empty)
        return;
    // Tested on the corners as given, because AddPoint has already sorted them in the box: 1 and
    // -1 would look like a proper box from -1 to 1.
    const bool inverted = given[0] && given[1]
                          && (corner[0].x > corner[1].x || corner[0].y > corner[1].y || corner[0].z > corner[1].z);
    // Written as negated comparisons so that a NaN coordinate, for which every comparison is
    // false, also counts as no extent. A flat z is accepted, as in any 2D drawing.
    if (inverted || !(box.m_max.x > box.m_min.x) || !(box.m_max.y > box.m_min.y)) {
        m_unsetExtents = box;
        return;
    }
    m_extents.AddPoint(box.m_min);
    m_extents.AddPoint(box.m_max);
}

void CGVPDXFFile::ReadEntityList(CGVPDXFBasicEntity*& list, CGVPDXFGroupReader& reader, CGVPDXFSkipped* skipped)
{
    // Finds the end of a list that already has entries, so a second ENTITIES section is appended.
    // From then on tail is kept up to date and no entity costs another walk.
    CGVPDXFBasicEntity* tail = list;
    while (tail && tail->m_pNext)
        tail = tail->m_pNext;

    // A caller may leave the reader on a section's name pair; a block leaves it on a code 0, and
    // then nothing is skipped.
    while (reader.GetCode() != 0)
        reader.ReadGroup();
    for (;;) {
        const QByteArray& name = reader.GetRawString(0);
        if (EndsList(name))
            return;
        CGVPDXFBasicEntity* entity = NewEntity(name);
        if (entity) {
            if (tail)
                tail->m_pNext = entity;
            else
                list = entity;
            // The entity is linked before it is read, so the list owns it even if reading fails
            // halfway.
            tail = entity;
            // Has to leave the reader on the code-0 pair of the next entity, since the loop
            // examines that pair without reading.
            entity->ReadEntity(reader);
        } else {
            // Taken before the loop below moves the reader on to other pairs.
            const QByteArray kind = reader.GetByteText(0);
            // An entity without a code 67 pair belongs to model space.
            bool paperSpace = false;
            while (reader.ReadGroup() != 0) {
                if (reader.GetCode() == 67)
                    paperSpace = reader.GetInt(67) != 0;
            }
            // An entity cut short by a read failure is not counted, because its code 67 may not
            // have been reached.
            if (skipped && !paperSpace && reader.IsValid())
                skipped->Add(kind);
        }
    }
}

void CGVPDXFFile::ComputeExtents(const CGVPDXFBasicEntity* list, CGVPDXFBox& box) const
{
    // A fresh context per call, so no box measured for earlier blocks is used again.
    ExtentsContext ctx;
    AddExtents(list, box, ctx);
}

// Returns a block's box in its own coordinates, or null when it may not be measured now. A refusal
// is not stored, so a block met too deep can still be measured when it turns up at a shallower
// level.
const CGVPDXFBox* CGVPDXFFile::BlockBox(const CGVPDXFBlock* block, ExtentsContext& ctx) const
{
    auto it = ctx.measured.constFind(block);
    if (it != ctx.measured.constEnd())
        return &it.value();
    // Stops both endless recursion, as when A inserts B and B inserts A, and very deep chains that
    // would use up the stack.
    if (ctx.measuring.contains(block) || ctx.measuring.size() >= MaxBlockDepth)
        return nullptr;
    // Must happen before descending, or the block would not be recognised when it is met inside
    // itself.
    ctx.measuring.insert(block);
    CGVPDXFBox own;
    AddExtents(block->m_pEntities, own, ctx);
    // Off the path again, so the set holds only open blocks and its size stays the true depth.
    ctx.measuring.remove(block);
    // The pointer leads into the hash. Callers use it up before they measure another block, as a
    // later insert may move the entries.
    return &ctx.measured.insert(block, own).value();
}

void CGVPDXFFile::AddExtents(const CGVPDXFBasicEntity* list, CGVPDXFBox& box, ExtentsContext& ctx) const
{
    for (const CGVPDXFBasicEntity* e = list; e; e = e->m_pNext) {
        // The casts are unchecked, so the kind set by a constructor has to match the class named
        // here.
        switch (e->m_kind) {
        case DXF_LINE: {
            auto* l = static_cast<const CGVPDXFLineEntity*>(e);
            box.AddPoint(l->m_start);
            box.AddPoint(l->m_end);
            break;
        }
        case DXF_XLINE: {
            auto* l = static_cast<const CGVPDXF_XLineEntity*>(e);
            box.AddPoint(l->m_base);
            box.AddPoint(l->m_direction);
            break;
        }
        case DXF_POINT:
            box.AddPoint(static_cast<const CGVPDXFPointEntity*>(e)->m_location);
            break;
        case DXF_SHAPE:
            box.AddPoint(static_cast<const CGVPDXFShapeEntity*>(e)->m_insert);
            break;
        case DXF_VERTEX:
            box.AddPoint(static_cast<const CGVPDXFVertexEntity*>(e)->m_location);
            break;
        case DXF_CIRCLE:
        case DXF_ARC: {
            // An arc is measured as its full circle: centre (10, 10) and radius 2 give (8, 8) to
            // (12, 12) whatever the angles. A negative radius only swaps the corners, which
            // AddPoint puts right.
            auto* c = static_cast<const CGVPDXFCircleEntity*>(e);
            const double r = c->m_radius;
            box.AddPoint(Point(c->m_center.x - r, c->m_center.y - r, c->m_center.z));
            box.AddPoint(Point(c->m_center.x + r, c->m_center.y + r, c->m_center.z));
            break;
        }
        case DXF_ELLIPSE: {
            auto* el = static_cast<const CGVPDXFEllipseEntity*>(e);
            box.AddPoint(el->m_center);
            // The axis end is stored relative to the centre: centre (10, 5) and axis (4, 0) give
            // the point (14, 5).
            box.AddPoint(Point(el->m_center.x + el->m_majorAxis.x, el->m_center.y + el->m_majorAxis.y,
                               el->m_center.z + el->m_majorAxis.z));
            break;
        }
        case DXF_TRACE:
        case DXF_SOLID:
        case DXF_3DFACE:
            for (const CGVPDXFPoint& p : static_cast<const CGVPDXFTraceEntity*>(e)->m_corners)
                box.AddPoint(p);
            break;
        case DXF_TEXT:
        case DXF_MTEXT: {
            // One cast serves both kinds, which relies on the MTEXT class deriving from the TEXT
            // class.
            auto* t = static_cast<const CGVPDXFTextEntity*>(e);
            box.AddPoint(t->m_insert);
            box.AddPoint(t->m_second);
            break;
        }
        case DXF_ATTDEF: {
            auto* a = static_cast<const CGVPDXFAttDefEntity*>(e);
            box.AddPoint(a->m_insert);
            box.AddPoint(a->m_second);
            break;
        }
        case DXF_ATTRIB: {
            auto* a = static_cast<const CGVPDXFAttribEntity*>(e);
            box.AddPoint(a->m_insert);
            box.AddPoint(a->m_second);
            break;
        }
        case DXF_INSERT: {
            // The rotation is not applied.
            auto* ins = static_cast<const CGVPDXFInsertEntity*>(e);
            const CGVPDXFBlock* block = m_blocks.FindBlock(ins->m_blockName);
            const CGVPDXFBox* own = block ? BlockBox(block, ctx) : nullptr;
            // An unknown block, a refused one and one without points add nothing, not even the
            // insertion point.
            if (!own || own->m_empty)
                break;
            // Each corner is taken relative to the base point, scaled, then moved. With base 1,
            // corner 3, scale 2 and insertion at 10, x becomes (3 - 1) * 2 + 10 = 14. A negative
            // scale swaps the corners, and AddPoint sorts them again.
            for (const CGVPDXFPoint& c : { own->m_min, own->m_max })
                box.AddPoint(Point((c.x - block->m_base.x) * ins->m_scaleX + ins->m_insert.x,
                                   (c.y - block->m_base.y) * ins->m_scaleY + ins->m_insert.y,
                                   (c.z - block->m_base.z) * ins->m_scaleZ + ins->m_insert.z));
            break;
        }
        case DXF_DIMENSION: {
            auto* dim = static_cast<const CGVPDXFDimensionEntity*>(e);
            const CGVPDXFBlock* block = m_blocks.FindBlock(dim->m_blockName);
            const CGVPDXFBox* own = block ? BlockBox(block, ctx) : nullptr;
            if (!own || own->m_empty)
                break;
            // A dimension's block is only shifted by its base point; no scale or insertion point
            // is applied.
            for (const CGVPDXFPoint& c : { own->m_min, own->m_max })
                box.AddPoint(Point(c.x - block->m_base.x, c.y - block->m_base.y, c.z - block->m_base.z));
            break;
        }
        case DXF_LWPOLYLINE:
            // Vertices that arrived, not the announced count. The bulges play no part.
            for (const CGVPDXFLWVertex& v : static_cast<const CGVPDXFLWPolyLineEntity*>(e)->m_vertices)
                box.AddPoint(Point(v.x, v.y, v.z));
            break;
        case DXF_SPLINE:
            // The control points stand in for the curve. Their z was not stored, so 0 is used.
            for (const CGVPDXFPoint& p : static_cast<const CGVPDXFSplineEntity*>(e)->m_controlPoints)
                box.AddPoint(Point(p.x, p.y, 0.0));
            break;
        // POLYLINE and SEQEND end up here without loss, because the VERTEX entities between them
        // are list entries and add their own points.
        default:
            break;
        }
    }
}
