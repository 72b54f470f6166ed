#pragma once

#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvpobjlist.h"

#include <cstring>

class CGVDrawShapeSet;
class CGVPHitHelper;
class CPoint;
class CRect;

// A master page shown by a page, with its layers visible there.
struct CGVMasterPageDescriptor
{
    CGVMasterPageDescriptor() { std::memset(m_aVisLayers.aData, 0xFF, sizeof m_aVisLayers.aData); }
    quint16 m_nPgNum = 0;
    GVSetOfByte m_aVisLayers;
};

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

    // ---- membership in the model ----
    void SetInserted(int inserted) { m_bInserted = inserted; }
    int IsInserted() const { return m_bInserted; }
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name) { m_strName = name; }
    // Set by the runtime page widget on the page it shows.
    qint32 m_bCurrentPage = 0;

    // ---- master pages shown by this page ----
    void InsertMasterPage(quint16 number, quint16 pos = 0xFFFF);
    void RemoveMasterPage(quint16 pos);
    quint16 GetMasterPageCount() const { return quint16(m_aMasterPageDescriptors.size()); }
    quint16 GetMasterPageNum(quint16 pos) const { return m_aMasterPageDescriptors.value(pos).m_nPgNum; }
    // The model moved its master pages; the references follow.
    void ImpMasterPageInserted(quint16 number);
    void ImpMasterPageRemoved(quint16 number);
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

private:
    QString m_strName;
    QList<CGVMasterPageDescriptor> m_aMasterPageDescriptors;
    quint16 m_nPageNum = 0;
    CGVPHitHelper* m_pHitHelper = nullptr;
};
