#pragma once

// A tag table as the variable manager's model lays it out for the bulk
// changes: row n is tag n, column 0 holds the tag itself at role 256. The
// texts are read from the tags at each call, so a view shows a change when
// it next draws. A null entry is a row without a tag.

#include "Vantor/core/gvparamobj.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QList>

class TagRowsModel : public QAbstractTableModel
{
public:
    enum { TagRole = Qt::UserRole, Columns = 4 };

    explicit TagRowsModel(const QList<CGVParamObj *> &tags, QObject *parent = nullptr)
        : QAbstractTableModel(parent), m_tags(tags)
    {
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_tags.size();
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Columns;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_tags.size())
            return QVariant();
        const CGVParamObj *tag = m_tags.at(index.row());
        if (role == TagRole)
            return index.column() == 0 && tag ? QVariant::fromValue(const_cast<CGVParamObj *>(tag)) : QVariant();
        if (role != Qt::DisplayRole || !tag)
            return QVariant();
        static const char *const valueTypes[] = {"bool", "Text", "int", "float", "double"};
        switch (index.column()) {
        case 0:
            return tag->m_strName;
        case 1:
            return tag->m_Value.nKind >= 0 && tag->m_Value.nKind <= 4
                       ? QString::fromLatin1(valueTypes[tag->m_Value.nKind])
                       : QString();
        case 2:
            return tag->m_nKind == 0 ? QStringLiteral("Real Time")
                   : tag->m_nKind == 1 ? QStringLiteral("Global") : QStringLiteral("System");
        default:
            return tag->m_bSaveData ? QStringLiteral("Data Save") : QString();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    QList<CGVParamObj *> m_tags;
};
