#pragma once

#include "kernel/geometry/geostat.h"
#include "kernel/shapes/gvattrshape.h"

class CGVPOutliner;
class ImpGVPObjTextLinkUserData;
class QRectF;
class QStringList;

// Text-frame flag bits of CGVTextShape::m_nTextFlags.
enum : quint8
{
    GVP_TEXT_FRAME = 0x01,
    GVP_TEXT_NOSHEAR = 0x04,
    GVP_TEXT_CARRIED = 0x10,
    GVP_TEXT_SIZEDIRTY = 0x20
};

// The text frame and the base of every frame-shaped shape: a frame before
// rotation and shear, the rotation and shear state, a text kind and flags.
// It draws the shape's text (the base's caption string) into the frame.
class CGVTextShape : public CGVAttrShape
{
public:
    CGVTextShape();
    explicit CGVTextShape(unsigned kind);
    explicit CGVTextShape(const GVPRect& rect);
    // Leaves the base identifier at 0; the subclass sets it.
    CGVTextShape(unsigned kind, const GVPRect& rect);
    ~CGVTextShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    // The text argument is not used; SetText sets a text afterwards.
    void Create(const GVPRect& rect, const QString& text) override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    quint16 GetCreatePointer() const override;
    void TakeObjNameSingul(QString& s) const;
    void TakeObjNamePlural(QString& s) const override;
    void SetPage(CGVPage* page) override;
    void SetModel(CGVDataModel* model) override;
    void BurnInStyleSheetAttributes(int flag = 0) override;

    // ---- undo snapshot and assignment ----
    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    // Copies as the shape assignment does; the members are never shared.
    CGVTextShape& operator=(const CGVTextShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- text and paragraph object ----
    int HasEditText() const { return m_strCaption.isEmpty() ? 0 : 1; }
    // The text a new text frame (identifier 16) starts with: a placeholder,
    // which the first key typed into the frame replaces.
    static QString FrameStartText();
    bool ShowsStartText() const;
    void NbcSetText(const QString& text) { m_strCaption = text; }
    void SetText(const QString& text);
    // The kernel's own drawing shapes (text frame, rectangles, circles,
    // paths, dimension line, connectors) show their caption as their text:
    // the text typed in place, or given to SetEditText, becomes it.
    bool IsCaptionText() const;
    // The button and the caption show their edit text as a label; it is
    // kept in the caption, which the record stores, and read back from it.
    // Widgets that show their edit text as a title say so too.
    virtual bool IsLabelText() const;
    void SetEditText(const QString& text) override;
    // The caption of the shapes that show it, else the edit text.
    QString GetTitleText() const override;
    // The in-place editor of such a shape starts from the caption it shows.
    int DoStartShowEdit(QWidget* parent) override;
    void NbcSetGVXTextParaObject(GVXTextParaObject* text) override;
    GVXTextParaObject* GetGVXTextParaObject() const override { return m_pParaObj; }
    void NbcReformatText() override;
    void ReformatText() override;
    void ImpSetTextStyleSheetListeners();
    void ImpCheckMasterCachable() { m_bNoMasterCache = 1; }
    int IsTextFrame() const { return m_nTextFlags & GVP_TEXT_FRAME; }
    int IsRealyEdited() const { return 0; }
    int IsVerticalWriting() const { return 0; }
    int GetTextAniKind() const { return 0; }
    int IsFontwork() const { return 0; }
    int IsHideContour() const { return 0; }
    int IsContourTextFrame() const { return 1; }
    GVXTextParaObject* GetEditGVXTextParaObject() const { return nullptr; }
    int HasTextEdit() const override { return 1; }

    // Corner radius, property 1614.
    int NbcSetEckenradius(long radius);
    long GetEckenradius() const;

    // ---- text links: a stored file and filter name, nothing is loaded ----
    ImpGVPObjTextLinkUserData* GetLinkUserData() const;
    void SetTextLink(const QString& fileName, const QString& filterName, int charSet);
    void ReleaseTextLink();
    int ReloadLinkedText(int force = 0);
    int LoadText(const QString& fileName, const QString& filterName, int charSet);
    void ImpLinkAnmeldung() {}
    void ImpLinkAbmeldung() {}

    // ---- conversion to outlines ----
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override;
    CGVDrawShape* ImpConvertObj(int bezier) const;
    // A new path shape from outlines: closed ones are closed and filled;
    // without bezier and with a model they are flattened to polygons.
    CGVDrawShape* ImpConvertMakeObj(const YPLXPolyPolygon& outlines, int closed, int bezier, int unused = 0) const;
    CGVDrawShape* ImpConvertAddText(CGVDrawShape* shape, int bezier) const;
    void ImpConvertSetAttrAndLayer(CGVDrawShape& target, int noAttributes = 0) const;

    // ---- text layout and drawing ----
    virtual GVPSize GetTextSize() const;
    virtual void TakeTextRect(CGVPOutliner& outliner, GVPRect& textRect, int noEditText = 0,
                              GVPRect* anchorRect = nullptr, int lineSpacing = 1) const;
    virtual void TakeTextAnchorRect(GVPRect& rect) const;
    virtual void TakeTextEditArea(GVPSize* minSize, GVPSize* maxSize, GVPRect* anchorRect,
                                  GVPRect* minRect) const;
    virtual int GetCGVXOtherAnchorMode() const { return 0; }

    // Draws text line by line with the painter's font and pen around the
    // painter's origin, which the caller put at the middle of the text area.
    void gv_draw_text(const QFont& font, const QRectF& rect, int flags, const QTextOption* option,
                      const QString& text, QRectF* usedRect, int tabStops, int* tabArray, int tabArrayLen,
                      QPainter* painter) const;
    // The line pitch and block height for lines of the given heights.
    static void ImpLayoutLines(const QList<int>& heights, int leading, int& pitch, int& total);
    // The text as the renderer splits it into lines; none when nothing is left.
    static QStringList ImpTextLines(const QString& text, int& flags, int tabStops, int tabArrayLen,
                                    const QFont& font);
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    // A text frame draws only its text: its SVG fragment has no outline.
    void SVG_GenFill(QString& out, const QString& extra1, const QString& extra2) override;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    CGVDrawShape* CheckTextEditHit(const GVPPoint& pt, quint16 tolerance,
                                   const GVSetOfByte* layers = nullptr) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override;
    void TakeContour(YPLXPolyPolygon&, gvpContourType) const override {}

    // Fixed text settings of this system.
    long GetTextLeftDistance() const { return 10; }
    long GetTextRightDistance() const { return 10; }
    long GetTextUpperDistance() const { return 10; }
    long GetTextLowerDistance() const { return 10; }
    long GetMinTextFrameWidth() const { return 10; }
    long GetMaxTextFrameWidth() const { return 10; }
    long GetMinTextFrameHeight() const { return 10; }
    long GetMaxTextFrameHeight() const { return 10; }
    int IsAutoGrowWidth() const;
    int IsAutoGrowHeight() const;
    int GetFitToSize() const { return 0; }
    int GetTextHorizontalAdjust() const { return 3; }
    int GetTextVerticalAdjust() const { return 0; }
    int NbcSetAutoGrowHeight(int) { return IsTextFrame(); }
    int NbcSetAutoGrowWidth(int) { return IsTextFrame(); }
    int NbcSetMaxTextFrameHeight(long) { return IsTextFrame(); }
    int NbcSetMaxTextFrameWidth(long) { return IsTextFrame(); }
    int NbcSetMinTextFrameHeight(long) { return IsTextFrame(); }
    int NbcSetMinTextFrameWidth(long) { return IsTextFrame(); }
    int NbcSetFitToSize(int) { return IsTextFrame(); }

    // The text-frame sizing; with auto-grow off it never changes a frame.
    int AdjustTextFrameWidthAndHeight(GVPRect& rect, int height = 1, int width = 1) const;
    int NbcAdjustTextFrameWidthAndHeight(int height = 1, int width = 1);
    int AdjustTextFrameWidthAndHeight(int height = 1, int width = 1);
    void NbcResizeTextAttributes(const YPLFraction&, const YPLFraction&) {}
    void FitFrameToTextSize();
    // Fits the frame to the measured text, keeping its top-left corner.
    void DoAdjustSize();

    // ---- geometry, handles and gestures ----
    const GVPRect& GetLogicRect() const override { return m_rcText; }
    void TakeUnrotatedSnapRect(GVPRect& rect) const override { rect = m_rcText; }
    void RecalcSnapRect() override;
    void RecalcBoundRect() override;
    long GetRotateAngle() const override { return long(m_aGeo.rotation); }
    long GetShearAngle(int = 0) const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    quint32 GetSnapPointCount() const override { return 4; }
    GVPPoint GetSnapPoint(quint16 index) const override;
    void GetBoundPts(QList<GVPPoint>& pts) override;
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override;
    GVPPoint GetRotatePoint(int margin) override;
    GVPSize GetRotateSize() override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeCreatePoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    void TakeDragPoly(const CGVDragStat& drag, YPLXPolyPolygon& poly) const override;
    int HasSpecialDrag() const override { return 1; }
    int BegDrag(CGVDragStat& drag) const override;
    int MovDrag(CGVDragStat& drag) const override;
    int EndDrag(CGVDragStat& drag) override;
    void BrkDrag(CGVDragStat& drag) const override;
    QString GetDragComment(const CGVDragStat& drag, int, int) const override;
    int BegCreate(CGVDragStat& drag) override;
    int MovCreate(CGVDragStat& drag) override;
    int EndCreate(CGVDragStat& drag, gvpCreateCmd cmd) override;
    int BckCreate(CGVDragStat&) override { return 1; }
    void BrkCreate(CGVDragStat&) override {}

    void NbcMove(const GVPSize& size) override;
    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcRotate(const GVPPoint& ref, long angle, double sn, double cs) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    void NbcShear(const GVPPoint& ref, long angle, double tn, int vertical) override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    void NbcSetLogicRect(const GVPRect& rect) override;

    // The rectangle a drag of a frame handle to the current point gives.
    GVPRect ImpDragCalcRect(const CGVDragStat& drag) const;
    // Orders the edges and makes a zero extent 1; empty edges stay.
    static void ImpJustifyRect(GVPRect& rect);
    void ImpCheckShear();
    // A frame point sheared and rotated about the frame's top-left corner.
    GVPPoint ImpTransformPoint(GVPPoint p) const;

    // ---- designer members ----
    // Pattern colour, centred text, filled, line width 2.
    void DoInit() override;
    void UpdateEditGeometry(const int& apply) override;
    // Grows the frame, turned upright meanwhile, to its edit text plus 11.
    void FitFrameToEditText();

    // ---- record ----
    // A short or damaged record sets the stream's status; the layout is
    // the one every page file has.
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    GVPRect m_rcText;
    GeoStat m_aGeo;
    GVXTextParaObject* m_pParaObj = nullptr;
    mutable GVPSize m_szTextSize;
    GVPRect* m_pEditRect = nullptr;
    quint32 m_nTextKind = 16;
    mutable quint8 m_nTextFlags = 0;
};

// Rounds half away from zero, the rounding of every shape coordinate.
inline long GVRound(double v)
{
    return v > 0 ? long(v + 0.5) : -long(0.5 - v);
}
