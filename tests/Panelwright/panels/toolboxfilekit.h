/*
 * Builds toolbox symbols with known geometry and reduces symbols, pages and folders to values a
 * test can compare. GroupRecord and PageBytes both go through the global gfxCache, so each clears
 * it before refreshing its symbols. Inode and Tree read the disk, so a folder can be compared
 * before and after an operation.
 */
#pragma once

// Shared by the toolbox file tests: symbols of frames and ellipses, a page's
// bytes, a file's inode (a file replaced in one step gets a new one).

#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "tests/filebytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtGui/QIcon>

#include <sys/stat.h>

// A symbol of n frames (type 3) and one ellipse (type 4).
inline CGVToolBoxItem *MakeSymbol(const QString &caption, int frames, qint32 split = 0)
{
    auto *symbol = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), caption);
    symbol->m_strCaption = caption;
    symbol->m_strDescription = caption + QStringLiteral(" description");
    symbol->m_nSplit = split;
    symbol->setSizeHint(QSize(100, 90));
    CGVGroupShape *group = symbol->GetGroupShape();
    for (int i = 0; i < frames; ++i) {
        CGVDrawShape *frame = PVDraw()->MakeNewObject(100, 3, nullptr, nullptr);
        // Frames stand 20 apart and are 15 wide, so frame 2 runs from x 40 to 55 and neighbours
        // never touch.
        frame->NbcSetLogicRect(GVPRect(i * 20, 0, i * 20 + 15, 30));
        frame->SetBkColor(GVPColor(0x3366CC + i));
        frame->SetBrushType(1);
        group->AddShape(frame);
    }
    CGVDrawShape *ellipse = PVDraw()->MakeNewObject(100, 4, nullptr, nullptr);
    ellipse->NbcSetLogicRect(GVPRect(0, 40, 30, 60));
    group->AddShape(ellipse);
    symbol->setData(Qt::DecorationRole, QIcon(group->image(50, 50)));
    return symbol;
}

inline void FillPage(CGVToolBoxWnd &page)
{
    page.addItem(MakeSymbol(QStringLiteral("Pump"), 1));
    page.addItem(MakeSymbol(QStringLiteral("Temperature sensor"), 2, 1));
    page.addItem(MakeSymbol(QStringLiteral("Tank 10 chr"), 3));
}

// The group's record as a file holds it, its table built for it alone.
inline QByteArray GroupRecord(CGVToolBoxItem *symbol)
{
    gfxCache.ClearAll();
    // Has to come between the clear and Serialize: entries left by other symbols would otherwise
    // end up in the table.
    symbol->RefreshShape();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    gfxCache.Serialize(out, 1);
    symbol->GetGroupShape()->WriteData(out);
    gfxCache.ClearAll();
    return bytes;
}

inline QByteArray PageBytes(CGVToolBoxWnd &page)
{
    gfxCache.ClearAll();
    // Refreshes from the last symbol to the first, so they reach the cache in the reverse of page
    // order.
    for (int i = page.count() - 1; i >= 0; --i)
        if (auto *symbol = dynamic_cast<CGVToolBoxItem *>(page.item(i)))
            symbol->RefreshShape();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    page.WriteData(out, page.count());
    return bytes;
}

inline QByteArray HexFixture(const QString &path)
{
    QByteArray text = FileBytes(path);
    // A fixture may be laid out in columns and lines: "0A 1B\n2C" becomes three bytes.
    text.replace(' ', QByteArray()).replace('\n', QByteArray());
    return QByteArray::fromHex(text);
}

inline quint64 Inode(const QString &path)
{
    struct stat st {};
    // A path that stat cannot read gives 0.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Everything below a folder: relative name, size and inode.
inline QStringList Tree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QStringLiteral("%1 %2 %3").arg(QDir(folder).relativeFilePath(path)).arg(QFileInfo(path).size())
                   .arg(Inode(path));
    }
    // QDirIterator promises no order, so two listings are comparable only once sorted.
    out.sort();
    return out;
}
