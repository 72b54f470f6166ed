#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

class QDateTime;
class QPainter;

// The clock the time and moving texts read; tests replace it.
QDateTime GVTextShapeNow();
void GVSetTextShapeClock(QDateTime (*clock)());

class CGVValueTextShapeGeoData : public CGVRectShapeGeoData
{
public:
    qint32 m_bMirrored = 0;
};

class CGVTimeTextShapeGeoData : public CGVValueTextShapeGeoData
{
};

class CGVMoveTextShapeGeoData : public CGVValueTextShapeGeoData
{
};

// What the value text, the time text and the moving text share: a
// rectangle whose text is a number formatted by property 1100, a frame
// style in property 1114 and an object name of its own. Self is the
// concrete class, which paints.
template <class Self, unsigned short Id, class GeoData>
class CGVValueTextTemplate : public CGVRectShape
{
public:
    CGVValueTextTemplate();
    explicit CGVValueTextTemplate(const GVPRect& rect);

    static CGVDrawShape* CreateType() { return new Self; }
    static bool IsOf(GVPShapeType type) { return type == &Self::CreateType || CGVRectShape::IsOf(type); }
    GVPShapeType Type() const override { return &Self::CreateType; }
    bool IsA(GVPShapeType type) const override { return IsOf(type); }
    unsigned short GetObjIdentifier() const override { return Id; }
    // The designer names each class for itself: "valuetext", "timetext",
    // "movetext"; the runtimes call all three "valuetext".
    QString GetBaseName() const override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override
    {
        return CGVRectShape::CreateObjectSpecificProperties();
    }
    int BlinksFontColor() const override { return 1; }
    // Its own painting frames the number: the export writes that picture.
    bool HasSvgForm() const override { return false; }

    // The designer's look of a new shape: named styles (five for the value
    // text, one per clock format for the time text, two for the moving
    // text), yellow on black, corner radius 2.
    void DoInit() override;
    void DoSubMenuChange(const int& style, const QString& name) override;
    int GetCheckStyle() const;
    void SetCheckStyle(int style);
    void DoAddCustProp() override;

    void SetCurrentValue(const double& value) override;
    // Read back from the text; not a number while the text is none
    // ("Label"), so that any value, 0 too, differs from it and is shown.
    double GetCurrentValue() const override;

    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override { return CGVRectShape::GetHdl(quint16(index + 1)); }
    bool HasSetName() const { return true; }
    void SetName(const QString& name);
    QString GetName() const { return m_strObjName; }
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override
    {
        return ImpCheckHit(pt, tolerance, layers, 1, 0);
    }
    void TakeObjInfo(quint8 (&info)[3]) const override;

    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;
    GVPObjGeoData* NewGeoData() const override { return new GeoData; }
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        SetXPolyDirty();
        CGVRectShape::Notify(b, hint);
    }
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    void AfterRead() override { CGVDrawShape::AfterRead(); }

    QString m_strObjName;
    qint32 m_bMirrored = 0;

protected:
    // Steps 1 to 4 of the painting: rectangles, shadow and drawing state.
    // Returns false when the shape is skipped.
    bool PaintFrameStart(FXPainter& painter, const GVXPaintInfoRec& info) const;
    // The plain outline: polygon when needed, else the rounded rectangle.
    void PaintPlainFrame(FXPainter& painter) const;
    // The designer's last step: the shape's own text over the frame, then
    // the glue points.
    int PaintDesignerText(FXPainter& painter, const GVXPaintInfoRec& info) const;

private:
    void ImpInit();
};

// A number with the decimals of property 1100 inside one of five frames.
class CGVValueTextShape : public CGVValueTextTemplate<CGVValueTextShape, 27, CGVValueTextShapeGeoData>
{
public:
    CGVValueTextShape();
    // The rectangle shape of the rectangle, then as the default constructor.
    explicit CGVValueTextShape(const GVPRect& rect);
    ~CGVValueTextShape() override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;

private:
    void PaintStyledFrame(FXPainter& painter) const;
};
