/*
 * Declares the state that a view, its drag method and the dragged shape share during one mouse
 * gesture. The view resets the record, fills in handle, page view and minimum distance, and adds a
 * second point; the drag method then moves that point with NextMove, and shapes read the result.
 * The handle, view and method pointers are only borrowed, whereas the user data belongs to the
 * record.
 */
#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtCore/QVector>

#include <memory>

class CGVDragMethod;
class CGVPageView;
class GVPHdl;
class GVXDragView;
class YPLFraction;

// Private data a shape keeps for the length of one gesture.
class GVPDragUserData
{
public:
    // Virtual because the record deletes the shape's data through this base class.
    virtual ~GVPDragUserData() = default;
};

// The record of one mouse gesture on a view: its points, the handle and
// method it runs with, and what shapes keep while it lasts. It applies no
// constraint itself; callers correct positions before or after NextMove.
class CGVDragStat
{
public:
    CGVDragStat();
    // Not copyable: the user data has exactly one owner.
    CGVDragStat(const CGVDragStat&) = delete;
    CGVDragStat& operator=(const CGVDragStat&) = delete;
    ~CGVDragStat();

    void Reset();
    void Reset(const GVPPoint& p);
    // With leaveOne false the list ends up empty, and the point getters must not be used until
    // AddPoint has supplied a point.
    void Clear(bool leaveOne);
    void ClearAndDelete(bool leaveOne) { Clear(leaveOne); }

    void NextMove(const GVPPoint& p);
    // Fixes the current point and appends a new moving one at the raw position. With keepRaw, the
    // raw position is fixed instead of the corrected one.
    void NextPoint(bool keepRaw = false);
    void PrevPoint();
    bool CheckMinMoved(const GVPPoint& p);
    YPLFraction GetXFact() const;
    YPLFraction GetYFact() const;
    // The rectangle spanned by the gesture, not put in order.
    void TakeCreateRect(GVPRect& r) const;
    // Returns p unchanged and ignores the previous point.
    GVPPoint KorregPos(const GVPPoint& p, const GVPPoint& previous) const;

    quint32 GetPointCount() const { return quint32(m_aPoints.size()); }
    // The stored point itself, so shapes may correct it.
    GVPPoint& GetPoint(quint32 n) { return m_aPoints[int(n)]; }
    // The index is not checked here; it has to be below GetPointCount().
    const GVPPoint& GetPoint(quint32 n) const { return m_aPoints[int(n)]; }
    const GVPPoint& GetFirstPoint() const { return m_aPoints.first(); }
    GVPPoint& GetCurrentPoint() { return m_aPoints.last(); }
    const GVPPoint& GetCurrentPoint() const { return m_aPoints.last(); }
    // With a single point this is that same point, so previous and current are then equal.
    const GVPPoint& GetPreviousPoint() const { return m_aPoints[m_aPoints.size() > 1 ? m_aPoints.size() - 2 : 0]; }
    // Appends a point as it is, for callers that build a gesture directly.
    void AddPoint(const GVPPoint& p) { m_aPoints.append(p); }

    GVPHdl* GetHdl() const { return m_pHdl; }
    void SetHdl(GVPHdl* hdl) { m_pHdl = hdl; }
    GVXDragView* GetView() const { return m_pView; }
    void SetView(GVXDragView* view) { m_pView = view; }
    CGVPageView* GetPageView() const { return m_pPageView; }
    void SetPageView(CGVPageView* view) { m_pPageView = view; }
    const GVPPoint& GetRef1() const { return m_ptRef1; }
    void SetRef1(const GVPPoint& p) { m_ptRef1 = p; }
    const GVPPoint& GetRef2() const { return m_ptRef2; }
    void SetRef2(const GVPPoint& p) { m_ptRef2 = p; }
    const GVPPoint& GetPrevPos() const { return m_ptPrevPos; }
    const GVPPoint& GetPrevRawPos() const { return m_ptPrevRawPos; }
    const GVPPoint& GetRawPos() const { return m_ptRawPos; }
    const GVPRect& GetActionRect() const { return m_rcAction; }
    void SetActionRect(const GVPRect& r) { m_rcAction = r; }
    int IsAttributeDrag() const { return m_bAttributeDrag; }
    void SetAttributeDrag(int on) { m_bAttributeDrag = on; }
    int IsGeoAndAttributeDrag() const { return m_bGeoAndAttributeDrag; }
    void SetGeoAndAttributeDrag(int on) { m_bGeoAndAttributeDrag = on; }
    int IsMouseUp() const { return m_bMouseUp; }
    void SetMouseUp(int on) { m_bMouseUp = on; }
    int IsShown() const { return m_bShown; }
    void SetShown(int on) { m_bShown = on; }
    quint16 GetMinMove() const { return m_nMinMove; }
    void SetMinMove(quint16 n) { m_nMinMove = n; }
    int IsMinMoved() const { return m_bMinMoved; }
    // Setting this by hand makes a gesture count as moved at once, as the view does after
    // inserting a point.
    void SetMinMoved(int on) { m_bMinMoved = on; }
    int IsHorFixed() const { return m_bHorFixed; }
    void SetHorFixed(int on) { m_bHorFixed = on; }
    int IsVerFixed() const { return m_bVerFixed; }
    void SetVerFixed(int on) { m_bVerFixed = on; }
    int IsNoSnap() const { return m_bNoSnap; }
    void SetNoSnap(int on) { m_bNoSnap = on; }
    int IsOrtho4Allowed() const { return m_bOrtho4Allowed; }
    void SetOrtho4Allowed(int on) { m_bOrtho4Allowed = on; }
    int IsOrtho8Allowed() const { return m_bOrtho8Allowed; }
    void SetOrtho8Allowed(int on) { m_bOrtho8Allowed = on; }
    CGVDragMethod* GetDragMethod() const { return m_pDragMethod; }
    // The view owns the method and sets this back to null when it deletes it.
    void SetDragMethod(CGVDragMethod* method) { m_pDragMethod = method; }
    int IsFrameDrag() const { return m_bFrameDrag; }
    void SetFrameDrag(int on) { m_bFrameDrag = on; }
    GVPDragUserData* GetUserData() const { return m_pUserData.get(); }
    // The record owns the data from now on.
    void SetUserData(GVPDragUserData* data) { m_pUserData.reset(data); }

private:
    GVPHdl* m_pHdl = nullptr;
    GVXDragView* m_pView = nullptr;
    CGVPageView* m_pPageView = nullptr;
    QVector<GVPPoint> m_aPoints;
    // Reset leaves both reference points alone, so a method that relies on them has to set them at
    // the start, as GVPDragMovHdl::Beg does.
    GVPPoint m_ptRef1;
    GVPPoint m_ptRef2;
    GVPPoint m_ptPrevPos;
    GVPPoint m_ptPrevRawPos;
    GVPPoint m_ptRawPos;
    GVPRect m_rcAction;
    qint32 m_bAttributeDrag = 0;
    qint32 m_bGeoAndAttributeDrag = 0;
    qint32 m_bMouseUp = 0;
    qint32 m_bShown = 0;
    // At least 1 for a useful test: with 0, CheckMinMoved would succeed without any movement.
    quint16 m_nMinMove = 1;
    qint32 m_bMinMoved = 0;
    // A fixed direction makes its scale factor 1/1, wherever the pointer is.
    qint32 m_bHorFixed = 0;
    qint32 m_bVerFixed = 0;
    qint32 m_bNoSnap = 0;
    qint32 m_bOrtho4Allowed = 0;
    qint32 m_bOrtho8Allowed = 0;
    CGVDragMethod* m_pDragMethod = nullptr;
    qint32 m_bFrameDrag = 0;
    // Lives until the next Clear or Reset, or until other data is set.
    std::unique_ptr<GVPDragUserData> m_pUserData;
};
