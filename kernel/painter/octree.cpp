/*
 * Reduces the colours of an image to a limited palette and maps colours to palette entries. Octree
 * sorts colours into a tree by their bits, merges nodes whenever there are more leaves than
 * allowed, and averages each leaf into one palette colour. GetPalette must run after the last
 * colour is added and before GetBestPaletteIndex, because it numbers the leaves. The walks share
 * nLevel, pColor and nPalIndex as working state, so one tree cannot serve two calls at once.
 * InverseGVPColorMap works without a tree: it stores the nearest palette index for each cell of a
 * colour grid.
 */
#include "kernel/painter/octree.h"

#include "kernel/painter/bitmaphelpers.h"

#include <cstring>

namespace {

const quint8 pImplMask[8] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

// The child a colour goes to below a node of this level: one bit per channel.
inline quint32 ImplChildIndex(const BitmapGVPColor& rColor, quint64 nLevel)
{
    // Level 0 looks at the top bit of each channel, level 1 at the next. Red 200, green 100, blue
    // 50 give bits 1, 0, 0 and child 4 at level 0, then 1, 1, 0 and child 6 at level 1.
    const quint8 cMask = pImplMask[nLevel];
    const int nShift = 7 - int(nLevel);
    return (((rColor.GetRed() & cMask) >> nShift) << 2) | (((rColor.GetGreen() & cMask) >> nShift) << 1)
           | ((rColor.GetBlue() & cMask) >> nShift);
}

} // namespace

ImpNodeCache::ImpNodeCache(quint64 nInitSize)
{
    for (quint64 i = 0; i < nInitSize; ++i) {
        OctreeNode* pNewNode = new OctreeNode;
        pNewNode->pNextInCache = pActNode;
        pActNode = pNewNode;
    }
}

ImpNodeCache::~ImpNodeCache()
{
    // Frees only the nodes on the free list; nodes still in a tree must be released to the cache
    // first.
    while (pActNode) {
        OctreeNode* pNode = pActNode;
        pActNode = pNode->pNextInCache;
        delete pNode;
    }
}

OctreeNode* ImpNodeCache::ImplGetFreeNode()
{
    // An empty cache is no error, the node then comes from the heap. A reused node still holds its
    // old contents, which ImplAdd clears.
    if (!pActNode)
        return new OctreeNode;
    OctreeNode* pNode = pActNode;
    pActNode = pNode->pNextInCache;
    return pNode;
}

void ImpNodeCache::ImplReleaseNode(OctreeNode* pNode)
{
    pNode->pNextInCache = pActNode;
    pActNode = pNode;
}

// ---------------------------------------------------------------------------

Octree::Octree(const GVBitmapData& rReadAcc, quint64 nColors)
    : nMax(nColors ? nColors : 1), pNodeCache(new ImpNodeCache(nMax + 4)), pAcc(&rReadAcc)
{
    ImplCreateOctree();
}

Octree::Octree(quint64 nColors)
    : nMax(nColors ? nColors : 1), pNodeCache(new ImpNodeCache(nMax + 4)), pAcc(nullptr)
{
}

Octree::~Octree()
{
    // The tree goes back to the cache first, since deleting the cache is what frees the nodes.
    ImplDeleteOctree(&pTree);
    delete pNodeCache;
}

void Octree::AddGVPColor(const BitmapGVPColor& rColor)
{
    pColor = &rColor;
    nLevel = 0;
    ImplAdd(&pTree);
    // One merge may not be enough: folding a node with a single child leaves the leaf count
    // unchanged.
    while (nLeafCount > nMax)
        ImplReduce();
}

void Octree::ImplCreateOctree()
{
    if (!pAcc)
        return;
    const qint64 nWidth = pAcc->Width();
    const qint64 nHeight = pAcc->Height();
    for (qint64 y = 0; y < nHeight; ++y)
        for (qint64 x = 0; x < nWidth; ++x)
            AddGVPColor(ImplGetColor(*pAcc, y, x));
    pColor = nullptr;
}

void Octree::ImplDeleteOctree(OctreeNode** ppNode)
{
    if (!*ppNode)
        return;
    for (OctreeNode*& rChild : (*ppNode)->pChild)
        if (rChild)
            ImplDeleteOctree(&rChild);
    pNodeCache->ImplReleaseNode(*ppNode);
    *ppNode = nullptr;
}

void Octree::ImplAdd(OctreeNode** ppNode)
{
    // Walks down iteratively; a new node below level 5 waits in its level's
    // reducible list.
    for (;;) {
        if (!*ppNode) {
            OctreeNode* pNode = pNodeCache->ImplGetFreeNode();
            std::memset(pNode, 0, sizeof(OctreeNode));
            *ppNode = pNode;
            // Levels 0 to 4 each use one bit per channel, so colours that agree in their top five
            // bits share a leaf, such as red 200 and 207 with equal green and blue.
            if (nLevel == 5) {
                pNode->bLeaf = true;
                ++nLeafCount;
            } else {
                pNode->pNext = pReduce[nLevel];
                pReduce[nLevel] = pNode;
            }
        }
        OctreeNode* pNode = *ppNode;
        if (pNode->bLeaf) {
            ++pNode->nCount;
            pNode->nRed += pColor->GetRed();
            pNode->nGreen += pColor->GetGreen();
            pNode->nBlue += pColor->GetBlue();
            return;
        }
        const quint32 nIndex = ImplChildIndex(*pColor, nLevel);
        ++nLevel;
        ppNode = &pNode->pChild[nIndex];
    }
}

// Folds the children of one node into it and makes it a leaf. The deepest level with a waiting
// node is taken first, so the children are already leaves and their sums are complete.
void Octree::ImplReduce()
{
    quint64 nIndex = 4;
    while (nIndex > 0 && !pReduce[nIndex])
        --nIndex;
    OctreeNode* pNode = pReduce[nIndex];
    if (!pNode)
        return;
    // The node leaves the list for good, as a leaf must not be reduced again.
    pReduce[nIndex] = pNode->pNext;

    quint64 nChildren = 0;
    for (OctreeNode*& rChild : pNode->pChild) {
        if (!rChild)
            continue;
        // Counts and sums add up, so the later average still weighs each colour by how often it
        // occurred.
        pNode->nCount += rChild->nCount;
        pNode->nRed += rChild->nRed;
        pNode->nGreen += rChild->nGreen;
        pNode->nBlue += rChild->nBlue;
        pNodeCache->ImplReleaseNode(rChild);
        rChild = nullptr;
        ++nChildren;
    }
    pNode->bLeaf = true;
    if (nChildren)
        nLeafCount -= nChildren - 1;
    else
        ++nLeafCount;
}

const BitmapPalette& Octree::GetPalette()
{
    aPal.SetEntryCount(quint16(nLeafCount));
    nPalIndex = 0;
    CreatePalette(pTree);
    return aPal;
}

void Octree::CreatePalette(OctreeNode* pNode)
{
    if (!pNode)
        return;
    if (pNode->bLeaf) {
        // The leaf remembers its entry, which is what GetPalIndex returns later.
        pNode->nPalIndex = nPalIndex;
        const double fCount = double(pNode->nCount ? pNode->nCount : 1);
        // The average is cut, not rounded: reds 10 and 13 give 23 / 2 = 11.5 and are stored as 11.
        aPal[nPalIndex++] = BitmapGVPColor(quint8(double(pNode->nRed) / fCount),
                                           quint8(double(pNode->nGreen) / fCount),
                                           quint8(double(pNode->nBlue) / fCount));
    } else {
        for (OctreeNode* pChild : pNode->pChild)
            CreatePalette(pChild);
    }
}

// Follows the colour's bits down to a leaf. The result stays 65535 when the path ends at a missing
// child, which can happen for a colour that was never added, or when the tree is empty.
quint16 Octree::GetBestPaletteIndex(const BitmapGVPColor& rColor)
{
    pColor = &rColor;
    nPalIndex = 65535;
    nLevel = 0;
    GetPalIndex(pTree);
    return nPalIndex;
}

void Octree::GetPalIndex(OctreeNode* pNode)
{
    while (pNode) {
        if (pNode->bLeaf) {
            nPalIndex = pNode->nPalIndex;
            return;
        }
        const quint32 nIndex = ImplChildIndex(*pColor, nLevel);
        ++nLevel;
        pNode = pNode->pChild[nIndex];
    }
}

// ---------------------------------------------------------------------------

InverseGVPColorMap::InverseGVPColorMap(const BitmapPalette& rPal)
{
    // The loops below walk 32 cells per axis, so nBits must not exceed 3, or the buffers would be
    // too small.
    const quint64 nColorMax = 1 << (8 - nBits);
    ImplCreateBuffers(nColorMax);

    // Squared distances per axis from each cell centre; the sum over three
    // axes needs additions only.
    qint64 aDR[32];
    qint64 aDG[32];
    qint64 aDB[32];
    const quint16 nCount = rPal.GetEntryCount();
    // Indexes are stored in one byte, so entries from 256 on are ignored.
    for (quint16 i = 0; i < nCount && i < 256; ++i) {
        const BitmapGVPColor& rColor = rPal[i];
        for (int c = 0; c < 32; ++c) {
            // A cell spans eight channel values and is measured from its middle: cell 12 covers 96
            // to 103 and has centre 100, so red 110 is at squared distance 100.
            const qint64 nCentre = 8 * c + 4;
            aDR[c] = (nCentre - rColor.GetRed()) * (nCentre - rColor.GetRed());
            aDG[c] = (nCentre - rColor.GetGreen()) * (nCentre - rColor.GetGreen());
            aDB[c] = (nCentre - rColor.GetBlue()) * (nCentre - rColor.GetBlue());
        }
        // Both pointers advance together in red, green, blue order, so a cell lies at r * 1024 + g
        // * 32 + b.
        qint64* pDist = pBuffer;
        quint8* pIdx = pMap;
        for (int r = 0; r < 32; ++r)
            for (int g = 0; g < 32; ++g) {
                const qint64 nRG = aDR[r] + aDG[g];
                for (int b = 0; b < 32; ++b, ++pDist, ++pIdx) {
                    const qint64 nDist = nRG + aDB[b];
                    // The first entry is stored without comparison, because the buffer starts at
                    // -1 and no distance is below that. On a tie the lower index stays.
                    if (!i || nDist < *pDist) {
                        *pDist = nDist;
                        *pIdx = quint8(i);
                    }
                }
            }
    }
}

InverseGVPColorMap::~InverseGVPColorMap()
{
    delete[] pBuffer;
    delete[] pMap;
}

void InverseGVPColorMap::ImplCreateBuffers(quint64 nMax)
{
    const quint64 nCount = nMax * nMax * nMax;
    pBuffer = new qint64[nCount];
    // Sets every byte to 0xFF, so each distance reads as -1, meaning not yet set.
    std::memset(pBuffer, 0xFF, nCount * sizeof(qint64));
    // The parentheses zero the map, so an empty palette leaves index 0 in each cell.
    pMap = new quint8[nCount]();
}
