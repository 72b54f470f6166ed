/*
 * Starts the designer: sets global state, registers the shape families, then builds the main
 * window, connects it to the kernel's hooks and runs the event loop. The registrations come before
 * the window because its constructor already sets up the toolbox and opens a page. The hooks point
 * to objects of the inner block, so they are cleared before that block ends.
 */
#include "Panelwright/app/mainwindow.h"
#include "Panelwright/dialogs/cgvnewtabledlg.h"
#include "Panelwright/panels/cgvtoolboxsvglibrary.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/core/workspacetagsource.h"
#include "kernel/geometry/gvterminatewatch.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QTextCodec>
#include <QtWidgets/QApplication>

namespace {
// The tag source takes this function instead of a pointer, so the project is looked up anew at
// each call.
CWorkSpaceObj *designerProject()
{
    MainWindow *window = theApp();
    return window ? window->Project() : nullptr;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    QGuiApplication::setDesktopFileName(QStringLiteral("orvanedraw.desktop"));
    // close() sends the window a close event, just as closing it by hand does.
    GVWatchTerminate(&app, [] {
        if (MainWindow *window = theApp())
            window->close();
    });

    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    CWorkSpaceObj::SetDesignerForms(true);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    GVTableRegisterShapes();
    // SVG drawings of several shapes become toolbox files.
    CGVToolBoxSvgLibrary::Register();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(10);
    QApplication::setFont(font);

    // Declared outside the block, so that the window's destructor, which saves settings and the
    // toolbox index, runs before main returns and while app still exists.
    int code = 0;
    {
        MainWindow window;
        WorkspaceTagSource tagSource(&designerProject);
        GVPageFolderProvider::Register(&window);
        GVDragModeProvider::Register(&window);
        HMITagSourceI::setInstance(&tagSource);
        // A table just drawn asks for its size over the main window.
        GVXNewTableShape::SetSizeDialog([](int &rows, int &columns) {
            return CGVNewTableDlg::AskTableSize(theApp(), rows, columns);
        });

        QCoreApplication::processEvents();
        window.show();
        window.setFocus(Qt::OtherFocusReason);
        // The splash waits 4 s without events: the window shows only afterwards.
        gfxData.ShowSplash(true);
        QCoreApplication::processEvents();
        code = app.exec();

        GVPageFolderProvider::Register(nullptr);
        GVDragModeProvider::Register(nullptr);
        HMITagSourceI::setInstance(nullptr);
        GVXNewTableShape::SetSizeDialog(nullptr);
    }
    return code;
}
