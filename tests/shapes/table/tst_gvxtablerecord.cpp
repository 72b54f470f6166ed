/*
 * Tests the binary record of a table model from several sides. write() turns a model into bytes
 * and read() loads bytes into a fresh implementation object; dump() lists a model's fields as
 * JSON, peer() has a Python script decode the same bytes to JSON, and agree() compares the two
 * listings. The tests build tables in memory, load stored fixtures of older versions, or craft
 * broken and half-empty records by hand. Writing sets the cells' version number, so a dump meant
 * to match a written record is taken after the write.
 */
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// The table model record: written and read back byte for byte, read from
// older versions, checked field by field against an independent Python
// reader, and damaged records refused.
class tst_GVXTableRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cellsGoColumnByColumn();
    void everyFieldRoundTrips();
    void fixtures_data();
    void fixtures();
    void coloursSurviveSaving();
    void columnNamesAreNotStored();
    void damagedRecords_data();
    void damagedRecords();
    void halfEmptyRecordsAreDropped_data();
    void halfEmptyRecordsAreDropped();

private:
    // Takes a non-const model because saving changes it: fixtures() sees a cell's version become 9
    // after a write. A failed write gives an empty array.
    static QByteArray write(GVXTableModel& m);
    // Reads bytes into impl for the shape; the stream status comes back.
    static bool read(GVXNewTableShape& shape, GVXNewTableShapeImpl& impl, const QByteArray& bytes,
                     QDataStream::Status* status = nullptr, qint64* consumed = nullptr);
    static QJsonObject dump(const GVXTableModel& m);
    QJsonObject peer(const QByteArray& bytes);
    static QString agree(const QJsonObject& peer, const QJsonObject& mine);
    static QByteArray fixture(int version);

    // Holds the files handed to the Python reader; QTemporaryDir removes them with the test
    // object.
    QTemporaryDir m_dir;
    // Owns the model that getTable() returns, so a model pointer taken from it is good only until
    // the next reset(). Tests that use it start with a reset and share no table.
    std::unique_ptr<GVXNewTableShape> m_shape;
};

void tst_GVXTableRecord::initTestCase()
{
    // When a check fails here, QtTest runs none of the test functions, so a missing interpreter
    // shows up once and not as a mismatch in every comparison.
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "the record peer runs on /usr/bin/python3");
}

QByteArray tst_GVXTableRecord::write(GVXTableModel& m)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    // The second argument picks the direction: 1 stores, 0 loads.
    if (!m.Serialize(out, 1))
        return QByteArray();
    return bytes;
}

bool tst_GVXTableRecord::read(GVXNewTableShape& shape, GVXNewTableShapeImpl& impl, const QByteArray& bytes,
                              QDataStream::Status* status, qint64* consumed)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    // The owner is set before loading, since the loaded table is laid out in that shape's
    // rectangle. Callers declare the shape before impl, so impl is destroyed first.
    impl.setOwner(&shape);
    const bool ok = impl.Serialize(in, 0);
    if (status)
        *status = in.status();
    // Reported after a failure too: damagedRecords() uses it to see how far the reader got before
    // it refused.
    if (consumed)
        *consumed = buffer.pos();
    return ok;
}

QByteArray tst_GVXTableRecord::fixture(int version)
{
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/record_v%1.hex").arg(version));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // The fixtures are hex text broken into lines. A file that can't be opened gives an empty
    // array, which fixtures() checks for before it reads anything.
    return QByteArray::fromHex(f.readAll().replace('\n', QByteArray()));
}

// The keys have to be spelled as the Python reader spells them, because agree() looks fields up by
// name. A column's name and a cell's m_strExpression are left out; tests that care about them
// check them directly. The key "expression" is the flag m_bExpression, not the text.
QJsonObject tst_GVXTableRecord::dump(const GVXTableModel& m)
{
    auto border = [](const CGVPTableCellBorder& b) {
        return QJsonObject { { "width", b.m_nWidth }, { "penWidth", b.m_nPenWidth }, { "style", b.m_eStyle } };
    };
    QJsonObject out { { "rows", m.getRowCount() }, { "columns", m.getColumnCount() } };
    QJsonArray rows, columns, cells;
    for (int r = 0; r < m.getRowCount(); ++r) {
        const GVXTableRow* row = m.getRow(r);
        rows.append(QJsonObject { { "height", row->m_nHeight }, { "optimal", row->m_bOptimalHeight },
                                  { "visible", row->m_bVisible }, { "newPage", row->m_bNewPage },
                                  { "name", row->m_strName } });
    }
    for (int c = 0; c < m.getColumnCount(); ++c) {
        const GVXTableColumn* col = m.getColumn(c);
        columns.append(QJsonObject { { "width", col->m_nWidth }, { "optimal", col->m_bOptimalWidth },
                                     { "visible", col->m_bVisible }, { "newPage", col->m_bNewPage } });
    }
    // Columns outside, rows inside: agree() pairs cells by index, so this order must be the order
    // of the record.
    for (int c = 0; c < m.getColumnCount(); ++c) {
        for (int r = 0; r < m.getRowCount(); ++r) {
            const GVPCell* x = m.getGVPCell(c, r);
            const CGVPCellRect& f = x->m_aFrame;
            const QJsonObject frame { { "left", border(f.m_aLeft) },
                                      { "right", border(f.m_aRight) },
                                      { "top", border(f.m_aTop) },
                                      { "bottom", border(f.m_aBottom) },
                                      { "rect", QJsonArray { f.left, f.top, f.right, f.bottom } },
                                      { "values", QJsonArray { f.m_aValues[0], f.m_aValues[1], f.m_aValues[2],
                                                               f.m_aValues[3] } } };
            cells.append(QJsonObject {
                { "col", c },
                { "row", r },
                { "version", x->m_nVersion },
                { "editMode", x->m_nEditMode },
                { "text", x->m_strText },
                { "reserved3", x->m_nReserved3 },
                { "fillType", x->m_nFillType },
                { "hatch", x->m_nHatch },
                { "hAlign", x->m_nHAlign },
                { "vAlign", x->m_nVAlign },
                { "reserved4", x->m_nReserved4 },
                { "faceName", x->m_strFaceName },
                { "pointSize", x->m_nPointSize },
                { "height", x->m_nHeight },
                { "weight", x->m_nWeight },
                { "italic", x->m_bItalic },
                { "underline", x->m_bUnderline },
                { "strikeOut", x->m_bStrikeOut },
                { "reserved5", x->m_nReserved5 },
                { "choice", x->m_strChoice },
                { "reserved1", x->m_nReserved1 },
                { "expression", x->m_bExpression },
                { "reserved2", x->m_nReserved2 },
                { "imageFile", x->m_strImageFile },
                { "string", x->m_strString },
                { "value", x->m_dValue },
                { "merged", x->m_bMerged },
                { "rowSpan", x->m_nRowSpan },
                { "colSpan", x->m_nColSpan },
                { "reservedString", x->m_strReserved },
                { "frame", frame },
                { "diagonal", x->m_bDiagonal },
                { "fill", qint32(quint32(x->m_crFill)) },
                { "pattern", qint32(quint32(x->m_crPattern)) },
                { "font", qint32(quint32(x->m_crFont)) },
            });
        }
    }
    // Colours went in as signed 32-bit numbers, so one with its top bit set would appear negative,
    // while 0x010203 is 66051.
    out.insert("rowRecords", rows);
    out.insert("columnRecords", columns);
    out.insert("cells", cells);
    return out;
}

// Returns an empty object for each kind of failure: the file can't be written, the script doesn't
// finish within 20 seconds or exits with an error, or its output isn't a JSON object. agree()
// reports an empty object as a mismatch, so a broken peer can't pass for agreement.
QJsonObject tst_GVXTableRecord::peer(const QByteArray& bytes)
{
    static int n = 0;
    // The counter gives each call its own file, so one record never overwrites another within a
    // run.
    const QString path = m_dir.filePath(QStringLiteral("record%1.bin").arg(++n));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QJsonObject();
    f.write(bytes);
    // Closed before the process starts, so the script finds the whole record on disk.
    f.close();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/table_record.py"), QStringLiteral("decode"), path });
    if (!p.waitForFinished(20000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return QJsonObject();
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Every field the peer decoded must hold the same value here; the cells
// must come in the same places.
QString tst_GVXTableRecord::agree(const QJsonObject& peer, const QJsonObject& mine)
{
    if (peer.isEmpty())
        return QStringLiteral("the peer read nothing");
    for (const char* key : { "rows", "columns", "rowRecords", "columnRecords" })
        if (peer.value(key) != mine.value(key))
            return QStringLiteral("%1 differ").arg(key);
    const QJsonArray a = peer.value("cells").toArray(), b = mine.value("cells").toArray();
    if (a.size() != b.size())
        return QStringLiteral("%1 cells against %2").arg(a.size()).arg(b.size());
    for (int i = 0; i < a.size(); ++i) {
        const QJsonObject pc = a.at(i).toObject(), mc = b.at(i).toObject();
        // Goes through the peer's keys only. A field the peer doesn't list is not compared, while
        // one that dump() lacks counts as a difference.
        for (auto it = pc.begin(); it != pc.end(); ++it)
            if (it.value() != mc.value(it.key()))
                return QStringLiteral("cell %1,%2 field %3: peer %4, here %5")
                    .arg(pc.value("col").toInt())
                    .arg(pc.value("row").toInt())
                    .arg(it.key(), QString::fromUtf8(QJsonDocument(QJsonArray { it.value() }).toJson()),
                         QString::fromUtf8(QJsonDocument(QJsonArray { mc.value(it.key()) }).toJson()));
    }
    return QString();
}

void tst_GVXTableRecord::cellsGoColumnByColumn()
{
    m_shape.reset(new GVXNewTableShape);
    // init() takes columns first, whereas the record starts with the row count.
    m_shape->init(2, 3);
    GVXTableModel* m = m_shape->getTable();
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r)
            m->getGVPCell(c, r)->m_strText = QStringLiteral("%1%2").arg(c).arg(r);
    const QByteArray bytes = write(*m);
    const QJsonObject decoded = peer(bytes);
    // Holds the peer's byte count against the real size of the record.
    QCOMPARE(decoded.value("bytes").toInt(), bytes.size());
    QStringList order;
    for (const QJsonValue& v : decoded.value("cells").toArray())
        order << v.toObject().value("text").toString();
    // Each text is its column digit followed by its row digit, so the peer's list shows the stored
    // order directly. dump() could not prove this, as its own loops fix its order.
    QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("00 01 02 10 11 12"));
    QCOMPARE(agree(decoded, dump(*m)), QString());
}

void tst_GVXTableRecord::everyFieldRoundTrips()
{
    m_shape.reset(new GVXNewTableShape);
    m_shape->init(4, 3);
    GVXTableModel* m = m_shape->getTable();
    // The merges give some cells spans and merged flags that differ from a plain cell's.
    m->merge(1, 0, 2, 2);
    m->merge(0, 2, 3, 1);
    for (int r = 0; r < 3; ++r) {
        GVXTableRow* row = m->getRow(r);
        row->m_nHeight = 21 + r;
        row->m_bOptimalHeight = r % 2;
        row->m_bVisible = 1 - r % 2;
        row->m_bNewPage = r == 2;
        // Row 0 gets a null name and the others a non-ASCII one, so both kinds of string pass
        // through the record.
        row->setName(r ? QStringLiteral("row \u00e9%1").arg(r) : QString());
    }
    for (int c = 0; c < 4; ++c) {
        m->getColumn(c)->m_nWidth = 33 + c;
        m->getColumn(c)->m_bNewPage = c == 1;
    }
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            GVPCell* x = m->getGVPCell(c, r);
            // Different for each cell, from 0 to 32, so values that land in the wrong cell are
            // noticed. Column 2, row 1 gives 21: weight 100, value 31.4, point size 28 and font
            // colour 0xFF0000 >> 5, which is 0x07F800.
            const int k = 10 * c + r;
            x->m_nEditMode = k % 2;
            x->m_strText = QStringLiteral("cell %1\n\u4e2d").arg(k);
            x->m_nReserved3 = k + 1;
            x->m_nFillType = k % 3;
            x->m_nHatch = k + 2;
            x->m_nHAlign = k % 3;
            x->m_nVAlign = (k + 1) % 3;
            x->m_nReserved4 = k + 3;
            x->m_strFaceName = QStringLiteral("Face %1").arg(k);
            x->m_nPointSize = 7 + k;
            x->m_nHeight = 8 + k;
            x->m_nWeight = 100 * (k % 10);
            x->m_bItalic = k % 2;
            x->m_bUnderline = (k + 1) % 2;
            x->m_bStrikeOut = k % 2;
            x->m_nReserved5 = -k;
            x->m_strChoice = k % 2 ? QStringLiteral("a;b;c") : QString();
            x->m_nReserved1 = k + 5;
            x->m_bExpression = k % 2;
            x->m_nReserved2 = k + 6;
            x->m_strImageFile = QStringLiteral("p%1.png").arg(k);
            x->m_strString = QStringLiteral("s%1").arg(k);
            // Tenths have no exact binary form, so a loss of precision on the way through the
            // record would show.
            x->m_dValue = k * 1.5 - 0.1;
            x->m_strReserved = QStringLiteral("res%1").arg(k);
            // Replaces the whole frame, so it must come before the lines that set its values and
            // borders.
            x->m_aFrame = CGVPCellRect(k, k + 1, 10.5, 20.25);
            x->m_aFrame.m_aValues[0] = 0.1 * k;
            x->m_aFrame.m_aValues[3] = -2.5;
            x->m_aFrame.m_aTop = CGVPTableCellBorder(0x112233, 5, 3);
            x->m_aFrame.m_aLeft.SetPenWidth(k % 4);
            x->m_bDiagonal = k % 2;
            x->m_crFill = 0x010203 * (k + 1);
            x->m_crPattern = 0x0A0B0C + k;
            x->m_crFont = 0xFF0000 >> (k % 16);
        }
    }
    const QByteArray first = write(*m);
    QVERIFY(!first.isEmpty());
    QCOMPARE(agree(peer(first), dump(*m)), QString());

    GVXNewTableShape other;
    GVXNewTableShapeImpl impl;
    QVERIFY(read(other, impl, first));
    // Equal bytes also cover whatever dump() leaves out; the comparison of dumps after it covers
    // the loaded fields by name.
    QCOMPARE(write(*impl.getModel()), first);
    QCOMPARE(dump(*impl.getModel()), dump(*m));
    // After reading, every cell's expression is its text.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            QCOMPARE(impl.getModel()->getGVPCell(c, r)->m_strExpression, m->getGVPCell(c, r)->m_strText);
    // The read table is laid out in its shape's rectangle.
    QVERIFY(impl.getLayouter()->getColumnWidth(0) > 0);
}

void tst_GVXTableRecord::fixtures_data()
{
    QTest::addColumn<int>("version");
    // Versions 1 and 6 stand on either side of the fields that fixtures() expects from 3, 5 and 6
    // on; 7, 8 and 9 each bring one further change.
    QTest::newRow("version 1") << 1;
    QTest::newRow("version 6") << 6;
    QTest::newRow("version 7") << 7;
    QTest::newRow("version 8") << 8;
    QTest::newRow("version 9") << 9;
}

void tst_GVXTableRecord::fixtures()
{
    QFETCH(int, version);
    const QByteArray bytes = fixture(version);
    QVERIFY(!bytes.isEmpty());
    GVXNewTableShape shape;
    GVXNewTableShapeImpl impl;
    qint64 consumed = 0;
    QVERIFY(read(shape, impl, bytes, nullptr, &consumed));
    // The reader must stop exactly at the end, or data following the record would be read from the
    // wrong place.
    QCOMPARE(consumed, qint64(bytes.size()));
    const GVXTableModel* m = impl.getModel();
    QCOMPARE(m->getRowCount(), 3);
    QCOMPARE(m->getColumnCount(), 2);
    QCOMPARE(agree(peer(bytes), dump(*m)), QString());
    // Fill colours by row that a cell has when its record carries none, which is the case before
    // version 9.
    const quint32 bands[3] = { 0x4F81BD, 0xE9EDF4, 0xD0D8E8 };
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 3; ++r) {
            const GVPCell* x = m->getGVPCell(c, r);
            // The fixtures hold values built from this number. Column 1, row 1 gives 11: the image
            // is pic11.png, the frame's right is 13 from version 7 on, and the diagonal flag is 1
            // from version 8 on but 0 in version 7. The fill is 0xE9EDF4 up to version 8 and
            // 0x10203B in version 9.
            const int k = 10 * c + r;
            QCOMPARE(x->m_nVersion, version);
            QCOMPARE(x->m_strExpression, x->m_strText);
            // Fields the version lacks keep the fresh cell's values.
            QCOMPARE(x->m_bExpression, version >= 3 ? 1 : 0);
            QCOMPARE(x->m_strImageFile, version >= 5 ? QStringLiteral("pic%1.png").arg(k) : QString());
            QCOMPARE(x->m_strReserved, version >= 6 ? QStringLiteral("r%1").arg(k) : QString());
            QCOMPARE(x->m_aFrame.m_aTop.m_nWidth, version >= 7 ? 3 : 1);
            QCOMPARE(x->m_aFrame.right, version >= 7 ? k + 2 : 0);
            QCOMPARE(x->m_bDiagonal, version >= 8 ? k % 2 : 0);
            if (version >= 9) {
                QCOMPARE(quint32(x->m_crFill), quint32(0x102030 + k));
                QCOMPARE(quint32(x->m_crPattern), quint32(0x405060 + k));
                QCOMPARE(quint32(x->m_crFont), quint32(0x708090 + k));
            } else {
                QCOMPARE(quint32(x->m_crFill), bands[r]);
                QCOMPARE(quint32(x->m_crFont), r == 0 ? 0xFFFFFFu : 0u);
            }
        }
    }
    // The column name is not stored; a null row name stays null.
    QVERIFY(m->getRow(0)->getName().isNull());
    QCOMPARE(m->getRow(2)->getName(), QStringLiteral("row2"));
    // Written again, it is a version 9 record the peer agrees with.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        QVERIFY(impl.Serialize(out, 1));
    }
    QCOMPARE(agree(peer(again), dump(*m)), QString());
    // Loading keeps the version found in the record, as checked above; saving raises it to 9.
    QCOMPARE(m->getGVPCell(1, 2)->m_nVersion, 9);
}

void tst_GVXTableRecord::coloursSurviveSaving()
{
    m_shape.reset(new GVXNewTableShape);
    m_shape->init(2, 2);
    // Three different pure colours on one cell, so swapped fields or swapped colour bytes would be
    // seen. The cell beside it, in the same row, is left alone and must keep its row's default
    // fill.
    m_shape->ChangeCellBackColor(0, 1, 0, 1, 0xFF0000);
    m_shape->ChangeCellFontColor(0, 1, 0, 1, 0x00FF00);
    m_shape->ChangeCellPatternColor(0, 1, 0, 1, 0x0000FF);
    const QByteArray bytes = write(*m_shape->getTable());
    GVXNewTableShape other;
    GVXNewTableShapeImpl impl;
    QVERIFY(read(other, impl, bytes));
    const GVPCell* x = impl.getModel()->getGVPCell(0, 1);
    QCOMPARE(quint32(x->m_crFill), 0xFF0000u);
    QCOMPARE(quint32(x->m_crFont), 0x00FF00u);
    QCOMPARE(quint32(x->m_crPattern), 0x0000FFu);
    QCOMPARE(quint32(impl.getModel()->getGVPCell(1, 1)->m_crFill), 0xE9EDF4u);
}

void tst_GVXTableRecord::columnNamesAreNotStored()
{
    m_shape.reset(new GVXNewTableShape);
    m_shape->init(2, 1);
    m_shape->getTable()->getColumn(0)->setName(QStringLiteral("first"));
    // The row name is the counterpart: it is stored, so an empty column name can't come from names
    // being lost altogether.
    m_shape->getTable()->getRow(0)->setName(QStringLiteral("top"));
    GVXNewTableShape other;
    GVXNewTableShapeImpl impl;
    QVERIFY(read(other, impl, write(*m_shape->getTable())));
    QCOMPARE(impl.getModel()->getColumn(0)->getName(), QString());
    QCOMPARE(impl.getModel()->getRow(0)->getName(), QStringLiteral("top"));
}

void tst_GVXTableRecord::damagedRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The stream position expected after the refusal, or -1 where it is not checked. A value of 8
    // means that the reader stopped right after the two counts, before it took in any row.
    QTest::addColumn<qint64>("consumed");
    const QByteArray good = fixture(8);
    auto head = [](quint32 rows, quint32 columns) {
        QByteArray b;
        QDataStream s(&b, QIODevice::WriteOnly);
        s << rows << columns;
        return b;
    };
    QTest::newRow("2^31 rows") << head(0x80000000u, 1) + good.mid(8) << qint64(8);
    // As 32-bit numbers these counts multiply to a wrapped value of -2, so the product has to be
    // formed in a wider type or the counts limited first.
    QTest::newRow("2^31 - 1 rows") << head(0x7FFFFFFFu, 2) + good.mid(8) << qint64(8);
    QTest::newRow("negative columns") << head(2, 0xFFFFFFFFu) + good.mid(8) << qint64(8);
    // 900,000,000 still fits in a signed 32-bit number, so a test for overflow alone would let it
    // through.
    QTest::newRow("rows times columns past the ceiling") << head(30000, 30000) + good.mid(8) << qint64(8);
    // Asks for 60 cells from a body that was written for 6.
    QTest::newRow("more cells than bytes") << head(3, 20) + good.mid(8) << qint64(8);
    // With no columns the cell count is 0, so the row records themselves have to be weighed
    // against the bytes left.
    QTest::newRow("rows but too few bytes") << head(1000, 0) << qint64(8);
    QTest::newRow("short head") << good.left(6) << qint64(-1);
    // 12 bytes remain after the counts, fewer than the 16 that one row's four numbers take.
    QTest::newRow("cut inside a row record") << good.left(20) << qint64(8);
    QTest::newRow("cut inside the last cell") << good.left(good.size() - 3) << qint64(-1);
    QByteArray oddText = good;
    // The first row name's length, made odd: not a UTF-16 string.
    oddText[8 + 16 + 3] = 3;
    QTest::newRow("odd string length") << oddText << qint64(-1);
}

void tst_GVXTableRecord::damagedRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, consumed);
    GVXNewTableShape shape;
    GVXNewTableShapeImpl impl;
    QDataStream::Status status = QDataStream::Ok;
    qint64 at = 0;
    QVERIFY(!read(shape, impl, bytes, &status, &at));
    // The stream has to carry the error as well, so that code reading on from it can notice the
    // failure.
    QVERIFY(status != QDataStream::Ok);
    QVERIFY(!impl.GetLoadError().isEmpty());
    QVERIFY2(impl.GetLoadError().contains(QLatin1String("damaged")), qPrintable(impl.GetLoadError()));
    // A refused record leaves an empty table and no registered cells, not the part read before the
    // damage.
    QCOMPARE(impl.getRowCount(), 0);
    QCOMPARE(impl.getColumnCount(), 0);
    QCOMPARE(impl.getModel()->registeredCells(), 0);
    if (consumed >= 0)
        QCOMPARE(at, consumed);
}

// These records are well formed, so loading succeeds, but a table with only rows or only columns
// has no cells and comes out as 0 by 0.
void tst_GVXTableRecord::halfEmptyRecordsAreDropped_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("rows without columns") << 3 << 0;
    QTest::newRow("columns without rows") << 0 << 2;
    QTest::newRow("nothing") << 0 << 0;
}

void tst_GVXTableRecord::halfEmptyRecordsAreDropped()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s << qint32(rows) << qint32(columns);
        for (int r = 0; r < rows; ++r)
            s << qint32(25) << qint32(1) << qint32(1) << qint32(0) << QStringLiteral("n");
        for (int c = 0; c < columns; ++c)
            s << qint32(35) << qint32(1) << qint32(1) << qint32(0);
        // A marker behind the record. It can be read back only if the row or column records were
        // consumed in full, even though their contents are dropped.
        s << qint32(0x5A5A5A5A);
    }
    GVXNewTableShape shape;
    GVXNewTableShapeImpl impl;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    impl.setOwner(&shape);
    QVERIFY(impl.Serialize(in, 0));
    QCOMPARE(impl.getRowCount(), 0);
    QCOMPARE(impl.getColumnCount(), 0);
    // The stream stands right after the record.
    qint32 marker = 0;
    in >> marker;
    QCOMPARE(marker, 0x5A5A5A5A);
    // The marker's 4 bytes are cut off for the peer. The peer reports the counts as stored, say 3
    // rows, while the model has 0, so the two agree only for the record that was empty from the
    // start.
    QCOMPARE(agree(peer(bytes.left(bytes.size() - 4)), dump(*impl.getModel())).isEmpty(), rows == 0 && columns == 0);
}

QTEST_MAIN(tst_GVXTableRecord)
#include "tst_gvxtablerecord.moc"
