/*
 * Collects what a new project needs and makes its folders. The constructor fills the form from the
 * user settings, with defaults for what is missing, and the small slots only change form fields.
 * on_btnOK_clicked checks in order, writes the settings and calls MakeFolders before it accepts. A
 * refused check returns with the dialog still open, and some result members may already be written
 * by then.
 */
#include "Panelwright/dialogs/cgvnewprojectdlg.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/spinfieldcheck.h"
#include "Panelwright/forms/ui_cgvnewprojectdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSize>
#include <QtGui/QCloseEvent>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {
const char *const kFolder = "newproj";
const char *const kSize = "newdefsize";
const char *const kColour = "defbackcolor";

// The size offered while none is stored: the whole virtual desktop, so two 1920x1080 screens side
// by side give 3840x1080. Without a primary screen it is 1024x768.
QSize desktopSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualSize() : QSize(1024, 768);
}

// A name that stays one folder inside the parent.
bool usableName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return false;
    // One character other than a dot is enough: ".cfg" passes at its second character, while "."
    // and ".." run through the loop and are refused, since they would name the parent folder
    // itself or the one above it.
    for (const QChar c : name) {
        if (c != QLatin1Char('.'))
            return true;
    }
    return false;
}
} // namespace

CGVNewProjectDlg::CGVNewProjectDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CGVNewProjectDlg)
    , m_pNumbers(new SpinFieldCheck(this))
{
    ui->setupUi(this);
    ui->projName->setText(tr("New Project"));
    setWindowTitle(tr("New Project"));

    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    const QString folder = settings->value(QLatin1String(kFolder), DefaultFolder()).toString();
    const QSize size = settings->value(QLatin1String(kSize), desktopSize()).toSize();
    const QColor fallback(224, 224, 255);
    const QString name = settings->value(QLatin1String(kColour), fallback.name()).toString();
    const QColor colour = QColor::isValidColor(name) ? QColor(name) : fallback;

    ui->txtPath->setText(folder.isEmpty() ? DefaultFolder() : folder);
    QFont font = ui->projName->font();
    font.setPointSize(13);
    ui->projName->setFont(font);
    ui->txtPath->setFont(font);
    ui->projName->setFocus();
    ui->spinNewW->setValue(size.width());
    ui->spinNewH->setValue(size.height());
    // "Custom" holds no "x", so the selection slot leaves the sizes set above alone.
    ui->comboBox->setCurrentIndex(ui->comboBox->findText(QStringLiteral("Custom")));
    ui->btnCanvasColor->setColor(colour);

    m_pNumbers->Watch(ui->spinNewW, tr("Width"));
    m_pNumbers->Watch(ui->spinNewH, tr("Height"));
}

CGVNewProjectDlg::~CGVNewProjectDlg() = default;

QString CGVNewProjectDlg::DefaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder + QLatin1Char('/');
}

void CGVNewProjectDlg::closeEvent(QCloseEvent *event)
{
    // QDialog's own handler would go through reject(); this one just lets the window close, and
    // m_nResult keeps its value.
    event->accept();
}

void CGVNewProjectDlg::on_btnDir_clicked()
{
    QString dir = GVChooseFolder(this, tr("Open Directory"), DefaultFolder());
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ui->txtPath->setText(dir);
}

void CGVNewProjectDlg::on_comboBox_currentIndexChanged(const QString &text)
{
    // "1920x1080" splits into 1920 and 1080; an entry with no "x" gives one part and changes
    // nothing.
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.size() < 2)
        return;
    ui->spinNewW->setValue(parts.at(0).trimmed().toInt());
    ui->spinNewH->setValue(parts.at(1).trimmed().toInt());
}

void CGVNewProjectDlg::on_btnChange_clicked()
{
    const int w = ui->spinNewW->value();
    ui->spinNewW->setValue(ui->spinNewH->value());
    ui->spinNewH->setValue(w);
}

void CGVNewProjectDlg::on_btnOK_clicked()
{
    if (!m_pNumbers->Check())
        return;
    const QString folder = ui->txtPath->text();
    m_nWidth = ui->spinNewW->value();
    m_nHeight = ui->spinNewH->value();
    m_crBack = ui->btnCanvasColor->color();
    if (folder.isEmpty()) {
        AfxMessageBox(tr("Please select a correct folder path!"));
        return;
    }
    {
        // The block ends the life of the settings object, and its pending writes go out with it,
        // before the name is checked. The choices are thus kept even when a later check refuses.
        const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
        settings->setValue(QLatin1String(kFolder), folder);
        settings->setValue(QLatin1String(kSize), QSize(m_nWidth, m_nHeight));
        settings->setValue(QLatin1String(kColour), m_crBack.name());
    }
    m_sPath = folder;
    m_sName = ui->projName->text();
    if (!usableName(m_sName)) {
        AfxMessageBox(tr("Please enter a correct project name!"));
        return;
    }
    m_sDesc = ui->editDesc->toPlainText();
    m_sPath = folder + QLatin1Char('/') + m_sName;
    // A plain file of this name passes here and is caught in MakeFolders, where the path is then
    // no folder.
    if (QFileInfo(m_sPath).isDir()) {
        AfxMessageBox(tr("This project name already exists, please enter a new project name or select a "
                         "different folder!"));
        ui->projName->setFocus();
        return;
    }
    // mkpath makes missing parents too, so without this test a mistyped parent folder would be
    // created silently.
    if (!QFileInfo(folder).isDir()) {
        AfxMessageBox(tr("The folder %1 does not exist!").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!MakeFolders())
        return;
    m_nResult = 1;
    accept();
}

bool CGVNewProjectDlg::MakeFolders()
{
    // Stops at the first path that fails, and the dialog then stays open unaccepted.
    for (const char *sub : {"", "/pagefiles", "/resfiles", "/srcfiles"}) {
        const QString path = m_sPath + QLatin1String(sub);
        if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
            AfxMessageBox(tr("The folder %1 could not be made!").arg(QDir::toNativeSeparators(path)));
            return false;
        }
    }
    return true;
}

void CGVNewProjectDlg::on_btnCancel_clicked()
{
    m_nResult = 0;
    reject();
}
