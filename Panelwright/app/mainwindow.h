#pragma once

#include "Panelwright/app/shapetypedefault.h"
#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/editor/editorhost.h"
#include "Panelwright/panels/diatreeowner.h"
#include "Panelwright/panels/toolboxhost.h"
#include "Panelwright/panels/pickerowner.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>
#include <QtWidgets/QMainWindow>

class CGVDataModel;
class CGVFillImageBox;
class CGVFillStyleCombox;
class CGVPShapeDefaultStyle;
class ColorButton;
class CWorkSpaceObj;
class DiaTreeWidget;
class DiagramScene;
class FileSystemWatcher;
class QDataStream;
class QTreeWidgetItem;
class TView;
class Drawer;
class DesignerSearchHost;
class IssuesDock;
class Issue;
class MdiChild;
class MiniMapDock;
class NewDialog;
class ObjectsTreeView;
class QAction;
class QArrowStyleCombox;
class QButtonGroup;
class QComboBox;
class QDockWidget;
class QFontComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPenCombobox;
class QPenStyleCombox;
class QPropertyEditorWidget;
class QSignalMapper;
class QTabWidget;
class QTimer;
class QToolBar;
class QWidget;
class CGVToolBoxWnd;

// The designer's main window and hub, reached through theApp().
class MainWindow : public QMainWindow,
                   public GVPageFolderProvider,
                   public GVDragModeProvider,
                   public EditorHost,
                   public GVDesignerHost,
                   public DiaTreeOwner,
                   public ToolBoxHost,
                   public PickerOwner,
                   public VarManagerHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    CWorkSpaceObj *Project() const { return m_pProject; }
    // A project is open exactly when its name is not empty.
    bool IsProjectOpen() const { return !m_strProjectName.isEmpty(); }
    QString ProjectFolder() const { return m_strProjectFolder; }
    // Shipped files are read from here; nothing is written here.
    static QString GetAppDirPath();

    // ---- toolbox pages from files ----
    // One toolbox page per non-empty name of the comma-separated list,
    // titled with its base name and read from the user's or the shipped
    // toolbox folder when the file is there.
    void OpenDrawerPages(const QString &names) override;
    // Appends the names of the toolbox index, "HMI Control.trs" first and
    // once; nothing without an index.
    void readToolboxIndex(QStringList &names);
    // The toolbox: the pages the index names, or one page "Backgrounds"
    // with a blank symbol without an index.
    void setupToolbox();
    // The index of the toolbox's pages as they are now, into the user's
    // toolbox folder; pages without a file take one under their title.
    void writeToolboxIndex();
    // ---- end of toolbox pages from files ----

    // GVPageFolderProvider
    QString GetPvgPath() const override;
    QString GetMediaPath() const override;
    bool IsProjectLoaded() const override { return IsProjectOpen(); }
    // GVDragModeProvider: the designer has no drag mode.
    bool IsDragMode() const override { return false; }
    // EditorHost
    QComboBox *ZoomComboBox() const override { return m_pZoomCombo; }
    QGraphicsView *CurrentPageView() const override;
    void ShowPosition(double x, double y) override;
    void SetPageNames(const QStringList &names) override;
    void ShowCurrentPageName(const QString &name) override;
    void ShowPageShapes(CGVPage *page) override;
    QAction *FindAction(const QString &text) const override;

    // GVDesignerHost: the editor widget is a page window's view.
    void MapToScene(QWidget *editor, GVPPoint *points, int count) const override;
    void MapFromScene(QWidget *editor, GVPPoint *points, int count) const override;
    int SnapDistance(QWidget *editor) const override;
    QColor FeedbackColor() const override;
    int FeedbackPenWidth() const override;
    // The page snapshot for drag scrolling comes with the page editor's commands.
    void StartDragScrollMode(QWidget *editor) override;
    void StopDragScroll(QWidget *editor) override;
    // Opens the content editor of the shape's kind in its page view.
    void EditShapeOnDoubleClick(QWidget *editor, CGVDrawShape *shape) override;
    void SetTrackerSize(QWidget *editor, int width, int height) override;
    void SetCurrentShape(CGVDrawShape *shape) override;
    void UpdateEditActions(int markCount) override;
    void FillObjectsTree(CGVPage *page) override;
    CGVDrawShape *CurrentShape() const { return m_pCurrentShape; }
    // A page window that goes lets the side panels drop its shapes.
    void ForgetPageShapes(const CGVDataModel *model);
    // The format toolbar shows the marked shape's values without a signal.
    void SetPenWidth(int width) override;
    void SetColorNoSignal(PickerColor which, const QColor &colour) override;
    void SetPenStyle(int style) override;
    void SetArrowStyle(int style) override;

    // ---- variable manager ----
    // The category the variable manager showed last (also the variable type
    // of its next new tag) and the value type of its next new tag.
    int m_nLastVarType = 0;
    int m_nLastValueType = 2;
    // The page view of the active page window, or null.
    TView *ActivePageView() const;
    // VarManagerHost
    int LastVarType() const override { return m_nLastVarType; }
    void SetLastVarType(int type) override { m_nLastVarType = type; }
    int LastValueType() const override { return m_nLastValueType; }
    void SetLastValueType(int type) override { m_nLastValueType = type; }
    bool CreateTagLabels(const QStringList &names) override;
    // Carries the new name into the pages of the project that name the tag,
    // open or not, after a question that lists them.
    void TagRenamed(const QString &from, const QString &to) override;
    // ---- end of variable manager ----

    // ---- symbol toolbox: dialogs and pages ----
    // ToolBoxHost: the toolbox's dialogs, run through the dialog runner.
    bool EditToolBoxSymbol(QWidget *parent, QString &title, QString &description, int &type,
                           bool &split) override;
    bool EditToolBoxStates(QWidget *parent, CGVDrawShape *shape, QString &states) override;
    void EditToolBoxProperties(QWidget *parent, CGVDrawShape *shape) override;
    bool AskToolBoxPorts(QWidget *parent, ToolBoxPortRequest &request) override;
    // A page "New Page" with one blank symbol, made current.
    void NewDrawerPage() override;
    // Takes the current page out of the toolbox when two or more are left;
    // the page is kept.
    void CloseDrawerPage() override;
    // The toolbox-file chooser; the chosen names joined by commas.
    QString ChooseToolBoxFiles(QWidget *parent) override;
    Drawer *ToolBox() const { return m_pDrawer; }
    QList<CGVToolBoxWnd *> ToolBoxPages() const { return m_lstToolBoxPages; }
    // ---- end of symbol toolbox: dialogs and pages ----

    // ---- commands ----
    // The command of that source text (the first of two "Delete"), or null.
    QAction *Command(const QString &text) const { return FindAction(text); }
    // The page-view "Delete" of the context menus.
    QAction *DeleteItemAction() const { return m_pDeleteItemAct; }
    // Commands whose operation is not built yet: present and disabled.
    QList<QAction *> PendingCommands() const { return m_setPending.values(); }
    QAction *FullScreenAction() const { return m_pFullScreenAct; }
    QAction *WindowListSeparator() const { return m_pWindowListSep; }
    QMenu *WindowMenu() const { return m_pWindowMenu; }
    QList<QMenu *> Menus() const;
    QToolBar *ToolBar(int index) const { return m_lstToolBars.value(index); }
    QFontComboBox *FontBox() const override { return m_pFontBox; }
    QComboBox *FontSizeBox() const override { return m_pFontSizeBox; }
    QPenCombobox *PenWidthBox() const { return m_pPenWidthBox; }
    QPenStyleCombox *PenStyleBox() const { return m_pPenStyleBox; }
    QArrowStyleCombox *ArrowStyleBox() const { return m_pArrowStyleBox; }
    ColorButton *TextColorButton() const { return m_pTextColorButton; }
    ColorButton *FillColorButton() const { return m_pFillColorButton; }
    ColorButton *LineColorButton() const { return m_pLineColorButton; }
    ColorButton *PatternColorButton() const { return m_pPatternColorButton; }
    CGVFillStyleCombox *FillStyleBox() const { return m_pFillStyleBox; }
    CGVFillImageBox *FillImageBox() const { return m_pFillImageBox; }
    QComboBox *PageBox() const { return m_pPageCombo; }
    QButtonGroup *ToolGroup() const { return m_pToolGroup; }
    QDockWidget *DrawingDock() const { return m_pDrawingDock; }
    MiniMapDock *MapDock() const { return m_pMiniMapDock; }
    QTimer *MapTimer() const { return m_pMapTimer; }
    QTabWidget *SideTabs() const { return m_pSideTabs; }
    QPropertyEditorWidget *PropertyEditor() const { return m_pPropertyEditor; }

    // Unchecks every drawing tool but that one and checks it.
    void CheckToolButton(int id) override;
    // "Default for New Shape": the shape's attributes become its type's.
    void AddShapeDefault(CGVDrawShape *shape) override;
    // A new shape takes the stored default of its type, if there is one.
    void ApplyShapeDefault(CGVDrawShape *shape) override;
    // A context-menu command on or off; one not built yet stays off.
    void EnableCommand(const QString &text, bool on) override;
    void OpenPageSettings(QGraphicsView *view) override;
    const QList<ShapeTypeDefault> &ShapeDefaults() const { return m_lstShapeDefaults; }

    // ---- project life cycle ----
    // Asks about the open project's unsaved changes and empties the project
    // state; false (the project stays) on Cancel or a failed save.
    bool resetProject();
    // Closes the page windows, asks about the open project's unsaved
    // changes and reads the given one, or the recovery copy autosave kept
    // of it where the engineer takes that; false when a page window or the
    // project stayed open or the file was refused.
    bool loadProject(const QString &path);
    // Whether the open project may be left: unchanged, saved on Save, or
    // given up on Discard (discarded set); false on Cancel or a failed save.
    bool MayLeaveProject(bool *discarded = nullptr);
    // Where autosave keeps the open project's unsaved data: beside its
    // data file, "<name>.dcp.autosave".
    QString ProjectRecoveryPath() const;
    // False when "main.dat" could not be written (the reason was shown).
    bool writeMainDat();
    bool writeMainDatTo(const QString &folder);
    void CreatePageFile(const QString &name) override;
    void ProjectSettings();
    void VariableManager();
    virtual void SetProjectFile(const QString &path);
    void UpdateProjectActions();
    void registerSystemVariables();
    QString ProjectName() const override { return m_strProjectName; }
    QAction *SaveProjectAction() const { return m_pSaveProjAct; }
    QAction *CloseProjectAction() const { return m_pCloseProjAct; }
    QTimer *AutoSaveTimer() const { return m_pAutoSaveTimer; }
    FileSystemWatcher *Watcher() const { return m_pWatcher; }

    // ---- saved state ----
    void readSettings();
    void writeSettings();
    void updateRecentFileActions();
    void addRecentFile(const QString &path);
    QList<QAction *> RecentFileActions() const { return m_lstRecentActs; }
    virtual void WriteAppSet(QDataStream &stream);
    virtual void ReadAppSet(QDataStream &stream);
    virtual bool SaveAppSet(const QString &path);
    virtual bool LoadAppSet(const QString &path);
    QList<CGVPShapeDefaultStyle *> &ShapeDefaultStyles() { return m_lstStyles; }
    // Find-in-files scope flags, in the order of "appset.dat".
    bool m_bFindId = true;
    bool m_bFindScript = true;
    bool m_bFindVisible = true;
    bool m_bFindBlink = true;
    bool m_bFindRotate = true;
    bool m_bFindAnimate = true;
    bool m_bFindDisable = true;
    bool m_bFindCaption = true;
    bool m_bFindInput = true;
    // Variable manager choices: value kind of a new tag, a reserved number
    // and the tag kind row.
    qint32 m_nNewTagType = 2;
    qint32 m_nReserved = 0;
    qint32 m_nVarTypeRow = 0;

    // ---- page windows ----
    bool OpenPageFile(const QString &path) override;
    // EditorHost: the folder the page files of the open project live in.
    QString PageFolder() const override { return GetPvgPath(); }
    // ---- screen layout ----
    void CollectPageItems(QList<GraphicsRectItem *> &items) override;
    GraphicsRectItem *OpenLayoutPage(const QString &path) override;
    bool LayoutScreenSize(int *width, int *height) const override;
    // The "Page Layout" window over the open page windows.
    void OpenPageLayout();
    // ---- end of screen layout ----
    MdiChild *FindMdiChild(TView *view) const;
    MdiChild *FindMdiChildByScene(DiagramScene *scene) const;
    // Saves and closes the page windows of the file; false when one stayed open.
    bool ClosePageWindow(const QString &fileName) override;
    // True when every page window agreed to close.
    bool CloseAllPageWindows();
    int SubWindowCount() const;

    MdiChild *activeMdiChild() const;
    MdiChild *currentMdiChild() const;
    QMdiArea *MdiArea() const { return m_pMdiArea; }
    MdiChild *createMdiChild();
    void SetCurrentFile(const QString &path);
    QString CurrentFile() const { return m_strCurFile; }
    void MarkPageOpen(const QString &title);
    void MarkPageClosed(const QString &title);
    void ActivatePageWindow(QWidget *window);
    void saveAllPages();

    QAction *UndoAction() const { return m_pUndoAct; }
    QAction *RedoAction() const { return m_pRedoAct; }
    QLabel *PositionLabel() const { return m_pPositionLabel; }
    DiaTreeWidget *ProjectTree() const { return m_pProjectTree; }
    ObjectsTreeView *ObjectsTree() const { return m_pObjectsTree; }
    IssuesDock *Issues() const { return m_pIssuesDock; }
    NewDialog *NewPouDialog() const { return m_pNewDialog; }

    // ---- page find and replace (mainwindowsearch.cpp) ----
    // The pages search through this window while it lives. Matching takes
    // the ignore-case flag, on at first (the dialogs' "Case sensitive"
    // box unchecked).
    bool FindText(const QString &text, const QString &pattern) const;
    // Every match replaced; a null string for an empty text or pattern. The
    // second form also changes the text it is given.
    QString ReplaceText(const QString &text, const QString &pattern, const QString &replacement) const;
    QString ReplaceText(QString &text, const QString &pattern, const QString &replacement) const;
    bool IgnoreCase() const;
    void SetIgnoreCase(bool on);

    // ---- issues dock and service members (mainwindowissues.cpp) ----
    // One line "text-detail", "-status" added when a status is given; types
    // 0, 1, 2 report severities 2, 1, 0, any other type nothing. Equal lines
    // are counted on one row.
    static void AddIssue(const QString &text, const QString &detail, int type, int category,
                         const QString &status);
    static void ClearIssues();
    // Titles of the toolbox pages in toolbox order, appended.
    void GetDrawerPageNames(QStringList &names) const override;
    // What a click / double click on a line of the dock opens.
    void IssueClicked(const Issue &issue);
    void IssueDoubleClicked(const Issue &issue);
    // The page file the line names, from the open project's page folder.
    bool OpenIssuePage(const Issue &issue);

public slots:
    // "Online Help": the shipped Doc/index.htm through the desktop.
    void ShowHelp();
    // ---- end of issues dock and service members ----

public slots:
    void newFile();
    void newFile(const QString &name);
    void open();
    void Open();
    void save();
    void Save();
    void saveAs();
    void PageSet();
    void ClosePage();
    void ZoomIn();
    void ZoomOut();
    void FitAll();
    void Undo();
    void Redo();
    void ShowDBName();
    // Path, point and table-cell commands of the active page window.
    void CloseShape();
    void EditPoint();
    void BezierInsertPoint();
    void BezierDelPoint();
    void BezierRipPoint();
    void BezierConvert();
    void BezierAngular();
    void BezierAsym();
    void BezierSym();
    void BezierClose();
    void TableMerge();
    void TableSplit();
    void TableInsert();
    void TableInsertCol();
    void TableDeleteRow();
    void TableDeleteCol();
    void pagesChanged(const QString &name);
    void about();
    void toggleFullScreen();
    void updateFullScreenAction();
    void updateWindowMenu();
    void TabWidgetWhichTabIsDown(int index);
    void buttonGroupClicked(int id);
    void scheduleMapImageUpdate();
    void redrawTimeout();
    // Connected to the project tree's click and the fill pickers' signals;
    // they change nothing.
    void updateFoldersTree() {}
    void fillStyleButtonTriggered() {}
    void fillImageButtonTriggered() {}
    void setActiveSubWindow(QWidget *window);
    void switchLayoutDirection();
    void slotFileAutoSave();
    void NewProj();
    void OpenProj();
    void openRecentFile();
    void OpenSample();
    void SaveProj();
    void SaveTotal();
    void CloseProj();
    void Styles();
    void OpenSubWindow(QTreeWidgetItem *item, int column);
    void slotTimerSplash();
    void updateMenus();
    void onWindowActivated(QMdiSubWindow *window);

    // ---- drawing tools, forwarded to the active page window ----
    void DrawSelect();
    void DrawLine();
    void DrawRoundRect();
    void DrawEllipse();
    void DrawSection();
    void DrawArc();
    void DrawPie();
    void DrawFillPoly();
    void DrawPolyline();
    void DrawPathLine();
    void DrawFillPath();
    void DrawFreeLine();
    void DrawCloseFreeLine();
    void DrawSpline();
    void DrawFillSpline();
    void DoDrawText();
    void DrawGraphics();
    void DrawLink();
    void DrawCaption();
    void DrawMeasure();
    void DrawButton();
    void DrawBezierLink();
    void DrawCornerLink();
    void DrawSimpleLink();
    void DrawRect();
    void DrawMovePath();
    void DrawWaterLine();
    void DrawWaterHigh();
    void DrawTable();
    void DrawEvent();
    void DrawReport();
    void DoRotate();
    void DoMirror();
    void DoShear();
    void DoCrook();
    void DoSlant();
    void DoStretch();
    void DoMove();
    void DoGlueEdit();
    void CloneObj();

    // ---- pages of the page file, forwarded to the active page window ----
    void AddNewPage();
    void DupPage();
    void DelPage();
    void OpenPage();
    // ---- arrange, size, spacing and display commands, forwarded to the
    // active page window ----
    void SelectAll();
    void UnMarkAll();
    void Group();
    void UnGroup();
    void EnterGroup();
    void LeaveGroup();
    void LeaveAll();
    void Combine();
    void ConnectShape();
    void Merge();
    void Substract();
    void Intersect();
    void Dismantle();
    void Dismantle2();
    void BreakShape();
    void PutToTop();
    void MoreFront();
    void MoreBack();
    void PutToBottom();
    void ReverseOrder();
    void ReverseOrder1();
    void Rotate90();
    void UnRotate90();
    void MirrorHoriz();
    void MirrorVert();
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    void AlignTop();
    void AlignMiddle();
    void AlignBottom();
    void ChangeToPath();
    void ChangePolyObj();
    void ConvertToCon();
    void SameWidth();
    void SameHeight();
    void SameSize();
    void WidthHeight();
    void SpaceVert();
    void SpaceHorz();
    void LinkVert();
    void LinkHorz();
    void Distribute();
    void ShowGrid();
    void ShowHelplines();
    void LockPage();
    void ShowVisible();
    void HelpLine();
    // "Close all snapping..." of the active page window; its check mark
    // shows that window's snapping (checked while it is off).
    void SnapEnable();
    void FollowSnapCheck();
    // ---- automatic layouts of the active page window ----
    void GraphLayout();
    void TableLayout();
    // ---- end of automatic layouts ----
    // ---- view commands of the active page window ----
    void FitSel();
    // ---- end of view commands ----
    // ---- run, release, download and upload (mainwindowrun.cpp, mainwindowtransfer.cpp) ----
    // Saves the project, lays it out with this platform's runtime in "tmp3"
    // beside the designer and starts the runtime there, detached.
    void RunNow();
    // Saves the project and writes it with the chosen platform's runtime
    // into the release folder, each step a line of the issues list.
    void OutputExe();
    // Packs the saved project and hands the archive to the download dialog.
    void DownloadFile();
    // Fetches a panel's project and unpacks it into the chosen folder.
    void UploadFile();
public:
    // Copies the tree under source into target; false at the first entry
    // that could not be copied.
    static bool copyFolder(const QString &source, const QString &target, bool overwrite);
    // Deletes everything below the folder, which stays; false when a whole
    // pass deleted nothing and something is left.
    static bool clearFolder(const QString &folder);
    QString ReleaseFolder() const { return m_strReleaseFolder; }
    QString ReleaseFileName() const { return m_strRuntimeName; }
    void SetReleaseFolder(const QString &folder) { m_strReleaseFolder = folder; }
    // Where Run lays out the project, and its runtime's file name there.
    static QString RunFolder();
    static QString RuntimeFileName(int platform);
    // The archiver's time limit in milliseconds.
    static void SetArchiverTimeout(int ms);
private:
    // A line of the issues list for a release step: text, detail, status.
    void ReportStep(const QString &text, const QString &detail, const QString &status);
    bool SaveForHandOver(bool report);
    // Before Run and Release: a project without a user who may log on is
    // said so, with the user manager offered; false when the engineer
    // cancels.
    bool OfferUsersBeforeStart();
    bool UnpackUpload(const QString &archive, const QString &target, QString *outcome);
public slots:
    // ---- end of run, release, download and upload ----

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private slots:
    // OK of the "New POU" dialog: takes the name and closes the dialog when it is not blank.
    void OnNewPouOk();

private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createPalette(QToolBar *color);
    void createStatusBar();
    // One command: its text through the window's translation context, the
    // icon under ":/images/", the shortcut and status tip; check 1 makes it
    // checkable, 2 checkable and checked.
    QAction *AddCommand(const char *text, const char *icon = nullptr, const QKeySequence &key = QKeySequence(),
                        const char *tip = nullptr, int check = 0);
    QAction *AddCommand(const char *text, const char *icon, QKeySequence::StandardKey key, const char *tip = nullptr);
    // A command whose page-view operation is not built yet: disabled, and
    // no state group enables it.
    void Pending(QAction *action);
    void FillMenu(QMenu *menu, const QStringList &entries);
    void AddToToolBar(QToolBar *bar, const QStringList &entries);
    QList<QAction *> Commands(const QStringList &texts) const;
    // Runs the command on the active page window's view, if there is one.
    void ForwardToView(void (TView::*command)());
    void SetGroupEnabled(const QList<QAction *> &group, bool enabled);
    // Connects the named command, if it exists, to the slot and lifts its pending
    // mark; a command in a state group stays disabled until its group enables it.
    void ConnectGroupedCommand(const char *text, void (MainWindow::*slot)());
    void MarkPage(const QString &title, const QString &icon);
    // The page file's name without its last ".pvg".
    static QString PageBaseName(const QString &path);
    // Loads a page file into a page window; a file that cannot be read is reported.
    bool LoadPageFile(MdiChild *child, const QString &path);
    // The file to load for the page: its recovery copy when autosave kept
    // unsaved changes newer than it and the engineer takes them (recovered
    // set), else the page; a copy not taken is removed.
    QString PageSourceToLoad(const QString &path, bool *recovered);
    // Loads the page, or its newer autosave copy where the user takes it.
    bool LoadPageOrKeptCopy(MdiChild *child, const QString &path, bool *recovered);
    // A new page window for the page file; false (reason shown) when the
    // file cannot be read.
    bool OpenPageWindow(const QString &path, const QString &base);
    // Whether the page window shows that page file: the file it was opened
    // from or saved to, or, for a window without one, the project's page of
    // its title. Another folder's page of the same name is another page.
    bool ShowsPageFile(QMdiSubWindow *window, const QString &path) const;
    // Writes the open project's data file and "main.dat" and puts it on the
    // recent list; false (reason shown) when a file could not be written.
    bool SaveOpenProject();
    // SaveOpenProject, and the project clean once it is saved.
    bool SaveProjectData();
    // The autosave period started anew; stopped when autosave is off (0).
    void RestartAutoSave();
    // Empties the project object for the next project, users included.
    void ClearProjectObject();
    void OpenProjectFile(const QString &path);
    void WatchProjectFolder();
    void OnProjectFolderChanged();
    void createRecentFileActions();
    // Builds the first page of a new project or page file and saves it.
    bool WriteFirstPage(const QString &path, bool designMode);
    QString ProjectFilePath() const;

    CWorkSpaceObj *m_pProject = nullptr;
    CGVDrawShape *m_pCurrentShape = nullptr;
    QString m_strProjectFolder;
    QString m_strProjectName;
    int m_nAutoSaveMinutes = 3;
    QTimer *m_pAutoSaveTimer = nullptr;
    QTimer *m_pSplashTimer = nullptr;
    QTimer *m_pMapTimer = nullptr;
    double m_dDxfScale = 2.0;
    QString m_strReleaseFolder;
    QString m_strRuntimeName;
    QString m_strCurFile;
    QString m_strLastOpened;
    QString m_strLastRecent;
    FileSystemWatcher *m_pWatcher = nullptr;
    QList<CGVPShapeDefaultStyle *> m_lstStyles;
    QList<QAction *> m_lstRecentActs;
    // An outside change seen while its message is up is not shown twice.
    bool m_bShowingChange = false;
    MdiChild *m_pLastChild = nullptr;
    QMdiSubWindow *m_pLastSubWindow = nullptr;

    DiaTreeWidget *m_pProjectTree = nullptr;
    ObjectsTreeView *m_pObjectsTree = nullptr;
    QPropertyEditorWidget *m_pPropertyEditor = nullptr;
    Drawer *m_pDrawer = nullptr;
    QList<CGVToolBoxWnd *> m_lstToolBoxPages;
    // The names the index gave at start, blank lines left out.
    QStringList m_lstToolboxIndex;
    QTabWidget *m_pSideTabs = nullptr;
    QMdiArea *m_pMdiArea = nullptr;
    QSignalMapper *m_pWindowMapper = nullptr;
    IssuesDock *m_pIssuesDock = nullptr;
    DesignerSearchHost *m_pSearchHost = nullptr;
    NewDialog *m_pNewDialog = nullptr;
    QLabel *m_pPositionLabel = nullptr;
    QLabel *m_pMiddleLabel = nullptr;
    QLabel *m_pRightLabel = nullptr;
    QComboBox *m_pZoomCombo = nullptr;
    QComboBox *m_pPageCombo = nullptr;
    QFontComboBox *m_pFontBox = nullptr;
    QComboBox *m_pFontSizeBox = nullptr;
    QPenCombobox *m_pPenWidthBox = nullptr;
    QPenStyleCombox *m_pPenStyleBox = nullptr;
    QArrowStyleCombox *m_pArrowStyleBox = nullptr;
    ColorButton *m_pTextColorButton = nullptr;
    ColorButton *m_pFillColorButton = nullptr;
    ColorButton *m_pLineColorButton = nullptr;
    ColorButton *m_pPatternColorButton = nullptr;
    CGVFillStyleCombox *m_pFillStyleBox = nullptr;
    CGVFillImageBox *m_pFillImageBox = nullptr;
    QList<QToolBar *> m_lstToolBars;
    QButtonGroup *m_pToolGroup = nullptr;
    QWidget *m_pPalette = nullptr;
    QDockWidget *m_pDrawingDock = nullptr;
    MiniMapDock *m_pMiniMapDock = nullptr;
    QList<ShapeTypeDefault> m_lstShapeDefaults;

    QMenu *m_pFileMenu = nullptr;
    QMenu *m_pEditMenu = nullptr;
    QMenu *m_pProjectMenu = nullptr;
    QMenu *m_pAlignMenu = nullptr;
    QMenu *m_pFormatMenu = nullptr;
    QMenu *m_pWindowMenu = nullptr;
    QMenu *m_pHelpMenu = nullptr;
    // Every command by its source text; the first of two equal texts.
    QHash<QString, QAction *> m_hashCommands;
    QSet<QAction *> m_setPending;
    // The enabled-state groups: project open, page window active, selection.
    QList<QAction *> m_lstProjectActs;
    QList<QAction *> m_lstWindowActs;
    QList<QAction *> m_lstSelectionActs;
    QAction *m_pWindowListSep = nullptr;
    QAction *m_pFullScreenAct = nullptr;
    QAction *m_pDeleteItemAct = nullptr;
    QAction *m_pColorGroupAct = nullptr;
    QAction *m_pExitAct = nullptr;
    QAction *m_pUndoAct = nullptr;
    QAction *m_pRedoAct = nullptr;
    QAction *m_pSaveProjAct = nullptr;
    QAction *m_pCloseProjAct = nullptr;

    // ---- clipboard commands ----
public slots:
    void Copy();
    void Cut();
    void Paste();
    void DeleteObj();
    void DeleteObjItem();
    void DeleteItem();

private:
    void InstallSearchHost();
    void RemoveSearchHost();
    void ConnectClipboardCommands();
    // Cut, Copy and both Delete commands follow the marks of the active page.
    void EnableClipboardCommands(int markCount);
    // ---- end of clipboard commands ----
    // ---- HTML site export and web preview (mainwindowhtml.cpp) ----
public slots:
    void exportPageHtml();
    void previewPageInBrowser();

private:
    void ConnectHtmlCommands();
    // ---- end of HTML site export and web preview ----

    // ---- printing, design mode and test commands ----
public slots:
    void printPage();
    void PrintPreview();
    void printPagePdf();
    // The action's check follows the active page's mode.
    void DesignMode();
    void OnTest1();
    void OnTest();

private:
    void ConnectPrintCommands();
    // ---- end of printing, design mode and test commands ----

    // ---- project-wide commands: find and replace in the page files, the
    // screen resolution, resource import and options (mainwindowfiles.cpp) ----
public slots:
    void FindInFiles();
    void ReplaceInFiles();
    void UpdateScreen();
    void ImportImage();
    void OptionSet();

public:
    // The page files of a folder as the project-wide commands visit them:
    // files only, hidden ones included, links left out, smallest first and
    // equal sizes in descending name order; those whose suffix is "pvg" in
    // any case, as absolute paths.
    static QStringList ProjectPageFiles(const QString &folder);
    // The nine scope flags as the page search takes them: identifiers,
    // captions, scripts, input values, animation, visibility, disable,
    // blink, rotation.
    QList<int> FindScopeList() const;
    // The last pattern and search mode of the find dialogs, for this run.
    QString m_strFindText;
    int m_nFindMode = 0;
    int AutoSaveMinutes() const { return m_nAutoSaveMinutes; }

private:
    void ConnectProjectFileCommands();
    void ImportResources(const QString &startFolder);
    void SetMiddleText(const QString &text);
    // ---- end of project-wide commands ----

    // ---- export and import commands, forwarded to the active page window ----
public slots:
    void ExportSvg();
    void ExportImage();
    void ExportDXF();
    void SaveSymbol();
    void LoadSymbol();
    void ImportSvg();
    void ImportDXF();

private:
    void ConnectExportCommands();
    // ---- end of export and import commands ----
    // ---- text, line, colour and fill format handlers (mainwindowformat.cpp) ----
public:
    void ShowFontSize(int size) override;
    // PickerOwner: the colour combos and fill pickers of the format toolbars.
    void OnColorComboChanged(int kind, const QColor &colour) override;
    void OnFillStyleChanged(int kind, int style) override;
    void OnFillImageChanged(int kind, int index) override;
    // The colour the screen colour picker stored last; the colour buttons'
    // "Pick Color" clears it before a run and applies it after a pick.
    QColor pickedColor;

public slots:
    void textButtonTriggered(const QColor &colour);
    void fillButtonTriggered(const QColor &colour);
    void lineButtonTriggered(const QColor &colour);
    void patternButtonTriggered(const QColor &colour);
    void lineWidthChanged(int width);
    void lineTypeChanged(int style);
    void arrowTypeChanged(int index);
    void currentFontChanged(const QFont &font);
    void fontSizeChanged(const QString &size);
    void FontBold();
    void FontItalic();
    void FontUnderline();
    void TextLeft();
    void TextCenter();
    void TextRight();
    void TextTop();
    void TextMiddle();
    void FontBig();
    void FontSamll();

private:
    void handleFontChange();
    void ConnectFormatCommands();
    // ---- end of text, line, colour and fill format handlers ----

    // ---- duplication commands, forwarded to the active page window ----
public slots:
    void DupSet();
    void RotateDup();
    // "import xml": the page view's master-library import.
    void DoGradient();

private:
    void ConnectDupCommands();
    // Both follow the marks of the active page.
    void EnableDupCommands(int markCount);
    // ---- end of duplication commands ----

    // ---- shape behaviour, port and tag-link commands ----
public slots:
    void StateDesign();
    void CompDesign();
    void ReName();
    void PageCondition();
    void PortSet();
    void NewPort();
    void ClearLinks();
    void QuickValues();

private:
    void ConnectBehaviourCommands();
    // ---- end of shape behaviour, port and tag-link commands ----

    // ---- shape settings and content editors ----
public slots:
    void ChangeText();
    void ChangeImage();

public:
    QString MediaFolder() const override { return GetMediaPath(); }
    double DxfScale() const override { return m_dDxfScale; }

private:
    void ConnectContentCommands();
    // ---- end of shape settings and content editors ----
    // ---- shape settings, defaults, selection, group colours and search ----
public slots:
    void ShapeProp();
    void EditProp();
    void AddAsDefault();
    void AdvSelect();
    void ChangeGroupColor();
    void FindShape();

private:
    void ConnectPropCommands();
    // ---- end of shape settings, defaults, selection, group colours and search ----

    // ---- colour theme and the style table ----
public slots:
    void ColorTheme();

public:
    QList<CGVPShapeDefaultStyle *> *ShapeStyles() override { return &m_lstStyles; }

private:
    void ConnectThemeCommands();
    // ---- end of colour theme and the style table ----

    // ---- resource import ----
public:
    // Copies the files the engineer picks into the project's resource
    // folder (a name already there is kept) and lists them in the project
    // tree; failures are reported. The picture dialog's Import runs it.
    void ImportResourceFiles();
    // ---- end of resource import ----
};

// The designer's main window; null before it is built and after it is gone.
MainWindow *theApp();
