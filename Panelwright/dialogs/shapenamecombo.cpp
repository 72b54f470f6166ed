#include "Panelwright/dialogs/shapenamecombo.h"

#include "kernel/geometry/gvstringhelpers.h"

#include <QtGui/QIcon>
#include <QtWidgets/QComboBox>

void FillShapeNameCombo(QComboBox *box, const QStringList &names, const QString &current, bool keepUnknown)
{
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    box->clear();
    box->addItem(icon, QString());
    for (const QString &name : names)
        box->addItem(icon, name);
    int at = box->findText(current);
    if (at < 0 && keepUnknown && !current.trimmed().isEmpty()) {
        for (int i = 1; i < box->count() && at < 0; ++i) {
            if (IsStrEq(box->itemText(i), current))
                at = i;
        }
        if (at < 0) {
            box->addItem(icon, current);
            at = box->count() - 1;
        }
    }
    box->setCurrentIndex(qMax(0, at));
}
