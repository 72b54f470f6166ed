/*
 * Builds a two-row list with OK and Cancel buttons by hand and hands the list to the base class
 * through m_pList. The row number is the answer, so the order in which the rows are added matters.
 */
#include "Panelwright/dialogs/chmitagsavedlg.h"

#include <QtCore/QMetaObject>
#include <QtGui/QFont>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

CHMITagSaveDlg::CHMITagSaveDlg(QWidget *parent)
    : TagListPickDlg(parent)
{
    setObjectName(QStringLiteral("CHMITagSaveDlg"));
    resize(463, 234);

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("listTag"));
    m_pList->setGeometry(20, 10, 431, 161);
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    m_pList->setFont(font);
    // Sorting stays off so that "Do not save" remains row 0 and "Save" row 1 in every translation.
    m_pList->setSortingEnabled(false);
    m_pList->addItem(tr("Do not save"));
    m_pList->addItem(tr("Save"));

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("layoutWidget"));
    buttons->setGeometry(170, 180, 284, 36);
    auto *row = new QHBoxLayout(buttons);
    row->setObjectName(QStringLiteral("horizontalLayout_7"));
    row->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes the spare width and pushes both buttons to the right.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pOk = new QPushButton(tr("OK"), buttons);
    m_pOk->setObjectName(QStringLiteral("btnOk"));
    row->addWidget(m_pOk);
    m_pCancel = new QPushButton(tr("Cancel"), buttons);
    m_pCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(m_pCancel);

    setWindowTitle(tr("Dialog"));
    // Slots are matched to children by object name, so "listTag", "btnOk" and "btnCancel" have to
    // be set before this call.
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("Edit"));
}
