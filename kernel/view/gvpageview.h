#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvsetofbyte.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

class CGVBaseView;
class CGVDrawShape;
class CGVDrawView;
class CGVPage;
class FXPainter;
class GVBasePainter;
class GVPHelpLine;
class GVPHelpLineList;
class GVPObjList;
class QPainter;
class QWidget;
class YPLLink;
class YPLRegion;
struct GVXPaintInfoRec;

// One page as one view shows it: where it lies, the page origin, which
// layers are visible, locked and printable here, its guide lines and the
// group entered for editing. Page painting lives in gvpageviewpaint.cpp.
class CGVPageView : public CGVListener
{
public:
    CGVPageView(CGVPage* page, const GVPPoint& offset, CGVDrawView& view);
    ~CGVPageView() override;
    CGVPageView(const CGVPageView&) = delete;
    CGVPageView& operator=(const CGVPageView&) = delete;

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    virtual GVPHintType Type() const;
    virtual bool IsA(GVPHintType type) const;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    virtual int IsCacheShape(int typeId) const;

    CGVBaseView& GetView() const { return *m_pView; }
    CGVDrawView& GetDrawView() const { return *m_pDrawView; }
    CGVPage* GetPage() const { return m_pPage; }
    const GVPPoint& GetOffset() const { return m_aOffset; }
    const GVPPoint& GetPageOrigin() const { return m_aPageOrigin; }

    // Form controls are visited and handed to hooks that do nothing.
    void AddWin(GVBasePainter* painter);
    void ImpInsertControl(CGVDrawShape*) {}
    void ImpControlInserted(CGVDrawShape*) {}
    void ImpControlRemoved(CGVDrawShape*) {}
    // Painting is never split into steps.
    int IsReady() const { return 1; }
    int RedrawOne(quint16) { return 1; }
    int RedrawUntilInput(quint16) { return 1; }

    // ---- geometry and invalidation ----
    GVPRect GetPageRect() const;
    void Show();
    void Hide();
    int IsVisible() const { return m_bVisible; }
    void SetOffset(const GVPPoint& offset);
    void SetPageOrigin(const GVPPoint& origin);
    void InvalidateAllWin();
    void InvalidateAllWin(const GVPRect& rect, int flag);
    int IsReadOnly() const;

    // ---- layers ----
    void SetLayer(const QString& name, GVSetOfByte& set, int on);
    int IsLayer(const QString& name, const GVSetOfByte& set) const;
    static void SetAllLayers(GVSetOfByte& set, int on);
    void SetLayerVisible(const QString& name, int on = 1) { SetLayer(name, m_aLayerVisi, on); }
    int IsLayerVisible(const QString& name) const { return IsLayer(name, m_aLayerVisi); }
    void SetAllLayersVisible(int on = 1) { SetAllLayers(m_aLayerVisi, on); }
    void SetLayerLocked(const QString& name, int on = 1) { SetLayer(name, m_aLayerLock, on); }
    int IsLayerLocked(const QString& name) const { return IsLayer(name, m_aLayerLock); }
    void SetAllLayersLocked(int on = 1) { SetAllLayers(m_aLayerLock, on); }
    void SetLayerPrintable(const QString& name, int on = 1) { SetLayer(name, m_aLayerPrn, on); }
    int IsLayerPrintable(const QString& name) const { return IsLayer(name, m_aLayerPrn); }
    void SetAllLayersPrintable(int on = 1) { SetAllLayers(m_aLayerPrn, on); }
    void ShowLayerSet(const QString& name, int show);
    int IsLayerSetVisible(const QString& name) const;
    const GVSetOfByte& GetVisibleLayers() const { return m_aLayerVisi; }
    void SetVisibleLayers(const GVSetOfByte& set) { m_aLayerVisi = set; }
    const GVSetOfByte& GetLockedLayers() const { return m_aLayerLock; }
    void SetLockedLayers(const GVSetOfByte& set) { m_aLayerLock = set; }
    const GVSetOfByte& GetPrintableLayers() const { return m_aLayerPrn; }
    void SetPrintableLayers(const GVSetOfByte& set) { m_aLayerPrn = set; }
    int IsObjMarkable(const CGVDrawShape* shape) const;
    void AdjHdl();

    // ---- guide lines ----
    const GVPHelpLineList& GetHelpLines() const { return *m_pHelpLines; }
    void SetHelpLines(const GVPHelpLineList& lines);
    void SetHelpLine(quint16 index, const GVPHelpLine& line);
    void DeleteHelpLine(quint16 index);
    // Designer: whether a help line is selected, and the first selected one (-1 for none).
    bool HasSelectedHelpLine() const { return GetFirstSelectedHelpLine() >= 0; }
    int GetFirstSelectedHelpLine() const;
    void InsertHelpLine(const GVPHelpLine& line, quint16 pos = 0xFFFF);
    void ImpInvalidateHelpLineArea(quint16 index) const;

    // ---- entered groups ----
    void SetAktGroupAndList(CGVDrawShape* group, GVPObjList* list);
    GVPObjList* GetObjList() const { return m_pAktList; }
    CGVDrawShape* GetAktGroup() const { return m_pAktGroup; }
    int EnterGroup(CGVDrawShape* shape);
    void LeaveOneGroup();
    void LeaveAllGroup();
    quint16 GetEnteredLevel() const;
    QString GetActualGroupName() const;
    QString GetActualPathName() const { return QString(); }
    void CheckAktGroup();
    void ModelHasChanged();

    // ---- colours ----
    void SetApplicationBackgroundColor(const GVPColor& colour);
    void SetApplicationDocumentColor(const GVPColor& colour);
    GVPColor GetApplicationDocumentColor() const;
    const GVPColor& GetApplicationBackgroundColor() const { return m_aBackgroundColor; }

    // ---- page mover ----
    GVPRect GetFormMoveRect() const;
    int HitTestMover(const GVPPoint& point) const;

    // ---- the page thumbnail painting itself here ----
    CGVDrawShape* GetPaintingPageObj() const { return m_pPaintingPageObj; }
    void SetPaintingPageObj(CGVDrawShape* shape) { m_pPaintingPageObj = shape; }

    // ---- marks, kept by the mark view ----
    const GVPRect& GetMarkBound() const { return m_aMarkBound; }
    void SetMarkBound(const GVPRect& r) { m_aMarkBound = r; }
    const GVPRect& GetMarkSnap() const { return m_aMarkSnap; }
    void SetMarkSnap(const GVPRect& r) { m_aMarkSnap = r; }
    int HasMarkedObj() const { return m_bHasMarked; }
    void SetHasMarkedObj(int on) { m_bHasMarked = on; }
    YPLXPolyPolygon& GetDragPoly0() { return m_aDragPoly0; }
    YPLXPolyPolygon& GetDragPoly() { return m_aDragPoly; }

    // ---- painting (gvpageviewpaint.cpp) ----
    void InitRedraw(GVBasePainter* painter, const YPLRegion& region, QWidget* widget, quint16 paintMode,
                    const YPLLink* link);
    void InitRedraw(const YPLRegion& region, QWidget* widget, quint16 paintMode, const YPLLink* link);
    void RedrawOneLayer(quint8 layer, const GVPRect& rect, GVBasePainter* painter, quint16 paintMode,
                        const YPLLink* link);
    void PrintDraw(GVBasePainter* painter, const GVPRect& rect);
    void DrawPaper(GVBasePainter& painter);
    void DrawPaperBorder(GVBasePainter& painter);
    void DrawBorder(GVBasePainter& painter);
    void DrawGrid(GVBasePainter& painter, const GVPRect& area, const GVPColor& colour);
    void DrawHelplines(GVBasePainter& painter);
    int MasterShouldBeCached(const CGVPage* master) const;
    int DoCachedMasterPaint(const CGVPage* master, FXPainter& painter, const GVXPaintInfoRec& info,
                            unsigned long cacheMode = 1);
    void ImpPaintCGVXOther(GVBasePainter& painter, const GVPRect& rect);

    // ---- designer painting (the designer's page view members) ----
    // Board, shadow, sheet, the page's scroll snapshot, background grid,
    // outline and the help lines behind the shapes.
    void PaintDesigner(GVBasePainter& painter);
    // The board with its frame, in page coordinates, as painted opaquely
    // when the page is painted for the screen from its shapes or,
    // fromSnapshot, by PaintDesigner; empty when no board is painted.
    QRect DesignerBoardArea(bool fromSnapshot) const;
    // Dashed lines on every fourth grid step of the rectangle, counted from
    // the page's (0, 0); the eighth steps darker.
    virtual void DrawBackgroundGrid(QPainter* dc, const GVPRect& rect, const GVPColor& colour);
    void DrawPageOutline(GVBasePainter& painter);
    // The background grid's positions below end: every eighth step in major,
    // the other fourth steps in minor, at most kMaxGridLines of each.
    static void BackgroundGridPositions(int step, int end, QVector<int>& major, QVector<int>& minor);
    static const int kMaxGridLines = 1000;

private:
    void ImpDesignerPaintBehind(GVBasePainter& painter, const GVPRect& checkRect);
    void ImpDesignerDrawPaper(GVBasePainter& painter);
    // Over: the part of the page an opaque picture is laid on afterwards
    // (empty: none), which neither the board nor the sheet need fill first.
    void ImpDesignerBoard(QPainter& dc, const QRect& over = QRect()) const;
    void ImpDesignerPrintDraw(GVBasePainter& painter, const GVPRect& rect);

    // The page's area moved by the offset.
    GVPRect ImpMovedRect(const GVPRect& rect) const;
    GVPRect ImpCheckRect(GVBasePainter& painter, const GVPRect& paintRect) const;
    quint16 ImpPaintMode(quint16 mode, bool printing) const;
    void ImpUnmarkAll();
    void ImpMarkInAllViews(CGVDrawShape* shape);
    void ImpGlueInvalidate();
    void ImpGroupChanged();
    // Paints the paper, border, grid and guide lines behind the shapes.
    void ImpPaintBehind(GVBasePainter& painter, const GVPRect& checkRect);

    CGVBaseView* m_pView;
    CGVPage* m_pPage;
    GVPPoint m_aPageOrigin;
    GVPPoint m_aOffset;
    GVPRect m_aMarkBound;
    GVPRect m_aMarkSnap;
    YPLXPolyPolygon m_aDragPoly0;
    YPLXPolyPolygon m_aDragPoly;
    qint32 m_bHasMarked = 0;
    qint32 m_bVisible = 0;
    GVSetOfByte m_aLayerVisi;
    GVSetOfByte m_aLayerLock;
    GVSetOfByte m_aLayerPrn;
    GVPObjList* m_pAktList = nullptr;
    CGVDrawShape* m_pAktGroup = nullptr;
    GVPHelpLineList* m_pHelpLines;
    GVPColor m_aBackgroundColor = GVPColor(0);
    GVPColor m_aDocumentColor = GVPColor(0x00D400);
    CGVDrawView* m_pDrawView;
    GVBasePainter* m_pWinPainter;
    CGVDrawShape* m_pPaintingPageObj = nullptr;
};
