#pragma once

// Shared by the designer's project tests: user folders in a temporary
// place, answers for the dialogs and message boxes, a new project made as
// the new-project dialog makes it, and the runtime program playing it;
// and, for the command tests, the main window with its active page window.

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/maintenanceuser.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"
#include "tests/Panelwright/democopy.h"
#include "tests/Vantor/app/runtimesession.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <functional>
#include <initializer_list>
#include <memory>

struct ProjectFixture
{
    QTemporaryDir dir;
    QStringList messages;
    int answer = QMessageBox::Yes;
    // The new-project dialog's answers.
    QString newParent;
    QString newName;
    int newWidth = 800;
    int newHeight = 480;
    QColor newColour = QColor(0xFF, 0xF0, 0xC0);
    QString chosenFile;
    // Class names of the dialogs run, in order.
    QStringList shown;
    std::function<int(QDialog &)> other;

    void setUp()
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        GVSetMessageBoxHook([this](const QString &text, int buttons) {
            messages << text;
            // Yes and No stand for the box's own yes and no where it offers
            // Save and Discard instead.
            if (!(buttons & (QMessageBox::Yes | QMessageBox::No))) {
                if (answer == QMessageBox::Yes && (buttons & QMessageBox::Save))
                    return int(QMessageBox::Save);
                if (answer == QMessageBox::No && (buttons & QMessageBox::Discard))
                    return int(QMessageBox::Discard);
            }
            return answer;
        });
        SetHMIDialogHook([this](QDialog &dialog) {
            shown << QLatin1String(dialog.metaObject()->className());
            if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
                if (chosenFile.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(chosenFile);
                return int(QDialog::Accepted);
            }
            if (auto *project = qobject_cast<CGVNewProjectDlg *>(&dialog))
                return answerNewProject(*project);
            return other ? other(dialog) : int(QDialog::Rejected);
        });
    }

    // Every message answered Yes and every other dialog cancelled, none
    // of them recorded yet.
    void reset()
    {
        messages.clear();
        shown.clear();
        answer = QMessageBox::Yes;
        other = [](QDialog &) { return int(QDialog::Rejected); };
    }

    // What the dialog does on a valid OK: the folder and its three
    // sub-folders, then the results.
    int answerNewProject(CGVNewProjectDlg &dlg)
    {
        if (newName.isEmpty())
            return QDialog::Rejected;
        dlg.m_sName = newName;
        dlg.m_sPath = newParent + QLatin1Char('/') + newName;
        dlg.m_nWidth = newWidth;
        dlg.m_nHeight = newHeight;
        dlg.m_crBack = newColour;
        QDir().mkdir(dlg.m_sPath);
        for (const char *sub : {"/pagefiles", "/resfiles", "/srcfiles"})
            QDir().mkdir(dlg.m_sPath + QLatin1String(sub));
        dlg.m_nResult = 1;
        return QDialog::Accepted;
    }

    static QAction *action(MainWindow &w, const QString &text)
    {
        // The main window's own command first: side panels have actions
        // of the same texts ("Delete", "Copy") of their own.
        if (QAction *a = w.Command(text))
            return a;
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // The project tree's first entry of the text; null where it has none.
    static QTreeWidgetItem *treeItem(MainWindow &w, const QString &text)
    {
        for (QTreeWidgetItemIterator it(w.ProjectTree()); *it; ++it) {
            if ((*it)->text(0) == text)
                return *it;
        }
        return nullptr;
    }

    // A double click on the project tree's entry.
    static void openTreeEntry(MainWindow &w, const QString &text)
    {
        QTreeWidgetItem *item = treeItem(w, text);
        if (!item)
            QFAIL(qPrintable(QStringLiteral("no %1 in the project tree").arg(text)));
        QTreeWidget *tree = w.ProjectTree();
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }

    // The tag names of a data file as the runtime reads it.
    static QStringList tagNames(const QString &dcp)
    {
        CWorkSpaceObj project;
        QStringList names;
        if (project.OpenDocument(dcp)) {
            for (CGVParamObj *tag : project.Params())
                names << tag->m_strName;
        }
        return names;
    }

    // Whether every one of the programs is on the path.
    static bool haveTools(std::initializer_list<const char *> tools)
    {
        for (const char *tool : tools) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return false;
        }
        return true;
    }

    // The runtime program under xvfb-run on a 1024 x 768 screen, through
    // vantor_session.sh with the session's words after the program, in the
    // fixture's user folders and with every message answered Yes; the
    // maintenance user "operator" is stored for its logon first. The
    // extras go into its environment too.
    void startRuntime(QProcess &process, const QString &program, const QStringList &session,
                      const QProcessEnvironment &extras = QProcessEnvironment())
    {
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                               QStringLiteral("Vantor"));
            CMaintenanceUser::Store(settings, QStringLiteral("operator"), QStringLiteral("operator"));
        }
        // The session runs in the fixture's folder, its settings where
        // this process keeps its own.
        QProcessEnvironment folders;
        folders.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        folders.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        folders.insert(extras);
        RuntimeSession::start(process, program, dir.path(), session, folders);
    }

    // The first screen shot, shot + "-1.png", of a runtime session that
    // ended; a null image when it did not, with what the session printed in
    // output. The session's own waits give up within two minutes, saying so.
    static QImage sessionShot(QProcess &process, const QString &shot, QString &output)
    {
        if (!process.waitForFinished(170000)) {
            output = QStringLiteral("the session did not end within 170 s: ") + QString::fromUtf8(process.readAll());
            return QImage();
        }
        output = QString::fromUtf8(process.readAll());
        if (!output.contains(QStringLiteral("exit=0")))
            return QImage();
        return QImage(shot + QStringLiteral("-1.png"));
    }

    // The operator's first screen of the project in the folder, shot by a
    // runtime session; null when the session failed, with what it printed
    // in output. Kept at GV_KEEP_SHOT's path when that is set.
    QImage operatorShot(const QString &program, const QString &folder, QString &output)
    {
        const QString shot = dir.filePath(QStringLiteral("shot"));
        QProcess process;
        startRuntime(process, program,
                     {folder, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot, QStringLiteral("1")});
        const QImage image = sessionShot(process, shot, output);
        if (!image.isNull() && qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
            image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
        return image;
    }

    // A copy of the demo project in the fixture's folder, windowed: its data
    // file, page files and an empty picture folder. Empty when it cannot be
    // made.
    QString copyDemo() { return CopyDemoProject(dir.filePath(QStringLiteral("demo")), true); }

    // New Project from the File menu; the project's data file.
    QString newProject(MainWindow &w, const QString &name)
    {
        newParent = dir.path();
        newName = name;
        action(w, QStringLiteral("New project..."))->trigger();
        return dir.filePath(name + QLatin1Char('/') + name + QStringLiteral(".dcp"));
    }
};

// The designer's main window of a command test and its active page window:
// the page, its model and view, shapes made and marked on it, commands given
// from the menu bar or the page's context menu, the page's record and the
// page as it is shown. A test class derives from it beside QObject.
class PageWindowFixture
{
public:
    // Whether the colours differ by at most the tolerance in each channel.
    static bool similar(QRgb a, QRgb b, int tolerance)
    {
        return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
               && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
    }

protected:
    // With lastWindowView, view() falls back to the last page window while
    // none is active.
    explicit PageWindowFixture(bool lastWindowView = false)
        : m_lastWindowView(lastWindowView)
    {
    }

    ProjectFixture m_fx;
    std::unique_ptr<MainWindow> m_w;
    // The last shape clicked: where the page's context menu opens.
    QPoint m_lastClick = QPoint(300, 300);

    MainWindow &w() { return *m_w; }
    TView *view()
    {
        MdiChild *child = w().activeMdiChild();
        // A parentless dialog may take the activation for a moment.
        if (!child && m_lastWindowView)
            child = qobject_cast<MdiChild *>(w().MdiArea()->subWindowList().last());
        return child->GetView();
    }
    CGVDrawView *kernel() { return view()->GetDrawView(); }
    CGVPage *page() { return view()->GetPage(); }
    CGVDataModel *model() { return view()->GetModel(); }
    QWidget *port() { return view()->viewport(); }
    QPoint at(int x, int y) { return view()->mapFromScene(QPointF(x, y)); }

    // The main window, not maximised, of that size, shown and asked to be
    // the active one.
    void showWindow(int width, int height)
    {
        m_w = std::make_unique<MainWindow>();
        w().setWindowState(Qt::WindowNoState);
        w().resize(width, height);
        w().show();
        w().activateWindow();
    }

    // A test's start: the project fixture set up with nothing answered yet
    // and the main window shown at 1280 x 900; false where the fixture has
    // no folder of its own.
    bool startWindow()
    {
        if (!m_fx.dir.isValid())
            return false;
        m_fx.setUp();
        m_fx.reset();
        showWindow(1280, 900);
        return true;
    }

    // A test's end: every page window closed without questions, the main
    // window gone and the dialog and message hooks taken away.
    void endWindow()
    {
        closeAll();
        m_w.reset();
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }

    // The page file read as the runtime reads it, in the runtime's form:
    // each named shape (null where the page has none) handed to each in
    // turn; false, with the reader's error, where the file does not read.
    static bool readShapes(const QString &file, const QStringList &names,
                           const std::function<void(const QString &, CGVDrawShape *)> &each, QString *error)
    {
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        bool opened = false;
        {
            CGVDataModel read;
            opened = read.OpenDocument(file);
            if (opened) {
                CGVPage *p = read.GetPage(0);
                for (const QString &name : names)
                    each(name, p ? p->FindShapeWithKey1(name) : nullptr);
            } else {
                *error = read.LoadError();
            }
        }
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        return opened;
    }

    // Every page window's changes forgotten, so that closing asks nothing.
    void forgetChanges()
    {
        for (QMdiSubWindow *window : w().MdiArea()->subWindowList()) {
            if (auto *child = qobject_cast<MdiChild *>(window))
                child->GetView()->GetModel()->SetChanged(0);
        }
    }

    void closeAll()
    {
        forgetChanges();
        w().MdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page file in a page window of its own, the only one, and that
    // window active.
    bool openPageWindow(const QString &file)
    {
        closeAll();
        if (!w().OpenPageFile(file))
            return false;
        w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        return activeWindow();
    }

    // The main window active and a page window in it active and maximised.
    bool activeWindow()
    {
        w().activateWindow();
        if (!QTest::qWaitForWindowActive(&w()))
            return false;
        if (!w().MdiArea()->activeSubWindow() && !w().MdiArea()->subWindowList().isEmpty())
            w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
        if (!w().activeMdiChild())
            return false;
        w().activeMdiChild()->showMaximized();
        return true;
    }

    // The page at scale 1 around the point, painted.
    void showAround(const QPointF &centre)
    {
        view()->SetScale(1);
        view()->centerOn(centre);
        QCoreApplication::processEvents();
    }

    // As activeWindow, the page shown around (350, 250).
    bool activePage()
    {
        if (!activeWindow())
            return false;
        showAround(QPointF(350, 250));
        return true;
    }

    // A new page window, the only one, active and maximised, nothing on its
    // page and nothing to undo; the page of pageSize if one is given, shown
    // around centre.
    bool freshPage(const QPointF &centre = QPointF(350, 250), const QSize &pageSize = QSize())
    {
        closeAll();
        w().newFile();
        if (!activeWindow())
            return false;
        while (page()->count())
            delete page()->RemoveObject(0);
        if (pageSize.isValid()) {
            page()->SetSize(GVPSize(pageSize.width(), pageSize.height()));
            view()->UpdateSceneRect();
        }
        showAround(centre);
        model()->ClearUndoBuffer();
        return true;
    }

    // The button of the dialog's button box pressed; the dialog's result.
    static int press(QDialog &dialog, QDialogButtonBox::StandardButton which)
    {
        dialog.findChild<QDialogButtonBox *>()->button(which)->click();
        return dialog.result();
    }

    // OK of the dialog's button box clicked; Rejected while a refused OK
    // keeps the dialog open.
    static int ok(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }

    // The action of the new-action dialog's list stepped to with the
    // arrow keys (the last one where the list has no such action) and
    // Select clicked; the dialog's result as ok gives it.
    static int chooseAction(QDialog &d, const QString &action)
    {
        auto *combo = d.findChild<QComboBox *>(QStringLiteral("comboAct"));
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        while (combo->currentText() != action && combo->currentIndex() < combo->count() - 1)
            QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnSelect")), Qt::LeftButton);
        return ok(d);
    }

    // The named check box clicked into the state, if it is not in it.
    static void check(QDialog &dialog, const char *name, bool on)
    {
        auto *box = dialog.findChild<QCheckBox *>(QLatin1String(name));
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    static void pickRow(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    static GVPRect logical(const QRect &r) { return GVPRect(r.left(), r.top(), r.right(), r.bottom()); }

    // A new shape of the type in the rectangle, filled solid with the
    // colour, not yet on the page.
    CGVDrawShape *newShape(quint16 type, const GVPRect &r, QRgb fill)
    {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, type, page(), model());
        shape->NbcSetLogicRect(r);
        shape->SetModel(model());
        shape->SetBkColor(GVPColor(fill));
        shape->SetBrushType(1);
        return shape;
    }

    // A text frame in the logical rectangle, filled with the colour, named
    // and on top of the page.
    CGVDrawShape *namedFrame(const QRect &r, QRgb fill, const QString &name)
    {
        CGVDrawShape *shape = newShape(3, logical(r), fill);
        shape->SetKeyId1(name);
        page()->InsertObject(shape, 0xFFFF);
        return shape;
    }

    void mark(CGVDrawShape *shape) { kernel()->MarkObj(shape, kernel()->GetPageViewPvNum(0)); }

    // Marks the shape as the user does: a click on its centre, with Shift
    // when others stay marked.
    void click(CGVDrawShape *shape, bool add)
    {
        CGVDrawShape *target = shape;
        // A group is hit on its members, not between them.
        if (auto *g = dynamic_cast<CGVGroupShape *>(shape)) {
            if (g->GetSubList() && g->GetSubList()->count())
                target = g->GetSubList()->GetObj(0);
        }
        const GVPRect &r = target->GetSnapRect();
        m_lastClick = QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseClick(port(), Qt::LeftButton, add ? Qt::ShiftModifier : Qt::NoModifier,
                          at(m_lastClick.x(), m_lastClick.y()));
        QCoreApplication::processEvents();
    }

    void markAll(const QList<CGVDrawShape *> &shapes)
    {
        kernel()->UnmarkAllObj(nullptr);
        for (int i = 0; i < shapes.size(); ++i)
            click(shapes.at(i), i > 0);
    }

    QList<CGVDrawShape *> marked()
    {
        QList<CGVDrawShape *> out;
        for (quint32 i = 0; i < kernel()->GetMarkedObjCount(); ++i)
            out << kernel()->GetMarkedObjByIndex(i);
        return out;
    }

    // The page's record.
    QByteArray pageBytes()
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        page()->WriteData(s);
        return bytes;
    }

    QString undoTitle()
    {
        CGVUndoAction *action = model()->GetUndoAction(0);
        return action ? action->GetComment() : QString();
    }

    QImage grab()
    {
        view()->Redraw();
        QCoreApplication::processEvents();
        return port()->grab().toImage();
    }

    // The colour the page shows at the scene point.
    QRgb shown(const QImage &image, int x, int y) { return image.pixel(at(x, y)); }

    // The first of the main window's menus that holds the action.
    QMenu *menuHolding(QAction *action)
    {
        for (QMenu *menu : w().Menus()) {
            if (menu->actions().contains(action))
                return menu;
        }
        return nullptr;
    }

    // The action clicked in the menu, opened from the menu bar with the
    // mouse; then the main window active again.
    bool fromMenuBar(QMenu *menu, QAction *action)
    {
        QMenuBar *bar = w().menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            return false;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        if (menu->isVisible())
            menu->close();
        w().activateWindow();
        return QTest::qWaitForWindowActive(&w());
    }

    // The main window's command given from the menu that holds it, or else
    // from the page's context menu opened by a right click.
    bool give(const QString &command)
    {
        QAction *action = w().Command(command);
        if (!action)
            return false;
        QMenu *menu = menuHolding(action);
        return menu ? fromMenuBar(menu, action) : fromPageMenu(action, true);
    }

    // The action clicked in the page view's context menu, opened where the
    // last mark was made: by a right click, or else as the right release
    // opens it, without the press.
    bool fromPageMenu(QAction *action, bool rightClick)
    {
        const QPoint v = at(m_lastClick.x(), m_lastClick.y());
        if (rightClick) {
            QTest::mousePress(port(), Qt::RightButton, Qt::NoModifier, v);
            QTest::mouseRelease(port(), Qt::RightButton, Qt::NoModifier, v);
        } else {
            view()->BuildContextMenu()->popup(port()->mapToGlobal(v));
        }
        QMenu *context = nullptr;
        if (!QTest::qWaitFor([&] {
                context = view()->findChild<QMenu *>(QStringLiteral("pageContextMenu"));
                return context && context->isVisible();
            }, 5000)) {
            return false;
        }
        if (!context->actions().contains(action) || !action->isEnabled()) {
            qWarning("not offered: %s, enabled %d, marks %u", qPrintable(action->text()), int(action->isEnabled()),
                     kernel()->GetMarkedObjCount());
            context->close();
            return false;
        }
        QTest::mouseClick(context, Qt::LeftButton, Qt::NoModifier, context->actionGeometry(action).center());
        if (context->isVisible())
            context->close();
        QCoreApplication::processEvents();
        return true;
    }

private:
    bool m_lastWindowView;
};
