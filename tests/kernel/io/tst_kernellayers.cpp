#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

// The kernel and the folders below it include only from themselves and the
// layers beneath: no file of theirs reaches up into the programs.
class tst_KernelLayers : public QObject
{
    Q_OBJECT

private slots:
    void includesPointDown_data();
    void includesPointDown();
};

void tst_KernelLayers::includesPointDown_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("allowed");
    QTest::newRow("portable Windows layer") << "platform" << QStringList{ "platform/" };
    QTest::newRow("expression parser") << "parser" << QStringList{ "parser/" };
    QTest::newRow("kernel") << "kernel" << QStringList{ "kernel/", "platform/" };
    QTest::newRow("shared shapes") << "shapes" << QStringList{ "shapes/", "kernel/", "platform/" };
}

void tst_KernelLayers::includesPointDown()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, allowed);
    // A project include names a path from the root; system and Qt headers
    // come in angle brackets, local ones without a folder.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+/[^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    const QString root = QStringLiteral(GV_SOURCE_DIR "/") + folder;
    QVERIFY(QDir(root).exists());
    QStringList wrong;
    int files = 0;
    QDirIterator it(root, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = include.globalMatch(text);
        while (m.hasNext()) {
            const QString target = m.next().captured(1);
            bool ok = false;
            for (const QString& a : allowed)
                ok = ok || target.startsWith(a);
            if (!ok)
                wrong << path.mid(int(qstrlen(GV_SOURCE_DIR)) + 1) + QStringLiteral(" -> ") + target;
        }
    }
    QVERIFY(files > 0);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_KernelLayers)
#include "tst_kernellayers.moc"
