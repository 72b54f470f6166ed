/*
 * Holds the changes, comparison and stream form of layers and layer sets. A change is stored first
 * and then passed to the model, which gets a hint and is marked as changed; without a model
 * nothing is sent, so a layer can be set up quietly before it is given one.
 */
#include "kernel/model/gvlayer.h"

#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"

#include <QtCore/QDataStream>

#include <cstring>

namespace {

void tellModel(CGVDataModel* model, int kind)
{
    if (!model)
        return;
    model->Broadcast(CGVHint(kind));
    model->SetChanged(1);
}

} // namespace

void CGVLayer::Broadcast() const
{
    tellModel(m_pModel, 1);
}

void CGVLayer::SetName(const QString& name)
{
    if (name == m_strName)
        return;
    m_strName = name;
    m_nStandard = 0;
    Broadcast();
}

void CGVLayer::SetStandardLayer(int standard)
{
    m_nStandard = standard ? 1 : 0;
    if (standard)
        m_strName = QStringLiteral("Layer");
    Broadcast();
}

bool CGVLayer::operator==(const CGVLayer& other) const
{
    // The model is left out, so equal layers of two models compare equal.
    return m_nID == other.m_nID && m_nStandard == other.m_nStandard && m_strName == other.m_strName;
}

QDataStream& operator<<(QDataStream& s, const CGVLayer& layer)
{
    return s << qint8(layer.m_nID) << layer.m_strName << qint16(layer.m_nStandard);
}

QDataStream& operator>>(QDataStream& s, CGVLayer& layer)
{
    qint8 id = 0;
    qint16 standard = 0;
    s >> id >> layer.m_strName >> standard;
    // The id travels as a signed byte: 254 is stored as -2 and comes back as 254 here.
    layer.m_nID = quint8(id);
    layer.m_nStandard = standard;
    if (standard == 1)
        layer.m_strName = QStringLiteral("Layer");
    return s;
}

void CGVLayerSet::Broadcast() const
{
    tellModel(m_pModel, 3);
}

bool CGVLayerSet::operator==(const CGVLayerSet& other) const
{
    return m_strName == other.m_strName && !std::memcmp(m_aMember.aData, other.m_aMember.aData, sizeof m_aMember.aData)
        && !std::memcmp(m_aExclude.aData, other.m_aExclude.aData, sizeof m_aExclude.aData);
}
