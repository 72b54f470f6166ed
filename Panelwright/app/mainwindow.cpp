/*
 * Builds the designer's main window and takes page windows through opening, saving, activation and
 * marking in the project tree. The constructor registers the window as host of the editor, kernel,
 * toolbox and variable manager, then builds panels, page area, commands and status bar in an order
 * that later steps depend on. Host calls that pass an editor widget cast it back to TView before
 * they map points or scroll. Page commands start from the active or current page window and work
 * through its view, scene and model. The destructor saves state, deletes the page windows and
 * gives the registrations back.
 */
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/app/filesystemwatcher.h"
#include "Panelwright/app/lc_centralwidget.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/app/minimap.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/fuldrawshape.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/editor/zoomable.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/chmiscripteditordlg.h"
#include "Panelwright/panels/diatreewidget.h"
#include "Panelwright/panels/drawer.h"
#include "Panelwright/panels/newdialog.h"
#include "Panelwright/panels/objectstreeview.h"
#include "Panelwright/panels/qpropertyeditorwidget.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/history/issuesdock.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <memory>

namespace {
// Set early in the constructor and cleared in the destructor; theApp() hands it out without owning
// it.
MainWindow *g_mainWindow = nullptr;
const QString kPageFilter = QStringLiteral("HMI Screen(*.pvg)");
} // namespace

MainWindow *theApp()
{
    return g_mainWindow;
}

// The two timers get no parent, so the destructor has to delete them itself.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_pSplashTimer(new QTimer)
    , m_pMapTimer(new QTimer)
{
    m_pWatcher = new FileSystemWatcher(this);
    InstallSearchHost();
    // All four corners go to the side areas: left and right docks run the full height, and the
    // bottom dock fits between them.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    connect(m_pWatcher, &FileSystemWatcher::pathsChanged, this, &MainWindow::OnProjectFolderChanged);
    // Published before the hosts and panels are made, so code that runs during their construction
    // can already reach the window through theApp().
    g_mainWindow = this;
    EditorHost::Register(this);
    GVDesignerHost::Register(this);
    ToolBoxHost::Register(this);
    VarManagerHost::Register(this);
    CHMIImageSelectDlg::SetImportHook([this] { ImportResourceFiles(); });
    // The script editor lists the captioned shapes of the page being edited.
    CHMIScriptEditorDlg::SetCurrentPageSource([this]() -> CGVPage * {
        MdiChild *child = currentMdiChild();
        return child && child->GetView() ? child->GetView()->GetPage() : nullptr;
    });

    // As a child of the window the project is deleted only after the destructor's body, so it
    // outlives the page windows deleted there.
    m_pProject = new CWorkSpaceObj;
    m_pProject->setParent(this);
    m_pMiniMapDock = new MiniMapDock(this);

    m_pProjectTree = new DiaTreeWidget(this);
    m_pProjectTree->m_pMainWindow = this;
    m_pObjectsTree = new ObjectsTreeView(this);
    // The page window in front checks that its page still holds the shape.
    connect(m_pObjectsTree, &ObjectsTreeView::ShapeClicked, this, [this](CGVDrawShape *shape) {
        if (MdiChild *child = currentMdiChild())
            child->GetView()->ShowShapeFromTree(shape, false);
    });
    connect(m_pObjectsTree, &ObjectsTreeView::ShapeDoubleClicked, this, [this](CGVDrawShape *shape) {
        if (MdiChild *child = currentMdiChild())
            child->GetView()->ShowShapeFromTree(shape, true);
    });
    // Never a folder the user keeps files in: a release empties it.
    m_strReleaseFolder = QDir::tempPath() + QStringLiteral("/Temp/");
    m_strRuntimeName = QStringLiteral("myplayer.exe");

    const QFont arial(QStringLiteral("Arial"), 10);
    m_pPropertyEditor = new QPropertyEditorWidget(this);
    m_pPropertyEditor->setObjectName(tr("Property"));
    m_pPropertyEditor->setFont(arial);
    // The property editor writes into the selection of the current page
    // window; one opening of a value editor is one undo step there.
    m_pPropertyEditor->SetWriter(
        [this](const FANY &value, int id) {
            if (MdiChild *child = currentMdiChild())
                child->GetView()->SetShapeProperty(nullptr, value, id);
        },
        [this, editing = std::make_shared<QPointer<TView>>()](bool open) {
            // The QPointer remembers the view in which the editing began. The undo step is ended
            // there even if another page window has become current since, and the call is skipped
            // if that view has been deleted.
            if (!open) {
                if (*editing)
                    (*editing)->EndPropertyEdit();
                *editing = nullptr;
            } else if (MdiChild *child = currentMdiChild()) {
                *editing = child->GetView();
                child->GetView()->BeginPropertyEdit();
            }
        });

    m_pSideTabs = new QTabWidget;
    // m_pDrawer starts null and has to be built before it can be added as the second tab.
    setupToolbox();

    m_pSideTabs->addTab(m_pProjectTree, QIcon(QStringLiteral(":/images/lch_animationmode.png")), tr("Pro"));
    m_pSideTabs->addTab(m_pDrawer, QIcon(QStringLiteral(":/images/impress.png")), tr("T"));
    m_pObjectsTree->setFont(arial);
    m_pSideTabs->addTab(m_pObjectsTree, QIcon(QStringLiteral(":/images/layer-object.png")), tr("O"));
    m_pSideTabs->addTab(m_pPropertyEditor, QIcon(QStringLiteral(":/images/lc_addtable.png")), tr("D"));
    m_pSideTabs->setTabPosition(QTabWidget::South);
    connect(m_pSideTabs, &QTabWidget::currentChanged, this, &MainWindow::TabWidgetWhichTabIsDown);

    m_pAutoSaveTimer = new QTimer(this);
    m_pAutoSaveTimer->setObjectName(QStringLiteral("autosave"));
    connect(m_pAutoSaveTimer, &QTimer::timeout, this, &MainWindow::slotFileAutoSave);
    RestartAutoSave();

    m_pSplashTimer->setInterval(3000);
    connect(m_pSplashTimer, &QTimer::timeout, this, &MainWindow::slotTimerSplash);
    m_pSplashTimer->start();

    auto *central = new LC_CentralWidget(this);
    setCentralWidget(central);
    m_pMdiArea = central->mdiArea();
    m_pMdiArea->setDocumentMode(true);
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::onWindowActivated);

    auto *dock = new QDockWidget(tr("Project Management"), this);
    dock->setObjectName(QStringLiteral("ProjectManagement"));
    dock->setWidget(m_pSideTabs);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setMaximumWidth(520);

    // A second slot on the same signal: Qt calls slots in connection order, so onWindowActivated()
    // has refreshed the view before updateMenus() runs.
    connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::updateMenus);
    m_pWindowMapper = new QSignalMapper(this);
    connect(m_pWindowMapper, &QSignalMapper::mappedWidget, this, &MainWindow::setActiveSubWindow);
    m_pProjectTree->setColumnCount(1);

    // Actions come first, because menus, tool bars and the enabled states set further down all
    // work on them.
    createActions();
    createMenus();
    createToolBars();
    ConnectFormatCommands();
    createStatusBar();
    updateMenus();
    readSettings();
    writeSettings();

    setWindowTitle(tr("Orvane"));
    setUnifiedTitleAndToolBarOnMac(true);
    setWindowIcon(QIcon(QStringLiteral(":/images/lch_animationmode.png")));
    connect(m_pProjectTree, &QTreeWidget::itemClicked, this, &MainWindow::updateFoldersTree);
    connect(m_pProjectTree, &QTreeWidget::itemDoubleClicked, this, &MainWindow::OpenSubWindow);

    // Possible only now that m_pMdiArea is set, since createMdiChild() adds the window to it. The
    // issues dock, the "New POU" dialog and the status labels do not exist yet at this point.
    newFile();
    m_pMdiArea->tileSubWindows();

    m_pIssuesDock = new IssuesDock(this, IssuesDock::Designer);
    m_pIssuesDock->setClickHandlers([this](const Issue &issue) { IssueClicked(issue); },
                                    [this](const Issue &issue) { IssueDoubleClicked(issue); });
    addDockWidget(Qt::BottomDockWidgetArea, m_pIssuesDock);
    m_pIssuesDock->hide();

    // Without parent, like the designer's other free dialogs; deleted with the window.
    m_pNewDialog = new NewDialog;
    connect(m_pNewDialog->okButton, &QPushButton::clicked, this, &MainWindow::OnNewPouOk);

    m_pPositionLabel = new QLabel(tr("Left"));
    m_pPositionLabel->setText(QStringLiteral("X: %1 Y: %2").arg(0).arg(0));
    m_pPositionLabel->setFixedWidth(250);
    m_pMiddleLabel = new QLabel(tr("Middle"));
    m_pRightLabel = new QLabel(tr("Right"));
    for (QLabel *label : {m_pPositionLabel, m_pMiddleLabel, m_pRightLabel})
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // The stretch factors 0, 1 and 2 leave the position label at its fixed width and give the
    // right label twice the middle one's share of the spare space.
    statusBar()->addPermanentWidget(m_pPositionLabel, 0);
    statusBar()->addPermanentWidget(m_pMiddleLabel, 1);
    statusBar()->addPermanentWidget(m_pRightLabel, 2);

    setWindowState(windowState() ^ Qt::WindowMaximized);
    createRecentFileActions();

    m_pProjectTree->InitTree();
    m_pProjectTree->setHeaderHidden(true);
    m_pProjectTree->expandAll();

    setWindowTitle(tr("Orvane Panelwright"));
    m_pUndoAct->setEnabled(false);
    m_pRedoAct->setEnabled(false);
    UpdateProjectActions();
    setAcceptDrops(true);
    // Read last, when the panels and actions above exist; the destructor writes the same file.
    LoadAppSet(DesignerSettings::AppSetPath());
}

// State is saved first, while the objects it is gathered from still exist. The registrations are
// given back last, because page windows may still call their hosts while they are being deleted.
MainWindow::~MainWindow()
{
    SaveAppSet(DesignerSettings::AppSetPath());
    RemoveSearchHost();
    delete m_pNewDialog;
    m_pMapTimer->stop();
    writeToolboxIndex();
    m_lstShapeDefaults.clear();
    delete m_pMapTimer;
    delete m_pSplashTimer;
    // The page windows go before the shell they call back into.
    const QList<QMdiSubWindow *> windows = m_pMdiArea->subWindowList();
    // subWindowList() returned a copy, so a window that leaves the area as it is deleted does not
    // disturb the loop.
    for (QMdiSubWindow *window : windows)
        delete window;
    // The window owns these styles. qDeleteAll() frees them but leaves the old pointers in the
    // list, hence the clear() after it.
    qDeleteAll(m_lstStyles);
    m_lstStyles.clear();
    // Each host is reset only while it is still this window; one registered since then keeps its
    // place.
    if (EditorHost::Get() == this)
        EditorHost::Register(nullptr);
    if (GVDesignerHost::Get() == this)
        GVDesignerHost::Register(nullptr);
    if (ToolBoxHost::Get() == this)
        ToolBoxHost::Register(nullptr);
    if (VarManagerHost::Get() == this)
        VarManagerHost::Register(nullptr);
    // Both hooks serve this window and must not outlive it. The constructor sets them along with
    // g_mainWindow, which therefore tells whether they are still this window's own.
    if (g_mainWindow == this) {
        CHMIImageSelectDlg::SetImportHook({});
        CHMIScriptEditorDlg::SetCurrentPageSource(nullptr);
        g_mainWindow = nullptr;
    }
}

// pouName is read only after Save() has taken over the input. A name of blanks trims to empty and
// leaves the dialog open.
void MainWindow::OnNewPouOk()
{
    m_pNewDialog->Save();
    if (!m_pNewDialog->pouName.trimmed().isEmpty())
        m_pNewDialog->accept();
}

QString MainWindow::GetAppDirPath()
{
    return CGVToolBoxWnd::ProgramFolder();
}

// The folder is joined without a separator, so m_strProjectFolder must end in one: "/work/plant/"
// gives "/work/plant/pagefiles/". With an empty folder the result is the relative "pagefiles/".
QString MainWindow::GetPvgPath() const
{
    return m_strProjectFolder + QStringLiteral("pagefiles/");
}

// Follows the same rule as GetPvgPath(). ImportResources() appends bare file names, so the closing
// slash has to stay.
QString MainWindow::GetMediaPath() const
{
    return m_strProjectFolder + QStringLiteral("resfiles/");
}

// QMdiArea reports null when no window is active any more; the cast passes that on as null and
// nothing is refreshed.
void MainWindow::onWindowActivated(QMdiSubWindow *window)
{
    if (auto *child = qobject_cast<MdiChild *>(window)) {
        child->GetView()->UpdatePageCombo();
        child->GetView()->GetZoomable()->UpdateScale();
    }
}

// Null while a window outside the page area, such as a dialog, is the active one. The area is
// tested too, because the hosts are registered before m_pMdiArea is set.
MdiChild *MainWindow::activeMdiChild() const
{
    return qobject_cast<MdiChild *>(m_pMdiArea ? m_pMdiArea->activeSubWindow() : nullptr);
}

// Unlike activeMdiChild(), this still names the page window when the focus is in another window,
// so callbacks from panels and dialogs ask here.
MdiChild *MainWindow::currentMdiChild() const
{
    return qobject_cast<MdiChild *>(m_pMdiArea ? m_pMdiArea->currentSubWindow() : nullptr);
}

QGraphicsView *MainWindow::CurrentPageView() const
{
    MdiChild *child = currentMdiChild();
    return child ? child->GetView() : nullptr;
}

void MainWindow::ShowPosition(double x, double y)
{
    // Six significant digits, not six decimals: 1234.567 is shown as 1234.57 and 1234567 as
    // 1.23457e+06.
    if (m_pPositionLabel)
        m_pPositionLabel->setText(QStringLiteral("X: %1 Y: %2").arg(x, 0, 'g', 6).arg(y, 0, 'g', 6));
}

void MainWindow::SetPageNames(const QStringList &names)
{
    // The combo starts null; names reported before it is built are dropped.
    if (!m_pPageCombo)
        return;
    // Refilling is no choice of the user's: no page switch follows.
    const QSignalBlocker quiet(m_pPageCombo);
    m_pPageCombo->clear();
    m_pPageCombo->addItems(names);
}

void MainWindow::ShowCurrentPageName(const QString &name)
{
    if (!m_pPageCombo)
        return;
    const QSignalBlocker quiet(m_pPageCombo);
    // For a name not in the list findText() gives -1, which leaves the combo without a selection.
    m_pPageCombo->setCurrentIndex(m_pPageCombo->findText(name));
}

void MainWindow::ShowPageShapes(CGVPage *page)
{
    QList<CGVDrawShape *> shapes;
    // A null page fails the loop test at once, so the tree is handed an empty list.
    for (unsigned long i = 0; page && i < page->count(); ++i)
        shapes.append(page->GetObj(i));
    m_pObjectsTree->SetShapes(shapes);
    m_pObjectsTree->UpdateTree();
}

// MdiChild is itself a QMdiSubWindow, so addSubWindow() returns the same object, and entries of
// the area's window list can be cast back to MdiChild. From then on the area owns it.
MdiChild *MainWindow::createMdiChild()
{
    auto *child = new MdiChild;
    m_pLastChild = child;
    m_pLastSubWindow = m_pMdiArea->addSubWindow(child);
    // The size the window returns to when it leaves the maximized state set next.
    m_pLastSubWindow->resize(600, 400);
    child->showMaximized();
    return child;
}

void MainWindow::newFile()
{
    MdiChild *child = createMdiChild();
    child->newFile();
    child->GetView()->NewFile();
    child->show();
}

void MainWindow::newFile(const QString &name)
{
    MdiChild *child = createMdiChild();
    child->newFile(name);
    child->show();
}

// Just one suffix goes, in any case: "Pump.PVG" gives "Pump", "a.pvg.pvg" gives "a.pvg", and an
// empty path gives an empty name.
QString MainWindow::PageBaseName(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".pvg"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

bool MainWindow::LoadPageFile(MdiChild *child, const QString &path)
{
    TView *view = child->GetView();
    if (view->LoadFile(path))
        return true;
    const QString reason = view->GetModel() ? view->GetModel()->LoadError() : QString();
    const QString shown = QDir::toNativeSeparators(path);
    // The arg() with two values fills both places in one pass, so a "%2" inside the path stays
    // plain text; chained calls would replace it.
    AfxMessageBox1(reason.isEmpty() ? tr("The page file %1 cannot be opened.").arg(shown)
                                    : tr("The page file %1 cannot be opened: %2").arg(shown, reason));
    return false;
}

// Brings a file that is already shown to the front and opens a new page window only when no window
// shows it. Open(), in contrast, loads into the active window.
void MainWindow::open()
{
    const QString path = GVChooseOpenFile(this, tr("Open File"), QString(), kPageFilter);
    const QString base = PageBaseName(path);
    if (path.isEmpty() || base.isEmpty())
        return;
    const QString title = base + QStringLiteral(".pvg");
    bool found = false;
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        // The loop does not stop at the first hit: each window on this file is activated and
        // retitled.
        if (!ShowsPageFile(window, path))
            continue;
        ActivatePageWindow(window);
        window->showNormal();
        window->setVisible(true);
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->SetPageTitle(title);
        MarkPageOpen(title);
        found = true;
    }
    if (found)
        return;
    OpenPageWindow(path, base);
}

// Replaces the content of the active page window with the chosen file; without an active window
// nothing is loaded.
void MainWindow::Open()
{
    const QString path = GVChooseOpenFile(this, tr("Open File"), QString(), kPageFilter);
    if (path.isEmpty())
        return;
    // Asked only after the chooser has closed, since no page window counts as active while a
    // dialog is.
    MdiChild *child = activeMdiChild();
    if (!child)
        return;
    bool recovered = false;
    if (!LoadPageOrKeptCopy(child, path, &recovered))
        return;
    CGVDataModel *model = child->GetView()->GetModel();
    // The first page gives the scene its size; a model without pages leaves the scene's present
    // size in force.
    const GVPSize size = model->GetPageCount() ? model->GetPage(0)->GetSize() : child->GetScene()->GetSize();
    SetCurrentFile(path);
    m_strLastOpened = path;
    child->GetView()->SetCurrentFile(path);
    // Lets Save() write back without asking: it checks this flag and then takes the view's file
    // path.
    child->m_bHasFile = 1;
    child->GetView()->SetCurrentPage(0);
    child->GetScene()->SetSize(size);
    child->GetView()->UpdateSceneRect();
    // Set after the steps that fill the view and before the mark is updated. A recovered copy
    // counts as changed, because its content is not in the page file yet.
    model->SetChanged(recovered ? 1 : 0);
    child->UpdateModifiedMark();
    statusBar()->showMessage(tr("File loaded"), 2000);
    child->show();
    child->GetView()->UpdateObjectsTree();
    child->GetView()->UpdatePageCombo();
}

void MainWindow::save()
{
    Save();
}

// With a project open the page window saves itself. Without a project, or when that save returns
// false, the model is written to the window's own file, and the chooser appears only if it has
// none.
void MainWindow::Save()
{
    MdiChild *child = activeMdiChild();
    if (IsProjectOpen() && child && child->save())
        return;
    if (!child)
        return;
    QString path = child->m_bHasFile ? child->GetView()->PageFilePath() : QString();
    if (path.isEmpty()) {
        // The window's own file and flag stay as they are.
        path = GVChooseSaveFile(this, tr("Save File"), QString(), kPageFilter);
        if (path.isEmpty())
            return;
    }
    child->WriteModel(path);
}

// Writes the model to the chosen path; this method itself leaves m_strCurFile and the window's
// file flag alone.
void MainWindow::saveAs()
{
    MdiChild *child = activeMdiChild();
    if (!child)
        return;
    const QString path = GVChooseSaveFile(this, tr("Save File"), QString(), kPageFilter);
    if (!path.isEmpty())
        child->WriteModel(path);
}

void MainWindow::SetCurrentFile(const QString &path)
{
    // canonicalFilePath() resolves links and is empty for a file that does not exist, so the file
    // must be on disk before this call.
    m_strCurFile = QFileInfo(path).canonicalFilePath();
    setWindowFilePath(path);
}

// Items are found by their text, so the title needs its suffix: "main.pvg" marks an item
// "Main.pvg", while "main" marks nothing. The length test leaves out an item named just ".pvg".
// All matching items get the icon.
void MainWindow::MarkPage(const QString &title, const QString &icon)
{
    for (QTreeWidgetItemIterator it(m_pProjectTree); *it; ++it) {
        const QString text = (*it)->text(0);
        if (text.size() > 4 && text.endsWith(QLatin1String(".pvg")) && text.compare(title, Qt::CaseInsensitive) == 0)
            (*it)->setIcon(0, QIcon(icon));
    }
}

void MainWindow::MarkPageOpen(const QString &title)
{
    MarkPage(title, QStringLiteral(":/images/lc_docselect.png"));
}

void MainWindow::MarkPageClosed(const QString &title)
{
    MarkPage(title, QStringLiteral(":/images/lc_dbindexdesign.png"));
}

void MainWindow::setActiveSubWindow(QWidget *window)
{
    // A null passed on would take the active state from the current page window, as
    // setActiveSubWindow(nullptr) does.
    if (window)
        ActivatePageWindow(window);
}

void MainWindow::ActivatePageWindow(QWidget *window)
{
    m_pMdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(window));
}

void MainWindow::switchLayoutDirection()
{
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}

// A window without a file is saved even when unmodified, as its page has no file on disk yet.
void MainWindow::saveAllPages()
{
    for (QMdiSubWindow *window : m_pMdiArea->subWindowList()) {
        auto *child = qobject_cast<MdiChild *>(window);
        // A file may be newer than an unchanged window that shows it.
        if (child && (child->IsModified() || child->FilePath().isEmpty()))
            child->save();
    }
}

void MainWindow::slotTimerSplash()
{
    gfxData.CloseSplash();
}

namespace {
// The host interfaces pass plain widgets. Null or another kind of widget gives null here, and the
// callers then do nothing or return a default.
TView *pageView(QWidget *editor)
{
    return qobject_cast<TView *>(editor);
}
} // namespace

// Converts the points in place and rounds to whole scene units. At double zoom with both origins
// aligned, pixel 21 is 10.5 in the scene and is stored as 11, which MapFromScene() turns into
// pixel 22.
void MainWindow::MapToScene(QWidget *editor, GVPPoint *points, int count) const
{
    TView *view = pageView(editor);
    for (int i = 0; view && i < count; ++i) {
        const QPointF p = view->mapToScene(QPoint(points[i].x, points[i].y));
        points[i] = GVPPoint(qRound(p.x()), qRound(p.y()));
    }
}

void MainWindow::MapFromScene(QWidget *editor, GVPPoint *points, int count) const
{
    TView *view = pageView(editor);
    for (int i = 0; view && i < count; ++i)
        points[i] = GVPPoint(view->mapFromScene(QPointF(points[i].x, points[i].y)));
}

// The scene length of 20 view pixels, so the distance looks the same on screen at any zoom: 10 at
// 200 %, 40 at 50 %. Taking the difference of two mapped points cancels the scroll position.
int MainWindow::SnapDistance(QWidget *editor) const
{
    TView *view = pageView(editor);
    if (!view)
        return 20;
    return qRound(qAbs(view->mapToScene(QPoint(20, 20)).x() - view->mapToScene(QPoint(0, 0)).x()));
}

QColor MainWindow::FeedbackColor() const
{
    MdiChild *child = currentMdiChild();
    CGVPage *page = child ? child->GetView()->GetPage() : nullptr;
    // The low 24 bits are read as red, green and blue: 0xFF8000 is red 255, green 128, blue 0.
    // Without a page the feedback is chosen for white.
    const QColor background = page ? QColor(QRgb(quint32(page->GetBackgroundColor()) & 0xFFFFFF)) : QColor(Qt::white);
    return FeedbackColorFor(background);
}

int MainWindow::FeedbackPenWidth() const
{
    MdiChild *child = currentMdiChild();
    // The fallback 20 equals what SnapDistance() gives at 100 % zoom.
    return FeedbackPenWidthFor(child ? SnapDistance(child->GetView()) : 20);
}

void MainWindow::StartDragScrollMode(QWidget *editor)
{
    if (TView *view = pageView(editor))
        view->StartDragScrollMode();
}

void MainWindow::StopDragScroll(QWidget *editor)
{
    if (TView *view = pageView(editor))
        view->StopDragScroll();
}

void MainWindow::SetTrackerSize(QWidget *editor, int width, int height)
{
    TView *view = pageView(editor);
    // The tracker shape is fetched from the scene, so a view without one is left alone.
    if (!view || !view->GetScene())
        return;
    FULDrawShape *tracker = view->GetScene()->GetTrackShape();
    tracker->m_nMarginX = width;
    tracker->m_nMarginY = height;
}

// ---- resource import ----
void MainWindow::ImportResourceFiles()
{
    // This is only where the chooser opens; the copies go to GetMediaPath().
    ImportResources(GetAppDirPath() + QStringLiteral("/Image/"));
}

void MainWindow::ImportResources(const QString &startFolder)
{
    // Without a project there is no resource folder to copy into.
    if (!IsProjectOpen()) {
        GVMessageBox(this, QMessageBox::Warning, tr("Import"), tr("Open a project to import files into it."),
                     QMessageBox::Ok);
        return;
    }
    QFileDialog dialog(this, QString(), startFolder,
                       tr("Images (*.png *.avi *.jpg *.dat *.txt *.ico *.mpeg *.gif *.wav *.bmp *.emf *.mp4 *.avi "
                          "*.swf *.mpg *.mp3)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setViewMode(QFileDialog::Detail);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    const QString folder = GetMediaPath();
    // Creates the folder on the first import and succeeds if it is already there; QFile::copy()
    // does not create missing folders.
    QDir().mkpath(folder);
    QStringList failed;
    for (const QString &file : dialog.selectedFiles()) {
        // Only the file name is kept: "/pics/pump.png" lands as "resfiles/pump.png". exists()
        // follows links and is false for a broken one, so isSymLink() is asked as well.
        const QFileInfo target(folder + QFileInfo(file).fileName());
        // A file of that name already there stays as it is.
        if (target.exists() || target.isSymLink())
            continue;
        // One failure does not stop the rest; the names are gathered for a single message.
        if (!QFile::copy(file, target.filePath()))
            failed << QDir::toNativeSeparators(file);
    }
    // Refreshed before the message, so the files that were copied are listed even when others
    // failed.
    m_pProjectTree->UpdateResources(folder);
    if (!failed.isEmpty())
        GVMessageBox(this, QMessageBox::Warning, tr("Import"),
                     tr("These files could not be copied into %1:\n%2")
                         .arg(QDir::toNativeSeparators(folder), failed.join(QLatin1Char('\n'))),
                     QMessageBox::Ok);
}
// ---- end of resource import ----
