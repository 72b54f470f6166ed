#pragma once

#include "kernel/geometry/gvprect.h"

class CGVDrawShape;
class CGVPageView;
class GVBasePainter;
class GVPHdlList;

// What a handle grips. 1-8 are the frame handles of a shape.
enum GVPHdlKind : qint32
{
    GVP_HDL_MOVE = 0,
    GVP_HDL_UPLFT = 1,
    GVP_HDL_UPPER = 2,
    GVP_HDL_UPRGT = 3,
    GVP_HDL_LEFT = 4,
    GVP_HDL_RIGHT = 5,
    GVP_HDL_LWLFT = 6,
    GVP_HDL_LOWER = 7,
    GVP_HDL_LWRGT = 8,
    GVP_HDL_POLY = 9,
    GVP_HDL_BWGT = 10,
    GVP_HDL_CIRC = 11,
    GVP_HDL_REF1 = 12,
    GVP_HDL_REF2 = 13,
    GVP_HDL_MIRX = 14,
    GVP_HDL_GLUE = 15,
    GVP_HDL_USER = 20
};

// A grip point of a marked shape that the user drags to reshape it.
// Whoever receives a handle owns it, as a rule a GVPHdlList.
class GVPHdl
{
public:
    GVPHdl() = default;
    GVPHdl(const GVPPoint& pos, GVPHdlKind kind);
    GVPHdl(const GVPHdl&) = delete;
    GVPHdl& operator=(const GVPHdl&) = delete;
    virtual ~GVPHdl();

    virtual void CreateB2dIAObject();
    // The handle keeps no overlay object; the next redraw shows it.
    void GetRidOfIAObject() {}
    void Touch();

    const GVPPoint& GetPos() const { return m_ptPos; }
    void SetPos(const GVPPoint& p);
    GVPHdlKind GetKind() const { return m_eKind; }
    void SetKind(GVPHdlKind kind) { m_eKind = kind; }
    CGVDrawShape* GetObj() const { return m_pObj; }
    void SetObj(CGVDrawShape* shape);
    CGVPageView* GetPageView() const { return m_pPageView; }
    void SetPageView(CGVPageView* view) { m_pPageView = view; }
    GVPHdlList* GetHdlList() const { return m_pHdlList; }
    void SetHdlList(GVPHdlList* list);
    qint64 GetDrehWink() const { return m_nDrehWink; }
    void SetDrehWink(qint64 angle);
    bool IsSelected() const { return m_nFlags & 1; }
    void SetSelected(bool on);
    bool Is1PixMore() const { return m_nFlags & 2; }
    void Set1PixMore(bool on);
    bool IsPlusHdl() const { return m_nFlags & 4; }
    void SetPlusHdl(bool on) { m_nFlags = on ? (m_nFlags | 4) : (m_nFlags & ~4); }

    quint16 GetObjHdlNum() const { return m_nObjHdlNum; }
    void SetObjHdlNum(quint16 n) { m_nObjHdlNum = n; }
    quint16 GetPolyNum() const { return m_nPolyNum; }
    void SetPolyNum(quint16 n) { m_nPolyNum = n; }
    quint16 GetPointNum() const { return m_nPPntNum; }
    void SetPointNum(quint16 n) { m_nPPntNum = n; }
    quint16 GetSourceHdlNum() const { return m_nSourceHdlNum; }
    void SetSourceHdlNum(quint16 n) { m_nSourceHdlNum = n; }

    // Paints the handle's figure; the figure follows the kind, not the size.
    virtual void Draw(GVBasePainter& painter, const GVPSize& size) const;
    virtual bool IsSolidHdl() const { return true; }
    // The next larger marker kind; kinds without a larger one stay.
    static int GetNextBigger(int kind);
    // Pointer id of the view's pointer enumeration for this handle.
    virtual int GetPointer() const;
    // The size is accepted for the callers' sake; the kind decides.
    virtual bool IsHit(const GVPPoint& p, const GVPSize& size) const;
    virtual bool IsFocusHdl() const;

private:
    CGVDrawShape* m_pObj = nullptr;
    CGVPageView* m_pPageView = nullptr;
    GVPHdlList* m_pHdlList = nullptr;
    GVPPoint m_ptPos;
    GVPHdlKind m_eKind = GVP_HDL_MOVE;
    qint64 m_nDrehWink = 0;
    quint16 m_nObjHdlNum = 0;
    quint16 m_nPolyNum = 0;
    quint16 m_nPPntNum = 0;
    quint16 m_nSourceHdlNum = 0;
    quint32 m_nFlags = 0;
};
