#pragma once

#include "Panelwright/editor/mapview.h"
#include "kernel/geometry/containersorter.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvxhostview.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvmouseevent.h"

#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtCore/QString>
#include <QtCore/QTimer>

class CGVDataModel;
class CGVDrawShape;
class CGVDrawView;
class CGVGroupShape;
class CGVUndoAction;
class FANY;
class CGVPage;
class CHMISearchDlg;
class GVPHdl;
class QAction;
class QColor;
class QFont;
class QMenu;
class QPrinter;
class QSize;
class QStringList;
class DiagramScene;
class GVXNewTableShape;
class QImage;
class QKeyEvent;
class QtCornerBox;
class QtRuleBar;
class YPLContainer;
class YPLXPolygon;
class YPLXPolyPolygon;

// The page editor view behind every page window: a zoomable view over the
// window's page scene that paints the page through the kernel's draw view,
// keeps its rulers in step, shows the page from a snapshot while a scroll
// bar is dragged and runs the timers its shapes register.
class TView : public MapView, public GVXHostView, public GVDesignerEditor
{
    Q_OBJECT
public:
    TView(DiagramScene *scene, QWidget *parent = nullptr);
    explicit TView(QWidget *parent = nullptr);
    ~TView() override;

    DiagramScene *GetScene() const;
    CGVDataModel *GetModel() const;
    CGVDrawView *GetDrawView() const;
    // The page the kernel view shows, or null.
    CGVPage *GetPage() const;
    // (0, 0, width, height) of the page shown; empty without one.
    CRect GetPageRect() const;
    QRectF GetPageRectF() const;
    GVPSize GetPageSize() const;
    void UpdateSceneRect();
    void Redraw();
    void RedrawRect(const GVPRect &rect);
    void UpdateRulers();
    QtRuleBar *HorizontalRuler() const { return m_hRuler; }
    QtRuleBar *VerticalRuler() const { return m_vRuler; }
    QtCornerBox *CornerBox() const { return m_cornerBox; }

    // Viewport pixels and scene units, in place; scene points are rounded.
    void MapToScene(CPoint *points, int count) const;
    void MapFromScene(CPoint *points, int count) const;
    void MapFromScene(CPoint *a, CPoint *b) const;
    void MapFromScene(YPLXPolyPolygon &polygons) const;
    void MapFromScene(YPLXPolygon &polygon) const;

    void ZoomIn();
    void ZoomOut();
    virtual void StepZoomIn();
    virtual void StepZoomOut();
    // Centres on the point at the scale, never below 1/64.
    virtual void ZoomAt(const CPoint &point, double scale);
    virtual void FitRect(const CRect &rect);
    // Centres and lets the scroll bars run past the scene's edge.
    Q_INVOKABLE void centerOn(const QPointF &point);

    void Undo();
    void Redo();
    // The main window's Undo and Redo follow the document's undo lists.
    void UpdateUndoActions();
    // The whole page in the view.
    void FitAll();

    // Page files: an untitled start, loading, and the file shown.
    void NewFile();
    // False when the file could not be read; the view then keeps the model
    // and the file it had, and the model says why (LoadError).
    bool LoadFile(const QString &path);
    void SetCurrentFile(const QString &path);
    QString GetFileName() const;
    QString CurrentFile() const { return m_currentFile; }
    // The file name with the modified placeholder.
    QString ViewTitle() const { return m_title; }
    QString PageFilePath() const { return m_pageFilePath; }
    bool IsUntitled() const { return m_untitled; }
    // Shows that page of the model (0xFFFF the first, past the end the
    // last); true when it switched.
    bool SetCurrentPage(int number);
    // The page of that name; names shorter than two characters are ignored
    // and an unknown name shows the first page.
    void SwitchPageByName(const QString &name);
    void UpdatePageCombo();

    // Shape timers: the Qt timer's id, recorded against the shape.
    int RegisterTimerEvent(CGVDrawShape *shape, int periodMs) override;
    void UnregisterTimerEvent(int timerId) override;
    void DoTimerEvent(const int &timerId) override;
    int ShapeTimerCount() const { return m_shapeTimers.size(); }

    // The page scaled into the image, centred on green.
    void DrawMiniMap(QImage *image, int width, int height);
    // The page's picture of (width + 2) x (height + 2) used while scrolling.
    void MakePageSnapshot();
    void StartDragScrollMode();
    void StopDragScroll();
    const QImage *ScrollSnapshot() const { return m_scrollSnapshot; }
    virtual GVPRect UnionBoundRect(const QList<CGVDrawShape *> &shapes) const;
    QTimer *AutoScrollTimer() { return &m_autoScrollTimer; }

    // GVDesignerEditor: what the kernel's designer members ask of the editor.
    CGVBaseView *EditorKernelView() const override;
    bool InvalidateScene(const GVPRect *rect) override;

    // Path, point and table-cell commands
    // Closing or opening the first marked path (open by 8), the one marked
    // path (open by 12); the frame handles against the point handles.
    void CloseShape();
    void BezierClose();
    void EditPoint();
    // 1001 moves points, 1002 inserts them where a marked path is pressed.
    void BezierInsertPoint();
    int BezierMode() const { return m_bezierMode; }
    // The marked points of the marked paths.
    void BezierDelPoint();
    void BezierRipPoint();
    void BezierConvert();
    void BezierAngular();
    void BezierAsym();
    void BezierSym();
    // The one marked shape when it is a table, else null.
    GVXNewTableShape *GetMarkedTable() const;
    // On the marked table's selected cells, one undo step each.
    void TableMerge();
    void TableInsert();
    void TableInsertCol();
    void TableDeleteRow();
    void TableDeleteCol();
    void TableSplit();
    // The view's modeless shape search window.
    CHMISearchDlg *SearchDialog() const { return m_searchDialog; }

signals:
    void positionChanged(int x, int y);
    // An edit of the page has ended (the undo actions were brought up to
    // date): whoever shows its modified mark looks again.
    void editEnded();
    void mMousePress(int x, int y);

public slots:
    void StartDragScroll();
    void EndDragScroll();
    void onScrollTimeout();
    void setVisualisationMode();
    void setSelectionMode();

protected:
    void OnViewRectChanged() override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void paintEvent(QPaintEvent *e) override;
    // The page's picture and an opaque background cover all the viewport
    // shows, so it lays down no background first.
    bool PaintsWholeViewport() const;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void timerEvent(QTimerEvent *e) override;


    // ---- Mouse routing and drawing tools ----
public:
    // The shape tools: each arms its shape type for the next gesture.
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
    // The handle modes of the marked shapes.
    void DoRotate();
    void DoMirror();
    void DoShear();
    void DoCrook();
    void DoSlant();
    void DoStretch();
    void DoMove();
    // Port (glue point) editing on and off.
    void DoGlueEdit();
    // Hand scrolling on and off.
    void CloneObj();
    // All snapping of the page off and on again ("Close all snapping...",
    // checked while it is off).
    void SnapEnable();
    bool IsSnapEnabled() const;
    // The common tail of arming a tool.
    void SetTool(int typeId);
    virtual void setShapeCreateType(int typeId);
    // Stores the open in-place editor's text (one undo step when it changed)
    // and closes it.
    void EndInPlaceEdit();
    // Whether an open in-place editor holds text its shape does not have yet.
    bool IsInPlaceTextChanged() const;
    // EndInPlaceEdit before the page is written; a box that had the keyboard
    // hands it back to the view.
    void EndInPlaceEditToSave();
    // The open in-place box ends its edit when the keyboard focus leaves it
    // for good: a click elsewhere, a dialog, a menu command.
    void WatchEditBox();
    virtual void EndEditing(int flags, CPoint point);
    virtual void EndWidgetEdit(int flags, CPoint point);
    // The pointer over a scene point; the event's code, or none.
    virtual void UpdatePointer(const CPoint &point, const MouseEvent *event);
    virtual int OnReleaseHook(const MouseEvent &event, const CPoint &point);
    virtual int OnGlueRelease(const MouseEvent &event, const CPoint &point);

    // Tool families and their handlers; each returns whether it used the event.
    virtual void SetNewShapeAttributes(CGVDrawShape *shape);
    virtual bool OnPressBase(const MouseEvent &event, const CPoint &point);
    virtual bool OnMoveBase(const MouseEvent &event, const CPoint &point);
    virtual bool OnDoubleClickBase(const MouseEvent &event, const CPoint &point);
    virtual bool OnSelectPress(const MouseEvent &event, const CPoint &point);
    virtual bool OnSelectMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnSelectRelease(const MouseEvent &event, const CPoint &point);
    virtual bool OnConstructPress(const MouseEvent &event, const CPoint &point);
    virtual bool OnConstructMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnConstructRelease(const MouseEvent &event, const CPoint &point);
    virtual bool OnRectPress(const MouseEvent &event, const CPoint &point);
    virtual bool OnRectMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnRectRelease(const MouseEvent &event, const CPoint &point);
    virtual bool OnPathPress(const MouseEvent &event, const CPoint &point);
    virtual bool OnPathMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnPathRelease(const MouseEvent &event, const CPoint &point);
    virtual bool OnGluePress(const MouseEvent &event, const CPoint &point);
    virtual bool OnGlueMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnArcPress(const MouseEvent &event, const CPoint &point);
    virtual bool OnArcMove(const MouseEvent &event, const CPoint &point);
    virtual bool OnArcRelease(const MouseEvent &event, const CPoint &point);
    virtual bool IsRectTool(int toolId) const;
    virtual bool IsPathTool(int toolId) const;
    virtual bool IsArcTool(int toolId) const;
    virtual bool IsSelectTool(int toolId) const;

    int ToolId() const { return m_toolId; }
    int CreateType() const { return m_createType; }
    int Gesture() const { return m_gesture; }
    CGVDrawShape *EditShape() const { return m_editShape; }
    CGVDrawShape *WidgetShape() const { return m_widgetShape; }
    CRect PortHighlight() const { return m_portHighlight; }
    CPoint MouseDownPos() const { return m_mouseDownPos; }
    CPoint PasteAnchor() const { return m_pasteAnchor; }
    // The symbol that follows the mouse until it is placed (gesture 6); the
    // view owns it.
    void SetFloatingSymbol(CGVGroupShape *symbol);
    CGVGroupShape *FloatingSymbol() const { return m_floatingSymbol; }
    const QCursor &RotateCursor() const { return m_rotateCursor; }
    const QCursor &LineCursor() const { return m_lineCursor; }
    const QCursor &PortCursor() const { return m_portCursor; }
    const QCursor &TableRowCursor() const { return m_tableRowCursor; }
    const QCursor &TableColumnCursor() const { return m_tableColumnCursor; }
    // The context menu and the state menu as the last right release or
    // state-button press built them; they run through the dialog runner's
    // menu hook so that tests can answer them.
    QMenu *BuildContextMenu();
    QMenu *BuildStateMenu();

public slots:
    void slot_show_groupname(QAction *action);
    void handleGeometryChange();

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void MakeCursors();
    bool IsDesignMode() const;
    MouseEvent MakeMouseEvent(QMouseEvent *e, const CPoint &point, quint16 clicks) const;
    CPoint ScenePoint(QMouseEvent *e, bool exact) const;
    // Applies Ctrl, Shift and Alt of one gesture to the kernel view.
    void ApplyGestureModifiers(const MouseEvent &event);
    // The stored switches again once the gesture is over.
    void RestoreGestureModifiers();
    void ArmTool(int typeId);
    void SetDragModeIfChanged(int mode);
    CGVDrawShape *ShapeUnder(const CPoint &point) const;
    // A connection port of a marked shape within the tolerance of the point.
    bool MarkedPortAt(const CPoint &point, int tolerance, CPoint *port) const;
    bool TablePress(GVXNewTableShape *table, const CPoint &point);
    void DesignPress(QMouseEvent *e);
    void TestPress(QMouseEvent *e);
    void DesignMove(QMouseEvent *e, const MouseEvent &event, const CPoint &point);
    void DesignRelease(QMouseEvent *e);
    void DesignDoubleClick(QMouseEvent *e);
    void UpdateMoveCursor(QMouseEvent *e, const CPoint &point);
    void UpdatePortHighlight(const CPoint &point, bool shapeUnder);
    void ShowContextMenu(const QPoint &global);
    void ShowStateMenu(const QPoint &global);
    void AddOperatorEntries(QMenu *menu);
    // Object mode of the select press: marking, entering groups, dragging.
    bool SelectObjectRule(const MouseEvent &event, const CPoint &point);

    GVXNewTableShape *m_tableShape = nullptr;
    CPoint m_gesturePoint = CPoint(0, 0);
    int m_gestureIndex = 0;
    int m_createType = 0;
    int m_pressCreateType = 0;
    quint16 m_toolId = 1003;
    int m_gesture = 0;
    CPoint m_mouseDownPos = CPoint(0, 0);
    bool m_actionPending = false;
    GVPHdl *m_pressHandle = nullptr;
    bool m_autoLinkTool = false;
    // Object or point mode as the select press found it.
    bool m_selectPointMode = false;
    // The snap, orthogonal and centre switches as they stood before the
    // gesture's modifiers changed them.
    bool m_modifiersApplied = false;
    quint16 m_storedSnap = 0;
    // The press on the rotate handle turned the handles to rotation.
    bool m_rotateByHandle = false;
    QCursor m_rotateCursor;
    QCursor m_anchorCursor;
    QCursor m_lineCursor;
    QCursor m_portCursor;
    QCursor m_tableRowCursor;
    QCursor m_tableColumnCursor;
    QPointF m_panAnchor;
    int m_savedDragMode = 0;
    CGVGroupShape *m_floatingSymbol = nullptr;
    CPoint m_pasteAnchor = CPoint(100, 160);
    CPoint m_pasteOffset = CPoint(0, 0);
    CGVDrawShape *m_widgetShape = nullptr;
    CGVDrawShape *m_editShape = nullptr;
    // ---- end of mouse routing and drawing tools ----

private:
    void InitDocument();
    void MakeRulers();

    // GVXHostView: the designer neither animates nor runs scripts.
    void OnDataChange(CGVDrawShape *) override {}
    void DoAllExpresses(CGVDrawShape *, const QString &) override {}
    int DoBlinkShape(CGVDrawShape *, const QString &) override { return 1; }
    void DoCurrentValueChange(CGVDrawShape *, const double &) override {}
    void DoEventDragSlider(CGVDrawShape *, const double &) override {}
    void Highlit(CGVDrawShape *) override {}
    void DoAfterTextEnter(CGVDrawShape *, QString &) override {}

    // Guarded: the scene may go before the view, whose destructor still asks
    // for its page.
    QPointer<DiagramScene> m_scene;
    QtRuleBar *m_hRuler = nullptr;
    QtRuleBar *m_vRuler = nullptr;
    QtCornerBox *m_cornerBox = nullptr;
    int m_currentPage = -1;
    QString m_pageFilePath;
    QMap<int, CGVDrawShape *> m_shapeTimers;
    CRect m_portHighlight = CRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    QString m_currentFile;
    QString m_title;
    bool m_untitled = true;
    bool m_updatingPages = false;
    bool m_leftDown = false;
    QTimer m_autoScrollTimer;
    QImage *m_scrollSnapshot = nullptr;
    // The part of the page last handed to the kernel for painting.
    QRect m_lastExposed;

    // Path, point and table-cell commands
    void ClosePath(const QString &title, long openDistance);
    // One undo step of a table command on the marked table.
    template <typename Operation>
    void ChangeMarkedTable(const QString &title, Operation operation);
    int m_bezierMode = 1001;
    CHMISearchDlg *m_searchDialog = nullptr;

    // ---- pages of the page file ----
public:
    // A page of the scene's size holding one ellipse, shown; no undo step.
    void AddNewPage();
    // The page chosen in the duplicate dialog copied to the end and shown.
    void DupPage();
    // The current page removed after a question; never the last one.
    void DelPage();
    // Opens the page files that the marked shape's left-click actions
    // (code 12) name; only bare names inside the page folder are taken.
    void OpenPage();
    // The page file path of an action's argument, or empty when the name
    // is not a bare file name inside the folder.
    static QString SafePageFilePath(const QString &folder, const QString &name);

private:
    // The selector's current entry made the last page.
    void ShowLastPageInSelector();
    // ---- end of pages of the page file ----
public:
    // ---- Arrange, size, spacing and display commands ----
    // On the marked shapes; a change is one undo step, then the scene is
    // redrawn.
    void SelectAll();
    void UnMarkAll();
    void Group();
    void UnGroup();
    void EnterGroup();
    void LeaveGroup();
    void LeaveAll();
    // Enables "Group" for a selection, "Ungroup" and "Enter group editing"
    // for one marked group.
    void UpdateGroupActions(int markCount);
    void Combine();
    void ConnectShape();
    void Merge();
    void Substract();
    void Intersect();
    void Dismantle();
    void Dismantle2();
    // Only when the marked shapes can be broken into lines.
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
    // The width, height or both of the Ctrl+clicked marked shape, else of
    // the one marked last; two marks at least.
    void SameWidth();
    void SameHeight();
    void SameSize();
    // Each marked shape's height becomes its width.
    void WidthHeight();
    // Three marks at least: equal gaps (the outer shapes stay) or edge to
    // edge (the first stays), by the centres' order.
    void SpaceVert();
    void SpaceHorz();
    void LinkVert();
    void LinkHorz();
    // The spacing dialog, then the kernel's distribution.
    void Distribute();
    void ShowGrid();
    void ShowHelplines();
    // No drag of marked shapes starts while the page is locked.
    void LockPage();
    bool IsPageLocked() const;
    // Every shape of the page visible again; groups are not entered.
    void ShowVisible();
    // A point or guide line at (0, 0), as the help-line dialog chooses.
    void HelpLine();

private:
    template <typename Operation>
    void OnMarked(Operation operation);
    void SameSizeAs(const QString &title, bool width, bool height);
    void SpaceMarked(const QString &title, bool vertical, bool edgeToEdge);
    // ---- end of arrange, size, spacing and display commands ----
    // ---- Page switching, fit commands and view queries ----
public:
    // Zooms to the one marked shape's snap rectangle; nothing with none or
    // several marked.
    void FitSel();
    // The viewport's area in scene units.
    QRectF GetVisibleSceneRect() const;
    GVPRect GetVisibleLogicRect() const;
    // The shown page with its shapes at page size, whatever the zoom; the
    // caller owns it. Null without a page.
    QImage *GrabPageImage();
    // Scene length of 10 viewport pixels, at least 8.
    int GetHandleSceneSize() const;

private:
    CGVPage *m_shownPage = nullptr;
    // While set, the background painting paints the whole page, not only
    // its visible part.
    bool m_grabbingPage = false;
    // ---- end of page switching, fit commands and view queries ----
    // ---- Clipboard and keyboard ----
public:
    // The marked shapes onto the system clipboard, in the shapes' own form.
    void Copy();
    void Cut();
    // Deletes what is marked (shapes, points or glue points).
    void DeleteObj();
    // Shapes, a picture or a text from the clipboard, as one undo step.
    void Paste();
    CPoint PasteOffset() const { return m_pasteOffset; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    // Keys Qt would never hand to keyPressEvent (Tab goes to the scene and
    // the focus chain, Space to the window): the event filter passes them.
    bool TakesKeyFirst(const QKeyEvent *e) const;
    // The key reaches the shapes as typed text.
    void TypeKey(QKeyEvent *e);
    void ArrowScroll(QKeyEvent *e);
    void Nudge(QKeyEvent *e, int dx, int dy);
    void NudgeHandle(GVPHdl *handle, int dx, int dy, bool shift);
    void MakeSceneRectVisible(const GVPRect &rect);
    // The scene rectangle the marked shapes may be moved within.
    GVPRect MoveLimit() const;
    bool PasteImage(const QImage &image);
    bool PasteText(const QString &text);
    bool PasteShapes(const QByteArray &bytes);
    // Inserts a shape a paste made, unique name and undo record included.
    void InsertPasted(CGVDrawShape *shape);
    // ---- end of clipboard and keyboard ----
    // ---- HTML site export and web preview ----
public:
    // Every page of the page file as a static HTML site in the folder the
    // export dialog names; the index is opened when all files were written.
    void exportPageHtml();
    // The current page as an SVG document, "orvpreview.html" in a private
    // temporary folder of the program's, opened with the desktop.
    void previewPageInBrowser();
    // The script library copied into every exported site.
    static QString HtmlScriptLibrary();
    static void SetHtmlScriptLibrary(const QString &path);
    // ---- end of HTML site export and web preview ----
    // ---- Printing, design mode and test commands ----
public:
    // The print dialog, then the page in sheet-sized tiles as they are.
    void printPage();
    // The preview dialog, painted by printPreview.
    void PrintPreview();
    // A chosen PDF file: the page on one sheet, fitted.
    void printPagePdf();
    // The tile of the printer's sheet in device pixels; rounded down to
    // multiples of 16 when asked.
    static QSize PrintTileSize(QPrinter *printer, bool round16);
    // Tiles of that size the page is cut into, row by row; at least one.
    static int PrintTileCount(const GVPSize &page, const QSize &tile);
    // Design mode off (test mode: mouse input reaches the shapes) and on.
    void DesignMode();
    // Joins the first ports of the two marked shapes by a connector.
    void OnTest1();
    // Two rectangles with ports, a picture, and a connector between them.
    void OnTest();

public slots:
    // The page in tiles rounded to 16, clipped to the tile.
    void printPreview(QPrinter *printer);

private:
    void PrintTiles(QPrinter *printer, const QSize &tile, bool clip);
    // The page on one sheet, turned to landscape when wider than high,
    // scaled to the sheet and centred on it.
    void PrintFitted(QPrinter *printer);
    // ---- end of printing, design mode and test commands ----
    // ---- Property write-back ----
public:
    // Writes a property editor value into the marked shapes (the shape given
    // is not used), or into the selected cells of one marked table, as one
    // undo step; 990-993 move or size the one marked shape.
    void SetShapeProperty(CGVDrawShape *shape, const FANY &value, int id);
    // The writes between these two (one opening of a value editor) make
    // one undo step, whose undo gives the value from before the opening.
    void BeginPropertyEdit();
    void EndPropertyEdit();

private:
    void WriteShapeProperty(const FANY &value, int id);
    bool m_propertyEdit = false;
    // The step the open editor posted and the undo count right after it.
    const CGVUndoAction *m_propertyStep = nullptr;
    unsigned long m_propertyStepCount = 0;
    // ---- end of property write-back ----
    // ---- Shape behaviour, port and tag-link commands ----
public:
    // The states of the one marked group through the state designer.
    void StateDesign();
    // The composite style of one marked group, or a new group of two or
    // more marked shapes that take turns as its states.
    void CompDesign();
    // "H_H," and the names of the list other than own, comma-separated.
    static QString BuildOthersStateText(const QStringList &names, const QString &own);
    // The designer name of the one marked shape.
    void ReName();
    // The condition list of the page shown.
    void PageCondition();
    // Kind and figure of each marked port of the one marked shape.
    void PortSet();
    // Ports on the sides of the one marked shape.
    void NewPort();
    // Empties every tag and script link of the marked shapes, after a question.
    void ClearLinks();
    // Picked tag names become the value expressions of the marked shapes,
    // topmost first.
    void QuickValues();
    // One value label per tag name, one below the other.
    void CreateTagLabels(const QStringList &names);
    // The one marked shape when it is a group, else null.
    CGVDrawShape *GetSingleSelectedShape() const;
    // ---- end of shape behaviour, port and tag-link commands ----
    // ---- Export and import commands ----
public:
    // The current page into the file chosen; a file not written is reported.
    void exportPageSvg();
    // A picture of the page at page size in the format of the suffix.
    void exportPageImage();
    // The DXF dialog's folder, name and drawing size, then writePageDxf.
    void exportPageDxf();
    // The page's outlines as LINEs on a 4000 x 2700 drawing of width by
    // height page units; both above 40. False when nothing or not all was
    // written.
    bool writePageDxf(int width, int height, const QString &path);
    // The marked shapes, last marked first; nothing without a mark.
    void saveSymbolFile();
    // The drawing's shapes at the end of the current page, no undo step.
    void ImportSvg();
    // A DXF drawing's shapes at the end of the current page, moved to the
    // page's top-left corner; no undo step. A file that cannot be read or
    // converted is reported and adds nothing.
    void importDxfIntoPage();
    // ---- end of export and import commands ----
    // ---- Edit-action state and the objects tree ----
public:
    // The selection-dependent actions and the format controls for the
    // marked shapes; the main window has disabled the actions before.
    void UpdateEditActions(int markCount);
    // The shown page's shapes into the side panel's objects tree.
    void UpdateObjectsTree();
    // Whether the shown page holds the shape, as one of its own or as a
    // member of a group. The pointer is only compared: it may be gone.
    bool HoldsShape(const CGVDrawShape *shape) const;
    // An objects-tree entry chosen: marks its shape, then centres on it or
    // opens its dialog. Nothing when the page no longer holds it.
    void ShowShapeFromTree(CGVDrawShape *shape, bool edit);
    // The shape's settings dialog (the rich-text dialog for rich text).
    void EditShapeFromTree(CGVDrawShape *shape);
    // ---- end of edit-action state and the objects tree ----
    // ---- Text, line, colour and fill format commands ----
public:
    // Each acts on the marked shapes, last marked first, as one undo step;
    // the text ones change the selected cells instead when the one marked
    // shape is a table with selected cells.
    void FontBold();
    void SetFont(const QFont &font);
    // One step of the size table; no undo step.
    void FontBig();
    void FontSamll();
    void TextLeft();
    void TextCenter();
    void TextTop();
    void TextMiddle(const int &checked = 0);
    void TextRight(const int &checked = 0);
    void FontItalic(const int &checked = 0);
    void FontUnderline(const int &checked = 0);
    void SetLineWidth(const int &width);
    void SetLineType(const int &style);
    void SetArrowType(const int &index);
    void SetFillStyle(const int &style);
    // Fill image n is fill style 49 + n.
    void SetFillImage(const int &index);
    void SetLineColor(const QColor &colour);
    void SetPatternColor(const QColor &colour);
    void SetTextColor(const QColor &colour);
    // With nothing marked the page background takes the colour, unrecorded.
    void SetFillColor(const QColor &colour);
    // The size the font steps give for a size.
    static int FontStepUp(int size);
    static int FontStepDown(int size);
    // The view's marked shapes, the one marked last first: the working list
    // of the commands on marked shapes.
    static QList<CGVDrawShape *> MarkedLastFirst(const CGVDrawView *view);
    // The marked shape when exactly one is marked, else null.
    CGVDrawShape *OneMarkedShape() const;

private:
    QList<CGVDrawShape *> FormatTargets() const;
    // Bigger or smaller by one step of the size table.
    void FontStep(int (*step)(int));
    // Open edit boxes of the shapes follow their font.
    void AdjustEditBoxes(const QList<CGVDrawShape *> &shapes);
    // The one marked table when it has selected cells, else null.
    GVXNewTableShape *FormatTable() const;
    // The cell branch: one "Delete Table Column" step over the selected cells.
    template <typename CellChange>
    bool FormatCells(CellChange change);
    // The shape path: one untitled step; values(shape) gives each shape's
    // new values, written after they are recorded.
    template <typename Values>
    void FormatShapes(const QList<CGVDrawShape *> &shapes, Values values);
    // ---- end of text, line, colour and fill format commands ----
    // ---- Duplication commands ----
public:
    // Rows and columns of copies of the marked shapes from the array dialog,
    // the fill colours ramped over them; one undo step.
    void DupSet();
    // Copies turned around the centre of the shape named in the rotation
    // dialog; the marked shapes count as the first copy; one undo step.
    void RotateDup();
    // One copy beside the marked shapes, 20 apart: 1 left, 2 above, 3 right,
    // 4 below; one undo step.
    void DuplicateToSide(int side);
    // The shapes of a chosen XML master library, each under a new unique
    // name, at the end of the page shown; no undo step. A file read only in
    // part is reported, its shapes up to the fault are placed.
    void importMasterLibrary();

private:
    CGVDrawShape *MakeDupCopy(CGVDrawShape *shape);
    // Named uniquely, put at the end of the page and recorded.
    void InsertDupCopy(CGVDrawShape *copy);
    void SetDupStartColor(CGVDrawShape *shape, quint32 rgb);
    // ---- end of duplication commands ----
    // ---- Symbol files and toolbox drops ----
public:
    // The chosen ".sym" file's shapes as one group that follows the mouse
    // until placed; a file not read whole is reported and changes nothing.
    void loadSymbolFile();
    // The shape a toolbox drag put on the page, while the drag is over the
    // view; none otherwise.
    CGVDrawShape *DropPreviewShape() const;

protected:
    // A toolbox symbol is inserted as the drag enters, follows the pointer,
    // stays where it is dropped (one undo step) and leaves with the drag.
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    // The shape of a toolbox drag's data centred on the point, not yet on
    // the page; null when the data is damaged or names no known type.
    CGVDrawShape *ReadDroppedShape(const QByteArray &payload, const CPoint &at, bool *damaged) const;
    // Takes the preview shape off the page again, as before the drag.
    void WithdrawDropPreview();
    QList<CGVDrawShape *> m_dropPreview;
    bool m_dragInside = false;
    int m_modifiedBeforeDrag = 0;
    // ---- end of symbol files and toolbox drops ----
    // ---- Shape settings and content editors ----
public:
    // The marked shapes' runtime settings, edited from the first one.
    void ChangeText();
    // The content editor of the shape's kind.
    void EditShapeOnDoubleClick(CGVDrawShape *shape);
    // The content editor of the one marked shape.
    void ChangeImage();
    // A picture shape from the file, at its own size.
    void InsertImageFile(const QString &path);

private:
    // True when the shape's kind has an editor; fallback opens the option list.
    bool EditContent(CGVDrawShape *shape, bool fallback);
    // ---- end of shape settings and content editors ----
    // ---- Shape settings, defaults, selection and group colours ----
public:
    // The settings dialog of the one marked shape.
    void ShapeProp();
    // The user data editor of the one marked shape.
    void EditProp();
    // Every marked shape becomes the default of its type; of several of one
    // type the one marked first stays.
    void AddAsDefault();
    // The marks replaced by the shapes that meet the checked criteria;
    // Cancel keeps them.
    void AdvSelect();
    // Rescales the fill colours of the marked groups' members so that the
    // brightest components of the group marked last become the chosen colour.
    void ChangeGroupColor();
    // The modeless shape search for this view.
    void FindShape();
    // The largest red, green and blue among the fill colours of the group's
    // members, member groups descended into; starts from the values given.
    void GetGroupMaxColor(CGVGroupShape *group, int &red, int &green, int &blue);
    // Each member's fill colour component c becomes round(c / old x new).
    void ScaleGroupColors(CGVGroupShape *group, quint32 oldColor, quint32 newColor);
    // ---- end of shape settings, defaults, selection and group colours ----
    // ---- colour theme ----
public:
    // A style picked from the style table becomes the page's default style
    // and its canvas colour the page colour; marked shapes stay as they are.
    void ColorTheme();
    // ---- end of colour theme ----
    // ---- automatic layouts (tviewlayout.cpp) ----
public:
    // Every shape of the page, marked or not, laid out as one "Undo Layout"
    // step; the drawing then begins at (40, 40). The table layout fills a
    // grid as wide as the page, the graph layout draws the connectors'
    // graph in layers.
    void TableLayout();
    void GraphLayout();
    // ---- end of automatic layouts ----
};

// Shapes by the top edge of their snap rectangles; a missing shape counts as
// top 0, and equal tops keep the second first.
class HMIVertSort : public ContainerSorter
{
public:
    explicit HMIVertSort(YPLContainer &container) : ContainerSorter(container) {}
    int Compare(const void *first, const void *second) const override;
};

// Scene length of 20 view pixels and the pen width of creation and drag
// feedback that follows it; the last view whose visible area changed sets them.
extern double OverlayReferenceLength;
extern int OverlayPenWidth;
