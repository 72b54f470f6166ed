#include "Panelwright/dialogs/chmiimageselectdlg.h"

#include "Panelwright/forms/ui_chmiimageselectdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvstringhelpers.h"

#include <QtCore/QDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QMessageBox>

#include <cmath>

namespace {

const int kPreview = 200;
const int kImageWidth = 195;
const int kImageHeight = 156;

CHMIImageSelectDlg::ImportHook &importHook()
{
    static CHMIImageSelectDlg::ImportHook hook;
    return hook;
}

// Dots per metre as whole dots per inch.
int dotsPerInch(int perMetre)
{
    return int(std::floor(perMetre * 0.0254 + 0.5));
}

} // namespace

void CHMIImageSelectDlg::SetImportHook(const ImportHook &hook)
{
    importHook() = hook;
}

CHMIImageSelectDlg::CHMIImageSelectDlg(QWidget *parent)
    : QDialog(parent)
    , m_strTitle(tr("Windows"))
    , m_listFilters{QStringLiteral("*.pvg")}
    , ui(new Ui_CHMIImageSelectDlg)
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIImageSelectDlg"));
    if (const GVPageFolderProvider *provider = GVPageFolderProvider::Get())
        m_strFolder = provider->GetPvgPath();
    setWindowTitle(tr("Image Select..."));
}

CHMIImageSelectDlg::~CHMIImageSelectDlg() = default;

void CHMIImageSelectDlg::UpdateData()
{
    setWindowTitle(m_strTitle);
    ui->listWin->clear();
    QStringList wanted;
    GVStringToStringArray(m_strValue, QStringLiteral("|"), wanted);
    const QDir folder(m_strFolder);
    if (m_strFolder.isEmpty() || !folder.exists())
        return;
    const QIcon icon(QStringLiteral(":/images/pj_var.png"));
    const QFileInfoList entries = folder.entryInfoList(m_listFilters, QDir::AllEntries | QDir::NoDotAndDotDot,
                                                       QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        auto *item = new QListWidgetItem(icon, entry.fileName(), ui->listWin);
        for (const QString &name : qAsConst(wanted)) {
            if (IsStrEq(name, entry.fileName())) {
                // Current as well, so that the preview shows the listed file:
                // the value may spell the name in other letter cases.
                ui->listWin->setCurrentItem(item);
                item->setSelected(true);
                UpdatePreview();
                break;
            }
        }
    }
}

void CHMIImageSelectDlg::Save()
{
    QStringList names;
    for (const QListWidgetItem *item : ui->listWin->selectedItems())
        names << item->text();
    GVStringArrayToString(names, QStringLiteral("|"), m_strValue);
}

void CHMIImageSelectDlg::UpdatePreview()
{
    const QListWidgetItem *current = ui->listWin->currentItem();
    const QString name = current ? current->text() : m_strValue;
    if (name.isEmpty())
        return;
    QPixmap picture(kPreview, kPreview);
    picture.fill(Qt::transparent);
    // From the resource folder, whatever folder the list shows; a name that
    // leads out of it or a picture too large to decode gives no drawing.
    const QImage image = GVPageFolderProvider::LoadMediaImage(name);
    if (!image.isNull()) {
        const int w = image.width();
        const int h = image.height();
        const double factor = double(h) / kImageHeight < double(w) / kImageWidth ? double(w) / kImageWidth
                                                                                  : double(h) / kImageHeight;
        const int nw = int(std::floor(w / factor + 0.5));
        const int nh = int(std::floor(h / factor + 0.5));
        const QImage scaled = image.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.fillRect(0, 0, kPreview, kImageHeight, QColor(205, 205, 205));
        painter.fillRect(0, kImageHeight, kPreview, kPreview - kImageHeight, Qt::white);
        painter.drawImage((kPreview - nw) / 2, (kImageHeight - nh) / 2, scaled);
        painter.drawText(2, 171, tr("Size:") + QStringLiteral(" %1 x %2").arg(w).arg(h));
        painter.drawText(2, 183, tr("Resolution:")
                                     + QStringLiteral(" %1 x %2 ")
                                           .arg(dotsPerInch(image.dotsPerMeterX()))
                                           .arg(dotsPerInch(image.dotsPerMeterY()))
                                     + QStringLiteral("DPI"));
        painter.drawText(2, 195, tr("Colorspace:") + QStringLiteral(" "));
        painter.end();
        update();
    }
    ui->previewLabel->setPixmap(picture);
}

bool CHMIImageSelectDlg::SelectionIsSafe()
{
    // The shapes open a stored name in the resource folder by the same rule.
    for (const QListWidgetItem *item : ui->listWin->selectedItems()) {
        if (GVPageFolderProvider::SafeMediaPath(item->text()).isEmpty()) {
            GVMessageBox(this, QMessageBox::Warning, windowTitle(),
                         tr("\"%1\" is not a file of the project's resource folder.").arg(item->text()),
                         QMessageBox::Ok);
            return false;
        }
    }
    return true;
}

void CHMIImageSelectDlg::accept()
{
    if (!SelectionIsSafe())
        return;
    QDialog::accept();
}

void CHMIImageSelectDlg::on_listWin_clicked(const QModelIndex &)
{
    UpdatePreview();
}

void CHMIImageSelectDlg::on_listWin_doubleClicked(const QModelIndex &)
{
    if (!SelectionIsSafe())
        return;
    Save();
    QDialog::accept();
}

void CHMIImageSelectDlg::on_btnImport_clicked()
{
    if (importHook())
        importHook()();
    // The value is unchanged: the same names come back selected.
    UpdateData();
}

bool CHMIImageSelectDlg::ChoosePicture(QWidget *parent, QString &name)
{
    CHMIImageSelectDlg dialog(parent);
    dialog.m_strValue = name;
    dialog.m_strTitle = tr("Image File");
    const GVPageFolderProvider *provider = GVPageFolderProvider::Get();
    dialog.m_strFolder = provider ? provider->GetMediaPath() : QString();
    dialog.m_listFilters = QStringList{QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"),
                                       QStringLiteral("*.gif"), QStringLiteral("*.jpeg")};
    dialog.UpdateData();
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.Save();
    // No choice keeps the picture there is.
    if (dialog.m_strValue.isEmpty())
        return false;
    name = dialog.m_strValue;
    return true;
}
