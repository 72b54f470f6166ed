#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/view/gvphdl.h"

#include <QtCore/QString>

class CGVDragStat;
class CGVDragView;
class CGVDrawShape;
class CGVPageView;
class FXPainter;
class GVBasePainter;
class GVPHdlList;
class GVPMarkList;
class QWidget;

typedef void* (*GVPDragMethodType)();

// Class token, type test and IsA of one drag-method class, in its class
// body; the token is defined in the source with GVP_DRAGMETHOD_TOKEN.
#define GVP_DRAGMETHOD_TYPE(Class, Base)                                                                              \
    static void* CreateType();                                                                                         \
    static bool IsOf(GVPDragMethodType type) { return type == &Class::CreateType || Base::IsOf(type); }              \
    GVPDragMethodType Type() const override { return &Class::CreateType; }                                           \
    bool IsA(GVPDragMethodType type) const override { return IsOf(type); }

#define GVP_DRAGMETHOD_TOKEN(Class)                                                                                    \
    void* Class::CreateType() { return nullptr; }

class YPLFraction;

// A rectangle without right or bottom edge.
inline bool GVPIsEmptyRect(const GVPRect& r)
{
    return r.right == GVP_RECT_EMPTY || r.bottom == GVP_RECT_EMPTY;
}

// One interactive drag on the drag view: it starts, turns each pointer
// position into a transformation of the XOR feedback, and at the end
// applies that transformation through one edit command of the views.
class CGVDragMethod
{
public:
    explicit CGVDragMethod(CGVDragView& view);
    virtual ~CGVDragMethod();
    CGVDragMethod(const CGVDragMethod&) = delete;
    CGVDragMethod& operator=(const CGVDragMethod&) = delete;

    static void* CreateType();
    static bool IsOf(GVPDragMethodType type);
    virtual GVPDragMethodType Type() const;
    virtual bool IsA(GVPDragMethodType type) const;

    virtual void Draw();
    virtual void Show();
    virtual void Hide();
    virtual void TakeComment(QString& comment) const = 0;
    virtual int Beg() = 0;
    virtual void MovAllPoints();
    virtual void MovPoint(GVPPoint& point, const GVPPoint& offset);
    virtual void Mov(const GVPPoint& pos) = 0;
    virtual int End(int copy) = 0;
    virtual void Brk();
    virtual int GetPointer() const = 0;
    virtual int IsMoveOnly() const { return 0; }
    virtual void DrawXor(FXPainter& painter, int full) const;

    CGVDragView& GetView() const { return m_rView; }
    CGVDragStat& DragStat() const;
    GVPHdl* GetDragHdl() const;
    GVPHdlKind GetDragHdlKind() const;
    int IsDraggingPoints() const { return GetDragHdlKind() == GVP_HDL_POLY; }
    int IsDraggingGluePoints() const { return GetDragHdlKind() == GVP_HDL_GLUE; }
    CGVDrawShape* GetDragObj() const;
    CGVPageView* GetDragPV() const;
    GVPPoint& Ref1() const;
    GVPPoint& Ref2() const;
    GVPHdlList& GetHdlList() const;
    GVPMarkList& GetMarkList() const;
    GVBasePainter* GetDragWin() const;
    void AddUndo(class CGVUndoAction* action) const;
    void SetStripes(bool on) const;
    void SetDragPolys() const;
    void SetDragPolysSeparated() const;
    int IsDragLimit() const;
    const GVPRect& GetDragLimitRect() const;
    GVPPoint GetSnapPos(const GVPPoint& point) const;
    quint16 SnapPos(GVPPoint& point, int moveSnap) const;
    // The marked rectangle by the drag handle kind: points, glue points or shapes.
    GVPRect GetMarkedRect() const;
    // The work area, the drag limit or their intersection; false without either.
    bool TakeLimitRect(GVPRect& rect) const;
    int IsCopy() const;

    qint32 m_bCrook = 0;
    QWidget* m_pWin = nullptr;

protected:
    // Every comment ends so while the drag copies.
    static void AppendWithCopy(QString& comment, int copy);

    CGVDragView& m_rView;
};

// Moves the marked shapes, points or glue points.
class GVPDragMove : public CGVDragMethod
{
public:
    explicit GVPDragMove(CGVDragView& view);

    GVP_DRAGMETHOD_TYPE(GVPDragMove, CGVDragMethod)

    void TakeComment(QString& comment) const override;
    int Beg() override;
    void MovAllPoints() override;
    void MovPoint(GVPPoint& point, const GVPPoint& offset) override;
    void Mov(const GVPPoint& pos) override;
    int End(int copy) override;
    int GetPointer() const override;
    int IsMoveOnly() const override { return 1; }

protected:
    qint64 m_nBestXSnap = 0;
    qint64 m_nBestYSnap = 0;
    qint32 m_bXSnapped = 0;
    qint32 m_bYSnapped = 0;
};
