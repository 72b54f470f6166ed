#pragma once

#include "kernel/items/gvundoaction.h"

class CGVDataModel;
class CGVLayer;
class CGVLayerAdmin;

// Base of the layer actions: the layer at the position when recorded. Owns
// the layer while it is out of the admin.
class CGVUndoLayer : public CGVUndoAction
{
public:
    CGVUndoLayer(quint16 pos, CGVLayerAdmin& admin, CGVDataModel& model);
    ~CGVUndoLayer() override;

    QString GetComment() const override { return QString(); }
    CGVLayer* GetLayer() const { return m_pLayer; }

    // Set by the deleting command before it removes the layer.
    qint32 m_bItsMine = 0;

protected:
    // Takes the layer out of the admin, which then tells its listeners.
    void ImpRemove(quint16 pos);
    // Puts the layer back at the position and gives it the admin's model.
    void ImpInsert(quint16 pos);

    CGVDataModel* m_pModel;
    CGVLayer* m_pLayer;
    CGVLayerAdmin* m_pLayerAdmin;
    quint16 m_nNum;
};

class CGVUndoNewLayer : public CGVUndoLayer
{
public:
    using CGVUndoLayer::CGVUndoLayer;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo New Layer"); }
};

class CGVUndoDelLayer : public CGVUndoLayer
{
public:
    using CGVUndoLayer::CGVUndoLayer;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Delete Layer"); }
};

class CGVUndoMoveLayer : public CGVUndoLayer
{
public:
    CGVUndoMoveLayer(quint16 pos, CGVLayerAdmin& admin, CGVDataModel& model, quint16 newPos = 0)
        : CGVUndoLayer(pos, admin, model)
        , m_nNeuPos(newPos)
    {
    }
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Move Layer"); }

    quint16 m_nNeuPos;
};
