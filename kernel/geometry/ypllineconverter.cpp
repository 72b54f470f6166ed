#include "kernel/geometry/ypllineconverter.h"

#include "kernel/geometry/gvdrawhelper.h"

#include <cmath>
#include <utility>

namespace {

using FP = YPLFloatPointImpl;

FP operator+(const FP& a, const FP& b) { return FP(a.x + b.x, a.y + b.y); }
FP operator-(const FP& a, const FP& b) { return FP(a.x - b.x, a.y - b.y); }
FP operator*(const FP& a, double f) { return FP(a.x * f, a.y * f); }

double Length(const FP& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

// Vertical directions count as slope 1.
double Slope(const FP& v)
{
    return v.x == 0 ? 1.0 : v.y / v.x;
}

FP Intersection(const FP& rP, const FP& rDirP, const FP& rQ, const FP& rDirQ)
{
    const double fCross = rDirP.x * rDirQ.y - rDirP.y * rDirQ.x;
    if (fCross == 0)
        return rP;
    const FP d = rQ - rP;
    const double t = (d.x * rDirQ.y - d.y * rDirQ.x) / fCross;
    return rP + rDirP * t;
}

} // namespace

YPLFloatPointImpl YPLFloatPointImpl::GetNVec(const YPLFloatPointImpl& rQ) const
{
    const FP d(rQ.x - x, rQ.y - y);
    const double fLen = Length(d);
    return fLen > 0 ? d * (1.0 / fLen) : FP();
}

YPLFloatPointImpl YPLFloatPointImpl::GetOVec(const YPLFloatPointImpl& rQ) const
{
    const double dx = rQ.x - x;
    const double dy = rQ.y - y;
    if (dy != 0) {
        const double r = dx / dy;
        return FP(1.0, -r) * (1.0 / std::sqrt(1.0 + r * r));
    }
    return dx > 0 ? FP(0, 1) : FP(0, -1);
}

YPLLineConverterImpl::YPLLineConverterImpl(const YPLPolygon& rPoly, const YPLLineInfo& rLineInfo,
                                           const GVPPoint* pRefPoint)
    : mfHalfWidth(double(rLineInfo.GetWidth() >> 1)),
      maLineInfo(rLineInfo),
      mpCurr(new FP[6]),
      mpSpare(new FP[6])
{
    const quint16 n = rPoly.GetSize();
    if (!n || rPoly.GetFlags(0) != YPL_POLY_NORMAL)
        return;
    mpPoints = new FP[n];
    quint32 nKept = 0;
    for (quint16 i = 0; i < n; ++i) {
        if (rPoly.GetFlags(i) != YPL_POLY_NORMAL)
            continue;
        const FP p(rPoly.GetPoint(i).x, rPoly.GetPoint(i).y);
        if (nKept && p.x == mpPoints[nKept - 1].x && p.y == mpPoints[nKept - 1].y)
            continue;
        mpPoints[nKept++] = p;
    }
    mnSegCount = nKept - 1;
    mbClosed = nKept > 1 && mpPoints[0].x == mpPoints[nKept - 1].x
               && mpPoints[0].y == mpPoints[nKept - 1].y;

    // A pattern that never advances would walk for ever: draw it solid.
    const YPLLineInfo& r = maLineInfo;
    if (r.GetStyle() == YPLLINE_DASH
        && ((!r.GetDashCount() && !r.GetDotCount()) || (r.GetDashCount() && r.GetDashLen() <= 0)
            || (r.GetDotCount() && r.GetDotLen() <= 0) || r.GetDistance() < 0))
        maLineInfo.SetStyle(YPLLINE_SOLID);

    if (mnSegCount == 1 && maLineInfo.GetStyle() == YPLLINE_DASH && pRefPoint
        && (mpPoints[0].x == mpPoints[1].x || mpPoints[0].y == mpPoints[1].y)) {
        mbAligned = 1;
        if (!maLineInfo.GetDashCount()) {
            maLineInfo.SetDashCount(maLineInfo.GetDotCount());
            maLineInfo.SetDashLen(maLineInfo.GetDotLen());
            maLineInfo.SetDotCount(0);
        }
        const bool bVertical = mpPoints[0].x == mpPoints[1].x;
        // The walk runs from point 1 to point 0, towards growing coordinates.
        if (bVertical ? mpPoints[1].y > mpPoints[0].y : mpPoints[1].x > mpPoints[0].x)
            std::swap(mpPoints[0], mpPoints[1]);
        const qint32 nStart = qint32(bVertical ? mpPoints[1].y : mpPoints[1].x);
        const qint32 nRef = bVertical ? pRefPoint->y : pRefPoint->x;
        const qint32 nPeriod = qint32(maLineInfo.GetDashCount() * (maLineInfo.GetDashLen() + maLineInfo.GetDistance())
                                      + maLineInfo.GetDotCount() * (maLineInfo.GetDotLen() + maLineInfo.GetDistance()));
        if (nPeriod > 0) {
            mnPhase = (nStart - nRef) % nPeriod;
            if (mnPhase < 0)
                mnPhase += nPeriod;
        }
    }
}

YPLLineConverterImpl::~YPLLineConverterImpl()
{
    delete[] mpCurr;
    delete[] mpSpare;
    delete[] mpPoints;
}

bool YPLLineConverterImpl::ImplIsDashed() const
{
    return maLineInfo.GetStyle() == YPLLINE_DASH;
}

void YPLLineConverterImpl::ImplStartPattern()
{
    const YPLLineInfo& r = maLineInfo;
    mnDashesLeft = r.GetDashCount();
    mnDotsLeft = r.GetDotCount();
    mfOnLength = double(mnDashesLeft ? r.GetDashLen() : r.GetDotLen());
    mfGapLength = 0;
    if (!mbAligned)
        return;
    // Advance the pattern to the phase.
    double fRest = mnPhase;
    const double fDist = double(r.GetDistance());
    bool bDone = false;
    for (int nElem = 0; nElem < r.GetDashCount() + r.GetDotCount() && !bDone; ++nElem) {
        const bool bDash = nElem < r.GetDashCount();
        const double fLen = double(bDash ? r.GetDashLen() : r.GetDotLen());
        if (fRest < fLen) {
            mfOnLength = fLen - fRest;
            bDone = true;
            break;
        }
        fRest -= fLen;
        (bDash ? mnDashesLeft : mnDotsLeft)--;
        if (fRest < fDist) {
            mfOnLength = 0;
            mfGapLength = fDist - fRest;
            bDone = true;
            break;
        }
        fRest -= fDist;
        mfOnLength = double(mnDashesLeft ? r.GetDashLen() : r.GetDotLen());
    }
    if (!mnDashesLeft && !mnDotsLeft) {
        mnDashesLeft = r.GetDashCount();
        mnDotsLeft = r.GetDotCount();
    }
    if (mfGapLength == 0)
        mfGapLength = fDist;
}

void YPLLineConverterImpl::ImplEndElement()
{
    if (mnDashesLeft)
        --mnDashesLeft;
    else if (mnDotsLeft)
        --mnDotsLeft;
    if (!mnDashesLeft && !mnDotsLeft) {
        mnDashesLeft = maLineInfo.GetDashCount();
        mnDotsLeft = maLineInfo.GetDotCount();
    }
    mfGapLength = double(maLineInfo.GetDistance());
}

const YPLPolygon* YPLLineConverterImpl::ImplGetFirst()
{
    mnSegsLeft = mpPoints ? mnSegCount : 0;
    mnState = 0;
    if (ImplIsDashed())
        ImplStartPattern();
    return ImplGetNext();
}

const YPLPolygon* YPLLineConverterImpl::ImplGetNext()
{
    return maLineInfo.GetWidth() > 1 ? ImplNextWide() : ImplNextThin();
}

const YPLPolygon* YPLLineConverterImpl::ImplNextThin()
{
    for (;;) {
        if (!mnState) {
            if (!mnSegsLeft)
                return nullptr;
            mpCurr[0] = mpPoints[mnSegsLeft];
            mpCurr[1] = mpPoints[mnSegsLeft - 1];
            --mnSegsLeft;
            if (!ImplIsDashed()) {
                maOutput.SetSize(2);
                maOutput.SetPoint(GVPPoint(int(mpCurr[0].x), int(mpCurr[0].y)), 0);
                maOutput.SetPoint(GVPPoint(int(mpCurr[1].x), int(mpCurr[1].y)), 1);
                return &maOutput;
            }
            mnState = 2;
        }
        const FP aStart = mpCurr[0];
        const double fRest = Length(mpCurr[1] - aStart);
        const double fLen = mfOnLength > 0 ? mfOnLength : mfGapLength;
        FP aEnd;
        double fConsumed;
        if (fLen < fRest) {
            aEnd = aStart + aStart.GetNVec(mpCurr[1]) * fLen;
            fConsumed = fLen;
        } else {
            aEnd = mpCurr[1];
            fConsumed = fRest;
            mnState = 0;
        }
        mpCurr[0] = aEnd;
        if (mfOnLength > 0) {
            mfOnLength -= fConsumed;
            if (mfOnLength == 0)
                ImplEndElement();
            maOutput.SetSize(2);
            maOutput.SetPoint(GVPPoint(int(aStart.x), int(aStart.y)), 0);
            maOutput.SetPoint(GVPPoint(int(aEnd.x), int(aEnd.y)), 1);
            return &maOutput;
        }
        mfGapLength -= fConsumed;
        if (mfGapLength == 0)
            mfOnLength = double(mnDashesLeft ? maLineInfo.GetDashLen() : maLineInfo.GetDotLen());
    }
}

void YPLLineConverterImpl::ImplStartWideSegment()
{
    const double h = mfHalfWidth;
    const quint32 k = mnSegsLeft;
    FP S = mpPoints[k];
    const FP E = mpPoints[k - 1];
    const FP N = S.GetNVec(E) * h;
    const FP O = S.GetOVec(E) * h;
    if (!mbClosed && k == mnSegCount)
        S = S - N;
    FP* A = mpCurr;
    A[0] = S - O;
    A[1] = E - O;
    A[2] = E + O;
    A[3] = S + O;
    mnPointCount = 4;
    if (!mbClosed && k == 1) {
        A[1] = A[1] + N;
        A[2] = A[2] + N;
        return;
    }
    const FP P = k >= 2 ? mpPoints[k - 2] : mpPoints[mnSegCount - 1];
    const FP N2 = E.GetNVec(P) * h;
    const FP O2 = E.GetOVec(P) * h;
    if (Slope(N) == Slope(N2)) {
        if (N.x + N.y != N2.x + N2.y) {
            A[1] = A[1] + N;
            A[2] = A[2] + N;
        }
        return;
    }
    bool f = N2.y * N.x - N2.x * N.y <= 0;
    if (N.y > 0)
        f = !f;
    FP& X = f ? A[2] : A[1];
    const FP C1 = E - O2;
    const FP C2 = E + O2;
    const FP C = Length(C1 - S) > Length(C2 - S) ? C1 : C2;
    if (Length(X - C) / std::sqrt(2.0) <= h) {
        X = Intersection(X, N, C, N2);
        A[4] = C;
        mnPointCount = 5;
    } else {
        X = X + N;
        if (f) {
            A[4] = C;
            A[5] = C - N2;
        } else {
            A[5] = C;
            A[4] = C - N2;
        }
        mnPointCount = 6;
    }
}

const YPLPolygon* YPLLineConverterImpl::ImplOutputWide(const YPLFloatPointImpl* A, qint32 nCount)
{
    static const int aOrder4[] = {0, 1, 2, 3};
    static const int aOrder5[] = {0, 1, 4, 2, 3};
    static const int aOrder6[] = {0, 1, 4, 5, 2, 3};
    const int* pOrder = nCount == 6 ? aOrder6 : nCount == 5 ? aOrder5 : aOrder4;
    maOutput.SetSize(quint16(nCount));
    for (int i = 0; i < nCount; ++i)
        maOutput.SetPoint(GVPPoint(CGVDrawHelper::RoundValue(A[pOrder[i]].x),
                                   CGVDrawHelper::RoundValue(A[pOrder[i]].y)),
                          quint16(i));
    return &maOutput;
}

const YPLPolygon* YPLLineConverterImpl::ImplNextWide()
{
    for (;;) {
        if (!mnState) {
            if (!mnSegsLeft)
                return nullptr;
            ImplStartWideSegment();
            --mnSegsLeft;
            if (!ImplIsDashed())
                return ImplOutputWide(mpCurr, mnPointCount);
            mnState = mnPointCount;
        }
        FP* A = mpCurr;
        double fRest = Length(A[0] - A[1]);
        if (mnPointCount == 5)
            fRest = std::min(fRest, Length(A[3] - A[2]));
        const double fLen = mfOnLength > 0 ? mfOnLength : mfGapLength;
        const bool bOn = mfOnLength > 0;
        if (fLen < fRest) {
            const FP d = A[0].GetNVec(A[1]) * fLen;
            if (bOn) {
                mpSpare[0] = A[0];
                mpSpare[1] = A[0] + d;
                mpSpare[2] = A[3] + d;
                mpSpare[3] = A[3];
            }
            A[0] = A[0] + d;
            A[3] = A[3] + d;
            if (bOn) {
                mfOnLength -= fLen;
                if (mfOnLength == 0)
                    ImplEndElement();
                return ImplOutputWide(mpSpare, 4);
            }
            mfGapLength -= fLen;
        } else {
            mnState = 0;
            if (bOn) {
                mfOnLength -= fRest;
                if (mfOnLength == 0)
                    ImplEndElement();
                std::swap(mpCurr, mpSpare);
                return ImplOutputWide(mpSpare, mnPointCount);
            }
            mfGapLength -= fRest;
        }
        if (!bOn && mfGapLength == 0)
            mfOnLength = double(mnDashesLeft ? maLineInfo.GetDashLen() : maLineInfo.GetDotLen());
    }
}
