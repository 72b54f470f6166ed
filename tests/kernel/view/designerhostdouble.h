/*
 * Registers itself as the designer host for its lifetime and answers the kernel's questions from
 * plain public fields that a test can change at any time. Notifications append to one list in call
 * order, with shape and page arguments kept in lists of their own. Point mapping and the snap,
 * colour and pen width queries add no entry there.
 */
#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <cmath>

class CGVDrawShape;
class CGVPage;
class QWidget;

// The designer's shell as the kernel sees it: a page editor at a zoom
// with a scroll offset (widget = (scene - origin) * zoom), the snap distance
// of 20 widget pixels, and a record of every hook the kernel calls.
class DesignerHostDouble : public GVDesignerHost
{
public:
    DesignerHostDouble() { Register(this); }
    // Clears the registration without checking who holds it, so keep only one double alive at a
    // time.
    ~DesignerHostDouble() override { Register(nullptr); }

    // Converts in place. Floor keeps negative positions on the right side: at zoom 2, widget x -1
    // gives -1 plus the origin, where truncation would give 0.
    void MapToScene(QWidget* editor, GVPPoint* points, int count) const override
    {
        lastEditor = editor;
        for (int i = 0; i < count; ++i)
            points[i] = GVPPoint(int(std::floor(points[i].x / zoom)) + origin.x,
                                 int(std::floor(points[i].y / zoom)) + origin.y);
    }
    // Rounds to nearest, so a round trip can shift: at zoom 2 and origin 0, widget 5 becomes scene
    // 2, then widget 4.
    void MapFromScene(QWidget* editor, GVPPoint* points, int count) const override
    {
        lastEditor = editor;
        for (int i = 0; i < count; ++i)
            points[i] = GVPPoint(int(std::lround((points[i].x - origin.x) * zoom)),
                                 int(std::lround((points[i].y - origin.y) * zoom)));
    }
    // A snapDistance of 0 is returned as it is; otherwise zoom 3 gives 6, the fraction dropped.
    int SnapDistance(QWidget*) const override { return snapDistance >= 0 ? snapDistance : int(20 / zoom); }
    QColor FeedbackColor() const override { return feedbackColor; }
    int FeedbackPenWidth() const override { return feedbackPenWidth; }
    void StartDragScrollMode(QWidget*) override { calls << "StartDragScrollMode"; }
    void StopDragScroll(QWidget*) override { calls << "StopDragScroll"; }
    void EditShapeOnDoubleClick(QWidget*, CGVDrawShape* shape) override
    {
        calls << "EditShapeOnDoubleClick";
        edited << shape;
    }
    void SetTrackerSize(QWidget*, int width, int height) override
    {
        calls << QStringLiteral("SetTrackerSize %1 %2").arg(width).arg(height);
    }
    void SetCurrentShape(CGVDrawShape*) override { calls << "SetCurrentShape"; }
    void UpdateEditActions(int markCount) override { calls << QStringLiteral("UpdateEditActions %1").arg(markCount); }
    void FillObjectsTree(CGVPage* page) override
    {
        calls << "FillObjectsTree";
        treePages << page;
    }

    double zoom = 1.0;
    GVPPoint origin = GVPPoint(0, 0);
    // Negative: 20 widget pixels at the zoom.
    int snapDistance = -1;
    QColor feedbackColor = QColor(0, 79, 255);
    int feedbackPenWidth = 2;
    // Arguments are part of the text, as in "UpdateEditActions 2", so comparisons must match it
    // exactly.
    QStringList calls;
    // Borrowed pointers, which may dangle once the shape is deleted.
    QList<CGVDrawShape*> edited;
    QList<CGVPage*> treePages;
    // Mutable because the const mapping methods set it.
    mutable QWidget* lastEditor = nullptr;
};
