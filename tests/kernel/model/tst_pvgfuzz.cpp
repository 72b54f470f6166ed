#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include "tests/kernel/items/fixture.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include "tests/fuzzkit.h"

#include <QtTest/QtTest>

#include <limits>

// Damaged page records must fail cleanly or read, never crash or hang.
// GV_FUZZ_ROUNDS sets the number of mutated inputs per seed (default 300).
class tst_PvgFuzz : public QObject
{
    Q_OBJECT

private:
    static int rounds() { return FuzzKit::Rounds(300); }

    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng) { return FuzzKit::Mutate(std::move(bytes), rng); }

    static bool readPage(const QByteArray& bytes)
    {
        CGVDataModel model;
        CGVPage page(&model);
        QBuffer buf;
        buf.setData(bytes);
        buf.open(QIODevice::ReadOnly);
        QDataStream s(&buf);
        return page.ReadData(s);
    }

    // A file of every record kind: layers, a master page, a page with
    // conditions, shapes and a background object.
    static QByteArray sampleFile(const QString& path)
    {
        CGVDataModel m;
        m.GetLayerAdmin().NewStandardLayer();
        m.GetLayerAdmin().NewLayer(QStringLiteral("Plain"));
        CGVPage* master = m.AllocPage(1);
        m.InsertMasterPage(master);
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        QBuffer buf;
        buf.setData(hexFixture("page_v1"));
        buf.open(QIODevice::ReadOnly);
        QDataStream s(&buf);
        page->ReadData(s);
        auto* back = new CGVDrawShape;
        back->SetLineWidth(3);
        page->SetBackgroundObj(back);
        m.SaveDocument(path);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    static bool openFile(const QString& path, const QByteArray& bytes, QString* why = nullptr)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        CGVDataModel m;
        const bool ok = m.OpenDocument(path) != 0;
        if (why)
            *why = m.LoadError();
        return ok;
    }

private slots:
    void pageFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pvg");
        const QByteArray base = sampleFile(path);
        QVERIFY(openFile(path, base));
        QRandomGenerator rng(17122026);
        int failed = 0;
        for (int i = 0; i < rounds(); ++i)
            failed += openFile(path, mutate(base, rng)) ? 0 : 1;
        for (int n = 0; n < base.size(); n += 3)
            QVERIFY(!openFile(path, base.left(n)));
        qInfo("%d of %d mutated files refused", failed, rounds());
    }

    // Sizes at the ends of the int range, as a damaged page brings them,
    // read without overflow (the sanitizer build stops on one) and kept.
    void extremeSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("reads");
        const int big = std::numeric_limits<int>::max();
        const int low = std::numeric_limits<int>::min();
        // Sizes past the kernel's coordinates are refused with the page.
        QTest::newRow("widest") << big << 500 << false;
        QTest::newRow("tallest") << 500 << big << false;
        QTest::newRow("both largest") << big << big << false;
        QTest::newRow("most negative") << low << low << false;
        QTest::newRow("just past the limit") << GVP_COORD_LIMIT + 1 << 500 << false;
        QTest::newRow("at the limit") << GVP_COORD_LIMIT << -GVP_COORD_LIMIT << true;
        QTest::newRow("counts turned negative") << -16 << -16 << true;
    }
    void extremeSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QTemporaryDir dir;
        const QString path = dir.filePath("big.pvg");
        {
            CGVDataModel m;
            CGVPage* page = m.AllocPage(0);
            m.InsertPage(page);
            QBuffer buf;
            buf.setData(hexFixture("page_v1"));
            buf.open(QIODevice::ReadOnly);
            QDataStream s(&buf);
            QVERIFY(page->ReadData(s));
            page->SetSize(GVPSize(width, height));
            QVERIFY(m.SaveDocument(path));
        }
        QFETCH(bool, reads);
        CGVDataModel m;
        QCOMPARE(m.OpenDocument(path) != 0, reads);
        if (!reads) {
            QVERIFY2(m.LoadError().contains(QStringLiteral("outside -%1 to %1").arg(GVP_COORD_LIMIT)),
                     qPrintable(m.LoadError()));
            return;
        }
        QCOMPARE(m.GetPageCount(), quint16(1));
        QCOMPARE(m.GetPage(0)->GetWdt(), width);
        QCOMPARE(m.GetPage(0)->GetHgt(), height);
    }

    // Damaged files the mutation loop found; each must read or be refused
    // with its reason, and tear down.
    void foundFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("reads");
        QTest::newRow("shape far across a very wide page") << "file_wide_page_far_shape" << false;
    }
    void foundFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, reads);
        QTemporaryDir dir;
        QString why;
        QCOMPARE(openFile(dir.filePath("found.pvg"), hexFixture(fixture.toLatin1().constData()), &why), reads);
        if (!reads)
            QVERIFY2(!why.isEmpty(), "refused without a reason");
    }

    void pageRecords_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("version 1 record") << "page_v1";
    }
    void pageRecords()
    {
        QFETCH(QString, fixture);
        const QByteArray base = hexFixture(fixture.toLatin1().constData());
        QVERIFY(readPage(base));
        QRandomGenerator rng(20261217);
        int failed = 0;
        for (int i = 0; i < rounds(); ++i)
            failed += readPage(mutate(base, rng)) ? 0 : 1;
        for (int n = 0; n < base.size(); ++n)
            QVERIFY(!readPage(base.left(n)));
        qInfo("%d of %d mutated records refused", failed, rounds());
    }
};

QTEST_MAIN(tst_PvgFuzz)
#include "tst_pvgfuzz.moc"
