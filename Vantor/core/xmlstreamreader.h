#pragma once

#include <QtCore/QXmlStreamReader>

class QIODevice;
class QTreeWidget;
class QTreeWidgetItem;

// Fills a tree widget from an XBEL 1.0 bookmark file: folders, bookmarks
// and separators, each item keeping its element name in the first user
// role of column 0; column 1 holds a bookmark's address.
class XmlStreamReader
{
public:
    // Deeper folders are refused: each level is one call on the stack.
    static constexpr int kMaxFolderDepth = 512;

    explicit XmlStreamReader(QTreeWidget *treeWidget);

    // True when no parse error occurred; the error text is errorString().
    bool read(QIODevice *device);
    QString errorString() const { return xml.errorString(); }
    QXmlStreamReader &stream() { return xml; }

private:
    void readXBEL();
    void readTitle(QTreeWidgetItem *item);
    void readSeparator(QTreeWidgetItem *item);
    void readFolder(QTreeWidgetItem *item, int depth);
    void readBookmark(QTreeWidgetItem *item);
    void readChild(QTreeWidgetItem *parent, int depth);

    QTreeWidgetItem *createChildItem(QTreeWidgetItem *item);

    QXmlStreamReader xml;
    QTreeWidget *treeWidget;
};
