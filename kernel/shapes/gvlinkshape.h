#pragma once

#include "kernel/shapes/gvtextshape.h"
#include "kernel/shapes/gvtextshapegeodata.h"

class CGVLinkShape;
class CGVPageView;
class CGVPortShape;
class CGVSurrogateShape;
class GVBasePainter;
class QPainter;
class YPLXPolygon;

// The connector's link style or routing kind (integer property): 0-4
// routed forms, 2 and 5 the free polyline's line and curve.
constexpr int P_SHAPE_LINK_STYLE = 2001;

// The segments of a track whose user offset the routing record keeps.
enum gvpLinkLineCode : qint32
{
    GVP_LINK_START2 = 0,
    GVP_LINK_START3 = 1,
    GVP_LINK_END2 = 2,
    GVP_LINK_END3 = 3,
    GVP_LINK_MIDDLE = 4
};

// The routing record: escape angles, segment counts and the user's offsets
// of segments, which every route applies again.
struct gvpLinkInfoRec
{
    GVPPoint aStart2Ofs { 0, 0 };
    GVPPoint aStart3Ofs { 0, 0 };
    GVPPoint aEnd2Ofs { 0, 0 };
    GVPPoint aEnd3Ofs { 0, 0 };
    GVPPoint aMiddleOfs { 0, 0 };
    qint32 nStartAngle = 0;
    qint32 nEndAngle = 0;
    quint16 nStartLines = 0;
    quint16 nEndLines = 0;
    qint16 nMiddleLine = -1;
    qint8 cForm = 0;

    GVPPoint& ImpGetLineVersatzPoint(int code);
    const GVPPoint& ImpGetLineVersatzPoint(int code) const;
    int ImpGetPolyIdx(int code, const YPLXPolygon& track) const;
    bool ImpIsHorzLine(int code, const YPLXPolygon& track) const;
    void ImpSetLineVersatz(int code, const YPLXPolygon& track, long value);
    long ImpGetLineVersatz(int code, const YPLXPolygon& track) const;
    // The five offsets back to (0, 0).
    void ClearOffsets();
};

QDataStream& operator<<(QDataStream& s, const gvpLinkInfoRec& rec);
QDataStream& operator>>(QDataStream& s, gvpLinkInfoRec& rec);

// One end of a connector: free, or joined to a port, a vertex or corner
// glue point of another shape, or to that shape as a whole.
class GVPObjConnection
{
public:
    GVPObjConnection();
    // A copy takes every field but the pending reference.
    GVPObjConnection(const GVPObjConnection& src);
    GVPObjConnection& operator=(const GVPObjConnection& src);
    ~GVPObjConnection();

    // Every field but the offset back to its default; a pending reference
    // is left as it is.
    void ResetVars();
    void Write(QDataStream& s, const CGVLinkShape& owner) const;
    void Read(QDataStream& s, const CGVLinkShape& owner);
    // No older record layout is read.
    void ReadTilV10(QDataStream&, const CGVLinkShape&) {}
    void AfterRead(const CGVLinkShape& owner);

    // The named glue point; absolute: its page position plus the offset.
    bool TakeGluePoint(CGVPortShape& port, bool absolute) const;
    bool GetPort(CGVPortShape& port) const;
    bool IsLinkPort(const CGVPortShape& port) const;
    void ResetTemp();
    // Drops the pending reference (the reader of a damaged record).
    void DropPendingRef();

    GVPPoint aObjOfs { 0, 0 };
    CGVSurrogateShape* pPendingRef = nullptr;
    CGVDrawShape* pObj = nullptr;
    qint64 nXDist = 0;
    qint64 nYDist = 0;
    quint16 nConId = 0;
    quint32 bBestConnection : 1;
    quint32 bBestVertex : 1;
    quint32 bXDistOverride : 1;
    quint32 bYDistOverride : 1;
    quint32 bAutoVertex : 1;
    quint32 bAutoCorner : 1;
    qint32 nReserved = -1;

private:
    void CopyFields(const GVPObjConnection& src);
};

// The connector's undo snapshot: the text frame's, both ends, the track,
// its dirty value and the routing record.
class CGVLinkShapeGeoData : public CGVTextShapeGeoData
{
public:
    CGVLinkShapeGeoData();
    ~CGVLinkShapeGeoData() override;

    GVPObjConnection aCon1;
    GVPObjConnection aCon2;
    YPLXPolygon* pEdgeTrack;
    qint32 bEdgeTrackDirty = 0;
    gvpLinkInfoRec aEdgeInfo;
    // Entering the free polyline is undone with the points.
    qint32 nRouted = 1;
    qint32 nLinkStyle = 0;
};

// The connector: a line between two shapes of a page that attaches to their
// glue points, routes itself around them in one of four link styles
// (property 2001) and re-routes lazily when a joined shape changes.
class CGVLinkShape : public CGVTextShape
{
public:
    CGVLinkShape();
    // A connector whose track starts as the polygon's points. A connector
    // answers IsEdge, which no other shape does.
    explicit CGVLinkShape(const YPLXPolygon& track);
    ~CGVLinkShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override { return QStringLiteral("link"); }
    unsigned short GetObjIdentifier() const override { return static_cast<unsigned short>(m_nObjType); }
    quint16 GetCreatePointer() const override { return 62; }
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;

    // Line colour, width and pen style, the entries "Line@Spline" with "Line".
    void DoInit() override;
    virtual void InitLayout();
    // The shape's layout reset, then the connector's own layout values.
    void ResetLayoutState() override;
    // Stores the entry; a free polyline also takes kind 5 for entry 1 and
    // up, kind 2 for entry 0.
    void DoSubMenuChange(const int& index, const QString& name) override;

    // ---- record, undo and copy (gvlinkshape.cpp) ----
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    void AfterRead() override;
    // After a copy: an end whose stored index (its reserved field) names an
    // entry of the copied shapes joins that shape; an index past the list
    // leaves the end free.
    void AfterRead(const QList<CGVDrawShape*>& shapes);
    void PreSave() override {}
    void PostSave() override {}
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVLinkShape& operator=(const CGVLinkShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }
    void ImpSetAttrToEdgeInfo();
    void ImpSetEdgeInfoToAttr();
    int GetLinkStyle() const;

    // ---- routing (gvlinkshaperouting.cpp) ----
    YPLXPolygon ImpCalcEdgeTrack(const YPLXPolygon& track, GVPObjConnection& con1, GVPObjConnection& con2,
                                 gvpLinkInfoRec* info) const;
    // The routed track whatever the mode.
    YPLXPolygon ImpCalcRoutedTrack(const YPLXPolygon& track, GVPObjConnection& con1, GVPObjConnection& con2,
                                   gvpLinkInfoRec* info) const;
    YPLXPolygon ImpCalcEdgeTrack(const GVPPoint& p1, long angle1, const GVPRect& bound1, const GVPRect& keep1,
                                 const GVPPoint& p2, long angle2, const GVPRect& bound2, const GVPRect& keep2,
                                 quint64* quality, gvpLinkInfoRec* info) const;
    // The rating of a candidate track: lower is better; 0xFFFFFFFE overflowed.
    static quint64 ImpCalcQuality(const YPLXPolygon& track, long angle1, long angle2, char form, bool direct,
                                  const GVPRect& keep1, const GVPRect& keep2);
    static YPLXPolygon ImpCalcObjToCenter(const GVPPoint& p, long angle, const GVPRect& keep, const GVPPoint& meet);
    static quint16 ImpCalcEscAngle(const CGVDrawShape* shape, const GVPPoint& p);
    void ImpRecalcEdgeTrack();
    void ImpUndirtyEdgeTrack();
    void ImpDirtyEdgeTrack() { m_bEdgeTrackDirty = 1; }
    // The edit view's end of an undo group re-routes the connectors of moved shapes.
    void SetEdgeTrackDirty() override { ImpDirtyEdgeTrack(); }
    int ImpStripPolyPoints(YPLXPolygon&) const { return 0; }
    void Reformat() override;

    // ---- attachment (gvlinkshapeattach.cpp) ----
    void ConnectToNode(int tail, CGVDrawShape* shape) override;
    void DisconnectFromNode(int tail) override;
    CGVDrawShape* FromNode() const { return m_aCon1.pObj; }
    CGVDrawShape* ToNode() const { return m_aCon2.pObj; }
    int IsStartLinked() const { return m_aCon1.pObj ? 1 : 0; }
    int IsEndLinked() const { return m_aCon2.pObj ? 1 : 0; }
    CGVDrawShape* GetConnectedNode(int tail) const override;
    CGVDrawShape* GetOtherNode(CGVDrawShape* shape) override;
    int FromPort(CGVPortShape& port) override;
    int ToPort(CGVPortShape& port) override;
    virtual int IsFromPort(const CGVPortShape& port);
    virtual int IsToPort(const CGVPortShape& port);
    virtual CGVDrawShape* GetLinkShape(const CGVPortShape* port);
    int CheckNodeConnection(int tail) const override;
    static int ImpFindConnector(const GVPPoint& p, CGVPageView& pageView, GVPObjConnection& con,
                                const CGVLinkShape* edited, GVBasePainter* painter = nullptr, int unused = 0);
    // The designer's target finder: the topmost shape whose HitGluePoint answers.
    static int ImpDesignerFindConnector(const GVPPoint& p, CGVPageView& pageView, GVPObjConnection& con,
                                        const CGVLinkShape* edited, GVBasePainter* painter);
    void setGluePointIndex(int tail, int index);
    int getGluePointIndex(int tail) const;
    int IsNode() const override { return 1; }
    int IsEdge() const override { return 1; }
    CGVPortShape GetVertexGluePoint(quint16 index) const override;
    CGVPortShape GetCornerGluePoint(quint16 index) const override;

    // ---- handles and gestures (gvlinkshapedrag.cpp) ----
    quint16 GetHdlCount() const override;
    GVPHdl* GetHdl(quint16 index) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int, int) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat& drag) override;
    void BrkCreate(CGVDragStat& drag) override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    void NspToggleEdgeXor(const CGVDragStat& drag, FXPainter& painter, int tail1, int tail2,
                          int detail) const override;
    virtual int FirstPickIndex() const { return 0; }

    // ---- painting, label and geometry (gvlinkshapepaint.cpp) ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    // Painted as a smooth curve through its points: kind 5 in the Windows forms.
    bool IsCurved() const;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override { CGVTextShape::TakeContour(contour); }
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    virtual GVPPoint GetLabelPoint() const { return GetLabel1Pt(); }
    // Joins the start (the end) to the port's shape at that very port;
    // null changes nothing.
    virtual void ConnectFromPort(CGVPortShape* port);
    virtual void ConnectToPort(CGVPortShape* port);
    GVPPoint GetLabel1Pt() const;
    // The label's text rectangle for a text of w x h hanging from point p.
    static GVPRect ImpLabelRect(const GVPPoint& p, int w, int h);
    void UpdateLabel1(const GVPPoint& p);
    virtual GVPRect GetCurrentEditPos() const;
    GVPRect GetEditTextRect() override;
    void WhenEndEdit(QWidget* widget) override;

    const GVPRect& GetBoundRect() const override;
    const GVPRect& GetSnapRect() const override;
    void TakeUnrotatedSnapRect(GVPRect& rect) const override { rect = GetSnapRect(); }
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetAnchorPos(const GVPPoint& p) override;
    quint32 GetSnapPointCount() const override { return 2; }
    GVPPoint GetSnapPoint(quint16 index) const override;
    // The Windows forms edit a connector point by point.
    int IsPolyObj() const override;
    // ---- the free polyline (gvlinkshapefree.cpp) ----
    // Inserting by position leaves the routed mode first; by index the
    // handle is limited to the handle count.
    int NbcInsPoint(const GVPPoint& p, int newOutline, int atHandle, int& insNextAfter) override;
    int NbcInsPoint(quint16 hdl, const GVPPoint& p, int after, int newOutline, int atHandle) override;
    // The first and the last handle are never deleted.
    int NbcDelPoint(quint16 hdl) override;
    // Handle number to track point over the points that are no control points.
    bool FindPolyPnt(quint16 hdl, quint16& outline, quint16& point, bool controls = false) const;
    bool IsFreePolyline() const { return m_nRouted == 0; }
    quint32 GetPointCount() const override { return 0; }
    GVPPoint GetPoint(quint16 index) const override;
    void NbcSetPoint(const GVPPoint& p, quint16 index) override;
    virtual void GetPoints(QList<GVPPoint>& points) const;
    virtual GVPPoint GetPointAt(int index) const;
    virtual void SetPoints(const QList<GVPPoint>& points);
    GVPPoint GetTailPoint(int tail) const;
    void SetTailPoint(int tail, const GVPPoint& p);
    void ImpSetTailPoint(int tail, const GVPPoint& p);
    virtual int GetDistance(const GVPPoint& p, const GVPPoint& q) const;
    virtual int GetTotalDistance() const;

    const YPLXPolygon& GetEdgeTrack() const { return *m_pEdgeTrack; }

    GVPObjConnection m_aCon1;
    GVPObjConnection m_aCon2;
    YPLXPolygon* m_pEdgeTrack;
    qint32 m_bEdgeTrackDirty = 0;
    qint32 m_nNotifyingCount = 0;
    gvpLinkInfoRec m_aEdgeInfo;
    quint32 m_bEdgeTrackUserDefined : 1;
    quint32 m_bInRecalc : 1;
    qint32 m_bSuppressDefaultConnect = 0;
    float m_fLabelPos = 0.5f;
    qint32 m_aLayout[7] = { 1, 0, 0, 0, 0, 1, 1 };
    // 1 = routed, 0 = free polyline; kept as read and written back.
    qint32 m_nRouted = 1;

private:
    void ImpEnterFreeMode();
    // After reading: no end joins the connector itself, it listens to the
    // shapes at both ends, and its track is made anew.
    void ImpListenToEnds();
    void ImpConnectEndToPort(int tail, const CGVPortShape* port);
    quint16 ImpFreeHdlCount() const;
    GVPHdl* ImpFreeHdl(quint16 index) const;
    int ImpFreeBegDrag(CGVDragStat& drag) const;
    int ImpFreeMovDrag(CGVDragStat& drag) const;
    int ImpFreeEndDrag(CGVDragStat& drag);
    void ImpFreeBrkDrag(CGVDragStat& drag) const;
    void ImpFreeTakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const;
    // A joined end counts for routing while its shape is on the connector's
    // page and inserted in a list.
    bool ImpIsJoined(const GVPObjConnection& con) const;
    void ImpRectsForEnd(const GVPObjConnection& con, const GVPPoint& p, bool start, GVPRect& bound,
                        GVPRect& keep) const;
    void ImpFindAndConnect(const GVPPoint& p, CGVPageView& pageView, int tail);
    // Transforms the whole track while it is user-defined, else only its free ends.
    template <typename PointFn, typename WholeFn>
    void ImpTransformFreeEnds(PointFn move, WholeFn whole);
};

// Walks the segments of a point list to the one at distance d along it.
void xGVGetLabelPointNew(const QList<GVPPoint>& points, GVPPoint& a, GVPPoint& b, double& rest, double d);
void xGVCountCenterNew(const QList<GVPPoint>& points, double d, GVPPoint& out);
double xGVXCalcLineLengthNew(const QList<GVPPoint>& points, int n);
