#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

class QString;

// `text` as a record table's cell gives it for `role`: the text for the
// display and edit roles, its size for the size hint, nothing otherwise.
QVariant RecordCellValue(const QString &text, int role);

// Records as a table of three columns, of which the second and the third
// can be edited. The model points at the records it shows and owns none of
// them, except the blank ones insertRows makes. Making and deleting records
// needs their whole class: each model's header declares its instance
// `extern template` and its source file makes it.
template <class Record>
class RecordTableModel : public QAbstractTableModel
{
public:
    static constexpr int kColumns = 3;

    explicit RecordTableModel(QObject *parent) : QAbstractTableModel(parent) {}
    ~RecordTableModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_records.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!index.isValid())
            return f;
        f |= Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (index.column() == 1 || index.column() == 2)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Drops the pointers only.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_records.size())
            return false;
        beginRemoveRows(QModelIndex(), row, row + count - 1);
        for (int i = 0; i < count; ++i)
            m_records.removeAt(row);
        endRemoveRows();
        return true;
    }

protected:
    // The record shown at a cell of this model, or null.
    Record *CellRecord(const QModelIndex &index) const
    {
        if (!index.isValid() || index.model() != this || index.row() >= m_records.size() || index.column() < 0
            || index.column() >= kColumns)
            return nullptr;
        return m_records.at(index.row());
    }
    Record *RecordAt(int row) const { return row >= 0 && row < m_records.size() ? m_records.at(row) : nullptr; }
    void AppendRecord(Record *record)
    {
        const int row = m_records.size();
        beginInsertRows(QModelIndex(), row, row);
        m_records.append(record);
        endInsertRows();
    }
    void ResetRecords(const QList<Record *> &records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    // Shows the record at the row and refreshes its cells; a row beyond the
    // end changes nothing.
    void SetRecord(int row, Record *record)
    {
        if (row < 0 || row >= m_records.size() || !record)
            return;
        m_records[row] = record;
        for (int column = 0; column < kColumns; ++column)
            emit dataChanged(index(row, column), index(row, column));
    }

private:
    QList<Record *> m_records;
    QList<Record *> m_made;
};

template <class Record>
RecordTableModel<Record>::~RecordTableModel()
{
    qDeleteAll(m_made);
}

template <class Record>
bool RecordTableModel<Record>::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || row > m_records.size() || count <= 0)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        auto *record = new Record;
        m_made.append(record);
        m_records.insert(row, record);
    }
    endInsertRows();
    return true;
}
