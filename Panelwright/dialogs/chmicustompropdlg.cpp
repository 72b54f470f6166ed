/*
 * Lists a shape's custom properties, lets the user add and delete entries, and rewrites them on
 * the shape. The opener sets m_pShape and calls UpdateData, which copies the properties into
 * m_listProps; the buttons then change that list, and Save replaces what the shape holds. Table
 * rows and list entries share their index, so a change to one has to be made to the other. The
 * dialog owns the entries and frees them on reload, on delete and in its destructor.
 */
#include "Panelwright/dialogs/chmicustompropdlg.h"

#include "Panelwright/forms/ui_chmicustompropdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvppoolitem.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>

namespace {

// Both ends are included, which makes 500 ids. LoadProps, Save and the spin box all use this
// range, so properties outside it are left alone.
const int kFirstId = 9000;
const int kLastId = 9499;

QString ColourText(quint32 rgb)
{
    // Setting the top byte to ff keeps the text at eight digits: 0x00ff00 becomes "ff00ff00",
    // where the bare number would give "ff00" and lose its leading zeros.
    return QString::number((rgb & 0xFFFFFFu) | 0xFF000000u, 16);
}

} // namespace

QString PropTypeName(int kind)
{
    // These numbers are also the cases in PropValueText, on_btnAdd_clicked and Save. The add
    // button takes the index of comboType as the kind, so the order of that box must match them.
    switch (kind) {
    case 0: return QStringLiteral("BOOL");
    case 1: return QStringLiteral("String");
    case 2: return QStringLiteral("int");
    case 3: return QStringLiteral("float");
    case 4: return QStringLiteral("double");
    case 5: return QStringLiteral("Color");
    case 6: return QStringLiteral("DWORD");
    default: return QString();
    }
}

QString PropValueText(const FANY &value)
{
    switch (value.nKind) {
    case 0: return QString::number(value.bVal);
    case 1: return value.strVal;
    case 2: return QString::number(value.nVal);
    // "%f" gives six decimals, so 1.5 shows as 1.500000 and 0.0000001 as 0.000000. The entry
    // itself keeps the full value.
    case 3: return QString::asprintf("%f", double(value.fVal));
    case 4: return QString::asprintf("%f", value.dVal);
    case 5: return ColourText(quint32(value.crVal));
    // Shown as a signed number: 0xFFFFFFFF appears as -1.
    case 6: return QString::number(qint32(value.dwVal));
    default: return QString();
    }
}

CHMICustomPropDlg::CHMICustomPropDlg(QWidget *parent)
    : QDialog(parent)
    , m_sTitle(tr("custom property"))
    , ui(new Ui_CHMICustomPropDlg)
{
    ui->setupUi(this);
    // Ids above 9499 would be written but never listed or removed again.
    ui->spinID->setRange(kFirstId, kLastId);
    QTableWidget *table = ui->condiList;
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels(
        {tr("ID"), tr("Type"), tr("value"), tr("name"), tr("description")});
    table->setColumnWidth(0, 80);
    for (int column = 1; column < 5; ++column)
        table->setColumnWidth(column, 120);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    table->verticalHeader()->setVisible(true);
    QFont font = ui->editName->font();
    font.setPointSize(13);
    ui->editName->setFont(font);
    ui->editName->setFocus();
}

CHMICustomPropDlg::~CHMICustomPropDlg()
{
    qDeleteAll(m_listProps);
    delete ui;
}

void CHMICustomPropDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    LoadProps();
    ResetFields();
}

void CHMICustomPropDlg::LoadProps()
{
    // Frees the entries of an earlier load, so UpdateData may be called again; additions not yet
    // saved are lost then.
    qDeleteAll(m_listProps);
    m_listProps.clear();
    if (m_pShape) {
        for (int id = kFirstId; id <= kLastId; ++id) {
            FANY value;
            // Ids without a value are skipped, so a freshly loaded list is in ascending id order.
            // Later additions go to the end, whatever their id.
            if (!m_pShape->GetPropValue(value, id))
                continue;
            auto *entry = new HMI_CUSTOM_PROP;
            entry->nId = id;
            entry->value = value;
            m_pShape->TakePropertyItemName(id, entry->strName, entry->strDesc);
            m_listProps.append(entry);
        }
    }
    FillTable();
}

void CHMICustomPropDlg::FillTable()
{
    QTableWidget *table = ui->condiList;
    // Going through zero rows removes the old items; the table owns them and the new ones set
    // below.
    table->setRowCount(0);
    table->setRowCount(m_listProps.size());
    for (int row = 0; row < m_listProps.size(); ++row) {
        const HMI_CUSTOM_PROP *entry = m_listProps.at(row);
        const QString texts[] = {QString::number(entry->nId), PropTypeName(entry->value.nKind),
                                 PropValueText(entry->value), entry->strName, entry->strDesc};
        for (int column = 0; column < 5; ++column)
            table->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
}

void CHMICustomPropDlg::ResetFields()
{
    // The id offered follows the last entry, which need not be the highest, and NextFreeId steps
    // over ids already listed. With 9499 last, the search starts at 9500 and returns it at once,
    // and the range of the spin box holds the value at 9499.
    if (m_listProps.isEmpty())
        ui->spinID->setValue(kFirstId);
    else
        ui->spinID->setValue(NextFreeId(1, m_listProps.last()->nId + 1));
    ui->editValue->clear();
    ui->editName->setText(tr("Property Name"));
    ui->comboType->setCurrentIndex(0);
    ui->editDesc->clear();
}

bool CHMICustomPropDlg::ListHolds(int id) const
{
    for (const HMI_CUSTOM_PROP *entry : m_listProps) {
        if (entry->nId == id)
            return true;
    }
    return false;
}

int CHMICustomPropDlg::NextFreeId(int kind, int first) const
{
    // Starting within the range, the search ends at 9500 at the latest, so callers test for a
    // result above kLastId.
    int id = first;
    while (id <= kLastId && (ListHolds(id) || CGVPPropertyExtCache::m_psPropertyCache->FindExist(id, kind)))
        ++id;
    return id;
}

void CHMICustomPropDlg::Refuse(const QString &why)
{
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"), why, QMessageBox::Ok);
}

void CHMICustomPropDlg::on_btnAdd_clicked()
{
    const int kind = ui->comboType->currentIndex();
    const int typed = ui->spinID->value();
    // A second entry of one id would be dropped by Save, leaving only its name.
    if (ListHolds(typed)) {
        Refuse(tr("The ID %1 is already in the list.").arg(typed));
        return;
    }
    // The entry may get a higher id than the one typed: if the shared cache holds 9005 with
    // another kind and 9006 is free, 9006 is used without asking.
    const int id = NextFreeId(kind, typed);
    if (id > kLastId) {
        Refuse(tr("There is no free ID from %1 to %2.").arg(typed).arg(kLastId));
        return;
    }
    auto *entry = new HMI_CUSTOM_PROP;
    entry->nId = id;
    entry->strName = ui->editName->text();
    entry->strDesc = ui->editDesc->text();
    FANY &value = entry->value;
    value.nKind = kind;
    const QString text = ui->editValue->text();
    // Text that does not parse as a number is stored as 0, the result of Qt's conversions on
    // failure.
    switch (kind) {
    case 0: value.bVal = text.toInt(); break;
    case 1: value.strVal = text; break;
    case 2: value.nVal = text.toInt(); break;
    case 3: value.fVal = text.toFloat(); break;
    case 4: value.dVal = text.toDouble(); break;
    case 5: value.crVal = GVPColor(quint32(ui->btnColor_2->color().rgb()) & 0xFFFFFFu); break;
    default: break;
    }
    m_listProps.append(entry);
    FillTable();
    ResetFields();
}

void CHMICustomPropDlg::on_btnDelete_clicked()
{
    QTableWidgetItem *item = ui->condiList->currentItem();
    if (!item)
        return;
    const int row = item->row();
    // The entry goes from the list and its row from the table together, which keeps the indexes of
    // the rows below in step.
    if (row >= 0 && row < m_listProps.size())
        delete m_listProps.takeAt(row);
    ui->condiList->removeRow(row);
    ResetFields();
}

void CHMICustomPropDlg::on_btnColor_clicked()
{
    // The mask drops the ff prefix that ColourText adds, so "ff00ff00" is read as 0x00ff00. Text
    // that is not hexadecimal gives 0, and the chooser starts at black.
    const quint32 rgb = ui->editValue->text().toUInt(nullptr, 16) & 0xFFFFFFu;
    const QColor chosen = GVChooseColor(QColor(QRgb(rgb)), this, tr("Color"));
    // A cancelled choice leaves the fields as they were.
    if (!chosen.isValid())
        return;
    ui->editValue->setText(ColourText(quint32(chosen.rgb())));
    ui->btnColor_2->setColor(chosen);
}

void CHMICustomPropDlg::Save()
{
    if (!m_pShape)
        return;
    // The whole range is cleared first; otherwise an entry deleted in the dialog would stay on the
    // shape.
    for (int id = kFirstId; id <= kLastId; ++id)
        m_pShape->RemoveProperty(id);
    QList<int> written;
    for (const HMI_CUSTOM_PROP *entry : qAsConst(m_listProps)) {
        // The first entry of an id stands whole.
        if (written.contains(entry->nId))
            continue;
        const FANY &v = entry->value;
        const long id = entry->nId;
        switch (v.nKind) {
        case 0: m_pShape->AddBoolUserProperty(id, v.bVal, entry->strName); break;
        case 1: m_pShape->AddStringUserProperty(id, v.strVal, entry->strName); break;
        case 2: m_pShape->AddIntUserProperty(id, v.nVal, entry->strName); break;
        case 3: m_pShape->AddFloatUserProperty(id, v.fVal, entry->strName); break;
        case 4: m_pShape->AddDoubleUserProperty(id, v.dVal, entry->strName); break;
        case 5: m_pShape->AddColorUserProperty(id, v.crVal, entry->strName); break;
        case 6: m_pShape->AddDWordUserProperty(id, long(qint32(v.dwVal)), entry->strName); break;
        // This continue belongs to the for loop: an entry of an unknown kind is not written, gets
        // no names and does not mark its id as used.
        default: continue;
        }
        written << entry->nId;
        m_pShape->SetPropItemNames(entry->nId, entry->strName, entry->strDesc);
    }
}
