/*
 * Runs a query in a separate Python process and hands the rows back as JSON on its standard
 * output; value() and tables() are short forms built on query().
 */
#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

// Reads a history file with Python's sqlite3 module, a reader that shares
// no code with the runtime. Each row comes back as texts; NULL is "None".
namespace PySqlite {

inline QList<QStringList> query(const QString &file, const QString &sql)
{
    // Every value is turned into a string first, because toString() below gives an empty text for
    // a JSON number. Floats go through repr, so 0.1 arrives as "0.1".
    static const char kScript[] =
        "import sqlite3, sys, json\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "rows = db.execute(sys.argv[2]).fetchall()\n"
        "print(json.dumps([[repr(v) if isinstance(v, float) else str(v) for v in r] for r in rows]))\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), file, sql});
    QList<QStringList> rows;
    // A failed run gives the same empty list as a query without rows; only the warning tells them
    // apart.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        qWarning("python: %s", python.readAllStandardError().constData());
        return rows;
    }
    const QJsonArray array = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    for (const QJsonValue &row : array) {
        QStringList values;
        for (const QJsonValue &value : row.toArray())
            values.append(value.toString());
        rows.append(values);
    }
    return rows;
}

inline QString value(const QString &file, const QString &sql)
{
    const QList<QStringList> rows = query(file, sql);
    // No row gives a null QString, while an SQL NULL gives "None".
    return rows.isEmpty() || rows.first().isEmpty() ? QString() : rows.first().first();
}

inline QStringList tables(const QString &file)
{
    QStringList names;
    for (const QStringList &row : query(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")))
        names.append(row.value(0));
    return names;
}

}
