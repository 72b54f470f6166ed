#ifndef GVPDXFFILE_H
#define GVPDXFFILE_H

#include "Panelwright/import/gvpdxfpoint.h"
#include "Panelwright/import/gvpdxfskipped.h"
#include "Panelwright/import/gvpdxftables.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

class QIODevice;
class CGVPDXFBasicEntity;
class CGVPDXFGroupReader;

// A box in drawing units; an empty box takes the first point it is given.
class CGVPDXFBox
{
public:
    CGVPDXFBox() { m_max.x = m_max.y = m_max.z = 1.0; }
    void AddPoint(const CGVPDXFPoint& p);

    bool m_empty = true;
    CGVPDXFPoint m_min;
    CGVPDXFPoint m_max;
};

class CGVPDXFBlock
{
public:
    CGVPDXFBlock() = default;
    ~CGVPDXFBlock();
    CGVPDXFBlock(const CGVPDXFBlock&) = delete;
    CGVPDXFBlock& operator=(const CGVPDXFBlock&) = delete;

    // Reads the header pairs and the entities up to "ENDBLK", "ENDSEC" or
    // "EOF", and leaves the reader on that pair.
    void Read(CGVPDXFGroupReader& reader);

    QByteArray m_name;
    CGVPDXFPoint m_base;
    CGVPDXFBasicEntity* m_pEntities = nullptr;
    CGVPDXFSkipped m_skipped;
    CGVPDXFBlock* m_pNext = nullptr;
};

// The BLOCKS section in file order; the first of two same-named blocks is
// the one found.
class CGVPDXFBlockList
{
public:
    CGVPDXFBlockList() = default;
    ~CGVPDXFBlockList();
    CGVPDXFBlockList(const CGVPDXFBlockList&) = delete;
    CGVPDXFBlockList& operator=(const CGVPDXFBlockList&) = delete;

    void Read(CGVPDXFGroupReader& reader);
    void Clear();
    CGVPDXFBlock* FindBlock(const QByteArray& name) const;

    CGVPDXFBlock* m_pBlocks = nullptr;

private:
    CGVPDXFBlock* m_pTail = nullptr;
    QHash<QByteArray, CGVPDXFBlock*> m_byName;
};

// A parsed ASCII DXF drawing.
class CGVPDXFFile
{
public:
    // Blocks inside blocks are measured this many levels deep.
    static const int MaxBlockDepth = 64;

    CGVPDXFFile() = default;
    ~CGVPDXFFile();
    CGVPDXFFile(const CGVPDXFFile&) = delete;
    CGVPDXFFile& operator=(const CGVPDXFFile&) = delete;

    // 1 when the drawing was read completely up to its "EOF" pair, else 0;
    // what was read until a failure is kept. The two numbers are handed to
    // the group reader, which does not use them. When the header gave no
    // extents that span an area, the entities' extents are taken.
    int Read(QIODevice* device, quint16 unused1, quint16 unused2);

    void ReadHeader(CGVPDXFGroupReader& reader);
    // Appends the entities up to "ENDBLK", "ENDSEC" or "EOF" to a list and
    // leaves the reader on that pair; those of unknown kinds outside paper
    // space are counted in skipped.
    static void ReadEntityList(CGVPDXFBasicEntity*& list, CGVPDXFGroupReader& reader,
                               CGVPDXFSkipped* skipped = nullptr);
    // Adds the points of a list's entities to a box. A block that is already
    // being measured, or lies deeper than MaxBlockDepth, adds nothing.
    void ComputeExtents(const CGVPDXFBasicEntity* list, CGVPDXFBox& box) const;

    CGVPDXFBox m_extents;
    CGVPDXFTables m_tables;
    CGVPDXFBlockList m_blocks;
    CGVPDXFBasicEntity* m_pEntities = nullptr;
    // The entity list's entities of kinds that were not read.
    CGVPDXFSkipped m_skipped;
    // Why the last Read returned 0, naming the line.
    QString m_error;

private:
    // Header extents that span no area or are "not set": the extents of a
    // drawing whose entities give none.
    CGVPDXFBox m_unsetExtents;

    struct ExtentsContext;
    void AddExtents(const CGVPDXFBasicEntity* list, CGVPDXFBox& box, ExtentsContext& ctx) const;
    const CGVPDXFBox* BlockBox(const CGVPDXFBlock* block, ExtentsContext& ctx) const;
};

#endif // GVPDXFFILE_H
