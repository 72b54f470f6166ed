/*
 * Walks the tree depth first and writes an element for each item according to the name stored in
 * the user role of column 0. Folder state, titles and addresses come from the items as they stand
 * now, so edits made in the widget are written out.
 */
#include "Vantor/core/xmlstreamwriter.h"

#include <QtWidgets/QTreeWidget>

XmlStreamWriter::XmlStreamWriter(QTreeWidget *treeWidget) : treeWidget(treeWidget)
{
    xml.setAutoFormatting(true);
}

bool XmlStreamWriter::writeFile(QIODevice *device)
{
    xml.setDevice(device);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE xbel>"));
    xml.writeStartElement(QStringLiteral("xbel"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    for (int i = 0; i < treeWidget->topLevelItemCount(); ++i)
        writeItem(treeWidget->topLevelItem(i));
    // Also closes the xbel element, which is still open here.
    xml.writeEndDocument();
    return true;
}

// An item whose stored name is none of the three kinds is left out together with its children.
void XmlStreamWriter::writeItem(QTreeWidgetItem *item)
{
    const QString tagName = item->data(0, Qt::UserRole).toString();
    if (tagName == QLatin1String("folder")) {
        xml.writeStartElement(tagName);
        // Attributes must come before the title, since they can only be added while the start tag
        // is open.
        xml.writeAttribute(QStringLiteral("folded"), item->isExpanded() ? QStringLiteral("no") : QStringLiteral("yes"));
        xml.writeTextElement(QStringLiteral("title"), item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            writeItem(item->child(i));
        xml.writeEndElement();
    } else if (tagName == QLatin1String("bookmark")) {
        xml.writeStartElement(tagName);
        // Leaving out an empty address loses nothing: XmlStreamReader reads a missing href as
        // empty text.
        if (!item->text(1).isEmpty())
            xml.writeAttribute(QStringLiteral("href"), item->text(1));
        xml.writeTextElement(QStringLiteral("title"), item->text(0));
        xml.writeEndElement();
    } else if (tagName == QLatin1String("separator")) {
        xml.writeEmptyElement(tagName);
    }
}
