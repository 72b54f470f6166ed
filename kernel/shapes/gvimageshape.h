#pragma once

#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"

#include <QtCore/QByteArray>

class QImage;
class QPainter;

// The picture's undo snapshot: the rectangle's and the mirrored flag.
class CGVImageShapeGeoData : public CGVRectShapeGeoData
{
public:
    qint32 m_bMirrored = 0;
};

// A picture on a page: a rectangle that draws its image stretched over the
// frame and turned with it. The image is stored in the page file and is
// reloaded from the media folder by the name it came from; without an image
// a crossed frame and the built-in placeholder are drawn.
class CGVImageShape : public CGVRectShape
{
public:
    CGVImageShape();
    CGVImageShape(const QImage& image, const GVPRect& rect);
    explicit CGVImageShape(const QImage& image);
    CGVImageShape(const CGVImageShape&) = delete;
    ~CGVImageShape() override;
    // Corner radius 2, nothing else.
    void DoInit() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    unsigned short GetObjIdentifier() const override;
    void TakeObjInfo(quint8 (&info)[3]) const override;
    // The name as this class keeps it: no undo step and no broadcast.
    int HasSetName() const { return 1; }
    void SetName(const QString& name) override;
    QString GetName() const override { return m_strImageName; }

    GVPObjGeoData* NewGeoData() const override;
    void SaveGeoData(GVPObjGeoData& geo) const override;
    void RestGeoData(const GVPObjGeoData& geo) override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CGVImageShape& operator=(const CGVImageShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- the picture ----
    const QImage& GetGraphic() const { return *m_pGraphic; }
    const QImage& GetGraphicObject() const { return *m_pGraphic; }
    void SetGraphic(const QImage& image);
    void SetGraphicObject(const QImage& image) { SetGraphic(image); }
    // The picture at its pixel size at the shape's top-left corner.
    GVPRect GetTrueImageRect() const;
    GVPSize GetImageSize() const;
    // Loads the picture from the media folder; a name that is refused or a
    // file that cannot be decoded leaves an empty picture.
    void SetFileName(const QString& file);
    const QString& GetFileName() const { return m_strFileName; }
    void SetFilterName(const QString& filter);
    const QString& GetFilterName() const { return m_strFilterName; }
    // Fits the picture's pixel size into rect; see GVWidgetFrame::FitToMaxRect.
    void AdjustToMaxRect(const GVPRect& rect, int shrinkOnly);
    int IsGrafAnimationAllowed() const { return m_bAnimationAllowed; }
    int SetGrafAnimationAllowed(int on);
    void StartAnimation() { m_bAnimationAllowed = 1; }
    void StopAnimation() { m_bAnimationAllowed = 0; }
    int IsObjectTransparent() const { return 1; }
    int DrawGraphic() const { return 1; }
    void ImpSetAttrToGrafInfo();
    void ImpSetGrafInfoToAttr() {}
    int IsMirrored() const { return m_bMirrored; }

    // ---- painting, hit test and handles ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    virtual void DoDraw(FXPainter& painter) const;
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override;
    quint16 GetHdlCount() const override { return 8; }
    GVPHdl* GetHdl(quint16 index) const override;

    void NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact) override;
    void NbcMirror(const GVPPoint& p1, const GVPPoint& p2) override;

    void AfterRead() override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    QString m_strImageName = QStringLiteral("");
    QString m_strFileName = QStringLiteral("");
    QString m_strFilterName = QStringLiteral("");
    QImage* m_pGraphic;
    // The PNG file the record held, written back while the picture is the
    // one read from it.
    QByteArray m_aStoredPng;
    qint32 m_bMirrored = 0;
    quint32 m_bAnimationAllowed : 1;
    // Set by every widget-like shape; nothing reads it.
    qint32 m_bWidget = 1;

private:
    void ImpInit();
    // Reloads the named file, keeping the current picture when it cannot be read.
    void ImpReloadKeeping();
    void ImpDrawPicture(QPainter& dc, const QImage& image) const;
};
