#pragma once

#include "kernel/model/gvpobjlist.h"

// One page of a document, with its shapes.
class CGVPage : public GVPObjList
{
public:
    explicit CGVPage(CGVDataModel* model = nullptr, int masterPage = 0);

    // The page also enters and leaves its hit index.
    void NbcInsertObject(CGVDrawShape* shape, unsigned long pos = 0xFFFF,
                         const GVXInsertReason* reason = nullptr) override;
    CGVDrawShape* NbcRemoveObject(unsigned long pos) override;

    // ---- replacing (gvpagereplace.cpp) ----
    // The hit index follows the swap; the notifying form also sends the
    // removal and insertion hints.
    CGVDrawShape* NbcReplaceObject(CGVDrawShape* shape, unsigned long pos) override;
    CGVDrawShape* ReplaceObject(CGVDrawShape* shape, unsigned long pos) override;

    quint16 GetPageNum() const { return m_nPageNum; }
    void SetPageNum(quint16 n) { m_nPageNum = n; }
    int IsMasterPage() const { return m_bMaster; }

    // Enter and leave the page's hit index; they keep the shape's flag.
    void DoAddTree(CGVDrawShape* shape);
    void DoDelTree(CGVDrawShape* shape);

    qint32 m_bMaster = 0;
    qint32 m_bInserted = 0;

private:
    quint16 m_nPageNum = 0;
};
