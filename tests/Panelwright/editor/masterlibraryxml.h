/*
 * Builds a library from the inside out as plain strings: Prop() texts are joined for the first
 * argument of Library(), Master() and Composite() texts for the second, and a Composite() takes
 * further masters as its inner text. Nothing is escaped, so a value with < or & must arrive
 * already escaped.
 */
#pragma once

// Hand-written XML master libraries for the reader's and the import's tests.

#include <QtCore/QString>

namespace MasterXml {

// The id comes first in the call but second in the XML: Prop(5, 1, 3, "x") gives type 1 and id 5.
// The value is filled in last, so a "%1" inside it stays as it is.
inline QString Prop(int id, int type, int valueType, const QString &value, const QString &name = QStringLiteral("p"))
{
    return QStringLiteral("<PropertyItem><PropertyType>%1</PropertyType><PropertyID>%2</PropertyID>"
                          "<PropertyName>%3</PropertyName><PropertyValueType>%4</PropertyValueType>"
                          "<PropertyValue>%5</PropertyValue></PropertyItem>")
        .arg(type).arg(id).arg(name).arg(valueType).arg(value);
}

// Position values, then the property indices.
inline QString Fields(int l, int t, int r, int b, int propCount, const QString &indices)
{
    // The count is written as given, not derived from the indices, so a test can make the two
    // disagree.
    return QStringLiteral("<PositionLeft>%1</PositionLeft><PositionTop>%2</PositionTop>"
                          "<PositionRight>%3</PositionRight><PositionBottom>%4</PositionBottom>"
                          "<PropCount>%5</PropCount><PropIndexs>%6</PropIndexs>")
        .arg(l).arg(t).arg(r).arg(b).arg(propCount).arg(indices);
}

// An empty caption or a negative closed leaves its element out altogether; closed = 0 still writes
// IsClosed with 0.
inline QString Master(int type, const QString &svg, int l = 0, int t = 0, int r = 0, int b = 0, int propCount = 0,
                      const QString &indices = QString(), const QString &caption = QString(), int closed = -1)
{
    QString x = QStringLiteral("<Master><ShapeID>7</ShapeID><Name>m</Name><Type>%1</Type><SVGData>%2</SVGData>")
                    .arg(type).arg(svg);
    if (!caption.isEmpty())
        x += QStringLiteral("<Caption>%1</Caption>").arg(caption);
    if (closed >= 0)
        x += QStringLiteral("<IsClosed>%1</IsClosed>").arg(closed);
    return x + Fields(l, t, r, b, propCount, indices) + QStringLiteral("<PointCount>2</PointCount>"
                                                                        "<PointData>0:0;1:1;</PointData></Master>");
}

inline QString Composite(const QString &inner, int l, int t, int r, int b, int propCount = 0,
                         const QString &indices = QString())
{
    return QStringLiteral("<Composite><Type>0</Type>") + Fields(l, t, r, b, propCount, indices) + inner
        + QStringLiteral("</Composite>");
}

// dataModelFirst puts the masters ahead of the properties they refer to.
inline QString Library(const QString &props, const QString &masters, bool dataModelFirst = false,
                       const QString &root = QStringLiteral("Configuration"))
{
    const QString pm = QStringLiteral("<PropertyMasters>") + props + QStringLiteral("</PropertyMasters>");
    const QString dm = QStringLiteral("<DataModel><ModelCanvasOriginX>0</ModelCanvasOriginX>"
                                      "<ModelCanvasOriginY>0</ModelCanvasOriginY><ModelCanvasWidth>800"
                                      "</ModelCanvasWidth><ModelCanvasHeight>600</ModelCanvasHeight><Masters>")
        + masters + QStringLiteral("</Masters></DataModel>");
    // Each arg() applies to its own root tag before the joining, so percent signs in the contents
    // are not touched.
    return QStringLiteral("<?xml version=\"1.0\"?><%1>").arg(root) + (dataModelFirst ? dm + pm : pm + dm)
        + QStringLiteral("</%1>").arg(root);
}

} // namespace MasterXml
