// The dictionary the build puts beside the runtime program, read back with
// Python's sqlite3 and with the runtime's own driver.

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

// The build defines GV_SOURCE_DIR as a string literal, which is joined to the path at compile
// time. The list and the script are therefore read from the source tree, while PINYIN_DB names the
// built database.
const QString WordList = QStringLiteral(GV_SOURCE_DIR "/Vantor/app/dict/pinyin.txt");
const QString Script = QStringLiteral(GV_SOURCE_DIR "/Vantor/app/dict/makepydb.py");

// Key and words of every entry of the word list.
QList<QPair<QString, QString>> readWordList()
{
    // A list that can't be opened gives no rows rather than an error; the minimum size checked in
    // builtBesideTheProgram turns that into a failure.
    QList<QPair<QString, QString>> rows;
    QFile file(WordList);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A run of spaces or tabs counts as one separator: "ni  你 泥" gives the key "ni" and the
        // words "你 泥". The line is trimmed before this, so the first part is never empty.
        QStringList parts = line.split(QRegularExpression(QStringLiteral("\\s+")));
        const QString key = parts.takeFirst();
        rows.append({key, parts.join(QLatin1Char(' '))});
    }
    return rows;
}

// Waits up to a minute for the interpreter and returns its standard output decoded as UTF-8.
// Standard error is not part of the result, so the exit code is what tells a refusal.
QString python(const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"), arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class tst_PinyinDictionary : public QObject
{
    Q_OBJECT

private slots:
    void builtBesideTheProgram();
    void lookupsThroughTheDriver_data();
    void lookupsThroughTheDriver();
    void scriptRefusesBadLines_data();
    void scriptRefusesBadLines();
};

void tst_PinyinDictionary::builtBesideTheProgram()
{
    QVERIFY(QFile::exists(QStringLiteral(PINYIN_DB)));
    const auto expected = readWordList();
    // Without this floor, an unread list and an empty dump would compare equal and the loop below
    // would check nothing.
    QVERIFY(expected.size() >= 200);
    // Python's sqlite3 reads the rows in the order of the list.
    const QString dump = python(
        {QStringLiteral("-c"),
         QStringLiteral("import sqlite3,sys\n"
                        "db = sqlite3.connect('file:' + sys.argv[1] + '?mode=ro', uri=True)\n"
                        "for k, w in db.execute('select pinyin, word from pinyin order by rowid'):\n"
                        "    sys.stdout.buffer.write((k + '\\t' + w + '\\n').encode())\n"),
         QStringLiteral(PINYIN_DB)});
    // The script writes encoded bytes, so the text does not depend on the locale. Each row ends
    // with a newline, and the empty piece after the last one is skipped to keep the count equal to
    // the number of rows.
    const QStringList lines = dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expected.size());
    const QRegularExpression key(QStringLiteral("^[a-z]+$"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList columns = lines.at(i).split(QLatin1Char('\t'));
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns.at(0), expected.at(i).first);
        QCOMPARE(columns.at(1), expected.at(i).second);
        QVERIFY2(key.match(columns.at(0)).hasMatch(), qPrintable(columns.at(0)));
        QVERIFY(!columns.at(1).contains(QStringLiteral("  ")));
    }
}

// The second column is the first word of the entry, not the whole entry. The unknown key expects
// the empty string that is left when the query finds no row.
void tst_PinyinDictionary::lookupsThroughTheDriver_data()
{
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<QString>("first");
    QTest::newRow("a character") << "zhong" << "中";
    QTest::newRow("a word") << "yunxing" << "运行";
    QTest::newRow("two words") << "shijian" << "时间";
    QTest::newRow("unknown key") << "xyz" << QString();
}

void tst_PinyinDictionary::lookupsThroughTheDriver()
{
    QFETCH(QString, pinyin);
    QFETCH(QString, first);
    {
        // The connection and the query live in this inner block so that both are gone before
        // removeDatabase, which Qt requires to be called with no open query on the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dict"));
        db.setDatabaseName(QStringLiteral(PINYIN_DB));
        // The options take effect when the connection is opened, so they have to be set before
        // open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("select [word] from [pinyin] where [pinyin]=?")));
        query.addBindValue(pinyin);
        QVERIFY(query.exec());
        QString found;
        if (query.next())
            found = query.value(0).toString().section(QLatin1Char(' '), 0, 0);
        QCOMPARE(found, first);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dict"));
}

// The good list also holds a comment and an empty line, so both must be passed over without an
// error. Each of the other lists has a single bad line.
void tst_PinyinDictionary::scriptRefusesBadLines_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("good") << QByteArray("# note\n\nni 你 泥\n") << 0;
    QTest::newRow("upper-case key") << QByteArray("Ni 你\n") << 1;
    QTest::newRow("key without words") << QByteArray("ni\n") << 1;
    QTest::newRow("quote in the key") << QByteArray("n'i 你\n") << 1;
}

void tst_PinyinDictionary::scriptRefusesBadLines()
{
    QFETCH(QByteArray, list);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("words.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(list);
    // Closing flushes the list to disk before the script, a separate process, reads it.
    file.close();
    const QString out = dir.filePath(QStringLiteral("py.db"));
    int code = -1;
    python({Script, file.fileName(), out}, &code);
    QCOMPARE(code, exitCode);
    // The temporary folder is new for each row, so a database found here was written by this run.
    // It must exist exactly when the list is accepted, and the ".part" name must be gone in both
    // cases.
    QCOMPARE(QFile::exists(out), exitCode == 0);
    QVERIFY(!QFile::exists(out + QStringLiteral(".part")));
}

QTEST_MAIN(tst_PinyinDictionary)
#include "tst_pinyindictionary.moc"
