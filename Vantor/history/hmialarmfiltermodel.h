#ifndef VANTOR_HISTORY_HMIALARMFILTERMODEL_H
#define VANTOR_HISTORY_HMIALARMFILTERMODEL_H

#include <QtCore/QSortFilterProxyModel>

// An alarm widget's view of the alarm model: the filter text searches the
// time column; confirmed alarms can be hidden. Never sorts.
class CHMIAlarmFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit CHMIAlarmFilterModel(QObject *parent = nullptr);

    bool ShowWarnings() const { return m_bShowWarnings; }

public slots:
    void setShowWarnings(bool show);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool m_bShowWarnings = true;
};

#endif
