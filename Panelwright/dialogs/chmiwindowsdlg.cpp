#include "Panelwright/dialogs/chmiwindowsdlg.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QDir>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

namespace {

bool holdsName(const QStringList &names, const QString &name)
{
    for (const QString &n : names) {
        if (IsStrEq(n, name))
            return true;
    }
    return false;
}

} // namespace

CHMIWindowsDlg::CHMIWindowsDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("Windows"))
    , m_nameFilters(QStringLiteral("*.pvg"))
{
    setObjectName(QStringLiteral("CHMIWindowsDlg"));
    resize(404, 448);
    if (const GVPageFolderProvider *provider = GVPageFolderProvider::Get())
        m_sFolder = provider->GetPvgPath();
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label = new QLabel(tr("Window list:"), this);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 0);
    listWin = new QListWidget(this);
    listWin->setObjectName(QStringLiteral("listWin"));
    listWin->setSelectionMode(QAbstractItemView::MultiSelection);
    gridLayout->addWidget(listWin, 1, 0);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    gridLayout->addWidget(buttonBox, 2, 0);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(m_sTitle);
    QMetaObject::connectSlotsByName(this);
}

CHMIWindowsDlg::~CHMIWindowsDlg() = default;

void CHMIWindowsDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    listWin->clear();
    QStringList selected;
    GVStringToStringArray(m_sSelected, QStringLiteral("|"), selected);
    const QDir folder(m_sFolder);
    if (m_sFolder.isEmpty() || !folder.exists())
        return;
    const QStringList files =
        folder.entryList(m_nameFilters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    for (const QString &file : files) {
        if (m_bExclude) {
            if (!holdsName(m_excluded, file))
                new QListWidgetItem(icon, file, listWin);
            continue;
        }
        auto *item = new QListWidgetItem(icon, file, listWin);
        if (holdsName(selected, file))
            item->setSelected(true);
    }
}

void CHMIWindowsDlg::Save()
{
    QStringList names;
    for (const QListWidgetItem *item : listWin->selectedItems())
        names << item->text();
    GVStringArrayToString(names, QStringLiteral("|"), m_sSelected);
}

void CHMIWindowsDlg::on_listWin_doubleClicked(const QModelIndex &)
{
    Save();
    accept();
}

void CHMIWindowsDlg::on_buttonBox_accepted() {}
