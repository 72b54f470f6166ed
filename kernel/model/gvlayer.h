#pragma once

#include "kernel/items/gvsetofbyte.h"

#include <QtCore/QString>

class CGVDataModel;
class QDataStream;

// One layer of a layer admin; shapes name it by its id.
class CGVLayer
{
public:
    CGVLayer() = default;
    CGVLayer(quint8 id, const QString& name) : m_strName(name), m_nID(id) {}

    const QString& GetName() const { return m_strName; }
    // A new name clears the standard flag; the model hears of it (kind 1).
    void SetName(const QString& name);
    int IsStandardLayer() const { return m_nStandard; }
    // A standard layer is named "Layer".
    void SetStandardLayer(int standard = 1);
    quint8 GetID() const { return m_nID; }
    void SetID(quint8 id) { m_nID = id; }
    CGVDataModel* GetModel() const { return m_pModel; }
    void SetModel(CGVDataModel* model) { m_pModel = model; }

    bool operator==(const CGVLayer& other) const;
    bool operator!=(const CGVLayer& other) const { return !(*this == other); }

    QString m_strName;
    CGVDataModel* m_pModel = nullptr;
    qint16 m_nStandard = 0;
    quint8 m_nID = 0;

private:
    void Broadcast() const;
};

// The layer record: int8 id, name, int16 standard flag.
QDataStream& operator<<(QDataStream& s, const CGVLayer& layer);
QDataStream& operator>>(QDataStream& s, CGVLayer& layer);

// A named pair of layer masks.
class CGVLayerSet
{
public:
    CGVLayerSet() = default;
    explicit CGVLayerSet(const QString& name) : m_strName(name) {}

    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    CGVDataModel* GetModel() const { return m_pModel; }
    void SetModel(CGVDataModel* model) { m_pModel = model; }
    // Tells the model the set changed (kind 3).
    void Broadcast() const;

    bool operator==(const CGVLayerSet& other) const;
    bool operator!=(const CGVLayerSet& other) const { return !(*this == other); }

    QString m_strName;
    GVSetOfByte m_aMember;
    GVSetOfByte m_aExclude;
    CGVDataModel* m_pModel = nullptr;
};
