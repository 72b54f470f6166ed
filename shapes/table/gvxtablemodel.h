#pragma once

#include "kernel/geometry/gvprect.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/igvpcellrange.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

class QDataStream;
class GVPCellCursor;
class GVPCellRange;
class GVXNewTableShape;
class GVXTableModel;

// One grid row: one cell per column, in column order.
class GVXTableRow : public QObject
{
public:
    GVXTableRow(GVXTableModel* model, qint32 index, qint32 columns);
    ~GVXTableRow() override;
    // Height, flags and name; not the index.
    GVXTableRow& operator=(const GVXTableRow& other);

    virtual GVPCell* getGVPCellByPosition(qint32 column, qint32 row) const;
    virtual GVPCellRange* getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const;
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    virtual bool Serialize(QDataStream& s, int storing);
    virtual QString getName() const { return m_strName; }
    virtual void setName(const QString& name) { m_strName = name; }

    // Count cells before index (past the end appends): taken from source,
    // or new ones coloured for this row.
    void insertColumns(qint32 index, qint32 count, GVPCell* const* source);
    void removeColumns(qint32 index, qint32 count);
    void dispose();
    void throwIfDisposed() const {}

    GVXTableModel* m_pModel;
    QVector<GVPRef<GVPCell>> m_aCells;
    qint32 m_nRow;
    qint32 m_nHeight = 30;
    qint32 m_bOptimalHeight = 1;
    qint32 m_bVisible = 1;
    qint32 m_bNewPage = 0;
    QString m_strName;

private:
    GVPCell* makeCell() const;
};

// One grid column; its cells live in the rows.
class GVXTableColumn : public QObject
{
public:
    GVXTableColumn(GVXTableModel* model, qint32 index);
    // Width and flags; not the index, not the name.
    GVXTableColumn& operator=(const GVXTableColumn& other);

    virtual GVPCell* getGVPCellByPosition(qint32 column, qint32 row) const;
    virtual GVPCellRange* getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom) const;
    virtual QString getName() const { return m_strName; }
    virtual void setName(const QString& name) { m_strName = name; }
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    // The name is not part of the record.
    virtual bool Serialize(QDataStream& s, int storing);

    void dispose() { m_pModel = nullptr; }
    void throwIfDisposed() const {}

    GVXTableModel* m_pModel;
    qint32 m_nColumn;
    qint32 m_nWidth = 30;
    qint32 m_bOptimalWidth = 1;
    qint32 m_bVisible = 1;
    qint32 m_bNewPage = 0;
    QString m_strName;
};

// The collection view of the model's rows.
class GVXTableRows : public QObject
{
public:
    explicit GVXTableRows(GVXTableModel* model) : m_pModel(model) {}
    virtual void insertByIndex(qint32 index, qint32 count);
    virtual void removeByIndex(qint32 index, qint32 count);
    virtual qint32 getCount() const;
    virtual GVXTableRow* getByIndex(qint32 index) const;
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    virtual bool hasElements() const { return getCount() != 0; }
    void dispose() { m_pModel = nullptr; }

    GVXTableModel* m_pModel;
};

// The collection view of the model's columns.
class GVXTableColumns : public QObject
{
public:
    explicit GVXTableColumns(GVXTableModel* model) : m_pModel(model) {}
    virtual void insertByIndex(qint32 index, qint32 count);
    virtual void removeByIndex(qint32 index, qint32 count);
    virtual qint32 getCount() const;
    virtual GVXTableColumn* getByIndex(qint32 index) const;
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    virtual bool hasElements() const { return getCount() != 0; }
    void dispose() { m_pModel = nullptr; }

    GVXTableModel* m_pModel;
};

// The grid of a table. Every row, column and cell it makes stays registered
// until the model is disposed, so undo can put the same objects back; a
// merged area keeps all its cells, the top-left one carrying the spans.
class GVXTableModel : public QObject, public IGVPCellRange
{
public:
    explicit GVXTableModel(GVXNewTableShape* owner);
    // A copy of model's grid, sizes and cells for owner.
    GVXTableModel(GVXNewTableShape* owner, const GVXTableModel* model);
    ~GVXTableModel() override;

    // Limits of a readable record, so that a damaged one fails before
    // anything is allocated.
    enum { MAX_READ_ROWS = 32767, MAX_READ_COLUMNS = 32767, MAX_READ_CELLS = 262144 };
    // The least bytes of a row, column and cell record.
    enum { MIN_ROW_RECORD = 20, MIN_COLUMN_RECORD = 16, MIN_CELL_RECORD = 96 };

    qint32 getLeft() const override { return 0; }
    qint32 getTop() const override { return 0; }
    qint32 getRight() const override { return getColumnCount(); }
    qint32 getBottom() const override { return getRowCount(); }
    virtual GVPCellCursor* createCursor();
    virtual GVPCellCursor* createCursorByRange(const IGVPCellRange* range);
    virtual GVPCellCursor* createCursorByRangeNew(qint32 left, qint32 top, qint32 right, qint32 bottom);
    virtual qint32 getRowCount() const { return m_aRows.size(); }
    virtual qint32 getColumnCount() const { return m_aColumns.size(); }
    virtual bool getGVPCellPos(const GVPCell* cell, qint32& column, qint32& row) const;
    virtual int AddRef() { return 0; }
    virtual int Release() { return 0; }
    virtual void dispose();
    virtual bool isModified() const { return m_bModified != 0; }
    virtual void setModified(bool modified) { m_bModified = modified ? 1 : 0; }
    virtual GVXTableColumns* getColumns();
    virtual GVXTableRows* getRows();
    virtual GVPCell* getGVPCellByPosition(qint32 column, qint32 row) const { return getGVPCell(column, row); }
    // A new range the caller owns, or none outside the grid.
    virtual GVPCellRange* getGVPCellRangeByPosition(qint32 left, qint32 top, qint32 right, qint32 bottom);
    virtual void lockBroadcasts() { ++m_nLockCount; }
    virtual bool unlockBroadcasts();
    // Reads (storing 0) or writes the model record. A damaged record fails
    // the read with GetLoadError set and the stream in an error state,
    // leaving the model empty.
    virtual bool Serialize(QDataStream& s, int storing);
    virtual void disposing();

    GVPCell* getGVPCell(qint32 column, qint32 row) const;
    GVXTableRow* getRow(qint32 index) const;
    GVXTableColumn* getColumn(qint32 index) const;
    void notifyModification() {}

    void init(qint32 columns, qint32 rows);
    void insertRows(qint32 index, qint32 count);
    void insertColumns(qint32 index, qint32 count);
    void removeRows(qint32 index, qint32 count);
    void removeColumns(qint32 index, qint32 count);
    void optimize();
    void merge(qint32 column, qint32 row, qint32 columnSpan, qint32 rowSpan);
    void UndoInsertRows(qint32 index, qint32 count);
    void UndoRemoveRows(qint32 index, const QVector<GVXTableRow*>& rows);
    void UndoInsertColumns(qint32 index, qint32 count);
    // cells holds the removed cells row by row, columns.size() per row.
    void UndoRemoveColumns(qint32 index, const QVector<GVXTableColumn*>& columns, const QVector<GVPCell*>& cells);
    void CreateFrom(const GVXTableModel* model);
    // A new registered cell from the owner shape, or none without one.
    GVPCell* createGVPCell();

    GVXNewTableShape* getOwner() const { return m_pOwner; }
    QString GetLoadError() const { return m_strLoadError; }
    // How many objects the registries hold; for checks of the lifetimes.
    int registeredCells() const { return m_aCellRegistry.size(); }
    int registeredRows() const { return m_aRowRegistry.size(); }
    int registeredColumns() const { return m_aColumnRegistry.size(); }

    GVPRect m_rcSnapshot;

private:
    void copyFrom(const GVXTableModel* model);
    void updateRows();
    void updateColumns();
    void clearAll(bool deleteObjects);
    bool readFailed(QDataStream& s, const QString& why);

    QVector<GVPRef<GVXTableRow>> m_aRows;
    QVector<GVPRef<GVXTableColumn>> m_aColumns;
    QList<CGVPNewTableCell*> m_aCellRegistry;
    QList<GVXTableRow*> m_aRowRegistry;
    QList<GVXTableColumn*> m_aColumnRegistry;
    GVXTableColumns* m_pColumnsView = nullptr;
    GVXTableRows* m_pRowsView = nullptr;
    GVXNewTableShape* m_pOwner;
    qint32 m_bModified = 0;
    qint32 m_bNotifyPending = 0;
    qint32 m_nLockCount = 0;
    QString m_strLoadError;

    friend class GVXTableRow;
};

// Inserts count empty entries before index, or appends them when index is
// past the end; returns where they went.
template <typename T>
qint32 xgvp_insert_range(QVector<T>& v, qint32 index, qint32 count)
{
    if (index < v.size()) {
        v.insert(index, count, T());
        return index;
    }
    const qint32 at = v.size();
    v.resize(at + count);
    return at;
}

template <typename T>
void xgvp_remove_range(QVector<T>& v, qint32 index, qint32 count)
{
    if (count <= 0 || index < 0 || index >= v.size())
        return;
    if (index + count >= v.size())
        v.resize(index);
    else
        v.remove(index, count);
}
