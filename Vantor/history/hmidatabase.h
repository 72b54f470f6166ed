#ifndef VANTOR_HISTORY_HMIDATABASE_H
#define VANTOR_HISTORY_HMIDATABASE_H

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QSqlQuery;
class QDateTime;
class QImage;
class CDataUnit;
class CSaveEvent;

// The runtime's history file: fixed and dated tables in one SQLite file
// beside the runtime, plus the cursor that report and table shapes read.
// The object's connection and cursor belong to the thread that opened it;
// other threads get their own connection from database().
class CHMIDatabase : public QObject
{
    Q_OBJECT

public:
    CHMIDatabase();
    ~CHMIDatabase() override;

    virtual bool IsDBExit(const QString &connectionName);
    virtual bool OpenDB(const QString &baseName);
    virtual bool Close();
    virtual bool isOpen();
    virtual bool RemoveDB(const QString &connectionName);
    virtual bool Reconnect(const QString &baseName);
    virtual void createTables();
    virtual int createTable(const QString &table, const QStringList &names,
                            const QStringList &types, const QString &indexColumns);
    virtual bool insertOrUpdateRecord(const QString &table, const QStringList &columns,
                                      const QVariantList &values);
    virtual QString getFieldValue(const QString &column, int row);

    // Runs the statement on the object's connection and keeps its result as
    // the cursor.
    void RunSql(const QString &statement);
    // The same for statement text that comes from a page or a script: runs
    // on a read-only connection of its own with the values bound to the
    // statement's placeholders, so it can only read.
    void RunSqlReadOnly(const QString &statement, const QVariantList &values = {});

    int GetRecordCount();
    void MoveToFirst();
    void GoToPage(int row);
    void MoveToPrev();
    void MoveToNext();
    void MoveToLast();
    void GetAllRecords(int row, QStringList &values);
    int GetAllCols(QStringList &names);
    QImage getFieldImage(const QString &column, int row);
    QSqlQuery createQuery();
    // The object's own connection, for statements of the thread that opened it.
    const QSqlDatabase &Connection() const { return m_db; }
    bool beginTransaction();
    bool commitTransaction();
    bool rollbackTransaction();

    bool CreateDeviceTable();
    bool UpdateDeviceStatus(const QString &device, int status);
    bool CreateLastData();
    void UpdateLastData();
    bool CreateRealAnalogTable();
    bool ClearRealAnalogTable();

    // Dated tables and the report queries.
    bool CreateDayTable(int year, int month, int day);
    bool CreateMonthTable(int year, int month);
    bool CreateDayEvent(int year, int month, int day);
    int QueryDayTable(const QString &tag, int year, int month, int day, int type,
                      CDataUnit *records);
    int GetCurveData(const QString &tag, int year, int month, int day, CDataUnit *records);
    int GetMinuteData(const QString &tag, int year, int month, int day, CDataUnit *records);
    int GetHourData(const QString &tag, int year, int month, int day, CDataUnit *records);
    int GetMonthData(const QString &tag, int year, int month, CDataUnit *records);
    void GetUsedVol(const QString &tag, const QDateTime &start, const QDateTime &end,
                    float &result);
    bool GetDayUsedDataInMonth(const QString &tag, int year, int month, float *values);
    void GetMonthUsedData(const QString &tag, int year, int month, float &result);
    int GetDayEvent(int year, int month, int day, const QString &user, const QString &text,
                    CSaveEvent *events);
    QList<QStringList> QueryData(const QString &tag);
    QList<QStringList> GetTagData(const QString &tag, const QDateTime &start,
                                  const QDateTime &end);
    int GetTimeValue(const QDateTime &time, QStringList &names, float *values);

    // Writes one pass of the history writer (records of one table) as one
    // transaction on the given connection; records without a name are
    // skipped. False, with nothing written, when any insert fails.
    static bool WriteDataUnits(const QSqlDatabase &db, const QList<CDataUnit *> &pass);

    static QString DayTableName(int year, int month, int day);
    static QString MonthTableName(int year, int month);
    static QString EventTableName(int year, int month, int day);

    // Statement operations. Table and column names must name existing
    // tables and columns; a condition is SQL text whose "?" placeholders
    // take the condition values in order.
    bool getRecord(const QString &table, const QString &column, QString &result,
                   const QString &condition = QString(), const QVariantList &values = {});
    bool getRecord(const QString &table, const QStringList &columns, QStringList &result,
                   const QString &condition = QString(), const QVariantList &values = {});
    bool getRecord(const QString &table, const QString &column, QStringList &result,
                   const QString &condition = QString(), const QVariantList &values = {});
    bool getRecord(const QString &table, const QStringList &columns, QList<QStringList> &result,
                   const QString &condition = QString(), const QVariantList &values = {});
    int getLastInsertId(const QString &table);
    int getMaxId(const QString &table);
    int getRowCount(const QString &table, const QString &condition = QString(),
                    const QVariantList &values = {});
    void GetTableCols(const QString &table, QStringList &names);
    void GetAllTables(QStringList &names);
    void excSQL(const QString &statement, QList<QStringList> &rows);
    void excSQL(const QString &statement);
    bool setRecord(const QString &table, const QString &column, const QVariant &value,
                   const QString &condition = QString(), const QVariantList &values = {});
    bool setRecord(const QString &table, const QStringList &columns, const QVariantList &newValues,
                   const QString &condition = QString(), const QVariantList &values = {});
    bool insertRecord(const QString &table, const QStringList &columns,
                      const QVariantList &values, const QString &condition = QString());
    bool insertRecord(const QString &table, const QString &columns,
                      const QList<QVariantList> &tuples, const QString &condition = QString());
    bool copyRecord(const QString &source, const QString &target,
                    const QString &condition = QString(), const QVariantList &values = {});
    bool deleteRecord(const QString &table, const QString &condition = QString(),
                      const QVariantList &values = {});
    bool isContain(const QString &table);
    int IsTableExist(const QString &table);
    bool isExistTable(const QString &table);
    bool validateSqliteTable(const QString &table, QSqlQuery &query);
    QString escapeIdentifier(const QString &name) const;
    static QString selectQuery(const QString &unused, const QString &schema,
                               const QString &table, const QList<int> &tagIds,
                               const QDateTime &start, const QDateTime &end);

    // Per-thread connections cloned from one template connection.
    static void setDatabase(const QSqlDatabase &db, const QString &databaseName,
                            const QString &userName, const QString &password,
                            const QString &hostName, int port);
    static QSqlDatabase database();

    // Adds a runtime event; from another thread it reaches the host on the
    // application's thread.
    static void AddEvent(const QString &source, const QString &text, int code);

private:
    bool runCreate(const QString &statement);
    void addAlarmStateColumns();
    void replaceCursor(QSqlQuery *query);
    bool readableRow(int row);
    bool hasTable(const QString &table);
    bool hasColumns(const QString &table, const QStringList &columns);
    QString whereClause(const QString &condition) const;
    bool openReadOnly();
    void setFilePragmas();

    int m_nCurRow = 0;
    QString m_strConnName;
    QSqlDatabase m_db;
    QSqlQuery *m_pQuery = nullptr;
    // Remembered so that isOpen reopens the same file.
    QString m_strBaseName;
    QSqlDatabase m_roDb;
};

QString getRandomString(int length);
void FcreateFile(const QString &directory, const QString &fileName);

#endif
