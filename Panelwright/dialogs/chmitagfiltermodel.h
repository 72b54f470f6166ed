#pragma once

#include <QtCore/QSortFilterProxyModel>

// The variable manager's filter: the tags of one category, and of those
// the rows that match the search text.
class CHMITagFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CHMITagFilterModel(QObject *parent = nullptr);
    ~CHMITagFilterModel() override;

    // 0 real-time, 1 global, 2 system tags; any other mode shows all.
    int FilterMode() const { return m_nFilterMode; }
    // Filters again only when the mode changes.
    void SetFilterMode(int mode);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    qint32 m_nFilterMode = 0;
};
