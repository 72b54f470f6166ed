#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>
#include <QtGui/QIcon>

class CGVParamObj;
class CWorkSpaceObj;

// The project's tags as the variable manager's table: one row per tag of
// the project's list, in its order. The tags are the project's; the model
// never deletes one.
class TagIOTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // Column 0 holds the row's tag under this role (GVParamFromVariant
    // reads it back).
    enum { TagRole = Qt::UserRole };

    explicit TagIOTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // The project whose names a renamed tag must not take; without one
    // only the form of the name is checked.
    void SetProject(const CWorkSpaceObj *project) { m_pProject = project; }
    void SetTags(const QList<CGVParamObj *> &tags);
    void AppendTag(CGVParamObj *tag);
    void UpdateTag(int row, CGVParamObj *tag);

    CGVParamObj *Tag(int row) const { return row >= 0 && row < m_listTags.size() ? m_listTags.at(row) : nullptr; }
    const QList<CGVParamObj *> &Tags() const { return m_listTags; }

    // The cell texts of a tag, as the table shows them.
    static QString CellText(const CGVParamObj *tag, int column);

signals:
    // A new name was refused and the tag kept its old one.
    void nameRefused(const QString &why);

private:
    const CWorkSpaceObj *m_pProject = nullptr;
    QList<CGVParamObj *> m_listTags;
    QIcon m_iconRealTime;
    QIcon m_iconGlobal;
    QIcon m_iconSystem;
};
