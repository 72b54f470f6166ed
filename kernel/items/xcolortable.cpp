/*
 * Supplies the colour palettes and the built-in set of 92 colours. XColorTable::Create turns the
 * constant array into XColorEntry objects, keeping the array index as the table index. XColorList
 * shares the entry type but brings no colours of its own. GetStdColorTable hands out one shared
 * table for the process.
 */
#include "kernel/items/xcolortable.h"

#include "kernel/items/xpropertyentry.h"

namespace {

// The order matters: Create uses the position as the index and treats the first sixteen
// differently.
const GVPColor aStdColors[92] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x333333, 0x4C4C4C, 0x666666, 0x999999,
    0xB3B3B3, 0xCCCCCC, 0xD9D9D9, 0xE6E6E6, 0xE6E6FF, 0xFF3366, 0xDC2300, 0xB84700, 0xFF3333, 0xEB613D,
    0xB84747, 0xB80047, 0x99284C, 0x94006B, 0x94476B, 0x944794, 0x9966CC, 0x6B4794, 0x6B2394, 0x6B0094,
    0x5E11A6, 0x280099, 0x4700B8, 0x2300DC, 0x2323DC, 0x0047FF, 0x0099FF, 0x00B8FF, 0x99CCFF, 0x00DCFF,
    0x00CCCC, 0x23B8DC, 0x47B8B8, 0x33A3A3, 0x198A8A, 0x006B6B, 0x004A4A, 0x355E00, 0x5C8526, 0x7DA647,
    0x94BD5E, 0x00AE00, 0x33CC66, 0x3DEB3D, 0x23FF23, 0xE6FF00, 0xFFFF99, 0xFFFF66, 0xE6E64C, 0xCCCC00,
    0xB3B300, 0x808019, 0x666600, 0x4C1900, 0x663300, 0x804C19, 0x996633, 0xCC6633, 0xFF6633, 0xFF9966,
    0xFFCC99, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0x333366, 0x666699,
    0x9999CC, 0xCCCCFF,
};

} // namespace

XColorTable::XColorTable(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                         unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, false)
{
}

bool XColorTable::Create()
{
    // The sixteen basic colours are named empty, the rest not at all.
    for (long i = 0; i < 92; ++i) {
        // The table takes over the entry only when Insert succeeds; a refused entry is deleted
        // here.
        XColorEntry* pEntry = new XColorEntry(aStdColors[i], i < 16 ? QString(QLatin1String("")) : QString());
        if (!Insert(i, pEntry))
            delete pEntry;
    }
    // Success is judged by the total count, so a single refused entry on an empty table gives
    // false.
    return Count() == 92;
}

XColorTable* XColorTable::GetStdColorTable()
{
    // Initialised once, even with concurrent first calls, and never deleted, so the pointer stays
    // usable during shutdown.
    static XColorTable* pTable = new XColorTable(QString(), nullptr, 16, 16);
    return pTable;
}

XColorList::XColorList(const QString& path, GVBaseItemPool* pool, unsigned short initSize,
                       unsigned short resize)
    : XTypedPalette(path, pool, initSize, resize, false)
{
}

bool XColorList::Create()
{
    // There are no built-in entries to add, so the list is left unchanged.
    return false;
}
