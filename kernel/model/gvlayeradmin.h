#pragma once

#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QString>

class CGVDataModel;
class CGVLayer;
class CGVLayerSet;

// The layers and layer sets of a model or of a page. A page's admin has the
// model's as parent, so names are looked up on the page first.
class CGVLayerAdmin
{
public:
    explicit CGVLayerAdmin(CGVLayerAdmin* parent = nullptr);
    CGVLayerAdmin(const CGVLayerAdmin& src);
    // Copies the parent and every layer and set; not the control layer name.
    CGVLayerAdmin& operator=(const CGVLayerAdmin& src);
    ~CGVLayerAdmin();

    // Same parent, and equal layers and sets in the same order.
    bool operator==(const CGVLayerAdmin& other) const;
    bool operator!=(const CGVLayerAdmin& other) const { return !(*this == other); }

    CGVLayerAdmin* GetParent() const { return m_pParent; }
    void SetParent(CGVLayerAdmin* parent) { m_pParent = parent; }
    CGVDataModel* GetModel() const { return m_pModel; }
    // Also the model of every layer and set.
    void SetModel(CGVDataModel* model);
    const QString& GetControlLayerName() const { return m_strControlLayerName; }

    // Kind 4 (sets) or 2 (layers) to the model, which is marked changed.
    void Broadcast(int sets) const;

    // Without hints.
    void ClearLayer();
    void ClearLayerSets();

    quint16 GetLayerCount() const { return quint16(m_aLayer.Count()); }
    CGVLayer* GetLayer(quint16 pos) const { return static_cast<CGVLayer*>(m_aLayer.GetObject(pos)); }
    CGVLayer* NewLayer(const QString& name, quint16 pos = 0xFFFF);
    CGVLayer* NewStandardLayer(quint16 pos = 0xFFFF);
    // Takes the layer as it is, id unchecked, without hints.
    void InsertLayer(CGVLayer* layer, quint16 pos = 0xFFFF);
    // The caller owns the removed layer.
    CGVLayer* RemoveLayer(quint16 pos);
    void MoveLayer(quint16 from, quint16 to);
    void MoveLayer(CGVLayer* layer, quint16 to);
    // 255 when the layer is not here.
    quint16 GetLayerPos(CGVLayer* layer) const;
    // Searched here, then up the parent chain; the flag has no effect.
    CGVLayer* GetLayer(const QString& name, int inherited = 1) const;
    // -1 when there is no such layer.
    int GetLayerID(const QString& name, int inherited = 1) const;
    // This admin's layers only.
    CGVLayer* GetLayerPerID(quint16 id) const;
    quint8 GetUniqueLayerID() const;

    quint16 GetLayerSetCount() const { return quint16(m_aLSets.Count()); }
    CGVLayerSet* GetLayerSet(quint16 pos) const { return static_cast<CGVLayerSet*>(m_aLSets.GetObject(pos)); }
    CGVLayerSet* NewLayerSet(const QString& name, quint16 pos = 0xFFFF);
    // The caller owns the removed set.
    CGVLayerSet* RemoveLayerSet(CGVLayerSet* set);
    void MoveLayerSet(CGVLayerSet* set, quint16 to);
    CGVLayerSet* GetLayerSet(const QString& name, int inherited = 1) const;

private:
    YPLContainer m_aLayer;
    YPLContainer m_aLSets;
    CGVLayerAdmin* m_pParent = nullptr;
    CGVDataModel* m_pModel = nullptr;
    QString m_strControlLayerName = QStringLiteral("Controls");
};
