/*
 * Swaps the core painter inside a device painter for one that notes each line, rectangle, polygon,
 * path fill and pixel before handing the call on to YPLCorePainter. Tests paint through
 * RecordingPainter, then read the lists from Core(); setters reach protected output state
 * directly. The lists keep the order of calls within one kind, but not the order between kinds.
 */
#ifndef RECORDINGPAINTER_H
#define RECORDINGPAINTER_H

// A device painter whose core painter records what reaches it (and still
// draws it), with its protected state opened for the tests.

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/xtworect.h"
#include "kernel/painter/yplcorepainter.h"

#include <QtCore/QLine>
#include <QtCore/QVector>

struct RecordedPolygon
{
    QVector<QPoint> maPoints;
    quint32 mnFill;
};

class RecordingCore : public YPLCorePainter
{
public:
    void DrawLine(qint64 nX1, qint64 nY1, qint64 nX2, qint64 nY2) override
    {
        maLines.append(QLine(int(nX1), int(nY1), int(nX2), int(nY2)));
        YPLCorePainter::DrawLine(nX1, nY1, nX2, nY2);
    }
    void DrawRect(qint64 nX, qint64 nY, qint64 nWidth, qint64 nHeight) override
    {
        maRects.append(QRect(int(nX), int(nY), int(nWidth), int(nHeight)));
        YPLCorePainter::DrawRect(nX, nY, nWidth, nHeight);
    }
    void DrawPolygon(quint64 nPoints, const GVPPoint* pPtAry) override
    {
        RecordedPolygon aPoly;
        for (quint64 i = 0; i < nPoints; ++i)
            aPoly.maPoints.append(QPoint(pPtAry[i].x, pPtAry[i].y));
        // No brush is kept as 0xFFFFFFFF, which no masked 24-bit colour can equal; a white fill
        // gives 0xFFFFFF.
        aPoly.mnFill = GetBrush().style() == Qt::NoBrush ? 0xFFFFFFFF : GetBrush().color().rgb() & 0xFFFFFF;
        maPolygons.append(aPoly);
        YPLCorePainter::DrawPolygon(nPoints, pPtAry);
    }
    void DrawPolyPolygon(const QPainterPath& rPath) override
    {
        // Only the brush colour is noted, without the NoBrush case of DrawPolygon.
        maPathFills.append(GetBrush().color().rgb() & 0xFFFFFF);
        YPLCorePainter::DrawPolyPolygon(rPath);
    }
    void DrawPixel(qint64 nX, qint64 nY) override
    {
        maPixels.append(QPoint(int(nX), int(nY)));
        YPLCorePainter::DrawPixel(nX, nY);
    }
    // Recorded but not passed on, so a copy draws nothing here. Entry i of maCopies belongs to
    // entry i of maCopySources.
    void CopyBits(const XTwoRect* pPosAry, YPLCorePainter* pSrc) override
    {
        maCopies.append(*pPosAry);
        maCopySources.append(pSrc);
    }

    QVector<QLine> maLines;
    QVector<QRect> maRects;
    QVector<RecordedPolygon> maPolygons;
    QVector<quint32> maPathFills;
    QVector<QPoint> maPixels;
    QVector<XTwoRect> maCopies;
    QVector<YPLCorePainter*> maCopySources;
};

class RecordingPainter : public GVBasePainter
{
public:
    RecordingPainter()
    {
        // The core painter made by the base constructor is replaced, and both pointers then name
        // one object: the base class draws through mpCorePainter, tests read through mpCore.
        delete mpCorePainter;
        mpCorePainter = mpCore = new RecordingCore;
    }

    RecordingCore& Core() { return *mpCore; }
    void SetOutputKind(qint32 nKind) { mnOutputKind = nKind; }
    void SetOutputSize(qint64 w, qint64 h)
    {
        mnOutWidth = w;
        mnOutHeight = h;
    }
    void SetOutputOffset(qint64 x, qint64 y)
    {
        mnOutOffX = x;
        mnOutOffY = y;
    }
    bool IsLinePending() const { return mbInitLineColor; }
    bool IsFillPending() const { return mbInitFillColor; }
    void ApplyPending()
    {
        ImplInitLineColor();
        ImplInitFillColor();
    }

private:
    RecordingCore* mpCore;
};

#endif // RECORDINGPAINTER_H
