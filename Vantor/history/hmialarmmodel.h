#ifndef VANTOR_HISTORY_HMIALARMMODEL_H
#define VANTOR_HISTORY_HMIALARMMODEL_H

#include "Vantor/history/gvpwarningdata.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QPointer>

#include <functional>

class QAbstractItemView;

// The one model of the alarms raised in this run. It holds no records: its
// rows are the main window's alarm list, read on every request. Whoever
// appends to that list calls DoUpdate afterwards.
class CHMIAlarmModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Column { TimeColumn, ContentColumn, OperatorColumn, CurrentColumn, LimitColumn, TypeColumn,
                  ConfirmColumn, ColumnCount };

    static CHMIAlarmModel *instance();
    ~CHMIAlarmModel() override;

    // The list the rows come from; the main window hands in its own and
    // takes it back (null) before it goes. Does not create the model.
    static void SetAlarmList(QList<GVP_WARNINGDATA> *list);
    static QList<GVP_WARNINGDATA> *AlarmList();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The view whose selection confirm() confirms: the most recently made
    // alarm widget's table, null once that table is gone.
    void SetCurrentView(QAbstractItemView *view);
    QAbstractItemView *CurrentView() const;

    // Confirms the records shown in the rows selected in the view, mapped
    // through the view's proxy models to this model; one model reset.
    // Records confirmed before keep their first confirmation.
    void ConfirmSelected(QAbstractItemView *view);

    // Who confirms: the name of the operator logged on, asked at each
    // confirmation; none by default.
    using OperatorSource = std::function<QString()>;
    static void SetOperatorSource(const OperatorSource &source);

    // While held, DoUpdate only notes that a reset is due; the last release
    // does it, once. A new alarm reaches several refreshers in a row.
    void HoldResets();
    void ReleaseResets();

public slots:
    void DoUpdate();
    // The operator's clear: empties the list, after telling cleared.
    void clear();
    void confirm();

signals:
    // The ids of the records an operator has just confirmed or cleared.
    void confirmed(const QList<qint32> &ids);
    void cleared(const QList<qint32> &ids);

private:
    explicit CHMIAlarmModel(QObject *parent = nullptr);
    const GVP_WARNINGDATA *record(int row) const;

    QPointer<QAbstractItemView> m_pCurrentView;
    int m_nHeld = 0;
    bool m_bResetDue = false;
};

#endif
