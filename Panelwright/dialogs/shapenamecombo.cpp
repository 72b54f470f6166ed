#include "Panelwright/dialogs/shapenamecombo.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>

void FillShapeNameCombo(QComboBox *box, const QStringList &names, const QString &current)
{
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    box->clear();
    box->addItem(icon, QString());
    for (const QString &name : names)
        box->addItem(icon, name);
    box->setCurrentIndex(qMax(0, box->findText(current)));
}
