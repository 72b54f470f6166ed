/*
 * Shows the project's device definitions of one type as icons and opens the matching dialog to add
 * or change one. The left list chooses the type, which m_sCurType remembers, and FillDevices
 * rebuilds the right list from the project with a "New" entry in front. Each further entry carries
 * the address of its definition, which DefinitionOf turns back into a pointer before an edit or
 * delete. The commands end with RefreshList, because the entries are a snapshot and do not follow
 * the project by themselves.
 */
#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"

#include "Panelwright/dialogs/cgvnewcomdlg.h"
#include "Panelwright/dialogs/cgvnewnetdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>

namespace {
// The definition an entry of the device list stands for.
const int DefinitionRole = Qt::UserRole + 1;
}

CGVDeviceManagerDlg::CGVDeviceManagerDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , m_pProject(project)
{
    setObjectName(QStringLiteral("CGVDeviceManagerDlg"));
    resize(800, 459);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Device Manager"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));

    contentsWidget = new QListWidget(this);
    contentsWidget->setObjectName(QStringLiteral("contentsWidget"));
    contentsWidget->setViewMode(QListView::IconMode);
    contentsWidget->setMinimumWidth(115);
    contentsWidget->setMaximumWidth(115);
    contentsWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    contentsWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contentsWidget->setIconSize(QSize(96, 84));
    contentsWidget->setMovement(QListView::Static);
    contentsWidget->setSpacing(12);
    // The order matters: on_contentsWidget_clicked tells the types apart by row, with row 0 as
    // COM, and the constructor selects row 1 for TCP-IP.
    const struct
    {
        const char *text;
        const char *icon;
    } categories[] = {{QT_TR_NOOP("Com"), ":/images/pj_com.png"},
                      {QT_TR_NOOP("TCP-IP"), ":/images/pj_net.png"},
                      {QT_TR_NOOP("Bus"), ":/images/pj_bus.png"},
                      {QT_TR_NOOP("OPC"), ":/images/pj_opc.png"}};
    for (const auto &c : categories)
        new QListWidgetItem(QIcon(QLatin1String(c.icon)), tr(c.text), contentsWidget);
    grid->addWidget(contentsWidget, 0, 0);

    listViewCommunicationDevice = new QListView(this);
    listViewCommunicationDevice->setObjectName(QStringLiteral("listViewCommunicationDevice"));
    QFont font = listViewCommunicationDevice->font();
    font.setPointSize(10);
    listViewCommunicationDevice->setFont(font);
    listViewCommunicationDevice->setWordWrap(true);
    grid->addWidget(listViewCommunicationDevice, 0, 1);

    // The on_<object name>_<signal> slots are connected here, so both lists must already exist as
    // children with their object names set.
    QMetaObject::connectSlotsByName(this);

    m_sCurType = QStringLiteral("TCP-IP");
    // Selecting a row from code emits no clicked signal, so the list is filled by the explicit
    // call below. Row and m_sCurType have to name the same type.
    contentsWidget->setCurrentRow(1);
    RefreshList(m_sCurType);
}

void CGVDeviceManagerDlg::InitListView()
{
    listViewCommunicationDevice->setViewMode(QListView::IconMode);
    listViewCommunicationDevice->setIconSize(QSize(32, 32));
    listViewCommunicationDevice->setGridSize(QSize(120, 120));
    listViewCommunicationDevice->setWordWrap(true);
    listViewCommunicationDevice->setSpacing(20);
    listViewCommunicationDevice->setResizeMode(QListView::Adjust);
    listViewCommunicationDevice->setMovement(QListView::Static);
}

void CGVDeviceManagerDlg::RefreshList(const QString &type)
{
    if (type == tr("COM"))
        FillComDevices();
    else if (type == tr("TCP-IP"))
        FillNetDevices();
}

void CGVDeviceManagerDlg::FillComDevices()
{
    FillDevices(QStringLiteral("COM"), QStringLiteral(":/images/pj_com.png"), tr("New COM"));
}

void CGVDeviceManagerDlg::FillNetDevices()
{
    FillDevices(QStringLiteral("TCP-IP"), QStringLiteral(":/images/pj_net.png"), tr("New TCP-IP"));
}

// Builds a fresh model for one type: the "New" entry at row 0, then each definition whose
// m_strText2 equals the type exactly, in project order. Without a project only the "New" entry
// appears.
void CGVDeviceManagerDlg::FillDevices(const QString &type, const QString &icon, const QString &newText)
{
    InitListView();
    QStandardItemModel *old = m_pModel;
    m_pModel = new QStandardItemModel(this);
    auto *first = new QStandardItem(QIcon(icon), newText);
    first->setEditable(false);
    m_pModel->appendRow(first);
    if (m_pProject) {
        for (DeviceInfoObject *o : m_pProject->Devices().list()) {
            if (o->m_strText2 != type)
                continue;
            auto *item = new QStandardItem(QIcon(icon), o->m_strName);
            item->setEditable(false);
            // The address is stored as a plain number. The "New" entry gets no such data, which is
            // how DefinitionOf tells it apart.
            item->setData(QVariant::fromValue(quintptr(o)), DefinitionRole);
            m_pModel->appendRow(item);
        }
    }
    listViewCommunicationDevice->setModel(m_pModel);
    // The old model goes only after the view has switched to the new one. Model indexes taken
    // before this call are invalid afterwards, and the view's current entry is lost with them.
    delete old;
}

// Gives null for an invalid index, a missing project or an entry without an address. The stored
// address is only compared with those in the project's list and not dereferenced, so an entry
// whose definition has left the project also yields null.
DeviceInfoObject *CGVDeviceManagerDlg::DefinitionOf(const QModelIndex &index) const
{
    if (!index.isValid() || !m_pProject)
        return nullptr;
    auto *o = reinterpret_cast<DeviceInfoObject *>(index.data(DefinitionRole).value<quintptr>());
    // Only a definition that is still in the project.
    return o && m_pProject->Devices().list().contains(o) ? o : nullptr;
}

void CGVDeviceManagerDlg::OpenNewCom()
{
    CGVNewComDlg dlg(m_pProject, this);
    dlg.SetDeviceType(QStringLiteral("COM"));
    // The position -1 stands for a definition not yet in the list; Save gets the same value, and
    // only after OK.
    dlg.UpdateData(-1);
    if (RunHMIDialog(dlg) == QDialog::Accepted)
        dlg.Save(-1);
}

void CGVDeviceManagerDlg::OpenNewNet()
{
    CGVNewNetDlg dlg(m_pProject, this);
    dlg.UpdateData(-1);
    if (RunHMIDialog(dlg) == QDialog::Accepted)
        dlg.Save(-1);
}

// Expects a definition obtained from DefinitionOf, which also guarantees a project. The dialogs
// work on list positions, so the pointer is first turned into its index, and that index is used
// for both loading and saving. A definition of another type opens nothing.
void CGVDeviceManagerDlg::EditDevice(DeviceInfoObject *definition)
{
    const int index = m_pProject->Devices().list().indexOf(definition);
    if (index < 0)
        return;
    if (definition->m_strText2 == QLatin1String("COM")) {
        CGVNewComDlg dlg(m_pProject, this);
        dlg.UpdateData(index);
        if (RunHMIDialog(dlg) == QDialog::Accepted)
            dlg.Save(index);
    } else if (definition->m_strText2 == QLatin1String("TCP-IP")) {
        CGVNewNetDlg dlg(m_pProject, this);
        dlg.UpdateData(index);
        if (RunHMIDialog(dlg) == QDialog::Accepted)
            dlg.Save(index);
    }
}

void CGVDeviceManagerDlg::NewDevice()
{
    if (m_sCurType == tr("COM"))
        OpenNewCom();
    else if (m_sCurType == tr("TCP-IP"))
        OpenNewNet();
    RefreshList(m_sCurType);
}

void CGVDeviceManagerDlg::ModifyDevice()
{
    if (DeviceInfoObject *o = DefinitionOf(listViewCommunicationDevice->currentIndex()))
        EditDevice(o);
    RefreshList(m_sCurType);
}

void CGVDeviceManagerDlg::DeleteDevice()
{
    if (DeviceInfoObject *o = DefinitionOf(listViewCommunicationDevice->currentIndex()))
        m_pProject->Devices().del(o);
    // Until this rebuild the view still shows an entry holding the address of the removed
    // definition.
    RefreshList(m_sCurType);
}

void CGVDeviceManagerDlg::on_listViewCommunicationDevice_doubleClicked(const QModelIndex &index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The definition is tried first, so a device that happens to be named "New COM" is edited and
    // does not open the dialog for a new one.
    if (DeviceInfoObject *o = DefinitionOf(index))
        EditDevice(o);
    else if (index.row() == 0 && text == tr("New COM"))
        OpenNewCom();
    else if (index.row() == 0 && text == tr("New TCP-IP"))
        OpenNewNet();
    // This deletes the model that index belongs to, so index must not be used beyond this point.
    RefreshList(m_sCurType);
}

void CGVDeviceManagerDlg::on_contentsWidget_clicked(const QModelIndex &index)
{
    const QString type = index.row() == 0 ? tr("COM") : tr("TCP-IP");
    RefreshList(type);
    m_sCurType = type;
}

void CGVDeviceManagerDlg::on_contentsWidget_currentRowChanged(int) {}

void CGVDeviceManagerDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // popup() returns at once, so the menu has to outlive this method; it lives on the heap and
    // deletes itself when closed. Its commands act on the list's current entry and m_sCurType, not
    // on the spot that was clicked.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct
    {
        const char *text;
        const char *icon;
        const char *tip;
        void (CGVDeviceManagerDlg::*slot)();
    } commands[] = {{QT_TR_NOOP("New Device"), ":/images/icon_modify.png", QT_TR_NOOP("New Device"), &CGVDeviceManagerDlg::NewDevice},
                    {QT_TR_NOOP("Modify"), ":/images/icon_modify.png", QT_TR_NOOP("Modify Device"),
                     &CGVDeviceManagerDlg::ModifyDevice},
                    {QT_TR_NOOP("Delete"), ":/images/icon_delete.png", QT_TR_NOOP("Delete Device"),
                     &CGVDeviceManagerDlg::DeleteDevice}};
    for (const auto &c : commands) {
        QAction *action = menu->addAction(QIcon(QLatin1String(c.icon)), tr(c.text));
        action->setStatusTip(tr(c.tip));
        connect(action, &QAction::triggered, this, c.slot);
    }
    menu->popup(event ? event->globalPos() : QCursor::pos());
}
