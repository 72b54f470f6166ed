/*
 * Reduces colours to a palette and maps colours to palette indexes. The quantiser starts either
 * from a whole bitmap or from a colour limit alone, and it also takes colours one at a time; its
 * nodes carry list links besides their eight children. The inverse map answers without a search,
 * with one array read on the top bits of each channel. Copying is deleted for the node cache, the
 * quantiser and the map, which all hold raw pointers.
 */
#ifndef OCTREE_H
#define OCTREE_H

#include "kernel/painter/bitmap.h"

struct OctreeNode
{
    quint64 nCount;
    quint64 nRed;
    quint64 nGreen;
    quint64 nBlue;
    OctreeNode* pChild[8];
    OctreeNode* pNext;
    OctreeNode* pNextInCache;
    quint16 nPalIndex;
    bool bLeaf;
};

// Free list of octree nodes.
class ImpNodeCache
{
public:
    explicit ImpNodeCache(quint64 nInitSize);
    ~ImpNodeCache();
    ImpNodeCache(const ImpNodeCache&) = delete;
    ImpNodeCache& operator=(const ImpNodeCache&) = delete;

    OctreeNode* ImplGetFreeNode();
    void ImplReleaseNode(OctreeNode* pNode);

private:
    OctreeNode* pActNode = nullptr;
};

// Colour quantiser: a five-level tree over the channel bits whose leaves are
// merged bottom-up until at most the given number remain.
class Octree
{
public:
    Octree(const GVBitmapData& rReadAcc, quint64 nColors);
    explicit Octree(quint64 nColors);
    ~Octree();
    Octree(const Octree&) = delete;
    Octree& operator=(const Octree&) = delete;

    void AddGVPColor(const BitmapGVPColor& rColor);
    const BitmapPalette& GetPalette();
    quint16 GetBestPaletteIndex(const BitmapGVPColor& rColor);
    quint64 GetLeafCount() const { return nLeafCount; }

private:
    void ImplCreateOctree();
    void ImplDeleteOctree(OctreeNode** ppNode);
    void ImplAdd(OctreeNode** ppNode);
    void ImplReduce();
    void CreatePalette(OctreeNode* pNode);
    void GetPalIndex(OctreeNode* pNode);

    BitmapPalette aPal;
    quint64 nMax;
    quint64 nLeafCount = 0;
    quint64 nLevel = 0;
    OctreeNode* pTree = nullptr;
    OctreeNode* pReduce[6] = {};
    const BitmapGVPColor* pColor = nullptr;
    ImpNodeCache* pNodeCache;
    const GVBitmapData* pAcc;
    quint16 nPalIndex = 0;
};

// Nearest palette entry for every 5-bit-per-channel cell of the colour cube.
class InverseGVPColorMap
{
public:
    explicit InverseGVPColorMap(const BitmapPalette& rPal);
    ~InverseGVPColorMap();
    InverseGVPColorMap(const InverseGVPColorMap&) = delete;
    InverseGVPColorMap& operator=(const InverseGVPColorMap&) = delete;

    // Packs the top five bits of red, green and blue into an index from 0 to 32767. For (255, 128,
    // 8) the cells are 31, 16 and 1, so the index is 31744 + 512 + 1 = 32257; (248, 135, 15) reads
    // the same entry.
    quint16 GetBestPaletteIndex(const BitmapGVPColor& rColor) const
    {
        return pMap[((quint32(rColor.GetRed()) >> nBits) << 10)
                    | ((quint32(rColor.GetGreen()) >> nBits) << 5)
                    | (quint32(rColor.GetBlue()) >> nBits)];
    }

private:
    void ImplCreateBuffers(quint64 nMax);

    qint64* pBuffer = nullptr;
    // One byte per cell, so an entry can name no palette index above 255, although the lookup
    // returns sixteen bits.
    quint8* pMap = nullptr;
    const quint64 nBits = 3;
};

// Colour-set record and the two qsort-style comparators of the reduction.
struct ImpColorSet
{
    BitmapGVPColor maColor;
    quint16 mnIndex;
    bool mbSet;
};

int ImplPopularCmpFnc(const void* p1, const void* p2);
int ImplGVPColorSetCmpFnc(const void* p1, const void* p2);

#endif // OCTREE_H
