#pragma once

#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpobjlist.h"

class CGVDrawShapeSet;
class CGVPHitHelper;
class CPoint;
class CRect;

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

    // Renumbers the model's pages first when their numbers are out of date;
    // 0 while the page is not inserted.
    quint16 GetPageNum() const;
    void SetPageNum(quint16 n) { m_nPageNum = n; }
    int IsMasterPage() const { return m_bMaster; }

    void SetInserted(int inserted) { m_bInserted = inserted; }
    int IsInserted() const { return m_bInserted; }

    // ---- master pages ----
    virtual void InsertMasterPage(quint16 pageNum, quint16 pos = 0xFFFF);
    virtual void RemoveMasterPage(quint16 pos);
    quint16 GetMasterPageCount() const { return m_aMasters.GetCount(); }
    const CGVMasterPageDescriptor& GetMasterPageDescriptor(quint16 pos) const { return m_aMasters[pos]; }
    // Kept valid when the model inserts, removes or moves a master page.
    void ImpMasterPageInserted(quint16 pageNum);
    void ImpMasterPageRemoved(quint16 pageNum);
    void ImpMasterPageMoved(quint16 from, quint16 to);

    // Enter and leave the page's hit index; they keep the shape's flag.
    void DoAddTree(CGVDrawShape* shape);
    void DoDelTree(CGVDrawShape* shape);

    // ---- spatial hit index ----
    ~CGVPage() override;
    CGVPHitHelper* GetHitHelper() const { return m_pHitHelper; }
    // Candidates from the index, sorted back to front.
    void ShapesAtPt(CGVDrawShapeSet* set, const CPoint& pt, const int& tolerance);
    // The rectangle is normalised first; both return the number of shapes.
    long ShapesInRect(CGVDrawShapeSet* set, const CRect& rect);
    long ShapesOutRect(CGVDrawShapeSet* set, const CRect& rect);
    // Sorts by paint order, back first; sets of more than 20000 stay as they are.
    static void GVX_ZOrderSort(CGVDrawShapeSet* set);

    qint32 m_bMaster = 0;
    qint32 m_bInserted = 0;
    qint32 m_bCurrPage = 0;
    QString m_strName;

private:
    CGVMasterPageDescriptorList m_aMasters;
    quint16 m_nPageNum = 0;
    CGVPHitHelper* m_pHitHelper = nullptr;
};
