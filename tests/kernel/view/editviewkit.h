#pragma once

#include "kernel/items/gvundoaction.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "markviewkit.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

// Stands for the connector: attached at end 0 to from and at end 1 to to.
// The test sets whether each end still meets a glue point of its shape.
class ConnectorDouble : public FillShape
{
public:
    ConnectorDouble(const GVPRect& r, CGVDrawShape* from, CGVDrawShape* to)
        : FillShape(r, 0x000000)
    {
        m_pNode[0] = from;
        m_pNode[1] = to;
        for (CGVDrawShape* node : m_pNode)
            if (node)
                node->AddListener(*this);
    }
    int IsEdge() const override { return 1; }
    int IsNode() const override { return 0; }
    CGVDrawShape* GetConnectedNode(int end) const override { return m_pNode[end ? 1 : 0]; }
    int CheckNodeConnection(int end) const override { return m_bMeets[end ? 1 : 0]; }
    void DisconnectFromNode(int end) override
    {
        ++m_nDisconnects[end ? 1 : 0];
        m_pNode[end ? 1 : 0] = nullptr;
    }
    void SetEdgeTrackDirty() override { ++m_nTrackDirty; }
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        // A node being destroyed leaves its end free.
        const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
        if (simple && simple->GetId() == 1)
            for (CGVDrawShape*& node : m_pNode)
                if (node && node->m_pPlusData && node->m_pPlusData->pBroadcast == &b)
                    node = nullptr;
        FillShape::Notify(b, hint);
    }
    CGVDrawShape* m_pNode[2] = { nullptr, nullptr };
    int m_bMeets[2] = { 1, 1 };
    int m_nDisconnects[2] = { 0, 0 };
    int m_nTrackDirty = 0;
};

// The page's record, the bytes undo must give back.
inline QByteArray PageBytes(CGVPage* page)
{
    for (unsigned long i = 0; i < page->count(); ++i) {
        page->GetObj(i)->GetSnapRect();
        page->GetObj(i)->GetBoundRect();
    }
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    page->WriteData(s);
    return bytes;
}

inline QString LastUndoTitle(const CGVDataModel& model)
{
    CGVUndoAction* action = model.GetUndoActionCount() ? model.GetUndoAction(0) : nullptr;
    return action ? action->GetComment() : QString();
}
