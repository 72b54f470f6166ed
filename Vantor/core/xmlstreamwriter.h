#pragma once

#include <QtCore/QXmlStreamWriter>

class QIODevice;
class QTreeWidget;
class QTreeWidgetItem;

// Writes the tree of a tree widget filled by XmlStreamReader as XBEL 1.0.
class XmlStreamWriter
{
public:
    explicit XmlStreamWriter(QTreeWidget *treeWidget);

    bool writeFile(QIODevice *device);

private:
    void writeItem(QTreeWidgetItem *item);

    QXmlStreamWriter xml;
    QTreeWidget *treeWidget;
};
