#include "Panelwright/dialogs/chmianimatesetdlg.h"

#include "Panelwright/dialogs/chmicaptionvaluedlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmistatevaluedlg.h"
#include "Panelwright/dialogs/chmivaluecolordialog.h"
#include "Panelwright/forms/ui_chmianimatesetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>

namespace {

enum Kind { BackColour, LineColour, TextColour, State, Caption };

// `word` is field 1 of the codes the runtime reads as "code,word,value":
// it is not read there, so it only names the value for a reader of the
// text. "L_S" has none: the runtime takes its state from field 1.
struct KindInfo
{
    const char *code;
    const char *word;
    const char *title;
};

const KindInfo kKinds[] = {
    {"C_C", "back", QT_TRANSLATE_NOOP("CHMIAnimateSetDlg", "Back Color State Setting")},
    {"L_C", "line", QT_TRANSLATE_NOOP("CHMIAnimateSetDlg", "Line Color State Setting")},
    {"L_F", "text", QT_TRANSLATE_NOOP("CHMIAnimateSetDlg", "Text Color State Setting")},
    {"L_S", nullptr, QT_TRANSLATE_NOOP("CHMIAnimateSetDlg", "State Setting")},
    {"W_T", "caption", QT_TRANSLATE_NOOP("CHMIAnimateSetDlg", "Caption Setting")},
};

QStringList fields(const QString &text)
{
    QStringList parts;
    GVStringToStringArray(text, QStringLiteral(","), parts);
    return parts;
}

// The comma-separated field of the text; empty when it has none.
QString field(const QString &text, int index)
{
    return fields(text).value(index);
}

// A row's change as the runtime reads it: the code, for a code read in
// three fields its word, and the value.
QString changeText(int kind, const QString &code, const QString &value)
{
    if (!kKinds[kind].word)
        return code + QLatin1Char(',') + value;
    return code + QLatin1Char(',') + QLatin1String(kKinds[kind].word) + QLatin1Char(',') + value;
}

// Whether the change is one of a three-field code written by an earlier
// designer as "code,value", which the runtime passes over.
bool isTwoFieldRow(int kind, const QString &change)
{
    return kind >= 0 && kKinds[kind].word && fields(change).size() == 2;
}

// The value of a change: field 2 of a three-field code, field 1 of a
// state or of a row in the earlier two-field form.
QString changeValue(int kind, const QString &change)
{
    const QStringList parts = fields(change);
    if (kind >= 0 && kKinds[kind].word && parts.size() != 2)
        return parts.value(2);
    return parts.value(1);
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

template <class Dialog>
bool runRange(Dialog &dlg, const QString &title, QString &start, QString &end, bool seeded)
{
    dlg.m_sTitle = title;
    if (seeded) {
        dlg.m_sStart = start;
        dlg.m_sEnd = end;
    }
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return false;
    dlg.Save();
    start = dlg.m_sStart;
    end = dlg.m_sEnd;
    return true;
}

} // namespace

CHMIAnimateSetDlg::CHMIAnimateSetDlg(QWidget *parent)
    : CHMIRowListDlg(parent)
    , ui(new Ui_CHMIAnimateSetDlg)
{
    ui->setupUi(this);
    m_sTitle = tr("Value Animate");
    m_sTips = tr("Value Change Animate");
    setWindowTitle(tr("animation settings"));
    InitRowList(ui->condiList, AnimationFormat(), &m_sAnimation, {tr("Status Type"), tr("Connection Parameters")},
                80);
    ui->condiList->clearContents();
    ui->condiList->setRowCount(0);
    ui->condiList->horizontalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar{background:transparent; height:10px;}QScrollBar::handle{background:lightgray; border:2px solid "
        "transparent; border-radius:5px;}QScrollBar::handle:hover{background:gray;}QScrollBar::sub-line{background:"
        "transparent;}QScrollBar::add-line{background:transparent;}"));
}

CHMIAnimateSetDlg::~CHMIAnimateSetDlg() = default;

const CHMIRowListDlg::ListFormat &CHMIAnimateSetDlg::AnimationFormat()
{
    static const ListFormat format{QStringLiteral("@"), QStringLiteral("$"), FirstAndRest};
    return format;
}

QList<CHMIRowListDlg::ListRow> CHMIAnimateSetDlg::ParseAnimation(const QString &text)
{
    return SplitList(text, AnimationFormat());
}

QStringList CHMIAnimateSetDlg::Codes()
{
    QStringList codes;
    for (const KindInfo &kind : kKinds)
        codes << QLatin1String(kind.code);
    return codes;
}

void CHMIAnimateSetDlg::UpdateData()
{
    QFont big = ui->tagEdit->font();
    big.setPointSize(13);
    ui->tagEdit->setFont(big);
    ui->tagEdit->setFocus();
    ui->tagEdit->setText(m_sTag);
    ui->labelTips->setText(m_sTips);
    CHMIRowListDlg::UpdateData();
}

void CHMIAnimateSetDlg::Save()
{
    m_sTag = ui->tagEdit->text();
}

QString CHMIAnimateSetDlg::GetAnimationText() const
{
    return ListText();
}

void CHMIAnimateSetDlg::on_CHMIAnimateSetDlg_accepted()
{
    WriteListText();
}

void CHMIAnimateSetDlg::accept()
{
    const QTableWidget *table = ui->condiList;
    const QString rangeHeader = tr("Status Type");
    const QString changeHeader = tr("Connection Parameters");
    for (int r = 0; r < table->rowCount(); ++r) {
        // Rows typed in place bypass the row dialogs' checks; the runtime
        // would read a bound that is no number as 0.
        const QString range = cellText(table, r, 0);
        QStringList bounds;
        GVStringToStringArray(range, QStringLiteral(","), bounds);
        bool lowOk = false;
        bool highOk = false;
        const double low = bounds.value(0).toDouble(&lowOk);
        const double high = bounds.value(1).toDouble(&highOk);
        if (bounds.size() != 2 || !lowOk || !highOk || !qIsFinite(low) || !qIsFinite(high) || low > high) {
            GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                         tr("Row %1, %2: \"%3\" is not a value range \"low,high\" of two numbers, low first.")
                             .arg(r + 1)
                             .arg(rangeHeader, range),
                         QMessageBox::Ok);
            return;
        }
        // The runtime takes a code trimmed and in any case.
        const QString change = cellText(table, r, 1);
        const int kind = Codes().indexOf(field(change, 0).trimmed().toUpper());
        if (kind >= BackColour && kind <= TextColour && !GVIsColorText(changeValue(kind, change))) {
            GVMessageBox(this, QMessageBox::Warning, tr("Tips"),
                         tr("Row %1, %2: \"%3\" holds no colour of eight hexadecimal digits.")
                             .arg(r + 1)
                             .arg(changeHeader, change),
                         QMessageBox::Ok);
            return;
        }
    }
    // Rows of an earlier designer's two-field form get their word, so the
    // runtime reads what they say; the code keeps its spelling.
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString change = cellText(table, r, 1);
        const QString code = field(change, 0);
        const int kind = Codes().indexOf(code.trimmed().toUpper());
        if (isTwoFieldRow(kind, change))
            table->item(r, 1)->setText(changeText(kind, code, changeValue(kind, change)));
    }
    CHMIRowListDlg::accept();
}

void CHMIAnimateSetDlg::on_btnSelect_clicked()
{
    // A single word is replaced by the pick, an expression extended by it.
    CHMIExpressSetDlg::PickInto(this, ui->tagEdit);
}

bool CHMIAnimateSetDlg::RunRowDialog(int kind, QString &start, QString &end, QString &value)
{
    const QString title = tr(kKinds[kind].title);
    const bool seeded = !start.isNull();
    bool accepted = false;
    if (kind == State) {
        CHMIStateValueDlg dlg(this);
        if (seeded)
            dlg.m_sState = value;
        accepted = runRange(dlg, title, start, end, seeded);
        value = dlg.m_sState;
    } else if (kind == Caption) {
        CHMICaptionValueDlg dlg(this);
        if (seeded)
            dlg.m_sCaption = value;
        accepted = runRange(dlg, title, start, end, seeded);
        value = dlg.m_sCaption;
    } else {
        CHMIValueColorDialog dlg(this);
        if (seeded)
            dlg.m_sColor = value;
        accepted = runRange(dlg, title, start, end, seeded);
        value = dlg.m_sColor;
    }
    if (!accepted || value.isEmpty())
        return false;
    // A separator in the value would split the row when the text is read.
    return CheckCell(value, tr("Connection Parameters"));
}

void CHMIAnimateSetDlg::AddRow(int kind)
{
    QString start, end, value;
    if (!RunRowDialog(kind, start, end, value))
        return;
    AppendRow(start + QLatin1Char(',') + end, changeText(kind, QLatin1String(kKinds[kind].code), value));
}

void CHMIAnimateSetDlg::EditRow(int row)
{
    const QString range = cellText(ui->condiList, row, 0);
    const QString change = cellText(ui->condiList, row, 1);
    const int at = change.indexOf(QLatin1Char(','));
    const QString code = at < 0 ? change : change.left(at);
    const int kind = Codes().indexOf(code);
    if (kind < 0)
        return;
    // Non-null: the dialog starts from the row, not from its defaults.
    QString start = field(range, 0);
    QString end = field(range, 1);
    if (start.isNull())
        start = QStringLiteral("");
    if (end.isNull())
        end = QStringLiteral("");
    QString value = changeValue(kind, change);
    if (!RunRowDialog(kind, start, end, value))
        return;
    ReplaceRow(row, start + QLatin1Char(',') + end, changeText(kind, code, value));
}

void CHMIAnimateSetDlg::on_btnNew_clicked()
{
    AddRow(BackColour);
}

void CHMIAnimateSetDlg::on_btnLine_clicked()
{
    AddRow(LineColour);
}

void CHMIAnimateSetDlg::on_btnText_clicked()
{
    AddRow(TextColour);
}

void CHMIAnimateSetDlg::on_btnState_clicked()
{
    AddRow(State);
}

void CHMIAnimateSetDlg::on_btnCaption_clicked()
{
    AddRow(Caption);
}
