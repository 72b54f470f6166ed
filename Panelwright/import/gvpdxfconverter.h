#ifndef GVPDXFCONVERTER_H
#define GVPDXFCONVERTER_H

#include "Panelwright/import/gvpdxfmatrix.h"
#include "Panelwright/import/gvpdxfskipped.h"
#include "kernel/geometry/gvprect.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVector>

class CGVDrawShape;
class CGVPDXFBasicEntity;
class CGVPDXFBlock;
class CGVPDXFFile;
class GVPPoint;
class YPLXPolygon;

// Turns a parsed drawing into new page shapes; the caller takes the shapes
// over, the converter never deletes them.
class CGVPDXFConverter
{
public:
    // Blocks inside blocks are expanded this many levels deep, deeper ones
    // are left out and told by LeftOut; a block that inserts itself fails
    // the conversion.
    static const int MaxInsertDepth = 64;
    // A drawing that would make more shapes than this is refused, and so
    // is one whose blocks expand to more entities than the shape limit.
    static const int MaxShapes = 200000;
    // Page coordinates a drawing may reach, the page readers' own limit;
    // one reaching further is refused before any of its shapes is made.
    static const int MaxCoordinate = GVP_COORD_LIMIT;

    CGVPDXFConverter() = default;
    // Frees the list only; the shapes belong to whoever took them.
    ~CGVPDXFConverter() = default;
    CGVPDXFConverter(const CGVPDXFConverter&) = delete;
    CGVPDXFConverter& operator=(const CGVPDXFConverter&) = delete;

    // 1 with the shapes in m_shapes, or 0 with none and the reason in
    // m_error. The scale option (the user's, 2.0 by default) is read, never
    // written: one drawing unit is option page units, the factor the
    // options dialog shows, less for very large drawings.
    int Convert(const CGVPDXFFile* file, double scaleOption);
    // What a successful conversion left out of the drawing and why, for the
    // user; empty when it took everything.
    QString LeftOut() const;
    void ConvertEntities(const CGVPDXFBasicEntity* list, const CGVPDXFMatrix& transform);
    void ConvertInsert(const CGVPDXFBasicEntity& insert, const CGVPDXFMatrix& transform);

    // One entity each; shapes are appended to m_shapes.
    void ConvertLine(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertPoint(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertCircle(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertArc(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertTrace(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertSolid(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void Convert3DFace(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    // Takes the VERTEX records that follow it.
    void ConvertPolyline(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertLWPolyline(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertSpline(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertLeader(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertHatch(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertEllipse(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertText(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertMText(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertAttrib(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);
    void ConvertDimension(const CGVPDXFBasicEntity& e, const CGVPDXFMatrix& t);

    // Attribute resolution: colour numbers (0 BYBLOCK, 256 BYLAYER), line
    // types and lineweights of the drawing into shape properties.
    static quint32 ColorIndexToRgb(quint8 index);
    qint32 ResolveColorIndex(const CGVPDXFBasicEntity& entity) const;
    // 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    int LineTypeToPenStyle(const QByteArray& name) const;
    // As LineTypeToPenStyle, with 0 (no line) for BYBLOCK outside a block.
    int ResolvePenStyle(const CGVPDXFBasicEntity& entity) const;
    qint32 ResolveLineWeight(const CGVPDXFBasicEntity& entity) const;
    bool ApplyLineAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, int unused);
    bool ApplyFillAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape);
    // Rotation in tenths of a degree, counter-clockwise; size in points.
    bool ApplyTextAttributes(const CGVPDXFBasicEntity& entity, CGVDrawShape* shape, qint32 rotation,
                             quint16 size, double height);

    const CGVPDXFFile* m_pFile = nullptr;
    int m_ok = 1;
    quint16 m_curvePoints = 50;

    // What BYBLOCK and BYLAYER on layer "0" resolve to; an INSERT changes
    // them for its block's entities.
    qint32 m_blockColor = 7;
    int m_blockPenStyle = 0;
    qint32 m_layer0Color = 7;
    int m_layer0PenStyle = 0;
    quint32 m_penColor = 0;
    quint32 m_fillColor = 0;

    QVector<CGVDrawShape*> m_shapes;
    QString m_error;
    int m_maxShapes = MaxShapes;

private:
    // The page point of a drawing point; one outside MaxCoordinate fails
    // the conversion.
    GVPPoint Device(const CGVPDXFMatrix& t, const CGVPDXFPoint& p);
    // False, failing the conversion, for a page coordinate outside
    // MaxCoordinate.
    bool InPageRange(double v);
    bool IsLayerKnown(const QByteArray& layer) const;
    // Appends a shape unless the limit is reached, which fails the run.
    bool AddShape(CGVDrawShape* shape);
    // Path shapes of an open point list, split into consecutive outlines
    // sharing their end points when longer than one outline can hold.
    void AddPathPoints(const CGVPDXFBasicEntity& e, unsigned kind, const QVector<GVPPoint>& points);
    void AddPath(const CGVPDXFBasicEntity& e, unsigned kind, const YPLXPolygon& outline);
    void AddLine(const CGVPDXFBasicEntity& e, const GVPPoint& a, const GVPPoint& b);
    // The kernel arc of an arc that the transform keeps round, or false.
    bool AddKernelArc(const CGVPDXFBasicEntity& e, const CGVPDXFPoint& centre, double radius, double start,
                      double sweep, const CGVPDXFMatrix& t, unsigned kind, int brushType);
    void AddArcPoints(const CGVPDXFBasicEntity& e, const CGVPDXFPoint& centre, double radius, double start,
                      double sweep, int count, const CGVPDXFMatrix& t, QVector<GVPPoint>& out);

    QVector<const CGVPDXFBlock*> m_expanding;
    // Entities converted from inside blocks, all inserts together.
    qint64 m_expanded = 0;
    // Inserts not expanded for lying deeper than MaxInsertDepth.
    qint64 m_tooDeep = 0;
    // Entities of unknown kinds in the lists converted, each expansion
    // counted.
    CGVPDXFSkipped m_skipped;
};

#endif // GVPDXFCONVERTER_H
