/*
 * Feeds damaged and extreme page data to the reader and checks that it ends in a clean yes or no.
 * Two loops share one pattern: an intact sample must read, mutated copies may read or fail and are
 * only counted, and truncated copies must fail. Whole files go through a temporary path on disk
 * and OpenDocument, single page records through a stream in memory. The random generators have
 * fixed seeds, so the random sequence is the same from run to run. The other tests pin the size
 * limit, on saving and on reading, and replay stored damaged files.
 */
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

    // Takes the bytes by value, so the caller's sample stays intact for the next round; rng comes
    // by reference and moves on, which gives successive rounds different random numbers.
    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng) { return FuzzKit::Mutate(std::move(bytes), rng); }

    // True when the page accepts the record. Model, page and buffer are local, so tearing down a
    // half-read page is part of what the callers exercise.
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
        // The result is not checked here; pageFiles opens the saved file before it mutates
        // anything.
        page->ReadData(s);
        auto* back = new CGVDrawShape;
        back->SetLineWidth(3);
        page->SetBackgroundObj(back);
        m.SaveDocument(path);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Overwrites path with bytes and opens it in a new model, so nothing carries over from the
    // previous input. The model is destroyed on return, also after a refused load.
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
        // If the intact sample did not open, refusals further down would prove nothing.
        QVERIFY(openFile(path, base));
        QRandomGenerator rng(17122026);
        int failed = 0;
        for (int i = 0; i < rounds(); ++i)
            failed += openFile(path, mutate(base, rng)) ? 0 : 1;
        // Prefixes of 0, 3, 6 and so on bytes, always shorter than the file; unlike a mutated
        // file, a cut one must be refused.
        for (int n = 0; n < base.size(); n += 3)
            QVERIFY(!openFile(path, base.left(n)));
        qInfo("%d of %d mutated files refused", failed, rounds());
    }

    // Sizes at the ends of the int range, as a damaged page brings them,
    // read without overflow (the sanitizer build stops on one): the page is
    // saved with sizes within the kernel's coordinates, and reads back.
    void extremeSizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("widthBack");
        QTest::addColumn<int>("heightBack");
        const int big = std::numeric_limits<int>::max();
        // -2147483648 has no positive counterpart in int, so negating it overflows.
        const int low = std::numeric_limits<int>::min();
        const int L = GVP_COORD_LIMIT;
        QTest::newRow("widest") << big << 500 << L << 500;
        QTest::newRow("tallest") << 500 << big << 500 << L;
        QTest::newRow("both largest") << big << big << L << L;
        QTest::newRow("most negative") << low << low << -L << -L;
        // One past the limit comes back as the limit, while the next row shows that both limits
        // themselves are kept.
        QTest::newRow("just past the limit") << L + 1 << 500 << L << 500;
        QTest::newRow("at the limit") << L << -L << L << -L;
        QTest::newRow("counts turned negative") << -16 << -16 << -16 << -16;
    }
    void extremeSizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QTemporaryDir dir;
        const QString path = dir.filePath("big.pvg");
        {
            // Inner scope: the writing model is gone before a second one opens the file, so the
            // sizes compared below can only come from disk.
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
        QFETCH(int, widthBack);
        QFETCH(int, heightBack);
        CGVDataModel m;
        QVERIFY2(m.OpenDocument(path), qPrintable(m.LoadError()));
        QCOMPARE(m.GetPageCount(), quint16(1));
        QCOMPARE(m.GetPage(0)->GetWdt(), widthBack);
        QCOMPARE(m.GetPage(0)->GetHgt(), heightBack);
    }

    // A page file whose page record holds a size past the limit (no writer
    // of ours makes one) is refused with its reason.
    void farSizeRefused()
    {
        CGVPage page;
        QBuffer in;
        in.setData(hexFixture("page_v1"));
        in.open(QIODevice::ReadOnly);
        QDataStream s(&in);
        QVERIFY(page.ReadData(s));
        // 777777 serves as a marker: written as a big-endian qint32 it is the bytes 00 0B DE 31,
        // which can be searched for in the record.
        page.SetSize(GVPSize(777777, 500));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            page.WriteData(out);
        }
        // The width, made one past the limit.
        QByteArray width;
        QDataStream(&width, QIODevice::WriteOnly) << qint32(777777);
        const int at = bytes.indexOf(width);
        // indexOf gives -1 when the marker is missing, which fails here too.
        QVERIFY(at > 0);
        QByteArray far;
        QDataStream(&far, QIODevice::WriteOnly) << qint32(GVP_COORD_LIMIT + 1);
        // Four bytes for four, so the fields after the width keep their offsets.
        bytes.replace(at, 4, far);
        CGVPage back;
        QBuffer farIn;
        farIn.setData(bytes);
        farIn.open(QIODevice::ReadOnly);
        QDataStream fs(&farIn);
        QVERIFY(!back.ReadData(fs));
        // arg() replaces both %1 with the limit.
        QVERIFY2(back.LoadError().contains(QStringLiteral("outside -%1 to %1").arg(GVP_COORD_LIMIT)),
                 qPrintable(back.LoadError()));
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
        // Every length from 0 to one byte short of the record; none of them may pass as a page.
        for (int n = 0; n < base.size(); ++n)
            QVERIFY(!readPage(base.left(n)));
        qInfo("%d of %d mutated records refused", failed, rounds());
    }
};

QTEST_MAIN(tst_PvgFuzz)
#include "tst_pvgfuzz.moc"
