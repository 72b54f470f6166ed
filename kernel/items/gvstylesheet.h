/*
 * Declares style sheets, the pool that owns them, the filtering iterator and the hints that report
 * changes. Sheets point back to their pool and name their parent and follow, so a pool has to
 * outlive its sheets. The pool's search family and mask steer its own Count, index, First and
 * Next, while Find and Make take theirs as arguments. Sheets and hints carry a small type system:
 * the address of each class's CreateType serves as its identity, and IsOf also accepts the base
 * classes.
 */
#pragma once

#include "kernel/items/gvppoolitem.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CGVItemPool;
class CGVStyleSheetBasePool;
class CGVStyleSheetIterator;
class GVPXItemSet;

// A named group of attribute items with a family, a mask, a parent sheet
// whose items it inherits and a follow sheet.
class CGVStyleSheetBase
{
public:
    CGVStyleSheetBase(const QString& name, CGVStyleSheetBasePool& pool, const QString& family, unsigned short mask);
    CGVStyleSheetBase(const CGVStyleSheetBase& other);
    // Deleted, as a plain assignment would leave two sheets deleting one item set. Sheets are
    // copied by construction.
    CGVStyleSheetBase& operator=(const CGVStyleSheetBase&) = delete;
    virtual ~CGVStyleSheetBase();

    // Used for its address, not its result. The comparison in IsOf rests on every class declaring
    // a CreateType of its own.
    static void* CreateType();
    static bool IsOf(GVPHintType type) { return type == &CGVStyleSheetBase::CreateType; }
    virtual GVPHintType Type() const { return &CGVStyleSheetBase::CreateType; }
    virtual bool IsA(GVPHintType type) const { return IsOf(type); }

    virtual const QString& GetName() const { return m_strName; }
    virtual int SetName(const QString& name);
    virtual const QString& GetParent() const { return m_strParent; }
    // Refused (0) for a name that finds no sheet or that would close a cycle.
    virtual int SetParent(const QString& name);
    virtual const QString& GetFollow() const { return m_strFollow; }
    virtual int SetFollow(const QString& name);
    virtual int HasFollowSupport() const { return 1; }
    virtual int HasParentSupport() const { return 1; }
    virtual int HasClearParentSupport() const { return 0; }
    virtual int IsUsed() const { return 1; }
    virtual QString GetDescription();
    virtual QString GetDescription(GVPMapUnit unit);
    virtual unsigned long GetHelpId(QString& file);
    virtual void SetHelpId(const QString& file, unsigned long id);
    // The reference belongs to the sheet and ends with it when the set is the sheet's own.
    virtual GVPXItemSet& GetItemSet();
    virtual unsigned short GetVersion() const { return 0; }

    const QString& GetFamily() const { return m_strFamily; }
    unsigned short GetMask() const { return m_nMask; }
    CGVStyleSheetBasePool& GetPool() const { return *m_pPool; }

protected:
    // Lets the pool rewrite a copy's pool, parent, follow and item set without the checks and
    // hints of the setters.
    friend class CGVStyleSheetBasePool;

    // Not owned. Create sets it anew when a sheet is copied into another pool.
    CGVStyleSheetBasePool* m_pPool;
    QString m_strFamily;
    QString m_strName;
    // A name, not a pointer; empty means no parent.
    QString m_strParent;
    // Starts as the sheet's own name and moves with it on a rename for as long as the two are
    // equal.
    QString m_strFollow;
    QString m_strHelpFile;
    unsigned long m_nHelpId = 0;
    // Null until GetItemSet is first called. It may be borrowed, so check m_bMySet before deleting
    // or replacing it.
    GVPXItemSet* m_pSet = nullptr;
    unsigned short m_nMask;
    // 1 when this sheet made or copied m_pSet and must delete it.
    qint32 m_bMySet = 0;
};

// The sheet shapes bind to: a broadcaster to them, a listener of its parent.
class CGVStyleSheet : public CGVStyleSheetBase, public CGVListener, public CGVBroadcaster
{
public:
    CGVStyleSheet(const QString& name, CGVStyleSheetBasePool& pool, const QString& family, unsigned short mask);
    CGVStyleSheet(const CGVStyleSheet& other);
    ~CGVStyleSheet() override;

    static void* CreateType();
    // True for the sheet's own type and its sheet base; the listener and broadcaster bases are not
    // asked.
    static bool IsOf(GVPHintType type) { return type == &CGVStyleSheet::CreateType || CGVStyleSheetBase::IsOf(type); }
    GVPHintType Type() const override { return &CGVStyleSheet::CreateType; }
    bool IsA(GVPHintType type) const override { return IsOf(type); }

    // Returns 1 without any hint when the name is already the parent, where the base version would
    // broadcast.
    int SetParent(const QString& name) override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
};

// Kinds: 1 created, 2 name, parent or follow changed (extended hint for a
// rename), 3 copied in from another pool, 4 taken off its pool, 5 destroyed.
class CGVStyleSheetHint : public CGVBaseHint
{
public:
    CGVStyleSheetHint(CGVStyleSheetBase* sheet, unsigned short kind) : m_pSheet(sheet), m_nKind(kind) {}
    static void* CreateType();
    static bool IsOf(GVPHintType type) { return type == &CGVStyleSheetHint::CreateType || CGVBaseHint::IsOf(type); }
    GVPHintType Type() const override { return &CGVStyleSheetHint::CreateType; }
    bool IsA(GVPHintType type) const override { return IsOf(type); }
    int GetKind() const override { return m_nKind; }
    CGVStyleSheetBase* GetStyleSheet() const { return m_pSheet; }
    unsigned short GetHint() const { return m_nKind; }

private:
    // Not owned. With kind 4 from Clear or Erase the sheet is deleted right after the broadcast,
    // so listeners must not keep the pointer. With kind 5 its destructor is already running, and
    // only the base part, such as name and family, is still whole.
    CGVStyleSheetBase* m_pSheet;
    unsigned short m_nKind;
};

// Adds the old name to a rename, since the sheet itself gives only the new one by then. IsOf
// accepts the plain hint type too, so listeners for that one also receive renames.
class CGVStyleSheetHintExtended : public CGVStyleSheetHint
{
public:
    CGVStyleSheetHintExtended(CGVStyleSheetBase* sheet, unsigned short kind, const QString& oldName)
        : CGVStyleSheetHint(sheet, kind), m_strOldName(oldName) {}
    static void* CreateType();
    static bool IsOf(GVPHintType type)
    {
        return type == &CGVStyleSheetHintExtended::CreateType || CGVStyleSheetHint::IsOf(type);
    }
    GVPHintType Type() const override { return &CGVStyleSheetHintExtended::CreateType; }
    bool IsA(GVPHintType type) const override { return IsOf(type); }
    const QString& GetOldName() const { return m_strOldName; }

private:
    QString m_strOldName;
};

class CGVStyleSheetPoolHint : public CGVBaseHint
{
public:
    static void* CreateType();
    static bool IsOf(GVPHintType type) { return type == &CGVStyleSheetPoolHint::CreateType || CGVBaseHint::IsOf(type); }
    GVPHintType Type() const override { return &CGVStyleSheetPoolHint::CreateType; }
    bool IsA(GVPHintType type) const override { return IsOf(type); }
};

// Sees the sheets of a pool that match a family and a mask. An empty family
// matches every family; the masks 0xFFFF and 0 (no search set) every mask,
// any other mask a sheet with the same mask or a common bit.
class CGVStyleSheetIterator
{
public:
    CGVStyleSheetIterator(CGVStyleSheetBasePool& pool, const QString& family, unsigned short mask);
    // Virtual because the pool deletes its kept iterator through this base type, and
    // CreateIterator can be overridden to return a derived one.
    virtual ~CGVStyleSheetIterator() = default;

    virtual unsigned short GetSearchMask() const { return m_nMask; }
    virtual const QString& GetSearchFamily() const { return m_strFamily; }
    virtual unsigned short Count();
    virtual CGVStyleSheetBase* operator[](unsigned short index);
    virtual CGVStyleSheetBase* First();
    virtual CGVStyleSheetBase* Next();
    virtual CGVStyleSheetBase* Find(const QString& name);

    bool DoesStyleMatch(const CGVStyleSheetBase& sheet) const;

private:
    // A reference, so the iterator sees sheets added or removed after it was built and must not
    // outlive the pool.
    CGVStyleSheetBasePool& m_rPool;
    QString m_strFamily;
    unsigned short m_nMask;
    CGVStyleSheetBase* m_pCurrent = nullptr;
    // Index in the pool's whole list, not among the matches. It is -1 before the first sheet and
    // the list size after the last.
    int m_nCurrentPos = -1;
};

// Owns its sheets and tells its listeners of every creation, change and removal.
class CGVStyleSheetBasePool : public CGVBroadcaster
{
public:
    explicit CGVStyleSheetBasePool(CGVItemPool& pool);
    CGVStyleSheetBasePool(const CGVStyleSheetBasePool& other);
    CGVStyleSheetBasePool& operator=(const CGVStyleSheetBasePool& other);
    CGVStyleSheetBasePool& operator+=(const CGVStyleSheetBasePool& other);
    ~CGVStyleSheetBasePool() override;

    CGVItemPool& GetPool() const { return *m_pItemPool; }
    // Stores the search only; the kept iterator is compared with it and renewed at the next walk
    // or count.
    void SetSearchMask(const QString& family, unsigned short mask);
    unsigned short GetSearchMask() const { return m_nSearchMask; }
    const QString& GetSearchFamily() const { return m_strSearchFamily; }
    QString GetStreamName() const { return QString(); }

    // Both forms return a sheet that is not on the list yet. The caller must insert it or delete
    // it.
    virtual CGVStyleSheetBase* Create(const QString& name, const QString& family, unsigned short mask);
    virtual CGVStyleSheetBase* Create(const CGVStyleSheetBase& sheet);
    // The caller owns the result.
    virtual CGVStyleSheetIterator* CreateIterator(const QString& family, unsigned short mask);
    virtual unsigned short Count();
    virtual CGVStyleSheetBase* operator[](unsigned short index);
    virtual CGVStyleSheetBase& Make(const QString& name, const QString& family, unsigned short mask,
                                    unsigned short position = 0xFFFF);
    // Takes the sheet off the list; the caller owns it then.
    virtual CGVStyleSheetBase* Remove(CGVStyleSheetBase* sheet);
    virtual void Insert(CGVStyleSheetBase* sheet);
    virtual void Erase(CGVStyleSheetBase* sheet);
    virtual void Clear();
    virtual CGVStyleSheetBase* First();
    virtual CGVStyleSheetBase* Next();
    virtual CGVStyleSheetBase* Find(const QString& name, const QString& family, unsigned short mask = 0xFFFF);
    virtual int SetParent(const QString& family, const QString& name, const QString& parent);

    CGVStyleSheetBase& Add(const CGVStyleSheetBase& sheet);
    // Changes the sheets of the current search family, whatever their mask. A virtualSet of 0
    // writes the name with no check and no hint.
    void ChangeParent(const QString& oldName, const QString& newName, int virtualSet);
    void Replace(CGVStyleSheetBase& source, CGVStyleSheetBase& target);
    CGVStyleSheetIterator& GetIterator_Impl();

    // The live list, not a copy: it changes under the caller when sheets come or go.
    const QList<CGVStyleSheetBase*>& Sheets() const { return m_lstSheets; }

private:
    // Not owned. Sheets build their item sets on it, so it has to outlive this pool.
    CGVItemPool* m_pItemPool;
    QList<CGVStyleSheetBase*> m_lstSheets;
    // Empty together with a mask of 0 at the start, which makes every sheet match until a search
    // is set.
    QString m_strSearchFamily;
    unsigned short m_nSearchMask = 0;
    // Owned and made on demand. It holds the position for First and Next, so two walks through the
    // pool at once would disturb each other; use CreateIterator for a second one.
    CGVStyleSheetIterator* m_pCachedIterator = nullptr;
};
