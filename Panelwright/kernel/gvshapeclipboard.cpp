// Copied shapes on the clipboard. What is read may come from any program
// that offers the type, so the reader trusts nothing in it: every read is
// checked, counts are held to what the bytes can hold, and the shared
// property table is only replaced once the whole payload has been parsed.
#include "Panelwright/kernel/gvshapeclipboard.h"

#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/yplclonelist.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDataStream>

#include <memory>

namespace {

// Writer and reader agree on one stream version, whatever Qt's default.
const QDataStream::Version kStreamVersion = QDataStream::Qt_5_12;

// Type id, inventor and ordinal, and a record far shorter than any shape's
// (its property count, inventor, names, rectangle and flags): a count
// needing more bytes than are left cannot be right.
const qint64 kMinEntryBytes = 4 + 4 + 64 + 4;

// The records of a table read only to check it; they never reach a shape.
void DropRecords(CGVPPropertyCache &table)
{
    for (int i = 0, n = table.m_aRecords.GetCount(); i < n; ++i)
        delete table.m_aRecords.GetObject(i);
    table.m_aRecords.RemoveAll();
    table.m_lstIndexMap.clear();
}

// Header and property table: false when either is not whole. With check
// set the table is read into a table of its own, else into the shared one.
bool ReadHead(QDataStream &s, bool check, QString *why)
{
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    if (s.status() != QDataStream::Ok || magic != GVShapeClipboard::kMagic) {
        if (why)
            *why = QStringLiteral("The clipboard holds no shapes of this program.");
        return false;
    }
    if (version != GVShapeClipboard::kVersion) {
        if (why)
            *why = QStringLiteral("The shapes on the clipboard have the unknown form %1.").arg(version);
        return false;
    }
    bool whole = false;
    if (check) {
        // The table's constructor takes the shared slot; it goes back at once.
        CGVPPropertyCache *const shared = CGVPPropertyCache::m_psPropertyCache;
        CGVPPropertyCache table;
        CGVPPropertyCache::m_psPropertyCache = shared;
        whole = table.Serialize(s, 0) && s.status() == QDataStream::Ok;
        DropRecords(table);
    } else {
        whole = gfxCache.Serialize(s, 0) && s.status() == QDataStream::Ok;
    }
    if (!whole && why)
        *why = QStringLiteral("The property table of the shapes on the clipboard is damaged.");
    return whole;
}

// The count, held to what the bytes left can hold.
qint32 ReadCount(QDataStream &s)
{
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok || n <= 0)
        return 0;
    const qint64 room = s.device() ? s.device()->bytesAvailable() / kMinEntryBytes : 0;
    return qint32(qMin<qint64>(n, room));
}

// One entry: the new shape for the page, its ordinal in ordinal; null when
// the entry is not whole or names a type that is not known, with the reason.
CGVDrawShape *ReadEntry(QDataStream &s, CGVPage *page, qint32 number, qint32 &ordinal, QString &why)
{
    qint32 identifier = 0, inventor = 0;
    s >> identifier >> inventor;
    if (s.status() != QDataStream::Ok) {
        why = QStringLiteral("The shapes on the clipboard end early.");
        return nullptr;
    }
    // A wider id must not be cut down to one that happens to exist.
    CGVDrawShape *shape = identifier >= 0 && identifier <= 0xFFFF && PVDraw()
        ? PVDraw()->MakeNewObject(quint32(inventor), quint16(identifier), page, nullptr)
        : nullptr;
    if (!shape) {
        why = QStringLiteral("Shape %1 on the clipboard has the unknown type %2; the shapes after it are left out.")
                  .arg(number + 1)
                  .arg(identifier);
        return nullptr;
    }
    std::unique_ptr<CGVDrawShape> owned(shape);
    shape->ReadData(s);
    if (s.status() != QDataStream::Ok) {
        why = QStringLiteral("Shape %1 on the clipboard has a damaged record.").arg(number + 1);
        return nullptr;
    }
    // The entry's id built the object; a record naming another is damaged.
    if (shape->m_nObjType != identifier) {
        why = QStringLiteral("Shape %1 on the clipboard was listed as type %2 but its record says type %3.")
                  .arg(number + 1)
                  .arg(identifier)
                  .arg(shape->m_nObjType);
        return nullptr;
    }
    s >> ordinal;
    if (s.status() != QDataStream::Ok) {
        why = QStringLiteral("The shapes on the clipboard end early.");
        return nullptr;
    }
    return owned.release();
}

QDataStream &Versioned(QDataStream &s)
{
    s.setVersion(kStreamVersion);
    return s;
}

} // namespace

const char *GVShapeClipboard::MimeType()
{
    return "application/x-panelwright-shapes";
}

QByteArray GVShapeClipboard::Write(const QList<CGVDrawShape *> &shapes, CGVDataModel *model)
{
    // Copies on a page of their own: there every connector between them
    // refers to its ends by their place in the set, and ends outside it are free.
    std::unique_ptr<CGVDataModel> scratch(model ? model->AllocModel() : new CGVDataModel);
    CGVPage *page = scratch->AllocPage(0);
    scratch->InsertPage(page, 0xFFFF);
    YPLCloneList pairs;
    QList<CGVDrawShape *> copies;
    for (CGVDrawShape *shape : shapes) {
        CGVDrawShape *copy = shape ? shape->Clone(page, scratch.get()) : nullptr;
        if (!copy)
            continue;
        GVXInsertReason reason;
        reason.eReason = 5;
        page->InsertObject(copy, 0xFFFF, &reason);
        pairs.AddPair(shape, copy);
        copies << copy;
    }
    if (copies.isEmpty())
        return QByteArray();
    pairs.CopyConnections();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    Versioned(s) << kMagic << kVersion;
    gfxCache.ClearAll();
    for (CGVDrawShape *copy : qAsConst(copies))
        copy->BuildIndexForProp();
    const bool tableWhole = gfxCache.Serialize(s, 1);
    gfxCache.ClearAll();
    s << qint32(copies.size());
    for (CGVDrawShape *copy : qAsConst(copies)) {
        s << qint32(copy->GetObjIdentifier()) << qint32(copy->GetObjInventor());
        copy->WriteData(s);
        s << qint32(copy->GetOrdNum());
    }
    buffer.close();
    if (!tableWhole || s.status() != QDataStream::Ok)
        return QByteArray();
    return bytes;
}

int GVShapeClipboard::Read(const QByteArray &bytes, CGVPage *page, QString *why)
{
    if (why)
        why->clear();
    if (!page)
        return 0;
    QString reason;

    // First the whole payload is parsed with throw-away shapes, to learn how
    // many entries are whole; the shared table is left alone meanwhile.
    qint32 whole = 0;
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream s(&buffer);
        Versioned(s);
        if (!ReadHead(s, true, why))
            return 0;
        const qint32 n = ReadCount(s);
        for (qint32 i = 0; i < n; ++i) {
            qint32 ordinal = 0;
            std::unique_ptr<CGVDrawShape> shape(ReadEntry(s, page, i, ordinal, reason));
            if (!shape)
                break;
            whole = i + 1;
        }
    }
    if (whole == 0) {
        if (why)
            *why = reason.isEmpty() ? QStringLiteral("The clipboard holds no shapes.") : reason;
        return 0;
    }

    // Then the whole entries again, for good, through the shared table.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream s(&buffer);
    Versioned(s);
    if (!ReadHead(s, false, why)) {
        gfxCache.ClearAndClean();
        return 0;
    }
    ReadCount(s);
    int inserted = 0;
    for (qint32 i = 0; i < whole; ++i) {
        qint32 ordinal = 0;
        QString ignored;
        CGVDrawShape *shape = ReadEntry(s, page, i, ordinal, ignored);
        if (!shape)
            break;
        // The names stay as read: whoever takes the shapes on names them
        // for their place.
        shape->SetModel(page->GetModel());
        GVXInsertReason insert;
        insert.eReason = 5;
        page->InsertObject(shape, 0xFFFF, &insert);
        ++inserted;
    }
    // Connections refer to the ordinals, which are the places on the page.
    page->AfterRead();
    gfxCache.ClearAndClean();
    if (why)
        *why = reason;
    return inserted;
}
