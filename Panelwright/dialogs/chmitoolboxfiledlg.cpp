/*
 * Offers the toolbox files of two folders for opening, leaving out those that already have a page.
 * UpdateData gathers the names, merges the folders and fills the list; Save turns the selection
 * into one text in m_sFiles. The folders and the name filter are preset by the constructor and
 * read again by each UpdateData, so a change to them has to come before that call.
 */
#include "Panelwright/dialogs/chmitoolboxfiledlg.h"

#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/toolboxhost.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>

#include <algorithm>

// Holds plain pointers only. The widgets belong to the dialog as their Qt parent, so deleting the
// Form deletes none of them.
struct CHMIToolBoxFileDlg::Form
{
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QListWidget *listShapes = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

CHMIToolBoxFileDlg::CHMIToolBoxFileDlg(QWidget *parent)
    : QDialog(parent)
    , m_sFolder(CGVToolBoxWnd::ShippedFolder())
    , m_sUserFolder(CGVToolBoxWnd::UserFolder())
    , m_sFilter(QStringLiteral("*.trs"))
    , ui(new Form)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIToolBoxFileDlg"));
    resize(400, 512);
    ui->gridLayout = new QGridLayout(this);
    ui->gridLayout->setObjectName(QStringLiteral("gridLayout"));
    ui->label = new QLabel(tr("Select an open Trs file:"), this);
    ui->label->setObjectName(QStringLiteral("label"));
    ui->gridLayout->addWidget(ui->label, 0, 0);
    ui->listShapes = new QListWidget(this);
    ui->listShapes->setObjectName(QStringLiteral("listShapes"));
    ui->listShapes->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->listShapes->setResizeMode(QListView::Fixed);
    ui->listShapes->setSpacing(0);
    ui->listShapes->setViewMode(QListView::ListMode);
    ui->gridLayout->addWidget(ui->listShapes, 1, 0);
    ui->buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    ui->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    ui->gridLayout->addWidget(ui->buttonBox, 2, 0);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setWindowTitle(tr("ToolBox"));
    QMetaObject::connectSlotsByName(this);
}

// Defaulted here because the unique_ptr needs the complete Form to delete it, and the header only
// declares that type.
CHMIToolBoxFileDlg::~CHMIToolBoxFileDlg() = default;

void CHMIToolBoxFileDlg::UpdateData()
{
    QStringList open;
    // Without a host the list of open pages stays empty and no file is left out.
    if (const ToolBoxHost *host = ToolBoxHost::Get())
        host->GetDrawerPageNames(open);
    const QStringList filter{m_sFilter};
    QStringList names;
    for (const QString &folder : {m_sFolder, m_sUserFolder}) {
        // A folder that is unset or does not exist adds nothing, and the other one is still
        // listed.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            names += QDir(folder).entryList(filter, QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    // A name found in both folders is shown once. The second sort is needed because each folder
    // was sorted by itself and the two lists were then put end to end.
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    ui->listShapes->clear();
    for (const QString &name : qAsConst(names)) {
        // The base is the part before the first dot, so "pump.v2.trs" gives "pump" and is left out
        // while a page titled "pump" is open.
        const QString base = name.section(QLatin1Char('.'), 0, 0);
        if (std::any_of(open.cbegin(), open.cend(), [&base](const QString &title) { return IsStrEq(base, title); }))
            continue;
        // Passing the list as parent also appends the item, so no addItem call follows.
        auto *item = new QListWidgetItem(icon, name, ui->listShapes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void CHMIToolBoxFileDlg::Save()
{
    QStringList chosen;
    for (int i = 0; i < ui->listShapes->count(); ++i) {
        // Only the file names are collected, such as "a.trs,b.trs" for two rows; they do not tell
        // which folder a file came from.
        if (ui->listShapes->item(i)->isSelected())
            chosen << ui->listShapes->item(i)->text();
    }
    if (!chosen.isEmpty())
        GVStringArrayToString(chosen, QStringLiteral(","), m_sFiles);
}

void CHMIToolBoxFileDlg::on_listShapes_doubleClicked(const QModelIndex &)
{
}
