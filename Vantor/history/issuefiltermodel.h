#ifndef VANTOR_HISTORY_ISSUEFILTERMODEL_H
#define VANTOR_HISTORY_ISSUEFILTERMODEL_H

#include <QtCore/QSortFilterProxyModel>

// The issues a dock shows: text filter on the issue text, warnings can be
// hidden. Never sorts.
class IssueFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit IssueFilterModel(QObject *parent = nullptr);

    bool showWarnings() const { return m_bShowWarnings; }

public slots:
    void setShowWarnings(bool show);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_bShowWarnings = true;
};

#endif
