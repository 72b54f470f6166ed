#pragma once

#include "kernel/geometry/gvprect.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>

class CDC;
class CGVDrawShape;
struct CGVPHitPiece;

// One entry of the hit index: a rectangle (a whole shape rectangle or a
// piece of one) and the shape it belongs to, not owned.
class CGVPHitRect : public GVPRect
{
public:
    // Which sides of the piece are sides of the shape's whole rectangle.
    enum Edge : quint8 { LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8, AllEdges = 15 };

    CGVPHitRect() : GVPRect(0, 0, 0, 0) {}
    CGVPHitRect(const GVPRect& rect, CGVDrawShape* shape) : GVPRect(rect), m_pShape(shape) {}
    CGVPHitRect(const CGVPHitRect& other) = default;
    CGVPHitRect& operator=(const CGVPHitRect& other) = default;
    ~CGVPHitRect() override {}

    CGVDrawShape* GetShape() const { return m_pShape; }
    void SetShape(CGVDrawShape* shape) { m_pShape = shape; }
    quint8 GetEdges() const { return m_nEdges; }
    void SetEdges(quint8 edges) { m_nEdges = edges; }

private:
    CGVDrawShape* m_pShape = nullptr;
    quint8 m_nEdges = AllEdges;
};

typedef QMap<CGVDrawShape*, bool> GVPHitShapeMap;

// An entry as its cell stores it: the piece, its shape, and in one number
// its place in the order the cell's entries were made (above the low byte)
// and the piece's CGVPHitRect::Edge sides (the low byte).
struct CGVPHitCellEntry
{
    qint32 l, t, r, b;
    CGVDrawShape* shape;
    quint64 order;

    quint8 Edges() const { return quint8(order); }
};

// A cell's entries in one allocation: the counts, then the entries.
struct CGVPHitCellBlock
{
    quint32 size;
    quint32 capacity;
    // Where the first three runs end.
    quint32 runEnd[3];
    // The place the next entry made gets.
    quint64 next;

    CGVPHitCellEntry* Entries() { return reinterpret_cast<CGVPHitCellEntry*>(this + 1); }
    const CGVPHitCellEntry* Entries() const { return reinterpret_cast<const CGVPHitCellEntry*>(this + 1); }
};

// One cell of the hit index. A cell is halved across its longer side (across
// y only when it is strictly taller than wide); both halves contain the
// halving line. Entries crossing the line are cut and stored in both halves;
// entries of zero extent on the line stay at the cell.
class CGVPHitTreeNode
{
public:
    CGVPHitTreeNode() = default;
    explicit CGVPHitTreeNode(const GVPRect& rect) : m_rcCell(rect) {}
    CGVPHitTreeNode(const CGVPHitTreeNode&) = delete;
    CGVPHitTreeNode& operator=(const CGVPHitTreeNode&) = delete;
    virtual ~CGVPHitTreeNode();

    virtual void SetRect(const GVPRect& rect) { m_rcCell = rect; }
    virtual void OnDraw(CDC*, const GVPRect&) {}
    virtual void RecalcLayout(CDC*) {}
    virtual double SetFontScale(double scale) { return scale; }
    // The cell itself when the point lies in it, borders included.
    virtual CGVPHitTreeNode* HitTest(const GVPPoint& pt) const;

    // Cells at least `size` on a side pass entries on to their halves;
    // smaller ones keep them.
    void AddNodes(QList<CGVPHitRect>* entries, int size);
    // AddNodes of one entry, without the lists: a shape moving every tick.
    void AddNode(const CGVPHitRect& entry, int size);
    void DoAction(QList<CGVPHitRect>* entries, int size);
    // 0 zero extent on the halving line, 1 first half, 2 second half, 3 both.
    int HitCheckType(GVPRect rect) const;
    // Cuts rect along the halving line into the first and second half's piece.
    void JustRect(GVPRect* rect, GVPRect* first, GVPRect* second) const;
    void JustHitRect(CGVPHitRect* rect, CGVPHitRect* first, CGVPHitRect* second) const;

    // Takes out every entry of the listed shapes along the routes they were
    // entered by; emptied cells below are deleted. 1 when anything went.
    int RemoveNodes(QList<CGVPHitRect>* entries);
    // RemoveNodes of one entry, without the lists.
    int RemoveNode(const CGVPHitRect& entry);
    // RemoveNode(from) then AddNode(to, size) of the same shape in one walk:
    // cells on both routes are visited once and keep the shape's entry in
    // its place, and cells both routes pass are neither deleted nor made
    // again. The cells and their entries end as the two calls leave them.
    void MoveNode(const CGVPHitRect& from, const CGVPHitRect& to, int size);
    // True when the cell has no children.
    bool DoEmpty() const { return !m_pFirst && !m_pSecond; }
    // Routes the entries as DoAction does: those that end here into `here`,
    // the others into the lists of the existing children. True when either
    // child list is not empty.
    bool DoTrueRemove(QList<CGVPHitRect>* entries, QList<CGVPHitRect>* here, QList<CGVPHitRect>* first,
                      QList<CGVPHitRect>* second) const;

    // Shapes with an entry containing the point.
    void HitCheck(GVPHitShapeMap* map, GVPPoint pt);
    // This cell's entries, then the first child (side 0 or 1) and the
    // second (side 0 or 2).
    void GetNodeMap(const int& side, GVPHitShapeMap* map, GVPPoint pt);
    // Shapes whose index rectangle lies within rect.
    void HitCheck(GVPHitShapeMap* map, GVPRect rect);
    // Shapes whose index rectangle touches or overlaps rect.
    void HitCheck2(GVPHitShapeMap* map, GVPRect rect);

    // The same three queries, appending each shape found once to `found`.
    // Shapes are told apart by a stamp unique to the query (NewQueryStamp),
    // so two queries must not run over the same shapes at once. Stamp 0
    // says that no shape stands in the index twice: of an ordered query only
    // one piece of each shape answers, and the shapes are left untouched.
    static quint64 NewQueryStamp();
    void CollectAt(QVector<CGVDrawShape*>* found, const GVPPoint& pt, quint64 stamp) const;
    void CollectWithin(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp) const;
    void CollectTouching(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp) const;
    // CollectTouching that stops once more than `limit` shapes are found:
    // false then, and `found` holds limit + 1 of them.
    bool CollectTouchingUpTo(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp, int limit) const;

    bool IsEmpty() const { return !m_pBlock && DoEmpty(); }

    const GVPRect& GetRect() const { return m_rcCell; }
    // The cell's own entries, in the order they were made.
    QVector<CGVPHitRect> GetEntries() const;
    CGVPHitTreeNode* GetFirst() const { return m_pFirst; }
    CGVPHitTreeNode* GetSecond() const { return m_pSecond; }

    // What a query reads of the cell, together at its start.
    GVPRect m_rcCell;
    CGVPHitTreeNode* m_pFirst = nullptr;
    CGVPHitTreeNode* m_pSecond = nullptr;

private:
    // Null while the cell holds no entries.
    CGVPHitCellBlock* m_pBlock = nullptr;

public:
    GVPSize m_szSize = GVPSize(-1, -1);
    // Owned; the hit index never sets it.
    CGVPHitTreeNode* m_pAux = nullptr;
    QString m_strLabel;
    double m_dValue = 0.0;
    qint32 m_nValue = 0;

private:
    // The entries are kept in four runs by the near sides of their shape
    // they hold: both left and top, left only, top only, neither; each run
    // in the order the entries were made. Where a cell starts right of (or
    // below) an ordered query's near side, only pieces holding their shape's
    // left (or top) side can speak for it: a query reads the runs it needs.
    static int RunOf(quint8 edges);
    quint32 RunBegin(int run) const { return run == 0 || !m_pBlock ? 0 : m_pBlock->runEnd[run - 1]; }
    quint32 RunEnd(int run) const { return !m_pBlock ? 0 : run == 3 ? m_pBlock->size : m_pBlock->runEnd[run]; }
    // Puts the entry at the end of its run, placed after all the others.
    void Append(const GVPRect& rect, CGVDrawShape* shape, quint8 edges);
    void Append(const CGVPHitRect& entry);
    void FreeBlock();
    // Takes out the shape's entries; how many went.
    int EraseShape(CGVDrawShape* shape);
    // Calls visit with the entries of the runs whose bit is set in `runs`,
    // in the order they were made, until it answers true; true then.
    template <typename Visit>
    bool VisitInOrder(unsigned runs, Visit&& visit) const;
    // Calls take, in the same order, with the entries of those runs that
    // pass test, until it answers true; true then. Test has no effects.
    template <typename Test, typename Take>
    bool TakeInOrder(unsigned runs, Test&& test, Take&& take) const;

    // MoveNode of one piece; without `from` it is AddNode of `to`, without
    // `to` RemoveNode of `from` (pieces of the shape's rectangle).
    void MovePiece(CGVDrawShape* shape, const CGVPHitPiece* from, const CGVPHitPiece* to, int size);
    // Deletes the half when it has neither entries nor halves.
    void PruneHalf(CGVPHitTreeNode*& half);
    bool HalvesAcrossY() const;
    qint64 HalvingLine() const;
    GVPRect FirstHalf() const;
    GVPRect SecondHalf() const;
    template <bool Within>
    // open: the sides of this cell on the root's border, which pieces may reach past.
    // The walk stops once `found` holds more than `limit` shapes. Within, it
    // leaves the shapes whose pieces may lie in rect; CollectWithin decides.
    void Query(QVector<CGVDrawShape*>* found, const GVPRect& rect, quint64 stamp, bool cellInside, quint8 open,
               int limit) const;
};

// A cell with a list of sub-cells and a value per cell; nothing in the
// kernel creates one.
class CGVPTreeMapGroup : public CGVPHitTreeNode
{
public:
    CGVPTreeMapGroup() = default;
    ~CGVPTreeMapGroup() override;

    // Puts the cell at the front; the group owns it.
    void AddSubNode(CGVPHitTreeNode* node);
    void RemoveAll();
    // Sum of max(value, 0) over the sub-cells first..last, which must exist.
    double GetChildrenTotal(int first, int last) const;
    void RecalcLayout(CDC*) override {}

    QList<CGVPHitTreeNode*> m_lstSubNodes;
    GVPRect m_rcGroup;
    GVPSize m_szGroup = GVPSize(0, 0);
};

// Whether a's top-left and bottom-right corners lie in b, borders included;
// an empty right or bottom of a stands in for its left or top.
bool GVPRectWithin(GVPRect a, GVPRect b);
