// Symbol files ".sym": marked shapes saved by the page editor to be
// inserted again later on any page. The user picks the file freely, so the
// reader trusts nothing in it.
#include "kernel/model/gvdatamodel.h"

#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>

#include <utility>

namespace {

// The smallest entry: inventor and identifier, then the base record of a
// shape of another inventor with no properties, empty scripts, ports or
// values (counts, inventor, identifier, seven strings, type, rectangle,
// layer, anchor, six flags, ports and values flags). A count that needs
// more bytes than are left cannot be right.
const qint64 kMinEntryBytes = 8 + 4 + 4 + 4 + 7 * 4 + 4 + 16 + 2 + 8 + 6 * 4 + 4 + 4;

QList<CGVDrawShape*> Present(const QList<CGVDrawShape*>& shapes)
{
    QList<CGVDrawShape*> out;
    for (CGVDrawShape* shape : shapes)
        if (shape)
            out << shape;
    return out;
}

} // namespace

void CGVDataModel::PrepareSymbolProperties(const QList<CGVDrawShape*>& shapes)
{
    gfxCache.ClearAll();
    for (CGVDrawShape* shape : shapes)
        if (shape)
            shape->BuildIndexForProp();
}

void CGVDataModel::WriteSymbolShapes(QDataStream& s, const QList<CGVDrawShape*>& shapes)
{
    const QList<CGVDrawShape*> kept = Present(shapes);
    s << qint32(kept.size());
    for (CGVDrawShape* shape : kept) {
        s << qint32(shape->GetObjInventor()) << qint32(shape->GetObjIdentifier());
        shape->WriteData(s);
    }
}

bool CGVDataModel::SaveSymbol(const QString& path, const QList<CGVDrawShape*>& shapes)
{
    m_strSaveError.clear();
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        PrepareSymbolProperties(shapes);
        const bool tableWhole = gfxCache.Serialize(s, 1);
        // The shapes keep the indexes they were given.
        gfxCache.ClearAll();
        WriteSymbolShapes(s, shapes);
        if (!tableWhole || s.status() != QDataStream::Ok) {
            m_strSaveError = QStringLiteral("the shapes could not be written into memory");
            return false;
        }
    }
    return ImpWriteFile(path, bytes, m_strSaveError);
}

bool CGVDataModel::LoadSymbol(const QString& path, QList<CGVDrawShape*>& shapes, CGVPage* page, QString* error)
{
    QList<CGVDrawShape*> read;
    QString why;
    auto finish = [&](bool whole) {
        gfxCache.ClearAndClean();
        if (error)
            *error = why;
        return whole;
    };
    // Nothing of a damaged file reaches the caller. The reason is taken by
    // value: it may be the load error of a shape about to be deleted.
    auto damaged = [&](QString text) {
        qDeleteAll(read);
        read.clear();
        why = std::move(text);
        return finish(false);
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return damaged(QStringLiteral("The symbol file %1 cannot be opened: %2").arg(path, file.errorString()));
    QDataStream s(&file);
    const QString ended = QStringLiteral("The symbol file %1 ends early or is damaged.").arg(path);
    if (!gfxCache.Serialize(s, 0))
        return damaged(QStringLiteral("The property table of the symbol file %1 is damaged.").arg(path));
    qint32 n = 0;
    s >> n;
    if (s.status() != QDataStream::Ok)
        return damaged(ended);
    if (n < 0 || qint64(n) * kMinEntryBytes > file.bytesAvailable())
        return damaged(QStringLiteral("The symbol file %1 holds an impossible number of shapes (%2).").arg(path).arg(n));

    for (qint32 i = 0; i < n; ++i) {
        qint32 inventor = 0, identifier = 0;
        s >> inventor >> identifier;
        if (s.status() != QDataStream::Ok)
            return damaged(ended);
        // A wider id must not be cut down to one that happens to exist.
        CGVDrawShape* shape = identifier >= 0 && identifier <= 0xFFFF && PVDraw()
            ? PVDraw()->MakeNewObject(quint32(inventor), quint16(identifier), page, nullptr)
            : nullptr;
        if (!shape) {
            why = QStringLiteral("Shape %1 of %2 in the symbol file %3 has the unknown type %4; "
                                 "the shapes after it cannot be read.")
                      .arg(i + 1)
                      .arg(n)
                      .arg(path)
                      .arg(identifier);
            shapes.append(read);
            return finish(false);
        }
        read << shape;
        shape->ReadData(s);
        if (s.status() != QDataStream::Ok) {
            const GVPObjList* sub = shape->GetSubList();
            return damaged(sub && !sub->LoadError().isEmpty() ? sub->LoadError() : ended);
        }
        // The entry's id built the object; a record naming another is damaged.
        if (shape->m_nObjType != identifier)
            return damaged(QStringLiteral("Shape %1 of %2 in the symbol file %3 was listed as type %4 but its "
                                          "record says type %5.")
                               .arg(i + 1)
                               .arg(n)
                               .arg(path)
                               .arg(identifier)
                               .arg(shape->m_nObjType));
    }
    shapes.append(read);
    return finish(true);
}
