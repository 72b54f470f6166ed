#include "Panelwright/panels/qsciscilistbox.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/myobj.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtTest/QtTest>

// The completion rows beside the objects the runtime gives its scripts: the
// member names a row offers that the runtime's object does not answer to.
// The rows stay as they are; this records the gap (none today), so that a
// change on either side shows here.
class tst_CompletionListRuntime : public QObject
{
    Q_OBJECT

private slots:
    void rowsTheRuntimeLacks_data();
    void rowsTheRuntimeLacks();
};

namespace {

// What a script can call or read on objects of that class.
QSet<QString> scriptNames(const QMetaObject &meta)
{
    QSet<QString> names;
    for (int i = 0; i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() == QMetaMethod::Public && method.methodType() != QMetaMethod::Constructor)
            names.insert(QString::fromLatin1(method.name()));
    }
    for (int i = 0; i < meta.propertyCount(); ++i)
        names.insert(QString::fromLatin1(meta.property(i).name()));
    return names;
}

// The member name a row inserts: up to its parameter list.
QString memberName(const QString &row)
{
    const QString inserted = QsciSciListBox::insertionText(row);
    const int paren = inserted.indexOf(QLatin1Char('('));
    return paren < 0 ? inserted : inserted.left(paren);
}

} // namespace

void tst_CompletionListRuntime::rowsTheRuntimeLacks_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("lacking");

    QTest::newRow("app: MYObj") << QsciSciListBox::applicationMembers() << "MYObj" << 86
                                << QStringList{};
    QTest::newRow("form: GraphPage") << QsciSciListBox::pageMembers() << "GraphPage" << 52
                                     << QStringList{};
    QTest::newRow("variable: CHMIVarHost") << QsciSciListBox::variableMembers() << "CHMIVarHost"
                                           << 3 << QStringList{};
}

void tst_CompletionListRuntime::rowsTheRuntimeLacks()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, className);
    QFETCH(int, count);
    QFETCH(QStringList, lacking);

    QCOMPARE(rows.size(), count);
    QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), count);
    const QMetaObject *meta = className == QLatin1String("MYObj")       ? &MYObj::staticMetaObject
                              : className == QLatin1String("GraphPage") ? &GraphPage::staticMetaObject
                                                                        : &CHMIVarHost::staticMetaObject;
    QCOMPARE(QString::fromLatin1(meta->className()), className);
    const QSet<QString> names = scriptNames(*meta);
    QVERIFY(!names.contains(QStringLiteral("NoSuchMember")));
    QStringList missing;
    for (const QString &row : rows) {
        const QString name = memberName(row);
        QVERIFY(!name.isEmpty());
        if (!names.contains(name))
            missing << name;
    }
    QCOMPARE(missing, lacking);
}

QTEST_MAIN(tst_CompletionListRuntime)
#include "tst_completionlist_runtime.moc"
