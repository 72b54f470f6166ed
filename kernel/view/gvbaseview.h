/*
 * Ties a data model and a host widget to the page views that show its pages, and holds the state
 * that painting, dragging and shape creation share. Many virtuals have empty or neutral bodies, so
 * callers can use them on a plain view and derived views fill them in. The display setters store a
 * flag and then ask for a repaint, which reads it. A drag enters through the action functions,
 * which pass it to the rubber band and its drag record. The default attributes depend on the
 * model's item pool, so they exist only between ImpInitDefaultAttr and ImpReleaseDefaultAttr.
 */
#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"
#include "kernel/view/gvdragstat.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>

class CDC;
class CGVDrawViewUserMarker;
class CGVStyleSheet;
class GVPXItemSet;
class CGVDataModel;
class CGVDrawShape;
class CGVPage;
class CGVPageView;
class FXPainter;
class FrameAnimator;
class GVBasePainter;
class GVPMasterPageCache;
class GVPObjList;
class QDataStream;
class QKeyEvent;
class QWidget;
class YPLRegion;
class YPLXPolygon;
class YPLXPolyPolygon;

// The root of the view chain. Not a widget: it is bound to a model and to a
// host widget, keeps one page view per shown page, the display flags and
// grid that page painting reads, the tolerances and the rubber band.
class CGVBaseView : public CGVListener, public CGVBroadcaster
{
public:
    CGVBaseView(CGVDataModel* model, QWidget* widget);
    ~CGVBaseView() override;
    // Copying is ruled out because the view deletes objects it holds by plain pointer, such as the
    // default and disabled attribute sets; a member-wise copy would delete them twice.
    CGVBaseView(const CGVBaseView&) = delete;
    CGVBaseView& operator=(const CGVBaseView&) = delete;

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    virtual GVPHintType Type() const;
    virtual bool IsA(GVPHintType type) const;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    virtual void ModelHasChanged();
    virtual void ClearPageViews();
    virtual void ClearHideViews();
    virtual void ClearAll();
    virtual void Clear();
    // ---- action protocol (the rubber band) ----
    virtual bool IsAction() const;
    virtual void MovAction(const GVPPoint& point);
    virtual void EndAction();
    virtual void BckAction();
    virtual void BrkAction();
    // The argument is written only while a rubber band is active, so the caller must give it a
    // sensible value beforehand or ask IsAction first.
    virtual void TakeActionRect(GVPRect& rect) const;
    // ShowShownXor calls this right after ToggleShownXor, on the same painter, so an override is
    // drawn and removed together with the other overlays.
    virtual void DrawRotateHandle(GVBasePainter*) {}
    // Draws the overlays without recording whether they are on screen. That record is
    // m_bShownXorVisible, which ShowShownXor keeps, so a direct caller has to keep the two in
    // step.
    virtual void ToggleShownXor(GVBasePainter* painter, const YPLRegion* region);
    // ---- view record ----
    virtual void WriteRecords(QDataStream& s) const;
    virtual bool ReadRecord(QDataStream& s);
    // ---- page views ----
    virtual CGVPageView* ShowPage(CGVPage* page, const GVPPoint& offset);
    virtual void HidePage(CGVPageView* pageView);
    virtual void HideAllPages();
    virtual void SetPagePos(CGVPageView* pageView, const GVPPoint& offset);
    // Only swaps the pointer: no repaint is requested and the page views are not told.
    virtual void SetWnd(QWidget* widget) { m_pHostWnd = widget; }
    // ---- painting ----
    virtual void InitRedraw(GVBasePainter* painter, QWidget* widget, const YPLRegion& region, quint16 mode);
    virtual void InitRedraw(const YPLRegion& region, QWidget* widget, quint16 mode);
    virtual void DoPrint(GVBasePainter* painter, const GVPRect& rect, quint16 mode);
    // Designer: the overlays that InitRedraw draws after the page views, for
    // a caller that paints the page views itself.
    virtual void RedrawOverlays(const YPLRegion& region);
    // The display setters below go through this virtual, so an override sees their changes too. A
    // derived class that overrides it hides the overload taking a rectangle unless it brings that
    // one in with a using declaration.
    virtual void InvalidateAllWin();
    // Repaints the whole widget; the rectangle is not used.
    virtual void InvalidateOneWin(const GVPRect& rect);
    virtual bool KeyInput(const QKeyEvent* event, QWidget* window);
    virtual void MakeVisible(const GVPRect&) {}
    virtual void GetShapesIn(QList<CGVDrawShape*>& list, const GVPRect& rect) const;
    virtual void GetAllSelectShapes(QList<CGVDrawShape*>&) const {}
    // The base has no marks, so this and GetMarkSnap answer a default-constructed rectangle rather
    // than an error.
    virtual GVPRect GetMarkBound() const { return GVPRect(); }
    virtual GVPRect GetMarkSnap() const { return GVPRect(); }
    virtual void DoConnect(CGVDrawShape*) {}
    virtual void onChangeColorConfig() {}

    CGVDataModel* GetModel() const { return m_pModel; }
    GVBasePainter* GetWinPainter() const { return m_pWinPainter; }
    FXPainter* GetFxPainter() const { return m_pFxPainter; }
    GVBasePainter* GetActualPainter() const { return m_pActualPainter; }
    QWidget* GetWnd() const { return m_pHostWnd; }

    // ---- page views ----
    CGVPageView* ShowPagePgNum(quint16 number, const GVPPoint& offset);
    CGVPageView* ShowMasterPagePgNum(quint16 number, const GVPPoint& offset);
    void HidePagePgNum(quint16 number);
    void SetPagePosPgNum(quint16 number, const GVPPoint& offset);
    quint16 GetPageViewCount() const { return quint16(m_aPageViews.size()); }
    // An index past the end gives null instead of failing, because QVector::value returns a
    // default-constructed element. With two page views, 0 and 1 give a view and 2 gives null.
    CGVPageView* GetPageViewPvNum(quint16 n) const { return m_aPageViews.value(n); }
    quint16 GetPageHideCount() const { return quint16(m_aHideViews.size()); }
    // Same rule as for the shown views: an index past the end gives null, so the result must be
    // tested.
    CGVPageView* GetPageHidePvNum(quint16 n) const { return m_aHideViews.value(n); }
    CGVPageView* GetPageView(const CGVPage* page) const;
    CGVPageView* GetPageViewPgNum(quint16 number) const;
    CGVPageView* GetPageView(const GVPPoint& point) const;
    CGVPageView* HitPage(const GVPPoint& point) const;
    quint32 GetPageViewNum(const CGVPageView* pageView) const;
    quint32 GetPageHideNum(const CGVPageView* pageView) const;
    quint16 GetHiddenPV(const CGVPage* page) const;

    // ---- layers over all page views; the queries answer 0, 1 or 2 (mixed) ----
    void SetLayerVisible(const QString& name, int on = 1);
    void SetAllLayersVisible(int on = 1);
    void SetLayerLocked(const QString& name, int on = 1);
    void SetAllLayersLocked(int on = 1);
    void SetLayerPrintable(const QString& name, int on = 1);
    void SetAllLayersPrintable(int on = 1);
    void ShowLayerSet(const QString& name, int on = 1);
    // Compare the answer of these queries with 1 or 2 instead of using it as a plain condition:
    // the mixed answer 2 also counts as true.
    int IsLayerVisible(const QString& name) const;
    int IsLayerLocked(const QString& name) const;
    int IsLayerPrintable(const QString& name) const;
    int IsLayerSetVisible(const QString& name) const;

    // ---- groups ----
    void LeaveOneGroup();
    void LeaveAllGroup();
    int IsGroupEntered() const;
    // The mark view's hooks; the base has no marks.
    virtual void UnmarkAllObj(CGVPageView* = nullptr) {}
    // Default arguments of a virtual are chosen by the static type of the caller's pointer, so an
    // override should repeat the same defaults, or the same call would mean different things
    // through the base and the derived class.
    virtual void MarkObj(CGVDrawShape*, CGVPageView*, int = 0, int = 0) {}
    virtual void AdjustMarkHdl(int = 0) {}
    virtual void AddCustomHdl() {}

    // ---- painting and repaint ----
    int IsRedrawReady() const;
    // Paints nothing and answers 1 at once, whatever the argument, so a loop that waits for a
    // nonzero answer ends on its first pass.
    int RedrawOne(quint16) { return 1; }
    int RedrawUntilInput(quint16) { return 1; }
    // This call and the four after it have empty bodies, so callers may keep their usual sequence
    // but must not count on any effect.
    void PostPaint() {}
    void RefreshAllIAOManagers() {}
    void FlushComeBackTimer() {}
    void ShowItemBrowser(int) {}
    void RestartAfterPaintTimer() {}
    void GlueInvalidate() const;
    void InvalidateAllWin(const GVPRect& rect, int widen);

    // ---- tolerances ----
    void SetActualWin(GVBasePainter* painter);
    // Both pixel tolerance setters call this after storing their value; the order matters, since a
    // refresh made before the store would work from the old number.
    void TheresNewMapMode();
    // Designer: page to editor widget coordinates, in place, through the
    // page editor's mapping; nothing without a widget or a designer host.
    void GVLPtoDP(YPLXPolyPolygon& polygons) const;
    void GVLPtoDP(YPLXPolygon& polygon) const;
    void GVLPtoDP2(GVPPoint& a, GVPPoint& b) const;
    void GVLPtoDP(GVPPoint* points, int count) const;
    static qint16 ImpGetHitTolLogic(qint16 value);
    // Static, so the result cannot depend on the tolerances of a particular view. BegEncirclement
    // passes its minimum move through here and uses 1 when the answer is 0.
    static qint16 ImpGetMinMovLogic(qint16 value);
    qint16 GetHitTolLogic() const { return m_nHitTolLog; }
    qint16 GetMinMoveLogic() const { return m_nMinMovLog; }
    quint16 GetHitTolPix() const { return m_nHitTolPix; }
    void SetHitTolPix(quint16 n) { m_nHitTolPix = n; TheresNewMapMode(); }
    quint16 GetMinMovPix() const { return m_nMinMovPix; }
    void SetMinMovPix(quint16 n) { m_nMinMovPix = n; TheresNewMapMode(); }

    // ---- pointer ----
    void SetPointer(quint16 kind);

    // ---- rubber band and overlays ----
    void BegEncirclement(const GVPPoint& point, GVBasePainter* painter, qint16 minMove);
    void MovEncirclement(const GVPPoint& point);
    GVPRect EndEncirclement(int noJustify = 0);
    void BrkEncirclement();
    void ShowEncirclement(GVBasePainter* painter);
    void HideEncirclement(GVBasePainter* painter);
    void DrawEncirclement(GVBasePainter* painter);
    int IsEncirclement() const { return m_bEncirclement; }
    void ShowShownXor(int on);
    int IsShownXorVisible() const { return m_bShownXorVisible; }
    // The address is taken from a reference, so callers need no null test, unlike code that reads
    // m_pFrameAnimator directly.
    FrameAnimator* GetFrameAnimator() { return &ImpFrameAnimator(); }
    // Gives out the live record, not a copy: changing its points or its shown state during a drag
    // changes what the next hide or end of the rubber band works with.
    CGVDragStat& GetDragStat() { return m_aDragStat; }

    // ---- other operations ----
    GVPRect GetVisibleArea(quint16 mode = 0) const;
    void VisAreaChanged(const CGVPageView* pageView);
    void VisAreaChanged(const GVBasePainter* painter);
    void SetGridColor(const GVPColor& colour) { m_aGridColor = colour; }
    const GVPColor& GetGridColor() const { return m_aGridColor; }
    void SetApplicationBackgroundColor(const GVPColor& colour);
    void SetApplicationDocumentColor(const GVPColor& colour);
    // Ignores its arguments and answers one fixed colour, so the result does not follow the page,
    // the area or the application colours set above.
    GVPColor CalcBackgroundColor(const GVPRect&, const void*, const CGVPage*) const { return GVPColor(0xFF8000); }
    void ImpAddAsyncObj(CGVDrawShape* shape, const GVBasePainter* painter);
    int GetAsyncObjCount() const { return m_aAsyncObjs.size(); }
    void SetMasterPagePaintCaching(int on, quint64 mode = 1);
    int IsMasterPagePaintCaching() const { return m_bMasterPagePaintCaching; }
    quint64 GetMasterPagePaintCacheMode() const { return m_nMasterPagePaintCacheMode; }
    void ReleaseMasterPagePaintCache();
    GVPMasterPageCache* GetMasterPageCache() const { return m_pMasterPageCache; }
    // The former pointer is overwritten without being deleted, so the caller must have settled
    // what happens to the old cache before the swap.
    void SetMasterPageCache(GVPMasterPageCache* cache) { m_pMasterPageCache = cache; }
    const GVPRect& GetWorkArea() const { return m_aWorkArea; }
    void SetWorkArea(const GVPRect& r) { m_aWorkArea = r; }
    CGVDrawShape* GetCurrentShape() const { return m_pCurrentShape; }
    void SetCurrentShape(CGVDrawShape* shape) { m_pCurrentShape = shape; }

    // Logical-to-device hooks: coordinates are device pixels already.
    void FOLPtoDP(YPLXPolygon&) const {}
    void FOLPtoDP(YPLXPolyPolygon&) const {}
    void FOLPtoDP(GVPPoint*, quint16) const {}
    void FOLPtoDP2(GVPPoint&, GVPPoint&) const {}

    // ---- grid ----
    // Also sets the grid widths to width/1 and height/1.
    void SetGridSize(const GVPSize& size);
    const GVPSize& GetGridSize() const { return m_aGridBig; }
    // A height of 0 takes the width.
    void SetGridFine(const GVPSize& size);
    const GVPSize& GetGridFine() const { return m_aGridFin; }
    const GVPSize& GetGridReserved() const { return m_aGridSubdiv; }
    void SetGridReserved(const GVPSize& size) { m_aGridSubdiv = size; }
    // SetGridSize overwrites both fractions, so finer widths have to be set after it. A size of
    // 100 by 50 leaves 100/1 and 50/1; a call here can then replace them without touching the
    // size.
    void SetGridWidth(const YPLFraction& x, const YPLFraction& y);
    const YPLFraction& GetGridWidthX() const { return m_aGridWdtX; }
    const YPLFraction& GetGridWidthY() const { return m_aGridWdtY; }

    // ---- display flags ----
    // The sixteen-bit set: 0x04 page, 0x08 page margin, 0x10 page borders,
    // 0x20 grid, 0x40 grid in front, 0x80 help lines, 0x100 help lines in front.
    quint16 GetDisplayFlags() const;
    // The bits combine by addition: page, grid and help lines together are 0x04 + 0x20 + 0x80 =
    // 0xA4. The glue-point and draft flags have no bit in this set and need their own setters.
    void SetDisplayFlags(quint16 flags);
    // From here to SetGlueVisible each setter stores first and then invalidates, so the repaint
    // finds the new value. None compares with the old value, so setting the same state again still
    // asks for a repaint.
    void SetPageVisible(int on) { m_bPageVisible = on; InvalidateAllWin(); }
    int IsPageVisible() const { return m_bPageVisible; }
    void SetPageBorderVisible(int on) { m_bPageBorderVisible = on; InvalidateAllWin(); }
    int IsPageBorderVisible() const { return m_bPageBorderVisible; }
    void SetBordVisible(int on) { m_bBordVisible = on; InvalidateAllWin(); }
    int IsBordVisible() const { return m_bBordVisible; }
    void SetGridVisible(int on) { m_bGridVisible = on; InvalidateAllWin(); }
    int IsGridVisible() const { return m_bGridVisible; }
    void SetGridFront(int on) { m_bGridFront = on; InvalidateAllWin(); }
    int IsGridFront() const { return m_bGridFront; }
    void SetHlplVisible(int on) { m_bHlplVisible = on; InvalidateAllWin(); }
    int IsHlplVisible() const { return m_bHlplVisible; }
    void SetHlplFront(int on) { m_bHlplFront = on; InvalidateAllWin(); }
    int IsHlplFront() const { return m_bHlplFront; }
    void SetGlueVisible(int on) { m_bGlueVisible = on; InvalidateAllWin(); }
    int IsGlueVisible() const { return m_bGlueVisible; }
    // Unlike SetGlueVisible, the setters for flags 2 to 4 request no repaint; a caller that wants
    // the change on screen at once must invalidate the view itself.
    void SetGlueVisible2(int on) { m_bGlueVisible2 = on; }
    int IsGlueVisible2() const { return m_bGlueVisible2; }
    void SetGlueVisible3(int on) { m_bGlueVisible3 = on; }
    int IsGlueVisible3() const { return m_bGlueVisible3; }
    void SetGlueVisible4(int on) { m_bGlueVisible4 = on; }
    int IsGlueVisible4() const { return m_bGlueVisible4; }
    // Any of the four glue-point flags.
    int ImpIsGlueVisible() const { return m_bGlueVisible || m_bGlueVisible2 || m_bGlueVisible3 || m_bGlueVisible4; }
    // The draft setters only store their flag, so a change shows with the next repaint that
    // happens for another reason or that the caller requests.
    void SetLineDraft(int on) { m_bLineDraft = on; }
    int IsLineDraft() const { return m_bLineDraft; }
    void SetFillDraft(int on) { m_bFillDraft = on; }
    int IsFillDraft() const { return m_bFillDraft; }
    void SetTextDraft(int on) { m_bTextDraft = on; }
    int IsTextDraft() const { return m_bTextDraft; }
    void SetGrafDraft(int on) { m_bGrafDraft = on; }
    int IsGrafDraft() const { return m_bGrafDraft; }
    void SetHideGrafDraft(int on) { m_bHideGrafDraft = on; }
    int IsHideGrafDraft() const { return m_bHideGrafDraft; }
    // The Prn flags are a second set, independent of the draft flags above: changing one leaves
    // its counterpart as it was.
    void SetLineDraftPrn(int on) { m_bLineDraftPrn = on; }
    int IsLineDraftPrn() const { return m_bLineDraftPrn; }
    void SetFillDraftPrn(int on) { m_bFillDraftPrn = on; }
    int IsFillDraftPrn() const { return m_bFillDraftPrn; }
    void SetTextDraftPrn(int on) { m_bTextDraftPrn = on; }
    int IsTextDraftPrn() const { return m_bTextDraftPrn; }
    void SetGrafDraftPrn(int on) { m_bGrafDraftPrn = on; }
    int IsGrafDraftPrn() const { return m_bGrafDraftPrn; }
    void SetPageViewKeep(int on) { m_bPageViewKeep = on; }
    int IsPageViewKeep() const { return m_bPageViewKeep; }
    void SetPageTwice(int on) { m_bPageTwice = on; }
    int IsPageTwice() const { return m_bPageTwice; }
    // ToggleShownXor reads this and hands each visible marker the opposite value as last argument:
    // 0 when the flag is set, 1 when it is not.
    void SetRestoreColors(int on) { m_bRestoreColors = on; }
    int IsRestoreColors() const { return m_bRestoreColors; }
    void SetVisualizeEnteredGroup(int on) { m_bVisualizeEnteredGroup = on; }
    int DoVisualizeEnteredGroup() const { return m_bVisualizeEnteredGroup; }

    // ---- overlay markers, drawn again after every repaint; not owned ----
    void ImpInsertUserMarker(CGVDrawViewUserMarker* marker);
    // The list holds plain pointers that ToggleShownXor follows on each call, so a marker must be
    // taken out here before it is deleted.
    void ImpRemoveUserMarker(CGVDrawViewUserMarker* marker);
    // Whether any registered marker is animated.
    bool ImpCheckMarkerAnimator() const;
    int GetUserMarkerCount() const { return m_aUserMarkers.size(); }
    // Writes the record without drawing, for a caller that has already drawn or removed the
    // overlays. Pass 0 or 1: ShowShownXor reduces its own argument to 0 or 1 before comparing, so
    // a stored 5 would match neither and cause another toggle.
    void ImpSetShownXorVisible(int on) { m_bShownXorVisible = on; }

    // ---- attributes and layer of new shapes (gvbaseviewattr.cpp) ----
    void SetDefaultAttr(const GVPXItemSet& set, int replaceAll);
    virtual bool SetAttributes(const GVPXItemSet& set, int replaceAll);
    void SetNotPersistDefaultAttr(const GVPXItemSet& set, int replaceAll);
    virtual bool GetAttributes(GVPXItemSet& set, int onlyHard) const;
    void MergeNotPersistDefaultAttr(GVPXItemSet& set, int onlyHard) const;
    CGVStyleSheet* GetStyleSheet(bool& ok) const;
    void SetDefaultStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes);
    virtual bool SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes);
    void SetDisabledAttr(const GVPXItemSet* set);
    // Null once the model is gone.
    const GVPXItemSet* GetDefaultAttr() const { return m_pDefaultAttr; }
    // Points to the view's own copy, which SetDisabledAttr deletes and replaces, so the pointer
    // should not be kept across such a call. Null when nothing is disabled.
    const GVPXItemSet* GetDisabledAttr() const { return m_pDisabledAttr; }
    CGVStyleSheet* GetDefaultStyleSheet() const { return m_pDefaultStyleSheet; }
    const QString& GetActiveLayer() const { return m_aAktLayer; }
    // The name is stored without asking the model whether such a layer exists.
    // MergeNotPersistDefaultAttr later puts an unknown name into the set without a layer id.
    void SetActiveLayer(const QString& name) { m_aAktLayer = name; }
    const QString& GetMeasureLayer() const { return m_aMeasureLayer; }
    void SetMeasureLayer(const QString& name) { m_aMeasureLayer = name; }

protected:
    void ImpClearVars();
    // Designer: its default settings and its tolerances from the overlay pen.
    void ImpDesignerClearVars();
    void ImpDesignerMapMode();
    // The frame animator back to a plain dashed frame, and stopped.
    void ImpResetFrameAnimator();
    void ImpStopFrameAnimator();
    FrameAnimator& ImpFrameAnimator();
    void ImpDeleteFrameAnimator();

private:
    // Keeps a shape together with the painter and rectangle it belongs to. The pointers are plain,
    // so an entry must not be used after its shape or painter is gone.
    struct AsyncObj
    {
        CGVDrawShape* pShape;
        GVBasePainter* pPainter;
        GVPRect aRect;
    };
    template <typename Query>
    int ImpLayerQuery(Query query) const;

protected:
    // ImpReleaseDefaultAttr does not clear this pointer when the model ends. The attribute
    // functions therefore test m_pDefaultAttr, not this one, before they reach for the layer
    // admin.
    CGVDataModel* m_pModel;
    GVBasePainter* m_pWinPainter = nullptr;
    FXPainter* m_pFxPainter = nullptr;
    CDC* m_pDC = nullptr;
    GVBasePainter* m_pActualPainter = nullptr;
    // The painter given to BegEncirclement. Later moves and the end of the band hide and draw on
    // this same one, so it must stay alive until the band is finished.
    GVBasePainter* m_pActionPainter = nullptr;
    GVPMasterPageCache* m_pMasterPageCache = nullptr;
    // The views currently shown; hidden ones wait in the second list. Work that walks only this
    // list, such as the repaint in SetDisabledAttr, does not reach the hidden views.
    QVector<CGVPageView*> m_aPageViews;
    QVector<CGVPageView*> m_aHideViews;
    QWidget* m_pHostWnd = nullptr;
    qint32 m_bShownXorVisible = 0;
    GVPSize m_aGridBig;
    GVPSize m_aGridFin;
    GVPSize m_aGridSubdiv;
    YPLFraction m_aGridWdtX = YPLFraction(0, 1);
    YPLFraction m_aGridWdtY = YPLFraction(0, 1);
    FrameAnimator* m_pFrameAnimator = nullptr;
    // Keeps its points after a band has ended, so they mean something only while m_bEncirclement
    // is set; BegEncirclement resets the record for the next drag.
    CGVDragStat m_aDragStat;
    GVPRect m_aWorkArea;
    QList<AsyncObj> m_aAsyncObjs;
    // Starting values in pixels; the two logical tolerances below have starting values of their
    // own, 20 and 10, which are not the same numbers scaled by one factor.
    quint16 m_nHitTolPix = 8;
    quint16 m_nMinMovPix = 3;
    qint16 m_nHitTolLog = 20;
    qint16 m_nMinMovLog = 10;
    quint64 m_nMasterPagePaintCacheMode = 0xFFFFFFFF;

    // One-bit fields keep only the lowest bit of what is assigned, so the setters need 0 or 1: a 2
    // would store 0. They carry no initial values here, so construction has to set each of them
    // before the first read.
    quint32 m_bPageVisible : 1;
    quint32 m_bPageBorderVisible : 1;
    quint32 m_bBordVisible : 1;
    quint32 m_bGridVisible : 1;
    quint32 m_bGridFront : 1;
    quint32 m_bHlplVisible : 1;
    quint32 m_bHlplFront : 1;
    quint32 m_bGlueVisible : 1;
    quint32 m_bGlueVisible2 : 1;
    quint32 m_bGlueVisible3 : 1;
    quint32 m_bGlueVisible4 : 1;
    quint32 m_bLineDraft : 1;
    quint32 m_bFillDraft : 1;
    quint32 m_bTextDraft : 1;
    quint32 m_bGrafDraft : 1;
    quint32 m_bHideGrafDraft : 1;
    quint32 m_bLineDraftPrn : 1;
    quint32 m_bFillDraftPrn : 1;
    quint32 m_bTextDraftPrn : 1;
    quint32 m_bGrafDraftPrn : 1;
    quint32 m_bPageViewKeep : 1;
    quint32 m_bPageTwice : 1;
    quint32 m_bRestoreColors : 1;
    // The main switch of the rubber band: showing, hiding and moving all return at once while it
    // is 0, so it is set before the first draw and cleared after the last.
    quint32 m_bEncirclement : 1;
    quint32 m_bMasterPagePaintCaching : 1;
    quint32 m_bVisualizeEnteredGroup : 1;

    GVPColor m_aGridColor = GVPColor(0);
    CGVDrawShape* m_pCurrentShape = nullptr;
    QList<CGVDrawViewUserMarker*> m_aUserMarkers;
    // Owned, and built on the model's item pool, so it must be deleted while that pool still
    // exists. Null also serves as the sign that there is no usable model.
    GVPXItemSet* m_pDefaultAttr = nullptr;
    // Not owned: the release only forgets the pointer.
    CGVStyleSheet* m_pDefaultStyleSheet = nullptr;
    GVPXItemSet* m_pDisabledAttr = nullptr;
    QString m_aAktLayer;
    QString m_aMeasureLayer;
    class ImpModelEndListener;
    // A separate object, because the release of the attributes runs inside its Notify; it has to
    // outlive that call and is deleted on its own.
    ImpModelEndListener* m_pModelEnd = nullptr;

protected:
    // A measure tool of the create layer sends new shapes to the measure layer.
    virtual bool ImpIsMeasureTool() const { return false; }

private:
    // Allocates without deleting what is already there, so it may run only once for a model, and
    // only after m_pModel is set.
    void ImpInitDefaultAttr();
    void ImpReleaseDefaultAttr();
    void ImpDeleteModelEndListener();
    // Returns a reference so that an assignment lands in whichever of the two names is in use; the
    // other name keeps its value.
    QString& ImpLayerInUse();
    const QString& ImpLayerInUse() const;
};
