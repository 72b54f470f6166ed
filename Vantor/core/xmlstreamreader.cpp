/*
 * Parses XBEL by recursive descent and builds tree items as it goes. Each reader method starts on
 * its element's start tag and consumes up to the matching end tag, which lets the callers'
 * readNextStartElement loops step from sibling to sibling. All methods share the one stream
 * reader, and an error raised in it ends every loop on the way out. Items made before an error
 * stay in the tree.
 */
#include "Vantor/core/xmlstreamreader.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>

XmlStreamReader::XmlStreamReader(QTreeWidget *treeWidget) : treeWidget(treeWidget) {}

bool XmlStreamReader::read(QIODevice *device)
{
    xml.setDevice(device);
    if (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("xbel") && xml.attributes().value(QLatin1String("version")) == QLatin1String("1.0"))
            readXBEL();
        else
            xml.raiseError(QCoreApplication::translate("XmlStreamReader", "The file is not an XBEL version 1.0 file."));
    }
    // A document without a root element also fails here, as the reader itself then reports an
    // error.
    return !xml.error();
}

void XmlStreamReader::readChild(QTreeWidgetItem *parent, int depth)
{
    // Only folders add to the depth: a top-level folder gets 1, one inside it 2, so 512 nested
    // levels are read and the 513th is refused.
    if (xml.name() == QLatin1String("folder"))
        readFolder(parent, depth + 1);
    else if (xml.name() == QLatin1String("bookmark"))
        readBookmark(parent);
    else if (xml.name() == QLatin1String("separator"))
        readSeparator(parent);
    else
        xml.skipCurrentElement();
}

void XmlStreamReader::readXBEL()
{
    while (xml.readNextStartElement())
        readChild(nullptr, 0);
}

void XmlStreamReader::readTitle(QTreeWidgetItem *item)
{
    item->setText(0, xml.readElementText());
}

void XmlStreamReader::readSeparator(QTreeWidgetItem *item)
{
    QTreeWidgetItem *separator = createChildItem(item);
    // Not selectable; the row of 30 middle dots is display text only.
    separator->setFlags(separator->flags() & ~Qt::ItemIsSelectable);
    separator->setText(0, QString(30, QChar(0xB7)));
    // Moves to the separator's end tag; otherwise the caller's loop would take that tag as the end
    // of its own element.
    xml.skipCurrentElement();
}

void XmlStreamReader::readFolder(QTreeWidgetItem *item, int depth)
{
    if (depth > kMaxFolderDepth) {
        xml.raiseError(QCoreApplication::translate("XmlStreamReader", "The folders are nested too deeply."));
        return;
    }
    QTreeWidgetItem *folder = createChildItem(item);
    // Anything but "no", a missing attribute included, leaves the folder collapsed.
    folder->setExpanded(xml.attributes().value(QLatin1String("folded")) == QLatin1String("no"));
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            readTitle(folder);
        else
            readChild(folder, depth);
    }
}

void XmlStreamReader::readBookmark(QTreeWidgetItem *item)
{
    QTreeWidgetItem *bookmark = createChildItem(item);
    bookmark->setFlags(bookmark->flags() | Qt::ItemIsEditable);
    bookmark->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    // Stands until a title element replaces it.
    bookmark->setText(0, QCoreApplication::translate("XmlStreamReader", "Unknown title"));
    bookmark->setText(1, xml.attributes().value(QLatin1String("href")).toString());
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("title"))
            readTitle(bookmark);
        else
            xml.skipCurrentElement();
    }
}

// Call this before reading on from the start tag: the stream's current name becomes the item's
// stored kind, which XmlStreamWriter later uses to choose the element. A null parent makes a
// top-level item.
QTreeWidgetItem *XmlStreamReader::createChildItem(QTreeWidgetItem *item)
{
    QTreeWidgetItem *childItem = item ? new QTreeWidgetItem(item) : new QTreeWidgetItem(treeWidget);
    childItem->setData(0, Qt::UserRole, xml.name().toString());
    return childItem;
}
