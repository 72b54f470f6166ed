/*
 * Sorts the group-code pairs of geometric DXF entities into member fields, one pair per call. The
 * reader already stands on the pair: an override looks at its code, fetches the value under that
 * same code, and hands codes it does not know to its parent class, down to CGVPDXFBasicEntity.
 * Line, point, circle and similar records accept their pairs in any order. The lightweight
 * polyline, spline and leader keep a running index between calls, so for them the count must come
 * before the coordinates and the coordinates must come in vertex order.
 */
#include "gvpdxfentities.h"

#include "Panelwright/import/gvpdxfgroupreader.h"

void CGVPDXFLineEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // The && chain stops at the first ReadPoint that returns true, so a pair is stored in one
    // point at most and reaches the base class only when neither point took it.
    if (!ReadPoint(reader, 10, m_start) && !ReadPoint(reader, 11, m_end))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFPointEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    if (!ReadPoint(reader, 10, m_location))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXF_XLineEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    if (!ReadPoint(reader, 10, m_base) && !ReadPoint(reader, 11, m_direction))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFCircleEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // The radius is tested first; the centre and then the base class see what is left.
    const int code = reader.GetCode();
    if (code == 40)
        m_radius = reader.GetDouble(40);
    else if (!ReadPoint(reader, 10, m_center))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFArcEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // Only the two angles are handled here. Centre and radius go through the circle's reader, so a
    // change there also changes arcs.
    const int code = reader.GetCode();
    if (code == 50)
        m_startAngle = reader.GetDouble(50);
    else if (code == 51)
        m_endAngle = reader.GetDouble(51);
    else
        CGVPDXFCircleEntity::ReadGroupCode(reader);
}

void CGVPDXFEllipseEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // Code 40 is the axis ratio here, while the circle reads a radius from the same code; this
    // class therefore derives from the basic entity and not from the circle.
    switch (reader.GetCode()) {
    case 40: m_ratio = reader.GetDouble(40); return;
    case 41: m_startParam = reader.GetDouble(41); return;
    case 42: m_endParam = reader.GetDouble(42); return;
    default: break;
    }
    if (!ReadPoint(reader, 10, m_center) && !ReadPoint(reader, 11, m_majorAxis))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFTraceEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // Corner i is read under base code 10 + i, so m_corners[3] starts at code 13. The first corner
    // that takes the pair ends the call.
    for (int i = 0; i < 4; ++i)
        if (ReadPoint(reader, 10 + i, m_corners[i]))
            return;
    CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXF3DFaceEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    // Code 70 has to be caught before the trace reader, which knows only the corners and would
    // pass it on to the base class.
    if (reader.GetCode() == 70)
        m_invisibleEdges = reader.GetInt(70);
    else
        CGVPDXFTraceEntity::ReadGroupCode(reader);
}

// Only the values common to the whole polyline are stored here. Its points arrive as separate
// VERTEX entities.
void CGVPDXFPolyLineEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 70:
        m_flags = reader.GetInt(70);
        break;
    case 40:
        m_startWidth = reader.GetDouble(40);
        break;
    case 41:
        m_endWidth = reader.GetDouble(41);
        break;
    default:
        CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFVertexEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    // The widths replace the -1 defaults only when the file gives them, so a width of 0 stays
    // distinct from a missing one.
    if (code == 40)
        m_startWidth = reader.GetDouble(40);
    else if (code == 41)
        m_endWidth = reader.GetDouble(41);
    else if (!ReadPoint(reader, 10, m_location))
        CGVPDXFBasicEntity::ReadGroupCode(reader);
}

void CGVPDXFLWPolyLineEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 70:
        m_flags = reader.GetInt(70);
        break;
    case 90:
        m_vertexCount = reader.GetInt(90);
        // A refused count returns before the array and index are reset.
        if (!reader.CheckCount(m_vertexCount))
            return;
        m_vertices.clear();
        // The next code 10 then starts again at vertex 0.
        m_index = -1;
        break;
    case 10:
        // More 10 pairs than the count overwrite the last vertex.
        if (m_index + 1 < m_vertexCount)
            ++m_index;
        // With a count of 2, the code 10 pairs go to indices 0, 1, 1 and so on. With a count of 0,
        // or before any count, the index stays -1 and the pair is dropped.
        if (m_index >= 0 && m_index < m_vertexCount) {
            // The index grows by one per code 10 pair, so it is never more than one past the end
            // and a single append is enough.
            if (m_index == m_vertices.size())
                m_vertices.append(CGVPDXFLWVertex());
            m_vertices[m_index].x = reader.GetDouble(10);
        }
        break;
    case 20:
    case 30:
    case 42:
        // These values belong to the vertex that the last code 10 opened; without one they are
        // dropped. Code 10 must therefore come first within a vertex.
        if (m_index >= 0 && m_index < m_vertices.size()) {
            CGVPDXFLWVertex& v = m_vertices[m_index];
            const double value = reader.GetDouble(code);
            if (code == 20)
                v.y = value;
            else if (code == 30)
                v.z = value;
            else
                v.bulge = value;
        }
        break;
    // Consumed without being stored, which also keeps it from the base class.
    case 38:
        break;
    default:
        CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFSplineEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 70:
        m_flags = reader.GetInt(70);
        break;
    case 71:
        m_degree = reader.GetInt(71);
        break;
    // The control point count plays the part that code 90 has for the lightweight polyline: it
    // resets the array and limits how many points are kept.
    case 73:
        m_controlCount = reader.GetInt(73);
        if (!reader.CheckCount(m_controlCount))
            return;
        m_controlPoints.clear();
        m_index = -1;
        break;
    case 10:
        if (m_index + 1 < m_controlCount)
            ++m_index;
        // Same stepping as for the lightweight polyline: code 10 opens a point, and surplus ones
        // overwrite the last.
        if (m_index >= 0 && m_index < m_controlCount) {
            if (m_index == m_controlPoints.size())
                m_controlPoints.append(CGVPDXFPoint());
            m_controlPoints[m_index].x = reader.GetDouble(10);
        }
        break;
    case 20:
        if (m_index >= 0 && m_index < m_controlPoints.size())
            m_controlPoints[m_index].y = reader.GetDouble(20);
        break;
    // The z of a control point is dropped, so only x and y are kept.
    case 30:
    case 31:
        break;
    default:
        CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}

void CGVPDXFLeaderEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 76:
        m_vertexCount = reader.GetInt(76);
        if (!reader.CheckCount(m_vertexCount))
            return;
        m_vertices.clear();
        break;
    case 10:
    // Here code 20 closes a vertex, where the lightweight polyline opens one with code 10. With a
    // count of 2, the pairs 10, 20, 10, 20 fill indices 0 and 1 and leave the index at 2, after
    // which further coordinates are ignored.
    case 20:
        // The index is not reset by a count, so earlier vertices stay zero.
        if (m_index >= 0 && m_index < m_vertexCount) {
            while (m_vertices.size() <= m_index)
                m_vertices.append(CGVPDXFPoint());
            if (code == 10) {
                m_vertices[m_index].x = reader.GetDouble(10);
            } else {
                m_vertices[m_index].y = reader.GetDouble(20);
                // Advancing only after y keeps both coordinates in the same vertex.
                ++m_index;
            }
        }
        break;
    case 43:
        m_value43 = reader.GetDouble(43);
        break;
    default:
        CGVPDXFBasicEntity::ReadGroupCode(reader);
        break;
    }
}
