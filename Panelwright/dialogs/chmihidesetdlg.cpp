#include "Panelwright/dialogs/chmihidesetdlg.h"

#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>

CHMIHideSetDlg::CHMIHideSetDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIHideSetDlg"));
    resize(386, 286);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    listShapes = new QListWidget(this);
    listShapes->setObjectName(QStringLiteral("listShapes"));
    listShapes->setSelectionMode(QAbstractItemView::MultiSelection);
    gridLayout->addWidget(listShapes, 0, 0);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    gridLayout->addWidget(buttonBox, 1, 0);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("Hide Setting"));
    QMetaObject::connectSlotsByName(this);
}

CHMIHideSetDlg::~CHMIHideSetDlg() = default;

void CHMIHideSetDlg::UpdateData()
{
    listShapes->clear();
    m_unnamed.clear();
    QStringList ticked;
    GVStringToStringArray(m_sShapes, QStringLiteral(","), ticked);
    if (!m_pShape)
        return;
    const GVPObjList *members = m_pShape->GetSubList();
    const unsigned long count = m_pShape->GetCompCount();
    // Each unnamed member borrows its proposed name while the next ones are
    // numbered, so that no two proposals collide; the names go back after.
    for (unsigned long i = 0; i < count; ++i) {
        CGVDrawShape *member = m_pShape->GetObj(i);
        if (member && member->GetKeyId1().isEmpty() && members) {
            m_unnamed.append({member, members->GetUniqueName(member)});
            member->SetKeyId1(m_unnamed.last().second);
        }
    }
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    for (unsigned long i = 0; i < count; ++i) {
        const CGVDrawShape *member = m_pShape->GetObj(i);
        if (!member)
            continue;
        const QString name = member->GetKeyId1();
        auto *item = new QListWidgetItem(icon, name, listShapes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        bool on = false;
        for (const QString &t : ticked)
            on = on || IsStrEq(t, name);
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    for (const auto &entry : qAsConst(m_unnamed))
        entry.first->SetKeyId1(QString());
}

void CHMIHideSetDlg::Save()
{
    for (const auto &entry : qAsConst(m_unnamed)) {
        if (entry.first->GetKeyId1().isEmpty())
            entry.first->SetKeyId1(entry.second);
    }
    m_unnamed.clear();
    QStringList names;
    for (int i = 0; i < listShapes->count(); ++i) {
        if (listShapes->item(i)->checkState() == Qt::Checked)
            names << listShapes->item(i)->text();
    }
    if (!names.isEmpty())
        GVStringArrayToString(names, QStringLiteral(","), m_sShapes);
}

void CHMIHideSetDlg::on_listShapes_clicked(const QModelIndex &) {}

void CHMIHideSetDlg::on_listShapes_doubleClicked(const QModelIndex &) {}
