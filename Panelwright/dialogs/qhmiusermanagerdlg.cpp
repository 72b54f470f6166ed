#include "Panelwright/dialogs/qhmiusermanagerdlg.h"

#include "Panelwright/dialogs/chmiusersetdlg.h"
#include "Panelwright/dialogs/comboboxdelegate3.h"
#include "Panelwright/dialogs/tagusermodel.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTableView>

#include <set>

namespace {

// The user's fields into the dialog, all but the password.
void ToDialog(const CUserObj &user, CHMIUserSetDlg &dlg)
{
    dlg.m_sName = user.m_strName;
    dlg.m_sTrueName = user.m_strFullName;
    dlg.m_sPass.clear();
    dlg.m_sDesc = user.m_strDescription;
    dlg.m_nType = user.m_nID;
    dlg.m_bDesigner = user.m_nNumber1;
    dlg.m_bPlayer = user.m_nLogon;
    dlg.m_bExit = user.m_nExit;
    dlg.m_nExtra = user.m_nRestrictPages;
    dlg.m_sAllowPage = user.m_strAllowPages;
}

// The dialog's fields into the user; an empty password keeps the stored one.
void FromDialog(const CHMIUserSetDlg &dlg, CUserObj &user)
{
    user.m_strName = dlg.m_sName;
    user.m_strFullName = dlg.m_sTrueName;
    if (!dlg.m_sPass.isEmpty())
        user.SetPassword(dlg.m_sPass);
    user.m_strDescription = dlg.m_sDesc;
    user.m_nID = dlg.m_nType;
    user.m_nNumber1 = dlg.m_bDesigner;
    user.m_nLogon = dlg.m_bPlayer;
    user.m_nExit = dlg.m_bExit;
    user.m_nRestrictPages = dlg.m_nExtra;
    user.m_strAllowPages = dlg.m_sAllowPage;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

QHMIUserManagerDlg::QHMIUserManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setObjectName(QStringLiteral("QHMIUserManagerDlg"));
    resize(754, 609);
    setSizeGripEnabled(true);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    listVars = new QTableView(this);
    listVars->setObjectName(QStringLiteral("listVars"));
    gridLayout->addWidget(listVars, 0, 0, 6, 1);
    label = new QLabel(tr("User Manager:"), this);
    label->setObjectName(QStringLiteral("label"));
    gridLayout->addWidget(label, 0, 1);
    btnAdd = makeButton(this, "btnAdd", tr("New User..."));
    gridLayout->addWidget(btnAdd, 2, 1);
    btnEdit = makeButton(this, "btnEdit", tr("Edit User..."));
    gridLayout->addWidget(btnEdit, 3, 1);
    btnDelete = makeButton(this, "btnDelete", tr("Delete User"));
    gridLayout->addWidget(btnDelete, 4, 1);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    gridLayout->addWidget(buttonBox, 6, 0, 1, 2);
    setWindowTitle(tr("User Manager"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);

    m_pModel = new TagUserModel(this);
    listVars->setModel(m_pModel);
    listVars->setSelectionBehavior(QAbstractItemView::SelectRows);
    listVars->setWordWrap(false);
    listVars->horizontalHeader()->setStretchLastSection(true);
    listVars->horizontalHeader()->setHighlightSections(false);
    listVars->setItemDelegateForColumn(1, new ComboBoxDelegate3(TagUserModel::GroupNames(), this));
    connect(listVars, &QAbstractItemView::doubleClicked, this, &QHMIUserManagerDlg::tableViewVariableDoubleClicked);
    if (m_pProject)
        m_pModel->SetUsers(m_pProject->Users());
    // Cells edited in place change the project.
    connect(m_pModel, &QAbstractItemModel::dataChanged, this, &QHMIUserManagerDlg::Changed);
}

void QHMIUserManagerDlg::Changed()
{
    if (m_pProject)
        m_pProject->m_bModified = true;
}

void QHMIUserManagerDlg::tableViewVariableDoubleClicked(const QModelIndex &index)
{
    EditRow(index.row());
}

void QHMIUserManagerDlg::VariableAdd()
{
    if (!m_pProject)
        return;
    CHMIUserSetDlg dlg(this, m_pProject);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    auto *user = new CUserObj;
    FromDialog(dlg, *user);
    m_pProject->AddUser(user);
    m_pModel->AppendUser(user);
}

void QHMIUserManagerDlg::VariableRowCopy()
{
    const QModelIndex current = listVars->selectionModel()->currentIndex();
    if (!m_pProject || current.row() < 0 || current.column() < 0)
        return;
    const CUserObj *source = m_pProject->Users().value(current.row());
    if (!source)
        return;
    CUserObj *copy = source->Copy();
    // A copy under its source's name could never log on as itself.
    for (int n = 2;; ++n) {
        const QString name = source->m_strName + QLatin1Char('_') + QString::number(n);
        if (!m_pProject->FindUserByName(name)) {
            copy->m_strName = name;
            break;
        }
    }
    m_pProject->AddUser(copy);
    m_pModel->AppendUser(copy);
}

void QHMIUserManagerDlg::VariableModify()
{
    EditRow(listVars->selectionModel()->currentIndex().row());
}

void QHMIUserManagerDlg::EditRow(int row)
{
    CUserObj *user = m_pProject && row >= 0 ? m_pProject->Users().value(row) : nullptr;
    if (!user)
        return;
    CHMIUserSetDlg dlg(this, m_pProject);
    dlg.setWindowTitle(tr("User Edit"));
    ToDialog(*user, dlg);
    dlg.m_bEdit = true;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    FromDialog(dlg, *user);
    m_pModel->SetUser(row, user);
}

void QHMIUserManagerDlg::VariableDelete()
{
    const int answer = GVMessageBox(
        this, QMessageBox::Warning, QStringLiteral("Orvane"),
        tr("Do you really need to delete all selected users? Deleted users cannot be recovered!"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes || !m_pProject)
        return;
    std::set<int> rows;
    for (const QModelIndex &index : listVars->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        CUserObj *user = m_pProject->Users().value(*it);
        // Out of the table first: the project frees the user.
        m_pModel->removeRows(*it, 1);
        if (user) {
            m_pProject->RemoveUser(user);
            Changed();
        }
    }
}

void QHMIUserManagerDlg::SelectAll()
{
    listVars->selectAll();
}

void QHMIUserManagerDlg::on_btnAdd_clicked()
{
    VariableAdd();
}

void QHMIUserManagerDlg::on_btnEdit_clicked()
{
    VariableModify();
}

void QHMIUserManagerDlg::on_btnDelete_clicked()
{
    VariableDelete();
}

void QHMIUserManagerDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void QHMIUserManagerDlg::contextMenuEvent(QContextMenuEvent *)
{
    auto *menu = new QMenu(this);
    const struct
    {
        const char *text;
        const char *icon;
        const char *tip;
        void (QHMIUserManagerDlg::*slot)();
    } commands[] = {
        {QT_TR_NOOP("Add new user"), ":/images/data_add.png", QT_TR_NOOP("Add New Tag..."), &QHMIUserManagerDlg::VariableAdd},
        {QT_TR_NOOP("Copy User"), ":/images/data_rowcopy.png", QT_TR_NOOP("Copy"), &QHMIUserManagerDlg::VariableRowCopy},
        {QT_TR_NOOP("edit"), ":/images/icon_modify.png", QT_TR_NOOP("Edit"), &QHMIUserManagerDlg::VariableModify},
        {QT_TR_NOOP("delete"), ":/images/data_delete.png", QT_TR_NOOP("Delete"), &QHMIUserManagerDlg::VariableDelete},
        {QT_TR_NOOP("Select All"), ":/images/data_delete.png", QT_TR_NOOP("Select All"), &QHMIUserManagerDlg::SelectAll},
    };
    for (const auto &c : commands) {
        QAction *action = menu->addAction(QIcon(QLatin1String(c.icon)), tr(c.text));
        action->setStatusTip(tr(c.tip));
        connect(action, &QAction::triggered, this, c.slot);
    }
    menu->popup(QCursor::pos());
}
