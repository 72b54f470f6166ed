// Painting of the table in two passes, its SVG rectangles and the
// designer's SVG of its cells.
#include "shapes/table/gvxnewtableshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QFile>
#include <QtGui/QPen>
#include <memory>

namespace {
// Starts from no line at all, so a pen style outside 1 to 6 draws nothing.
QPen borderPen(const CGVDrawShape& shape)
{
    QPen pen(UToCr(shape.GetLineColor()));
    pen.setWidth(shape.GetLineWidth());
    Qt::PenStyle style = Qt::NoPen;
    switch (shape.GetPenStyle()) {
    case 1:
        style = Qt::SolidLine;
        break;
    case 2:
        style = Qt::DashLine;
        break;
    case 3:
        style = Qt::DotLine;
        break;
    case 4:
        style = Qt::DashDotLine;
        break;
    case 5:
        style = Qt::DashDotDotLine;
        break;
    case 6:
        style = Qt::CustomDashLine;
        break;
    default:
        break;
    }
    // Qt draws a pen of width 0 as a one-pixel line, so a zero width has to become no pen
    // explicitly.
    if (shape.GetLineWidth() == 0 || shape.IsNullPen())
        style = Qt::NoPen;
    // Setting a dash pattern switches the pen to the custom style by itself. The pattern counts in
    // pen widths: at width 3 the dashes and gaps are 6 long.
    if (style == Qt::CustomDashLine)
        pen.setDashPattern({ 2, 2, 2, 2 });
    else
        pen.setStyle(style);
    return pen;
}
} // namespace

// A placeholder is skipped on a master page and still reports 1. A hidden contour suppresses the
// table and its line geometry but not the glue points, while invisibility suppresses only the
// table drawing.
int GVXNewTableShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    const bool visible = IsVisible() != 0;
    if (!IsHideContour()) {
        PrepareDC(painter);
        PaintNeedsXPoly(GetEckenradius());
        if (visible)
            DoDraw(painter);
        if (geometry)
            ImpDrawColorLineGeometry(painter, *geometry);
    }
    return PaintGluePoints(painter, info);
}

void GVXNewTableShape::DoDraw(FXPainter& painter) const
{
    if (CDC* dc = painter.GetDC())
        OnDraw3d(dc);
}

void GVXNewTableShape::OnDraw3d(CDC* dc) const
{
    GVXTableLayouter* layouter = getGVXTableLayouter();
    if (!m_pImpl || !dc)
        return;
    const QPen pen = borderPen(*this);
    // Cells covered by a merge and cells the layouter has no area for are left out of both passes,
    // so the two passes treat the same cells.
    auto painted = [&](GVPCell* cell, int c, int r) {
        GVPRect area;
        return !cell->isMerged() && layouter && layouter->getGVPCellArea(GVPCellPos(c, r), area);
    };
    // Every fill first, so no neighbour's fill covers a border.
    ForEachCell([&](GVPCell* cell, int c, int r) {
        if (!painted(cell, c, r))
            return;
        // Painting is const but the cell's owner pointer is not, hence the cast. It is set before
        // the cell draws itself.
        cell->m_pOwner = const_cast<GVXNewTableShape*>(this);
        cell->OnDraw(dc);
    });
    ForEachCell([&](GVPCell* cell, int c, int r) {
        if (!painted(cell, c, r))
            return;
        // Set anew for each cell, so a pen left on the context by the previous cell's borders does
        // not carry over.
        dc->setPen(pen);
        const GVPRect& bound = cell->GetCurrentBoundRect();
        cell->GetFrame().OnDrawBorders(dc, bound, m_bHorizontalLines, m_bVerticalLines);
    });
    dc->setPen(pen);
    // The outer frame comes last and lies over the cell borders.
    OnDrawBorders(dc, GetSnapRect());
}

// Writes the outline and a second rectangle 4 units inside it: (0, 0, 100, 50) is followed by (4,
// 4, 96, 46). With filled set, the fill attribute is left out rather than given a colour.
void GVXNewTableShape::SVG_Gen(QString& out, int filled)
{
    const GVPRect& s = GetSnapRect();
    const QString none = filled ? QString() : QStringLiteral(" fill=\"none\"");
    out += SVG_Rect(s) + none + QStringLiteral("/>");
    out += SVG_Rect(GVPRect(s.left + 4, s.top + 4, s.right - 4, s.bottom - 4)) + none + QStringLiteral("/>");
}

void GVXNewTableShape::SVG_GenFill(QString& out, const QString& first, const QString& second)
{
    const GVPRect& s = GetSnapRect();
    out += SVG_Rect(s) + first + second + QStringLiteral("/>");
    // Red and blue change places and green stays: 0x112233 becomes 0x332211.
    const quint32 c = GetBkColor();
    // SVG_Fill reads red from the low byte.
    const unsigned long bgr = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    out += SVG_Rect(GVPRect(s.left + 2, s.top + 2, s.right - 2, s.bottom - 2)) + first + second
            + QLatin1Char(' ') + SVG_Fill(bgr, 100) + QStringLiteral("/>");
}

// Outside the designer the base class does the export. A shape that is not a node counts as
// success with nothing written, while a file that is missing, closed or not writable gives 0. The
// first cell that fails ends both loops, and the shape's text is then not written either.
int GVXNewTableShape::ExportToSVG(QFile* file)
{
    if (!GV_GLOBAL::IsDesignerForm())
        return CGVRectShape::ExportToSVG(file);
    if (!IsNode())
        return 1;
    if (!file || !file->isOpen() || !file->isWritable())
        return 0;
    CacheProperties();
    int ok = 1;
    // Rows outer; cells are written whatever cell the last hit test holds.
    GVXTableModel* model = getTable();
    if (model && getGVXTableLayouter()) {
        for (qint32 r = 0, rows = model->getRowCount(); ok && r < rows; ++r)
            for (qint32 c = 0, cols = model->getColumnCount(); ok && c < cols; ++c)
                if (GVPCell* cell = model->getGVPCellByPosition(c, r))
                    ok = cell->ExportToSVG(file);
    }
    QString text;
    SVG_AddText(text);
    QByteArray bytes = text.toUtf8();
    // The text is cut at its first null byte, and the size compared after writing is that of the
    // shortened text.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // A full disk shows only when the buffer is flushed.
    return ok && file->write(bytes) == bytes.size() && file->flush() ? 1 : 0;
}
