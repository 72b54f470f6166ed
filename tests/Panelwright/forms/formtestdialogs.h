/*
 * Records which slots a form reaches when its widgets are operated. Each dialog puts its form on
 * itself in its constructor, the form connects widget signals to the matching on_ slots, and each
 * such slot reports its own signature to the shared counter in SlotCounter. A test builds a
 * dialog, may call Reset() to drop counts gathered so far, acts on the public ui widgets and then
 * reads hits. Slot names, widget names and signatures have to agree letter for letter, since they
 * are matched as text at run time.
 */
#pragma once

#include "Panelwright/forms/ui_cgvnewcomdlg.h"
#include "Panelwright/forms/ui_cgvnewnetdlg.h"
#include "Panelwright/forms/ui_cgvnewprojectdlg.h"
#include "Panelwright/forms/ui_cgvtageditdlg.h"
#include "Panelwright/forms/ui_cgvvarmanagerdlg.h"
#include "Panelwright/forms/ui_chmitagtypedlg.h"
#include "Panelwright/forms/ui_chmivaluetypedlg.h"

#include <QtCore/QMap>
#include <QtCore/QModelIndex>
#include <QtWidgets/QDialog>

// Dialogs that declare the slots their forms bind by name, each counting its
// calls under its signature, so a test sees which slot a user action reached.
class SlotCounter : public QDialog
{
    Q_OBJECT
public:
    // A slot that never ran has no entry. Reading with value() gives 0 for it, while the non-const
    // [] would insert one and change the map's size.
    QMap<QString, int> hits;
    void Reset() { hits.clear(); }

protected:
    // A missing key starts at 0, so the first call stores 1. The text is typed by hand in each
    // slot and not derived from it, so renaming a slot means changing its string too.
    void Hit(const char *slot) { ++hits[QString::fromLatin1(slot)]; }
};

class TagEditTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    // setupUi has to run in this constructor and not in SlotCounter's: only here does metaObject()
    // describe this class and its slots.
    TagEditTestDlg() { ui.setupUi(this); }
    Ui_CGVTagEditDlg ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_cboDataType_currentIndexChanged(const QString &) { Hit("on_cboDataType_currentIndexChanged(QString)"); }
    void on_cboAttribute_currentIndexChanged(const QString &) { Hit("on_cboAttribute_currentIndexChanged(QString)"); }
    // Shares its name with the QString overload above; separate keys show which signature was
    // bound.
    void on_cboAttribute_currentIndexChanged(int) { Hit("on_cboAttribute_currentIndexChanged(int)"); }
    void on_chkIsIOConnect_clicked(bool) { Hit("on_chkIsIOConnect_clicked(bool)"); }
    void on_chkIsSelfVariable_clicked(bool) { Hit("on_chkIsSelfVariable_clicked(bool)"); }
    void on_chkGlobal_clicked(bool) { Hit("on_chkGlobal_clicked(bool)"); }
    void on_checkIsAlarm_clicked(bool) { Hit("on_checkIsAlarm_clicked(bool)"); }
    void on_checkIsSaveDisk_clicked(bool) { Hit("on_checkIsSaveDisk_clicked(bool)"); }
    void on_cboDeviceName_currentTextChanged(const QString &) { Hit("on_cboDeviceName_currentTextChanged(QString)"); }
};

class NewProjectTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    NewProjectTestDlg() { ui.setupUi(this); }
    Ui_CGVNewProjectDlg ui;

public slots:
    void on_btnDir_clicked() { Hit("on_btnDir_clicked()"); }
    void on_btnOK_clicked()
    {
        Hit("on_btnOK_clicked()");
        // accept() closes the dialog and emits its accepted and finished signals, so one click on
        // OK can also reach the two dialog-level slots below. Without it only the button's own
        // count would rise.
        accept();
    }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_btnChange_clicked() { Hit("on_btnChange_clicked()"); }
    void on_comboBox_currentIndexChanged(const QString &) { Hit("on_comboBox_currentIndexChanged(QString)"); }
    // The middle part is the object name of the dialog itself, not of a child and not the C++
    // class name, so the binding depends on the dialog being called CGVNewProjectDlg.
    void on_CGVNewProjectDlg_accepted() { Hit("on_CGVNewProjectDlg_accepted()"); }
    void on_CGVNewProjectDlg_finished(int) { Hit("on_CGVNewProjectDlg_finished(int)"); }
};

class NewComTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    NewComTestDlg() { ui.setupUi(this); }
    Ui_CGVNewComDlg ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    void on_btnExit_clicked() { Hit("on_btnExit_clicked()"); }
    void on_comboDevice_currentIndexChanged(const QString &) { Hit("on_comboDevice_currentIndexChanged(QString)"); }
};

class NewNetTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    NewNetTestDlg() { ui.setupUi(this); }
    Ui_CGVNewNetDlg ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    void on_btnExit_clicked() { Hit("on_btnExit_clicked()"); }
    void on_comboDevice_currentIndexChanged(const QString &) { Hit("on_comboDevice_currentIndexChanged(QString)"); }
};

class VarManagerTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    VarManagerTestDlg() { ui.setupUi(this); }
    Ui_CGVVarManagerDlg ui;

public slots:
    void on_listVars_doubleClicked(const QModelIndex &) { Hit("on_listVars_doubleClicked(QModelIndex)"); }
    // Keys use Qt's normalised form: const and & are dropped from const QString & but the * of a
    // pointer stays.
    void on_listType_itemClicked(QListWidgetItem *) { Hit("on_listType_itemClicked(QListWidgetItem*)"); }
    void on_lineEdit_textChanged(const QString &) { Hit("on_lineEdit_textChanged(QString)"); }
};

class TagTypeTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    TagTypeTestDlg() { ui.setupUi(this); }
    Ui_CHMITagTypeDlg ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_listTag_itemDoubleClicked(QListWidgetItem *) { Hit("on_listTag_itemDoubleClicked(QListWidgetItem*)"); }
};

class ValueTypeTestDlg : public SlotCounter
{
    Q_OBJECT
public:
    ValueTypeTestDlg() { ui.setupUi(this); }
    Ui_CHMIValueTypeDlg ui;

public slots:
    void on_btnOk_clicked() { Hit("on_btnOk_clicked()"); }
    void on_btnCancel_clicked() { Hit("on_btnCancel_clicked()"); }
    void on_listTag_itemDoubleClicked(QListWidgetItem *) { Hit("on_listTag_itemDoubleClicked(QListWidgetItem*)"); }
};
