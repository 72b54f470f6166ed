#include "kernel/items/gvpextrasmallcutor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const double kEps = GVP_CUT_EPSILON;
const double kTwoPi = 2.0 * M_PI;

bool coincide(const GVPSmallDataNode* a, const GVPSmallDataNode* b)
{
    return GVPCutPointsCoincide(a->aPoint, b->aPoint);
}

// Lists kept from call to call on a thread keep at most about this many
// entries' room; a larger merge gives its room back.
constexpr std::size_t kKeptRoom = 1 << 16;

// The lists of one function, kept on the thread from call to call: a merge
// of many outlines runs the same steps thousands of times. They are taken
// for the call, so a call made meanwhile finds empty ones, and given back
// when it ends unless it let them go.
template <class T> class KeptLists
{
public:
    KeptLists() { std::swap(aLists, Kept()); }
    ~KeptLists()
    {
        if (bKeep)
            std::swap(aLists, Kept());
    }
    KeptLists(const KeptLists&) = delete;
    KeptLists& operator=(const KeptLists&) = delete;
    T* operator->() { return &aLists; }
    // Gives the room back to the heap at the end instead of keeping it.
    void LetGo() { bKeep = false; }

private:
    static T& Kept()
    {
        thread_local T aKept;
        return aKept;
    }

    T aLists;
    bool bKeep = true;
};

// Widens the corners rMin and rMax to take in rPnt, as a volume's Union
// does, without a call per point.
inline void spanPoint(Vector3D& rMin, Vector3D& rMax, const Vector3D& rPnt)
{
    rMin.x = std::min(rMin.x, rPnt.x);
    rMin.y = std::min(rMin.y, rPnt.y);
    rMin.z = std::min(rMin.z, rPnt.z);
    rMax.x = std::max(rMax.x, rPnt.x);
    rMax.y = std::max(rMax.y, rPnt.y);
    rMax.z = std::max(rMax.z, rPnt.z);
}

// The edge from a node to its successor, as the difference of its ends,
// without a call.
inline Vector3D edgeDir(const GVPSmallDataNode* pNode)
{
    const Vector3D& rS = pNode->aPoint;
    const Vector3D& rE = pNode->pNext->aPoint;
    return Vector3D(rE.x - rS.x, rE.y - rS.y, rE.z - rS.z);
}

// Extent of the edge from a node to its successor.
struct EdgeExtent
{
    explicit EdgeExtent(const GVPSmallDataNode* pNode)
    {
        const Vector3D& rS = pNode->aPoint;
        const Vector3D& rE = pNode->pNext->aPoint;
        fMinX = std::min(rS.x, rE.x);
        fMaxX = std::max(rS.x, rE.x);
        fMinY = std::min(rS.y, rE.y);
        fMaxY = std::max(rS.y, rE.y);
    }
    bool Overlaps(const EdgeExtent& o) const
    {
        return o.fMaxX - fMinX > -kEps && fMaxX - o.fMinX > -kEps && o.fMaxY - fMinY > -kEps
            && fMaxY - o.fMinY > -kEps;
    }
    double fMinX, fMaxX, fMinY, fMaxY;
};

// An axis-parallel box, for finding near nodes, edges or rings.
struct Box
{
    double fMinX, fMaxX, fMinY, fMaxY;
};

Box edgeBox(const GVPSmallDataNode* pNode)
{
    const EdgeExtent aExtent(pNode);
    return {aExtent.fMinX, aExtent.fMaxX, aExtent.fMinY, aExtent.fMaxY};
}

Box volumeBox(const GVVector3D& rVolume)
{
    return {rVolume.aMinVec.x, rVolume.aMaxVec.x, rVolume.aMinVec.y, rVolume.aMaxVec.y};
}

Box pointBox(const Vector3D& rPnt, double fGrow)
{
    return {rPnt.x - fGrow, rPnt.x + fGrow, rPnt.y - fGrow, rPnt.y + fGrow};
}

Box widened(const Box& rBox, double fGrow)
{
    return {rBox.fMinX - fGrow, rBox.fMaxX + fGrow, rBox.fMinY - fGrow, rBox.fMaxY + fGrow};
}

// Whether two boxes meet, edges and corners included.
bool meets(const Box& rBox, const Box& rQuery)
{
    return rBox.fMinX <= rQuery.fMaxX && rQuery.fMinX <= rBox.fMaxX && rBox.fMinY <= rQuery.fMaxY
        && rQuery.fMinY <= rBox.fMaxY;
}

// Margin for the edges of a ring within rBox: points linked into an edge
// later lie on it only up to a tolerance that grows with the edge's length.
double edgeMargin(const Box& rBox)
{
    return 1e-5 * (1.0 + (rBox.fMaxX - rBox.fMinX) + (rBox.fMaxY - rBox.fMinY));
}

void extend(Box& rBox, const Vector3D& rPnt)
{
    rBox.fMinX = std::min(rBox.fMinX, rPnt.x);
    rBox.fMaxX = std::max(rBox.fMaxX, rPnt.x);
    rBox.fMinY = std::min(rBox.fMinY, rPnt.y);
    rBox.fMaxY = std::max(rBox.fMaxY, rPnt.y);
}

// Sorts by a finite key: entries are dealt into as many buckets as there
// are entries, by a map that keeps the key order, then each bucket is
// sorted. Entries of equal keys may come in any order.
template <class E, class K> void sortByKey(std::vector<E>& rEntries, K key)
{
    auto less = [&](const E& a, const E& b) { return key(a) < key(b); };
    const std::size_t n = rEntries.size();
    if (n < 64) {
        std::sort(rEntries.begin(), rEntries.end(), less);
        return;
    }
    double fLo = key(rEntries[0]), fHi = fLo;
    bool bFinite = true;
    for (const E& rEntry : rEntries) {
        const double fKey = key(rEntry);
        bFinite = bFinite && std::isfinite(fKey);
        fLo = std::min(fLo, fKey);
        fHi = std::max(fHi, fKey);
    }
    // Keys that are not finite numbers cannot be dealt.
    const double fSpan = fHi - fLo;
    if (!bFinite || !std::isfinite(fSpan)) {
        std::sort(rEntries.begin(), rEntries.end(), less);
        return;
    }
    const double fScale = fSpan > 0.0 ? double(n - 1) / fSpan : 0.0;
    auto bucket = [&](const E& rEntry) {
        return std::min(std::size_t((key(rEntry) - fLo) * fScale), n - 1);
    };
    std::vector<std::size_t> aStart(n + 1, 0);
    for (const E& rEntry : rEntries)
        ++aStart[bucket(rEntry) + 1];
    for (std::size_t b = 0; b < n; ++b)
        aStart[b + 1] += aStart[b];
    std::vector<E> aDealt(n);
    std::vector<std::size_t> aFill(aStart.begin(), aStart.end() - 1);
    for (const E& rEntry : rEntries)
        aDealt[aFill[bucket(rEntry)]++] = rEntry;
    for (std::size_t b = 0; b < n; ++b) {
        const auto itFrom = aDealt.begin() + std::ptrdiff_t(aStart[b]);
        const auto itTo = aDealt.begin() + std::ptrdiff_t(aStart[b + 1]);
        if (itTo - itFrom > 1)
            std::sort(itFrom, itTo, less);
    }
    rEntries.swap(aDealt);
}

// Boxes filed in the cells of a grid over their span, so that a query meets
// only the boxes near it instead of all of them. Every box is widened by a
// margin: a caller that tests exactly what it found may ask for a few more
// than meet, never for fewer.
class BoxGrid
{
public:
    BoxGrid(std::vector<Box> aBoxes, double fMargin);
    // Files boxes kept by the caller, which outlive the grid and do not change.
    explicit BoxGrid(const std::vector<Box>& rBoxes);
    BoxGrid(const BoxGrid&) = delete;
    BoxGrid& operator=(const BoxGrid&) = delete;
    // Positions of the boxes that meet rQuery, ascending.
    void Find(const Box& rQuery, std::vector<std::size_t>& rFound);
    const Box& GetBox(std::size_t i) const { return aBoxes[i]; }

private:
    void File();
    int Column(double x) const;
    int Row(double y) const;

    std::vector<Box> aOwn;
    const std::vector<Box>& aBoxes;
    double fX0 = 0.0, fY0 = 0.0, fCellW = 1.0, fCellH = 1.0;
    int nCols = 1, nRows = 1;
    std::vector<std::size_t> aCellStart; // per cell into aCellBoxes, plus the end
    std::vector<std::size_t> aCellBoxes;
    std::vector<std::size_t> aWide;      // boxes over too many cells to file
    std::vector<std::size_t> aSeen;      // query stamp per box
    std::size_t nStamp = 0;
};

BoxGrid::BoxGrid(std::vector<Box> aIn, double fMargin) : aOwn(std::move(aIn)), aBoxes(aOwn)
{
    for (Box& rBox : aOwn)
        rBox = widened(rBox, fMargin);
    File();
}

BoxGrid::BoxGrid(const std::vector<Box>& rBoxes) : aBoxes(rBoxes)
{
    File();
}

void BoxGrid::File()
{
    // A few boxes are cheaper to test one by one than to file.
    if (aBoxes.size() <= 32)
        return;
    aSeen.assign(aBoxes.size(), 0);
    double fMaxX = aBoxes[0].fMaxX, fMaxY = aBoxes[0].fMaxY;
    fX0 = aBoxes[0].fMinX;
    fY0 = aBoxes[0].fMinY;
    for (const Box& rBox : aBoxes) {
        fX0 = std::min(fX0, rBox.fMinX);
        fY0 = std::min(fY0, rBox.fMinY);
        fMaxX = std::max(fMaxX, rBox.fMaxX);
        fMaxY = std::max(fMaxY, rBox.fMaxY);
    }
    // About one cell per box, shaped like the span.
    const double fW = std::max(fMaxX - fX0, 1e-9);
    const double fH = std::max(fMaxY - fY0, 1e-9);
    const double fCount = double(aBoxes.size());
    nCols = int(std::clamp(std::sqrt(fCount * fW / fH), 1.0, 1024.0));
    nRows = int(std::clamp(fCount / nCols, 1.0, 1024.0));
    fCellW = fW / nCols;
    fCellH = fH / nRows;

    // Each box goes into every cell it covers; one over too many cells is
    // tested on every query instead.
    struct Cells
    {
        int c0, c1, r0, r1;
    };
    std::vector<Cells> aCells(aBoxes.size());
    const std::size_t nCells = std::size_t(nCols) * std::size_t(nRows);
    aCellStart.assign(nCells + 1, 0);
    for (std::size_t i = 0; i < aBoxes.size(); ++i) {
        Cells& rCells = aCells[i];
        rCells = {Column(aBoxes[i].fMinX), Column(aBoxes[i].fMaxX), Row(aBoxes[i].fMinY), Row(aBoxes[i].fMaxY)};
        if ((rCells.c1 - rCells.c0 + 1) * (rCells.r1 - rCells.r0 + 1) > 16) {
            aWide.push_back(i);
            rCells = {0, -1, 0, -1}; // in no cell
        }
        for (int r = rCells.r0; r <= rCells.r1; ++r)
            for (int c = rCells.c0; c <= rCells.c1; ++c)
                ++aCellStart[std::size_t(r) * std::size_t(nCols) + std::size_t(c) + 1];
    }
    for (std::size_t k = 0; k < nCells; ++k)
        aCellStart[k + 1] += aCellStart[k];
    aCellBoxes.resize(aCellStart[nCells]);
    std::vector<std::size_t> aFill(aCellStart.begin(), aCellStart.end() - 1);
    for (std::size_t i = 0; i < aBoxes.size(); ++i) {
        const Cells& rCells = aCells[i];
        for (int r = rCells.r0; r <= rCells.r1; ++r)
            for (int c = rCells.c0; c <= rCells.c1; ++c)
                aCellBoxes[aFill[std::size_t(r) * std::size_t(nCols) + std::size_t(c)]++] = i;
    }
}

int BoxGrid::Column(double x) const
{
    return int(std::clamp((x - fX0) / fCellW, 0.0, double(nCols - 1)));
}

int BoxGrid::Row(double y) const
{
    return int(std::clamp((y - fY0) / fCellH, 0.0, double(nRows - 1)));
}

void BoxGrid::Find(const Box& rQuery, std::vector<std::size_t>& rFound)
{
    rFound.clear();
    auto hits = [&](std::size_t i) { return meets(aBoxes[i], rQuery); };
    if (aSeen.empty()) {
        for (std::size_t i = 0; i < aBoxes.size(); ++i) {
            if (hits(i))
                rFound.push_back(i);
        }
        return;
    }
    ++nStamp;
    auto take = [&](std::size_t i) {
        if (aSeen[i] != nStamp && hits(i)) {
            aSeen[i] = nStamp;
            rFound.push_back(i);
        }
    };
    if (rQuery.fMaxX >= fX0 && rQuery.fMaxY >= fY0) {
        const int c0 = Column(rQuery.fMinX), c1 = Column(rQuery.fMaxX);
        const int r0 = Row(rQuery.fMinY), r1 = Row(rQuery.fMaxY);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const std::size_t nCell = std::size_t(r) * std::size_t(nCols) + std::size_t(c);
                for (std::size_t k = aCellStart[nCell]; k < aCellStart[nCell + 1]; ++k)
                    take(aCellBoxes[k]);
            }
        }
    }
    for (std::size_t i : aWide)
        take(i);
    std::sort(rFound.begin(), rFound.end());
}

// Boxes in a set order, such as a ring's edges, with the bounds of each run
// of kFan of them, of each run of kFan runs and so on up. Neighbours in a
// ring lie near each other, so a query passes over most runs at once; what
// it finds comes in the boxes' order, without sorting.
class BoxRuns
{
public:
    static constexpr std::size_t kFan = 8;

    // Takes boxes kept by the caller, which stay as they are until the next
    // Build; the lists keep their room.
    void Build(const std::vector<Box>& rBoxes)
    {
        pBoxes = &rBoxes;
        nLevels = 0;
        while (Level(nLevels).size() > kFan) {
            if (aUpper.size() <= nLevels)
                aUpper.emplace_back();
            const std::vector<Box>* pBelow = &Level(nLevels);
            std::vector<Box>& rUp = aUpper[nLevels++];
            rUp.resize((pBelow->size() + kFan - 1) / kFan);
            for (std::size_t r = 0; r < rUp.size(); ++r) {
                // A box that is not a number meets nothing and widens no run.
                Box aRun{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
                const std::size_t nEnd = std::min(pBelow->size(), (r + 1) * kFan);
                for (std::size_t i = r * kFan; i < nEnd; ++i) {
                    const Box& rBox = (*pBelow)[i];
                    aRun.fMinX = std::min(aRun.fMinX, rBox.fMinX);
                    aRun.fMaxX = std::max(aRun.fMaxX, rBox.fMaxX);
                    aRun.fMinY = std::min(aRun.fMinY, rBox.fMinY);
                    aRun.fMaxY = std::max(aRun.fMaxY, rBox.fMaxY);
                }
                rUp[r] = aRun;
            }
        }
    }
    // The boxes of level nLevel: 0 the boxes themselves, 1 their runs, ...
    const std::vector<Box>& Level(std::size_t nLevel) const { return nLevel ? aUpper[nLevel - 1] : *pBoxes; }
    std::size_t Levels() const { return nLevels + 1; }
    // Calls f with every box of level nLevel from nFrom on that meets
    // rQuery, in ascending order.
    template <class F> void ForMeeting(std::size_t nLevel, const Box& rQuery, std::size_t nFrom, F f) const
    {
        if (nLevel > nLevels)
            return;
        Scan(nLevels, 0, Level(nLevels).size(), nLevel, rQuery, nFrom, f);
    }

private:
    template <class F>
    void Scan(std::size_t nAt, std::size_t nLo, std::size_t nHi, std::size_t nLevel, const Box& rQuery,
              std::size_t nFrom, F& f) const
    {
        const std::vector<Box>& rBoxes = Level(nAt);
        std::size_t nSpan = 1;
        for (std::size_t l = nLevel; l < nAt; ++l)
            nSpan *= kFan;
        for (std::size_t c = std::max(nLo, nFrom / nSpan); c < nHi; ++c) {
            if (!meets(rBoxes[c], rQuery))
                continue;
            if (nAt == nLevel)
                f(c);
            else
                Scan(nAt - 1, c * kFan, std::min((c + 1) * kFan, Level(nAt - 1).size()), nLevel, rQuery, nFrom, f);
        }
    }

    const std::vector<Box>* pBoxes = nullptr;
    std::vector<std::vector<Box>> aUpper;
    std::size_t nLevels = 0;
};

// The edges of a ring as they stand, each with its box widened by the
// margin. Cuts later link nodes into the edges; each edge then stands for
// the run of pieces from its start to the node that followed it, so the
// list holds until rings are reconnected.
class RingEdgeList
{
public:
    explicit RingEdgeList(GVPSmallDataNode* pHead) { Load(pHead); }
    // Takes the edges of the ring of pHead instead, keeping the lists' room.
    void Load(GVPSmallDataNode* pHead)
    {
        aStarts.clear();
        aBoxes.clear();
        std::size_t nCount = 0;
        GVPSmallDataNode* pNode = pHead;
        do {
            ++nCount;
            pNode = pNode->pNext;
        } while (pNode != pHead);
        aStarts.reserve(nCount);
        aBoxes.reserve(nCount);
        aBounds = pointBox(pHead->aPoint, 0.0);
        do {
            aStarts.push_back(pNode);
            aBoxes.push_back(edgeBox(pNode));
            extend(aBounds, pNode->aPoint);
            pNode = pNode->pNext;
        } while (pNode != pHead);
        const double fMargin = edgeMargin(aBounds);
        aBounds = widened(aBounds, fMargin);
        for (Box& rBox : aBoxes)
            rBox = widened(rBox, fMargin);
    }
    std::size_t Count() const { return aStarts.size(); }
    GVPSmallDataNode* Start(std::size_t i) const { return aStarts[i]; }
    // The node that followed the start of edge i when the ring was taken.
    GVPSmallDataNode* End(std::size_t i) const { return aStarts[i + 1 < aStarts.size() ? i + 1 : 0]; }
    // Where every node and piece of the ring lies, pieces linked in since included.
    const Box& Bounds() const { return aBounds; }
    // Where edge i and every piece it was cut into lie.
    const Box& EdgeBounds(std::size_t i) const { return aBoxes[i]; }
    // Calls f for every piece of edge i in ring order. f may link a node in
    // after the piece it is given: the new piece comes next.
    template <class F> void ForPieces(std::size_t i, F f)
    {
        GVPSmallDataNode* pC = aStarts[i];
        GVPSmallDataNode* const pEnd = End(i);
        do {
            f(pC);
            pC = pC->pNext;
        } while (pC != pEnd);
    }

protected:
    std::vector<GVPSmallDataNode*> aStarts;
    std::vector<Box> aBoxes;
    Box aBounds;
};

// A ring's edges filed by their runs, for the edges near another ring's.
class RingEdges : public RingEdgeList
{
public:
    explicit RingEdges(GVPSmallDataNode* pHead) : RingEdgeList(pHead) { aRuns.Build(aBoxes); }
    void Load(GVPSmallDataNode* pHead)
    {
        RingEdgeList::Load(pHead);
        aRuns.Build(aBoxes);
    }
    // The edges that may meet rNear, ascending.
    void Find(const Box& rNear, std::vector<std::size_t>& rFound)
    {
        rFound.clear();
        aRuns.ForMeeting(0, rNear, 0, [&](std::size_t i) { rFound.push_back(i); });
    }
    // The runs of edges that may meet rNear, ascending; with few edges,
    // one run of them all.
    void FindRuns(const Box& rNear, std::vector<std::size_t>& rFound)
    {
        rFound.clear();
        if (aRuns.Levels() > 1)
            aRuns.ForMeeting(1, rNear, 0, [&](std::size_t c) { rFound.push_back(c); });
        else
            rFound.push_back(0);
    }
    // Appends the edges of the runs in rRuns that may meet rNear, ascending.
    void AddFromRuns(const std::vector<std::size_t>& rRuns, const Box& rNear, std::vector<std::size_t>& rFound) const
    {
        const std::size_t n = aBoxes.size();
        for (std::size_t c : rRuns) {
            if (aRuns.Levels() > 1 && !meets(aRuns.Level(1)[c], rNear))
                continue;
            const std::size_t nLast = std::min(n, (c + 1) * BoxRuns::kFan);
            for (std::size_t k = c * BoxRuns::kFan; k < nLast; ++k) {
                if (meets(aBoxes[k], rNear))
                    rFound.push_back(k);
            }
        }
    }
    // The bounds of the run of edge i, or of all edges when they are few.
    const Box& RunBounds(std::size_t i) const
    {
        return aRuns.Levels() > 1 ? aRuns.Level(1)[i / BoxRuns::kFan] : aBounds;
    }

private:
    BoxRuns aRuns;
};

// A ring's edges and, for each, the later edges whose boxes meet its own:
// for the ring's edges against each other.
class RingSpans : public RingEdgeList
{
public:
    explicit RingSpans(GVPSmallDataNode* pHead) : RingEdgeList(pHead) { FindLater(); }
    // Takes the ring of pHead instead, keeping the lists' room.
    void Load(GVPSmallDataNode* pHead)
    {
        RingEdgeList::Load(pHead);
        FindLater();
    }
    // Calls f for every piece of the later edges that may meet edge i, in
    // ring order, as ForPieces does.
    template <class F> void ForLaterNear(std::size_t i, F f)
    {
        for (std::size_t k = aLaterStart[i]; k < aLaterStart[i + 1]; ++k)
            ForPieces(aLater[k], f);
    }

private:
    void FindLater()
    {
        // The runs near each run, from that run on, hold every later edge
        // that meets one of its edges.
        aRuns.Build(aBoxes);
        const std::size_t n = aBoxes.size();
        const std::size_t nRun = BoxRuns::kFan;
        const std::size_t nRuns = (n + nRun - 1) / nRun;
        aLaterStart.resize(n + 1);
        std::size_t nCount = 0;
        for (std::size_t r = 0; r < nRuns; ++r) {
            aNearRuns.clear();
            if (aRuns.Levels() > 1)
                aRuns.ForMeeting(1, aRuns.Level(1)[r], r, [&](std::size_t c) { aNearRuns.push_back(c); });
            else
                aNearRuns.push_back(0); // a few edges, one run
            const std::size_t nEnd = std::min(n, (r + 1) * nRun);
            for (std::size_t i = r * nRun; i < nEnd; ++i) {
                aLaterStart[i] = nCount;
                const Box& rBox = aBoxes[i];
                for (std::size_t c : aNearRuns) {
                    if (nRuns > 1 && !meets(aRuns.Level(1)[c], rBox))
                        continue;
                    const std::size_t nFirst = std::max(i + 1, c * nRun);
                    const std::size_t nLast = std::min(n, (c + 1) * nRun);
                    if (aLater.size() < nCount + nRun)
                        aLater.resize(2 * (nCount + nRun));
                    // Every edge is written, the count moves on for those that meet.
                    for (std::size_t k = nFirst; k < nLast; ++k) {
                        const Box& rOther = aBoxes[k];
                        aLater[nCount] = k;
                        nCount += std::size_t((rOther.fMinX <= rBox.fMaxX) & (rBox.fMinX <= rOther.fMaxX)
                                              & (rOther.fMinY <= rBox.fMaxY) & (rBox.fMinY <= rOther.fMaxY));
                    }
                }
            }
        }
        aLaterStart[n] = nCount;
    }

    BoxRuns aRuns;
    std::vector<std::size_t> aLaterStart;
    std::vector<std::size_t> aLater;
    std::vector<std::size_t> aNearRuns;
};

// A node's place in x order.
struct NodeByX
{
    Vector3D aPoint;
    std::size_t nNode;
};

// Pairs of coincident nodes of one ring by their positions, the earlier
// first, in ring order; found by x order. rByX is room for the order.
void coincidentNodes(const std::vector<GVPSmallDataNode*>& rNodes, std::vector<NodeByX>& rByX,
                     std::vector<std::pair<std::size_t, std::size_t>>& rPairs)
{
    rByX.resize(rNodes.size());
    for (std::size_t i = 0; i < rByX.size(); ++i)
        rByX[i] = {rNodes[i]->aPoint, i};
    sortByKey(rByX, [](const NodeByX& rEntry) { return rEntry.aPoint.x; });
    rPairs.clear();
    for (std::size_t i = 0; i < rByX.size(); ++i) {
        for (std::size_t k = i + 1; k < rByX.size() && rByX[k].aPoint.x - rByX[i].aPoint.x < kEps; ++k) {
            if (GVPCutPointsCoincide(rByX[i].aPoint, rByX[k].aPoint))
                rPairs.emplace_back(std::min(rByX[i].nNode, rByX[k].nNode), std::max(rByX[i].nNode, rByX[k].nNode));
        }
    }
    std::sort(rPairs.begin(), rPairs.end());
}

// Boxes filed in horizontal bands, for queries that are thin in y but may
// be long in x (a ray to the right). Boxes over many bands are tested on
// every query instead.
class BoxBands
{
public:
    explicit BoxBands(std::vector<Box> aIn) : aBoxes(std::move(aIn))
    {
        fY0 = aBoxes[0].fMinY;
        double fY1 = aBoxes[0].fMaxY;
        for (const Box& rBox : aBoxes) {
            fY0 = std::min(fY0, rBox.fMinY);
            fY1 = std::max(fY1, rBox.fMaxY);
        }
        nBands = int(std::clamp(double(aBoxes.size()), 1.0, 4096.0));
        fBandH = std::max((fY1 - fY0) / nBands, 1e-9);
        std::vector<std::pair<int, int>> aSpans(aBoxes.size());
        aBandStart.assign(std::size_t(nBands) + 1, 0);
        for (std::size_t i = 0; i < aBoxes.size(); ++i) {
            aSpans[i] = {Band(aBoxes[i].fMinY), Band(aBoxes[i].fMaxY)};
            if (aSpans[i].second - aSpans[i].first >= 16) {
                aWide.push_back(i);
                aSpans[i] = {0, -1};
            }
            for (int b = aSpans[i].first; b <= aSpans[i].second; ++b)
                ++aBandStart[std::size_t(b) + 1];
        }
        for (int b = 0; b < nBands; ++b)
            aBandStart[std::size_t(b) + 1] += aBandStart[std::size_t(b)];
        aBandBoxes.resize(aBandStart.back());
        std::vector<std::size_t> aFill(aBandStart.begin(), aBandStart.end() - 1);
        for (std::size_t i = 0; i < aBoxes.size(); ++i) {
            for (int b = aSpans[i].first; b <= aSpans[i].second; ++b)
                aBandBoxes[aFill[std::size_t(b)]++] = i;
        }
        aSeen.assign(aBoxes.size(), 0);
    }
    // Calls f with every box that meets rQuery, once each and in no set
    // order, until f returns false; returns false then.
    template <class F> bool ForMeeting(const Box& rQuery, F f)
    {
        auto hits = [&](std::size_t i) { return meets(aBoxes[i], rQuery); };
        const int b0 = Band(rQuery.fMinY), b1 = Band(rQuery.fMaxY);
        // A box filed in two bands of the query is met once.
        const bool bOneBand = b0 == b1;
        if (!bOneBand)
            ++nStamp;
        for (std::size_t k = aBandStart[std::size_t(b0)]; k < aBandStart[std::size_t(b1) + 1]; ++k) {
            const std::size_t i = aBandBoxes[k];
            if (!bOneBand) {
                if (aSeen[i] == nStamp)
                    continue;
                aSeen[i] = nStamp;
            }
            if (hits(i) && !f(i))
                return false;
        }
        for (std::size_t i : aWide) {
            if (hits(i) && !f(i))
                return false;
        }
        return true;
    }

private:
    int Band(double y) const { return int(std::clamp((y - fY0) / fBandH, 0.0, double(nBands - 1))); }

    std::vector<Box> aBoxes;
    double fY0 = 0.0, fBandH = 1.0;
    int nBands = 1;
    std::vector<std::size_t> aBandStart; // per band into aBandBoxes, plus the end
    std::vector<std::size_t> aBandBoxes;
    std::vector<std::size_t> aWide;
    std::vector<std::size_t> aSeen;
    std::size_t nStamp = 0;
};

// A ring's edges filed by place, to tell for many points whether they lie
// inside it. The answer is the plain walk's: a point on a node is inside
// when touching counts, else the edges that cross the ray to the right of
// the point decide, and only edges near that ray can cross it.
class RingInside
{
public:
    explicit RingInside(const GVPSmallDataNode* pHead) : aBands(collect(pHead)) {}
    // Whether the point lies on a node or an edge, as liesOnRing tells. Any
    // edge that says so decides, so the order they come in does not matter.
    bool LiesOn(const Vector3D& rPnt)
    {
        return !aBands.ForMeeting(pointBox(rPnt, kEps), [&](std::size_t k) {
            const GVPSmallDataNode* pNode = aStarts[k];
            return !(GVPCutPointsCoincide(pNode->aPoint, rPnt)
                     || GVPSmallWatcher::FindPointInLine(rPnt, pNode->aPoint, edgeDir(pNode)));
        });
    }
    // The crossings are counted to an even or odd sum and a touch decides
    // at once: the edges may come in any order.
    bool IsInside(const Vector3D& rPnt, bool bTouch)
    {
        GVPInsideTest aTest(rPnt, bTouch);
        if (!aBands.ForMeeting({rPnt.x - kEps, HUGE_VAL, rPnt.y - kEps, rPnt.y + kEps},
                               [&](std::size_t k) { return aTest.Edge(aStarts[k]->aPoint, aStarts[k]->pNext->aPoint); }))
            return true;
        return aTest.Result();
    }
    bool IsPolyInside(const GVPSmallDataNode* pOther)
    {
        const GVPSmallDataNode* pNode = pOther;
        do {
            if (!IsInside(pNode->aPoint, true))
                return false;
            pNode = pNode->pNext;
        } while (pNode != pOther);
        return true;
    }

private:
    std::vector<Box> collect(const GVPSmallDataNode* pHead)
    {
        // A point counts as on an edge up to a tolerance that grows with
        // the edge's length.
        std::vector<Box> aBoxes;
        Box aBounds = pointBox(pHead->aPoint, 0.0);
        const GVPSmallDataNode* pNode = pHead;
        do {
            aStarts.push_back(pNode);
            aBoxes.push_back(edgeBox(pNode));
            extend(aBounds, pNode->aPoint);
            pNode = pNode->pNext;
        } while (pNode != pHead);
        const double fMargin = std::max(edgeMargin(aBounds), 2.0 * kEps);
        for (Box& rBox : aBoxes)
            rBox = widened(rBox, fMargin);
        return aBoxes;
    }

    std::vector<const GVPSmallDataNode*> aStarts;
    BoxBands aBands;
};

// Tests the edge from N against the edge from C and links a node into each
// edge that another edge's point cuts. Returns the cut (node A on N's side)
// or null; bCross tells a proper crossing from a point lying on an edge.
GVPSmallDataCalc* cutEdges(GVPSmallDataNode* pN, GVPSmallDataNode* pC, int bFix, int nOrient, bool& rbCross)
{
    const Vector3D aD1 = edgeDir(pN);
    const Vector3D aD2 = edgeDir(pC);
    double t = 0.0;
    rbCross = false;
    // Edges that follow each other meet at their common node, which lies at
    // the end of one and the start of the other, never inside: there only a
    // fold back over the other edge's start can be found.
    const bool bCAfterN = pC == pN->pNext;
    const bool bNAfterC = pN == pC->pNext;
    if (!bCAfterN && !bNAfterC
        && GVPSmallWatcher::FindCut(pN->aPoint, aD1, pC->aPoint, aD2, GVPSmallWatcher::CutCross, &t, nullptr)) {
        Vector3D aCut;
        aCut.CalcInBetween(pN->aPoint, pN->pNext->aPoint, t);
        rbCross = true;
        return new GVPSmallDataCalc(new GVPSmallDataNode(aCut, pN), new GVPSmallDataNode(aCut, pC), bFix, nOrient);
    }
    if (!bNAfterC && GVPSmallWatcher::FindPointInLine(pN->aPoint, pC->aPoint, aD2))
        return new GVPSmallDataCalc(pN, new GVPSmallDataNode(pN->aPoint, pC), bFix, nOrient);
    if (!bCAfterN && GVPSmallWatcher::FindPointInLine(pC->aPoint, pN->aPoint, aD1))
        return new GVPSmallDataCalc(new GVPSmallDataNode(pC->aPoint, pN), pC, bFix, nOrient);
    return nullptr;
}

double angleOf(const Vector3D& rTo, const Vector3D& rFrom)
{
    Vector3D aDir = rTo - rFrom;
    aDir.Normalize();
    return std::atan2(aDir.y, aDir.x);
}

double turnRange(double a)
{
    while (a < 0.0)
        a += kTwoPi;
    while (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

// Two coincident nodes whose four neighbours all lie apart from the point and
// from each other: the strands meet at the point only.
bool isPlainTouch(const GVPSmallDataNode* pA, const GVPSmallDataNode* pB)
{
    const GVPSmallDataNode* aNear[4] = {pA->pPrev, pA->pNext, pB->pPrev, pB->pNext};
    for (int i = 0; i < 4; ++i) {
        if (coincide(aNear[i], pA))
            return false;
        for (int k = i + 1; k < 4; ++k) {
            if (coincide(aNear[i], aNear[k]))
                return false;
        }
    }
    return true;
}

// Whether the strand from p1 through rX to p2 and the strand from q1 through
// rX to q2 cross at rX; all four points lie apart from rX and each other.
bool strandsCross(const Vector3D& rX, const Vector3D& p1, const Vector3D& p2, const Vector3D& q1, const Vector3D& q2)
{
    const double a1 = angleOf(p1, rX);
    const double a2 = angleOf(p2, rX);
    const double fLo = std::min(a1, a2);
    const double fHi = std::max(a1, a2);
    auto between = [&](double b) { return b > fLo && b < fHi; };
    return between(angleOf(q1, rX)) != between(angleOf(q2, rX));
}

bool liesOnRing(const GVPSmallDataNode* pHead, const Vector3D& rPnt)
{
    const GVPSmallDataNode* pNode = pHead;
    do {
        if (GVPCutPointsCoincide(pNode->aPoint, rPnt)
            || GVPSmallWatcher::FindPointInLine(rPnt, pNode->aPoint, edgeDir(pNode)))
            return true;
        pNode = pNode->pNext;
    } while (pNode != pHead);
    return false;
}

// Whether the ring of pOuter holds the ring of pInner, once every node of the
// inner ring is known to lie inside it or on it. Rings cut apart keep the
// points where they touched, so an inner ring whose nodes all lie on the outer
// outline may still lie outside it: then the first edge midpoint off that
// outline decides. Rings that run along each other all the way count as held.
// With pFiled, the outer ring is asked through its filed edges.
bool holdsTouchingRing(const GVPSmallDataNode* pOuter, const GVPSmallDataNode* pInner, RingInside* pFiled)
{
    auto liesOn = [&](const Vector3D& rPnt) { return pFiled ? pFiled->LiesOn(rPnt) : liesOnRing(pOuter, rPnt); };
    const GVPSmallDataNode* pNode = pInner;
    do {
        if (!liesOn(pNode->aPoint))
            return true;
        pNode = pNode->pNext;
    } while (pNode != pInner);
    do {
        Vector3D aMid;
        aMid.CalcInBetween(pNode->aPoint, pNode->pNext->aPoint, 0.5);
        if (!liesOn(aMid))
            return pFiled ? pFiled->IsInside(aMid, false) : pOuter->IsInside(aMid, false);
        pNode = pNode->pNext;
    } while (pNode != pInner);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------

namespace {

// Slabs of blocks of one size with a free list. When the thread's last
// block goes, every slab but the first is given back, so that only one
// stays between merges.
template <std::size_t nBytes, std::size_t nAlign>
class SlabPool
{
public:
    void* Take()
    {
        ++nLive;
        if (pFree) {
            Block* pBlock = pFree;
            pFree = pBlock->pNext;
            return pBlock;
        }
        if (aSlabs.empty() || nUsed == kSlabSize) {
            // Left unset: every block is written before it is read.
            aSlabs.push_back(std::unique_ptr<Block[]>(new Block[kSlabSize]));
            nUsed = 0;
        }
        return &aSlabs.back()[nUsed++];
    }
    void Give(void* p)
    {
        Block* pBlock = static_cast<Block*>(p);
        pBlock->pNext = pFree;
        pFree = pBlock;
        if (--nLive == 0) {
            aSlabs.resize(1);
            pFree = nullptr;
            nUsed = 0;
        }
    }

private:
    union Block
    {
        Block* pNext;
        alignas(nAlign) unsigned char aBytes[nBytes];
    };
    static constexpr std::size_t kSlabSize = 256;
    std::vector<std::unique_ptr<Block[]>> aSlabs;
    std::size_t nUsed = 0;
    std::size_t nLive = 0;
    Block* pFree = nullptr;
};

// One pool per class and thread.
template <class T> SlabPool<sizeof(T), alignof(T)>& slabPool()
{
    thread_local SlabPool<sizeof(T), alignof(T)> aPool;
    return aPool;
}

template <class T> void* takeBlock(std::size_t nSize)
{
    return nSize == sizeof(T) ? slabPool<T>().Take() : ::operator new(nSize);
}

template <class T> void giveBlock(void* p, std::size_t nSize)
{
    if (!p)
        return;
    if (nSize != sizeof(T))
        ::operator delete(p);
    else
        slabPool<T>().Give(p);
}

} // namespace

void* GVPSmallDataNode::operator new(std::size_t nSize)
{
    return takeBlock<GVPSmallDataNode>(nSize);
}

void GVPSmallDataNode::operator delete(void* p, std::size_t nSize)
{
    giveBlock<GVPSmallDataNode>(p, nSize);
}

void* GVPSmallDataCalc::operator new(std::size_t nSize)
{
    return takeBlock<GVPSmallDataCalc>(nSize);
}

void GVPSmallDataCalc::operator delete(void* p, std::size_t nSize)
{
    giveBlock<GVPSmallDataCalc>(p, nSize);
}

GVPSmallDataNode::GVPSmallDataNode(const Vector3D& rPnt, GVPSmallDataNode* pNode)
    : aPoint(rPnt), pPrev(this), pNext(this), pListNext(this), pListPrev(this)
{
    if (pNode)
        LinkAfter(pNode);
}

void GVPSmallDataNode::LinkAfter(GVPSmallDataNode* pNode)
{
    pPrev = pNode;
    pNext = pNode->pNext;
    pNode->pNext->pPrev = this;
    pNode->pNext = this;
}

GVPSmallDataNode::~GVPSmallDataNode()
{
    pPrev->pNext = pNext;
    pNext->pPrev = pPrev;
}

bool GVPSmallDataNode::IsInside(const Vector3D& rPnt, bool bTouch) const
{
    GVPInsideTest aTest(rPnt, bTouch);
    const GVPSmallDataNode* pNode = this;
    do {
        if (!aTest.Edge(pNode->aPoint, pNode->pNext->aPoint))
            break;
        pNode = pNode->pNext;
    } while (pNode != this);
    return aTest.Result();
}

bool GVPSmallDataNode::IsPolyInside(const GVPSmallDataNode* pOther) const
{
    const GVPSmallDataNode* pNode = pOther;
    do {
        if (!IsInside(pNode->aPoint, true))
            return false;
        pNode = pNode->pNext;
    } while (pNode != pOther);
    return true;
}

void GVPSmallDataNode::GetVolume(GVPExtraSmallData& rVolume) const
{
    Vector3D aMin = rVolume.aVolume.aMinVec;
    Vector3D aMax = rVolume.aVolume.aMaxVec;
    const GVPSmallDataNode* pNode = this;
    do {
        spanPoint(aMin, aMax, pNode->aPoint);
        pNode = pNode->pNext;
    } while (pNode != this);
    rVolume.aVolume.aMinVec = aMin;
    rVolume.aVolume.aMaxVec = aMax;
}

int GVPSmallDataNode::GetOrientation() const
{
    const GVPSmallDataNode* pBest = this;
    const GVPSmallDataNode* pNode = this;
    do {
        if (pBest->aPoint.x - pNode->aPoint.x > -kEps
            && (pBest->aPoint.x > pNode->aPoint.x || pBest->aPoint.y > pNode->aPoint.y))
            pBest = pNode;
        pNode = pNode->pNext;
    } while (pNode != this);
    const Vector3D aU = pBest->pPrev->aPoint - pBest->aPoint;
    const Vector3D aV = pBest->pNext->aPoint - pBest->aPoint;
    return aU.x * aV.y - aU.y * aV.x > -kEps ? 1 : 0;
}

void GVPSmallDataNode::SwapOrientation()
{
    GVPSmallDataNode* pNode = this;
    do {
        std::swap(pNode->pPrev, pNode->pNext);
        pNode = pNode->pPrev; // the former successor
    } while (pNode != this);
}

void GVPSmallDataNode::SwapNextPointers(GVPSmallDataNode* pOther)
{
    GVPSmallDataNode* pMyNext = pNext;
    GVPSmallDataNode* pOtherNext = pOther->pNext;
    pNext = pOtherNext;
    pOtherNext->pPrev = this;
    pOther->pNext = pMyNext;
    pMyNext->pPrev = pOther;
}

void GVPSmallDataNode::AddToList(GVPSmallDataNode*& rpList)
{
    if (!rpList) {
        rpList = this;
        pListNext = pListPrev = this;
        return;
    }
    GVPSmallDataNode* pLast = rpList->pListPrev;
    pLast->pListNext = this;
    pListPrev = pLast;
    pListNext = rpList;
    rpList->pListPrev = this;
}

void GVPSmallDataNode::RemFromList(GVPSmallDataNode*& rpList)
{
    if (pListNext == this) {
        if (rpList == this)
            rpList = nullptr;
    } else {
        pListPrev->pListNext = pListNext;
        pListNext->pListPrev = pListPrev;
        if (rpList == this)
            rpList = pListNext;
    }
    pListNext = pListPrev = this;
}

void GVPSmallDataNode::CalcMinMaxX(double& rMax, double& rMin) const
{
    rMax = std::max(aPoint.x, pNext->aPoint.x);
    rMin = std::min(aPoint.x, pNext->aPoint.x);
}

void GVPSmallDataNode::CalcMinMaxY(double& rMax, double& rMin) const
{
    rMax = std::max(aPoint.y, pNext->aPoint.y);
    rMin = std::min(aPoint.y, pNext->aPoint.y);
}

// ---------------------------------------------------------------------------

void GVPSmallDataCalc::Solve()
{
    pNodeA->SwapNextPointers(pNodeB);
    if (bFixOrientation == 1) {
        if (pNodeA->GetOrientation() != nOrientation)
            pNodeA->SwapOrientation();
        if (pNodeB->GetOrientation() != nOrientation)
            pNodeB->SwapOrientation();
    }
}

GVPSmallDataCalcList::GVPSmallDataCalcList(unsigned short nInitSize, unsigned short nResize)
    : YPLContainer(1024, nInitSize, nResize)
{
}

GVPSmallDataCalcList::~GVPSmallDataCalcList()
{
    DeleteAll();
}

void GVPSmallDataCalcList::DeleteAll()
{
    for (unsigned long i = 0; i < Count(); ++i)
        delete GetCalc(i);
    Clear();
}

void GVPExtraSmallData::Init(const GVPSmallDataNode* pHead)
{
    aVolume = GVVector3D();
    pHead->GetVolume(*this);
    nOrientation = pHead->GetOrientation();
    nInclusion = nOrientation == 1 ? 0 : -1;
}

// ---------------------------------------------------------------------------

GVPExtraSmallCutor::GVPExtraSmallCutor() : aUncut(4, 4) {}

GVPExtraSmallCutor::~GVPExtraSmallCutor()
{
    for (GVPSmallDataNode* pHead : aRings)
        DeletePoly(pHead);
}

bool GVPExtraSmallCutor::DoVolumesIntersect(const GVVector3D& rVol1, const GVVector3D& rVol2)
{
    return rVol2.aMaxVec.x - rVol1.aMinVec.x > -kEps && rVol1.aMaxVec.x - rVol2.aMinVec.x > -kEps
        && rVol2.aMaxVec.y - rVol1.aMinVec.y > -kEps && rVol1.aMaxVec.y - rVol2.aMinVec.y > -kEps;
}

bool GVPExtraSmallCutor::DoVolumesInclude(const GVVector3D& rVol1, const GVVector3D& rVol2)
{
    return rVol2.aMinVec.x - rVol1.aMinVec.x > -kEps && rVol2.aMinVec.y - rVol1.aMinVec.y > -kEps
        && rVol1.aMaxVec.x - rVol2.aMaxVec.x > -kEps && rVol1.aMaxVec.y - rVol2.aMaxVec.y > -kEps;
}

GVPSmallDataNode* GVPExtraSmallCutor::CreateNewPoly(const GVPSmallWatcher& rPoly)
{
    GVPSmallDataNode* pLast = nullptr;
    for (quint16 i = 0; i < rPoly.GetPointCount(); ++i)
        pLast = new GVPSmallDataNode(rPoly[i], pLast);
    return pLast;
}

void GVPExtraSmallCutor::DeletePoly(GVPSmallDataNode* pHead)
{
    if (!pHead)
        return;
    while (pHead->pNext != pHead)
        delete pHead->pNext;
    delete pHead;
}

void GVPExtraSmallCutor::AddAllNodes(GVPSmallDataNode* pHead, GVPSmallDataNode*& rpList)
{
    GVPSmallDataNode* pNode = pHead;
    do {
        GVPSmallDataNode* pFollow = pNode->pNext;
        pNode->AddToList(rpList);
        pNode = pFollow;
    } while (pNode != pHead);
}

GVPSmallDataNode* GVPExtraSmallCutor::ExtractNextPoly(GVPSmallDataNode*& rpList)
{
    GVPSmallDataNode* pHead = rpList;
    if (!pHead)
        return nullptr;
    int nCount = 0;
    GVPSmallDataNode* pNode = pHead;
    do {
        pNode->RemFromList(rpList);
        ++nCount;
        pNode = pNode->pNext;
    } while (pNode != pHead);
    if (nCount > 2)
        return pHead;
    DeletePoly(pHead);
    return nullptr;
}

void GVPExtraSmallCutor::PolysToList(GVPSmallDataNode*& rpList)
{
    for (GVPSmallDataNode* pHead : aRings)
        AddAllNodes(pHead, rpList);
    aRings.clear();
}

void GVPExtraSmallCutor::ListToPolys(GVPSmallDataNode*& rpList)
{
    while (rpList) {
        if (GVPSmallDataNode* pHead = ExtractNextPoly(rpList))
            aRings.push_back(pHead);
    }
}

GVPSmallDataCalc* GVPExtraSmallCutor::GetExistingCut(const GVPSmallDataCalcList& rCuts, const GVPSmallDataNode* pNode1,
                                                     const GVPSmallDataNode* pNode2)
{
    for (unsigned long i = 0; i < rCuts.Count(); ++i) {
        GVPSmallDataCalc* pCut = rCuts.GetCalc(i);
        if ((pCut->pNodeA == pNode1 && pCut->pNodeB == pNode2) || (pCut->pNodeA == pNode2 && pCut->pNodeB == pNode1))
            return pCut;
    }
    return nullptr;
}

quint64 GVPExtraSmallCutor::NewStamp()
{
    static std::atomic<quint64> nLast{0};
    return ++nLast;
}

void GVPExtraSmallCutor::SolveAllCuts(GVPSmallDataCalcList& rCuts)
{
    // As if every node went through one node list in ring order and the
    // rings were taken back from it: each ring comes out headed by its
    // earliest node in that order, the rings in the order of their heads.
    // Rings no cut reconnects come out as they went in, so only the nodes
    // of the others are walked.
    const quint64 nCut = NewStamp();
    for (unsigned long i = 0; i < rCuts.Count(); ++i) {
        rCuts.GetCalc(i)->pNodeA->nSeen = nCut;
        rCuts.GetCalc(i)->pNodeB->nSeen = nCut;
    }
    const unsigned long nRings = aRings.size();
    struct Lists
    {
        std::vector<GVPSmallDataNode*> aOld;
        std::vector<char> aTouched;
        std::vector<GVPSmallDataNode*> aNodes;   // nodes of touched rings, in list order
        std::vector<unsigned long> aNodeRing;     // the ring each came from
        std::vector<GVPSmallDataNode*> aDropped;
    };
    KeptLists<Lists> aLists;
    std::vector<GVPSmallDataNode*>& aOld = aLists->aOld;
    std::vector<char>& aTouched = aLists->aTouched;
    std::vector<GVPSmallDataNode*>& aNodes = aLists->aNodes;
    std::vector<unsigned long>& aNodeRing = aLists->aNodeRing;
    std::vector<GVPSmallDataNode*>& aDropped = aLists->aDropped;
    aOld.assign(nRings, nullptr);
    aTouched.assign(nRings, false);
    aNodes.clear();
    aNodeRing.clear();
    aDropped.clear();
    for (unsigned long r = 0; r < nRings; ++r) {
        GVPSmallDataNode* pHead = Ring(r);
        aOld[r] = pHead;
        GVPSmallDataNode* pNode = pHead;
        do {
            if (pNode->nSeen == nCut) {
                aTouched[r] = true;
                break;
            }
            pNode = pNode->pNext;
        } while (pNode != pHead);
        if (!aTouched[r])
            continue;
        pNode = pHead;
        do {
            aNodes.push_back(pNode);
            aNodeRing.push_back(r);
            pNode = pNode->pNext;
        } while (pNode != pHead);
    }
    aRings.clear();

    for (unsigned long i = 0; i < rCuts.Count(); ++i)
        rCuts.GetCalc(i)->Solve();
    rCuts.DeleteAll();

    const quint64 nTaken = NewStamp();
    std::size_t k = 0;
    for (unsigned long r = 0; r < nRings; ++r) {
        if (!aTouched[r]) {
            aRings.push_back(aOld[r]);
            continue;
        }
        for (; k < aNodes.size() && aNodeRing[k] == r; ++k) {
            GVPSmallDataNode* pHead = aNodes[k];
            if (pHead->nSeen == nTaken)
                continue;
            int nCount = 0;
            GVPSmallDataNode* pNode = pHead;
            do {
                pNode->nSeen = nTaken;
                ++nCount;
                pNode = pNode->pNext;
            } while (pNode != pHead);
            if (nCount > 2)
                aRings.push_back(pHead);
            else
                aDropped.push_back(pHead); // its nodes are still to be passed over
        }
    }
    for (GVPSmallDataNode* pHead : aDropped)
        DeletePoly(pHead);
    if (aNodes.capacity() > kKeptRoom)
        aLists.LetGo();
}

void GVPExtraSmallCutor::AddGVPCompleteWatcher(GVPCompleteWatcher& rPolys, bool bOrient)
{
    const Vector3D aUp(0.0, 0.0, 1.0);
    for (quint16 i = 0; i < rPolys.Count(); ++i) {
        GVPSmallWatcher& rPoly = rPolys[i];
        rPoly.RemoveDoublePoints();
        if (rPoly.IsClosed() && rPoly.GetPointCount() > 2) {
            if (bOrient && !rPoly.IsClockwise(aUp))
                rPoly.FlipDirection();
            aRings.push_back(CreateNewPoly(rPoly));
        } else {
            aUncut.Insert(GVPCompleteWatcher(rPoly));
        }
    }
}

void GVPExtraSmallCutor::RemoveSelfIntersections()
{
    GVPSmallDataCalcList aAll(256, 256);
    KeptLists<std::unique_ptr<RingSpans>> aKeptSpans;
    std::unique_ptr<RingSpans>& pSpans = *aKeptSpans.operator->();
    for (unsigned long r = 0; r < aRings.size(); ++r) {
        GVPSmallDataNode* pHead = Ring(r);
        const int nOrient = pHead->GetOrientation();
        GVPSmallDataCalcList aCuts(64, 64);

        // Node pairs in ring order, the later node after the earlier. A ring
        // that touches itself without crossing, as a merged outline does
        // around a hole it pinches off, keeps the orientation of each piece:
        // forcing the ring's own would turn that hole into an outline.
        // Coincident nodes start edges whose boxes meet; no cut is linked in
        // yet, so every edge is one piece.
        if (pSpans)
            pSpans->Load(pHead);
        else
            pSpans = std::make_unique<RingSpans>(pHead);
        RingSpans& aSpans = *pSpans;
        for (std::size_t i = 0; i < aSpans.Count(); ++i) {
            GVPSmallDataNode* pP = aSpans.Start(i);
            aSpans.ForLaterNear(i, [&](GVPSmallDataNode* pQ) {
                if (!coincide(pP, pQ))
                    return;
                const bool bFix = !isPlainTouch(pP, pQ) || IsCrossover(pP, pQ);
                aCuts.Append(new GVPSmallDataCalc(pP, pQ, bFix ? 1 : 0, nOrient));
            });
        }

        // Every edge against the edges after it, pieces linked in on the way
        // included; s is the edge as it stood that holds N.
        std::size_t s = 0;
        for (GVPSmallDataNode* pN = pHead; pN->pNext != pHead; pN = pN->pNext) {
            if (s + 1 < aSpans.Count() && pN == aSpans.Start(s + 1))
                ++s;
            EdgeExtent aE1(pN);
            auto visit = [&](GVPSmallDataNode* pC) {
                if (!aE1.Overlaps(EdgeExtent(pC)) || coincide(pN, pC))
                    return;
                bool bCross = false;
                if (GVPSmallDataCalc* pCut = cutEdges(pN, pC, 1, nOrient, bCross)) {
                    aCuts.Append(pCut);
                    if (pCut->pNodeA != pN)
                        aE1 = EdgeExtent(pN);
                    else if ((pCut = cutEdges(pN, pC, 1, nOrient, bCross))) {
                        // N split C's edge; the start of C may still lie on E1.
                        aCuts.Append(pCut);
                        aE1 = EdgeExtent(pN);
                    }
                }
            };
            GVPSmallDataNode* pEnd = aSpans.End(s);
            for (GVPSmallDataNode* pC = pN->pNext; pC != pEnd; pC = pC->pNext)
                visit(pC);
            aSpans.ForLaterNear(s, visit);
        }

        // The plain insert goes before the current entry, which stays the
        // very first cut: that one is solved last.
        for (unsigned long i = 0; i < aCuts.Count(); ++i)
            aAll.YPLContainer::Insert(aCuts.GetObject(i));
        aCuts.Clear();
    }
    if (pSpans && pSpans->Count() > kKeptRoom)
        aKeptSpans.LetGo();
    if (aAll.Count())
        SolveAllCuts(aAll);
}

namespace {

unsigned long ringSize(const GVPSmallDataNode* pHead)
{
    unsigned long n = 0;
    const GVPSmallDataNode* pNode = pHead;
    do {
        ++n;
        pNode = pNode->pNext;
    } while (pNode != pHead);
    return n;
}

// Whether a cut of the list already reconnects a node of this one.
bool sharesNode(const GVPSmallDataCalcList& rCuts, const GVPSmallDataCalc* pCut)
{
    for (unsigned long k = 0; k < rCuts.Count(); ++k) {
        const GVPSmallDataCalc* pDone = rCuts.GetCalc(k);
        if (pDone->pNodeA == pCut->pNodeA || pDone->pNodeA == pCut->pNodeB || pDone->pNodeB == pCut->pNodeA
            || pDone->pNodeB == pCut->pNodeB)
            return true;
    }
    return false;
}

// Rings joined at one point may meet themselves at another, around a hole
// they close off or where two of their parts touch at a corner. They are split
// there, each piece keeping its own direction, so that later pairs are judged
// on rings that pass each point once and a hole is not taken for part of its
// outline. A split that would leave the pieces crossing is not made.
// With nMoved, only rings holding a node moved under that stamp are looked at.
void collectPinches(const GVPExtraSmallCutor& rCutor, quint64 nMoved, GVPSmallDataCalcList& rCuts)
{
    struct Lists
    {
        std::vector<GVPSmallDataNode*> aNodes;
        std::vector<NodeByX> aByX;
        std::vector<std::pair<std::size_t, std::size_t>> aPairs;
    };
    KeptLists<Lists> aLists;
    std::vector<GVPSmallDataNode*>& aNodes = aLists->aNodes;
    std::vector<NodeByX>& aByX = aLists->aByX;
    std::vector<std::pair<std::size_t, std::size_t>>& aPairs = aLists->aPairs;
    for (unsigned long r = 0; r < rCutor.RingCount(); ++r) {
        GVPSmallDataNode* pHead = rCutor.Ring(r);
        bool bMoved = !nMoved;
        GVPSmallDataNode* pNode = pHead;
        while (!bMoved) {
            bMoved = pNode->nMoved == nMoved;
            pNode = pNode->pNext;
            if (pNode == pHead)
                break;
        }
        if (!bMoved)
            continue;

        aNodes.clear();
        pNode = pHead;
        do {
            aNodes.push_back(pNode);
            pNode = pNode->pNext;
        } while (pNode != pHead);
        coincidentNodes(aNodes, aByX, aPairs);
        for (const auto& rPair : aPairs) {
            GVPSmallDataNode* pP = aNodes[rPair.first];
            GVPSmallDataNode* pQ = aNodes[rPair.second];
            if (!isPlainTouch(pP, pQ)
                || strandsCross(pP->aPoint, pP->pPrev->aPoint, pQ->pNext->aPoint, pQ->pPrev->aPoint,
                                pP->pNext->aPoint))
                continue;
            GVPSmallDataCalc* pCut = new GVPSmallDataCalc(pP, pQ, 0, 1);
            if (sharesNode(rCuts, pCut))
                delete pCut;
            else
                rCuts.Append(pCut);
        }
    }
    if (aNodes.capacity() > kKeptRoom)
        aLists.LetGo();
}

// Appends the cuts where two rings whose volumes meet cross each other to
// rAll, in the order they are to be solved; contacts where neither ring
// crosses the other give none.
// Lists a pair fills, kept from pair to pair so that they are not
// allocated anew for each.
struct PairLists
{
    std::vector<std::size_t> aEdgesA;
    std::vector<std::size_t> aEdgesB;
    std::vector<std::size_t> aNearStart;
    std::vector<std::size_t> aNear;
    std::vector<std::size_t> aFound;
    std::vector<GVPSmallDataCalc*> aCandidates;
    std::vector<GVPSmallDataCalc*> aCrossings;
    std::vector<GVPSmallDataCalc*> aRuns;
};

// The first cut from itFrom on that joins the two nodes, either way round.
std::vector<GVPSmallDataCalc*>::iterator findCut(std::vector<GVPSmallDataCalc*>::iterator itFrom,
                                                 std::vector<GVPSmallDataCalc*>::iterator itEnd,
                                                 const GVPSmallDataNode* p1, const GVPSmallDataNode* p2)
{
    return std::find_if(itFrom, itEnd, [&](const GVPSmallDataCalc* pCut) {
        return (pCut->pNodeA == p1 && pCut->pNodeB == p2) || (pCut->pNodeA == p2 && pCut->pNodeB == p1);
    });
}

// The nodes of the cuts in rAll carry nInAll in nSeen.
void cutRingPair(RingEdges& rA, RingEdges& rB, PairLists& rLists, GVPSmallDataCalcList& rAll, quint64 nInAll)
{
    // Edges of ring a away from ring b meet none of its nodes or edges; the
    // others are each looked at against the edges of ring b near them. The
    // pieces cuts link in stay within their edge's bounds.
    std::vector<std::size_t>& aEdgesA = rLists.aEdgesA;
    rA.Find(widened(rB.Bounds(), 2.0 * kEps), aEdgesA);
    if (aEdgesA.empty())
        return;
    // Only edges of ring b near ring a can be near one of its edges. When
    // they are few, each edge of a picks its own from them rather than
    // asking the filing: the same edges, in the same order.
    std::vector<std::size_t>& aEdgesB = rLists.aEdgesB;
    rB.Find(widened(rA.Bounds(), 2.0 * kEps), aEdgesB);
    if (aEdgesB.empty())
        return;
    std::vector<std::size_t>& aNearStart = rLists.aNearStart;
    std::vector<std::size_t>& aNear = rLists.aNear;
    std::vector<std::size_t>& aFound = rLists.aFound;
    aNearStart.assign(1, 0);
    aNear.clear();
    const bool bPick = aEdgesB.size() <= 64;
    // Otherwise the runs of ring b near a run of ring a hold the edges near
    // each of its edges.
    std::size_t nRunOf = std::size_t(-1);
    for (std::size_t i : aEdgesA) {
        const Box aQuery = widened(rA.EdgeBounds(i), 2.0 * kEps);
        if (bPick) {
            for (std::size_t k : aEdgesB) {
                if (meets(rB.EdgeBounds(k), aQuery))
                    aNear.push_back(k);
            }
        } else {
            if (i / BoxRuns::kFan != nRunOf) {
                nRunOf = i / BoxRuns::kFan;
                rB.FindRuns(widened(rA.RunBounds(i), 2.0 * kEps), aFound);
            }
            rB.AddFromRuns(aFound, aQuery, aNear);
        }
        aNearStart.push_back(aNear.size());
    }
    std::vector<GVPSmallDataCalc*>& aCandidates = rLists.aCandidates;
    std::vector<GVPSmallDataCalc*>& aCrossings = rLists.aCrossings;
    std::vector<GVPSmallDataCalc*>& aRuns = rLists.aRuns;
    aCandidates.clear();
    aCrossings.clear();
    aRuns.clear();

    // Nodes of ring a against those of ring b, both in ring order.
    auto forNearNodes = [&](auto f) {
        for (std::size_t n = 0; n < aEdgesA.size(); ++n) {
            rA.ForPieces(aEdgesA[n], [&](GVPSmallDataNode* pP) {
                for (std::size_t k = aNearStart[n]; k < aNearStart[n + 1]; ++k) {
                    rB.ForPieces(aNear[k], [&](GVPSmallDataNode* pQ) {
                        if (coincide(pP, pQ))
                            f(pP, pQ);
                    });
                }
            });
        }
    };
    forNearNodes([&](GVPSmallDataNode* pP, GVPSmallDataNode* pQ) {
        aCandidates.push_back(new GVPSmallDataCalc(pP, pQ, 0, 1));
    });

    for (std::size_t n = 0; n < aEdgesA.size(); ++n) {
        rA.ForPieces(aEdgesA[n], [&](GVPSmallDataNode* pN) {
            EdgeExtent aE1(pN);
            for (std::size_t k = aNearStart[n]; k < aNearStart[n + 1]; ++k) {
                rB.ForPieces(aNear[k], [&](GVPSmallDataNode* pC) {
                    if (!aE1.Overlaps(EdgeExtent(pC)) || coincide(pN, pC))
                        return;
                    bool bCross = false;
                    if (GVPSmallDataCalc* pCut = cutEdges(pN, pC, 0, 1, bCross)) {
                        (bCross ? aCrossings : aCandidates).push_back(pCut);
                        if (pCut->pNodeA != pN)
                            aE1 = EdgeExtent(pN);
                        else if ((pCut = cutEdges(pN, pC, 0, 1, bCross))) {
                            // N split C's edge; the start of C may still lie on E1.
                            aCandidates.push_back(pCut);
                            aE1 = EdgeExtent(pN);
                        }
                    }
                });
            }
        });
    }

    // A node linked in above can coincide with a node of the other ring
    // besides its partner, where that ring passes the point twice; such
    // contacts are judged like the touch points.
    forNearNodes([&](GVPSmallDataNode* pP, GVPSmallDataNode* pQ) {
        if (findCut(aCandidates.begin(), aCandidates.end(), pP, pQ) == aCandidates.end()
            && findCut(aCrossings.begin(), aCrossings.end(), pP, pQ) == aCrossings.end())
            aCandidates.push_back(new GVPSmallDataCalc(pP, pQ, 0, 1));
    });

    // Where the rings only meet at a point, the contact is a cut when one
    // crosses the other; runs along a common stretch wait for the second pass.
    for (GVPSmallDataCalc* pCut : aCandidates) {
        const bool bPrev = coincide(pCut->pNodeA->pPrev, pCut->pNodeB->pPrev);
        const bool bNext = coincide(pCut->pNodeA->pNext, pCut->pNodeB->pNext);
        if (bPrev && bNext)
            delete pCut;
        else if (!bPrev && !bNext) {
            if (GVPExtraSmallCutor::IsCrossover(pCut->pNodeA, pCut->pNodeB))
                aCrossings.push_back(pCut);
            else
                delete pCut;
        } else {
            aRuns.push_back(pCut);
        }
    }
    aCandidates.clear();

    // Runs are taken from the front: those before nTaken are gone.
    std::size_t nTaken = 0;
    while (nTaken < aRuns.size()) {
        GVPSmallDataCalc* pTaken = aRuns[nTaken++];
        if (nTaken == aRuns.size()) {
            delete pTaken;
            break;
        }
        GVPSmallDataNode* pA = pTaken->pNodeA;
        const bool bForward = coincide(pA->pNext, pTaken->pNodeB->pNext);
        GVPSmallDataNode* pX = bForward ? pA->pNext : pA->pPrev;
        GVPSmallDataNode* pY = bForward ? pTaken->pNodeB->pNext : pTaken->pNodeB->pPrev;
        while (pX != pA) {
            GVPSmallDataNode* pXOn = bForward ? pX->pNext : pX->pPrev;
            GVPSmallDataNode* pYOn = bForward ? pY->pNext : pY->pPrev;
            if (!coincide(pXOn, pYOn)) {
                const auto itFound = findCut(aRuns.begin() + std::ptrdiff_t(nTaken), aRuns.end(), pX, pY);
                if (itFound != aRuns.end()) {
                    GVPSmallDataCalc* pFound = *itFound;
                    aRuns.erase(itFound);
                    const bool bCrossing =
                        bForward ? GVPExtraSmallCutor::IsCrossover(pTaken, pFound) : GVPExtraSmallCutor::IsCrossover(pFound, pTaken);
                    if (bCrossing)
                        aCrossings.push_back(pFound);
                    else
                        delete pFound;
                    break;
                }
            }
            pX = pXOn;
            pY = pYOn;
        }
        delete pTaken;
    }

    // A node reconnected once is not reconnected again before the rings are
    // judged anew: its neighbours are no longer those the later cut was
    // judged by.
    for (GVPSmallDataCalc* pCut : aCrossings) {
        if (pCut->pNodeA->nSeen == nInAll || pCut->pNodeB->nSeen == nInAll) {
            delete pCut;
        } else {
            pCut->pNodeA->nSeen = pCut->pNodeB->nSeen = nInAll;
            rAll.Append(pCut);
        }
    }
    aCrossings.clear();
}

} // namespace

void GVPExtraSmallCutor::RemoveDoubleIntersections()
{
    // Every cut of a pair is judged on the two rings as they are, but solving
    // it changes the neighbours by which another pair meeting at the same
    // corner or edge would be judged. So a round solves the cuts of pairs
    // that share no ring, and the pairs are judged again on the rings that
    // came out until none crosses. The bound only stops outlines that run
    // back and forth over each other from being handed to and fro for ever.
    unsigned long nNodes = 0;
    for (unsigned long i = 0; i < aRings.size(); ++i)
        nNodes += ringSize(Ring(i));
    const unsigned long nMaxRounds = 2 * nNodes + 16;

    // Nodes reconnected since the rings were last judged carry this stamp.
    // A pair of rings that holds none of them was judged as it is and had
    // no cut.
    quint64 nMoved = NewStamp();
    // The lists of a round and spare filings keep their room from round to
    // round, and from call to call.
    struct Kept
    {
        PairLists aLists;
        // Filings no longer good for their ring, reloaded for another.
        std::vector<std::unique_ptr<RingEdges>> aSpare;
        // Ring filings carried to the next round, by the ring's head.
        std::vector<std::pair<const GVPSmallDataNode*, std::unique_ptr<RingEdges>>> aKept;
        std::vector<std::unique_ptr<RingEdges>> aEdges;
        std::vector<GVPExtraSmallData> aVolumes;
        std::vector<char> aFresh;
        std::vector<char> aChanged;
        std::vector<std::pair<unsigned long, unsigned long>> aPairs;
        std::vector<unsigned long> aFreshRings;
    };
    KeptLists<Kept> aThreadKept;
    PairLists& aLists = aThreadKept->aLists;
    auto& aSpare = aThreadKept->aSpare;
    auto& aKept = aThreadKept->aKept;
    auto& aEdges = aThreadKept->aEdges;
    auto& aVolumes = aThreadKept->aVolumes;
    auto& aFresh = aThreadKept->aFresh;
    auto& aChanged = aThreadKept->aChanged;
    auto& aPairs = aThreadKept->aPairs;
    auto& aFreshRings = aThreadKept->aFreshRings;
    auto noteMoved = [&nMoved](const GVPSmallDataCalcList& rCuts) {
        for (unsigned long i = 0; i < rCuts.Count(); ++i) {
            rCuts.GetCalc(i)->pNodeA->nMoved = nMoved;
            rCuts.GetCalc(i)->pNodeB->nMoved = nMoved;
        }
    };
    for (unsigned long nRound = 0; nRound < nMaxRounds; ++nRound) {
        if (nRound) {
            GVPSmallDataCalcList aPinches(64, 64);
            collectPinches(*this, nRound > 1 ? nMoved : 0, aPinches);
            noteMoved(aPinches);
            if (aPinches.Count())
                SolveAllCuts(aPinches);
        }

        const unsigned long nRings = aRings.size();
        aVolumes.assign(nRings, GVPExtraSmallData());
        aFresh.assign(nRings, nRound == 0);
        // One walk per ring for its volume, as GetVolume finds it, and for
        // whether it holds a moved node.
        for (unsigned long i = 0; i < nRings; ++i) {
            Vector3D aMin = aVolumes[i].aVolume.aMinVec;
            Vector3D aMax = aVolumes[i].aVolume.aMaxVec;
            bool bFresh = aFresh[i];
            const GVPSmallDataNode* pHead = Ring(i);
            const GVPSmallDataNode* pNode = pHead;
            do {
                spanPoint(aMin, aMax, pNode->aPoint);
                bFresh = bFresh || pNode->nMoved == nMoved;
                pNode = pNode->pNext;
            } while (pNode != pHead);
            aVolumes[i].aVolume.aMinVec = aMin;
            aVolumes[i].aVolume.aMaxVec = aMax;
            aFresh[i] = bFresh;
        }
        nMoved = NewStamp();

        // Only pairs with a ring changed since it was judged are looked at,
        // in the order of their first ring, then their second.
        aPairs.clear();
        aFreshRings.clear();
        for (unsigned long i = 0; i < nRings; ++i) {
            if (aFresh[i])
                aFreshRings.push_back(i);
        }
        auto notePair = [&](unsigned long f, unsigned long o) {
            if (o != f && (!aFresh[o] || o > f) && DoVolumesIntersect(aVolumes[f].aVolume, aVolumes[o].aVolume))
                aPairs.emplace_back(std::min(f, o), std::max(f, o));
        };
        if (aFreshRings.size() <= 8 || nRings <= 64) {
            for (unsigned long f : aFreshRings)
                for (unsigned long o = 0; o < nRings; ++o)
                    notePair(f, o);
        } else {
            std::vector<Box> aBoxes(nRings);
            for (unsigned long i = 0; i < nRings; ++i)
                aBoxes[i] = volumeBox(aVolumes[i].aVolume);
            BoxGrid aNear(aBoxes, 2.0 * kEps);
            std::vector<std::size_t> aFound;
            for (unsigned long f : aFreshRings) {
                aNear.Find(aBoxes[f], aFound);
                for (std::size_t o : aFound)
                    notePair(f, o);
            }
        }
        std::sort(aPairs.begin(), aPairs.end());

        // A pair sharing a ring with a pair taken in this round waits: that
        // ring will not stay as it was judged.
        GVPSmallDataCalcList aAll(256, 256);
        const quint64 nInAll = NewStamp();
        aChanged.assign(nRings, false);
        // A filing holds until its ring is reconnected: until then, nodes
        // are only linked into its edges. A ring with no moved node was not
        // reconnected and kept its head, so its filing is taken over.
        aEdges.clear();
        aEdges.resize(nRings);
        std::sort(aKept.begin(), aKept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (unsigned long i = 0; i < nRings && !aKept.empty(); ++i) {
            if (aFresh[i])
                continue;
            const GVPSmallDataNode* pHead = Ring(i);
            const auto it = std::lower_bound(aKept.begin(), aKept.end(), pHead,
                                             [](const auto& rKept, const GVPSmallDataNode* p) { return rKept.first < p; });
            if (it != aKept.end() && it->first == pHead)
                aEdges[i] = std::move(it->second);
        }
        for (auto& rLeft : aKept) {
            if (rLeft.second)
                aSpare.push_back(std::move(rLeft.second));
        }
        aKept.clear();
        auto edgesOf = [&](unsigned long i) -> RingEdges& {
            if (!aEdges[i]) {
                if (aSpare.empty()) {
                    aEdges[i] = std::make_unique<RingEdges>(Ring(i));
                } else {
                    aEdges[i] = std::move(aSpare.back());
                    aSpare.pop_back();
                    aEdges[i]->Load(Ring(i));
                }
            }
            return *aEdges[i];
        };
        for (const auto& rPair : aPairs) {
            const unsigned long a = rPair.first, b = rPair.second;
            if (aChanged[a] || aChanged[b])
                continue;
            const unsigned long nBefore = aAll.Count();
            cutRingPair(edgesOf(a), edgesOf(b), aLists, aAll, nInAll);
            if (aAll.Count() != nBefore)
                aChanged[a] = aChanged[b] = true;
        }
        if (!aAll.Count())
            break;
        for (unsigned long i = 0; i < nRings; ++i) {
            if (aEdges[i] && !aChanged[i])
                aKept.emplace_back(Ring(i), std::move(aEdges[i]));
            else if (aEdges[i])
                aSpare.push_back(std::move(aEdges[i]));
        }
        noteMoved(aAll);
        SolveAllCuts(aAll);
    }

    // Small filings are kept for the next call; their rings' nodes are
    // not looked at again before a filing is reloaded.
    for (auto& rEdges : aEdges) {
        if (rEdges)
            aSpare.push_back(std::move(rEdges));
    }
    for (auto& rLeft : aKept) {
        if (rLeft.second)
            aSpare.push_back(std::move(rLeft.second));
    }
    aKept.clear();
    aEdges.clear();
    std::size_t nKeep = 0;
    for (auto& rEdges : aSpare) {
        if (nKeep < 16 && rEdges->Count() <= 256)
            aSpare[nKeep++] = std::move(rEdges);
    }
    aSpare.resize(nKeep);
    // A large merge gives its room back.
    if (aLists.aNear.capacity() > kKeptRoom || aLists.aCandidates.capacity() > kKeptRoom)
        aLists = PairLists();
    if (aVolumes.capacity() > kKeptRoom || aPairs.capacity() > kKeptRoom)
        aThreadKept.LetGo();
}

bool GVPExtraSmallCutor::IsCrossover(const GVPSmallDataNode* pA, const GVPSmallDataNode* pB)
{
    const Vector3D& rX = pA->aPoint;
    const double a1 = angleOf(pA->pPrev->aPoint, rX);
    const double a2 = angleOf(pA->pNext->aPoint, rX);
    const double b1 = angleOf(pB->pPrev->aPoint, rX);
    const double b2 = angleOf(pB->pNext->aPoint, rX);
    const double fLo = std::min(a1, a2);
    const double fHi = std::max(a1, a2);
    auto strictlyInside = [&](double b) { return b > fLo + kEps && b < fHi - kEps; };
    auto within = [&](double b) { return b >= fLo - kEps && b <= fHi + kEps; };
    if (strictlyInside(b1) && strictlyInside(b2))
        return false;
    return within(b1) || within(b2);
}

bool GVPExtraSmallCutor::IsCrossover(const GVPSmallDataCalc* pStart, const GVPSmallDataCalc* pEnd)
{
    const Vector3D& rX = pStart->pNodeA->aPoint;
    const double fRefStart = angleOf(pStart->pNodeA->pNext->aPoint, rX);
    const double p = turnRange(angleOf(pStart->pNodeA->pPrev->aPoint, rX) - fRefStart);
    const double q = turnRange(angleOf(pStart->pNodeB->pPrev->aPoint, rX) - fRefStart);
    const Vector3D& rY = pEnd->pNodeA->aPoint;
    const double fRefEnd = angleOf(pEnd->pNodeA->pPrev->aPoint, rY);
    const double r = turnRange(angleOf(pEnd->pNodeA->pNext->aPoint, rY) - fRefEnd);
    const double s = turnRange(angleOf(pEnd->pNodeB->pNext->aPoint, rY) - fRefEnd);
    return (r - s > -kEps) == (p - q > -kEps);
}

void GVPExtraSmallCutor::RemoveIncludedPolygons(bool bKeep)
{
    const unsigned long nRings = aRings.size();
    struct Lists
    {
        std::vector<GVPExtraSmallData> aData;
        std::vector<std::unique_ptr<RingInside>> aInside;
        std::vector<unsigned long> aSizes;
        std::vector<Box> aBoxes;
        std::vector<std::size_t> aFound;
    };
    KeptLists<Lists> aLists;
    std::vector<GVPExtraSmallData>& aData = aLists->aData;
    aData.assign(nRings, GVPExtraSmallData());
    for (unsigned long i = 0; i < nRings; ++i)
        aData[i].Init(Ring(i));
    // A ring asked about many points answers through its filed edges.
    std::vector<std::unique_ptr<RingInside>>& aInside = aLists->aInside;
    aInside.clear();
    aInside.resize(nRings);
    std::vector<unsigned long>& aSizes = aLists->aSizes;
    aSizes.resize(nRings);
    for (unsigned long i = 0; i < nRings; ++i)
        aSizes[i] = ringSize(Ring(i));
    auto filed = [&](unsigned long j) -> RingInside* {
        if (aSizes[j] < 32)
            return nullptr;
        if (!aInside[j])
            aInside[j] = std::make_unique<RingInside>(Ring(j));
        return aInside[j].get();
    };
    auto holdsNodes = [&](unsigned long j, unsigned long k) {
        RingInside* pFiled = filed(j);
        return pFiled ? pFiled->IsPolyInside(Ring(k)) : Ring(j)->IsPolyInside(Ring(k));
    };
    // Only rings whose volumes meet can hold one another; each ring's count
    // is a sum, so the order the pairs come in does not matter. The boxes
    // are widened, so a query meets all those that may.
    std::vector<Box>& aBoxes = aLists->aBoxes;
    aBoxes.resize(nRings);
    for (unsigned long i = 0; i < nRings; ++i)
        aBoxes[i] = widened(volumeBox(aData[i].aVolume), kEps);
    BoxGrid aNear(aBoxes);
    std::vector<std::size_t>& aFound = aLists->aFound;
    for (unsigned long j = 0; j < nRings; ++j) {
        aNear.Find(aBoxes[j], aFound);
        for (std::size_t k : aFound) {
            if (j == k || !DoVolumesInclude(aData[j].aVolume, aData[k].aVolume))
                continue;
            if (!holdsNodes(j, k) || !holdsTouchingRing(Ring(j), Ring(k), filed(j)))
                continue;
            // Two equal outlines of one orientation hold each other; counting
            // both ways would drop both from a union. The earlier holds the later.
            if (j > k && aData[j].nOrientation == aData[k].nOrientation && holdsNodes(k, j)
                && DoVolumesInclude(aData[k].aVolume, aData[j].aVolume))
                continue;
            aData[k].nInclusion += aData[j].nOrientation == 1 ? 1 : -1;
        }
    }
    std::size_t nPos = 0;
    for (unsigned long i = 0; i < nRings; ++i) {
        const bool bStays = bKeep ? aData[i].nInclusion == 0 : aData[i].nInclusion >= 1;
        if (bStays)
            aRings[nPos++] = aRings[i];
        else
            DeletePoly(aRings[i]);
    }
    aRings.resize(nPos);
    aInside.clear();
    if (aData.capacity() > kKeptRoom)
        aLists.LetGo();
}

void GVPExtraSmallCutor::GetGVPCompleteWatcher(GVPCompleteWatcher& rPolys)
{
    for (GVPSmallDataNode* pHead : aRings) {
        int nCount = 0;
        const GVPSmallDataNode* pNode = pHead;
        do {
            ++nCount;
            pNode = pNode->pNext;
        } while (pNode != pHead && nCount < 0xFFFF);
        if (nCount > 2) {
            GVPSmallWatcher aPoly(quint16(nCount), 4);
            pNode = pHead;
            for (int i = 0; i < nCount; ++i, pNode = pNode->pNext)
                aPoly[quint16(i)] = pNode->aPoint;
            aPoly.SetClosed(true);
            rPolys.Insert(GVPCompleteWatcher(aPoly));
        }
        DeletePoly(pHead);
    }
    aRings.clear();
    rPolys.Insert(aUncut);
    aUncut.Clear();
}

// A ring to be united, by the centre of its bounds.
struct GVPExtraSmallCutor::PlacedRing
{
    double fX;
    double fY;
    GVPSmallDataNode* pHead;
};

void GVPExtraSmallCutor::UniteRings()
{
    // Outlines that all run one way cover the union of their areas: each
    // half of them, side by side, is united on its own and the two unions
    // after. The rounds that cut ring pairs then see few rings each.
    const unsigned long nRings = aRings.size();
    std::vector<PlacedRing> aPlaced(nRings);
    bool bForward = true;
    for (unsigned long i = 0; i < nRings && bForward; ++i) {
        bForward = Ring(i)->GetOrientation() == 1;
        GVPExtraSmallData aVolume;
        Ring(i)->GetVolume(aVolume);
        const GVVector3D& rVol = aVolume.aVolume;
        aPlaced[i] = {rVol.aMinVec.x + rVol.aMaxVec.x, rVol.aMinVec.y + rVol.aMaxVec.y, Ring(i)};
    }
    if (!bForward) {
        RemoveDoubleIntersections();
        RemoveIncludedPolygons(true);
        return;
    }
    aRings.clear();
    UniteParts(aPlaced.data(), aPlaced.data() + aPlaced.size());
}

void GVPExtraSmallCutor::UniteParts(PlacedRing* pFirst, PlacedRing* pLast)
{
    const std::ptrdiff_t nCount = pLast - pFirst;
    // One outline alone is its own union.
    if (nCount == 1) {
        aRings.push_back(pFirst->pHead);
        return;
    }
    if (nCount > std::ptrdiff_t(kUnitePart)) {
        double fLoX = pFirst->fX, fHiX = fLoX, fLoY = pFirst->fY, fHiY = fLoY;
        for (const PlacedRing* p = pFirst; p != pLast; ++p) {
            fLoX = std::min(fLoX, p->fX);
            fHiX = std::max(fHiX, p->fX);
            fLoY = std::min(fLoY, p->fY);
            fHiY = std::max(fHiY, p->fY);
        }
        const bool bAlongX = fHiX - fLoX >= fHiY - fLoY;
        PlacedRing* pMid = pFirst + nCount / 2;
        std::nth_element(pFirst, pMid, pLast, [bAlongX](const PlacedRing& a, const PlacedRing& b) {
            return bAlongX ? a.fX < b.fX : a.fY < b.fY;
        });
        UniteParts(pFirst, pMid);
        GVPExtraSmallCutor aOther;
        aOther.UniteParts(pMid, pLast);
        aRings.insert(aRings.end(), aOther.aRings.begin(), aOther.aRings.end());
        aOther.aRings.clear();
    } else {
        for (const PlacedRing* p = pFirst; p != pLast; ++p)
            aRings.push_back(p->pHead);
    }
    RemoveDoubleIntersections();
    RemoveIncludedPolygons(true);
}

// ---------------------------------------------------------------------------

void GVPCompleteWatcher::Merge(bool bOrient, bool bIntersect)
{
    GVPExtraSmallCutor aCutor;
    aCutor.AddGVPCompleteWatcher(*this, bOrient);
    aCutor.RemoveSelfIntersections();
    if (bIntersect) {
        aCutor.RemoveDoubleIntersections();
        aCutor.RemoveIncludedPolygons(false);
    } else {
        aCutor.UniteRings();
    }
    Clear();
    aCutor.GetGVPCompleteWatcher(*this);
}
