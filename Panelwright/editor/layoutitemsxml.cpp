// XML form of the screen-layout items: one element per item, a group's
// members as its children.

#include "Panelwright/editor/layoutpointitems.h"

#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

namespace {

QString Number(double value)
{
    return QString("%1").arg(value);
}

// A missing or malformed attribute reads as 0.
double ReadDouble(QXmlStreamReader *reader, const char *name)
{
    return reader->attributes().value(QLatin1String(name)).toDouble();
}

int ReadInt(QXmlStreamReader *reader, const char *name)
{
    return reader->attributes().value(QLatin1String(name)).toInt(nullptr, 10);
}

} // namespace

// Call it right after writeStartElement: attributes can no longer be added once a child element
// has begun.
void GraphicsItem::writeCommonAttributes(QXmlStreamWriter *writer) const
{
    writer->writeAttribute(QStringLiteral("rotate"), Number(rotation()));
    writer->writeAttribute(QStringLiteral("x"), Number(pos().x()));
    writer->writeAttribute(QStringLiteral("y"), Number(pos().y()));
    writer->writeAttribute(QStringLiteral("z"), Number(zValue()));
    writer->writeAttribute(QStringLiteral("width"), Number(width));
    writer->writeAttribute(QStringLiteral("height"), Number(height));
}

// Reads only attributes and does not advance the reader. It sets width and height but leaves
// localRect alone, so callers have to rebuild their own geometry afterwards.
void GraphicsItem::readCommonAttributes(QXmlStreamReader *reader)
{
    const double x = ReadDouble(reader, "x");
    const double y = ReadDouble(reader, "y");
    width = ReadDouble(reader, "width");
    height = ReadDouble(reader, "height");
    setZValue(ReadDouble(reader, "z"));
    setRotation(ReadDouble(reader, "rotate"));
    setPos(x, y);
}

// ---------------------------------------------------------------------------

bool GraphicsRectItem::writeToXml(QXmlStreamWriter *writer)
{
    if (isRound) {
        writer->writeStartElement(QStringLiteral("roundrect"));
        // The radii are stored as fractions of the width and height, not as lengths.
        writer->writeAttribute(QStringLiteral("rx"), Number(radiusRatioX));
        writer->writeAttribute(QStringLiteral("ry"), Number(radiusRatioY));
    } else {
        writer->writeStartElement(QStringLiteral("rect"));
    }
    writeCommonAttributes(writer);
    writer->writeEndElement();
    return true;
}

// The rectangle read is centred on the read position, whatever rectangle
// the item was built with.
bool GraphicsRectItem::readFromXml(QXmlStreamReader *reader)
{
    isRound = reader->name() == QLatin1String("roundrect");
    if (isRound) {
        radiusRatioX = ReadDouble(reader, "rx");
        radiusRatioY = ReadDouble(reader, "ry");
    }
    readCommonAttributes(reader);
    prepareGeometryChange();
    localRect = QRectF(-width / 2, -height / 2, width, height);
    // Makes the rectangle just read the base for the next resize and places the handles.
    commitGeometry();
    // Moves to the item's end element, where a caller looping over sibling elements can go on.
    reader->skipCurrentElement();
    return true;
}

bool GraphicsEllipseItem::writeToXml(QXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("ellipse"));
    writer->writeAttribute(QStringLiteral("startAngle"), QString::number(startAngle));
    writer->writeAttribute(QStringLiteral("spanAngle"), QString::number(spanAngle));
    writeCommonAttributes(writer);
    writer->writeEndElement();
    return true;
}

bool GraphicsEllipseItem::readFromXml(QXmlStreamReader *reader)
{
    // The angles come before commitGeometry, which places their handles. If both attributes are
    // missing, both angles are 0, which draws as a full ellipse.
    startAngle = ReadInt(reader, "startAngle");
    spanAngle = ReadInt(reader, "spanAngle");
    readCommonAttributes(reader);
    // Once the reader moves on, the element's attributes are gone, so all of them are read before
    // this.
    reader->skipCurrentElement();
    prepareGeometryChange();
    localRect = QRectF(-width / 2, -height / 2, width, height);
    commitGeometry();
    return true;
}

// ---------------------------------------------------------------------------

bool GraphicsPolygonItem::writeToXml(QXmlStreamWriter *writer)
{
    writer->writeStartElement(elementName());
    // The common attributes have to precede the point children.
    writeCommonAttributes(writer);
    for (const QPointF &p : qAsConst(points)) {
        writer->writeStartElement(QStringLiteral("point"));
        writer->writeAttribute(QStringLiteral("x"), Number(p.x()));
        writer->writeAttribute(QStringLiteral("y"), Number(p.y()));
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// Vertices from the "point" children; any other child is skipped. Leaves
// the reader on the item's end element.
void GraphicsPolygonItem::readPoints(QXmlStreamReader *reader)
{
    prepareGeometryChange();
    while (reader->readNextStartElement()) {
        if (reader->name() == QLatin1String("point")) {
            // Points are added to those already in the list, which is not cleared first. The
            // handle call comes after the append, so the first vertex of an empty list is passed
            // as 1.
            points.append(QPointF(ReadDouble(reader, "x"), ReadDouble(reader, "y")));
            addVertexHandle(points.size(), 0);
        }
        // Needed after each child: without it the next readNextStartElement would meet this
        // child's end element, return false and end the loop after one point.
        reader->skipCurrentElement();
    }
}

bool GraphicsPolygonItem::readFromXml(QXmlStreamReader *reader)
{
    // Must come before readPoints, which moves the reader off the start element.
    readCommonAttributes(reader);
    readPoints(reader);
    commitGeometry();
    return true;
}

// The vertices read are also the resize reference, or the first resize
// would empty the line.
bool GraphicsLineItem::readFromXml(QXmlStreamReader *reader)
{
    readCommonAttributes(reader);
    readPoints(reader);
    initialPoints = points;
    placeHandles();
    return true;
}

bool GraphicsBezier::readFromXml(QXmlStreamReader *reader)
{
    // The element name tells the two forms apart and has to be checked before the base method
    // advances the reader.
    isBezier = reader->name() == QLatin1String("bezier");
    return GraphicsPolygonItem::readFromXml(reader);
}

// ---------------------------------------------------------------------------

// Members are written detached, so that they carry their scene positions.
bool GraphicsItemGroup::writeToXml(QXmlStreamWriter *writer)
{
    writer->writeStartElement(QStringLiteral("group"));
    writer->writeAttribute(QStringLiteral("x"), Number(pos().x()));
    writer->writeAttribute(QStringLiteral("y"), Number(pos().y()));
    writer->writeAttribute(QStringLiteral("rotate"), Number(rotation()));
    // The loop runs over its own copy of the list, as removing and re-adding members changes the
    // group's children.
    const QList<QGraphicsItem *> members = childItems();
    for (QGraphicsItem *member : members) {
        // Type 3 is QGraphicsRectItem's, which SizeHandleRect reports too, so the group's own
        // handles are not written as members.
        if (member->type() == 3)
            continue;
        removeFromGroup(member);
        if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(member)) {
            // For a group without a parent, the detached rectangle or ellipse has none either, so
            // commitGeometry centres it on its position, which is how readFromXml rebuilds it.
            single->commitGeometry();
            single->writeToXml(writer);
        } else if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(member)) {
            group->commitGeometry();
            group->writeToXml(writer);
        }
        // Put back at once, so the group is whole again before the next member is handled.
        addToGroup(member);
    }
    writer->writeEndElement();
    return true;
}

// The members' elements are left to the caller.
bool GraphicsItemGroup::readFromXml(QXmlStreamReader *reader)
{
    // The reader stays on the group's start element, so the position and rotation written above
    // can still be read from it.
    Q_UNUSED(reader);
    return true;
}
