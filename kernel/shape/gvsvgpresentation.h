#pragma once

#include "kernel/geometry/vgradient.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtCore/QString>
#include <QtCore/QVector>

// What the SVG import keeps of a shape's presentation beyond its
// properties: line style, paint kinds, gradient points and names, the
// even-odd flag, corner radius and the auxiliary outlines. Only the import
// writes it; painting, assignment and the shape record leave it out.
class GVSvgPresentation
{
public:
    // Line cap and join as the toolkit's pen values.
    qint32 lineCap = 0;
    qint32 lineJoin = 0;
    // Outline of the element in page units (paths, lines, pictures), and
    // the clip outline of groups and pictures.
    YPLXPolygon auxOutline;
    YPLXPolygon clipOutline;
    // 0 plain colour, 6 linear, 7 radial, 8 pattern.
    qint32 fillPaintKind = 0;
    // Start x, start y, end x, end y, focal x, focal y.
    double fillGradientPoints[6] = { 0, 0, 0, 0, 0, 0 };
    double gradientScale = 1.0;
    QString patternName;
    QString gradientName;
    QVector<double> dashPattern;
    double dashOffset = 0;
    VGradient fillGradient;
    VGradient strokeGradient;
    qint32 strokePaintKind = 0;
    double strokeGradientPoints[6] = { 0, 0, 0, 0, 0, 0 };
    quint8 evenOdd = 1;
    double cornerRadius = 0;
};
