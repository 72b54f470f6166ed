#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class CConditionObj;
class CGVPage;
class CWorkSpaceObj;
class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QModelIndex;
class QTableView;
class TagConditonModel;

// The condition manager: a table of the project's (or a page's) conditions,
// edited in place. Every confirmed change goes into the list at once; there
// is nothing to undo, and closing the window only closes it.
class CHMIConditionManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CHMIConditionManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    // The page's own conditions, saved with its page file.
    CHMIConditionManagerDlg(CGVPage *page, QWidget *parent);

    CWorkSpaceObj *Project() const { return m_pProject; }

    // Opened for a page: its own condition list is the one edited in place.
    CGVPage *m_pPage = nullptr;
    // The list edited; its owner adds and frees the entries.
    const QList<CConditionObj *> *m_pConditions = nullptr;
    TagConditonModel *m_pModel = nullptr;
    QFrame *frmMenu = nullptr;
    QTableView *listVars = nullptr;
    QMenuBar *m_pMenuBar = nullptr;
    QMenu *m_pFileMenu = nullptr;
    QMenu *m_pEditMenu = nullptr;
    QAction *m_pActOpen = nullptr;
    QAction *m_pActSave = nullptr;
    QAction *m_pActQuit = nullptr;
    QAction *m_pActNew = nullptr;
    QAction *m_pActCopy = nullptr;
    QAction *m_pActModify = nullptr;
    QAction *m_pActDelete = nullptr;
    QAction *m_pActSelectAll = nullptr;

public slots:
    void Open();
    void Save();
    void Close();
    void tableViewVariableDoubleClicked(const QModelIndex &index);
    void VariableAdd();
    void VariableRowCopy();
    void VariableModify();
    void VariableDelete();
    void SelectAll();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Build();
    QAction *AddMenuAction(QMenu *menu, const QString &text, void (CHMIConditionManagerDlg::*slot)());
    // Runs the sub dialog on the condition at the row.
    void EditRow(int row);
    void AddToList(CConditionObj *condition);
    void RemoveFromList(CConditionObj *condition);
    void Changed();

    CWorkSpaceObj *m_pProject = nullptr;
};
