#pragma once

#include "Panelwright/panels/diatreeowner.h"

#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QTreeWidget>

class QMenu;

// The project tree: the project's commands, its page files under "Screen"
// and its media files under "Other resources".
class DiaTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DiaTreeWidget(QWidget *parent = nullptr);
    ~DiaTreeWidget() override;

    // Clears the tree and builds the fixed outline.
    void InitTree();
    // Rebuild the page-file and media-file branches from the folders.
    void UpdateScreens(const QString &folder);
    void UpdateResources(const QString &folder);

    // A page file name ("name.pvg") not yet in the page folder: the name,
    // else the name with 1, 2, ... appended. A typed ".pvg" is dropped first.
    QString UniquePageFileName(const QString &name) const;

    QTreeWidgetItem *RootItem() const { return m_root; }
    QTreeWidgetItem *ScreenItem() const { return m_screens; }
    QTreeWidgetItem *ResourceItem() const { return m_resources; }
    // The context menu last shown; null before the first.
    QMenu *ContextMenu() const { return m_pMenu; }
    QAction *NewAction() const { return m_pNewAct; }
    QAction *DeleteAction() const { return m_pDelAct; }
    QAction *CopyNameAction() const { return m_pCopyNameAct; }
    QAction *RenameAction() const { return m_pRenameAct; }
    QAction *DupAction() const { return m_pDupAct; }
    QAction *CloseAction() const { return m_pCloseAct; }

    // Set by the main window right after construction; not owned.
    DiaTreeOwner *m_pMainWindow = nullptr;

public slots:
    void NewPage();
    void DelPage();
    void RenamePage();
    void DupPage();
    void ClosePage();
    void CopyName();
    // Opens a page entry, or expands a top-level entry and collapses the
    // one that was expanded.
    void handleMouse(QTreeWidgetItem *item);

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void UpdateBranch(QTreeWidgetItem *parent, const QString &folder, bool pagesOnly, const QString &icon);
    QTreeWidgetItem *SelectedEntry() const;
    // Asks for a page name; empty when cancelled or left empty.
    QString AskPageName(const QString &proposal);
    // A typed page name that stays a plain name inside the page folder;
    // otherwise the reason is shown and false returned.
    bool IsSafePageName(const QString &name) const;

    QTreeWidgetItem *m_pLastExpanded = nullptr;
    QTreeWidgetItem *m_root = nullptr;
    QTreeWidgetItem *m_screens = nullptr;
    QTreeWidgetItem *m_resources = nullptr;
    QAction *m_pNewAct = nullptr;
    QAction *m_pDelAct = nullptr;
    QAction *m_pCopyNameAct = nullptr;
    QAction *m_pRenameAct = nullptr;
    QAction *m_pDupAct = nullptr;
    QAction *m_pCloseAct = nullptr;
    QMenu *m_pMenu = nullptr;
};

// Paints the project tree's root as a button with its text centred; the
// other entries as usual.
class DiaTreeItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    DiaTreeItemDelegate(QTreeView *view, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *m_pView = nullptr;
};
