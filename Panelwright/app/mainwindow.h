#pragma once

#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtWidgets/QMainWindow>

class CGVPShapeDefaultStyle;
class CWorkSpaceObj;
class DiaTreeWidget;
class DiagramScene;
class FileSystemWatcher;
class QDataStream;
class QTreeWidgetItem;
class TView;
class Drawer;
class IssuesDock;
class MdiChild;
class NewDialog;
class ObjectsTreeView;
class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPropertyEditorWidget;
class QSignalMapper;
class QTabWidget;
class QTimer;
class CGVToolBoxWnd;

// The designer's main window and hub, reached through theApp().
class MainWindow : public QMainWindow,
                   public GVPageFolderProvider,
                   public GVDragModeProvider,
                   public EditorHost,
                   public GVDesignerHost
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
    void ShowPageShapes(CGVPage *page) override;

    // GVDesignerHost: the editor widget is a page window's view.
    void MapToScene(QWidget *editor, GVPPoint *points, int count) const override;
    void MapFromScene(QWidget *editor, GVPPoint *points, int count) const override;
    int SnapDistance(QWidget *editor) const override;
    QColor FeedbackColor() const override;
    int FeedbackPenWidth() const override;
    // The page snapshot for drag scrolling comes with the page editor's commands.
    void StartDragScrollMode(QWidget *editor) override;
    void StopDragScroll(QWidget *editor) override;
    // The per-kind edit dialogs come with their own commands.
    void EditShapeOnDoubleClick(QWidget *, CGVDrawShape *) override {}
    void SetTrackerSize(QWidget *editor, int width, int height) override;
    void SetCurrentShape(CGVDrawShape *shape) override { m_pCurrentShape = shape; }
    void UpdateEditActions(int) override {}
    void FillObjectsTree() override;
    CGVDrawShape *CurrentShape() const { return m_pCurrentShape; }

    // ---- project life cycle ----
    // Saves the open project and empties the project state; false (the
    // project stays) when the save failed.
    bool resetProject();
    // Closes the page windows, saves the open project and reads the given
    // one; false when a page window stayed open or the file was refused.
    bool loadProject(const QString &path);
    // False when "main.dat" could not be written (the reason was shown).
    bool writeMainDat();
    bool writeMainDatTo(const QString &folder);
    void CreatePageFile(const QString &name);
    void ProjectSettings();
    void VariableManager();
    virtual void SetProjectFile(const QString &path);
    void UpdateProjectActions();
    void registerSystemVariables();
    QString ProjectName() const { return m_strProjectName; }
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
    bool OpenPageFile(const QString &path);
    MdiChild *FindMdiChild(TView *view) const;
    MdiChild *FindMdiChildByScene(DiagramScene *scene) const;
    void ClosePageWindow(const QString &fileName);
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

public slots:
    void newFile();
    void newFile(const QString &name);
    void open();
    void Open();
    void save();
    void Save();
    void saveAs();
    void PageSet();
    void ZoomIn();
    void ZoomOut();
    void FitAll();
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

protected:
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
    void createStatusBar();
    void MarkPage(const QString &title, const QString &icon);
    // The page file's name without its last ".pvg".
    static QString PageBaseName(const QString &path);
    // Loads a page file into a page window; a file that cannot be read is reported.
    bool LoadPageFile(MdiChild *child, const QString &path);
    // A new page window for the page file; false (reason shown) when the
    // file cannot be read.
    bool OpenPageWindow(const QString &path, const QString &base);
    // Writes the open project's data file and "main.dat" and puts it on the
    // recent list; false (reason shown) when a file could not be written.
    bool SaveOpenProject();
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
    QAction *m_pRecentSeparator = nullptr;
    // An outside change seen while its message is up is not shown twice.
    bool m_bShowingChange = false;
    MdiChild *m_pLastChild = nullptr;
    QMdiSubWindow *m_pLastSubWindow = nullptr;

    DiaTreeWidget *m_pProjectTree = nullptr;
    ObjectsTreeView *m_pObjectsTree = nullptr;
    QPropertyEditorWidget *m_pPropertyEditor = nullptr;
    Drawer *m_pDrawer = nullptr;
    QList<CGVToolBoxWnd *> m_lstToolBoxPages;
    QTabWidget *m_pSideTabs = nullptr;
    QMdiArea *m_pMdiArea = nullptr;
    QSignalMapper *m_pWindowMapper = nullptr;
    IssuesDock *m_pIssuesDock = nullptr;
    NewDialog *m_pNewDialog = nullptr;
    QLabel *m_pPositionLabel = nullptr;
    QLabel *m_pMiddleLabel = nullptr;
    QLabel *m_pRightLabel = nullptr;
    QComboBox *m_pZoomCombo = nullptr;
    QComboBox *m_pPageCombo = nullptr;

    QMenu *m_pFileMenu = nullptr;
    QMenu *m_pEditMenu = nullptr;
    QMenu *m_pProjectMenu = nullptr;
    QMenu *m_pWindowMenu = nullptr;
    QAction *m_pNewAct = nullptr;
    QAction *m_pOpenAct = nullptr;
    QAction *m_pSaveAct = nullptr;
    QAction *m_pSaveAsAct = nullptr;
    QAction *m_pExitAct = nullptr;
    QAction *m_pUndoAct = nullptr;
    QAction *m_pRedoAct = nullptr;
    QAction *m_pZoomInAct = nullptr;
    QAction *m_pZoomOutAct = nullptr;
    QAction *m_pFitAllAct = nullptr;
    QAction *m_pPageSetAct = nullptr;
    QAction *m_pCloseAct = nullptr;
    QAction *m_pNewProjAct = nullptr;
    QAction *m_pOpenProjAct = nullptr;
    QAction *m_pSaveProjAct = nullptr;
    QAction *m_pCloseProjAct = nullptr;
    QAction *m_pSaveTotalAct = nullptr;
    QAction *m_pOpenSampleAct = nullptr;
    QAction *m_pStylesAct = nullptr;
};

// The designer's main window; null before it is built and after it is gone.
MainWindow *theApp();
