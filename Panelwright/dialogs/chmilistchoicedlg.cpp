#include "Panelwright/dialogs/chmilistchoicedlg.h"

#include "Panelwright/forms/ui_chmilistchoicedlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

CHMIListChoiceDlg::CHMIListChoiceDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMIListChoiceDlg)
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIListChoiceDlg"));
    setWindowTitle(tr("Options"));
}

CHMIListChoiceDlg::~CHMIListChoiceDlg() = default;

void CHMIListChoiceDlg::UpdateData()
{
    ui->textChoice->setPlainText(m_strOptions);
    QStringList entries;
    GVStringToStringArray(m_strStyles, QStringLiteral("@"), entries);
    int current = -1;
    for (const QString &entry : qAsConst(entries)) {
        // The value after "$" is the shape's; only the name shows.
        QStringList pieces;
        GVStringToStringArray(entry, QStringLiteral("$"), pieces);
        const QString name = pieces.value(0);
        ui->listOpt->addItem(name);
        if (name == m_strStyleName)
            current = ui->listOpt->count() - 1;
    }
    if (current >= 0)
        ui->listOpt->setCurrentRow(current);
    else
        // Set as none, so that the list taking the focus makes no row current.
        ui->listOpt->setCurrentIndex(QModelIndex());
}

void CHMIListChoiceDlg::Save()
{
    m_strOptions = ui->textChoice->toPlainText();
    m_nStyleRow = ui->listOpt->currentRow();
    if (const QListWidgetItem *item = ui->listOpt->currentItem())
        m_strStyleName = item->text();
}

void CHMIListChoiceDlg::on_listOpt_itemDoubleClicked(QListWidgetItem *)
{
    Save();
    accept();
}

void CHMIListChoiceDlg::on_btnImport_clicked()
{
    const QString path =
        GVChooseOpenFile(this, tr("Open Text Or data"), QString(), tr("Data Files (*.txt *.dat)"));
    if (path.isEmpty())
        return;
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.isEmpty())
                lines << line;
        }
    }
    ui->textChoice->setPlainText(lines.join(QStringLiteral("\r\n")));
}
