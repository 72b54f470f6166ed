/*
 * Edits one colour row of a group state, a member's key and a colour joined by a comma. UpdateData
 * splits m_sValue and lists the group's members, and Save builds m_sValue again from the controls.
 */
#include "Panelwright/dialogs/chmifillcolorstatedlg.h"

#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/forms/ui_chmifillcolorstatedlg.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtGui/QIcon>

CHMIFillColorStateDlg::CHMIFillColorStateDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIFillColorStateDlg)
{
    ui->setupUi(this);
    setWindowTitle(tr("Color Fill"));
    ui->editColor->setText(m_sColor);
    ui->btnColor_2->setColor(GVColorFromText(m_sColor));
}

CHMIFillColorStateDlg::~CHMIFillColorStateDlg() = default;

void CHMIFillColorStateDlg::UpdateData()
{
    QStringList parts;
    // "Lamp1,ff00ff00" sets both members. Text that does not split into exactly two parts leaves
    // them as they were.
    if (GVStringToStringArray(m_sValue, QStringLiteral(","), parts) == 2) {
        m_sShapeName = parts.at(0);
        m_sColor = parts.at(1);
    }
    setWindowTitle(m_sTitle);
    ui->editColor->setText(m_sColor);
    ui->btnColor_2->setColor(GVColorFromText(m_sColor));
    ui->comboShapes->clear();
    // The members of the group being designed, not whatever the page
    // editor has marked: the designer may run from the symbol toolbox.
    if (auto *group = dynamic_cast<CGVGroupShape *>(m_pShape)) {
        const QIcon icon(QStringLiteral(":/images/pj_var.png"));
        for (unsigned long i = 0; i < group->GetCompCount(); ++i) {
            const CGVDrawShape *member = group->GetObj(i);
            const QString key = member ? member->GetKeyId1() : QString();
            // The row refers to a member by its key, so one without a key cannot be offered.
            if (!key.isEmpty())
                ui->comboShapes->addItem(icon, key);
        }
    }
    // A name that is not in the list gives -1, which leaves no member selected.
    ui->comboShapes->setCurrentIndex(
        ui->comboShapes->findText(m_sShapeName, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CHMIFillColorStateDlg::Save()
{
    m_sShapeName = ui->comboShapes->currentText();
    m_sColor = GVColorText(ui->btnColor_2->color());
    m_sValue = m_sShapeName + QStringLiteral(",") + m_sColor;
}

void CHMIFillColorStateDlg::on_btnColor_clicked()
{
    const QColor picked = GVPickRowColor(this, GVColorFromText(m_sColor));
    if (!picked.isValid())
        return;
    // Member, text field and button change together; Save reads the colour from the button.
    m_sColor = GVColorText(picked);
    ui->editColor->setText(m_sColor);
    ui->btnColor_2->setColor(picked);
}
