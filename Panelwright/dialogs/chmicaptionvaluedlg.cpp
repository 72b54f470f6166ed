/*
 * Edits a start value, an end value and a caption text in a form built in code. UpdateData fills
 * the fields from the members, accept lets OK through only when the range check passes, and Save
 * reads the fields back.
 */
#include "Panelwright/dialogs/chmicaptionvaluedlg.h"

#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/dialogs/valuerangeform.h"

#include <QtWidgets/QLineEdit>

CHMICaptionValueDlg::CHMICaptionValueDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMICaptionValueDlg"));
    resize(389, 175);
    m_editCap = new QLineEdit(this);
    m_editCap->setObjectName(QStringLiteral("editCap"));
    const ValueRangeForm form =
        BuildValueRangeForm(this, tr("Start value:"), tr("Technical value:"), tr("Title text:"), m_editCap, true);
    m_editStart = form.start;
    m_editEnd = form.end;
    // The accepted slot is matched through the dialog's object name, so the name must be set
    // before this call.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("Caption Setting"));
}

CHMICaptionValueDlg::~CHMICaptionValueDlg() = default;

void CHMICaptionValueDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    QFont font = m_editCap->font();
    font.setPointSize(13);
    m_editCap->setFont(font);
    m_editCap->setFocus();
    m_editCap->setText(m_sCaption);
    m_editStart->setText(m_sStart);
    m_editEnd->setText(m_sEnd);
}

void CHMICaptionValueDlg::Save()
{
    m_sCaption = m_editCap->text();
    m_sStart = m_editStart->text();
    m_sEnd = m_editEnd->text();
}

void CHMICaptionValueDlg::accept()
{
    // The high bound's field is labelled "Technical value".
    if (!GVCheckValueRange(this, m_editStart->text(), tr("Start value"), m_editEnd->text(), tr("Technical value")))
        return;
    // Reached only when the check passes; otherwise the dialog stays open and the members keep
    // their values.
    QDialog::accept();
}
