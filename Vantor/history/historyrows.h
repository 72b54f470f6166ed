#ifndef VANTOR_HISTORY_HISTORYROWS_H
#define VANTOR_HISTORY_HISTORYROWS_H

#include <QtCore/QList>
#include <QtCore/QVariant>

#include <functional>

class QSqlDatabase;
class QString;

// Writes rows into one table as one transaction over one prepared insert.
// A row the database refuses for its own content (no such table, a
// constraint, a value it cannot take) is handed to `refused` with the
// database's error text and left out, and the others are written again.
// False, with nothing written, when the database itself fails (busy, full,
// I/O, closed); `error` then holds its text.
using RefusedRow = std::function<void(const QVariantList &row, const QString &error)>;
bool WriteHistoryRows(const QSqlDatabase &db, const QString &statement, QList<QVariantList> rows,
                      const RefusedRow &refused, QString *error = nullptr);

#endif
