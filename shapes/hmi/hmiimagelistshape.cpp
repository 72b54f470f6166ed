#include "shapes/hmi/hmiimagelistshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/hmi/gvhmiwidgetframe.h"
#include "shapes/hmi/gvhmiwidgettools.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPainter>

CHMIImageListShape::CHMIImageListShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CHMIImageListShape::~CHMIImageListShape()
{
    delete m_pImage;
}

void CHMIImageListShape::LoadPicture()
{
    delete m_pImage;
    m_pImage = nullptr;
    const QStringList lines = GVHmi::ChoiceLines(GetChoiceList());
    const qint32 line = GVHmi::ToInt32(m_dCurrentValue, -1);
    if (line >= 0 && line < lines.size())
        m_pImage = new QImage(GVPageFolderProvider::LoadMediaImage(lines.at(line)));
}

void CHMIImageListShape::SetCurrentValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    // Every new value reads its line's picture again, the same line
    // included: a file replaced or put in place since shows.
    m_dCurrentValue = value;
    LoadPicture();
    m_strEditText.SetNumber(value);
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

void CHMIImageListShape::AfterRead()
{
    CGVHmiWidget::AfterRead();
    LoadPicture();
}

void CHMIImageListShape::AssignOwn(const CGVDrawShape& src)
{
    // The value picks the picture, so the copy takes it along.
    if (src.IsA(&CHMIImageListShape::CreateType))
        m_dCurrentValue = src.GetCurrentValue();
    LoadPicture();
}

void CHMIImageListShape::DoDraw(FXPainter& painter) const
{
    QPainter* dc = painter.GetDC();
    if (!dc)
        return;
    const GVPRect& r = GetSnapRect();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    dc->save();
    dc->setFont(GetDrawFont());
    dc->setPen(UToCr(GetFontColor()));
    if (!m_pImage) {
        // The shape painter draws in page coordinates with the shape's own
        // line and fill.
        painter.OnDrawRect(GVPRect(r.left, r.top, r.left + w, r.top + h), 2, 2);
        painter.OnDrawLine(GVPPoint(r.left, r.top), GVPPoint(r.left + w, r.top + h));
        painter.OnDrawLine(GVPPoint(r.left + w, r.top), GVPPoint(r.left, r.top + h));
    } else if (!m_pImage->isNull()) {
        dc->translate(r.left, r.top);
        dc->drawImage(QRectF(0, 0, w, h), *m_pImage, QRectF(0, 0, m_pImage->width(), m_pImage->height()));
        dc->translate(-r.left, -r.top);
    }
    dc->restore();
}
