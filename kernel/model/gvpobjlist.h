#pragma once

#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QString>

class CGVDataModel;
class CGVDrawShape;
class CGVPage;
class QDataStream;

// Why a shape is inserted; the list itself does not read it.
struct GVXInsertReason
{
    const CGVDrawShape* pRefObj = nullptr;
    qint32 eReason = 0;
};

// The ordered shapes of a page or of a group, bottom first. Owns them.
class GVPObjList
{
public:
    GVPObjList();
    GVPObjList(CGVDataModel* model, CGVPage* page, GVPObjList* upList = nullptr);
    GVPObjList(const GVPObjList&) = delete;
    GVPObjList& operator=(const GVPObjList&) = delete;
    virtual ~GVPObjList();

    virtual CGVPage* GetPage() const { return m_pPage; }
    virtual CGVDataModel* GetModel() const { return m_pModel; }
    virtual void ResetAllPropIndex();
    virtual void NbcInsertObject(CGVDrawShape* shape, unsigned long pos = 0xFFFF, const GVXInsertReason* reason = nullptr);
    virtual void InsertObject(CGVDrawShape* shape, unsigned long pos = 0xFFFF, const GVXInsertReason* reason = nullptr);
    virtual CGVDrawShape* NbcRemoveObject(unsigned long pos);
    virtual CGVDrawShape* RemoveObject(unsigned long pos);
    virtual void SetRectsDirty();
    virtual void AfterRead();

    // ---- replacing and reordering (gvpobjlistorder.cpp) ----
    // The old shape, detached from the list; null for a bad position or a
    // null shape.
    virtual CGVDrawShape* NbcReplaceObject(CGVDrawShape* shape, unsigned long pos);
    virtual CGVDrawShape* ReplaceObject(CGVDrawShape* shape, unsigned long pos);
    // The moved shape; null when either position is out of range.
    virtual CGVDrawShape* NbcSetObjectOrdNum(unsigned long from, unsigned long to);
    virtual CGVDrawShape* SetObjectOrdNum(unsigned long from, unsigned long to);

    void Clear();
    unsigned long count() const { return m_aList.Count(); }
    CGVDrawShape* GetObj(unsigned long pos) const { return static_cast<CGVDrawShape*>(m_aList.GetObject(pos)); }
    void RecalcObjOrdNums();
    bool IsObjOrdNumsDirty() const { return m_bObjOrdNumsDirty != 0; }

    // The stream form: a count, then inventor, identifier and record per shape.
    void Save(QDataStream& s) const;
    // False, with the stream marked corrupt and LoadError() set, when a
    // stored type id has no shape class: records carry no length, so
    // nothing after it could be read correctly.
    bool Load(QDataStream& s, CGVPage* page);
    const QString& LoadError() const { return m_strLoadError; }

    // The group whose members this list holds (kind 1), else null.
    CGVDrawShape* m_pOwnerObj = nullptr;
    // 0 plain, 1 members of a group, 16 page, 17 master page.
    qint32 m_nListKind = 0;

protected:
    YPLContainer m_aList;
    GVPObjList* m_pUpList = nullptr;
    CGVDataModel* m_pModel = nullptr;
    CGVPage* m_pPage = nullptr;
    qint32 m_bObjOrdNumsDirty = 0;
    qint32 m_bRectsDirty = 0;
    QString m_strLoadError;
};
