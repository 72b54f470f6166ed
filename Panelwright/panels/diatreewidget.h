#pragma once

#include <QtWidgets/QTreeWidget>

class QMainWindow;

// The project tree: the project's commands, its page files under "Screen"
// and its media files under "Other resources".
class DiaTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DiaTreeWidget(QWidget *parent = nullptr);

    // Clears the tree and builds the fixed outline.
    void InitTree();
    // Rebuild the page-file and media-file branches from the folders.
    void UpdateScreens(const QString &folder);
    void UpdateResources(const QString &folder);

    QTreeWidgetItem *RootItem() const { return m_root; }
    QTreeWidgetItem *ScreenItem() const { return m_screens; }

    // Set by the main window right after construction; not owned.
    QMainWindow *m_pMainWindow = nullptr;

private:
    void UpdateBranch(QTreeWidgetItem *parent, const QString &folder, bool pagesOnly, const QString &icon);

    QTreeWidgetItem *m_root = nullptr;
    QTreeWidgetItem *m_screens = nullptr;
    QTreeWidgetItem *m_resources = nullptr;
};
