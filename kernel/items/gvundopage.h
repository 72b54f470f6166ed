/*
 * Declares the undo actions for pages and for the master-page descriptors on them. One branch
 * keeps a page with its number and owns the page while it is out of the model; the other keeps a
 * position and descriptor copies and does not own the page. Subclasses mostly supply the Undo and
 * Redo direction and the text shown for the step.
 */
#pragma once

#include "kernel/items/gvundoaction.h"

#include <QtCore/QString>

class CGVDataModel;
class CGVMasterPageDescriptor;
class CGVPage;

// Base of the page actions: the page and its model.
class CGVUndoPage : public CGVUndoAction
{
public:
    explicit CGVUndoPage(CGVPage& page);

    QString GetComment() const override { return QString(); }
    // Ignores the ids and the repeat count; out receives the same text for every page action.
    void ImpTakeDescriptionStr(quint16, QString& out, quint16, int) const { out = QStringLiteral("Undo Page"); }

protected:
    // Each acts only when the page's inserted flag says the step is needed.
    void ImpInsertPage(quint16 num);
    void ImpRemovePage(quint16 num);
    void ImpMovePage(quint16 from, quint16 to);

    // Taken from the page at construction; the page helpers do nothing when it is null.
    CGVDataModel* m_pModel;
    // Stays valid only as long as the page lives; CGVUndoPageList alone deletes it, and only when
    // it owns it.
    CGVPage* m_pPage;
};

// A page with its number; owns the page while it is out of the model.
class CGVUndoPageList : public CGVUndoPage
{
public:
    explicit CGVUndoPageList(CGVPage& page);
    ~CGVUndoPageList() override;
    int OwnsPage() const { return m_bItsMine; }

protected:
    quint16 m_nPageNum;
    // Starts at 0, the page belonging to the model. CGVUndoDelPage sets it to 1 in its
    // constructor, CGVUndoNewPage only in Undo.
    qint32 m_bItsMine = 0;
};

class CGVUndoDelPage : public CGVUndoPageList
{
public:
    // Records the descriptor removals that deleting a master page causes.
    explicit CGVUndoDelPage(CGVPage& page);
    ~CGVUndoDelPage() override;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Delete Page"); }
    QString GetGVRepeatComment(CGVDrawView&) const override { return QStringLiteral("Redo Delete Page"); }
    // Null unless the page is a master page that some page used; the group remains the action's
    // own.
    CGVUndoGroup* GetDescriptorGroup() const { return m_pUndoGroup; }

private:
    CGVUndoGroup* m_pUndoGroup = nullptr;
};

// Built for a page already in the model: Undo takes it out and owns it, Redo gives it back.
class CGVUndoNewPage : public CGVUndoPageList
{
public:
    explicit CGVUndoNewPage(CGVPage& page) : CGVUndoPageList(page) {}
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo New Page"); }
};

// Steps exactly like a new page; only the texts differ.
class CGVUndoCopyPage : public CGVUndoNewPage
{
public:
    explicit CGVUndoCopyPage(CGVPage& page) : CGVUndoNewPage(page) {}
    QString GetComment() const override { return QStringLiteral("Undo Copy page"); }
    QString GetGVRepeatComment(CGVDrawView&) const override { return QStringLiteral("Redo Copy page"); }
};

// A page moved from one number to another; the command sets both.
class CGVUndoSetPageNum : public CGVUndoPage
{
public:
    // Leaves both numbers at 0, so the command must fill them in before the first Undo or Redo.
    explicit CGVUndoSetPageNum(CGVPage& page) : CGVUndoPage(page) {}
    CGVUndoSetPageNum(CGVPage& page, quint16 oldNum, quint16 newNum)
        : CGVUndoPage(page), m_nOldPageNum(oldNum), m_nNewPageNum(newNum)
    {
    }
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Set Page Number"); }

    // For a move from 2 to 5 this is 2 and m_nNewPageNum is 5: Undo moves 5 to 2, Redo 2 to 5.
    quint16 m_nOldPageNum = 0;
    quint16 m_nNewPageNum = 0;
};

// Base of the master-page descriptor actions: copies of the descriptor.
class CGVUndoPageMasterPage : public CGVUndoPage
{
public:
    CGVUndoPageMasterPage(CGVPage& page, quint16 pos);
    ~CGVUndoPageMasterPage() override;

protected:
    // Copy of the descriptor found at the position on construction, owned by the action; null if
    // the position was out of range.
    CGVMasterPageDescriptor* m_pMasterDescriptor = nullptr;
    // Filled only by the first Undo of CGVUndoPageChangeMasterPage.
    CGVMasterPageDescriptor* m_pNewMasterDescriptor = nullptr;
    quint16 m_nMasterDescriptorNum;

public:
    // Target position, used by the move action alone; the command sets it after construction.
    quint16 m_nNewMasterDescriptorNum = 0;
};

class CGVUndoPageInsertMasterPage : public CGVUndoPageMasterPage
{
public:
    using CGVUndoPageMasterPage::CGVUndoPageMasterPage;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Insert Master page"); }
};

// Must be created before the descriptor is removed, because Undo inserts the copy made in the
// constructor.
class CGVUndoPageRemoveMasterPage : public CGVUndoPageMasterPage
{
public:
    using CGVUndoPageMasterPage::CGVUndoPageMasterPage;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Remove Master page"); }
};

// Works from the two positions only; the descriptor copy plays no part in its steps.
class CGVUndoPageMoveMasterPage : public CGVUndoPageMasterPage
{
public:
    using CGVUndoPageMasterPage::CGVUndoPageMasterPage;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Move Master page"); }
};

// Must be created before the change, so that the copy holds the old descriptor.
class CGVUndoPageChangeMasterPage : public CGVUndoPageMasterPage
{
public:
    using CGVUndoPageMasterPage::CGVUndoPageMasterPage;
    void Undo() override;
    void Redo() override;
    QString GetComment() const override { return QStringLiteral("Undo Change Master page"); }
};
