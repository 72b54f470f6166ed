#ifndef VANTOR_HISTORY_DATABASEWRAPPER_H
#define VANTOR_HISTORY_DATABASEWRAPPER_H

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

class QThread;

// Hands every thread its own connection, cloned from one template, and
// releases it when the thread finishes: a Qt connection may only be used
// from the thread that opened it.
class DatabaseWrapper : public QObject
{
    Q_OBJECT

public:
    QSqlDatabase m_template;
    QMutex m_mutex;
    QMap<QThread *, QSqlDatabase> m_threads;
    qint64 m_nCounter = 0;
    QString m_strDatabaseName;
    QString m_strUserName;
    QString m_strPassword;
    QString m_strHostName;
    int m_nPort = 0;

    // The calling thread's connection; see CHMIDatabase::database().
    QSqlDatabase connection();

public slots:
    void onThreadFinished();
};

extern DatabaseWrapper *g_pGlobalDatabaseObj;
void releaseDatabase();

#endif
