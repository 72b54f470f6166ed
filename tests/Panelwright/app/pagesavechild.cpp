// Opens a page file in the designer, changes its title through the page
// settings and saves it under a file-size limit, as a child process of
// tst_panelwrightprogram: pagesavechild <page file> <limit in bytes>.
// Prints the messages shown and whether the page is still modified.
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvpagesetdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/forms/ui_cgvpagesetdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    QApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const rlim_t limit = rlim_t(QByteArray(argv[2]).toLongLong());
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
    GVSetMessageBoxHook([](const QString &text, int) {
        std::printf("message: %s\n", text.toUtf8().constData());
        return int(QMessageBox::Yes);
    });
    SetHMIDialogHook([&path](QDialog &dialog) {
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            files->selectFile(path);
            return int(QDialog::Accepted);
        }
        if (auto *pageSet = qobject_cast<CGVPageSetDlg *>(&dialog)) {
            pageSet->Form()->editTitle->setText(QStringLiteral("Cut short"));
            pageSet->Form()->btnOK->click();
            return pageSet->result();
        }
        return int(QDialog::Rejected);
    });
    int modified = -1;
    {
        MainWindow window;
        window.show();
        window.activateWindow();
        for (int i = 0; i < 100 && !window.isActiveWindow(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        window.open();
        window.PageSet();
        // A short write fails with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit fsize = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &fsize);
        window.Save();
        if (MdiChild *child = window.activeMdiChild())
            modified = child->GetView()->GetModel()->IsModified();
        std::printf("modified=%d\n", modified);
        std::fflush(stdout);
        if (MdiChild *child = window.activeMdiChild())
            child->GetView()->GetModel()->SetChanged(0);
    }
    return 0;
}
