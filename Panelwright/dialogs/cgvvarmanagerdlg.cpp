#include "Panelwright/dialogs/cgvvarmanagerdlg.h"

#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/dialogs/comboboxdelegate.h"
#include "Panelwright/dialogs/tagbulkchange.h"
#include "Panelwright/dialogs/tagiotablemodel.h"
#include "Panelwright/forms/ui_cgvvarmanagerdlg.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

#include <algorithm>

namespace {

VarManagerHost *g_host = nullptr;

// Without a host the choices last for the program's run.
int g_lastVarType = 0;
int g_lastValueType = 2;

int lastVarType()
{
    return g_host ? g_host->LastVarType() : g_lastVarType;
}

void setLastVarType(int type)
{
    if (g_host)
        g_host->SetLastVarType(type);
    else
        g_lastVarType = type;
}

int lastValueType()
{
    return g_host ? g_host->LastValueType() : g_lastValueType;
}

void setLastValueType(int type)
{
    if (g_host)
        g_host->SetLastValueType(type);
    else
        g_lastValueType = type;
}

// The category row that shows tags of this variable type.
int categoryOf(int varType)
{
    return varType <= 0 ? 0 : varType == 1 ? 1 : 2;
}

bool idTaken(const CWorkSpaceObj *project, const QString &id)
{
    for (const CGVParamObj *tag : project->Params()) {
        if (tag->m_strIDText == id)
            return true;
    }
    return false;
}

} // namespace

void VarManagerHost::Register(VarManagerHost *host)
{
    g_host = host;
}

VarManagerHost *VarManagerHost::Get()
{
    return g_host;
}

CGVVarManagerDlg::CGVVarManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVVarManagerDlg)
    , m_pProject(project)
{
    ui->setupUi(this);
    setWindowTitle(tr("Variable Manager"));
    setFixedSize(size());

    m_pMenuBar = new QMenuBar(this);
    QMenu *file = m_pMenuBar->addMenu(tr("File"));
    // Opening and saving from here are not settled: shown, not offered.
    QAction *open = AddMenuAction(file, tr("Open..."), &CGVVarManagerDlg::Open);
    open->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    open->setEnabled(false);
    AddMenuAction(file, tr("Save..."), &CGVVarManagerDlg::Save)->setEnabled(false);
    AddMenuAction(file, tr("Quit..."), &CGVVarManagerDlg::Close);
    QMenu *edit = m_pMenuBar->addMenu(tr("Edit"));
    AddMenuAction(edit, tr("New variable..."), &CGVVarManagerDlg::VariableAdd);
    AddMenuAction(edit, tr("Copy variable..."), &CGVVarManagerDlg::VariableRowCopy);
    AddMenuAction(edit, tr("Modify variable..."), &CGVVarManagerDlg::VariableModify);
    AddMenuAction(edit, tr("Delete variable..."), &CGVVarManagerDlg::VariableDelete);
    edit->addSeparator();
    AddMenuAction(edit, tr("Select all..."), &CGVVarManagerDlg::SelectAll);
    m_pActCreateLabel = AddMenuAction(edit, tr("Create label graphic..."), &CGVVarManagerDlg::CreateLabel, false);
    m_pActChangeType = AddMenuAction(edit, tr("Modify variable type..."), &CGVVarManagerDlg::ChangeType, false);
    m_pActChangeValueType =
        AddMenuAction(edit, tr("Modify value type..."), &CGVVarManagerDlg::ChangeValueType, false);
    m_pActSetSave = AddMenuAction(edit, tr("Save..."), &CGVVarManagerDlg::SetSave, false);
    // In the form's menu strip, which starts above the dialog's top edge:
    // the bar starts at the edge, as high as it needs.
    const QRect strip = ui->frmMenu->geometry();
    m_pMenuBar->setGeometry(strip.x(), qMax(0, strip.y()), strip.width(), m_pMenuBar->sizeHint().height());

    m_pModel = new TagIOTableModel(this);
    m_pModel->SetProject(m_pProject);
    connect(m_pModel, &TagIOTableModel::nameRefused, this, [](const QString &why) { AfxMessageBox1(why); });
    m_pFilter = new CHMITagFilterModel(this);
    m_pFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_pFilter->setSourceModel(m_pModel);
    ui->listVars->setModel(m_pFilter);

    QTableView *table = ui->listVars;
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
    table->setIconSize(QSize(16, 16));
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setItemDelegateForColumn(1, new ComboBoxDelegate({tr("Analog"), tr("Digital")}, this));
    connect(table, &QTableView::doubleClicked, this, &CGVVarManagerDlg::tableViewVariableDoubleClicked);

    if (m_pProject) {
        m_pModel->SetTags(m_pProject->Params());
        for (const CGVParamObj *tag : m_pProject->Params())
            m_names.insert(tag, tag->m_strName);
    }
    table->sortByColumn(0, Qt::AscendingOrder);
    // A renamed cell renames the tag: the project's name index must know,
    // and so must the pages that name it.
    connect(m_pModel, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from) {
        if (from.column() == 0 && m_pProject) {
            m_pProject->ParamRenamed();
            PassOnRenames();
        }
        Changed();
    });

    SelectCategory(lastVarType());
}

CGVVarManagerDlg::~CGVVarManagerDlg() = default;

QAction *CGVVarManagerDlg::AddMenuAction(QMenu *menu, const QString &text, void (CGVVarManagerDlg::*slot)(),
                                         bool withIcon)
{
    QAction *action = withIcon ? menu->addAction(QIcon(QStringLiteral(":/Images/open.png")), text)
                               : menu->addAction(text);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void CGVVarManagerDlg::UpdateData()
{
    SelectCategory(lastVarType());
    if (m_bSelectOne && !m_strSelName.isEmpty()) {
        setWindowTitle(tr("Find-") + m_strSelName);
        if (const CGVParamObj *tag = m_pProject ? m_pProject->FindParamByName(m_strSelName) : nullptr)
            SelectCategory(categoryOf(tag->m_nKind));
    }
}

void CGVVarManagerDlg::SelectCategory(int row)
{
    if (row < 0 || row >= ui->listType->count())
        row = categoryOf(row);
    setLastVarType(row);
    if (ui->listType->currentRow() != row)
        ui->listType->setCurrentRow(row);
    m_pFilter->SetFilterMode(row);
}

void CGVVarManagerDlg::on_listType_itemClicked(QListWidgetItem *item)
{
    const int row = ui->listType->row(item);
    if (row >= 0)
        SelectCategory(row);
}

void CGVVarManagerDlg::on_lineEdit_textChanged(const QString &text)
{
    m_pFilter->setFilterFixedString(text);
}

void CGVVarManagerDlg::Open()
{
}

void CGVVarManagerDlg::Save()
{
}

void CGVVarManagerDlg::Close()
{
    // Quit is a way out of the picker like the close button: the selection
    // is the answer.
    TakeSelection();
    accept();
}

void CGVVarManagerDlg::Changed()
{
    if (m_pProject)
        m_pProject->m_bModified = true;
}

int CGVVarManagerDlg::CurrentModelRow() const
{
    const QModelIndex current = ui->listVars->selectionModel()->currentIndex();
    if (!current.isValid())
        return -1;
    const QModelIndex source = m_pFilter->mapToSource(current);
    return source.isValid() ? source.row() : -1;
}

QList<int> CGVVarManagerDlg::SelectedModelRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ui->listVars->selectionModel()->selectedIndexes()) {
        const QModelIndex source = m_pFilter->mapToSource(index);
        if (source.isValid() && !rows.contains(source.row()))
            rows << source.row();
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void CGVVarManagerDlg::VariableAdd()
{
    CGVTagEditDlg dlg(m_pProject, this);
    dlg.m_bBatch = true;
    dlg.setWindowTitle(tr("New"));
    dlg.m_nValueType = lastValueType();
    dlg.m_nVarType = lastVarType();
    // A batch numbers its names after the table's last row.
    const int shown = m_pFilter->rowCount();
    const CGVParamObj *last = shown > 0 ? m_pModel->Tag(m_pFilter->mapToSource(m_pFilter->index(shown - 1, 0)).row())
                                        : nullptr;
    dlg.SetLastRowTagID(last ? last->m_strIDText : QString());
    dlg.UpdateData();
    dlg.RemoveManagerPages();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    setLastValueType(dlg.m_nValueType);
    if (dlg.m_nVarType != lastVarType())
        SelectCategory(dlg.m_nVarType);
    const QList<CGVParamObj *> added = dlg.AddTags();
    for (CGVParamObj *tag : added)
        m_pModel->AppendTag(tag);
    if (!added.isEmpty())
        Changed();
    if (added.size() == 1 && m_bSelectOne)
        m_strSelName = added.first()->m_strTagName;
}

void CGVVarManagerDlg::VariableRowCopy()
{
    const int row = CurrentModelRow();
    const CGVParamObj *source = m_pModel->Tag(row);
    if (!source || !m_pProject)
        return;
    CGVParamObj *copy = source->Copy();
    // The assignment keeps these as the target's own; a copy takes them too.
    copy->m_strSignalClass = source->m_strSignalClass;
    copy->m_strIOConnect = source->m_strIOConnect;
    copy->m_strAlarm = source->m_strAlarm;
    copy->m_strArchive = source->m_strArchive;
    copy->m_strText11 = source->m_strText11;
    copy->m_strText12 = source->m_strText12;
    copy->m_strDBTag = source->m_strDBTag;

    // The identifier counts on after the source's, past those taken.
    const QString id = source->m_strIDText;
    QString prefix;
    int n = 1;
    if (id.startsWith(QLatin1String("io."))) {
        const int dot = id.lastIndexOf(QLatin1Char('.'));
        prefix = id.left(dot + 1);
        n = id.mid(dot + 1).toInt() + 1;
    } else {
        prefix = id.left(1);
    }
    while (idTaken(m_pProject, prefix + QString::number(n)))
        ++n;
    copy->m_strIDText = prefix + QString::number(n);
    int k = n;
    while (m_pProject->FindParamAsRuntime(QStringLiteral("Var%1").arg(k)))
        ++k;
    copy->m_strTagName = QStringLiteral("Var%1").arg(k);
    copy->m_strName = copy->m_strTagName;
    m_pProject->AddParam(copy);
    m_pModel->AppendTag(copy);
    Changed();
}

void CGVVarManagerDlg::EditTag(int row, bool alarmPage)
{
    CGVParamObj *tag = m_pModel->Tag(row);
    if (!tag)
        return;
    CGVTagEditDlg dlg(m_pProject, this);
    dlg.setWindowTitle(tr("Modify"));
    dlg.LoadTag(tag);
    dlg.RemoveManagerPages();
    dlg.ShowTab(0);
    if (alarmPage)
        dlg.ShowAlarmPage();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.StoreTag(tag);
    if (m_pProject)
        m_pProject->ParamRenamed();
    m_pModel->UpdateTag(row, tag);
    PassOnRenames();
    Changed();
}

void CGVVarManagerDlg::PassOnRenames()
{
    if (!m_pProject)
        return;
    for (const CGVParamObj *tag : m_pProject->Params()) {
        auto known = m_names.find(tag);
        if (known == m_names.end()) {
            m_names.insert(tag, tag->m_strName);
            continue;
        }
        if (known.value() == tag->m_strName)
            continue;
        const QString from = known.value();
        known.value() = tag->m_strName;
        if (g_host && !from.isEmpty())
            g_host->TagRenamed(from, tag->m_strName);
    }
}

void CGVVarManagerDlg::VariableModify()
{
    EditTag(CurrentModelRow());
}

void CGVVarManagerDlg::tableViewVariableDoubleClicked(const QModelIndex &)
{
    const QModelIndex current = m_pFilter->mapToSource(ui->listVars->selectionModel()->currentIndex());
    if (!current.isValid())
        return;
    // A picker's double click picks the row it is on.
    if (IsPicker()) {
        ui->listVars->selectRow(ui->listVars->selectionModel()->currentIndex().row());
        Close();
        return;
    }
    // The other columns are edited in their cells.
    const int column = current.column();
    if (column == 1 || (column >= 4 && column <= 7))
        EditTag(current.row(), column == 6);
}

void CGVVarManagerDlg::VariableDelete()
{
    if (GVMessageBox(this, QMessageBox::Warning, tr("Orvane"),
                     tr("Do you really need to delete all selected variables? Deleted variables cannot be "
                        "recovered!"),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    const QList<int> rows = SelectedModelRows();
    for (int row : rows) {
        CGVParamObj *tag = m_pModel->Tag(row);
        m_pModel->removeRows(row, 1);
        if (m_pProject && tag)
            m_pProject->RemoveParam(tag);
    }
    if (!rows.isEmpty())
        Changed();
}

void CGVVarManagerDlg::SelectAll()
{
    ui->listVars->selectAll();
}

void CGVVarManagerDlg::CreateLabel()
{
    QStringList names;
    for (int row : SelectedModelRows())
        names << m_pModel->Tag(row)->m_strTagName;
    if (g_host && !names.isEmpty())
        g_host->CreateTagLabels(names);
}

void CGVVarManagerDlg::BulkChange(int field)
{
    if (!RunTagBulkChange(TagField(field), ui->listVars->selectionModel(), this))
        return;
    // The changed tags may leave the category or change their looks.
    for (int row : SelectedModelRows())
        m_pModel->UpdateTag(row, m_pModel->Tag(row));
    Changed();
}

void CGVVarManagerDlg::ChangeType()
{
    BulkChange(int(TagField::VarType));
}

void CGVVarManagerDlg::ChangeValueType()
{
    BulkChange(int(TagField::ValueType));
}

void CGVVarManagerDlg::SetSave()
{
    BulkChange(int(TagField::Save));
}

void CGVVarManagerDlg::contextMenuEvent(QContextMenuEvent *)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    struct Entry
    {
        const char *icon;
        QString text;
        QString tip;
        void (CGVVarManagerDlg::*slot)();
    };
    const Entry entries[] = {
        {":/images/data_add.png", tr("Add"), tr("Add New Tag..."), &CGVVarManagerDlg::VariableAdd},
        {":/images/data_rowcopy.png", tr("Copy"), tr("Copy"), &CGVVarManagerDlg::VariableRowCopy},
        {":/images/icon_modify.png", tr("Edit"), tr("Edit"), &CGVVarManagerDlg::VariableModify},
        {":/images/data_delete.png", tr("Delete"), tr("Delete"), &CGVVarManagerDlg::VariableDelete},
        {":/images/data_delete.png", tr("Select All"), tr("Select all"), &CGVVarManagerDlg::SelectAll},
    };
    for (const Entry &e : entries) {
        QAction *action = menu->addAction(QIcon(QLatin1String(e.icon)), e.text);
        action->setStatusTip(e.tip);
        connect(action, &QAction::triggered, this, e.slot);
    }
    menu->addAction(m_pActCreateLabel);
    menu->addAction(m_pActChangeType);
    menu->addAction(m_pActChangeValueType);
    menu->addAction(m_pActSetSave);
    menu->popup(QCursor::pos());
}

void CGVVarManagerDlg::TakeSelection()
{
    if (!IsPicker())
        return;
    QList<int> rows;
    for (const QModelIndex &index : ui->listVars->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    m_listSelNames.clear();
    for (int row : rows) {
        const QString name = m_pFilter->index(row, 0).data(Qt::DisplayRole).toString();
        m_listSelNames << name;
        if (!m_bSelectMany)
            m_strSelName = name;
    }
}

void CGVVarManagerDlg::closeEvent(QCloseEvent *event)
{
    TakeSelection();
    QDialog::closeEvent(event);
}
