#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>

#include <functional>

class CGVDrawShape;
class FANY;
class Property;

// The rows of the property editor: an invisible root, one top row for the
// shape and one child row per property id, in two columns (name, value).
// Edits go to the page editor through the writer the designer installs.
class QPropertyModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Hands a value and its property id to the current page editor.
    using Writer = std::function<void(const FANY &value, int id)>;
    // Opens (true) and closes (false) the undo step of one editor opening.
    using EditSession = std::function<void(bool open)>;

    explicit QPropertyModel(QObject *parent = nullptr);
    ~QPropertyModel() override;

    void Clear();
    void AddShape(CGVDrawShape *shape);

    void SetWriter(const Writer &writer, const EditSession &session);
    void Write(const FANY &value, int id) const;
    void BeginEdit();
    void EndEdit();

    // The description of the id, "" when the table has none.
    QString Description(int id) const { return m_descriptionById.value(id); }
    const QList<int> &LeadingIds() const { return m_leadingIds; }
    Property *Root() const { return m_pRoot; }
    // The row of the index, the root for an invalid one.
    Property *RowOf(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QModelIndex buddy(const QModelIndex &index) const override;

    // The value as the value column and the editors' commits write it.
    static QString ValueText(const FANY &value);

private:
    QList<QPair<int, QString>> m_descriptions;
    QHash<int, QString> m_descriptionById;
    QList<int> m_leadingIds;
    Property *m_pRoot = nullptr;
    Writer m_writer;
    EditSession m_session;
    bool m_editOpen = false;
};
