/*
 * Takes the bytes of a valid page file with nested groups, damages or shortens them, and loads the
 * result through a new model each time. A second path skips the page file: it assembles a list
 * stream of nested groups from a real empty group record and hands it to the list reader to find
 * the depth limit. The last test reaches the same limit through a saved document, so the reason
 * has to travel from the list up to the model.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include "tests/fuzzkit.h"

#include <QtTest/QtTest>

// Page files with nested groups, damaged at random, must fail cleanly or
// read, never crash; groups nested past the bound fail with a message.
// GV_FUZZ_ROUNDS sets the number of mutated files (default 300).
class tst_GVGroupPageFuzz : public QObject
{
    Q_OBJECT

private:
    static int rounds() { return FuzzKit::Rounds(300); }

    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng)
    {
        // The explicit length 4 keeps the zero bytes, since a plain C string would end at the
        // first one. Close to the end the array can grow: at offset size - 1 one byte is replaced
        // by four.
        return FuzzKit::Mutate(std::move(bytes), rng, [](QByteArray& b, int at, QRandomGenerator& r) {
            // a type id turned into a group's
            b.replace(at, qMin(4, b.size() - at), QByteArray("\x00\x00\x00\x01", 4));
            Q_UNUSED(r);
        });
    }

    // The recursion ends at depth 0, which holds a rectangle and a plain shape but no inner group.
    // nested(3) gives four groups, "level 3" down to "level 0", and 12 shapes counting the groups.
    static CGVGroupShape* nested(int depth)
    {
        auto* g = new CGVGroupShape;
        g->SetName(QStringLiteral("level %1").arg(depth));
        g->AddShape(new CGVRectShape(GVPRect(depth, depth, depth + 20, depth + 10)));
        if (depth > 0)
            g->AddShape(nested(depth - 1));
        auto* plain = new CGVDrawShape;
        plain->NbcSetSnapRect(GVPRect(0, 0, 5, 5));
        g->AddShape(plain);
        return g;
    }

    static QByteArray sampleFile(const QString& path)
    {
        CGVDataModel m;
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        page->InsertObject(nested(3));
        page->InsertObject(new CGVRectShape(GVPRect(100, 100, 140, 120)));
        page->InsertObject(nested(1));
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
        // The model is local, so whatever a failed load left in it is also destroyed in each
        // round.
        CGVDataModel m;
        const bool ok = m.OpenDocument(path) != 0;
        if (why)
            *why = m.LoadError();
        return ok;
    }

    static QByteArray recordOf(CGVDrawShape& shape)
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        shape.WriteData(s);
        return bytes;
    }

    // A shape list of one group nested depth times, built as bytes: the
    // writer would need as deep a stack as the reader.
    static QByteArray deepList(int depth)
    {
        CGVGroupShape empty;
        const QByteArray record = recordOf(empty);
        // The empty list's count sits before the two angles.
        const QByteArray head = record.left(record.size() - 12);
        // A record ends with a 4-byte count and two 4-byte angles. The tail keeps only the angles,
        // because child supplies the count.
        const QByteArray tail = record.right(8);
        QByteArray child;
        {
            QDataStream s(&child, QIODevice::WriteOnly);
            s << qint32(1) << qint32(100) << qint32(1);
        }
        QByteArray bytes = child;
        // Groups open from the outside in and close with their angles after the innermost record.
        // Depth 2 gives child, head, child, head, child, record, tail, tail: three groups, two of
        // them below the top.
        for (int i = 0; i < depth; ++i)
            bytes += head + child;
        bytes += record;
        for (int i = 0; i < depth; ++i)
            bytes += tail;
        return bytes;
    }

    static bool readList(const QByteArray& bytes, QString* why)
    {
        GVPObjList list;
        QDataStream s(bytes);
        const bool ok = list.Load(s, nullptr);
        *why = list.LoadError();
        // Unread bytes count as failure too, so a stream whose layout doesn't match the reader
        // can't pass as read.
        return ok && s.atEnd();
    }

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }

    void mutatedPageFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("groups.pvg");
        const QByteArray base = sampleFile(path);
        QVERIFY(openFile(path, base));
        for (quint32 seed : { 44u, 4401u, 20261217u }) {
            QRandomGenerator rng(seed);
            int failed = 0;
            // mutate works on its own copy of base, so damage doesn't pile up over the rounds. A
            // damaged file may still load, so refusals are only counted.
            for (int i = 0; i < rounds(); ++i)
                failed += openFile(path, mutate(base, rng)) ? 0 : 1;
            qInfo("seed %u: %d of %d mutated files refused", seed, failed, rounds());
        }
        // Proper prefixes of the file, starting with the empty one, must be refused. The full
        // length is never reached.
        for (int n = 0; n < base.size(); n += 7)
            QVERIFY(!openFile(path, base.left(n)));
    }

    void nestingBound_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("reads");
        QTest::newRow("255 below the top") << 255 << true;
        QTest::newRow("256 below the top") << 256 << false;
        QTest::newRow("hostile 20000") << 20000 << false;
    }

    void nestingBound()
    {
        QFETCH(int, depth);
        QFETCH(bool, reads);
        QString why;
        QCOMPARE(readList(deepList(depth), &why), reads);
        if (!reads)
            QVERIFY2(why.contains(QStringLiteral("nest deeper than 256")), qPrintable(why));
    }

    void deepFileNamesTheReason()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("deep.pvg");
        {
            CGVDataModel m;
            CGVPage* page = m.AllocPage(0);
            m.InsertPage(page);
            auto* top = new CGVGroupShape;
            CGVGroupShape* at = top;
            // With the top group this makes 301 nested groups, well past the bound. Saving must
            // succeed; only loading refuses the depth.
            for (int i = 0; i < 300; ++i) {
                auto* g = new CGVGroupShape;
                at->AddShape(g);
                at = g;
            }
            at->AddShape(new CGVRectShape(GVPRect(0, 0, 10, 10)));
            page->InsertObject(top);
            QVERIFY(m.SaveDocument(path));
        }
        CGVDataModel back;
        QVERIFY(!back.OpenDocument(path));
        QVERIFY2(back.LoadError().contains(QStringLiteral("nest deeper than 256")), qPrintable(back.LoadError()));
    }
};

QTEST_MAIN(tst_GVGroupPageFuzz)
#include "tst_gvgrouppagefuzz.moc"
