#include "Panelwright/dialogs/chmiwindowsdlg.h"

#include "kernel/geometry/gvpagefolder.h"

#include <QtCore/QDir>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

CHMIWindowsDlg::CHMIWindowsDlg(QWidget *parent)
    : QDialog(parent)
    , m_strTitle(tr("Windows"))
    , m_strFilter(QStringLiteral("*.pvg"))
{
    setObjectName(QStringLiteral("CHMIWindowsDlg"));
    resize(320, 400);
    if (const GVPageFolderProvider *provider = GVPageFolderProvider::Get())
        m_strFolder = provider->GetPvgPath();
    auto *layout = new QVBoxLayout(this);
    label = new QLabel(tr("Window list:"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    listWin = new QListWidget(this);
    listWin->setObjectName(QStringLiteral("listWin"));
    listWin->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(listWin);
    auto *row = new QHBoxLayout;
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnOk = new QPushButton(tr("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    layout->addLayout(row);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setWindowTitle(m_strTitle);
    QMetaObject::connectSlotsByName(this);
}

CHMIWindowsDlg::~CHMIWindowsDlg() = default;

void CHMIWindowsDlg::UpdateData()
{
    setWindowTitle(m_strTitle);
    listWin->clear();
    const QStringList selected = m_strSelect.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    const QStringList files = m_strFolder.isEmpty()
                                  ? QStringList()
                                  : QDir(m_strFolder).entryList(QStringList(m_strFilter), QDir::Files);
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    for (const QString &file : files) {
        if (m_bExclude && m_lstExclude.contains(file))
            continue;
        auto *item = new QListWidgetItem(icon, file, listWin);
        if (!m_bExclude && selected.contains(file))
            item->setSelected(true);
    }
}

void CHMIWindowsDlg::Save()
{
    QStringList names;
    for (int i = 0; i < listWin->count(); ++i) {
        if (listWin->item(i)->isSelected())
            names << listWin->item(i)->text();
    }
    m_strSelect = names.join(QLatin1Char('|'));
}

void CHMIWindowsDlg::on_listWin_itemDoubleClicked(QListWidgetItem *)
{
    Save();
    accept();
}
