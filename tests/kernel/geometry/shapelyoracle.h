#ifndef SHAPELYORACLE_H
#define SHAPELYORACLE_H

// Runs a shapely oracle script: the cases go in as one JSON array on stdin,
// the answers come back as one JSON object with an entry per case.

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

// Fails the running test unless the script answers every case.
inline void runShapelyOracle(const QString& script, const QJsonArray& cases, QJsonObject* answers)
{
    QProcess python;
    python.start("/usr/bin/python3", {script});
    QVERIFY2(python.waitForStarted(), "cannot start /usr/bin/python3");
    python.write(QJsonDocument(cases).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    *answers = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(answers->size(), cases.size());
}

// One row per oracle case, named by its id, carrying its index.
template <typename Cases>
void addOracleCaseRows(const Cases& cases)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases[i].id) << i;
}

#endif // SHAPELYORACLE_H
