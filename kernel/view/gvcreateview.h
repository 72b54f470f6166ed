#pragma once

#include "kernel/view/gvdragview.h"
#include "kernel/view/gvlibplacement.h"

class CGVDragMethod;
class GVPObjConnection;
class ImpConnectMaker;
class QWidget;
struct MouseEvent;

// The layer of the view chain that creates shapes with the mouse: it holds
// the current tool, makes the new shape through the factory on a press,
// feeds it the snapped positions and inserts it as one undo step when the
// shape is complete. Feedback is XOR unless solid creation paints the shape
// in place. It also runs the marker of a connector end's target.
class CGVCreateView : public CGVDragView, public GVXCreateFeedback
{
public:
    CGVCreateView(CGVDataModel* model, QWidget* widget);
    ~CGVCreateView() override;

    bool IsAction() const override;
    void MovAction(const GVPPoint& point) override;
    void EndAction() override;
    void BckAction() override;
    void BrkAction() override;
    void TakeActionRect(GVPRect& rect) const override;
    void ToggleShownXor(GVBasePainter* painter, const YPLRegion* region) override;

    // ---- tool ----
    void SetCurrentObj(quint16 identifier, quint32 inventor = 100);
    // The view owns the shape; each placement works on a clone of it.
    void SetCurrentLibObj(CGVDrawShape* shape, int moveOnly, int setAttributes, int layerCheck);
    CGVDrawShape* GetCurrentLibObj() const { return m_pCurrentLibObj; }
    bool IsTextTool() const;
    bool IsEdgeTool() const override;
    bool IsMeasureTool() const;
    quint16 GetCreatePointer() const { return m_nCreatePointer; }

    // ---- connector target marker ----
    bool MouseMove(const MouseEvent& event, QWidget* window) override;
    int CheckEdgeMode();
    void SetConnectMarker(const GVPObjConnection& connection, const CGVPageView& pageView);
    void HideConnectMarker();
    ImpConnectMaker* GetConnectMarker() const { return m_pConnectMarker; }

    // ---- creation ----
    bool BegCreateObj(const GVPPoint& pos, GVBasePainter* painter = nullptr, qint16 minMove = -3,
                      CGVPageView* pageView = nullptr);
    bool BegCreateCaptionObj(const GVPPoint& pos, const GVPSize& tailSize, GVBasePainter* painter = nullptr,
                             qint16 minMove = -3, CGVPageView* pageView = nullptr);
    bool BegCreateLibObj(const GVPPoint& pos, CGVDrawShape* shape, int moveOnly, int setAttributes, int layerCheck,
                         GVBasePainter* painter = nullptr, qint16 minMove = -3, CGVPageView* pageView = nullptr);
    bool ImpBegCreateObj(quint32 inventor, quint16 identifier, const GVPPoint& pos, GVBasePainter* painter,
                         qint16 minMove, CGVPageView* pageView, const GVPRect& logicRect);
    void MovCreateObj(const GVPPoint& pos);
    bool EndCreateObj(gvpCreateCmd cmd);
    void BckCreateObj();
    void BrkCreateObj();
    int IsCreateObj() const { return m_pCurrentCreate != nullptr; }
    CGVDrawShape* GetCreateObj() const override { return m_pCurrentCreate; }
    CGVPageView* GetCreatePV() const override { return m_pCreatePV; }
    CGVDragMethod* GetLibObjDragMethod() const { return m_pLibObjDragMeth; }

    // ---- feedback ----
    void ShowCreateObj(GVBasePainter* painter) override;
    void HideCreateObj(GVBasePainter* painter) override;
    void DrawCreateObj(GVBasePainter* painter, int full = 0) const override;
    void DrawCreateObjDiff(YPLXPolyPolygon&, YPLXPolyPolygon&, int) {}

    // ---- attributes of the shape being created ----
    bool GetAttributes(GVPXItemSet& set, int onlyHard) const override;
    bool SetAttributes(const GVPXItemSet& set, int replaceAll) override;
    CGVStyleSheet* GetStyleSheet(bool& ok) const;
    bool SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes) override;

    // ---- settings ----
    int IsTextEditAfterCreate() const { return m_bTextEditAfterCreate; }
    void SetTextEditAfterCreate(int on) { m_bTextEditAfterCreate = on ? 1 : 0; }
    void SetCreate1stPointAsCenter(int on) { m_b1stPointAsCenter = on ? 1 : 0; }
    int IsUseIncompatiblePathCreateInterface() const { return m_bUseIncompatiblePathCreateInterface; }
    void SetUseIncompatiblePathCreateInterface(int on) { m_bUseIncompatiblePathCreateInterface = on ? 1 : 0; }
    void SetAutoCloseDistPix(quint16 n) { m_nAutoCloseDistPix = n; }
    void SetFreeHandMinDistPix(quint16 n) { m_nFreeHandMinDistPix = n; }
    // Solid creation paints the new shape in place.
    int IsSolidCreate() const { return m_bSolidCreate; }

    // ---- what a creating shape reads of the view ----
    int IsCreate1stPointAsCenter() const override { return m_b1stPointAsCenter; }
    unsigned GetCurrentObjInventor() const override { return m_nCurrentInvent; }
    unsigned short GetCurrentObjIdentifier() const override { return m_nCurrentIdent; }
    unsigned short GetAutoCloseDistPix() const override { return quint16(m_nAutoCloseDistPix); }
    unsigned short GetFreeHandMinDistPix() const override { return quint16(m_nFreeHandMinDistPix); }

protected:
    void ImpClearVars();
    void ImpMakeCreateAttr() {}
    void ImpDelCreateAttr() {}
    bool ImpIsMeasureTool() const override { return IsMeasureTool(); }
    // Designer: the cross over the point the last snap step snapped to.
    void ImpDesignerDrawSnapCross(GVBasePainter* painter) const;

private:
    // The current layer of the view is visible and not locked in the page view.
    bool ImpLayerUsable(const CGVPageView& pageView, const QString& layerName) const;
    quint8 ImpCurrentLayerId(const CGVPageView& pageView) const;
    // Layer and unique name, then one undo step; the view lets go of the shape.
    // byTool: a shape drawn with the current tool, which the designer
    // aligns (text frames) and hands to its editor.
    bool ImpInsertCreated(unsigned options, bool byTool = false);
    // Designer: a second point at the tool's default size; false for the
    // tools that a plain click cannot make.
    bool ImpDesignerPlainClick();
    void ImpDesignerEditNew(CGVDrawShape* shape);
    void ImpLimitStart(GVPPoint& p) const;
    void ImpOrtho(GVPPoint& p, int big) const;
    void ImpPaintSolid(const GVPRect& before);
    void ImpClearCreate();

    CGVDrawShape* m_pCurrentCreate = nullptr;
    CGVPageView* m_pCreatePV = nullptr;
    CGVDrawShape* m_pCurrentLibObj = nullptr;
    CGVDragMethod* m_pLibObjDragMeth = nullptr;
    ImpConnectMaker* m_pConnectMarker = nullptr;
    quint16 m_nCreatePointer = 5;
    qint32 m_nAutoCloseDistPix = 5;
    qint32 m_nFreeHandMinDistPix = 10;
    quint32 m_nCurrentInvent = 100;
    quint16 m_nCurrentIdent = 0;
    quint32 m_bTextEditAfterCreate : 1;
    quint32 m_b1stPointAsCenter : 1;
    quint32 m_bUseIncompatiblePathCreateInterface : 1;
    quint32 m_bLibObjMoveNoResize : 1;
    quint32 m_bLibObjSetDefAttr : 1;
    quint32 m_bLibObjSetDefLayer : 1;
};
