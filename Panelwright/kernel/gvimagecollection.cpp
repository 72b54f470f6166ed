#include "Panelwright/kernel/gvimagecollection.h"

#include "kernel/shapes/gvimageshape.h"

#include <QtGui/QPainter>

CGVImageCollection::CGVImageCollection(const QList<CGVDrawShape*>& shapes)
{
    for (CGVDrawShape* shape : shapes) {
        const auto* picture = dynamic_cast<const CGVImageShape*>(shape);
        if (picture && !picture->GetFileName().isEmpty())
            m_mapImages.insert(picture->GetFileName(), picture->GetGraphic());
    }
}

void SetImageAlpha(QImage& image, int alpha)
{
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.fillRect(image.rect(), QColor(0, 0, 0, qBound(0, alpha, 255)));
}
