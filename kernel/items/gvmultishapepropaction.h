/*
 * Declares an undo group for setting a property, named by an id, on one shape or on a list of
 * shapes. The value comes as a generic FANY or as a plain type through the matching suffixed call.
 */
#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvundoaction.h"

#include <QtCore/QList>

class CGVDrawShape;
class FANY;

// One property changed on many shapes: one action per shape whose value
// really changes. Line, shadow, fill and gradient changes reach into groups.
class CGVMultiShapePropAction : public CGVUndoGroup
{
public:
    // The relayout choice is made once for the entire group: no Add call takes one of its own.
    CGVMultiShapePropAction(CGVDataModel& model, const int& relayout);
    CGVMultiShapePropAction(CGVDataModel& model, const QString& comment, const int& relayout);

    // Unlike a plain group it leaves the selection marks alone.
    void Undo() override;
    void Redo() override;

    virtual void AddShape(CGVDrawShape* shape, const FANY& value, const int& id);
    // Takes const int& just as AddShapeInt does, so the two could not be overloads of one name;
    // the suffix alone tells them apart.
    virtual void AddShapeBool(CGVDrawShape* shape, const int& value, const int& id);
    virtual void AddShapeInt(CGVDrawShape* shape, const int& value, const int& id);
    virtual void AddShapeUint(CGVDrawShape* shape, const unsigned& value, const int& id);
    virtual void AddShapeString(CGVDrawShape* shape, const QString& value, const int& id);
    virtual void AddShapeFloat(CGVDrawShape* shape, const float& value, const int& id);
    virtual void AddShapeDouble(CGVDrawShape* shape, const double& value, const int& id);
    // unsigned long is 32 bits wide on Windows but 64 on most 64-bit Unix systems.
    virtual void AddShapeDWord(CGVDrawShape* shape, const unsigned long& value, const int& id);
    virtual void AddShapeColor(CGVDrawShape* shape, const GVPColor& value, const int& id);
    // The list calls give every shape the same value and id; shapes that need different values go
    // in one by one through AddShape.
    virtual void AddShapes(const QList<CGVDrawShape*>& shapes, const FANY& value, const int& id);
    virtual void AddShapesBool(const QList<CGVDrawShape*>& shapes, const int& value, const int& id);
    virtual void AddShapesInt(const QList<CGVDrawShape*>& shapes, const int& value, const int& id);
    virtual void AddShapesUint(const QList<CGVDrawShape*>& shapes, const unsigned& value, const int& id);
    virtual void AddShapesString(const QList<CGVDrawShape*>& shapes, const QString& value, const int& id);
    virtual void AddShapesFloat(const QList<CGVDrawShape*>& shapes, const float& value, const int& id);
    virtual void AddShapesDouble(const QList<CGVDrawShape*>& shapes, const double& value, const int& id);
    virtual void AddShapesDWord(const QList<CGVDrawShape*>& shapes, const unsigned long& value, const int& id);
    virtual void AddShapesColor(const QList<CGVDrawShape*>& shapes, const GVPColor& value, const int& id);

private:
    // Private, so derived classes cannot read it.
    qint32 m_bRelayout;
};
