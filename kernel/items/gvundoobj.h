#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvundoaction.h"

class CGVDrawShape;
class CGVStyleSheet;
class GVPObjGeoData;
class GVPXItemSet;
class GVXTextParaObject;

// Base of the actions on one shape.
class CGVUndoObj : public CGVUndoAction
{
public:
    explicit CGVUndoObj(CGVDrawShape& shape);

    CGVDrawShape* GetShape() const { return m_pShape; }
    CGVDataModel* GetModel() const { return m_pModel; }

    // Asks the views to bring the shape's page into view (hint kind 18).
    void ImpShowPageOfThisObject();
    static QString ImpGetResStr(quint16 id);
    void ImpTakeDescriptionStr(quint16 id, QString& s, int repeat = 0) const;

protected:
    CGVDataModel* m_pModel;
    CGVDrawShape* m_pShape;
};

// Attribute items, style sheet and text of a shape. For a shape with
// children only the children are recorded.
class CGVUndoAttrObj : public CGVUndoObj
{
public:
    CGVUndoAttrObj(CGVDrawShape& shape, int styleSheet = 0, int saveText = 0);
    ~CGVUndoAttrObj() override;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
    QString GetGVRepeatComment(CGVDrawView& view) const override;
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;

    void SetRepeatAttr(const GVPXItemSet& set);

private:
    // Puts one recorded state on the shape: the style sheet (the one it
    // replaces goes to replaced), the items and, when recorded, the text.
    void ImpApplyState(CGVStyleSheet*& replaced, CGVStyleSheet* sheet, const GVPXItemSet& set,
                       const GVXTextParaObject* text);

    GVPXItemSet* m_pUndoSet = nullptr;
    GVPXItemSet* m_pRedoSet = nullptr;
    GVPXItemSet* m_pRepeatSet = nullptr;
    CGVStyleSheet* m_pUndoStyleSheet = nullptr;
    CGVStyleSheet* m_pRedoStyleSheet = nullptr;
    qint32 m_bStyleSheet;
    qint32 m_bHaveToTakeRedoSet = 1;
    GVXTextParaObject* m_pUndoText = nullptr;
    GVXTextParaObject* m_pRedoText = nullptr;
    CGVUndoGroup* m_pUndoGroup = nullptr;
};

// A shape moved by a distance the recording command fills in.
class CGVUndoMoveObj : public CGVUndoObj
{
public:
    explicit CGVUndoMoveObj(CGVDrawShape& shape, const GVPSize& distance = GVPSize(0, 0));

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
    QString GetGVRepeatComment(CGVDrawView& view) const override;
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;

    GVPSize m_aDistance;
};

// Any geometric change, kept as snapshots of the geometry.
class CGVUndoGeoObj : public CGVUndoObj
{
public:
    explicit CGVUndoGeoObj(CGVDrawShape& shape);
    ~CGVUndoGeoObj() override;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

private:
    GVPObjGeoData* m_pUndoGeo = nullptr;
    GVPObjGeoData* m_pRedoGeo = nullptr;
    CGVUndoGroup* m_pUndoGroup = nullptr;
};

// A changed snap rectangle; the recording command fills in both.
class CGVUndoPosObj : public CGVUndoObj
{
public:
    explicit CGVUndoPosObj(CGVDrawShape& shape);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
    QString GetGVRepeatComment(CGVDrawView& view) const override;
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;

    GVPRect m_rcOld;
    GVPRect m_rcNew;

private:
    void ImpRefresh();
};

// A shape moved within the drawing order of its list.
class CGVUndoObjOrdNum : public CGVUndoObj
{
public:
    CGVUndoObjOrdNum(CGVDrawShape& shape, unsigned oldOrdNum, unsigned newOrdNum);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

private:
    quint32 m_nOldOrdNum;
    quint32 m_nNewOrdNum;
};

// A changed layer id.
class CGVUndoObjectLayerChange : public CGVUndoObj
{
public:
    CGVUndoObjectLayerChange(CGVDrawShape& shape, quint8 oldLayer, quint8 newLayer);

    void Undo() override;
    void Redo() override;

private:
    quint8 m_nOldLayer;
    quint8 m_nNewLayer;
};

// The text object of a text shape. The new text is taken by the first Undo
// or by AfterSetText.
class CGVUndoObjSetText : public CGVUndoObj
{
public:
    explicit CGVUndoObjSetText(CGVDrawShape& shape);
    ~CGVUndoObjSetText() override;

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;
    QString GetGVRepeatComment(CGVDrawView& view) const override;
    int CanGVRepeat(CGVDrawView& view) const override;
    void GVRepeat(CGVDrawView& view) override;

    void AfterSetText();
    int IsNewTextTaken() const { return m_bNewTextTaken; }

private:
    GVXTextParaObject* m_pOldText = nullptr;
    GVXTextParaObject* m_pNewText = nullptr;
    qint32 m_bNewTextTaken = 0;
    qint32 m_bSavedReserved = 0;
};

// A changed name, title or description.
class CGVUndoObjStrAttr : public CGVUndoObj
{
public:
    enum ObjStrAttrType : int
    {
        OBJ_NAME = 0,
        OBJ_TITLE = 1,
        OBJ_DESCRIPTION = 2
    };

    CGVUndoObjStrAttr(CGVDrawShape& shape, ObjStrAttrType kind, const QString& oldStr, const QString& newStr);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

private:
    ObjStrAttrType m_eKind;
    QString m_strOld;
    QString m_strNew;
};

// The designer's size step: the shape's snap rectangle before and after,
// put back through the shape's own placement without a broadcast.
class CGVUndoSizeObj : public CGVUndoObj
{
public:
    explicit CGVUndoSizeObj(CGVDrawShape& shape);

    void Undo() override;
    void Redo() override;
    QString GetComment() const override;

    // Whether the snap rectangle alone brings the shape back after a resize
    // by these factors: an upright frame, no path, connector, arc or group,
    // and no mirroring.
    static bool RestoresResize(const CGVDrawShape& shape, double xFact, double yFact);

    GVPRect m_rcBefore;
    // Empty (0, 0, -32767, -32767) until the first undo.
    GVPRect m_rcAfter;
};

// A text typed in the designer's in-place editor: the shape's edit text
// before and after.
class CGVLabelAction : public CGVUndoObj
{
public:
    CGVLabelAction(CGVDrawShape* shape, const QString& oldText, const QString& newText);

    void Undo() override;
    void Redo() override;

    QString m_strOld;
    QString m_strNew;
};
