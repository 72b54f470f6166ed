/*
 * Declares the one shared list of issues, which fills itself through its slots and is read through
 * the usual model interface.
 */
#ifndef VANTOR_HISTORY_ISSUESMODEL_H
#define VANTOR_HISTORY_ISSUESMODEL_H

#include "Vantor/history/issue.h"
#include "Vantor/history/rangeset.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QVector>

// The reported issues, oldest first; a repeated report bumps the count of
// the issue already listed.
class IssuesModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static IssuesModel *instance();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Takes row numbers of this model, not of a filter model on top of it.
    void removeIssues(const RangeSet<int> &rows);
    // Takes issue ids, which do not shift when rows go.
    void removeIssues(const QList<qint32> &ids);

public slots:
    void addIssue(const Issue &issue);
    void removeIssuesWithContext(const void *context);
    void clear();

private:
    // Private, so that instance() hands out the sole model.
    explicit IssuesModel(QObject *parent = nullptr);

    QVector<Issue> m_issues;
};

#endif
