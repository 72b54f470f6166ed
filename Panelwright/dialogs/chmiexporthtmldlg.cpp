/*
 * Asks for the folder an HTML export is written to. The widgets are built by hand in the
 * constructor and their slots are connected by name; after OK the opener reads the result with
 * GetFolder.
 */
#include "Panelwright/dialogs/chmiexporthtmldlg.h"

#include "Panelwright/kernel/designersettings.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {
// Inclusive left, top, right and bottom, as the widget tree is laid out.
QRect Inclusive(int left, int top, int right, int bottom)
{
    // QRect counts both corner points as inside, so left 10 and right 99 give a width of 90, not
    // 89.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

CHMIExportHtmlDlg::CHMIExportHtmlDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CHMIExportHtmlDlg"));
    resize(667, 154);
    label_2 = new QLabel(tr("Save location;"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(Inclusive(10, 10, 99, 43));
    editPath = new QLineEdit(this);
    editPath->setObjectName(QStringLiteral("editPath"));
    editPath->setGeometry(Inclusive(15, 58, 525, 82));
    btnSelectPath = new QPushButton(tr("Browse"), this);
    btnSelectPath->setObjectName(QStringLiteral("btnSelectPath"));
    btnSelectPath->setGeometry(Inclusive(530, 50, 640, 83));
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(Inclusive(420, 100, 531, 133));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(Inclusive(541, 100, 652, 133));
    setWindowTitle(tr("Export HTML"));
    // Connects slots named on_, object name, signal to the matching child. The children must
    // already exist and carry their object names, and renaming one without its slot leaves the
    // button dead.
    QMetaObject::connectSlotsByName(this);
}

CHMIExportHtmlDlg::~CHMIExportHtmlDlg() = default;

QString CHMIExportHtmlDlg::GetFolder() const
{
    const QString typed = editPath->text();
    if (!typed.isEmpty())
        return typed;
    // on_btnOK_clicked refuses an empty field, so this fallback only matters to a caller that asks
    // without an accepted dialog.
    return DesignerSettings::DataFolder() + QStringLiteral("/OutProjects");
}

void CHMIExportHtmlDlg::on_btnSelectPath_clicked()
{
    // The designer writes only into the user's folders, so the chooser
    // starts in the data folder's "UploadNow".
    const QString start = DesignerSettings::DataFolder() + QStringLiteral("/UploadNow");
    // Creates the folder, with any missing parents, so that the chooser has an existing place to
    // start in.
    QDir().mkpath(start);
    editPath->setText(GVChooseFolder(this, tr("Select the save project path"), start));
}

void CHMIExportHtmlDlg::on_btnOK_clicked()
{
    if (editPath->text().isEmpty()) {
        GVMessageBox(this, QMessageBox::Information, tr("System prompt"),
                     tr("Please set the export file path correctly!"), QMessageBox::Ok);
        // Returning without accept keeps the dialog open for another try.
        return;
    }
    accept();
}

void CHMIExportHtmlDlg::on_btnCancel_clicked()
{
    reject();
}
