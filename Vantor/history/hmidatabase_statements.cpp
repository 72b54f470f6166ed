#include "Vantor/history/hmidatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// Names of tables and columns come from callers and may come from outside:
// they are quoted and must exist; values and condition values are bound.

namespace
{
void fail(const QString &text)
{
    CHMIDatabase::AddEvent(QStringLiteral("Error"), text, 1002);
}

bool execBound(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QLatin1Char(','));
}

// A declared column type: words, optionally with a size such as (64) or (10,2).
bool validType(const QString &type)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]*(\\(\\s*\\d+\\s*(,\\s*\\d+\\s*)?\\))?$"));
    return pattern.match(type.trimmed()).hasMatch();
}

QStringList splitNames(const QString &text)
{
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names.append(part.trimmed());
    return names;
}
}

QString CHMIDatabase::escapeIdentifier(const QString &name) const
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool CHMIDatabase::hasTable(const QString &table)
{
    if (table.isEmpty())
        return false;
    QSqlQuery query(m_db);
    if (!execBound(query, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' "
                                         "AND name=? COLLATE NOCASE"), {table}))
        return false;
    return query.next() && query.value(0).toInt() > 0;
}

bool CHMIDatabase::hasColumns(const QString &table, const QStringList &columns)
{
    if (!hasTable(table))
        return false;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(escapeIdentifier(table))))
        return false;
    QStringList existing;
    while (query.next())
        existing.append(query.value(1).toString());
    for (const QString &column : columns) {
        if (!existing.contains(column, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

QString CHMIDatabase::whereClause(const QString &condition) const
{
    return condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
}

bool CHMIDatabase::getRecord(const QString &table, const QString &column, QString &result,
                             const QString &condition, const QVariantList &values)
{
    if (column.isEmpty() || !hasColumns(table, {column}))
        return false;
    QSqlQuery query(m_db);
    if (!execBound(query, QStringLiteral("select %1 from %2").arg(escapeIdentifier(column),
                                                                  escapeIdentifier(table))
                              + whereClause(condition), values))
        return false;
    if (query.next())
        result = query.value(0).toString();
    return true;
}

bool CHMIDatabase::getRecord(const QString &table, const QStringList &columns, QStringList &result,
                             const QString &condition, const QVariantList &values)
{
    QList<QStringList> rows;
    if (!getRecord(table, columns, rows, condition, values))
        return false;
    if (!rows.isEmpty())
        result.append(rows.first());
    return true;
}

bool CHMIDatabase::getRecord(const QString &table, const QString &column, QStringList &result,
                             const QString &condition, const QVariantList &values)
{
    if (column.isEmpty())
        return false;
    QList<QStringList> rows;
    if (!getRecord(table, QStringList{column}, rows, condition, values))
        return false;
    for (const QStringList &row : rows)
        result.append(row.first());
    return true;
}

bool CHMIDatabase::getRecord(const QString &table, const QStringList &columns,
                             QList<QStringList> &result, const QString &condition,
                             const QVariantList &values)
{
    if (columns.isEmpty() || !hasColumns(table, columns))
        return false;
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(escapeIdentifier(column));
    QSqlQuery query(m_db);
    if (!execBound(query, QStringLiteral("select %1 from %2").arg(quoted.join(QLatin1Char(',')),
                                                                  escapeIdentifier(table))
                              + whereClause(condition), values))
        return false;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < columns.size(); ++i)
            row.append(query.value(i).toString());
        result.append(row);
    }
    return true;
}

int CHMIDatabase::getLastInsertId(const QString &table)
{
    const QString statement = QStringLiteral("SELECT DISTINCT last_insert_rowid() as id FROM %1")
                                  .arg(escapeIdentifier(table));
    QSqlQuery query(m_db);
    if (!hasTable(table) || !query.exec(statement)) {
        fail(QStringLiteral("getLastInsertId: %1 failed! %2 ,error: %3!")
                 .arg(table, statement, query.lastError().text()));
        return 0;
    }
    int id = 0;
    while (query.next())
        id = query.value(QStringLiteral("id")).toInt();
    return id;
}

int CHMIDatabase::getMaxId(const QString &table)
{
    const QString statement = QStringLiteral("select MAX(id) as id from %1").arg(escapeIdentifier(table));
    QSqlQuery query(m_db);
    if (!hasTable(table) || !query.exec(statement)) {
        fail(QStringLiteral("getMaxId: %1 failed! %2 ,error: %3!")
                 .arg(table, statement, query.lastError().text()));
        return 0;
    }
    int id = 0;
    while (query.next())
        id = query.value(QStringLiteral("id")).toInt();
    return id;
}

int CHMIDatabase::getRowCount(const QString &table, const QString &condition,
                              const QVariantList &values)
{
    const QString statement = condition.isEmpty()
        ? QStringLiteral("SELECT COUNT(*) as nums FROM %1;").arg(escapeIdentifier(table))
        : QStringLiteral("SELECT COUNT(*) as nums FROM %1 WHERE %2").arg(escapeIdentifier(table), condition);
    QSqlQuery query(m_db);
    if (!hasTable(table) || !execBound(query, statement, values)) {
        fail(QStringLiteral("getRowCount: %1 failed! %2 ,error: %3!")
                 .arg(table, statement, query.lastError().text()));
        return 0;
    }
    return query.next() ? query.value(QStringLiteral("nums")).toInt() : 0;
}

void CHMIDatabase::GetTableCols(const QString &table, QStringList &names)
{
    if (!hasTable(table))
        return;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("select * from ") + escapeIdentifier(table)
                    + QStringLiteral(" LIMIT 0, 0")))
        return;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
}

void CHMIDatabase::GetAllTables(QStringList &names)
{
    names.append(m_db.tables(QSql::Tables));
}

void CHMIDatabase::excSQL(const QString &statement, QList<QStringList> &rows)
{
    rows.clear();
    AddEvent(QStringLiteral("Info"), QStringLiteral("DB sql:%1").arg(statement), 1003);
    QSqlQuery query(m_db);
    if (!query.exec(statement)) {
        fail(QStringLiteral("sql execute fail:(%1) sql:%2").arg(query.lastError().text(), statement));
        return;
    }
    while (query.next()) {
        const QSqlRecord record = query.record();
        QStringList row;
        for (int i = 0; i < record.count(); ++i)
            row.append(record.value(i).toString());
        rows.append(row);
    }
}

void CHMIDatabase::excSQL(const QString &statement)
{
    QList<QStringList> rows;
    excSQL(statement, rows);
}

bool CHMIDatabase::setRecord(const QString &table, const QString &column, const QVariant &value,
                             const QString &condition, const QVariantList &values)
{
    return setRecord(table, QStringList{column}, QVariantList{value}, condition, values);
}

bool CHMIDatabase::setRecord(const QString &table, const QStringList &columns,
                             const QVariantList &newValues, const QString &condition,
                             const QVariantList &values)
{
    if (columns.isEmpty() || columns.size() != newValues.size() || !hasColumns(table, columns))
        return false;
    QStringList sets;
    for (const QString &column : columns)
        sets.append(escapeIdentifier(column) + QStringLiteral("=?"));
    QSqlQuery query(m_db);
    return execBound(query, QStringLiteral("update %1 set %2").arg(escapeIdentifier(table),
                                                                   sets.join(QLatin1Char(',')))
                                + whereClause(condition),
                     newValues + values);
}

bool CHMIDatabase::insertRecord(const QString &table, const QStringList &columns,
                                const QVariantList &values, const QString &condition)
{
    return insertRecord(table, columns.join(QLatin1Char(',')), QList<QVariantList>{values}, condition);
}

bool CHMIDatabase::insertRecord(const QString &table, const QString &columns,
                                const QList<QVariantList> &tuples, const QString &condition)
{
    // An INSERT has no WHERE: a condition here is a caller's mistake.
    if (!condition.isEmpty()) {
        qDebug().noquote() << "insert record:" << table << "refused: a condition on an insert";
        return false;
    }
    const QStringList names = splitNames(columns);
    if (names.isEmpty() || tuples.isEmpty() || !hasColumns(table, names))
        return false;
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(escapeIdentifier(name));
    QStringList rows;
    QVariantList values;
    for (const QVariantList &tuple : tuples) {
        if (tuple.size() != names.size())
            return false;
        rows.append(QLatin1Char('(') + placeholders(names.size()) + QLatin1Char(')'));
        values += tuple;
    }
    QSqlQuery query(m_db);
    return execBound(query, QStringLiteral("insert into %1(%2) values %3 ")
                                .arg(escapeIdentifier(table), quoted.join(QLatin1Char(',')),
                                     rows.join(QLatin1Char(','))),
                     values);
}

bool CHMIDatabase::insertOrUpdateRecord(const QString &table, const QStringList &columns,
                                        const QVariantList &values)
{
    if (columns.isEmpty() || columns.size() != values.size()) {
        fail(QStringLiteral("insert record to %1 failed! keylist.count != valuelist.count").arg(table));
        return false;
    }
    QStringList quoted;
    for (const QString &column : columns)
        quoted.append(escapeIdentifier(column));
    const QString statement = QStringLiteral("replace into %1(%2) values(%3)")
                                  .arg(escapeIdentifier(table), quoted.join(QLatin1Char(',')),
                                       placeholders(columns.size()));
    QSqlQuery query(m_db);
    if (!hasColumns(table, columns) || !execBound(query, statement, values)) {
        fail(QStringLiteral("insert record to %1 failed! %2, error: %3")
                 .arg(table, statement, query.lastError().text()));
        return false;
    }
    return true;
}

bool CHMIDatabase::copyRecord(const QString &source, const QString &target,
                              const QString &condition, const QVariantList &values)
{
    if (source.isEmpty() || target.isEmpty()) {
        fail(QStringLiteral("copy record: form %1 to %2 failed!").arg(source, target));
        return false;
    }
    const QString statement = condition.isEmpty()
        ? QStringLiteral("insert into %1 select * from %2 ").arg(escapeIdentifier(target), escapeIdentifier(source))
        : QStringLiteral("insert into %1 select * from %2 where %3")
              .arg(escapeIdentifier(target), escapeIdentifier(source), condition);
    QSqlQuery query(m_db);
    if (!hasTable(source) || !hasTable(target) || !execBound(query, statement, values)) {
        fail(QStringLiteral("copy record: form %1 to %2 failed! %3 ,error: %4!")
                 .arg(source, target, statement, query.lastError().text()));
        return false;
    }
    return true;
}

bool CHMIDatabase::deleteRecord(const QString &table, const QString &condition,
                                const QVariantList &values)
{
    const QString statement = QStringLiteral("delete from %1").arg(escapeIdentifier(table))
                              + (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition);
    QSqlQuery query(m_db);
    if (!hasTable(table) || !execBound(query, statement, values)) {
        fail(QStringLiteral("delete record from %1 failed! %2, error: %3")
                 .arg(table, statement, query.lastError().text()));
        return false;
    }
    return true;
}

int CHMIDatabase::createTable(const QString &table, const QStringList &names,
                              const QStringList &types, const QString &indexColumns)
{
    if (table.isEmpty() || names.isEmpty() || names.size() != types.size())
        return 0;
    for (const QString &type : types) {
        if (!validType(type))
            return 0;
    }
    if (isContain(table)) {
        QSqlQuery info(m_db);
        info.exec(QStringLiteral("pragma table_info (%1)").arg(escapeIdentifier(table)));
        QStringList existing;
        while (info.next())
            existing.append(info.value(1).toString());
        int added = 0;
        for (int i = 0; i < names.size(); ++i) {
            if (existing.contains(names[i], Qt::CaseInsensitive))
                continue;
            QSqlQuery alter(m_db);
            if (!alter.exec(QStringLiteral("alter table %1 add column %2 %3")
                                .arg(escapeIdentifier(table), escapeIdentifier(names[i]), types[i]))) {
                fail(QStringLiteral("alter table: %1 failed! deatil: Failed or Exception").arg(table));
                return 0;
            }
            ++added;
        }
        return added > 0 ? 2 : 0;
    }
    QStringList columns;
    for (int i = 0; i < names.size(); ++i)
        columns.append(escapeIdentifier(names[i]) + QLatin1Char(' ') + types[i]);
    if (!indexColumns.isEmpty()) {
        QStringList quoted;
        for (const QString &name : splitNames(indexColumns))
            quoted.append(escapeIdentifier(name));
        columns.append(QStringLiteral("index(%1)").arg(quoted.join(QLatin1Char(','))));
    }
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("create table %1(%2)")
                        .arg(escapeIdentifier(table), columns.join(QLatin1Char(','))))) {
        fail(QStringLiteral("create table: %1 failed! deatil: %2!").arg(table, query.lastError().text()));
        return 0;
    }
    return 1;
}

void CHMIDatabase::createTables()
{
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("create table person (id integer primary key, firstname varchar(20), "
                              "lastname varchar(30), age integer)"));
}

bool CHMIDatabase::isContain(const QString &table)
{
    QSqlQuery query(m_db);
    if (!execBound(query, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' "
                                         "AND name=?"), {table}))
        return false;
    return query.next() && query.value(0).toInt() != 0;
}

int CHMIDatabase::IsTableExist(const QString &table)
{
    QSqlQuery query(m_db);
    if (!execBound(query, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' "
                                         "AND tbl_name=?"), {table})) {
        qDebug().noquote() << query.lastError().text();
        return -2;
    }
    if (query.next() && query.value(0).toInt() != 0)
        return 0;
    qDebug().noquote() << query.lastError().text();
    return -1;
}

bool CHMIDatabase::isExistTable(const QString &table)
{
    // Taken once per process, as the first caller saw the file.
    static const QStringList tables = m_db.tables(QSql::Tables);
    return tables.contains(table);
}

bool CHMIDatabase::validateSqliteTable(const QString &, QSqlQuery &query)
{
    query.exec(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name='[%1.%2]';"));
    bool result = true;
    if (query.next())
        result = query.value(QStringLiteral("exists")).toBool();
    query.finish();
    return result;
}

QString CHMIDatabase::selectQuery(const QString &, const QString &schema, const QString &table,
                                  const QList<int> &tagIds, const QDateTime &start,
                                  const QDateTime &end)
{
    // The names go into bracket quotes, which a "]" would end early.
    if (schema.contains(QLatin1Char(']')) || table.contains(QLatin1Char(']')))
        return QString();
    const QString full = QStringLiteral("[%1.%2]").arg(schema, table);
    QStringList conditions;
    if (start.isValid())
        conditions.append(QStringLiteral("time >= :from"));
    if (end.isValid())
        conditions.append(QStringLiteral("time <= :to"));
    if (!tagIds.isEmpty()) {
        QStringList ids;
        for (int i = 0; i < tagIds.size(); ++i)
            ids.append(QStringLiteral(":id%1").arg(i));
        conditions.append(QStringLiteral("%1.tag_id IN (%2)").arg(full, ids.join(QLatin1Char(','))));
    }
    QString statement = QStringLiteral("SELECT * FROM %1 LEFT JOIN [%2.tag] ON %1.tag_id = [%2.tag].id")
                            .arg(full, schema);
    if (!conditions.isEmpty())
        statement += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    statement += QStringLiteral(" ORDER BY time DESC");
    return statement;
}

void FcreateFile(const QString &directory, const QString &fileName)
{
    const QString previous = QDir::currentPath();
    QDir dir(directory);
    if (!dir.exists()) {
        qDebug().noquote() << QCoreApplication::translate("CHMIDatabase", "不存在该路径");
        dir.mkpath(QStringLiteral("."));
    }
    QDir::setCurrent(directory);
    qDebug().noquote() << QDir::currentPath();
    if (QFile::exists(fileName)) {
        qDebug().noquote() << QCoreApplication::translate("CHMIDatabase", "文件存在");
        QDir::setCurrent(previous);
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        qDebug().noquote() << QCoreApplication::translate("CHMIDatabase", "打开失败");
    file.close();
    QDir::setCurrent(previous);
    qDebug().noquote() << QDir::currentPath();
}
