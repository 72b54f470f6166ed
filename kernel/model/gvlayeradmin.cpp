/*
 * Keeps the layers and layer sets of a model or a page, and owns them until they are removed.
 * Creating, removing or moving one goes through Broadcast to the model, while clearing, copying
 * and InsertLayer stay silent. Name searches climb the parent chain, whereas positions and lookups
 * by id concern this admin alone. A new layer gets its id before it enters the list, and its model
 * before the hint goes out.
 */
#include "kernel/model/gvlayeradmin.h"

#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvlayer.h"

CGVLayerAdmin::CGVLayerAdmin(CGVLayerAdmin* parent)
    : m_aLayer(1024, 16, 16)
    , m_aLSets(1024, 16, 16)
    , m_pParent(parent)
{
}

CGVLayerAdmin::CGVLayerAdmin(const CGVLayerAdmin& src)
    : CGVLayerAdmin(nullptr)
{
    *this = src;
}

CGVLayerAdmin& CGVLayerAdmin::operator=(const CGVLayerAdmin& src)
{
    // Clearing first would destroy the source when an admin is assigned to itself.
    if (this == &src)
        return *this;
    ClearLayer();
    ClearLayerSets();
    m_pParent = src.m_pParent;
    // The copies carry the model pointer of their originals; this admin's own model stays as it
    // was.
    for (quint16 i = 0; i < src.GetLayerCount(); ++i)
        m_aLayer.Insert(new CGVLayer(*src.GetLayer(i)), 0xFFFF);
    for (quint16 i = 0; i < src.GetLayerSetCount(); ++i)
        m_aLSets.Insert(new CGVLayerSet(*src.GetLayerSet(i)), 0xFFFF);
    return *this;
}

CGVLayerAdmin::~CGVLayerAdmin()
{
    ClearLayer();
    ClearLayerSets();
}

bool CGVLayerAdmin::operator==(const CGVLayerAdmin& other) const
{
    // Equal counts come first so that the loops can index both admins alike. The models and the
    // control layer names are not compared.
    if (m_pParent != other.m_pParent || GetLayerCount() != other.GetLayerCount()
        || GetLayerSetCount() != other.GetLayerSetCount())
        return false;
    for (quint16 i = 0; i < GetLayerCount(); ++i)
        if (*GetLayer(i) != *other.GetLayer(i))
            return false;
    for (quint16 i = 0; i < GetLayerSetCount(); ++i)
        if (*GetLayerSet(i) != *other.GetLayerSet(i))
            return false;
    return true;
}

void CGVLayerAdmin::SetModel(CGVDataModel* model)
{
    if (model == m_pModel)
        return;
    m_pModel = model;
    // InsertLayer gives a layer no model, so one added that way gets it here, at the next change
    // of model.
    for (quint16 i = 0; i < GetLayerCount(); ++i)
        GetLayer(i)->SetModel(model);
    for (quint16 i = 0; i < GetLayerSetCount(); ++i)
        GetLayerSet(i)->SetModel(model);
}

void CGVLayerAdmin::Broadcast(int sets) const
{
    if (!m_pModel)
        return;
    m_pModel->Broadcast(CGVHint(sets ? 4 : 2));
    m_pModel->SetChanged(1);
}

void CGVLayerAdmin::ClearLayer()
{
    // The container holds untyped pointers; the cast makes delete run the class's destructor.
    for (unsigned long i = 0; i < m_aLayer.Count(); ++i)
        delete static_cast<CGVLayer*>(m_aLayer.GetObject(i));
    m_aLayer.Clear();
}

void CGVLayerAdmin::ClearLayerSets()
{
    for (unsigned long i = 0; i < m_aLSets.Count(); ++i)
        delete static_cast<CGVLayerSet*>(m_aLSets.GetObject(i));
    m_aLSets.Clear();
}

CGVLayer* CGVLayerAdmin::NewLayer(const QString& name, quint16 pos)
{
    auto* layer = new CGVLayer(GetUniqueLayerID(), name);
    layer->SetModel(m_pModel);
    m_aLayer.Insert(layer, pos);
    Broadcast(0);
    return layer;
}

void CGVLayerAdmin::InsertLayer(CGVLayer* layer, quint16 pos)
{
    if (layer)
        m_aLayer.Insert(layer, pos);
}

CGVLayer* CGVLayerAdmin::NewStandardLayer(quint16 pos)
{
    auto* layer = new CGVLayer(GetUniqueLayerID(), QString());
    // Still without a model, so naming it sends no kind-1 hint.
    layer->SetStandardLayer(1);
    layer->SetModel(m_pModel);
    m_aLayer.Insert(layer, pos);
    Broadcast(0);
    return layer;
}

CGVLayer* CGVLayerAdmin::RemoveLayer(quint16 pos)
{
    auto* layer = static_cast<CGVLayer*>(m_aLayer.Remove(pos));
    Broadcast(0);
    return layer;
}

void CGVLayerAdmin::MoveLayer(quint16 from, quint16 to)
{
    // The target position counts after the removal: in A B C D, moving 1 to 2 gives A C B D.
    if (void* layer = m_aLayer.Remove(from))
        m_aLayer.Insert(layer, to);
    Broadcast(0);
}

void CGVLayerAdmin::MoveLayer(CGVLayer* layer, quint16 to)
{
    const quint16 pos = GetLayerPos(layer);
    // 255 stands for a null or foreign layer, which is then left alone without a hint.
    if (pos != 255)
        MoveLayer(pos, to);
}

quint16 CGVLayerAdmin::GetLayerPos(CGVLayer* layer) const
{
    if (!layer)
        return 255;
    const unsigned long pos = m_aLayer.GetPos(layer);
    return pos == YPL_NO_POSITION || pos >= m_aLayer.Count() ? 255 : quint16(pos);
}

CGVLayer* CGVLayerAdmin::GetLayer(const QString& name, int) const
{
    // The nearest admin wins: a page's layer hides one of the same name in the model.
    for (const CGVLayerAdmin* admin = this; admin; admin = admin->m_pParent)
        for (quint16 i = 0; i < admin->GetLayerCount(); ++i)
            if (admin->GetLayer(i)->GetName() == name)
                return admin->GetLayer(i);
    return nullptr;
}

int CGVLayerAdmin::GetLayerID(const QString& name, int inherited) const
{
    const CGVLayer* layer = GetLayer(name, inherited);
    // An int, so that -1 stays apart from the ids 0 to 255.
    return layer ? layer->GetID() : -1;
}

CGVLayer* CGVLayerAdmin::GetLayerPerID(quint16 id) const
{
    for (quint16 i = 0; i < GetLayerCount(); ++i)
        if (GetLayer(i)->GetID() == id)
            return GetLayer(i);
    return nullptr;
}

quint8 CGVLayerAdmin::GetUniqueLayerID() const
{
    GVSetOfByte used;
    for (quint16 i = 0; i < GetLayerCount(); ++i) {
        const quint8 id = GetLayer(i)->GetID();
        // One bit per id: id 10 is bit 2 of byte 1.
        used.aData[id / 8] |= quint8(1u << (id % 8));
    }
    auto isUsed = [&used](int id) { return used.aData[id / 8] & (1u << (id % 8)); };
    // The model's layers count up from 0, a page's own ones down from 254,
    // so the two ranges only meet when 255 layers exist.
    if (!m_pParent) {
        // The lowest free id, so gaps are refilled: with 0, 1 and 3 in use the answer is 2.
        for (int id = 0; id <= 254; ++id)
            if (!isUsed(id))
                return quint8(id);
        return 0;
    }
    // From the top: with 254 and 253 in use the answer is 252. The parent's ids are not looked at.
    for (int id = 254; id >= 1; --id)
        if (!isUsed(id))
            return quint8(id);
    return 254;
}

CGVLayerSet* CGVLayerAdmin::NewLayerSet(const QString& name, quint16 pos)
{
    auto* set = new CGVLayerSet(name);
    set->SetModel(m_pModel);
    m_aLSets.Insert(set, pos);
    Broadcast(1);
    return set;
}

CGVLayerSet* CGVLayerAdmin::RemoveLayerSet(CGVLayerSet* set)
{
    CGVLayerSet* removed = nullptr;
    const unsigned long pos = set ? m_aLSets.GetPos(set) : YPL_NO_POSITION;
    // A null or foreign set matches nothing and gives null back; the hint goes out all the same.
    if (pos != YPL_NO_POSITION && pos < m_aLSets.Count())
        removed = static_cast<CGVLayerSet*>(m_aLSets.Remove(pos));
    Broadcast(1);
    return removed;
}

void CGVLayerAdmin::MoveLayerSet(CGVLayerSet* set, quint16 to)
{
    const unsigned long pos = set ? m_aLSets.GetPos(set) : YPL_NO_POSITION;
    if (pos == YPL_NO_POSITION || pos >= m_aLSets.Count())
        return;
    // Taken out and put back, not copied, so pointers to the set stay good.
    m_aLSets.Remove(pos);
    m_aLSets.Insert(set, to);
    Broadcast(1);
}

CGVLayerSet* CGVLayerAdmin::GetLayerSet(const QString& name, int) const
{
    for (const CGVLayerAdmin* admin = this; admin; admin = admin->m_pParent)
        for (quint16 i = 0; i < admin->GetLayerSetCount(); ++i)
            if (admin->GetLayerSet(i)->GetName() == name)
                return admin->GetLayerSet(i);
    return nullptr;
}
