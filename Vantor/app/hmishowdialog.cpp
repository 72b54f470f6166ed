#include "Vantor/app/hmishowdialog.h"

#include "Vantor/app/graphpage.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QVBoxLayout>

CHMIShowDialog::CHMIShowDialog(QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIShowDialog"));
    resize(586, 526);
    setWindowTitle(QStringLiteral("Dialog"));
    m_pPage = new GraphPage(QRectF(0, 0, 500, 500), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pPage);
    QMetaObject::connectSlotsByName(this);
}
