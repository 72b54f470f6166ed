/*
 * Owns two heap images and the three names behind them, and paints a widget's centred text. Names
 * arrive by CopyNames, Read or direct assignment, and the images match them only after the next
 * Reload.
 */
#include "shapes/hmi/gvhmipicturepair.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QDataStream>
#include <QtGui/QColor>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTextOption>

GVHmiPicturePair::~GVHmiPicturePair()
{
    Free();
}

void GVHmiPicturePair::Free()
{
    delete m_pFirst;
    m_pFirst = nullptr;
    delete m_pSecond;
    m_pSecond = nullptr;
}

void GVHmiPicturePair::Reload()
{
    // Freeing first means an empty name leaves both pointers null, not the old pictures.
    Free();
    if (m_strFirst.isEmpty() || m_strSecond.isEmpty())
        return;
    m_pSecond = new QImage(GVPageFolderProvider::LoadMediaImage(m_strSecond));
    m_pFirst = new QImage(GVPageFolderProvider::LoadMediaImage(m_strFirst));
}

void GVHmiPicturePair::CopyNames(const GVHmiPicturePair& src)
{
    m_strFirst = src.m_strFirst;
    m_strSecond = src.m_strSecond;
    m_strThird = src.m_strThird;
}

void GVHmiPicturePair::Write(QDataStream& s) const
{
    s << m_strFirst << m_strSecond << m_strThird;
}

void GVHmiPicturePair::Read(QDataStream& s)
{
    // Same order as Write; the stream carries no tags to tell the names apart.
    s >> m_strFirst >> m_strSecond >> m_strThird;
}

void GVHmiPicturePair::DrawText(const CGVRectShape& shape, QPainter& dc, const QString& text, const QColor& colour)
{
    const GVPRect r = shape.GetSnapRect();
    const QFont font = shape.GetDrawFont();
    const QTextOption option = shape.GetTextOption();
    dc.save();
    dc.setPen(colour);
    dc.setFont(font);
    const GVPPoint c = r.Center();
    dc.translate(c.x, c.y);
    // The angle is divided by 100 and negated, because QPainter turns clockwise for positive
    // degrees: 9000 becomes -90.
    dc.rotate(-double(shape.GetRotateAngle() / 100));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    QRectF used;
    // The origin now lies at the centre, so the box starts half its size up and left.
    shape.gv_draw_text(font, QRectF(-w / 2, -h / 2, w, h), int(option.flags()), &option, text, &used, 0, nullptr, 0,
                       &dc);
    dc.translate(-c.x, -c.y);
    dc.restore();
}
