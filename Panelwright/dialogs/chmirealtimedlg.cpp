/*
 * Edits the lines of a trend chart in a two-column table, colour text and expression, and converts
 * them from and to one delimited string. UpdateData() parses m_strLines into the table; after that
 * the table alone holds the rows, and adding, editing and deleting touch nothing else. A caller
 * sets m_strLines and m_pProject, calls UpdateData(), runs the dialog and calls Save() once it is
 * accepted, because accept() checks the cells but writes nothing back.
 */
#include "Panelwright/dialogs/chmirealtimedlg.h"

#include "Panelwright/dialogs/chmireallinesetdlg.h"
#include "Panelwright/forms/ui_chmirealtimedlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QSet>
#include <QtWidgets/QMessageBox>

namespace {
// The colour a new line starts with: the first of these that no line of the
// table has yet, the line dialog's own first, so that each line drawn
// reads apart from the others without a choice of the user.
QColor UnusedLineColour(const QTableWidget *table)
{
    // Colours are compared without their alpha byte: the cell text "ff0000ff" masked with 0xFFFFFF
    // gives 0x0000FF and rules out the second palette entry. Text that is not a hex number counts
    // as black.
    QSet<QRgb> used;
    for (int row = 0; row < table->rowCount(); ++row)
        if (const QTableWidgetItem *item = table->item(row, 0)) {
            bool ok = false;
            const uint argb = item->text().toUInt(&ok, 16);
            used.insert(ok ? argb & 0xFFFFFFu : 0u);
        }
    static const QRgb palette[] = {0xFF00FF, 0x0000FF, 0xFF0000, 0x00A000, 0xFF8000,
                                   0x00A0A0, 0x8000FF, 0xA05000, 0x000000};
    for (const QRgb rgb : palette)
        if (!used.contains(rgb))
            return QColor(QRgb(0xFF000000u | rgb));
    // Past those: hues far apart from the ones before.
    for (int i = 0; i < 1000; ++i) {
        // 137 and 360 share no factor, so i from 0 to 359 meets each whole-degree hue once: 0,
        // 137, 274, then 411 % 360 = 51. Later values of i only repeat these.
        const QColor colour = QColor::fromHsv((i * 137) % 360, 255, 200);
        if (!used.contains(colour.rgb() & 0xFFFFFFu))
            return colour;
    }
    return QColor(Qt::black);
}
}

CHMIRealTimeDlg::CHMIRealTimeDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIRealTimeDlg)
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIRealTimeDlg"));
    QTableWidget *table = ui->condiList;
    table->setColumnCount(2);
    table->setColumnWidth(0, 80);
    table->setColumnWidth(1, 450);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked);
    setWindowTitle(tr("Real-time curve"));
}

// Defined here, where the form class is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
CHMIRealTimeDlg::~CHMIRealTimeDlg() = default;

void CHMIRealTimeDlg::UpdateData()
{
    setWindowTitle(tr("Real Time Chart"));
    FillTable();
}

void CHMIRealTimeDlg::Save()
{
    m_strLines = LinesToString();
}

QList<QPair<QString, QString>> CHMIRealTimeDlg::StringToLines() const
{
    QList<QPair<QString, QString>> lines;
    if (m_strLines.isEmpty())
        return lines;
    QStringList parts;
    GVStringToStringArray(m_strLines, QStringLiteral("@"), parts);
    for (const QString &part : qAsConst(parts)) {
        if (part.isEmpty())
            continue;
        // Only the first "$" splits, so "ff0000ff$a$b" gives the colour "ff0000ff" and the
        // expression "a$b". An entry without "$" puts its whole text in both cells.
        const int dollar = part.indexOf(QLatin1Char('$'));
        if (dollar < 0)
            lines.append(qMakePair(part, part));
        else
            lines.append(qMakePair(part.left(dollar), part.mid(dollar + 1)));
    }
    return lines;
}

void CHMIRealTimeDlg::FillTable()
{
    const QList<QPair<QString, QString>> lines = StringToLines();
    QTableWidget *table = ui->condiList;
    table->clearContents();
    table->setRowCount(lines.size());
    for (int row = 0; row < lines.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(lines.at(row).first));
        table->setItem(row, 1, new QTableWidgetItem(lines.at(row).second));
    }
}

QString CHMIRealTimeDlg::LinesToString() const
{
    const QTableWidget *table = ui->condiList;
    QStringList entries;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *colour = table->item(row, 0);
        const QTableWidgetItem *expression = table->item(row, 1);
        // A cell without an item counts as empty text, so its row still yields an entry, "$" at
        // the least.
        entries << (colour ? colour->text() : QString()) + QLatin1Char('$')
                       + (expression ? expression->text() : QString());
    }
    QString text;
    return GVStringArrayToString(entries, QStringLiteral("@"), text);
}

void CHMIRealTimeDlg::accept()
{
    // Cells can be typed in directly, without the line dialog, so the rows are checked once more
    // before closing. "$" is allowed in the expression because StringToLines() splits at the first
    // one only. The first row that fails keeps the dialog open with the table as typed.
    const QTableWidget *table = ui->condiList;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *colour = table->item(row, 0);
        const QTableWidgetItem *expression = table->item(row, 1);
        const QString c = colour ? colour->text() : QString();
        const QString e = expression ? expression->text() : QString();
        // Either would split the entry differently when the list is read.
        if (c.contains(QLatin1Char('@')) || c.contains(QLatin1Char('$')) || e.contains(QLatin1Char('@'))) {
            GVMessageBox(this, QMessageBox::Warning, windowTitle(),
                         tr("Line %1 must not contain \"@\", nor \"$\" in its colour: they separate the "
                            "lines of the chart.")
                             .arg(row + 1),
                         QMessageBox::Ok);
            return;
        }
    }
    QDialog::accept();
}

// Colour and expression come back from the line dialog as two values, so an
// expression may hold ",".
void CHMIRealTimeDlg::on_btnNew_clicked()
{
    QTableWidget *table = ui->condiList;
    CHMIRealLineSetDlg line(this);
    line.m_pProject = m_pProject;
    // Picked while the table holds only the existing rows. The new row is inserted after the line
    // dialog is accepted, so cancelling leaves the table untouched.
    line.SetLineColor(UnusedLineColour(table));
    if (RunHMIDialog(line) != QDialog::Accepted)
        return;
    line.Save();
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(line.m_strColor));
    table->setItem(row, 1, new QTableWidgetItem(line.m_strExpression));
    table->selectRow(row);
}

void CHMIRealTimeDlg::on_condiList_doubleClicked(const QModelIndex &)
{
    QTableWidget *table = ui->condiList;
    // The row comes from the table's current cell, not from the index passed in; it is -1 when
    // there is none.
    const int row = table->currentRow();
    if (row < 0)
        return;
    const auto text = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    CHMIRealLineSetDlg line(this);
    line.m_pProject = m_pProject;
    line.m_strColor = text(0);
    line.m_strExpression = text(1);
    line.UpdateData();
    if (RunHMIDialog(line) != QDialog::Accepted)
        return;
    line.Save();
    // setItem() deletes the item it replaces, so a pointer to an old cell must not be used after
    // this.
    table->setItem(row, 0, new QTableWidgetItem(line.m_strColor));
    table->setItem(row, 1, new QTableWidgetItem(line.m_strExpression));
    table->selectRow(row);
}

void CHMIRealTimeDlg::on_btnDel_clicked()
{
    // Without a current item nothing is removed. The stored string keeps the line until Save()
    // runs.
    if (QTableWidgetItem *item = ui->condiList->currentItem())
        ui->condiList->removeRow(item->row());
}

void CHMIRealTimeDlg::on_btnDelAll_clicked()
{
    while (ui->condiList->rowCount() > 0)
        ui->condiList->removeRow(0);
}
