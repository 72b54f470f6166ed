/*
 * Runs the dialog that makes new tags, singly or in a batch, and edits an existing one. LoadTag
 * spreads a tag over the controls, and StoreTag or AddTags gathers them again; plain values pass
 * through members by way of UpdateData and Save, while the IO, alarm, save and data settings are
 * comma-separated texts with a fixed field order. The data type sets m_nMode, which decides the
 * layout of the alarm text, so it has to be set before that text is read. OK runs CheckInput and
 * the address checks before accepting, and writes nothing to a tag itself.
 */
#include "Panelwright/dialogs/cgvtageditdlg.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/cgvdevicemodels.h"
#include "Panelwright/forms/ui_cgvtageditdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// The texts are joined and split without any escaping, so a comma inside a field would shift the
// ones after it. CheckInput therefore refuses commas in what is typed.
const QChar kSep(QLatin1Char(','));

// Writes the form that setFlag reads back.
QString flag(const QAbstractButton *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// Only the exact text "1" ticks the box; "0", an empty field or "true" unticks it. setChecked does
// not emit clicked, so callers that depend on a clicked handler call it themselves afterwards.
void setFlag(QAbstractButton *box, const QString &field)
{
    box->setChecked(field == QLatin1String("1"));
}

// The whole text must match, case included. Text that is not in the list leaves the present choice
// alone.
void selectText(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // findText gives -1 when nothing matches, and passing that on would empty the choice.
    if (i >= 0)
        box->setCurrentIndex(i);
}

// The runtime reads the access and save-mode choices by these texts; the
// editor shows its own, stores these and reads either.
const char *const kAccessStored[] = {"\xe5\x8f\xaa\xe8\xaf\xbb", "\xe5\x8f\xaa\xe5\x86\x99", "\xe8\xaf\xbb\xe5\x86\x99"};
// Position is the link between the two: entry i of cboSaveMode is stored as text i here.
// Reordering the entries on the form without reordering this table would change what is stored.
const char *const kSaveModeStored[] = {"\xe5\x8f\x98\xe4\xbd\x8d\xe5\xad\x98\xe7\x9b\x98",
                                       "\xe5\x91\xa8\xe6\x9c\x9f\xe5\xad\x98\xe7\x9b\x98",
                                       "\xe6\x95\xb4\xe7\x82\xb9\xe5\xad\x98\xe7\x9b\x98"};

// Turns the current entry into its stored text by position. An entry past the end of the table, or
// no entry at all, falls back to the text the box shows. N comes from the array, so the table's
// length is not repeated at the calls.
template <size_t N>
QString storedChoice(const QComboBox *box, const char *const (&stored)[N])
{
    const int i = box->currentIndex();
    return i >= 0 && i < int(N) ? QString::fromUtf8(stored[i]) : box->currentText();
}

// Reverses storedChoice: looks the field up in the stored texts first, then selects the entry at
// the same position.
template <size_t N>
void selectStoredChoice(QComboBox *box, const QString &field, const char *const (&stored)[N])
{
    for (int i = 0; i < int(N); ++i) {
        // A table longer than the list must not select a missing entry, which would leave the box
        // without a choice.
        if (field == QString::fromUtf8(stored[i]) && i < box->count()) {
            box->setCurrentIndex(i);
            return;
        }
    }
    // The field may also hold the text the editor shows. If that is unknown too, the choice stays
    // as it was.
    selectText(box, field);
}

// 0 when the text is not a whole number.
int wholeOrZero(const QString &text)
{
    return text.toInt();
}

// Blanks around the number are allowed, an empty text is not. The decimal sign is a point whatever
// the system's language: "2.5" and "1e3" pass.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Accepts what fits a 32-bit int in base 10. "12" and "-3" pass; "3.0", an empty text and
// "3000000000" do not, the last because it overflows.
bool isWhole(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok, 10);
    return ok;
}

// Six significant digits without trailing zeros, so 0.1 + 0.2 shows as "0.3" instead of its long
// binary remainder.
QString format(double value)
{
    return QString::number(value, 'g', 6);
}

// The value type list has its first two entries the other way round from the codes: entry 0 is
// code 1 and entry 1 is code 0, the bool type. From 2 on, entry and code are equal. UpdateData
// uses indexOfCode for the way back.
int codeOfIndex(int index)
{
    return index == 0 ? 1 : index == 1 ? 0 : index;
}

// Code 0 selects entry 1 and codes 2 to 4 select themselves. Code 1 and codes the list does not
// know, such as 7, land on entry 0, which codeOfIndex then reads as code 1.
int indexOfCode(int code)
{
    return code == 0 ? 1 : (code >= 2 && code <= 4) ? code : 0;
}

// Entries of the analog alarm mode choice.
enum {
    // These values are positions in cboAIAlarmMode, so they must follow the order of its entries
    // on the form. StoreAlarmLimits treats crossing as all four limits at once.
    kModeCrossing = 0,
    kModeOffset = 1,
    kModeHigh = 2,
    kModeHighHigh = 3,
    kModeLow = 4,
    kModeLowLow = 5,
    kModePositiveOffset = 6,
    kModeNegativeOffset = 7,
    kModeFixedValue = 8
};
// Entries of the digital one.
enum { kModeException = 0, kModeChange = 1, kModeRising = 2, kModeFalling = 3 };
// The runtime's edge modes of a digital tag, held in its low limit.
enum { kEdgeRising = 0, kEdgeFalling = 1, kEdgeEither = 2 };

// Greys out single entries and gives them a tip. The user can no longer pick them, but setting the
// index from code still works, so a loaded tag that already has such a mode keeps showing it. A
// box whose model is not a QStandardItemModel is left unchanged.
void DisableEntries(QComboBox *box, std::initializer_list<int> entries, const QString &tip)
{
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    if (!model)
        return;
    for (int entry : entries) {
        // A row the list does not have yields null and is passed over.
        if (QStandardItem *item = model->item(entry)) {
            item->setEnabled(false);
            item->setToolTip(tip);
        }
    }
}

// The characters the name note lists.
const QString kNameForbidden = QStringLiteral("#+-*/()^%;=");

} // namespace

// The project may be null: the device list then stays empty, and the search for a name already in
// use is skipped.
CGVTagEditDlg::CGVTagEditDlg(CWorkSpaceObj *project, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVTagEditDlg)
    , m_pProject(project)
{
    ui->setupUi(this);
    resize(764, 700);
    setWindowTitle(tr("Tag"));
    ui->tabWidget->setCurrentIndex(0);

    // Mode 1 is the digital one. The three handlers below are called directly because no click has
    // happened yet; they grey out the fields that belong to unticked boxes.
    m_nMode = 1;
    m_strProtocol.clear();
    on_checkIsAlarm_clicked(false);
    on_checkIsSaveDisk_clicked(false);
    on_chkIsIOConnect_clicked(false);

    selectText(ui->cboSaveMode, QStringLiteral("Cycle save"));
    // Brings the mode and the visible alarm group in line with the entry the list starts on.
    on_cboDataType_currentIndexChanged(ui->cboDataType->currentText());

    // The first name raises the device slot, which sets the protocol and
    // the area and type lists.
    if (m_pProject) {
        for (const DeviceInfoObject *o : m_pProject->Devices().list())
            ui->cboDeviceName->addItem(o->m_strName);
    }
    if (ui->cboDeviceName->count() > 0)
        ui->cboDeviceName->setCurrentIndex(0);

    // Hidden fields still take part in the IO text: SetIOSettings fills them and GetIOSettings
    // writes them back, so the values of a loaded tag are kept and the field count stays at 15.
    ui->editIOMaxValue->hide();
    ui->editIOMinValue->hide();
    ui->editAddressInFrame->hide();
    ui->chkGlobal->hide();
    selectText(ui->cboTypeReadWrite, QStringLiteral("Read and write"));

    // A real-time tag without a device is simulated by the runtime: said
    // where the kind is chosen, and "Memory" keeps what is written instead.
    ui->chkIsSelfVariable->setText(tr("Memory: no device, keeps the value written to it"));
    ui->chkIsSelfVariable->setToolTip(
        tr("Without a device and without \"Memory\", a \"Real Time\" tag is simulated: it takes a random value "
           "from 0 to 99 every second."));
    // The runtime checks the limits and the edges; the offset and rated-value
    // modes it cannot raise are shown, not offered.
    DisableEntries(ui->cboAIAlarmMode, {kModeOffset, kModePositiveOffset, kModeNegativeOffset, kModeFixedValue},
                   tr("The runtime does not raise this kind of alarm."));
    // The label has to exist before the connections below are made, because UpdateKindNote writes
    // to it without a null check. The page is its parent and deletes it.
    m_pKindNote = new QLabel(ui->tabBase);
    m_pKindNote->setObjectName(QStringLiteral("labelKindNote"));
    m_pKindNote->setWordWrap(true);
    m_pKindNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Sits 12 pixels to the right of the group box and 16 below its top. The position is worked
    // out once and does not follow later layout changes.
    m_pKindNote->setGeometry(ui->groupBox->geometry().right() + 12, ui->groupBox->geometry().top() + 16, 150, 260);
    connect(ui->comboType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CGVTagEditDlg::UpdateKindNote);
    // toggled, unlike clicked, also fires when SetIOSettings sets the box from code, so the note
    // follows a loaded tag as well.
    connect(ui->chkIsIOConnect, &QCheckBox::toggled, this, &CGVTagEditDlg::UpdateKindNote);
    connect(ui->chkIsSelfVariable, &QCheckBox::toggled, this, &CGVTagEditDlg::UpdateKindNote);
    // The signals report only changes, so the first text has to be set by hand.
    UpdateKindNote();

    // The batch count of the last accepted batch or single real-time tag, "1" if none was kept.
    // on_btnOk_clicked writes the same key.
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    ui->editBatchNum->setText(settings->value(QStringLiteral("batchnum"), QStringLiteral("1")).toString());
}

CGVTagEditDlg::~CGVTagEditDlg() = default;

// ---- members and controls ----

void CGVTagEditDlg::UpdateData()
{
    // Copies members to controls; Save goes the other way. m_bBatch is read here, so it must be
    // set before this call for the batch field to appear.
    ui->comboBox->setCurrentIndex(indexOfCode(m_nValueType));
    // The text in the data type list has the last word: "Digital" or "Analog" replaces a mode set
    // earlier through SetDataMode.
    on_cboDataType_currentIndexChanged(ui->cboDataType->currentText());
    // A kind outside the list keeps the present choice instead of clearing it.
    if (m_nVarType >= 0 && m_nVarType < ui->comboType->count())
        ui->comboType->setCurrentIndex(m_nVarType);
    ui->lineEditInit->setText(format(m_dInit));
    ui->editMin->setText(format(m_dMin));
    ui->editMax->setText(format(m_dMax));
    ui->checkMath->setChecked(m_bMath);
    ui->checkSave->setChecked(m_bSaveDb);
    ui->editBatchNum->setVisible(m_bBatch);
    // No label without its field.
    ui->label_57->setVisible(m_bBatch);
}

// Copies controls to members and must run before the members are read, as StoreTag and AddTags do.
// Text that is no number becomes 0 without a message, so CheckInput has to come first.
void CGVTagEditDlg::Save()
{
    m_nValueType = codeOfIndex(ui->comboBox->currentIndex());
    m_nVarType = ui->comboType->currentIndex();
    m_dInit = ui->lineEditInit->text().trimmed().toDouble();
    m_dMin = ui->editMin->text().trimmed().toDouble();
    m_dMax = ui->editMax->text().trimmed().toDouble();
    m_bMath = ui->checkMath->isChecked();
    m_bSaveDb = ui->checkSave->isChecked();
}

// Mode 1 shows the digital alarm fields, mode 2 the analog ones. Another value leaves both groups
// as they are, and in that mode the alarm text is neither read nor built.
void CGVTagEditDlg::SetDataMode(int mode)
{
    m_nMode = mode;
    if (mode == 1) {
        ui->groupBoxAI->hide();
        ui->groupBoxDI->show();
    } else if (mode == 2) {
        ui->groupBoxDI->hide();
        ui->groupBoxAI->show();
    }
}

// Expects data type, name, description and unit in that order, as GetBaseTexts returns them. With
// fewer than four texts nothing is changed; further ones are ignored.
void CGVTagEditDlg::SetBaseTexts(const QStringList &texts)
{
    if (texts.size() < 4)
        return;
    selectText(ui->cboDataType, texts.at(0));
    ui->editVariableName->setText(texts.at(1));
    ui->editDescription->setText(texts.at(2));
    ui->editUnit->setText(texts.at(3));
}

QStringList CGVTagEditDlg::GetBaseTexts() const
{
    return {GetDataKind(), GetName(), GetDescription(), GetUnit()};
}

// This text is both stored in the tag and compared with "Digital" and "Analog", so the list
// entries have to keep exactly these words.
QString CGVTagEditDlg::GetDataKind() const { return ui->cboDataType->currentText(); }
QString CGVTagEditDlg::GetName() const { return ui->editVariableName->text(); }
QString CGVTagEditDlg::GetDescription() const { return ui->editDescription->text(); }
QString CGVTagEditDlg::GetUnit() const { return ui->editUnit->text(); }
// The count and the interval come back as typed; callers trim and convert them.
QString CGVTagEditDlg::GetBatchCount() const { return ui->editBatchNum->text(); }
QString CGVTagEditDlg::GetRegisterInterval() const { return ui->editRegisterSpace->text(); }

// The page leaves the tab widget but is not deleted, so its fields can still be filled and read.
// The pages behind it move down by one index.
void CGVTagEditDlg::RemoveTab(int index)
{
    ui->tabWidget->removeTab(index);
}

// Each page is looked up by its widget just before removal, since removing the first can shift the
// second. A page already gone gives -1 and is skipped, so a second call does no harm.
void CGVTagEditDlg::RemoveManagerPages()
{
    for (QWidget *page : {ui->tabDataAttribute, ui->tabSaveDisk}) {
        const int index = ui->tabWidget->indexOf(page);
        if (index >= 0)
            RemoveTab(index);
    }
}

void CGVTagEditDlg::ShowAlarmPage()
{
    const int index = ui->tabWidget->indexOf(ui->tabAlarm);
    if (index >= 0)
        ShowTab(index);
}

void CGVTagEditDlg::ShowTab(int index)
{
    ui->tabWidget->setCurrentIndex(index);
}

// ---- the five texts ----

void CGVTagEditDlg::SetIOSettings(const QString &text)
{
    // The memory connection is one fixed text without fields, so it is tested before the split. It
    // means no device and a ticked memory box; the device fields keep what they hold.
    if (text == CGVParamObj::MemoryConnection()) {
        ui->chkIsIOConnect->setChecked(false);
        on_chkIsIOConnect_clicked(false);
        ui->chkIsSelfVariable->setChecked(true);
        return;
    }
    // Any other count is ignored as a whole. An empty text splits into one empty field, so a tag
    // without a connection leaves the controls at their present state.
    const QStringList f = text.split(kSep);
    if (f.size() != 15)
        return;
    setFlag(ui->chkIsIOConnect, f.at(0));
    // Ticking from code does not emit clicked, so the handler is called to enable or grey the
    // device fields.
    on_chkIsIOConnect_clicked(ui->chkIsIOConnect->isChecked());
    setFlag(ui->chkIsSelfVariable, f.at(1));
    setFlag(ui->chkGlobal, f.at(2));
    // The device first: choosing it refills the area and type lists.
    selectText(ui->cboDeviceName, f.at(3));
    // Tags may hold the runtime's text or the editor's, and both are accepted here.
    selectStoredChoice(ui->cboTypeReadWrite, f.at(4), kAccessStored);
    ui->editDeviceAddress->setText(f.at(5));
    ui->editIOMaxValue->setText(f.at(6));
    selectText(ui->cboRegisterSection, f.at(7));
    ui->editIOMinValue->setText(f.at(8));
    ui->editRegisterAddress->setText(f.at(9));
    ui->editIOInitValue->setText(f.at(10));
    selectText(ui->cboIODataType, f.at(11));
    ui->editIOScale->setText(f.at(12));
    ui->editAddressOffset->setText(f.at(13));
    ui->editAddressInFrame->setText(f.at(14));
}

QString CGVTagEditDlg::GetIOSettings() const
{
    // Without a device the result is either the memory text or empty, and the typed device fields
    // are dropped.
    if (!ui->chkIsIOConnect->isChecked())
        return ui->chkIsSelfVariable->isChecked() ? CGVParamObj::MemoryConnection() : QString();
    // Fifteen fields in the order SetIOSettings reads them; a change here needs the same change
    // there. The register address has the batch offset added: "100" typed with an m_nAddrOffset of
    // 20 is written as "120", while the field on screen stays "100".
    return QStringList{QStringLiteral("1"),
                       flag(ui->chkIsSelfVariable),
                       flag(ui->chkGlobal),
                       ui->cboDeviceName->currentText(),
                       storedChoice(ui->cboTypeReadWrite, kAccessStored),
                       ui->editDeviceAddress->text(),
                       ui->editIOMaxValue->text(),
                       ui->cboRegisterSection->currentText(),
                       ui->editIOMinValue->text(),
                       QString::number(wholeOrZero(ui->editRegisterAddress->text()) + m_nAddrOffset),
                       ui->editIOInitValue->text(),
                       ui->cboIODataType->currentText(),
                       ui->editIOScale->text(),
                       ui->editAddressOffset->text(),
                       ui->editAddressInFrame->text()}
        .join(kSep);
}

// The mode must be right before this call, because it decides the layout: 9 fields for digital, 17
// for analog. A text whose count does not fit the mode is ignored whole, so an analog text in mode
// 1 changes nothing.
void CGVTagEditDlg::SetAlarmSettings(const QString &text)
{
    const QStringList f = text.split(kSep);
    if (m_nMode == 1 && f.size() == 9) {
        setFlag(ui->checkIsAlarm, f.at(0));
        on_checkIsAlarm_clicked(ui->checkIsAlarm->isChecked());
        selectText(ui->cboAlarmMode, f.at(1));
        ui->editAlarmDescription->setText(f.at(2));
        ui->editFalseShow->setText(f.at(3));
        ui->editTrueShow->setText(f.at(4));
        ui->editNormalValue->setText(f.at(5));
        ui->editTrueValue->setText(f.at(6));
        ui->editAlarmLevel->setText(f.at(7));
        selectText(ui->cboAlarmAttribute, f.at(8));
    } else if (m_nMode == 2 && f.size() == 17) {
        setFlag(ui->checkIsAlarm, f.at(0));
        on_checkIsAlarm_clicked(ui->checkIsAlarm->isChecked());
        selectText(ui->cboAIAlarmMode, f.at(1));
        // The array order is the field order: edits[0], the high text, takes field 2, and
        // edits[6], the rated value, takes field 8.
        QLineEdit *const edits[] = {ui->editAlarmHShow, ui->editAlarmHHShow, ui->editAlarmLShow, ui->editAlarmLLShow,
                                    ui->editAlarmPOffsetShow, ui->editAlarmNOffsetShow, ui->editAlarmFixValue};
        for (int i = 0; i < 7; ++i)
            edits[i]->setText(f.at(2 + i));
        selectText(ui->cboAIAlarmAttribute, f.at(9));
        // Continues after the attribute in field 9: values[0], the high limit, takes field 10, and
        // values[6], the alarm level, takes field 16. GetAlarmSettings lists them in the same
        // order.
        QLineEdit *const values[] = {ui->editAlarmHValue, ui->editAlarmHHValue, ui->editAlarmLValue,
                                     ui->editAlarmLLValue, ui->editAlarmPOffsetValue, ui->editAlarmNOffsetValue,
                                     ui->editAIAlarmLevel};
        for (int i = 0; i < 7; ++i)
            values[i]->setText(f.at(10 + i));
    }
}

// An empty result stands for "no alarm": StoreAlarmLimits takes its master flag from it, and the
// change test in StoreTag compares it with the loaded text.
QString CGVTagEditDlg::GetAlarmSettings() const
{
    if (!ui->checkIsAlarm->isChecked())
        return QString();
    if (m_nMode == 1) {
        return QStringList{QStringLiteral("1"),
                           ui->cboAlarmMode->currentText(),
                           ui->editAlarmDescription->text(),
                           ui->editFalseShow->text(),
                           ui->editTrueShow->text(),
                           ui->editNormalValue->text(),
                           ui->editTrueValue->text(),
                           ui->editAlarmLevel->text(),
                           ui->cboAlarmAttribute->currentText()}
            .join(kSep);
    }
    if (m_nMode == 2) {
        return QStringList{QStringLiteral("1"),
                           ui->cboAIAlarmMode->currentText(),
                           ui->editAlarmHShow->text(),
                           ui->editAlarmHHShow->text(),
                           ui->editAlarmLShow->text(),
                           ui->editAlarmLLShow->text(),
                           ui->editAlarmPOffsetShow->text(),
                           ui->editAlarmNOffsetShow->text(),
                           ui->editAlarmFixValue->text(),
                           ui->cboAIAlarmAttribute->currentText(),
                           ui->editAlarmHValue->text(),
                           ui->editAlarmHHValue->text(),
                           ui->editAlarmLValue->text(),
                           ui->editAlarmLLValue->text(),
                           ui->editAlarmPOffsetValue->text(),
                           ui->editAlarmNOffsetValue->text(),
                           ui->editAIAlarmLevel->text()}
            .join(kSep);
    }
    // Neither digital nor analog: there is no layout to write, even with the box ticked.
    return QString();
}

// Seven fields or nothing. The tick comes first, so its handler can enable the other fields to
// match.
void CGVTagEditDlg::SetSaveSettings(const QString &text)
{
    const QStringList f = text.split(kSep);
    if (f.size() != 7)
        return;
    setFlag(ui->checkIsSaveDisk, f.at(0));
    on_checkIsSaveDisk_clicked(ui->checkIsSaveDisk->isChecked());
    setFlag(ui->checkIsGroupSaveDisk, f.at(1));
    selectStoredChoice(ui->cboSaveMode, f.at(2), kSaveModeStored);
    ui->editSaveTime->setText(f.at(3));
    setFlag(ui->checkIsDataCkeckSaveDisk, f.at(4));
    ui->editHighLimit->setText(f.at(5));
    ui->editLowLimit->setText(f.at(6));
}

// Unticked gives an empty text, not a text starting with "0".
QString CGVTagEditDlg::GetSaveSettings() const
{
    if (!ui->checkIsSaveDisk->isChecked())
        return QString();
    return QStringList{QStringLiteral("1"),
                       flag(ui->checkIsGroupSaveDisk),
                       storedChoice(ui->cboSaveMode, kSaveModeStored),
                       ui->editSaveTime->text(),
                       flag(ui->checkIsDataCkeckSaveDisk),
                       ui->editHighLimit->text(),
                       ui->editLowLimit->text()}
        .join(kSep);
}

// This text has no leading tick: its five fields are written for every tag, which is why
// CheckInput looks at them without a condition.
void CGVTagEditDlg::SetDataAttribute(const QString &text)
{
    const QStringList f = text.split(kSep);
    if (f.size() != 5)
        return;
    selectStoredChoice(ui->cboAttribute, f.at(0), kAccessStored);
    ui->editMaxValue->setText(f.at(1));
    ui->editMinValue->setText(f.at(2));
    ui->editInitialValue->setText(f.at(3));
    ui->editScaleValue->setText(f.at(4));
}

// Same order as SetDataAttribute reads. With the page removed, the fields still hold the tag's
// values, so they come out again as loaded.
QString CGVTagEditDlg::GetDataAttribute() const
{
    return QStringList{storedChoice(ui->cboAttribute, kAccessStored), ui->editMaxValue->text(),
                       ui->editMinValue->text(), ui->editInitialValue->text(), ui->editScaleValue->text()}
        .join(kSep);
}

// ---- handlers ----

void CGVTagEditDlg::on_checkIsAlarm_clicked(bool checked)
{
    // Covers the digital and the analog fields together, whichever group is visible, so changing
    // the data type later needs no new pass. Greyed fields keep their contents.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->cboAlarmMode, ui->editAlarmDescription, ui->editFalseShow, ui->editTrueShow, ui->editNormalValue,
             ui->editTrueValue, ui->editAlarmLevel, ui->cboAlarmAttribute, ui->cboAIAlarmMode,
             ui->cboAIAlarmAttribute, ui->editAlarmHShow, ui->editAlarmHValue, ui->editAlarmHHShow,
             ui->editAlarmHHValue, ui->editAlarmLShow, ui->editAlarmLValue, ui->editAlarmLLShow,
             ui->editAlarmLLValue, ui->editAlarmPOffsetShow, ui->editAlarmPOffsetValue, ui->editAlarmNOffsetShow,
             ui->editAlarmNOffsetValue, ui->editAlarmFixValue, ui->editAIAlarmLevel})
        w->setEnabled(checked);
}

// Only enables or greys; the values stay and come back into the text when the box is ticked again.
void CGVTagEditDlg::on_checkIsSaveDisk_clicked(bool checked)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->checkIsGroupSaveDisk, ui->cboSaveMode, ui->editSaveTime,
                                                       ui->editHighLimit, ui->editLowLimit,
                                                       ui->checkIsDataCkeckSaveDisk})
        w->setEnabled(checked);
}

void CGVTagEditDlg::on_chkIsIOConnect_clicked(bool checked)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->cboDeviceName, ui->cboTypeReadWrite, ui->editDeviceAddress, ui->editIOMaxValue,
             ui->cboRegisterSection, ui->editIOMinValue, ui->editRegisterAddress, ui->editIOInitValue,
             ui->cboIODataType, ui->editIOScale, ui->editAddressOffset, ui->editAddressInFrame})
        w->setEnabled(checked);
    // A device tag is read from the device: "Memory" is for tags without one.
    ui->chkIsSelfVariable->setEnabled(!checked);
}

// The tests run from strongest to weakest. The kind decides first, since the device and memory
// boxes matter only for a real-time tag; then a device outranks the memory box, which keeps its
// tick while it is greyed.
void CGVTagEditDlg::UpdateKindNote()
{
    QString note;
    const int kind = ui->comboType->currentIndex();
    if (kind == CGVParamObj::KindGlobal)
        note = tr("Global: keeps the value written to it.");
    else if (kind != CGVParamObj::KindRealTime)
        note = tr("System: the runtime sets it.");
    else if (ui->chkIsIOConnect->isChecked())
        note = tr("Real Time: read from and written to its IO device.");
    else if (ui->chkIsSelfVariable->isChecked())
        note = tr("Real Time, memory: keeps the value written to it.");
    else
        note = tr("Real Time without an IO device is simulated: the runtime gives it a random value from 0 to 99 "
                  "every second. Tick \"Memory\" on the \"IO interface\" page to keep the value written to it.");
    m_pKindNote->setText(note);
}

// Other texts leave the mode unchanged.
void CGVTagEditDlg::on_cboDataType_currentIndexChanged(const QString &text)
{
    if (text == QLatin1String("Digital"))
        SetDataMode(1);
    else if (text == QLatin1String("Analog"))
        SetDataMode(2);
}

void CGVTagEditDlg::on_chkIsSelfVariable_clicked(bool) {}
void CGVTagEditDlg::on_chkGlobal_clicked(bool) {}
void CGVTagEditDlg::on_cboAttribute_currentIndexChanged(const QString &) {}
void CGVTagEditDlg::on_cboAttribute_currentIndexChanged(int) {}

void CGVTagEditDlg::on_cboDeviceName_currentTextChanged(const QString &text)
{
    // The protocol is kept even when its key is unknown, because the address checks read it. In
    // that case the area and type lists are not refilled.
    m_strProtocol = GVDeviceModels::ProtocolKey(text);
    if (!GVDeviceModels::IsKnownKey(m_strProtocol))
        return;
    // Clearing drops the chosen area and type, so both get the protocol's defaults here.
    // SetIOSettings relies on this by setting the device before these two.
    ui->cboRegisterSection->clear();
    ui->cboRegisterSection->addItems(GVDeviceModels::RegisterAreas(m_strProtocol));
    selectText(ui->cboRegisterSection, GVDeviceModels::DefaultArea(m_strProtocol));
    ui->cboIODataType->clear();
    ui->cboIODataType->addItems(GVDeviceModels::DataTypes());
    selectText(ui->cboIODataType, GVDeviceModels::DefaultDataType());
}

// ---- OK ----

bool CGVTagEditDlg::CheckAddressRange(const QString &protocol, const QString &area, const QString &address,
                                      const QString &offset)
{
    // A text that is no int counts as -1. The sum is then read as unsigned: address 5 with offset
    // -10 gives -5, which becomes 4294967291 and lies above the high bound of an ordinary register
    // area.
    bool ok = false;
    int a = address.toInt(&ok, 10);
    if (!ok)
        a = -1;
    int o = offset.toInt(&ok, 10);
    if (!ok)
        o = -1;
    // The sum as a 32-bit number compared unsigned: a negative sum fails.
    return CheckAddressValue(protocol, area, qint64(quint32(qint32(qint64(a) + o))));
}

// Tells the user itself when the value is out of range, so callers just stop. The value is 64-bit
// because the last address of a batch may not fit into 32 bits.
bool CGVTagEditDlg::CheckAddressValue(const QString &protocol, const QString &area, qint64 value)
{
    // No bounds are known for other protocols (IEC..., CAN301, ...).
    if (protocol.isEmpty() || !GVDeviceModels::IsKnownKey(protocol))
        return true;
    quint32 low = 0;
    quint32 high = 0;
    GVDeviceModels::AreaRange(protocol, area, &low, &high);
    // Both bounds belong to the range.
    if (value >= qint64(low) && value <= qint64(high))
        return true;
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                 tr("Ip address is not within[%1,%2]").arg(low).arg(high), QMessageBox::Ok);
    return false;
}

// A row ID that was set explicitly wins, even an empty one. Otherwise the last tag in the project
// is used, and without one the result is empty, which NameBase turns into 0.
QString CGVTagEditDlg::LastRowID() const
{
    if (m_bLastRowSet)
        return m_strLastRowID;
    if (m_pProject && !m_pProject->Params().isEmpty())
        return m_pProject->Params().last()->m_strIDText;
    return QString();
}

// Builds the names AddTags will give, with the same base and numbering, so that a clash shows
// before anything is added. With a last ID of "io.group0.7", the name "Pump" and a count of 3, it
// tests Pump8, Pump9 and Pump10.
QString CGVTagEditDlg::CheckName(int batchCount) const
{
    const QString name = GetName();
    QStringList names;
    if (m_bBatch && batchCount > 1) {
        const int base = NameBase(LastRowID());
        for (int j = 0; j < batchCount; ++j)
            names << name + QString::number(base + 1 + j);
    }
    return NameRefusal(m_pProject, name, m_pEdited, names);
}

// Returns the first reason against the name, or an empty text when it is acceptable. An empty list
// of made names means the name itself is the one to look up.
QString CGVTagEditDlg::NameRefusal(const CWorkSpaceObj *project, const QString &name, const CGVParamObj *edited,
                                   const QStringList &made)
{
    if (name.trimmed().isEmpty())
        return tr("\"Name\" is empty: enter a name.");
    // A tag made before the rules keeps its name through a Modify.
    if (edited && name == edited->m_strTagName)
        return QString();
    // At least one character is certain here, because the empty case has returned. isLetter
    // accepts letters of any script; a leading blank, digit or underscore is refused.
    if (!name.at(0).isLetter())
        return tr("\"Name\" must start with a letter.");
    for (const QChar c : name) {
        if (kNameForbidden.contains(c))
            return tr("\"Name\" holds \"%1\": the characters #, +, -, *, /, (, ), ^, %, ; and = cannot be used.")
                .arg(c);
    }
    if (project) {
        for (const QString &n : made.isEmpty() ? QStringList{name} : made) {
            // The edited tag may be found under its own new name, so only a different tag counts
            // as a clash. Without a project this search is skipped.
            const CGVParamObj *other = project->FindParamAsRuntime(n);
            if (other && other != edited)
                return tr("\"Name\" is taken: the project has a tag named \"%1\".").arg(n);
        }
    }
    return QString();
}

// Collects the fields that apply, checks them in order and returns the first complaint, or an
// empty text. It changes no control and no member.
QString CGVTagEditDlg::CheckInput() const
{
    const QString batchText = ui->editBatchNum->text().trimmed();
    bool batchOk = false;
    const int batchCount = batchText.toInt(&batchOk, 10);
    if (m_bBatch && (!batchOk || batchCount < 1))
        return tr("\"Batch Total\" must be a whole number of 1 or more.");

    // The count is checked above because the batch names depend on it. Outside a batch its hidden
    // field is ignored and 1 is passed.
    QString why = CheckName(m_bBatch ? batchCount : 1);
    if (!why.isEmpty())
        return why;

    // The kind sets the test: Text is checked for commas alone, Number must be filled in,
    // OptionalNumber may be empty, and Whole must fit an int.
    struct Field
    {
        QString label;
        const QLineEdit *edit;
        enum Kind { Text, Number, OptionalNumber, Whole } kind;
    };
    QList<Field> fields{{tr("Initial value"), ui->lineEditInit, Field::Number},
                        {tr("Minimum"), ui->editMin, Field::Number},
                        {tr("Maximum value"), ui->editMax, Field::Number}};
    if (m_bBatch && batchCount > 1)
        fields << Field{tr("Register interval"), ui->editRegisterSpace, Field::Whole};
    // What goes into the comma-separated texts: only those that are built.
    if (ui->chkIsIOConnect->isChecked()) {
        // The hidden fields are included because they are written to the IO text as well.
        fields << Field{tr("device address"), ui->editDeviceAddress, Field::Whole}
               << Field{tr("Register address"), ui->editRegisterAddress, Field::Whole}
               << Field{tr("Offset Address"), ui->editAddressOffset, Field::Whole}
               << Field{tr("Initial value (IO)"), ui->editIOInitValue, Field::Number}
               << Field{tr("Change Ratio"), ui->editIOScale, Field::Number}
               << Field{tr("Maximum (IO)"), ui->editIOMaxValue, Field::OptionalNumber}
               << Field{tr("Minimum (IO)"), ui->editIOMinValue, Field::OptionalNumber}
               << Field{tr("Address in frame"), ui->editAddressInFrame, Field::Whole};
    }
    if (ui->checkIsAlarm->isChecked() && m_nMode == 1) {
        fields << Field{tr("Alarm description"), ui->editAlarmDescription, Field::Text}
               << Field{tr("0 value display"), ui->editFalseShow, Field::Text}
               << Field{tr("1 value display"), ui->editTrueShow, Field::Text}
               << Field{tr("Normal"), ui->editNormalValue, Field::Number}
               << Field{tr("1 value condition"), ui->editTrueValue, Field::Number}
               << Field{tr("Alarm level"), ui->editAlarmLevel, Field::Whole};
    } else if (ui->checkIsAlarm->isChecked() && m_nMode == 2) {
        // Named as the form labels them.
        fields << Field{tr("High alarm text"), ui->editAlarmHShow, Field::Text}
               << Field{tr("High-high alarm text"), ui->editAlarmHHShow, Field::Text}
               << Field{tr("Low alarm text"), ui->editAlarmLShow, Field::Text}
               << Field{tr("Low-low alarm text"), ui->editAlarmLLShow, Field::Text}
               << Field{tr("Positive offset text"), ui->editAlarmPOffsetShow, Field::Text}
               << Field{tr("Negative offset text"), ui->editAlarmNOffsetShow, Field::Text}
               << Field{tr("Rated Value"), ui->editAlarmFixValue, Field::Number}
               << Field{tr("High limit"), ui->editAlarmHValue, Field::Number}
               << Field{tr("High-high limit"), ui->editAlarmHHValue, Field::Number}
               << Field{tr("Low limit"), ui->editAlarmLValue, Field::Number}
               << Field{tr("Low-low limit"), ui->editAlarmLLValue, Field::Number}
               << Field{tr("Positive offset"), ui->editAlarmPOffsetValue, Field::Number}
               << Field{tr("Negative offset"), ui->editAlarmNOffsetValue, Field::Number}
               << Field{tr("Alarm level"), ui->editAIAlarmLevel, Field::Whole};
    }
    if (ui->checkIsSaveDisk->isChecked()) {
        fields << Field{tr("Interval"), ui->editSaveTime, Field::Whole}
               << Field{tr("upper limit"), ui->editHighLimit, Field::Number}
               << Field{tr("Lower limit"), ui->editLowLimit, Field::Number};
    }
    // The data settings are stored for every tag, so no tick decides about them.
    fields << Field{tr("Maximum (data)"), ui->editMaxValue, Field::OptionalNumber}
           << Field{tr("Minimum (data)"), ui->editMinValue, Field::OptionalNumber}
           << Field{tr("Initial Value (data)"), ui->editInitialValue, Field::Number}
           << Field{tr("Scale (data)"), ui->editScaleValue, Field::Number};

    for (const Field &f : qAsConst(fields)) {
        const QString text = f.edit->text();
        // This test comes before the page test on purpose: a comma in a removed page would still
        // break the stored text when it is split the next time.
        if (text.contains(kSep))
            return tr("\"%1\" holds \",\", which the stored settings use between fields.").arg(f.label);
        // A removed page cannot be corrected: what it holds came from the
        // tag and goes back unchanged.
        if (!OnShownPage(f.edit))
            continue;
        if (f.kind == Field::Number && !isNumber(text))
            return tr("\"%1\" is not a number.").arg(f.label);
        // Blanks alone count as empty.
        if (f.kind == Field::OptionalNumber && !text.trimmed().isEmpty() && !isNumber(text))
            return tr("\"%1\" is not a number.").arg(f.label);
        if (f.kind == Field::Whole && !isWhole(text))
            return tr("\"%1\" is not a whole number.").arg(f.label);
    }
    // The runtime checks a bool tag for edges and any other for limits; an
    // alarm as it was loaded is left to the engineer.
    const int valueType = codeOfIndex(ui->comboBox->currentIndex());
    // The text is compared as the controls would write it now. An untouched alarm on an unchanged
    // value type passes even if the two do not suit each other, so such a tag can still be edited
    // elsewhere; changing either brings the rule into force.
    if (OnShownPage(ui->checkIsAlarm) && ui->checkIsAlarm->isChecked()
        && (GetAlarmSettings() != m_strLoadedAlarm || valueType != m_nLoadedValueType)) {
        const bool boolValue = valueType == 0;
        if (m_nMode == 1 && !boolValue)
            return tr("A \"Digital\" tag's alarm needs the value type \"bool\".");
        if (m_nMode == 2 && boolValue)
            return tr("A \"bool\" tag's alarm needs the data type \"Digital\".");
    }
    // The device name comes from a list, not a line edit, so the loop above does not cover it.
    if (ui->chkIsIOConnect->isChecked() && ui->cboDeviceName->currentText().contains(kSep))
        return tr("\"IO Device\" holds \",\", which the stored settings use between fields.");
    // Equal limits are allowed.
    if (ui->editMin->text().trimmed().toDouble() > ui->editMax->text().trimmed().toDouble())
        return tr("\"Minimum\" exceeds \"Maximum value\".");
    return QString();
}

// Climbs from the field to the page that holds it and asks whether that page is still in the tab
// widget. This is about removal, not about which tab is in front. A field on none of the five
// pages counts as shown.
bool CGVTagEditDlg::OnShownPage(const QWidget *field) const
{
    for (const QWidget *w = field; w; w = w->parentWidget()) {
        if (w == ui->tabBase || w == ui->tabDataAttribute || w == ui->tabIOConnect || w == ui->tabAlarm
            || w == ui->tabSaveDisk)
            return ui->tabWidget->indexOf(const_cast<QWidget *>(w)) >= 0;
    }
    return true;
}

void CGVTagEditDlg::Refuse(const QString &why)
{
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"), why, QMessageBox::Ok);
}

// The order matters: input first, then the address range, then the batch question, and only after
// that are the count kept and the dialog accepted. Each refusal leaves the dialog open with its
// contents.
void CGVTagEditDlg::on_btnOk_clicked()
{
    const QString why = CheckInput();
    if (!why.isEmpty()) {
        Refuse(why);
        return;
    }
    m_nVarType = ui->comboType->currentIndex();
    // Kinds other than the first entry are accepted at once, without the address check, the batch
    // question or keeping the count.
    if (m_nVarType != 0) {
        accept();
        return;
    }
    const int batchCount = ui->editBatchNum->text().trimmed().toInt();
    // Only a tag bound to the device has an address to check: the idle
    // register fields of another tag (FX2N "S" at 0) refuse nothing.
    if (!m_strProtocol.isEmpty() && ui->chkIsIOConnect->isChecked()) {
        if (!CheckAddressRange(m_strProtocol, ui->cboRegisterSection->currentText(), ui->editRegisterAddress->text(),
                               ui->editAddressOffset->text()))
            return;
        // The last tag of a batch too.
        if (m_bBatch && batchCount > 1) {
            // The last tag lies count - 1 intervals after the first: address 100, offset 0,
            // interval 2 and 10 tags give 118. The addresses are evenly spaced, so with the first
            // and last in range those between are too. The factors are widened to 64 bits before
            // multiplying so that the product cannot wrap.
            const qint64 last = qint64(ui->editRegisterAddress->text().trimmed().toInt())
                                + qint64(ui->editAddressOffset->text().trimmed().toInt())
                                + qint64(ui->editRegisterSpace->text().trimmed().toInt()) * (batchCount - 1);
            if (!CheckAddressValue(m_strProtocol, ui->cboRegisterSection->currentText(), last))
                return;
        }
    }
    if (batchCount > 1 && m_bBatch) {
        const QString question = tr("Add new variables in batches:\r\nType-") + ui->comboType->currentText()
                                 + tr(";\r\nAdd once--") + ui->editBatchNum->text() + tr("A;\r\nData type--")
                                 + ui->comboBox->currentText() + tr("\r\nAre you sure? Please cancel.");
        // Any answer but Yes, closing the box included, returns to the open dialog.
        if (GVMessageBox(nullptr, QMessageBox::Information, tr("Orvane"), question,
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            != QMessageBox::Yes)
            return;
    }
    // Only an accepted OK keeps the count for the next time.
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    settings->setValue(QStringLiteral("batchnum"), ui->editBatchNum->text());
    accept();
}

void CGVTagEditDlg::on_btnCancel_clicked()
{
    reject();
}

// ---- the variable manager's uses ----

void CGVTagEditDlg::LoadTag(const CGVParamObj *tag)
{
    // NameRefusal reads this tag when OK is pressed, so it must stay alive as long as the dialog
    // can be accepted.
    m_pEdited = tag;
    // The form's heading is that of a new tag.
    ui->groupBox->setTitle(tr("Modify variable"));
    const QString kind = tag->m_strSignalClass;
    // Mode 0 stands for a data type that is neither. SetBaseTexts then finds no matching entry and
    // the list keeps its choice.
    SetDataMode(kind == QLatin1String("Digital") ? 1 : kind == QLatin1String("Analog") ? 2 : 0);
    SetBaseTexts({kind, tag->m_strTagName, tag->m_strDefDescription, tag->m_strUnit});
    m_nValueType = tag->m_Value.nKind;
    m_nVarType = tag->m_nKind;
    m_dInit = tag->m_dInitValue;
    m_dMin = tag->m_dMinValue;
    m_dMax = tag->m_dMaxValue;
    m_bMath = tag->m_nNumber58 != 0;
    m_bSaveDb = tag->m_bSaveData;
    // Has to come before SetAlarmSettings, since it settles the mode that picks the alarm layout.
    UpdateData();
    SetAlarmSettings(tag->m_strAlarm);
    // Taken from the controls and not from the tag, so later comparisons are like with like. If
    // the tag's text did not fit and was ignored, that difference does not count as a change by
    // the user.
    m_strLoadedAlarm = GetAlarmSettings();
    // Read back for the same reason: an unknown code 7 shows as entry 0 and is remembered as 1.
    m_nLoadedValueType = codeOfIndex(ui->comboBox->currentIndex());
    SetSaveSettings(tag->m_strArchive);
    SetIOSettings(tag->m_strIOConnect);
    SetDataAttribute(tag->m_strFunction);
}

// Writes the controls back into an existing tag and leaves its ID alone. It checks nothing, so it
// belongs after an accepted OK.
void CGVTagEditDlg::StoreTag(CGVParamObj *tag)
{
    tag->m_strSignalClass = GetDataKind();
    tag->m_strTagName = GetName();
    tag->m_strName = GetName();
    tag->m_strDefDescription = GetDescription();
    tag->m_strUnit = GetUnit();
    tag->m_strIOConnect = GetIOSettings();
    tag->m_strAlarm = GetAlarmSettings();
    tag->m_strArchive = GetSaveSettings();
    tag->m_strFunction = GetDataAttribute();
    // Limits the page cannot show stay as they are until the page changes.
    if (tag->m_strAlarm != m_strLoadedAlarm)
        StoreAlarmLimits(tag);
    // Refreshes the members that the lines below copy.
    Save();
    tag->m_Value.nKind = m_nValueType;
    tag->m_nKind = m_nVarType;
    tag->m_dInitValue = m_dInit;
    tag->m_dMinValue = m_dMin;
    tag->m_dMaxValue = m_dMax;
    // Any non-zero number was loaded as a tick, and a tick goes back as 1.
    tag->m_nNumber58 = m_bMath ? 1 : 0;
    tag->m_bSaveData = m_bSaveDb;
}

// Translates the alarm page into the flags and limits held as separate members of the tag, next to
// the alarm text.
void CGVTagEditDlg::StoreAlarmLimits(CGVParamObj *tag) const
{
    tag->m_bWarning = !GetAlarmSettings().isEmpty();
    // Cleared first so that no flag of an earlier mode survives; the early returns below depend on
    // that.
    tag->m_bWarningLowLow = tag->m_bWarningLow = tag->m_bWarningHigh = tag->m_bWarningHighHigh = false;
    if (!tag->m_bWarning)
        return;
    if (m_nMode == 1) {
        // A digital tag's low limit holds the edge that raises its alarm.
        const int mode = ui->cboAlarmMode->currentIndex();
        // Change gives 2 and falling gives 1. All else, exception and rising included, gives 0,
        // the rising edge.
        tag->m_dLowValue = mode == kModeChange ? kEdgeEither : mode == kModeFalling ? kEdgeFalling : kEdgeRising;
        return;
    }
    const int mode = ui->cboAIAlarmMode->currentIndex();
    // High alone sets just the high flag, while crossing sets all four. The offset and rated-value
    // modes set none of them, though the general warning flag stays on.
    tag->m_bWarningHigh = mode == kModeCrossing || mode == kModeHigh;
    tag->m_bWarningHighHigh = mode == kModeCrossing || mode == kModeHighHigh;
    tag->m_bWarningLow = mode == kModeCrossing || mode == kModeLow;
    tag->m_bWarningLowLow = mode == kModeCrossing || mode == kModeLowLow;
    // All four limits are stored whatever the mode; the flags tell which of them apply.
    tag->m_dHighValue = ui->editAlarmHValue->text().trimmed().toDouble();
    tag->m_dHighHighValue = ui->editAlarmHHValue->text().trimmed().toDouble();
    tag->m_dLowValue = ui->editAlarmLValue->text().trimmed().toDouble();
    tag->m_dLowLowValue = ui->editAlarmLLValue->text().trimmed().toDouble();
}

// Takes the number after the last point: "io.group0.12" gives 12. An ID that does not start with
// "io.", or whose last part is no number, gives 0, so numbering starts at 1.
int CGVTagEditDlg::NameBase(const QString &lastRowID)
{
    if (!lastRowID.startsWith(QLatin1String("io.")))
        return 0;
    return lastRowID.mid(lastRowID.lastIndexOf(QLatin1Char('.')) + 1).toInt();
}

// One more than the largest number in use, not the count of tags, so gaps are left alone:
// io.group0.3 and io.group0.7 lead to io.group0.8. IDs of another form are ignored, and with none
// left, or no project, the result is io.group0.1.
QString CGVTagEditDlg::NextTagID(const CWorkSpaceObj *project)
{
    static const QRegularExpression pattern(QStringLiteral("^io\\.group0\\.(\\d+)$"));
    qint64 largest = 0;
    if (project) {
        for (const CGVParamObj *tag : project->Params()) {
            const QRegularExpressionMatch m = pattern.match(tag->m_strIDText);
            if (m.hasMatch())
                largest = qMax(largest, m.captured(1).toLongLong());
        }
    }
    return QStringLiteral("io.group0.%1").arg(largest + 1);
}

// Makes the tags from the controls, adds them to the project and returns them in order. The list
// is empty without a project or with a count that is no whole number.
QList<CGVParamObj *> CGVTagEditDlg::AddTags()
{
    QList<CGVParamObj *> added;
    if (!m_pProject)
        return added;
    Save();
    bool ok = false;
    const int count = GetBatchCount().trimmed().toInt(&ok, 10);
    if (!ok)
        return added;
    // Read once before the loop: the tags added below can change what LastRowID returns, and the
    // names would then no longer match those CheckName tested.
    const int base = NameBase(LastRowID());
    const int interval = GetRegisterInterval().trimmed().toInt();
    // A count of 0 or less still makes one tag, with the plain name and no address offset.
    const int n = qMax(count, 1);
    for (int j = 0; j < n; ++j) {
        auto *tag = new CGVParamObj;
        // Searches the project anew each time, so each tag must be added before the next ID is
        // asked for, or two would get the same one.
        tag->m_strIDText = NextTagID(m_pProject);
        tag->m_strSignalClass = GetDataKind();
        // The number in the name follows the last row's ID and the tag's own ID follows the
        // largest one, so the two can differ.
        const QString name = count <= 1 ? GetName() : GetName() + QString::number(base + 1 + j);
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_strDefDescription = GetDescription();
        tag->m_strUnit = GetUnit();
        tag->m_Value.nKind = m_nValueType;
        tag->m_dInitValue = m_dInit;
        tag->m_nKind = m_nVarType;
        tag->m_dMinValue = m_dMin;
        tag->m_nNumber58 = m_bMath ? 1 : 0;
        tag->m_dMaxValue = m_dMax;
        tag->m_bSaveData = m_bSaveDb;
        // Must be set before GetIOSettings, which adds it to the register address. With an
        // interval of 2 the tags get offsets 0, 2, 4 and so on.
        SetAddressOffset(count <= 1 ? 0 : interval * j);
        tag->m_strIOConnect = GetIOSettings();
        tag->m_strText11 = QStringLiteral("Global");
        tag->m_strFunction = GetDataAttribute();
        tag->m_strAlarm = GetAlarmSettings();
        tag->m_strArchive = GetSaveSettings();
        // Runs for every new tag, whereas StoreTag does this only after a change, because a new
        // tag has no earlier limits to keep.
        StoreAlarmLimits(tag);
        m_pProject->AddParam(tag);
        added << tag;
    }
    // Without this, a later GetIOSettings would still add the last tag's offset.
    SetAddressOffset(0);
    return added;
}
