#pragma once

#include "kernel/view/gvpolyeditview.h"

class CGVPortShape;

// The view layer that edits the marked glue points of the marked shapes:
// escape directions, percent or absolute positions, alignment, deleting and
// transforming them, optionally on copies. One undo step each.
class CGVGlueEditView : public CGVPolyEditView
{
public:
    CGVGlueEditView(CGVDataModel* model, QWidget* widget);
    ~CGVGlueEditView() override;

    // 0 none has the bits, 1 all have them, 2 mixed.
    int IsMarkedGluePointsEscDir(quint16 escDir) const;
    void SetMarkedGluePointsEscDir(quint16 escDir, int set);
    // 1 all percent, 0 none, 2 mixed.
    int IsMarkedGluePointsPercent() const;
    void SetMarkedGluePointsPercent(int percent);
    // The common alignment byte in place; 0x0010 / 0x1000 when mixed.
    quint16 GetMarkedGluePointsAlign(int vertical) const;
    void SetMarkedGluePointsAlign(int vertical, quint16 align);
    bool IsDeleteMarkedGluePointsPossible() const;
    void DeleteMarkedGluePoints();
    void MoveMarkedGluePoints(const GVPSize& offset, int copy = 0);
    void ResizeMarkedGluePoints(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact,
                                int copy = 0);
    void RotateMarkedGluePoints(const GVPPoint& ref, long angle, int copy = 0);

protected:
    // Visits every marked port of the marked shapes with the mark's page-view
    // offset. Setters create port lists on demand, record a geometry undo
    // action per shape before changing it and repaint it.
    using GluePointOp = void (*)(CGVPortShape& port, const CGVDrawShape* shape, const GVPPoint& offset,
                                 const void* data);
    void ImpDoMarkedGluePoints(GluePointOp op, const void* data);
    // Queries read existing port lists only; false from the query stops.
    using GluePointQuery = bool (*)(const CGVPortShape& port, void* state);
    void ImpDoMarkedGluePoints(GluePointQuery query, void* state) const;
    void ImpCopyMarkedGluePoints();
    void ImpTransformMarkedGluePoints(const QString& comment, int repeat, int copy, PointTransform transform,
                                      const void* data);
};
