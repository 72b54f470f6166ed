#pragma once

#include <QtWidgets/QDialog>

class CHMIUserSetDlg;
class CUserObj;
class CWorkSpaceObj;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;
class TagUserModel;

// The user manager: edits the project's users in place. Every confirmed
// change goes into the project at once; OK and Cancel only close.
class QHMIUserManagerDlg : public QDialog
{
    Q_OBJECT
public:
    QHMIUserManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

    TagUserModel *m_pModel = nullptr;
    QGridLayout *gridLayout = nullptr;
    QTableView *listVars = nullptr;
    QLabel *label = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    void tableViewVariableDoubleClicked(const QModelIndex &index);
    void VariableAdd();
    void VariableRowCopy();
    void VariableModify();
    void VariableDelete();
    void SelectAll();
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDelete_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs the user dialog on the user at the row.
    void EditRow(int row);
    void Changed();

    CWorkSpaceObj *m_pProject = nullptr;
};
