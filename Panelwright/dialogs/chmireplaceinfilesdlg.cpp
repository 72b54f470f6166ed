/*
 * Carries the pattern, replacement, case flag and search scope between public members and the
 * form. UpdateData() shows the members, and Find runs Save() before accepting, so they are up to
 * date when the dialog closes; Cancel leaves them as they were.
 */
#include "Panelwright/dialogs/chmireplaceinfilesdlg.h"

#include "Panelwright/forms/ui_chmireplaceinfilesdlg.h"

#include <algorithm>

CHMIReplaceInFilesDlg::CHMIReplaceInFilesDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIReplaceInFilesDlg)
{
    ui->setupUi(this);
    // Enter in the pattern field starts the search, not Cancel.
    ui->btnFind->setDefault(true);
    setWindowTitle(tr("Replace In Files..."));
}

CHMIReplaceInFilesDlg::~CHMIReplaceInFilesDlg() = default;

void CHMIReplaceInFilesDlg::Boxes(QCheckBox *boxes[HMIFindScope::Count]) const
{
    // The boxes are passed on by position, so this order has to match the one HMIFindScope uses.
    // Fewer entries than Count would leave null pointers at the end.
    QCheckBox *const order[HMIFindScope::Count] = {ui->checkId,      ui->checkCaption, ui->checkScript,
                                                   ui->checkInput,   ui->checkAnimate, ui->checkVisible,
                                                   ui->checkDisable, ui->checkBlink,   ui->checkRotate};
    std::copy(order, order + HMIFindScope::Count, boxes);
}

void CHMIReplaceInFilesDlg::UpdateData()
{
    QFont font = ui->editFind->font();
    font.setPointSize(13);
    ui->editFind->setFont(font);
    ui->editFind->setFocus();
    ui->editFind->setText(m_strFind);
    ui->editReplace->setText(m_strReplace);
    ui->checkCase->setChecked(m_bCase);
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    m_scope.Show(boxes);
}

void CHMIReplaceInFilesDlg::Save()
{
    m_strFind = ui->editFind->text();
    m_strReplace = ui->editReplace->text();
    m_bCase = ui->checkCase->isChecked();
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    m_scope.Take(boxes);
}

void CHMIReplaceInFilesDlg::on_btnFind_clicked()
{
    Save();
    accept();
}

void CHMIReplaceInFilesDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMIReplaceInFilesDlg::on_checkAll_clicked()
{
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    // A click has already switched the box when this slot runs, so isChecked() is the new state
    // for the others.
    HMIFindScope::TickAll(boxes, ui->checkAll->isChecked());
}
