/*
 * Walks a parsed drawing and turns its entities into page shapes, expanding block inserts
 * recursively. Convert builds the transform from drawing to page, ConvertEntities dispatches the
 * records of a list, and ConvertInsert calls it again for a block's list with a combined
 * transform. m_ok is the shared stop signal: a failing step clears it and sets m_error, the loops
 * end, and Convert throws away the shapes made so far. The colours and pen styles that BYBLOCK and
 * layer "0" stand for are also shared state, changed for the duration of an insert.
 */
#include "gvpdxfconverter.h"

#include "Panelwright/import/gvpdxfbasicentity.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxftextentities.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <cmath>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CGVPDXFConverter", text);
}

// The option is the factor the options dialog shows: page units per
// drawing unit. Very large drawings are taken at a smaller one.
double GuardedScale(double option, double a, double b)
{
    // The limits replace the option instead of multiplying it: 60000 units take 0.1 and 600000
    // take 0.01, both giving 6000 page units. The larger limit is tested last so that its value
    // wins.
    double scale = option;
    if (a > 50000.0 || b > 50000.0)
        scale = 0.1;
    if (a > 500000.0 || b > 500000.0)
        scale = 0.01;
    return scale;
}

} // namespace

int CGVPDXFConverter::Convert(const CGVPDXFFile* file, double scaleOption)
{
    // Set before the layer defaults below, since LineTypeToPenStyle looks up line types through
    // it. The file must not be null.
    m_pFile = file;
    m_ok = 1;
    m_curvePoints = 50;
    m_error.clear();
    m_expanding.clear();
    m_expanded = 0;
    m_tooDeep = 0;
    m_skipped = file->m_skipped;
    m_blockColor = 7;
    m_blockPenStyle = 0;
    m_layer0Color = 7;
    m_layer0PenStyle = 0;
    if (const auto* layer = file->m_tables.FindLayer(QByteArrayLiteral("0"))) {
        m_layer0Color = layer->m_color & 0xFF;
        m_layer0PenStyle = LineTypeToPenStyle(layer->m_lineType);
    }
    m_penColor = 0xFFFFFF;
    m_fillColor = 0xFFFFFF;

    CGVPDXFMatrix transform;
    const auto* port = file->m_tables.FindVPort(QByteArrayLiteral("*ACTIVE"));
    // A view direction with an x or y part means the drawing is seen at an angle, so the active
    // viewport sets the page area; otherwise the extents do.
    if (port && (port->m_direction.x != 0.0 || port->m_direction.y != 0.0)) {
        const double h = port->m_height;
        const double w = h * port->m_aspect;
        const double s = GuardedScale(scaleOption, std::fabs(w), std::fabs(h));
        CGVPDXFMatrix view;
        view.SetViewPlane(port->m_direction, port->m_target);
        CGVPDXFPoint move;
        // Brings the view's upper left corner to the page origin, with y pointing down. For centre
        // (10, 5), height 20 and aspect 1.5 the width is 30, and the corner (-5, 15) lands on (0,
        // 0).
        move.x = w / 2.0 - port->m_center.x;
        move.y = h / 2.0 + port->m_center.y;
        CGVPDXFMatrix flip;
        flip.SetScaleTranslate(1.0, -1.0, 1.0, move);
        CGVPDXFMatrix scale;
        scale.SetScaleTranslate(s, s, s, CGVPDXFPoint());
        transform = CGVPDXFMatrix::Multiply(CGVPDXFMatrix::Multiply(view, flip), scale);
    } else {
        const CGVPDXFBox& box = file->m_extents;
        if (box.m_empty) {
            m_ok = 0;
            m_error = Tr("The drawing has no extents: there is nothing to place.");
        } else {
            const double width = box.m_max.x - box.m_min.x;
            const double height = box.m_max.y - box.m_min.y;
            const double s = GuardedScale(scaleOption, std::fabs(width), std::fabs(height));
            // Written as negated comparisons so that a NaN size is refused as well.
            if (!(width > 0.0) || !(height > 0.0)) {
                m_ok = 0;
                m_error = Tr("The drawing's extents have no width or no height.");
            } else {
                // For extents 100 to 300 by 50 to 150 and s = 2, move is (-200, 300): the corner
                // (100, 150) goes to (0, 0) and (300, 50) to (400, 200).
                CGVPDXFPoint move;
                move.x = -s * box.m_min.x;
                move.y = s * box.m_max.y;
                move.z = -s * box.m_min.z;
                transform.SetScaleTranslate(s, -s, s, move);
            }
        }
    }
    if (m_ok == 1)
        ConvertEntities(file->m_pEntities, transform);
    if (m_ok != 1) {
        // The shapes made before the failure belong to no one else yet, so they are deleted here
        // and the list is left empty.
        qDeleteAll(m_shapes);
        m_shapes.clear();
        return 0;
    }
    return 1;
}

void CGVPDXFConverter::ConvertEntities(const CGVPDXFBasicEntity* list, const CGVPDXFMatrix& transform)
{
    for (const CGVPDXFBasicEntity* e = list; e && m_ok == 1; e = e->m_pNext) {
        // Blocks that insert others several times grow the work with every
        // level: all expansions together stay under the shape limit.
        if (!m_expanding.isEmpty() && ++m_expanded > m_maxShapes) {
            m_ok = 0;
            m_error = Tr("The drawing's blocks expand to more than %1 entities.").arg(m_maxShapes);
            return;
        }
        // Entities marked as paper space are not part of the model and make no shapes.
        if (e->m_paperSpace != 0)
            continue;
        CGVPDXFMatrix t = transform;
        if (e->m_extrusion.z != 1.0) {
            CGVPDXFMatrix axis;
            axis.SetArbitraryAxis(e->m_extrusion);
            // The entity's own axes are applied first, then the transform of the surrounding list.
            t = CGVPDXFMatrix::Multiply(axis, transform);
        }
        switch (e->m_kind) {
        case DXF_LINE: ConvertLine(*e, t); break;
        case DXF_POINT: ConvertPoint(*e, t); break;
        case DXF_CIRCLE: ConvertCircle(*e, t); break;
        case DXF_ARC: ConvertArc(*e, t); break;
        case DXF_TRACE: ConvertTrace(*e, t); break;
        case DXF_SOLID: ConvertSolid(*e, t); break;
        case DXF_3DFACE: Convert3DFace(*e, t); break;
        case DXF_POLYLINE: ConvertPolyline(*e, t); break;
        case DXF_LWPOLYLINE: ConvertLWPolyline(*e, t); break;
        case DXF_SPLINE: ConvertSpline(*e, t); break;
        case DXF_LEADER: ConvertLeader(*e, t); break;
        case DXF_HATCH: ConvertHatch(*e, t); break;
        case DXF_ELLIPSE: ConvertEllipse(*e, t); break;
        case DXF_TEXT: ConvertText(*e, t); break;
        case DXF_MTEXT: ConvertMText(*e, t); break;
        case DXF_ATTRIB: ConvertAttrib(*e, t); break;
        case DXF_DIMENSION: ConvertDimension(*e, t); break;
        case DXF_INSERT: ConvertInsert(*e, t); break;
        // Kinds without a case make no shape here, among them vertices, which ConvertPolyline
        // takes from the list itself.
        default: break;
        }
    }
}

void CGVPDXFConverter::ConvertInsert(const CGVPDXFBasicEntity& entity, const CGVPDXFMatrix& transform)
{
    const auto& insert = static_cast<const CGVPDXFInsertEntity&>(entity);
    // An insert naming a block the file does not define is passed over without failing the run.
    const CGVPDXFBlock* block = m_pFile->m_blocks.FindBlock(insert.m_blockName);
    if (!block)
        return;
    if (m_expanding.size() >= MaxInsertDepth) {
        // The run goes on without this block; the count is reported by LeftOut.
        ++m_tooDeep;
        return;
    }
    // Expanding a block inside itself would never end.
    if (m_expanding.contains(block)) {
        // m_expanding holds the whole chain of open blocks, so A inserting B that inserts A again
        // is caught too.
        m_ok = 0;
        m_error = Tr("The block %1 of the drawing inserts itself.").arg(QString::fromLatin1(block->m_name));
        return;
    }

    CGVPDXFPoint base;
    base.x = -block->m_base.x;
    base.y = -block->m_base.y;
    base.z = -block->m_base.z;
    CGVPDXFMatrix toBase;
    toBase.SetScaleTranslate(1.0, 1.0, 1.0, base);
    CGVPDXFMatrix place;
    place.SetScaleRotateTranslate(insert.m_scaleX, insert.m_scaleY, insert.m_scaleZ, insert.m_rotation,
                                  insert.m_insert);
    // The block's base point moves to the origin, then the insert's scale, rotation and position
    // apply, then the outer transform. With base (2, 0), scale 3, no rotation and position (10,
    // 5), block point (4, 0) becomes (16, 5) before the outer transform.
    const CGVPDXFMatrix t = CGVPDXFMatrix::Multiply(CGVPDXFMatrix::Multiply(toBase, place), transform);

    const qint32 blockColor = m_blockColor;
    const int blockPen = m_blockPenStyle;
    const qint32 layer0Color = m_layer0Color;
    const int layer0Pen = m_layer0PenStyle;
    // The insert's own BYBLOCK and BYLAYER are resolved against the surrounding values, so this
    // must come before the layer "0" values change.
    m_blockColor = ResolveColorIndex(insert);
    m_blockPenStyle = ResolvePenStyle(insert);
    // Block entities on layer "0" take on the insert's layer. An insert that is itself on "0", or
    // on an undefined layer, passes the surrounding values on.
    if (insert.m_layer != "0") {
        if (const auto* layer = m_pFile->m_tables.FindLayer(insert.m_layer)) {
            m_layer0Color = layer->m_color;
            m_layer0PenStyle = LineTypeToPenStyle(layer->m_lineType);
        }
    }
    m_expanding.append(block);
    m_skipped.Add(block->m_skipped);
    ConvertEntities(block->m_pEntities, t);
    // ConvertEntities returns here even when the run has failed, so the chain and the four saved
    // values are put back in either case.
    m_expanding.removeLast();
    m_blockColor = blockColor;
    m_blockPenStyle = blockPen;
    m_layer0Color = layer0Color;
    m_layer0PenStyle = layer0Pen;
}

QString CGVPDXFConverter::LeftOut() const
{
    QStringList said;
    if (m_tooDeep != 0)
        said << Tr("Blocks nested more than %1 levels deep were left out (inserts not expanded: %2).")
                    .arg(MaxInsertDepth)
                    .arg(m_tooDeep);
    if (!m_skipped.IsEmpty()) {
        QStringList kinds;
        // A kind is listed with its count in brackets, and kinds without a count of their own are
        // summed up at the end.
        for (auto it = m_skipped.m_counts.constBegin(); it != m_skipped.m_counts.constEnd(); ++it)
            kinds << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(it.key())).arg(it.value());
        if (m_skipped.m_others != 0)
            kinds << Tr("other kinds (%1)").arg(m_skipped.m_others);
        said << Tr("Entities of kinds the import does not draw were left out: %1.").arg(kinds.join(QStringLiteral(", ")));
    }
    return said.join(QLatin1Char('\n'));
}

GVPPoint CGVPDXFConverter::Device(const CGVPDXFMatrix& t, const CGVPDXFPoint& p)
{
    const CGVPDXFPoint r = t.TransformPoint(p);
    GVPPoint out;
    // The range is checked on the floating-point result before TransformToDevice is called;
    // otherwise the default point is returned and m_ok tells of the failure.
    if (InPageRange(r.x) && InPageRange(r.y))
        t.TransformToDevice(p, out);
    return out;
}

bool CGVPDXFConverter::InPageRange(double v)
{
    // The limit itself still passes, while NaN fails the comparison and is refused.
    if (std::fabs(v) <= MaxCoordinate)
        return true;
    // Later points out of range do not overwrite the first reason.
    if (m_ok == 1)
        m_error = Tr("The drawing reaches beyond %1 page units: it does not fit on a page.").arg(MaxCoordinate);
    m_ok = 0;
    return false;
}

// Takes over the shape in either case: it is appended, or deleted when the result is false, so a
// caller must not use it after a refusal.
bool CGVPDXFConverter::AddShape(CGVDrawShape* shape)
{
    // A point out of range was met making this shape.
    if (m_ok != 1) {
        delete shape;
        return false;
    }
    if (m_shapes.size() >= m_maxShapes) {
        delete shape;
        if (m_ok == 1)
            m_error = Tr("The drawing makes more than %1 shapes.").arg(m_maxShapes);
        m_ok = 0;
        return false;
    }
    m_shapes.append(shape);
    return true;
}
