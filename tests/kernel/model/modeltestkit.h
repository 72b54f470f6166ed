/*
 * Supplies a listener that turns what it hears into text, shapes that can be painted or connected
 * without real drawing code, and an image to paint on. A HintLog registered at a broadcaster adds
 * one line per hint, so a test can compare a whole sequence at once, and may then run a callback.
 * The shapes count the calls they get, and Canvas lets the test read single pixels once painting
 * is over.
 */
#pragma once

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QStringList>

#include <functional>
#include <QtGui/QImage>
#include <QtGui/QPainter>

// Test doubles shared by the document model tests.

// Writes "name:kind" for model hints and "name:idN" for simple hints.
class HintLog : public CGVListener
{
public:
    explicit HintLog(QStringList* log = nullptr, const QString& name = QString())
        : m_pLog(log ? log : &m_aOwnLog)
        , m_strName(name)
    {
    }
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        QString what;
        // Whatever is not a CGVHint is taken for a CGVSimpleHint, so no third sort of hint may
        // reach this listener.
        if (hint.IsA(&CGVHint::CreateType)) {
            const auto& h = static_cast<const CGVHint&>(hint);
            what = QString::number(h.m_nKind);
            m_aHints << h;
        } else {
            what = QStringLiteral("id%1").arg(static_cast<const CGVSimpleHint&>(hint).GetId());
        }
        m_pLog->append(m_strName.isEmpty() ? what : m_strName + QLatin1Char(':') + what);
        // Runs after the line is logged, so for a model hint the callback finds the current one in
        // m_aHints.last().
        if (m_pOnNotify)
            m_pOnNotify(*this, b);
    }
    QStringList& log() { return *m_pLog; }
    QStringList* m_pLog;
    QStringList m_aOwnLog;
    QString m_strName;
    QList<CGVHint> m_aHints;
    std::function<void(HintLog&, CGVBroadcaster&)> m_pOnNotify;
};

// A filled rectangle of one colour, drawn straight in device pixels.
class ColorShape : public CGVDrawShape
{
public:
    ColorShape(const GVPRect& rect = GVPRect(0, 0, 10, 10), QRgb color = 0xFF0000, quint8 layer = 0)
        : m_nColor(color)
    {
        NbcSetSnapRect(rect);
        m_nLayer = layer;
    }
    int Paint(FXPainter& painter, const GVXPaintInfoRec&) const override
    {
        ++m_nPaints;
        if (QPainter* dc = painter.mpPainter->GetDC()) {
            const GVPRect& r = m_rcSnap;
            // A QRect built from two points includes both corners, so left 0 and right 10 fill 11
            // columns. QColor ignores the alpha byte of m_nColor and paints opaque.
            dc->fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), QColor(m_nColor));
        }
        return m_bPaintResult;
    }
    CGVDrawShape* Clone(CGVPage* page, CGVDataModel* model) const override
    {
        auto* copy = new ColorShape(m_rcSnap, m_nColor, quint8(m_nLayer));
        copy->m_pModel = model;
        copy->m_pPage = page;
        copy->SetKeyId1(GetKeyId1());
        return copy;
    }
    using CGVDrawShape::Clone;
    QRgb m_nColor;
    int m_bPaintResult = 1;
    mutable int m_nPaints = 0;
};

// A connector double: remembers the shapes at its two ends.
class EdgeShape : public ColorShape
{
public:
    using ColorShape::ColorShape;
    int IsEdge() const override { return 1; }
    // Any nonzero end means the second slot. The nodes are borrowed and not deleted here.
    CGVDrawShape* GetConnectedNode(int end) const override { return m_aNode[end ? 1 : 0]; }
    void ConnectToNode(int end, CGVDrawShape* node) override { m_aNode[end ? 1 : 0] = node; }
    void Reformat() override { ++m_nReformats; }
    CGVDrawShape* Clone(CGVPage* page, CGVDataModel* model) const override
    {
        // The copy starts with both ends null.
        auto* copy = new EdgeShape(m_rcSnap, m_nColor, quint8(m_nLayer));
        copy->m_pModel = model;
        copy->m_pPage = page;
        return copy;
    }
    using CGVDrawShape::Clone;
    CGVDrawShape* m_aNode[2] = { nullptr, nullptr };
    int m_nReformats = 0;
};

// A white image with a painter chain drawing on it.
struct Canvas
{
    explicit Canvas(int w = 100, int h = 100)
        : image(w, h, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc.begin(&image);
        device.SetDC(&dc);
    }
    QRgb at(int x, int y)
    {
        // The first read ends the painter, so all drawing must be done before it. The mask drops
        // the alpha byte, which lets a pixel compare with values such as 0xFF0000.
        if (dc.isActive())
            dc.end();
        return image.pixel(x, y) & 0xFFFFFF;
    }
    QImage image;
    // Declared after image and so destroyed before it, as a painter must not outlive the image it
    // draws on.
    CDC dc;
    GVBasePainter device;
    FXPainter painter{ &device };
};
