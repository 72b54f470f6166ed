#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/view/gvphdl.h"

class GVBasePainter;
class GVPMarkView;

// The handles a mark view shows, in paint order. Owns its handles.
class GVPHdlList
{
public:
    explicit GVPHdlList(GVPMarkView* view = nullptr);
    GVPHdlList(const GVPHdlList&) = delete;
    GVPHdlList& operator=(const GVPHdlList&) = delete;
    ~GVPHdlList();

    quint32 GetHdlCount() const { return quint32(m_aList.Count()); }
    GVPHdl* GetObject(quint32 index) const;
    // The first handle of the kind, or null.
    GVPHdl* GetHdl(GVPHdlKind kind) const;
    // 0xFFFF for null or a handle not in the list.
    quint32 GetHdlNum(const GVPHdl* hdl) const;

    // Takes ownership; null is ignored.
    void AddHdl(GVPHdl* hdl, int atFront = 0);
    // Hands the handle back to the caller without deleting it.
    GVPHdl* RemoveHdl(quint32 index);
    void Clear();

    GVPHdl* GetFocusHdl() const;
    void SetFocusHdl(GVPHdl* hdl);
    void ResetFocusHdl();

    // The topmost handle under the point (or the first, with fromFirst);
    // with afterGiven only the handles after the given one are tried.
    GVPHdl* HitTest(const GVPPoint& p, int fromFirst = 0, int afterGiven = 0, const GVPHdl* given = nullptr) const;

    // Moves the keyboard focus to the next (or previous) handle in travel
    // order; past either end no handle has the focus.
    void TravelFocusHdl(bool forward);
    // Frame and point handles first, then glue points, dimension grips,
    // plus handles and the reference handles.
    void Sort();
    virtual bool IsSolidHdl() const { return true; }
    // Paints every handle in list order, later ones on top.
    virtual void DrawAll(GVBasePainter& painter) const;

    quint16 GetHdlSize() const { return m_nHdlSize; }
    void SetHdlSize(quint16 size);
    bool IsRotateShear() const { return m_nFlags & 1; }
    void SetRotateShear(bool on) { SetFlag(1, on); }
    bool IsDistortShear() const { return m_nFlags & 2; }
    void SetDistortShear(bool on) { SetFlag(2, on); }
    bool IsMoveOutside() const { return m_nFlags & 4; }
    void SetMoveOutside(bool on);
    bool IsFineHdl() const { return m_nFlags & 8; }
    void SetFineHdl(bool on);
    GVPMarkView* GetView() const { return m_pView; }
    // Page units per screen pixel of the editor showing the view; 1 where
    // no editor maps them.
    double UnitsPerPixel() const;

private:
    void SetFlag(quint32 bit, bool on) { m_nFlags = on ? (m_nFlags | bit) : (m_nFlags & ~bit); }
    void TouchAll();

    quint32 m_nFocusIndex = 0xFFFF;
    GVPMarkView* m_pView = nullptr;
    YPLContainer m_aList;
    quint16 m_nHdlSize = 6;
    quint32 m_nFlags = 0;
    mutable double m_dPaintedUnitsPerPixel = 1.0;
};
