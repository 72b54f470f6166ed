#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvundoobj.h"

class FANY;

// The value of the kind with the member that the kind selects set, as the
// property actions write and compare it. Made for the six value kinds.
template <class T>
FANY GVMakeKindValue(qint32 kind, T FANY::*member, const T& value);

// One property of one shape, by value kind. Each action reads the old value
// when it is built, so it must be built before the new value is written.

class CGVShapeBoolAction : public CGVUndoObj
{
public:
    CGVShapeBoolAction(CGVDrawShape* shape, int id, int newValue, const int& relayout);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    qint32 m_bNewValue;
    qint32 m_bOldValue;
    qint32 m_nPropId;
    qint32 m_bRelayout;
};

class CGVShapeIntAction : public CGVUndoObj
{
public:
    CGVShapeIntAction(CGVDrawShape* shape, int id, int newValue, const int& relayout);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    qint32 m_nNewValue;
    qint32 m_nOldValue;
    qint32 m_nPropId;
    qint32 m_bRelayout;
};

class CGVShapeStringAction : public CGVUndoObj
{
public:
    CGVShapeStringAction(CGVDrawShape* shape, int id, QString newValue);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    QString m_strNewValue;
    QString m_strOldValue;
    qint32 m_nPropId;
};

class CGVShapeFloatAction : public CGVUndoObj
{
public:
    CGVShapeFloatAction(CGVDrawShape* shape, int id, float newValue);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    float m_fNewValue;
    float m_fOldValue;
    qint32 m_nPropId;
};

class CGVShapeDoubleAction : public CGVUndoObj
{
public:
    CGVShapeDoubleAction(CGVDrawShape* shape, int id, double newValue);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    double m_dNewValue;
    double m_dOldValue;
    qint32 m_nPropId;
};

class CGVShapeColorAction : public CGVUndoObj
{
public:
    CGVShapeColorAction(CGVDrawShape* shape, int id, GVPColor newValue);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    GVPColor m_crNewValue;
    GVPColor m_crOldValue;
    qint32 m_nPropId;
};

// A double-word property, so that such changes can be undone as well.
class CGVShapeDWordAction : public CGVUndoObj
{
public:
    CGVShapeDWordAction(CGVDrawShape* shape, int id, quint64 newValue);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    quint64 m_nNewValue;
    quint64 m_nOldValue;
    qint32 m_nPropId;
};
