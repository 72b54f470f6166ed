#pragma once

#include <QtCore/QtGlobal>

class CGVBaseView;
class CGVDrawShape;
class CGVPageView;
class GVBasePainter;
class GVPPoint;
class GVPRect;
class YPLPolygon;
class YPLPolyPolygon;
class YPLXPolygon;
class YPLXPolyPolygon;

// Feedback a view draws over its pages in XOR: a point, a rectangle, a
// polygon or a shape's outline. It registers with its view, which draws
// it again after every repaint; it can move, change its looks while shown
// and pulse by line width.
class CGVDrawViewUserMarker
{
public:
    explicit CGVDrawViewUserMarker(CGVBaseView* view = nullptr);
    CGVDrawViewUserMarker(const CGVDrawViewUserMarker&) = delete;
    CGVDrawViewUserMarker& operator=(const CGVDrawViewUserMarker&) = delete;
    virtual ~CGVDrawViewUserMarker();

    // Toggles the marker on the painter; the hiding argument is not used.
    virtual void Draw(GVBasePainter* painter, int hiding, int keepColours) const;
    virtual void Move(qint32 dx, qint32 dy);
    virtual void DoAnimateOneStep();
    virtual bool IsHit(const GVPPoint&, quint16) const { return false; }
    virtual quint16 GetPointer() const { return 0; }

    void Show();
    void Hide();
    bool IsVisible() const { return m_bVisible != 0; }
    CGVBaseView* GetView() const { return m_pView; }
    // Moves the registration too, so no view keeps a marker it did not get.
    void SetView(CGVBaseView* view);
    // The view is going away: forget it without drawing.
    void ImpViewGone() { m_pView = nullptr; }
    void SetOwnPainter(GVBasePainter* painter) { m_pOwnPainter = painter; }

    void SetPoint(const GVPPoint& point);
    void SetRectangle(const GVPRect& rect);
    void SetRectangle(const CGVDrawShape* shape, const CGVPageView* pageView);
    void SetPolygon(const YPLPolygon& polygon);
    void SetPolyPolygon(const YPLPolyPolygon& polyPolygon);
    void SetXPolygon(const YPLXPolygon& xpolygon);
    void SetXPolyPolygon(const YPLXPolyPolygon& xpolyPolygon);
    void SetXPolyPolygon(const CGVDrawShape* shape, const CGVPageView* pageView);
    const GVPPoint* GetPoint() const { return m_pPoint; }
    const GVPRect* GetRectangle() const { return m_pRect; }
    const YPLPolygon* GetPolygon() const { return m_pPoly; }
    const YPLXPolyPolygon* GetXPolyPolygon() const { return m_pXPolyPoly; }

    void SetCrossHair(bool on);
    void SetEllipse(bool on);
    void SetDashed(bool on);
    void SetPixelDistance(quint16 n);
    void SetLineWidth(quint16 n);
    void SetLineWidthIsLogic(bool on);
    void SetCrossHairSize(quint16 n);
    void SetCrossSizeIsLogic(bool on);
    void SetStripes(bool on);
    void SetPolyLine(bool on);
    void SetSolidArea(bool on);
    void SetAnimate(bool on);
    bool IsAnimate() const { return m_bAnimate != 0; }
    bool IsSolidArea() const { return m_bSolidArea != 0; }
    bool IsStripes() const { return m_bStripes != 0; }
    bool IsPolyLine() const { return m_bPolyLine != 0; }
    bool IsEllipse() const { return m_bEllipse != 0; }

    void SetAnimateDelay(qint16 n) { m_nAnimateDelay = n; }
    void SetAnimateSpeed(qint16 n) { m_nAnimateSpeed = n; }
    void SetAnimateCount(quint16 n) { m_nAnimateCount = n; }
    void SetAnimateBackwards(bool on) { m_bAnimateBackwards = on; }
    void SetAnimateToAndFro(bool on) { m_bAnimateToAndFro = on; }
    quint16 GetAnimateStep() const { return m_nAnimateStep; }
    // Advances the animation counters; true when the step changed.
    bool IncAnimateCounters();

protected:
    void ImpDraw(int hiding, int keepColours) const;
    void ImpDelGeometrics();
    // Hides around a change of looks and shows again when it was shown.
    template <typename Change>
    void ImpChange(Change change);

    CGVBaseView* m_pView = nullptr;
    GVBasePainter* m_pOwnPainter = nullptr;
    GVPPoint* m_pPoint = nullptr;
    GVPRect* m_pRect = nullptr;
    YPLPolygon* m_pPoly = nullptr;
    YPLPolyPolygon* m_pPolyPoly = nullptr;
    YPLXPolygon* m_pXPoly = nullptr;
    YPLXPolyPolygon* m_pXPolyPoly = nullptr;
    quint16 m_nPixelDistance = 0;
    quint16 m_nLineWidth = 0;
    quint16 m_nCrossSize = 0;
    qint32 m_bLineWidthIsLogic = 0;
    qint32 m_bCrossSizeIsLogic = 0;
    qint32 m_bSolidArea = 0;
    qint32 m_bDashed = 0;
    qint32 m_bCrossHair = 0;
    qint32 m_bStripes = 0;
    qint32 m_bEllipse = 0;
    qint32 m_bPolyLine = 0;
    qint32 m_bAnimate = 0;
    qint32 m_bVisible = 0;
    qint16 m_nAnimateDelay = 0;
    qint16 m_nAnimateSpeed = 0;
    quint16 m_nAnimateCount = 0;
    bool m_bAnimateBackwards = false;
    bool m_bAnimateToAndFro = true;
    qint16 m_nAnimateDelayCountDown = 0;
    qint16 m_nAnimateSpeedCountDown = 0;
    quint16 m_nAnimateStep = 0;
};
