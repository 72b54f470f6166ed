#pragma once

#include "kernel/shapes/gvtextshape.h"

#include <functional>

class ImpCGVGroupShapeLinkUserData;

// A shape that holds other shapes in its own list (list kind 1), painted
// and hit through them. It owns the shapes in its list. On a running page it
// is also a symbol with named states that a value, a click or a cycle step
// switches, and it may act as a push button or a switch on its third key.
class CGVGroupShape : public CGVTextShape
{
public:
    CGVGroupShape();
    ~CGVGroupShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;

    // ---- child list ----
    GVPObjList* GetSubList() const override { return m_pSubList; }
    unsigned long GetCompCount() const;
    unsigned long count() const { return GetCompCount(); }
    CGVDrawShape* GetObj(unsigned long index) const;
    // Appends without a broadcast.
    void AddShape(CGVDrawShape* shape);
    // Detached from list and page, not deleted; null for a bad index.
    CGVDrawShape* RemoveObject(unsigned long index);
    // Only takes the pointer out of the list.
    void RemoveShape(CGVDrawShape* shape);
    // Deletes every child.
    void RemoveAllShapes();
    int GetShapeIndex(const CGVDrawShape* shape) const;
    // 1 for the group plus every shape below it.
    unsigned long GetAllShapesCountInDepth() const;

    // ---- keys and names ----
    // Direct children only.
    CGVDrawShape* FindShapeWithKey1(const QString& key) const;
    CGVDrawShape* FindShapeWithKey2(const QString& key) const;
    CGVDrawShape* FindShapeWithKey3(const QString& key) const;
    // The group itself when its own key matches, else its members depth first.
    CGVDrawShape* FindShapeWithKey1InAllDepth(const QString& key) const;
    // The shape's name, stored in the group record; no undo step.
    void SetName(const QString& name);
    int HasSetName() const { return 1; }
    int HasRefPoint() const { return m_bRefPoint; }
    GVPPoint GetRefPoint() const override { return m_aRefPoint; }
    void SetRefPoint(const GVPPoint& p);

    // ---- propagation to the children ----
    void SetObjList(GVPObjList* list) override;
    void SetPage(CGVPage* page) override;
    void SetModel(CGVDataModel* model) override;
    // Windows forms: every member at any depth gets the widget as well.
    void SetParentWnd(QWidget* host) override;
    void MigrateItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model) override;
    void NbcSetLayer(quint8 layer) override;
    // The children's common layer, 0 when they differ.
    quint16 GetLayer() const override;
    using CGVDrawShape::GetLayer;
    void SetRectsDirty(int notMyself = 0) override;
    void NbcReformatText() override;
    void ReformatText() override;
    void RestartAnimation(CGVPageView* pageView) const override;
    void BurnInStyleSheetAttributes(int flag = 0) override;
    void BuildIndexForProp() override;
    void RemoveAllLinks() override;
    void GetAllPorts(QList<CGVPortShape>& ports) override;
    void GetAllLinks(QList<CGVDrawShape*>& links) override;
    void GetAllFromLinks(QList<CGVDrawShape*>& links) override;
    void GetAllToLinks(QList<CGVDrawShape*>& links) override;
    void AfterRead() override;
    void PreSave();
    void PostSave();

    // ---- record and copying ----
    void WriteData(QDataStream& s) override;
    // Nesting deeper than kMaxNesting fails the stream instead of the stack.
    void ReadData(QDataStream& s) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    static const int kMaxNesting = 256;

    // ---- geometry (gvgroupshapegeometry.cpp) ----
    const GVPRect& GetBoundRect() const override;
    const GVPRect& GetSnapRect() const override;
    // The bound rectangle; while the record is written, the snap rectangle.
    const GVPRect& GetCurrentBoundRect() const override;
    const GVPRect& GetLogicRect() const override { return GetSnapRect(); }
    void RecalcSnapRect() override {}
    // The designer keeps the members' snap rectangle; the kernel nothing.
    void RecalcBoundRect() override;
    long GetRotateAngle() const override;
    long GetShearAngle(int = 0) const override;
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override { NbcSetSnapRect(rect); }
    void NbcSetRelativePos(const GVPPoint& p) override;
    void NbcSetAnchorPos(const GVPPoint& p) override;
    void Move(const GVPSize& size) override;
    void Resize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void Rotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void Mirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void Shear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void SetSnapRect(const GVPRect& rect) override;
    void SetLogicRect(const GVPRect& rect) override { SetSnapRect(rect); }
    void SetRelativePos(const GVPPoint& p) override;
    void SetAnchorPos(const GVPPoint& p) override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    // The undo snapshot adds the reference point and the accumulated angles.
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    int BegDrag(CGVDragStat& drag) const override { return CGVTextShape::BegDrag(drag); }
    int BegCreate(CGVDragStat& drag) override { return CGVTextShape::BegCreate(drag); }
    // The group's accumulated angles, as the record stores them.
    qint64 GetGroupRotation() const { return m_nRotationAngle; }
    qint64 GetGroupShear() const { return m_nShearAngle; }

    // ---- hit testing, outlines and painting ----
    // The shape hit inside the group (never a child group), or for an empty
    // group the group when its border band is hit.
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    // The group when the point lies in its rectangle grown by the tolerance.
    CGVDrawShape* CheckHit2(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const;
    virtual int HitOnIt2(const GVPPoint& pt, quint16 tolerance) const;
    CGVDrawShape* HitTest(const GVPPoint& pt, int wide) const;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    static void MergePoly(YPLXPolyPolygon& target, const YPLXPolyPolygon& source);
    void TakeContour(YPLXPolyPolygon&) const override {}
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    // One SVG group element holding the children's elements; the file form
    // of the base writes it with the file's shared ids.
    void ExportToSVG(QString* out) override;
    using CGVDrawShape::ExportToSVG;

    // ---- values, states and pointer actions (gvgroupshapestate.cpp) ----
    void DoAddCustProp() override;
    // Runs the host's value animation on every member.
    void DoGroupValue(const std::function<void(CGVDrawShape*)>& animate) const;
    void DoCurrentValueChange(const double& value) override;
    void DoStateChange(const QString& name) override;
    void HandleStateChange(const QString& command);
    void ResetHandleDataX();
    void SelectFirstState();
    int DoCycleAnimate();
    static int GVP_FindInString(const QStringList& list, const QString& text);
    void OnLButtonDown(unsigned flags, CPoint pt) override;
    void OnLButtonUp(unsigned flags, CPoint pt) override;
    void OnMouseMove(unsigned flags, CPoint pt) override;
    void OnLButtonDblClk(unsigned flags, CPoint pt) override;
    void OnRButtonDown(unsigned flags, CPoint pt) override;
    void OnRButtonUp(unsigned flags, CPoint pt) override;
    void OnRButtonDblClk(unsigned flags, CPoint pt) override;
    int HandleTwoButton(CPoint pt);
    int DoMMoveStatus(CPoint pt);
    int HandleTwoStatus(CPoint pt);
    int DoButtonMouseMove(CPoint pt);
    void OnCancelMode();
    int IsAllowHitChild() const;

    // ---- linked groups (gvgroupshapelink.cpp) ----
    void SetGroupLink(const QString& fileName, const QString& objectName);
    ImpCGVGroupShapeLinkUserData* GetLinkUserData() const;
    void ReleaseGroupLink();
    int ReloadLinkedGroup(int flag);
    int LoadGroup(const QString& fileName, const QString& objectName, quint16* pageIndex = nullptr,
                  int* master = nullptr, unsigned long* objectIndex = nullptr);
    void ImpLinkAnmeldung() {}
    void ImpLinkAbmeldung() {}

    // Button state; none of it is stored or copied.
    qint32 m_bPressed = 0;
    qint32 m_bArmed = 0;
    // While armed, leaving and re-entering the group switches the state back
    // and forth. Nothing turns it on by itself.
    qint32 m_bDragFeedback = 0;

    // ---- designer members (Panelwright/kernel/gvgroupshapedesign.cpp) ----
    // Takes the members' snap rectangle as the group's, out of and back
    // into the page's hit index, with the change announced.
    void RecalcGroupRect();
    void AddToHdlList(GVPHdlList& list) const override;
    // The four corners, top-left first, sheared and rotated as the group is.
    void GetBoundPts(QList<GVPPoint>& pts) override;
    // Makes the group the member's parent group, out of the page's hit index.
    void AdoptMember(CGVDrawShape* shape) const;

protected:
    // The snap rectangle as handles or bound points last took it.
    mutable GVPRect m_rcReference;
    // The caption below the node, at the painter's current form.
    void PaintCaption(FXPainter& painter, const GVPRect& rect) const;

private:
    int ImpDesignerPaint(FXPainter& painter, const GVXPaintInfoRec& info) const;
    void ImpDesignerSnapFromMembers() const;

protected:
    // The plain transforms reach connector children before the others, so
    // connectors still see their end shapes where they were.
    void ForEachChildConnectorsFirst(const std::function<void(CGVDrawShape*)>& fn) const;
    void ForEachChild(const std::function<void(CGVDrawShape*)>& fn) const;
    // Passes a pointer event to every visible child under the point; true
    // when one was served.
    bool ForwardToChildren(CPoint pt, const std::function<void(CGVDrawShape*)>& fn);
    void SwitchState(const QString& state, double value);
    // Mirrors the glue points for negative factors, mends zero denominators
    // and scales the reference point.
    void ResizeRefAndGlue(const GVPPoint& ref, YPLFraction& xFact, YPLFraction& yFact);

private:
    // Sets the shape's name without notifications, as reading does.
    void StoreName(const QString& name);

    GVPObjList* m_pSubList = nullptr;
    qint64 m_nRotationAngle = 0;
    qint64 m_nShearAngle = 0;
    GVPPoint m_aRefPoint;
    qint32 m_bRefPoint = 0;
    // Set while WriteData writes the base record.
    bool m_bWritingRecord = false;
};
