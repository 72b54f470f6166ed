#pragma once

#include "kernel/shape/gvdrawshape.h"

// A shape that shows another page of the same page file in miniature:
// that page's master pages and shapes scaled into its rectangle, then its
// own frame. It listens to the model to repaint when the shown page changes.
class CGVPageObj : public CGVDrawShape
{
public:
    explicit CGVPageObj(quint16 page = 0);
    CGVPageObj(const GVPRect& rect, quint16 page);
    ~CGVPageObj() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    quint16 GetPageNum() const { return m_nPageNum; }
    void SetPageNum(quint16 page) { m_nPageNum = page; }
    bool IsPainting() const { return m_bPainting != 0; }

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;
    void SetModel(CGVDataModel* model) override;
    unsigned short GetObjIdentifier() const override { return 24; }
    void TakeObjInfo(quint8 (&info)[3]) const override;
    const GVPRect& GetBoundRect() const override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    void TakeObjNameSingul(QString& s) const override;
    void TakeObjNamePlural(QString& s) const override;
    void TakeXorPoly(YPLXPolyPolygon& poly, int detail) const override;
    void TakeContour(YPLXPolyPolygon& contour) const override;
    using CGVDrawShape::TakeContour;
    const GVPRect& GetSnapRect() const override;
    void NbcSetSnapRect(const GVPRect& rect) override;
    const GVPRect& GetLogicRect() const override;
    void NbcSetLogicRect(const GVPRect& rect) override;
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

private:
    void PaintContent(FXPainter& painter, const GVXPaintInfoRec& info, const class CGVPage& shown) const;

    quint16 m_nPageNum = 0;
    // Set while the shown page is painted, so that the page painting this
    // thumbnail again draws only the frame.
    mutable qint32 m_bPainting = 0;
};
