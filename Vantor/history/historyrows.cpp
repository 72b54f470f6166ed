/*
 * Writes a batch by running whole transactions until one commits, the database fails or no rows
 * remain. One pass tries all the remaining rows and sorts the result into an Outcome, and the loop
 * in WriteHistoryRows acts on it. A refused row rolls back the rows before it too, so they are
 * executed again in the next pass: five rows with two refused ones take three passes.
 */
#include "Vantor/history/historyrows.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace
{
// SQLite result codes that blame the statement or the row, not the file:
// trying again cannot help them.
bool blamesTheRow(const QSqlError &error)
{
    // SQLite's extended codes keep the primary code in the low byte: 2067, a unique constraint,
    // masks to 19. A code that is no number counts as a failure of the database.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return false;
    switch (code) {
    case 1:   // SQLITE_ERROR: no such table or column
    case 18:  // SQLITE_TOOBIG
    case 19:  // SQLITE_CONSTRAINT
    case 20:  // SQLITE_MISMATCH
    case 25:  // SQLITE_RANGE
        return true;
    default:
        return false;
    }
}

enum class Outcome { Written, RowRefused, StatementRefused, Failed };

Outcome writeOnce(QSqlDatabase &db, const QString &statement, const QList<QVariantList> &rows,
                  int &failedRow, QSqlError &error)
{
    if (!db.isOpen() || !db.transaction()) {
        error = db.lastError();
        return Outcome::Failed;
    }
    Outcome outcome = Outcome::Written;
    {
        // The block destroys the query before the commit or rollback, so no statement is still
        // open on the connection then.
        QSqlQuery query(db);
        if (!query.prepare(statement)) {
            error = query.lastError();
            outcome = blamesTheRow(error) ? Outcome::StatementRefused : Outcome::Failed;
        }
        for (int i = 0; outcome == Outcome::Written && i < rows.size(); ++i) {
            for (const QVariant &value : rows.at(i))
                query.addBindValue(value);
            if (!query.exec()) {
                error = query.lastError();
                failedRow = i;
                outcome = blamesTheRow(error) ? Outcome::RowRefused : Outcome::Failed;
            }
        }
    }
    if (outcome == Outcome::Written && db.commit())
        return outcome;
    // The commit's error text is taken before the rollback can replace it.
    if (outcome == Outcome::Written) {
        error = db.lastError();
        outcome = Outcome::Failed;
    }
    db.rollback();
    return outcome;
}
}

bool WriteHistoryRows(const QSqlDatabase &database, const QString &statement, QList<QVariantList> rows,
                      const RefusedRow &refused, QString *error)
{
    QSqlDatabase db = database;
    while (!rows.isEmpty()) {
        int failedRow = -1;
        QSqlError failure;
        switch (writeOnce(db, statement, rows, failedRow, failure)) {
        case Outcome::Written:
            return true;
        case Outcome::StatementRefused:
            // No row can pass a statement that does not prepare, so all get the same text and the
            // batch is finished.
            for (const QVariantList &row : qAsConst(rows)) {
                if (refused)
                    refused(row, failure.text());
            }
            return true;
        case Outcome::RowRefused:
            if (refused)
                refused(rows.at(failedRow), failure.text());
            // The list shrinks by one on each such pass, which is what ends the loop.
            rows.removeAt(failedRow);
            break;
        case Outcome::Failed:
            if (error)
                *error = failure.text();
            return false;
        }
    }
    return true;
}
