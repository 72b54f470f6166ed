/*
 * Edits a value range and a state name, offering the states of the one group marked in the page
 * editor above the dialog. UpdateData reads that group anew on each call and then shows the
 * members; Save copies the controls back. Between them accept holds the dialog open until the
 * range check passes, so Save belongs after acceptance.
 */
#include "Panelwright/dialogs/chmistatevaluedlg.h"

#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/dialogs/editorpage.h"
#include "Panelwright/dialogs/valuerangeform.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvpmarkview.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// The one marked shape of the page editor above the widget when it is a group.
CGVGroupShape *markedGroup(const QWidget *widget)
{
    const GVPMarkView *view = GVEditorMarkView(widget);
    // With several shapes marked there is no telling which one's states are meant, so the combo
    // box is left empty.
    if (!view || view->GetMarkedObjCount() != 1)
        return nullptr;
    return dynamic_cast<CGVGroupShape *>(view->GetMarkedObjByIndex(0));
}

} // namespace

CHMIStateValueDlg::CHMIStateValueDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIStateValueDlg"));
    resize(388, 177);
    // Made before the form, which takes the combo box as an argument and gives back only the two
    // line edits.
    m_comboStates = new QComboBox(this);
    m_comboStates->setObjectName(QStringLiteral("comboStates"));
    const ValueRangeForm form =
        BuildValueRangeForm(this, tr("Start value:"), tr("End value:"), tr("Status Type:"), m_comboStates, false);
    m_editStart = form.start;
    m_editEnd = form.end;
    setWindowTitle(tr("Status Setting"));
}

CHMIStateValueDlg::~CHMIStateValueDlg() = default;

void CHMIStateValueDlg::UpdateData()
{
    // Keeps a repeated call from listing the states twice.
    m_comboStates->clear();
    if (CGVGroupShape *group = markedGroup(this)) {
        QList<tagGVP_STATE> states;
        group->GetStateListEx(&states);
        const QIcon icon(QStringLiteral(":/images/pj_var.png"));
        for (const tagGVP_STATE &state : qAsConst(states)) {
            // States without a condition text are left out, as there would be nothing to show or
            // save for them.
            if (!state.strCondition.isEmpty())
                m_comboStates->addItem(icon, state.strCondition);
        }
    }
    setWindowTitle(m_sTitle);
    // The match is exact in case too: "run" does not select "Run". A name not in the list yields
    // -1, and the combo box keeps the entry it had after filling.
    const int at = m_comboStates->findText(m_sState, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        m_comboStates->setCurrentIndex(at);
    m_editStart->setText(m_sStart);
    m_editEnd->setText(m_sEnd);
}

void CHMIStateValueDlg::Save()
{
    m_sState = m_comboStates->currentText();
    m_sStart = m_editStart->text();
    m_sEnd = m_editEnd->text();
}

void CHMIStateValueDlg::accept()
{
    // Returning without the base call leaves the dialog open with the typed texts intact.
    if (!GVCheckValueRange(this, m_editStart->text(), tr("Start value"), m_editEnd->text(), tr("End value")))
        return;
    QDialog::accept();
}
