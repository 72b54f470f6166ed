/*
 * Feeds table records to the reader whole, cut short and mutated. records() collects the base
 * records, one written by seed() and two from hex fixtures, and hands the variants to readOne(),
 * which reads into a fresh shape and, if that works, lays the table out, looks up merges, areas
 * and edges and writes it again. Its checks end in qFatal(), because QVERIFY cannot be used in a
 * function that returns a value.
 */
#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include "tests/fuzzkit.h"

#include <QtTest/QtTest>

// Truncated and mutated table records must fail cleanly or read into a
// table that lays out, searches and writes again; never crash or run away.
// GV_FUZZ_ROUNDS sets the number of mutated records.
class tst_GVXTableFuzz : public QObject
{
    Q_OBJECT

private:
    static int rounds() { return FuzzKit::Rounds(300); }

    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng)
    {
        // Three zero bytes and one below 12 read as a number from 0 to 11 in QDataStream's default
        // byte order. The explicit length 3 matters, since a string constructor would stop at the
        // first zero. Near the end fewer than four bytes are replaced, so the record can grow.
        return FuzzKit::Mutate(std::move(bytes), rng, [](QByteArray& b, int at, QRandomGenerator& r) {
            // a small count or span, the most likely to read on
            b.replace(at, qMin(4, b.size() - at), QByteArray("\x00\x00\x00", 3) + char(r.bounded(12)));
        });
    }

    // Reads one record and works the table it gives; true when it read.
    static bool readOne(const QByteArray& bytes)
    {
        GVXNewTableShape shape;
        shape.SetTableRect(GVPRect(10, 10, 300, 200));
        GVXNewTableShapeImpl impl;
        impl.setOwner(&shape);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        if (!impl.Serialize(in, 0)) {
            if (impl.getRowCount() != 0 || impl.getColumnCount() != 0 || impl.GetLoadError().isEmpty())
                qFatal("a refused record left a table behind");
            return false;
        }
        GVXTableModel* m = impl.getModel();
        GVXTableLayouter* l = impl.getLayouter();
        GVPRect rect(0, 0, 400, 300);
        impl.LayoutTable(rect, true, true);
        for (int r = 0; r < m->getRowCount(); ++r) {
            for (int c = 0; c < m->getColumnCount(); ++c) {
                qint32 x = 0, y = 0;
                gvxFindMergeOriginx(m, c, r, x, y);
                GVPRect area;
                l->getGVPCellArea(GVPCellPos(c, r), area);
                l->isEdgeVisible(c, r, r % 2);
            }
        }
        // The range end is inclusive; a table without rows gives -1 there.
        std::unique_ptr<GVPCellCursor> all(m->createCursorByRangeNew(0, 0, m->getColumnCount() - 1,
                                                                    m->getRowCount() - 1));
        all->isMergeable();
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        if (!impl.Serialize(out, 1))
            qFatal("a read table did not write");
        return true;
    }

    static QByteArray seed()
    {
        GVXNewTableShape shape;
        shape.init(4, 3);
        GVXTableModel* m = shape.getTable();
        // merge() takes column, row, column span and row span: the first area covers columns 1 to
        // 2 of rows 0 to 1, the second columns 0 to 2 of row 2, so they do not overlap.
        m->merge(1, 0, 2, 2);
        m->merge(0, 2, 3, 1);
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                m->getGVPCell(c, r)->m_strText = QStringLiteral("c%1").arg(10 * c + r);
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        m->Serialize(out, 1);
        return bytes;
    }

private slots:
    void records()
    {
        QVector<QByteArray> bases { seed() };
        for (int v : { 1, 8 }) {
            QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/record_v%1.hex").arg(v));
            QVERIFY(f.open(QIODevice::ReadOnly));
            bases << QByteArray::fromHex(f.readAll().replace('\n', QByteArray()));
        }
        for (const QByteArray& base : qAsConst(bases)) {
            // The whole record must read first, otherwise the refusals of its prefixes would prove
            // nothing. The prefixes start with the empty one.
            QVERIFY(readOne(base));
            for (int n = 0; n < base.size(); n += 5)
                QVERIFY(!readOne(base.left(n)));
        }
        // A fixed seed repeats the same mutations in each run. A mutated record may still be
        // valid, so refusals are counted and not required.
        QRandomGenerator rng(77202612);
        int refused = 0;
        for (int i = 0; i < rounds(); ++i)
            refused += readOne(mutate(bases.at(i % bases.size()), rng)) ? 0 : 1;
        qInfo("%d of %d mutated records refused", refused, rounds());
    }
};

QTEST_MAIN(tst_GVXTableFuzz)
#include "tst_gvxtablefuzz.moc"
