/*
 * Edits one state of a group: its name and a list of rows, each a short code and a value. The base
 * class keeps the rows in the table, while this class supplies the format, the dialog for each
 * kind of row and the checks on the text. A new row runs from a button through AddColourRow and
 * RunRowDialog to AppendRow, and an edited one through EditRow to ReplaceRow. Since rows and
 * states are joined into one text by separator characters, a value is tested for these whether
 * typed into the table or made in a dialog.
 */
#include "Panelwright/dialogs/chmisubstatedlg.h"

#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmihidesetdlg.h"
#include "Panelwright/forms/ui_chmisubstatedlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

#include <functional>

namespace {

// The values index kKinds, so both must keep the same order.
enum Kind { BackColour, LineColour, TextColour, Hide };

struct KindInfo
{
    const char *code;
    const char *title;
};

// The last entry has no title because Hide opens a dialog of its own kind, which is given none.
const KindInfo kKinds[] = {
    {"C_C", QT_TRANSLATE_NOOP("CHMISubStateDlg", "Back Color State Setting")},
    {"L_C", QT_TRANSLATE_NOOP("CHMISubStateDlg", "Line Color State Setting")},
    {"L_F", QT_TRANSLATE_NOOP("CHMISubStateDlg", "Text Color State Setting")},
    {"H_H", nullptr},
};

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    // A cell that was never filled has no item at all and reads as an empty text.
    return item ? item->text() : QString();
}

// The characters that end a settings row or a state when the state text is
// read; a code also ends at its first ",".
QString splitter(const QString &text, bool isCode)
{
    // Returns the first match in this order, not in the text: "a$b#c" gives "#". A comma is looked
    // at last and counts for codes only, so "1,2" is fine as a value but not as a code.
    for (const char *c : {"#", "$", "@", ","}) {
        const QString s = QLatin1String(c);
        if (s == QLatin1String(",") && !isCode)
            continue;
        if (text.contains(s))
            return s;
    }
    return QString();
}

} // namespace

CHMISubStateDlg::CHMISubStateDlg(QWidget *parent)
    : CHMIRowListDlg(parent)
    , ui(new Ui_CHMISubStateDlg)
{
    ui->setupUi(this);
    m_sTitle = tr("Substate");
    setWindowTitle(m_sTitle);
    const QStringList headers{tr("name"), tr("settings")};
    InitRowList(ui->condiList, SettingsFormat(), &m_sSettings, headers, 80);
    // A value holds commas by design; only a code must not.
    QPointer<CHMISubStateDlg> self(this);
    // Answering true lets the typed text through. The delegate may outlive the dialog's own part
    // of the object, so the guarded pointer is tested before use.
    ui->condiList->setItemDelegate(NewCheckedDelegate(ui->condiList, [self, headers](const QString &text, int column) {
        if (!self || splitter(text, column == 0).isEmpty())
            return true;
        // Taken from a copy of the headers, so the message names the column as the table does.
        const QString field = headers.value(column);
        // The editor is closing: the message waits until it has.
        QMetaObject::invokeMethod(
            self,
            [self, text, field, column] {
                // The dialog can be closed before the queued call runs, so the pointer is tested
                // again. CheckSetting repeats the test and shows the message.
                if (self)
                    self->CheckSetting(text, field, column == 0);
            },
            Qt::QueuedConnection);
        // Refuses the text now; only the explanation is delayed.
        return false;
    }));
}

CHMISubStateDlg::~CHMISubStateDlg() = default;

const CHMIRowListDlg::ListFormat &CHMISubStateDlg::SettingsFormat()
{
    // Rows are parted by "#" and a code from its value by ",". The format is static so that the
    // reference returned stays valid for every caller.
    static const ListFormat format{QStringLiteral("#"), QStringLiteral(","), FirstAndRest};
    return format;
}

QList<CHMIRowListDlg::ListRow> CHMISubStateDlg::ParseSettings(const QString &text)
{
    return SplitList(text, SettingsFormat());
}

QStringList CHMISubStateDlg::Codes()
{
    QStringList codes;
    // Keeps the order of kKinds, which lets EditRow use a position in this list as a Kind.
    for (const KindInfo &kind : kKinds)
        codes << QLatin1String(kind.code);
    return codes;
}

void CHMISubStateDlg::UpdateData()
{
    setWindowTitle(m_sTitle);
    QFont big = ui->nameEdit->font();
    big.setPointSize(13);
    ui->nameEdit->setFont(big);
    ui->nameEdit->setFocus();
    FillList();
    // Only a new state gets a made-up name; an edited one keeps the name it came with.
    if (!m_bEdit)
        m_sName = MakeDefaultName();
    ui->nameEdit->setText(m_sName);
}

void CHMISubStateDlg::Save()
{
    // Takes the name only. The rows are written by on_CHMISubStateDlg_accepted or read through
    // GetSettingsText.
    m_sName = ui->nameEdit->text();
}

QString CHMISubStateDlg::GetSettingsText() const
{
    return ListText();
}

bool CHMISubStateDlg::HasName(const QString &name) const
{
    for (const QString &entry : m_names)
        if (IsStrEq(entry, name))
            return true;
    return false;
}

QString CHMISubStateDlg::MakeDefaultName() const
{
    QString candidate = QStringLiteral("STATE_0");
    // Counts up until a name is free: with STATE_0 and STATE_1 in m_names the result is STATE_2.
    for (unsigned i = 1; HasName(candidate); ++i)
        candidate = QStringLiteral("STATE_%1").arg(i);
    return candidate;
}

void CHMISubStateDlg::accept()
{
    // The name stands before "$" in the state text, states apart at "@".
    const QString name = ui->nameEdit->text();
    // Only these two are refused in a name; the row separators "#" and "," are let through.
    for (const char *c : {"$", "@"}) {
        if (!name.contains(QLatin1String(c)))
            continue;
        GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                     tr("\"%1\" cannot be used in \"%2\": it separates the states of the group, and the state "
                        "would be lost when the text is read again.")
                         .arg(QLatin1String(c), ui->label->text()),
                     QMessageBox::Ok);
        // Leads the user back to the name, with the dialog still open and the rows unchanged.
        ui->nameEdit->setFocus();
        return;
    }
    // The base class has its turn only once the name has passed.
    CHMIRowListDlg::accept();
}

void CHMISubStateDlg::on_CHMISubStateDlg_accepted()
{
    WriteListText();
}

bool CHMISubStateDlg::CheckSetting(const QString &text, const QString &field, bool isCode)
{
    const QString s = splitter(text, isCode);
    if (s.isEmpty())
        return true;
    GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                 tr("\"%1\" cannot be used in \"%2\": it separates the rows and states of the state text, and "
                    "the runtime would read the row only up to it.")
                     .arg(s, field),
                 QMessageBox::Ok);
    return false;
}

// Passes value in as the starting text and out as the result. It can already be changed when false
// is returned, so callers must drop it then.
bool CHMISubStateDlg::RunRowDialog(int kind, QString &value)
{
    bool accepted = false;
    if (kind == Hide) {
        CHMIHideSetDlg dlg(this);
        // A shape that is no group becomes null here, whereas the colour dialog below gets
        // m_pShape as it is.
        dlg.m_pShape = dynamic_cast<CGVGroupShape *>(m_pShape);
        dlg.m_sShapes = value;
        dlg.UpdateData();
        accepted = RunHMIDialog(dlg) == QDialog::Accepted;
        if (accepted) {
            dlg.Save();
            value = dlg.m_sShapes;
        }
    } else {
        CHMIFillColorStateDlg dlg(this);
        // Safe to translate because Hide, the one kind with a null title, took the other branch.
        dlg.m_sTitle = tr(kKinds[kind].title);
        dlg.m_sValue = value;
        // The members of this group, wherever the designer was opened from.
        dlg.m_pShape = m_pShape;
        dlg.UpdateData();
        accepted = RunHMIDialog(dlg) == QDialog::Accepted;
        if (accepted) {
            dlg.Save();
            value = dlg.m_sValue;
        }
    }
    // Checked only after acceptance, so a cancelled dialog shows no message. The value is not a
    // code, and its commas pass.
    return accepted && CheckSetting(value, tr("settings"), false);
}

void CHMISubStateDlg::AddColourRow(int kind)
{
    QString value;
    // Nothing chosen means no row, so an empty value is dropped just like a cancelled dialog.
    if (!RunRowDialog(kind, value) || value.isEmpty())
        return;
    AppendRow(QLatin1String(kKinds[kind].code), value);
}

void CHMISubStateDlg::on_btnNew_clicked()
{
    // Hide rows take the same path as colours; only the dialog and the code differ.
    AddColourRow(Hide);
}

void CHMISubStateDlg::on_btnBack_clicked()
{
    AddColourRow(BackColour);
}

void CHMISubStateDlg::on_btnLine_clicked()
{
    AddColourRow(LineColour);
}

void CHMISubStateDlg::on_btnFont_clicked()
{
    AddColourRow(TextColour);
}

void CHMISubStateDlg::EditRow(int row)
{
    const QString code = cellText(ui->condiList, row, 0);
    // The code must match exactly: "L_C" gives 1, which is LineColour, while "l_c" gives -1.
    const int kind = Codes().indexOf(code);
    // A row with an unknown code has no dialog to open and is left as it is.
    if (kind < 0)
        return;
    QString value = cellText(ui->condiList, row, 1);
    if (!RunRowDialog(kind, value))
        return;
    // The code stays and only the value changes. Unlike a new row, an edited one may end up with
    // an empty value.
    ReplaceRow(row, code, value);
}
