#pragma once

#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtWidgets/QMainWindow>

class CWorkSpaceObj;
class DiaTreeWidget;
class Drawer;
class IssuesDock;
class MdiChild;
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
    void slotTimerSplash();
    void updateMenus();
    void onWindowActivated(QMdiSubWindow *window);

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *) override {}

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
};

// The designer's main window; null before it is built and after it is gone.
MainWindow *theApp();
