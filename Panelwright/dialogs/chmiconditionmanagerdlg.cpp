/*
 * Shows the conditions of one owner, a project or a page, in a table and lets them be added,
 * copied, edited and deleted. The dialog holds a pointer to the owner's own list and a table model
 * filled from it. A row number is used for both, so an addition or removal has to reach the owner
 * and the model alike. Changes are made as each command runs, and closing the dialog does not undo
 * them.
 */
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"

#include "Panelwright/dialogs/chmisubcondidlg.h"
#include "Panelwright/dialogs/comboboxdelegate2.h"
#include "Panelwright/dialogs/tagconditonmodel.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/conditionobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>

#include <set>

namespace {

// A static empty list gives m_pConditions something to point at when there is no owner, so it can
// be read without a null check.
const QList<CConditionObj *> &noConditions()
{
    static const QList<CConditionObj *> none;
    return none;
}

} // namespace

// Points at the project's own list rather than a copy, so the project must outlive the dialog. A
// null project gives an empty table.
CHMIConditionManagerDlg::CHMIConditionManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pConditions(project ? &project->Conditions() : &noConditions())
    , m_pProject(project)
{
    Build();
}

CHMIConditionManagerDlg::CHMIConditionManagerDlg(CGVPage *page, QWidget *parent)
    : QDialog(parent)
    , m_pPage(page)
    , m_pConditions(page ? &page->GetConditions() : &noConditions())
{
    Build();
}

// Shared by both constructors. m_pConditions must be set before the call, because the model is
// filled from it here.
void CHMIConditionManagerDlg::Build()
{
    setObjectName(QStringLiteral("CHMIConditionManagerDlg"));
    resize(855, 590);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    frmMenu = new QFrame(this);
    frmMenu->setObjectName(QStringLiteral("frmMenu"));
    frmMenu->setFrameShape(QFrame::StyledPanel);
    frmMenu->setFrameShadow(QFrame::Raised);
    grid->addWidget(frmMenu, 0, 0);
    listVars = new QTableView(this);
    listVars->setObjectName(QStringLiteral("listVars"));
    grid->addWidget(listVars, 1, 0);
    setWindowTitle(tr("Condition Manager"));

    // The menu bar lies over the frame and follows it.
    m_pMenuBar = new QMenuBar(this);
    m_pMenuBar->setObjectName(QStringLiteral("menuBar"));
    m_pFileMenu = m_pMenuBar->addMenu(tr("File"));
    // Opening and saving from here are not settled: shown, not offered.
    m_pActOpen = AddMenuAction(m_pFileMenu, tr("Open..."), &CHMIConditionManagerDlg::Open);
    m_pActOpen->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    m_pActOpen->setEnabled(false);
    m_pActSave = AddMenuAction(m_pFileMenu, tr("Save..."), &CHMIConditionManagerDlg::Save);
    m_pActSave->setEnabled(false);
    m_pActQuit = AddMenuAction(m_pFileMenu, tr("Quit..."), &CHMIConditionManagerDlg::Close);
    m_pEditMenu = m_pMenuBar->addMenu(tr("Edit"));
    m_pActNew = AddMenuAction(m_pEditMenu, tr("New condition..."), &CHMIConditionManagerDlg::VariableAdd);
    m_pActCopy = AddMenuAction(m_pEditMenu, tr("Copy condition..."), &CHMIConditionManagerDlg::VariableRowCopy);
    m_pActModify = AddMenuAction(m_pEditMenu, tr("Modify condition..."), &CHMIConditionManagerDlg::VariableModify);
    m_pActDelete = AddMenuAction(m_pEditMenu, tr("Delete..."), &CHMIConditionManagerDlg::VariableDelete);
    m_pEditMenu->addSeparator();
    m_pActSelectAll = AddMenuAction(m_pEditMenu, tr("Select all..."), &CHMIConditionManagerDlg::SelectAll);
    // The frame holds no widgets of its own, so this minimum height keeps room in the grid for the
    // menu bar lying over it.
    frmMenu->setMinimumHeight(m_pMenuBar->sizeHint().height());
    // No layout manages the menu bar. Watching the frame is how the bar learns that the grid has
    // moved or resized it.
    frmMenu->installEventFilter(this);

    m_pModel = new TagConditonModel(this);
    m_pModel->SetConditions(*m_pConditions);
    listVars->setModel(m_pModel);
    listVars->setSelectionBehavior(QAbstractItemView::SelectRows);
    listVars->setWordWrap(false);
    listVars->horizontalHeader()->setStretchLastSection(true);
    listVars->horizontalHeader()->setHighlightSections(false);
    listVars->setItemDelegateForColumn(1, new ComboBoxDelegate2({tr("=True"), tr("=False")}, this));
    connect(listVars, &QAbstractItemView::doubleClicked, this,
            &CHMIConditionManagerDlg::tableViewVariableDoubleClicked);
    // Cells edited in place change the list's owner.
    connect(m_pModel, &QAbstractItemModel::dataChanged, this, &CHMIConditionManagerDlg::Changed);
}

// The slot takes no argument, so the checked flag of triggered is dropped. The menu owns the
// action; it is returned so that Build can disable it or give it a shortcut.
QAction *CHMIConditionManagerDlg::AddMenuAction(QMenu *menu, const QString &text,
                                                void (CHMIConditionManagerDlg::*slot)())
{
    QAction *action = menu->addAction(QIcon(QStringLiteral(":/Images/open.png")), text);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Frame and menu bar are both children of the dialog, so the frame's geometry fits the bar as it
// stands. The event still goes on to the base class, so the frame handles it as usual.
bool CHMIConditionManagerDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == frmMenu && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        m_pMenuBar->setGeometry(frmMenu->geometry());
        m_pMenuBar->raise();
    }
    return QDialog::eventFilter(watched, event);
}

// A page is marked through its data model, if it has one, and a project through its own flag. With
// neither owner nothing is marked.
void CHMIConditionManagerDlg::Changed()
{
    if (m_pPage) {
        if (CGVDataModel *model = m_pPage->GetModel())
            model->SetChanged(1);
    } else if (m_pProject) {
        m_pProject->m_bModified = true;
    }
}

// Call this only with a page or project set, since the else branch uses m_pProject unchecked.
// VariableAdd tests for an owner first, and VariableRowCopy finds no source in the empty list.
void CHMIConditionManagerDlg::AddToList(CConditionObj *condition)
{
    if (m_pPage)
        m_pPage->AddCondition(condition);
    else
        m_pProject->AddCondition(condition);
    m_pModel->AppendCondition(condition);
    Changed();
}

// Touches the owner only, so the table row must be gone already. The pointer must not be used
// after this call.
void CHMIConditionManagerDlg::RemoveFromList(CConditionObj *condition)
{
    if (m_pPage)
        m_pPage->RemoveCondition(condition);
    else if (m_pProject)
        m_pProject->RemoveCondition(condition);
    Changed();
}

void CHMIConditionManagerDlg::Open()
{
}

void CHMIConditionManagerDlg::Save()
{
}

void CHMIConditionManagerDlg::Close()
{
    accept();
}

void CHMIConditionManagerDlg::tableViewVariableDoubleClicked(const QModelIndex &index)
{
    EditRow(index.row());
}

void CHMIConditionManagerDlg::VariableAdd()
{
    if (!m_pPage && !m_pProject)
        return;
    CHMISubCondiDlg dlg(this);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // Created only after OK, so a cancelled dialog leaves no object to free.
    auto *condition = new CConditionObj;
    condition->m_strExpression = dlg.m_sCondition;
    condition->m_nConditionType = dlg.m_nType;
    condition->m_strAction = dlg.m_sExpress;
    AddToList(condition);
}

// Copies the current row only, however many rows are selected.
void CHMIConditionManagerDlg::VariableRowCopy()
{
    // Without a current cell the index is invalid, and its row and column are both -1.
    const QModelIndex current = listVars->selectionModel()->currentIndex();
    if (current.row() < 0 || current.column() < 0)
        return;
    // value gives null for a row outside the list instead of failing.
    const CConditionObj *source = m_pConditions->value(current.row());
    if (!source)
        return;
    AddToList(source->Copy());
}

// An invalid current index gives row -1, which EditRow ignores.
void CHMIConditionManagerDlg::VariableModify()
{
    EditRow(listVars->selectionModel()->currentIndex().row());
}

// Serves both the double-click and the menu command. It changes the object already in the owner's
// list, so the pointers held there stay valid, and it writes the three fields only after OK, so
// cancelling leaves them as they were.
void CHMIConditionManagerDlg::EditRow(int row)
{
    CConditionObj *condition = row >= 0 ? m_pConditions->value(row) : nullptr;
    if (!condition)
        return;
    CHMISubCondiDlg dlg(this);
    dlg.setWindowTitle(tr("Sub Condition"));
    dlg.m_sCondition = condition->m_strExpression;
    dlg.m_sExpress = condition->m_strAction;
    dlg.m_nType = condition->m_nConditionType;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    condition->m_strExpression = dlg.m_sCondition;
    condition->m_nConditionType = dlg.m_nType;
    condition->m_strAction = dlg.m_sExpress;
    // The fields were written directly into the object, so the model is told which row changed.
    m_pModel->UpdateCondition(row, condition);
}

void CHMIConditionManagerDlg::VariableDelete()
{
    const int answer = GVMessageBox(this, QMessageBox::Warning, QStringLiteral("Orvane"),
                                    tr("Do you really need to delete all selected conditions? The deleted "
                                       "conditions cannot be recovered!"),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    // The selection has an entry for each selected cell. The set reduces them to one per row and
    // sorts them.
    std::set<int> rows;
    for (const QModelIndex &index : listVars->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // Goes from the highest row down so that a removal does not shift the rows still to come. With
    // 1 and 3 selected, 3 goes first and 1 still names the same condition; the other way round,
    // row 3 would have become row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // Fetched before the removals below, while the row number still leads to this condition.
        CConditionObj *condition = m_pConditions->value(*it);
        // Out of the table first: the owner frees the condition.
        m_pModel->removeRows(*it, 1);
        if (condition)
            RemoveFromList(condition);
    }
}

void CHMIConditionManagerDlg::SelectAll()
{
    listVars->selectAll();
}

// Closes without asking, since each command has already applied its change.
void CHMIConditionManagerDlg::closeEvent(QCloseEvent *event)
{
    event->accept();
}

void CHMIConditionManagerDlg::contextMenuEvent(QContextMenuEvent *)
{
    // popup returns at once, so the menu must live on after this method; a local object would be
    // destroyed before anything could be chosen.
    auto *menu = new QMenu(this);
    // QT_TR_NOOP only marks a text for translation; the tr calls in the loop look it up when the
    // menu is opened.
    const struct
    {
        const char *text;
        const char *icon;
        const char *tip;
        void (CHMIConditionManagerDlg::*slot)();
    } commands[] = {
        {QT_TR_NOOP("Add"), ":/images/data_add.png", QT_TR_NOOP("Add New Tag..."), &CHMIConditionManagerDlg::VariableAdd},
        {QT_TR_NOOP("Copy"), ":/images/data_rowcopy.png", QT_TR_NOOP("Copy"), &CHMIConditionManagerDlg::VariableRowCopy},
        {QT_TR_NOOP("Edit"), ":/images/icon_modify.png", QT_TR_NOOP("Edit"), &CHMIConditionManagerDlg::VariableModify},
        {QT_TR_NOOP("Delete"), ":/images/data_delete.png", QT_TR_NOOP("Delete"), &CHMIConditionManagerDlg::VariableDelete},
        {QT_TR_NOOP("Select All"), ":/images/data_delete.png", QT_TR_NOOP("Select All"), &CHMIConditionManagerDlg::SelectAll},
    };
    for (const auto &c : commands) {
        QAction *action = menu->addAction(QIcon(QLatin1String(c.icon)), tr(c.text));
        action->setStatusTip(tr(c.tip));
        connect(action, &QAction::triggered, this, c.slot);
    }
    menu->popup(QCursor::pos());
}
