#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CGVDataModel;
class CGVDrawShape;
class CGVPage;
class CGVPageView;
class FXPainter;
class GVSetOfByte;
class QDataStream;
class QStringList;
class QWidget;
struct GVXPaintInfoRec;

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
    // Empty, then assigned.
    GVPObjList(const GVPObjList& src);
    // Clears, takes the list kind and clones every shape of the source.
    GVPObjList& operator=(const GVPObjList& src);
    virtual ~GVPObjList();

    virtual void RecalcRects();
    virtual CGVPage* GetPage() const { return m_pPage; }
    virtual void SetPage(CGVPage* page);
    virtual CGVDataModel* GetModel() const { return m_pModel; }
    virtual void SetModel(CGVDataModel* model);
    virtual void ResetAllSelect() {}
    virtual void ResetAllPropIndex();
    // Own shapes only, keys compared trimmed and case-insensitive.
    virtual CGVDrawShape* FindShapeWithKey1(const QString& key) const;
    virtual CGVDrawShape* FindShapeWithKey2(const QString& key) const;
    virtual CGVDrawShape* FindShapeWithKey3(const QString& key) const;
    // A position past the last shape puts the shape at the end; kAtEnd does
    // so however long the list (0xFFFF, once the default, is a position).
    static constexpr unsigned long kAtEnd = ~0UL;
    virtual void NbcInsertObject(CGVDrawShape* shape, unsigned long pos = kAtEnd, const GVXInsertReason* reason = nullptr);
    virtual void InsertObject(CGVDrawShape* shape, unsigned long pos = kAtEnd, const GVXInsertReason* reason = nullptr);
    virtual void AddShape(CGVDrawShape* shape);
    void append(CGVDrawShape* shape) { AddShape(shape); }
    virtual CGVDrawShape* NbcRemoveObject(unsigned long pos);
    virtual CGVDrawShape* RemoveObject(unsigned long pos);
    // Only takes the pointer out.
    virtual void RemoveShape(CGVDrawShape* shape);

    // ---- replacing and reordering (gvpobjlistorder.cpp) ----
    // The old shape, detached from the list; null for a bad position or a
    // null shape.
    virtual CGVDrawShape* NbcReplaceObject(CGVDrawShape* shape, unsigned long pos);
    virtual CGVDrawShape* ReplaceObject(CGVDrawShape* shape, unsigned long pos);
    // The moved shape; null when either position is out of range.
    virtual CGVDrawShape* NbcSetObjectOrdNum(unsigned long from, unsigned long to);
    virtual CGVDrawShape* SetObjectOrdNum(unsigned long from, unsigned long to);

    virtual void SetRectsDirty();
    virtual int IsReadOnly() const;
    virtual void AfterRead();
    // Ungroups every group of the list and deletes the emptied groups.
    virtual void FlattenGroups();
    // Puts the members of the group at pos in its place and hands the
    // emptied group, out of the list, to the caller; null when pos holds no
    // group.
    virtual CGVDrawShape* UnGroupObj(unsigned long pos);

    // Virtual so that a page also empties its hit index.
    virtual void Clear();
    void clear() { Clear(); }
    unsigned long count() const { return m_aList.Count(); }
    CGVDrawShape* GetObj(unsigned long pos) const { return static_cast<CGVDrawShape*>(m_aList.GetObject(pos)); }
    int GetShapeIndex(const CGVDrawShape* shape) const;
    void RecalcObjOrdNums();
    bool IsObjOrdNumsDirty() const { return m_bObjOrdNumsDirty != 0; }

    // ---- rectangles ----
    const GVPRect& GetAllObjBoundRect() const;
    const GVPRect& GetAllObjSnapRect() const;
    // Without connectors.
    GVPRect GetAllNodesRect() const;

    // ---- searches ----
    // Groups are searched inside; their own key is not compared.
    CGVDrawShape* FindShapeWithKey1InAllDepth(const QString& key) const;
    // The top-level shape that is or holds a shape with the key.
    CGVDrawShape* FindObj(const QString& key) const;
    static unsigned IsNameExit(const QList<CGVDrawShape*>& shapes, const QString& key);
    unsigned HasName(const QString& key) const;
    // The shape's base name numbered after the shapes of its kind.
    QString GetUniqueName(const CGVDrawShape* shape) const;
    void GetAllKeys(QStringList& keys) const;
    // Own shapes only: the first whose caption matches, both trimmed and
    // compared without regard to case; null when none does.
    CGVDrawShape* FindByCaption(const QString& caption) const;
    // Appends every own shape's caption in list order, empty ones included.
    void GetAllCaptions(QStringList& captions) const;
    // The first keys of every shape, and after a group its members', at any depth.
    void CollectNames(QStringList& names) const;
    // Every shape, and after a group its members, at any depth.
    void GetAllShapeList(QList<CGVDrawShape*>& shapes) const;
    // -10 takes every shape.
    void GetAllKindObj(QList<CGVDrawShape*>& shapes, int identifier) const;

    // ---- per-shape broadcasts ----
    static void ResetAllPropIndex(const QList<CGVDrawShape*>& shapes);
    void NbcReformatAllTextObjects();
    void ReformatAllTextObjects();
    void RestartAllAnimations(CGVPageView* pageView) const;
    void BurnInStyleSheetAttributes(int flag);
    void ReformatAllEdgeObjects();
    unsigned long CountAllObjects() const;
    void ForceSwapInObjects() const;
    void ForceSwapOutObjects() const;
    int HasObjectNavigationOrder() const { return 0; }
    CGVDrawShape* GetObjectForNavigationPosition(unsigned long n) const { return GetObj(n); }
    void SetObjectNavigationPosition(CGVDrawShape&, unsigned long) {}
    void RecalcNavigationPositions() {}
    void ClearObjectNavigationOrder() { m_bNavigationOrderDirty = 1; }

    // ---- runtime ----
    // Hosted widgets are created on the widget; path followers re-apply
    // their value.
    void RebuildWidgets(QWidget* widget);
    // The designer's form: generic window controls get their text box and
    // move paths their value again; other hosted widgets stay closed.
    void ImpDesignerRebuildWidgets(QWidget* widget);
    // Links every path follower to the shape keyed by its path property.
    void SwitchToRun();

    // ---- copying ----
    // Clones the source's shapes and reattaches the connector copies.
    void CopyObjects(const GVPObjList& src);
    // Takes out and deletes the shapes that are not stored.
    void RemoveNotPersistentObjects(int noBroadcast);
    // Whether Save writes the shape: not when it is marked not persistent,
    // is a virtual shape, or is an embedded object the model does not keep.
    bool IsStoredObj(const CGVDrawShape& shape) const;

    // ---- painting and hit testing (gvpobjlistpaint.cpp) ----
    // Paints in z-order, the "Controls" layer last; false when a shape's
    // paint failed.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info, QWidget* widget = nullptr, int restoreColors = 0) const;
    int PrintDraw(FXPainter& painter, const GVXPaintInfoRec& info, int flag = 0) const;
    // The topmost shape hit, or with backwards the lowest.
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr,
                           int backwards = 0) const;
    // Reports no colour.
    int GetFillColor(const GVPPoint& pt, const GVSetOfByte& layers, int flag, GVPColor& color) const;

    // The stream form: a count, then inventor, identifier and record per shape.
    void Save(QDataStream& s) const;
    // False, with the stream marked corrupt and LoadError() set, when a
    // stored type id has no shape class: records carry no length, so
    // nothing after it could be read correctly.
    bool Load(QDataStream& s, CGVPage* page);
    const QString& LoadError() const { return m_strLoadError; }
    // A group's record names why its own list could not be read.
    void SetLoadError(const QString& why) { m_strLoadError = why; }

    // The group whose members this list holds (kind 1), else null.
    CGVDrawShape* m_pOwnerObj = nullptr;
    // 0 plain, 1 members of a group, 16 page, 17 master page.
    qint32 m_nListKind = 0;
    // The list whose rectangles depend on this one.
    GVPObjList* m_pUpList = nullptr;

protected:
    YPLContainer m_aList;
    CGVDataModel* m_pModel = nullptr;
    CGVPage* m_pPage = nullptr;
    mutable GVPRect m_aOutRect;
    mutable GVPRect m_aSnapRect;
    mutable qint32 m_bRectsDirty = 0;
    qint32 m_bObjOrdNumsDirty = 0;
    qint32 m_bNavigationOrderDirty = 0;
    QString m_strLoadError;
};
