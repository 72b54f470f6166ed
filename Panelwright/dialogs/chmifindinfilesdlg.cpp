#include "Panelwright/dialogs/chmifindinfilesdlg.h"

#include "Panelwright/forms/ui_chmifindinfilesdlg.h"

#include <algorithm>

namespace {

// The flags in index order.
bool HMIFindScope::*const kFlags[HMIFindScope::Count] = {
    &HMIFindScope::m_bId,      &HMIFindScope::m_bCaption, &HMIFindScope::m_bScript,
    &HMIFindScope::m_bInput,   &HMIFindScope::m_bAnimate, &HMIFindScope::m_bVisible,
    &HMIFindScope::m_bDisable, &HMIFindScope::m_bBlink,   &HMIFindScope::m_bRotate};

} // namespace

QList<int> HMIFindScope::List() const
{
    QList<int> out;
    for (bool HMIFindScope::*flag : kFlags)
        out << (this->*flag ? 1 : 0);
    return out;
}

void HMIFindScope::Show(QCheckBox *const boxes[Count]) const
{
    for (int i = 0; i < Count; ++i)
        boxes[i]->setChecked(this->*kFlags[i]);
}

void HMIFindScope::Take(QCheckBox *const boxes[Count])
{
    for (int i = 0; i < Count; ++i)
        this->*kFlags[i] = boxes[i]->isChecked();
}

void HMIFindScope::TickAll(QCheckBox *const boxes[Count], bool all)
{
    for (int i = 0; i < Count; ++i)
        boxes[i]->setChecked(all || i == Caption);
}

CHMIFindInFilesDlg::CHMIFindInFilesDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIFindInFilesDlg)
{
    ui->setupUi(this);
    // Enter in the pattern field starts the search, not Cancel.
    ui->btnFind->setDefault(true);
    setWindowTitle(tr("Find In Files..."));
}

CHMIFindInFilesDlg::~CHMIFindInFilesDlg() = default;

void CHMIFindInFilesDlg::Boxes(QCheckBox *boxes[HMIFindScope::Count]) const
{
    QCheckBox *const order[HMIFindScope::Count] = {ui->checkId,      ui->checkCaption, ui->checkScript,
                                                   ui->checkInput,   ui->checkAnimate, ui->checkVisible,
                                                   ui->checkDisable, ui->checkBlink,   ui->checkRotate};
    std::copy(order, order + HMIFindScope::Count, boxes);
}

void CHMIFindInFilesDlg::UpdateData()
{
    QFont font = ui->editFind->font();
    font.setPointSize(13);
    ui->editFind->setFont(font);
    ui->editFind->setFocus();
    ui->editFind->setText(m_strFind);
    ui->checkCase->setChecked(m_bCase);
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    m_scope.Show(boxes);
}

void CHMIFindInFilesDlg::Save()
{
    m_strFind = ui->editFind->text();
    m_bCase = ui->checkCase->isChecked();
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    m_scope.Take(boxes);
}

void CHMIFindInFilesDlg::on_btnFind_clicked()
{
    Save();
    accept();
}

void CHMIFindInFilesDlg::on_btnCancel_clicked()
{
    reject();
}

void CHMIFindInFilesDlg::on_checkAll_clicked()
{
    QCheckBox *boxes[HMIFindScope::Count];
    Boxes(boxes);
    HMIFindScope::TickAll(boxes, ui->checkAll->isChecked());
}
