#pragma once

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <memory>

class CGVParamObj;
class CHMITagFilterModel;
class CWorkSpaceObj;
class QAction;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QModelIndex;
class TagIOTableModel;
class Ui_CGVVarManagerDlg;

// What the variable manager keeps between openings and the page command
// it gives, from the designer above it. The main window registers itself;
// without a host the manager keeps its choices for the program's run and
// puts no labels anywhere.
class VarManagerHost
{
public:
    virtual ~VarManagerHost() {}
    // The category last shown, which is also the variable type of a new tag.
    virtual int LastVarType() const = 0;
    virtual void SetLastVarType(int type) = 0;
    // The value type offered for the next new tag.
    virtual int LastValueType() const = 0;
    virtual void SetLastValueType(int type) = 0;
    // One value label per name on the active page view; false without one.
    virtual bool CreateTagLabels(const QStringList &names) = 0;
    // A tag of the project was renamed: what the pages name it by follows,
    // as the host decides.
    virtual void TagRenamed(const QString &from, const QString &to)
    {
        Q_UNUSED(from)
        Q_UNUSED(to)
    }

    // Not owned; null removes the host.
    static void Register(VarManagerHost *host);
    static VarManagerHost *Get();
};

// The variable manager: edits the project's tags in place, and is the tag
// picker of the other dialogs (preset m_strSelName, UpdateData, exec, read
// m_strSelName or m_listSelNames).
class CGVVarManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CGVVarManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CGVVarManagerDlg() override;

    CWorkSpaceObj *Project() const { return m_pProject; }
    TagIOTableModel *Model() const { return m_pModel; }
    CHMITagFilterModel *Filter() const { return m_pFilter; }

    // The remembered category and the picker's preset into the window.
    void UpdateData();

    // Picker text: the name the caller has; afterwards the picked one.
    QString m_strSelName;
    // The names picked in multiple-pick mode.
    QStringList m_listSelNames;
    // The manager is a picker of one tag, or of many; without either it
    // edits the tags and picks nothing.
    bool m_bSelectOne = false;
    // Multiple pick; goes before m_bSelectOne.
    bool m_bSelectMany = false;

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
    void CreateLabel();
    void ChangeType();
    void ChangeValueType();
    void SetSave();

private slots:
    void on_listType_itemClicked(QListWidgetItem *item);
    void on_lineEdit_textChanged(const QString &text);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *AddMenuAction(QMenu *menu, const QString &text, void (CGVVarManagerDlg::*slot)(),
                           bool withIcon = true);
    void SelectCategory(int row);
    // The model row of the view's current cell, or -1.
    int CurrentModelRow() const;
    // The model rows of the selected cells, each once, highest first.
    QList<int> SelectedModelRows() const;
    // The tag editor over the tag, on its Alarm page if asked; its answers
    // go back into it when accepted.
    void EditTag(int row, bool alarmPage = false);
    void Changed();
    bool IsPicker() const { return m_bSelectOne || m_bSelectMany; }
    // Hands each tag renamed since the last look to the host, old name and
    // new, so that the pages follow.
    void PassOnRenames();
    // A picker takes the selected tags' names as its answer.
    void TakeSelection();
    // Runs the bulk change of the field on the selected tags.
    void BulkChange(int field);

    std::unique_ptr<Ui_CGVVarManagerDlg> ui;
    CWorkSpaceObj *m_pProject = nullptr;
    TagIOTableModel *m_pModel = nullptr;
    CHMITagFilterModel *m_pFilter = nullptr;
    QMenuBar *m_pMenuBar = nullptr;
    QAction *m_pActCreateLabel = nullptr;
    QAction *m_pActChangeType = nullptr;
    QAction *m_pActChangeValueType = nullptr;
    QAction *m_pActSetSave = nullptr;
    // Each tag's name as last passed on.
    QHash<const CGVParamObj *, QString> m_names;
};
