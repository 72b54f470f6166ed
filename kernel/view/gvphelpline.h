#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplcontainer.h"

class GVBasePainter;
class QDataStream;

enum GVPHelpLineKind : qint32
{
    GVPHELPLINE_POINT = 0,
    GVPHELPLINE_VERTICAL = 1,
    GVPHELPLINE_HORIZONTAL = 2
};

// A non-printing construction line of a page view, in page coordinates
// relative to the page view's offset. A vertical line uses only x, a
// horizontal line only y.
class GVPHelpLine
{
public:
    GVPHelpLine() = default;
    GVPHelpLine(const GVPPoint& pos, GVPHelpLineKind kind) : m_aPos(pos), m_eKind(kind) {}

    const GVPPoint& GetPos() const { return m_aPos; }
    void SetPos(const GVPPoint& pos) { m_aPos = pos; }
    GVPHelpLineKind GetKind() const { return m_eKind; }
    void SetKind(GVPHelpLineKind kind) { m_eKind = kind; }
    // Designer: the line picked last; neither compared nor stored.
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int on) { m_bSelected = on ? 1 : 0; }

    bool operator==(const GVPHelpLine& o) const { return m_eKind == o.m_eKind && m_aPos == o.m_aPos; }
    bool operator!=(const GVPHelpLine& o) const { return !(*this == o); }

    // Pointer id over the line: horizontal resize, vertical resize or arrow.
    quint16 GetPointer() const;
    void Draw(GVBasePainter& painter, const GVPPoint& offset) const;
    // Tolerance in logical units.
    bool IsHit(const GVPPoint& pt, quint16 tolerance) const;
    // What the line covers on the painter's output area, in logical units.
    GVPRect GetBoundRect(const GVBasePainter& painter) const;
    // Same kind and the same pixel on the axes the kind shows.
    bool IsVisibleEqual(const GVPHelpLine& other, const GVBasePainter& painter) const;

    friend QDataStream& operator<<(QDataStream& s, const GVPHelpLine& line);
    friend QDataStream& operator>>(QDataStream& s, GVPHelpLine& line);

private:
    GVPPoint m_aPos = GVPPoint(0, 0);
    GVPHelpLineKind m_eKind = GVPHELPLINE_POINT;
    qint32 m_bSelected = 0;
};

QDataStream& operator<<(QDataStream& s, const GVPHelpLine& line);
QDataStream& operator>>(QDataStream& s, GVPHelpLine& line);

// The guide lines of a page view; owns its lines. Positions are 16-bit.
class GVPHelpLineList
{
public:
    GVPHelpLineList() : m_aList(1024, 4, 4) {}
    GVPHelpLineList(const GVPHelpLineList& other);
    ~GVPHelpLineList() { Clear(); }

    GVPHelpLineList& operator=(const GVPHelpLineList& other);
    bool operator==(const GVPHelpLineList& other) const;
    bool operator!=(const GVPHelpLineList& other) const { return !(*this == other); }

    void Clear();
    quint16 GetCount() const { return quint16(m_aList.Count()); }
    // A copy goes in at pos; a position past the end appends.
    void Insert(const GVPHelpLine& line, quint16 pos = YPL_NO_POSITION);
    void Delete(quint16 pos);
    GVPHelpLine& operator[](quint16 pos) const { return *GetObject(pos); }
    GVPHelpLine* GetObject(quint16 pos) const { return static_cast<GVPHelpLine*>(m_aList.GetObject(pos)); }

    // Draws in list order, once for lines that coincide on screen.
    void DrawAll(GVBasePainter& painter, const GVPPoint& offset) const;
    // Index of the last line hit, or -1.
    int HitTest(const GVPPoint& pt, quint16 tolerance) const;

    friend QDataStream& operator<<(QDataStream& s, const GVPHelpLineList& list);
    friend QDataStream& operator>>(QDataStream& s, GVPHelpLineList& list);

private:
    YPLContainer m_aList;
};

QDataStream& operator<<(QDataStream& s, const GVPHelpLineList& list);
QDataStream& operator>>(QDataStream& s, GVPHelpLineList& list);
