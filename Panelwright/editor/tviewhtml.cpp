// The page editor's static HTML site export and its web preview.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "Panelwright/kernel/gvpagehtmlexport.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvdrawview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace {

QString g_scriptLibrary = QStringLiteral("/usr/share/javascript/jquery/jquery.min.js");

// Replaces the target; false when it could not be.
bool CopyReplacing(const QString &from, const QString &to)
{
    if (QFileInfo(to).isDir())
        return false;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        QFile::remove(to);
    return QFile::copy(from, to);
}

// Copies the folder's files and sub-folders into the target, replacing
// what is there; the others are still copied when one fails, and the first
// path that failed goes to failed.
bool CopyFolder(const QString &from, const QString &to, QString *failed)
{
    const QDir source(from);
    if (!source.exists())
        return true;
    if (!QDir().mkpath(to)) {
        if (failed->isEmpty())
            *failed = to;
        return false;
    }
    bool ok = true;
    const QFileInfoList entries =
        source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            ok = CopyFolder(entry.filePath(), target, failed) && ok;
        } else if (!CopyReplacing(entry.filePath(), target)) {
            if (failed->isEmpty())
                *failed = target;
            ok = false;
        }
    }
    return ok;
}

QString CannotWrite(const QString &path)
{
    return QCoreApplication::translate("TView", "Could not write %1!").arg(QDir::toNativeSeparators(path));
}

} // namespace

QString TView::HtmlScriptLibrary()
{
    return g_scriptLibrary;
}

void TView::SetHtmlScriptLibrary(const QString &path)
{
    g_scriptLibrary = path;
}

void TView::exportPageHtml()
{
    CGVDataModel *model = GetModel();
    if (!model)
        return;
    CHMIExportHtmlDlg dialog(this);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    // The site loads its script library from its own folder, so it must be
    // there before anything is written.
    const QString library = HtmlScriptLibrary();
    if (!QFileInfo(library).isFile()) {
        AfxMessageBox1(tr("The script library %1 is missing (package libjs-jquery); nothing was exported.")
                           .arg(QDir::toNativeSeparators(library)));
        return;
    }
    QString folder = dialog.GetFolder();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    folder += QLatin1Char('/');
    const QString siteName = QStringLiteral("ORVVisio1");
    const QString siteFolder = folder + siteName + QLatin1Char('/');
    const QString index = folder + siteName + QStringLiteral(".html");

    QString failed;
    auto step = [&failed](bool ok, const QString &path) {
        if (!ok && failed.isEmpty())
            failed = path;
    };
    // The site folder first: it makes the export folder too.
    if (!QDir().mkpath(siteFolder)) {
        AfxMessageBox1(CannotWrite(siteFolder));
        return;
    }
    step(writeHtmlIndex(index, siteName), index);
    step(writeFixPngScript(siteFolder + QStringLiteral("fixpng.js")), siteFolder + QStringLiteral("fixpng.js"));
    QString templates = QCoreApplication::applicationDirPath();
    templates.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (templates.endsWith(QLatin1Char('/')))
        templates.chop(1);
    templates += QStringLiteral("/ExportHtml/");
    QString copyFailed;
    step(CopyFolder(templates, siteFolder.left(siteFolder.size() - 1), &copyFailed), copyFailed);
    const QString libraryCopy = siteFolder + QFileInfo(library).fileName();
    step(CopyReplacing(library, libraryCopy), libraryCopy);

    CGVDrawView *drawView = GetDrawView();
    FXPainter *painter = drawView ? drawView->GetFxPainter() : nullptr;
    const unsigned pageCount = model->GetPageCount();
    for (unsigned i = 0; i < pageCount; ++i) {
        CGVPage *page = model->GetPage(quint16(i));
        if (!page)
            continue;
        QString pageFailed;
        step(page->ExportHtmlPage(siteFolder, siteName, i + 1, painter, pageCount, &pageFailed), pageFailed);
    }
    if (!failed.isEmpty()) {
        AfxMessageBox1(CannotWrite(failed));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(index));
    AfxMessageBox1(tr("Finished!"));
}

void TView::previewPageInBrowser()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    // A folder of this user's own (mode 0700, a fresh name): in the shared
    // temporary folder another user could place or swap the file before the
    // browser reads it. It lives as long as the program, so the browser can
    // still open the file after this returns.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orvpreview-XXXXXX"));
    const QString path = folder.isValid() ? folder.filePath(QStringLiteral("orvpreview.html")) : QString();
    if (path.isEmpty()) {
        AfxMessageBox1(CannotWrite(QDir::tempPath()));
        return;
    }
    if (!page->ExportToSVG(path, GVPRect(0, 0, page->GetWdt(), page->GetHgt()))) {
        AfxMessageBox1(CannotWrite(path));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
