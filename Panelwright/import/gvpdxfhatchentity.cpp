/*
 * Builds a hatch from group pairs handed to it one at a time. Once 91 has opened the boundary
 * data, the entity offers the pairs it does not handle itself to the current path, which a 92
 * selects by advancing the path index. Depending on its flags, a path stores vertices or passes
 * pairs to its newest edge; a pair the path refuses goes on to the base entity. Nothing is looked
 * ahead, so the order of arrival matters: 91 before 92, 92 before the path's data, and 72 before
 * the data of an edge.
 */
#include "gvpdxfhatchentity.h"

#include "Panelwright/import/gvpdxfgroupreader.h"

#include <climits>

namespace {

// Takes base as x and base + 10 as y, so base 11 accepts codes 11 and 21. A refused code leaves p
// alone, which lets callers chain calls with ||.
bool ReadPoint2(CGVPDXFGroupReader& reader, int base, CGVPDXFPoint& p)
{
    const int code = reader.GetCode();
    if (code == base)
        p.x = reader.GetDouble(code);
    else if (code == base + 10)
        p.y = reader.GetDouble(code);
    else
        return false;
    return true;
}

} // namespace

// Virtual, since a path deletes its edges through pointers to this type.
CGVPDXFEdgeType::~CGVPDXFEdgeType() = default;

bool CGVPDXFEdgeTypeLine::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    return ReadPoint2(reader, 10, m_start) || ReadPoint2(reader, 11, m_end);
}

bool CGVPDXFEdgeTypeCircularArc::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 40:
        m_radius = reader.GetDouble(40);
        return true;
    case 50:
        m_startAngle = reader.GetDouble(50);
        return true;
    case 51:
        m_endAngle = reader.GetDouble(51);
        return true;
    case 73:
        m_counterClockwise = reader.GetInt(73);
        return true;
    default:
        return ReadPoint2(reader, 10, m_center);
    }
}

// Code 40 is the axis ratio here, not a radius as in the circular arc.
bool CGVPDXFEdgeTypeEllipticalArc::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 40:
        m_ratio = reader.GetDouble(40);
        return true;
    case 50:
        m_startAngle = reader.GetDouble(50);
        return true;
    case 51:
        m_endAngle = reader.GetDouble(51);
        return true;
    case 73:
        m_counterClockwise = reader.GetInt(73);
        return true;
    default:
        return ReadPoint2(reader, 10, m_center) || ReadPoint2(reader, 11, m_majorAxis);
    }
}

bool CGVPDXFEdgeTypeSpline::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    switch (reader.GetCode()) {
    case 94:
        m_degree = reader.GetInt(94);
        return true;
    case 73:
        m_rational = reader.GetInt(73);
        return true;
    case 74:
        m_periodic = reader.GetInt(74);
        return true;
    case 95:
        m_knotCount = reader.GetInt(95);
        return true;
    case 96:
        m_controlCount = reader.GetInt(96);
        return true;
    // Knots and control points (40, 10, 20) end up here; the path ignores the refusal, so they go
    // no further.
    default:
        return false;
    }
}

CGVPDXFBoundaryPath::~CGVPDXFBoundaryPath()
{
    qDeleteAll(m_edges);
}

bool CGVPDXFBoundaryPath::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    if (m_isPolyline) {
        switch (code) {
        case 92:
            m_flags = reader.GetInt(92);
            // Flags of 1 turn the path into an edge path, flags of 3 leave it a polyline. The
            // switch goes one way and has to precede 72, which is skipped in a polyline but
            // creates an edge in an edge path.
            if (!(m_flags & 2))
                m_isPolyline = false;
            return true;
        case 93:
            m_vertexCount = reader.GetInt(93);
            if (!reader.CheckCount(m_vertexCount))
                return true;
            m_vertices.clear();
            if (m_vertexCount > 0)
                m_hasVertexArray = true;
            return true;
        case 10:
        case 20:
            // The vertex index is not reset by a count, so vertices before
            // it stay zero.
            if (m_hasVertexArray && m_vertexIndex >= 0 && m_vertexIndex < m_vertexCount) {
                // The list grows with the vertices that arrive, not with the announced count. Only
                // a 20 moves the index, so x has to come before y; a second 10 without a 20
                // between them overwrites x.
                while (m_vertices.size() <= m_vertexIndex)
                    m_vertices.append(CGVPDXFPoint());
                if (code == 10) {
                    m_vertices[m_vertexIndex].x = reader.GetDouble(10);
                } else {
                    m_vertices[m_vertexIndex].y = reader.GetDouble(20);
                    ++m_vertexIndex;
                }
            }
            return true;
        case 42:
        case 72:
        case 73:
        case 97:
            return true;
        default:
            return false;
        }
    }

    // The announced number of edges is not needed, as edges are appended when their 72 arrives.
    if (code == 93)
        return true;
    if (code == 72) {
        CGVPDXFEdgeType* edge = nullptr;
        switch (reader.GetInt(72)) {
        case 1: edge = new CGVPDXFEdgeTypeLine; break;
        case 2: edge = new CGVPDXFEdgeTypeCircularArc; break;
        case 3: edge = new CGVPDXFEdgeTypeEllipticalArc; break;
        case 4: edge = new CGVPDXFEdgeTypeSpline; break;
        default: break;
        }
        if (edge)
            m_edges.append(edge);
        return true;
    }
    if (m_edges.isEmpty())
        return false;
    // Once an edge exists, a pair it refuses still counts as taken; otherwise a spline's control
    // points would be handed to the base entity.
    m_edges.last()->ReadGroupCode(reader);
    return true;
}

CGVPDXFHatchEntity::~CGVPDXFHatchEntity()
{
    ClearPaths();
}

void CGVPDXFHatchEntity::ClearPaths()
{
    qDeleteAll(m_paths);
    // Emptying the list after the deletes keeps a later 91 or the destructor from deleting the
    // same paths twice. The path index is left as it is.
    m_paths.clear();
}

void CGVPDXFHatchEntity::ReadGroupCode(CGVPDXFGroupReader& reader)
{
    const int code = reader.GetCode();
    switch (code) {
    case 70:
        m_solidFill = reader.GetInt(70);
        return;
    case 75:
        // The hatch style follows the boundary data.
        m_inBoundary = false;
        return;
    case 71:
    case 76:
    case 77:
    case 78:
    case 41:
    case 47:
    case 52:
    case 98:
        return;
    case 91:
        m_inBoundary = true;
        m_pathCount = reader.GetInt(91);
        if (!reader.CheckCount(m_pathCount))
            return;
        ClearPaths();
        return;
    case 92:
        // The index starts at -1, so the first 92 selects path 0; the bound keeps the increment
        // from overflowing. The same 92 then goes on to the new path, which reads its flags from
        // it.
        if (m_pathIndex < INT_MAX)
            ++m_pathIndex;
        break;
    default:
        break;
    }
    if (m_inBoundary && m_pathIndex >= 0 && m_pathIndex < m_pathCount) {
        // The index is not reset by a count, so paths before it stay fresh.
        while (m_paths.size() <= m_pathIndex)
            m_paths.append(new CGVPDXFBoundaryPath);
        if (m_paths[m_pathIndex]->ReadGroupCode(reader))
            return;
    }
    CGVPDXFBasicEntity::ReadGroupCode(reader);
}
