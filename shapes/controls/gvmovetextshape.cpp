/*
 * Draws a caption that wanders through its frame, moving only when a repaint arrives. Paint hands
 * the painter to drawMovingText, which lets StepText advance the text once the interval has passed
 * and then draws whatever part of the caption is shown. The scroll state (offset, shown part and
 * its rectangle) is mutable because all of this happens inside const painting. In the designer the
 * frame is painted but the text takes another path and never steps.
 */
#include "shapes/controls/gvmovetextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvxlinegeometry.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>

#include <memory>

CGVMoveTextShape::CGVMoveTextShape()
{
    m_nLastStep = GVTextShapeNow().toMSecsSinceEpoch();
    if (GV_GLOBAL::IsDesignerForm())
        NbcSetText(QStringLiteral("MoveText"));
}

CGVMoveTextShape::~CGVMoveTextShape() = default;

// Scrolling starts over after a load: nothing is shown and the offset is 0 until the next step.
void CGVMoveTextShape::ReadData(QDataStream& s)
{
    CGVRectShape::ReadData(s);
    m_strShown.clear();
    m_nOffset = 0;
    m_nCharsPerStep = 1;
}

int CGVMoveTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if (!PaintFrameStart(painter, info))
        return 1;
    // The outline is prepared before the text and drawn after it, so the line ends up on top.
    std::unique_ptr<GVXLineGeometry> geometry(ImpPrepareLineGeometry(painter, 0));
    // The designer shows the text where it stands: it never scrolls there.
    const bool designer = GV_GLOBAL::IsDesignerForm();
    if (IsVisible()) {
        PaintPlainFrame(painter);
        if (QPainter* qp = painter.GetDC(); qp && !designer)
            drawMovingText(qp);
    }
    if (geometry)
        ImpDrawColorLineGeometry(painter, *geometry);
    if (designer)
        return PaintDesignerText(painter, info);
    return PaintGluePoints(painter, info);
}

void CGVMoveTextShape::StepText(int tw, int th, int w, int h) const
{
    const QString& text = m_strCaption;
    const int len = text.size();
    const int k = m_nCharsPerStep;
    // QRect counts its bottom row as inside, hence the minus 1: h = 30 and th = 16 give top 5 and
    // bottom 20.
    m_rcShown.setTop((int(h - 4) - th) / 2);
    m_rcShown.setBottom(m_rcShown.top() + th - 1);
    if (!text.contains(m_strShown))
        m_strShown = text;
    // W is the width the text may use, E the last offset at which the whole text still fits.
    const int W = int(w - 4);
    const int E = W - tw;
    // Nothing to move: an empty text, or characters too narrow to step.
    if (len == 0 || tw / len * k == 0)
        return;
    const int c = tw / len;
    m_nCharWidth = c;
    int& x = m_nOffset;
    switch (GetCheckStyle()) {
    case 0: {
        // Rightwards the tail enters first: "ABCDE" with c = 10 and k = 1 shows "E" at -40, "DE"
        // at -30 and the whole text at 0. Past E the characters leave from the end.
        x += c * k;
        const int total = c * len;
        if (-total <= x && x < tw) {
            m_rcShown.setLeft(x < 0 ? 0 : x);
            const int start = len - m_strShown.size() - k;
            if (m_strShown.size() < len)
                m_strShown.prepend(start < 0 ? text.left(len - m_strShown.size()) : text.mid(start, k));
            m_rcShown.setRight(m_rcShown.left() + m_strShown.size() * c - 1);
        } else if (x >= tw && x <= E) {
            m_rcShown.setLeft(x);
            m_rcShown.setRight(x + tw - 1);
        } else if (x <= E || x > W) {
            x = -total;
            m_strShown.clear();
            m_rcShown.setRight(m_rcShown.left() - 1);
        } else {
            m_rcShown.setLeft(x);
            m_strShown.chop(qMin(k, m_strShown.size()));
            m_rcShown.setRight(m_rcShown.left() + m_strShown.size() * c - 1);
        }
        break;
    }
    case 1: {
        x -= c * k;
        if (E < x && x <= W) {
            m_rcShown.setLeft(x);
            m_rcShown.setRight(W - 1);
        } else if (0 <= x && x <= E) {
            m_rcShown.setLeft(x);
            m_rcShown.setRight(x + tw - 1);
        } else if (-tw < x && x < 0) {
            m_strShown.remove(0, k);
            m_rcShown.setRight(m_rcShown.left() + m_strShown.size() * c - 1);
        } else {
            // Restarting on a multiple of the step lets a text that fits the frame land exactly on
            // 0 before characters are dropped. W = 196 and s = 10 give start 190 and x = 200, so
            // the next step shows it at 190.
            const int s = c * k;
            const int start = W % s > 0 ? W - W % s : W;
            x = start + s;
            m_strShown = text;
            m_rcShown.setRight(m_rcShown.left() - 1);
        }
        break;
    }
    default:
        break;
    }
}

void CGVMoveTextShape::drawMovingText(QPainter* painter) const
{
    if (m_dStepInterval < 0.5)
        m_dStepInterval = 0.5;
    const GVPRect& r = GetSnapRect();
    int transparent = 0;
    GetPropBoolValue(transparent, P_ID_TRANSPARENT);
    if (!transparent)
        painter->fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), UToCr(GetBkColor()));
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    painter->save();
    painter->setPen(UToCr(GetFontColor()));
    painter->setBrush(Qt::NoBrush);
    const QFont font = GetDrawFont();
    painter->setFont(font);
    const QFontMetrics metrics(font);
    const qint64 now = GVTextShapeNow().toMSecsSinceEpoch();
    // A late repaint makes one step only, because the time is taken afresh and missed intervals
    // are not made up.
    if (double(now - m_nLastStep) > 1000.0 * m_dStepInterval) {
        m_nLastStep = now;
        StepText(metrics.horizontalAdvance(m_strCaption), metrics.height(), w, h);
    }
    // A restart leaves the rectangle without width, so that step draws nothing.
    if (m_rcShown.isValid() && !m_strShown.isEmpty()) {
        painter->translate(r.left, r.top);
        painter->drawText(m_rcShown, Qt::AlignLeft | Qt::TextSingleLine, m_strShown);
        painter->translate(-r.left, -r.top);
    }
    painter->restore();
}
