#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class CGVDataModel;
class CGVDrawShape;
class CGVPage;
class QByteArray;

// The designer's clipboard form of copied shapes, shared by the page editor
// and the symbol toolbox: a magic number and a version, the property table,
// the count, then per shape its type id, inventor, record and ordinal. It
// travels under a MIME type of its own, so no other program takes it for
// text and nothing another program offers is read as shapes by mistake.
class GVShapeClipboard
{
public:
    static const char *MimeType();
    static const quint32 kMagic = 0x50575348; // "PWSH"
    static const quint32 kVersion = 1;

    // The shapes in that order, each with its position among them as its
    // ordinal; connectors between them stay joined, ends to shapes not in
    // the set are left free. Empty when there is nothing to write or a
    // value could not be written whole.
    static QByteArray Write(const QList<CGVDrawShape *> &shapes, CGVDataModel *model);

    // Reads the payload onto the page (a scratch page of the document the
    // shapes are for): each shape whose entry is whole is inserted at its
    // end with the name it was copied with, connections are re-attached, and the
    // shared property table is emptied again. The reading stops at the
    // first unknown type or damaged entry; the shapes before it are kept.
    // The number of shapes inserted; why stays empty when all were read.
    static int Read(const QByteArray &bytes, CGVPage *page, QString *why = nullptr);
};
