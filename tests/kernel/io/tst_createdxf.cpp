/*
 * Draws with the Createdxf functions into files of one temporary folder and checks the bytes,
 * records or geometry left there. The drawing calls name their file and add to it, so a test first
 * creates the file, with dxfBegin or by hand, then draws, then reads back. records() flattens the
 * text into code and value pairs for exact comparison, while readBack() has a Python script turn
 * the file into JSON with points, angles and radii. Messages reach m_messages through a hook set
 * before each test. The page scale lives in statics of Createdxf, which Scale sets and resets.
 */
#include "kernel/io/createdxf.h"

#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLineF>
#include <QtCore/QProcess>
#include <QtCore/QRectF>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>
#include <QtTest/QtTest>

#include <cmath>

namespace {

QByteArray contents(const QString& path)
{
    QFile f(path);
    // Opened without the Text flag, so the CR LF pairs arrive as written and the tests can check
    // them. A file that does not open reads as an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The records after the header: "code value" pairs joined by "|".
QString records(const QString& path)
{
    QByteArray all = contents(path);
    const int from = all.indexOf("ENTITIES\r\n");
    // A file without the ENTITIES line, such as the blank ones made in arcPieces(), is read from
    // its first byte. The 10 is the eight letters plus CR LF.
    if (from >= 0)
        all = all.mid(from + 10);
    const QList<QByteArray> lines = all.split('\n');
    QStringList out;
    // Lines go in twos, the group code and then its value: "10\r\n5\r\n" becomes "10 5". The bound
    // i + 1 drops the empty piece that split() leaves after a final line break, and trimmed()
    // takes off the CR.
    for (int i = 0; i + 1 < lines.size(); i += 2)
        out << QString::fromUtf8(lines[i].trimmed() + ' ' + lines[i + 1].trimmed());
    return out.join(QLatin1Char('|'));
}

// Sets the page-to-sheet scale for one block. The values are static and shared by all tests, so
// the destructor resets them even when a failed QVERIFY returns early. It goes back to 1.0 and not
// to the values found, so nesting two of these would lose the outer scale.
struct Scale
{
    Scale(double x, double y)
    {
        Createdxf::xScale = x;
        Createdxf::yScale = y;
    }
    ~Scale() { Createdxf::xScale = Createdxf::yScale = 1.0; }
};

// Returns the JSON object that dxf_reader.py prints for the file. An empty object stands for each
// kind of failure: no start within 10 seconds, no end within 60, a nonzero exit code, or output
// that is not a JSON object.
QJsonObject readBack(const QString& path)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/dxf_reader.py"), path });
    if (!python.waitForStarted(10000) || !python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return QJsonObject();
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// True when v is an array of exactly two numbers within tol of x and y. A missing JSON value turns
// into an empty array, so the size test fails before an element is read.
bool near(const QJsonValue& v, double x, double y, double tol)
{
    const QJsonArray a = v.toArray();
    return a.size() == 2 && std::fabs(a[0].toDouble() - x) <= tol && std::fabs(a[1].toDouble() - y) <= tol;
}

} // namespace

class tst_Createdxf : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerAndSmallDrawingMatchTheFixture();
    void beginThenEnd();
    void entities_data();
    void entities();
    void arcPieces();
    void colourCodes_data();
    void colourCodes();
    void failures_data();
    void failures();
    void emptyFileNameWritesNothing();
    void readByEzdxf_data();
    void readByEzdxf();
    void pointsRoundTrip();

private:
    // One folder serves the whole run and keeps the files of earlier tests, so each test uses its
    // own names or starts its file afresh.
    QTemporaryDir m_dir;
    // Texts caught by the hook since init() or the last clear().
    QStringList m_messages;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Qt Test calls this before each test function and each data row, so the message counts start from
// zero every time. The hook keeps the text and answers 0.
void tst_Createdxf::init()
{
    m_messages.clear();
    GVSetMessageBoxHook([this](const QString& text, int) {
        m_messages << text;
        return 0;
    });
}

// The hook captures this, so it must not outlive the row; an empty hook takes its place.
void tst_Createdxf::cleanup()
{
    GVSetMessageBoxHook(GVMessageBoxHook());
}

void tst_Createdxf::headerAndSmallDrawingMatchTheFixture()
{
    const QString file = path(QStringLiteral("small.dxf"));
    QVERIFY(Createdxf::dxfBegin(file));
    QVERIFY(Createdxf::drawLine(file, QLineF(10, 20, 30, 40), 1));
    QVERIFY(Createdxf::drawCircle(file, 5, 1.5, 2, 3));
    QVERIFY(Createdxf::drawRectangle(file, QRectF(0, 0, 10, 10), 7));
    QVERIFY(Createdxf::dxfEnd(file));
    // The comparison is byte for byte: header, order of records, number format and line ends all
    // have to stay as they are in the fixture.
    QCOMPARE(contents(file), contents(QStringLiteral(GV_TEST_DATA_DIR "/dxf_small.dxf")));
    QVERIFY(m_messages.isEmpty());
    // Beginning again replaces the file.
    QVERIFY(Createdxf::dxfBegin(file));
    // Ending on the ENTITIES line shows that the three entities and the closing records of the
    // first drawing are gone.
    QVERIFY(contents(file).endsWith("2\r\nENTITIES\r\n"));
}

void tst_Createdxf::beginThenEnd()
{
    const QString file = path(QStringLiteral("empty.dxf"));
    QVERIFY(Createdxf::dxfBegin(file));
    QVERIFY(Createdxf::dxfEnd(file));
    const QByteArray all = contents(file);
    // No line break follows EOF; the file stops on the word itself.
    QVERIFY(all.endsWith("2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF"));
    QVERIFY(all.startsWith("999\r\nOrvane\r\n0\r\nSECTION\r\n"));
    // If the CR LF pairs went through a text-mode stream that expands LF once more, CR CR LF would
    // result and the second test here would fail. The equal counts below catch an LF written
    // without its CR.
    QVERIFY(!all.contains("\n\n") && !all.contains("\r\r"));
    QCOMPARE(all.count('\n'), all.count('\r'));
}

// The kind picks the drawing call in entities(), and expected is what records() must give for it.
void tst_Createdxf::entities_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // The sheet's y axis points up, so a page y becomes 2700 - y: 20 gives 2680 and 40 gives 2660.
    QTest::newRow("scaled line") << 0 << "0 LINE|8 0|62 1|10 10|20 2680|30 0|11 30|21 2660|31 0";
    // The overload that takes plain numbers (radius 5, centre 1.5, 2) writes them as sheet values,
    // with no scaling and no turning of y.
    QTest::newRow("circle") << 1 << "0 CIRCLE|8 0|62 3|10 1.5|20 2|30 0|40 5";
    // Five vertices, the fifth repeating the first corner. Page y 0 and 10 become 2700 and 2690.
    QTest::newRow("scaled rectangle")
        << 2 << "0 POLYLINE|8 0|62 7|66 1|70 8|10 0|20 0|30 0|0 VERTEX|8 0|70 32|10 0|20 2700|30 0|"
                "0 VERTEX|8 0|70 32|10 10|20 2700|30 0|0 VERTEX|8 0|70 32|10 10|20 2690|30 0|"
                "0 VERTEX|8 0|70 32|10 0|20 2690|30 0|0 VERTEX|8 0|70 32|10 0|20 2700|30 0|0 SEQEND|8 0";
    const QString polygon = QStringLiteral(
        "0 POLYLINE|8 0|62 5|66 1|70 8|10 0|20 0|30 0|0 VERTEX|8 0|70 32|10 0|20 2700|30 0|"
        "0 VERTEX|8 0|70 32|10 10|20 2700|30 0|0 VERTEX|8 0|70 32|10 0|20 2690|30 0|"
        "0 VERTEX|8 0|70 32|10 0|20 2700|30 0|0 SEQEND|8 0");
    QTest::newRow("closed polygon") << 3 << polygon;
    // Shares its expected text with the closed polygon: the writer adds the first point again only
    // when the last one differs from it.
    QTest::newRow("open polygon is closed") << 4 << polygon;
    QTest::newRow("empty polygon writes nothing") << 5 << "";
    // The CR, LF, tab and 0x01 of the input vanish while its blanks stay, which leaves "Tank 1
    // level".
    QTest::newRow("text without control characters")
        << 6 << "0 TEXT|8 0|62 2|10 5|20 2690|30 0|40 12|41 0.8|1 Tank 1 level|50 45";
    // The second alignment point, codes 11 and 21, takes its x from the 7.25 handed over and its y
    // from the text's own y, 2.
    QTest::newRow("aligned text")
        << 7 << "0 TEXT|8 0|62 4|10 1|20 2|30 0|40 3|41 1|1 AB|50 0|51 15|72 1|73 2|11 7.25|21 2|31 0";
    // Numbers keep six significant digits and switch to an exponent when large or small: 1234567
    // becomes 1.23457e+06 and 0.00001 becomes 1e-05.
    QTest::newRow("six digits") << 8 << "0 LINE|8 0|62 0|10 1.23457e+06|20 1e-05|30 0|11 -0.333333|21 2700|31 0";
    // The arguments 1, 2, 3, 5 are x, y, width and height, so the far corner is 1 + 3 = 4 and 2 +
    // 5 = 7, with y left unturned.
    QTest::newRow("prescaled rectangle")
        << 9 << "0 POLYLINE|8 0|62 1|66 1|70 8|10 0|20 0|30 0|0 VERTEX|8 0|70 32|10 1|20 2|30 0|"
                "0 VERTEX|8 0|70 32|10 4|20 2|30 0|0 VERTEX|8 0|70 32|10 4|20 7|30 0|"
                "0 VERTEX|8 0|70 32|10 1|20 7|30 0|0 VERTEX|8 0|70 32|10 1|20 2|30 0|0 SEQEND|8 0";
    // Scale first, then turn: centre 10, 20 becomes 5 and 2700 - 10 = 2690, and the radius 4
    // becomes 2.
    QTest::newRow("page circle at half scale") << 10 << "0 CIRCLE|8 0|62 1|10 5|20 2690|30 0|40 2";
}

void tst_Createdxf::entities()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    const QString file = path(QStringLiteral("e%1.dxf").arg(kind));
    QFile::remove(file);
    QFile touch(file);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    // Stands in for dxfBegin, so the rows depend on the entity alone. The ENTITIES line is where
    // records() begins to read.
    touch.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n");
    touch.close();
    bool ok = false;
    switch (kind) {
    case 0: ok = Createdxf::drawLine(file, QLineF(10, 20, 30, 40), 1); break;
    case 1: ok = Createdxf::drawCircle(file, 5, 1.5, 2, 3); break;
    case 2: ok = Createdxf::drawRectangle(file, QRectF(0, 0, 10, 10), 7); break;
    case 3: ok = Createdxf::drawPolygon(file, QPolygonF({ { 0, 0 }, { 10, 0 }, { 0, 10 }, { 0, 0 } }), 5); break;
    case 4: ok = Createdxf::drawPolygon(file, QPolygonF({ { 0, 0 }, { 10, 0 }, { 0, 10 } }), 5); break;
    // Having nothing to draw counts as success: the result is true and the file gains no record.
    case 5: ok = Createdxf::drawPolygon(file, QPolygonF(), 5); break;
    case 6:
        ok = Createdxf::drawText(file, QStringLiteral("Tank\r\n 1\t level\x01"), QPointF(5, 10), 12, 45, 2, 0.8);
        break;
    case 7:
        ok = Createdxf::drawTextAligned(file, QStringLiteral("A\nB"), 1, 2, 3, 0, 15, 1, 2, 7.25, 1, 4);
        break;
    case 8: ok = Createdxf::drawLine(file, 1234567, 0.00001, -1.0 / 3, 2700, 0); break;
    case 9: ok = Createdxf::drawRectangle(file, 1, 2, 3, 5, 1); break;
    case 10: {
        // Leaving the braces resets the scale before the next row runs.
        Scale half(0.5, 0.5);
        ok = Createdxf::drawCircle(file, QPointF(10, 20), 4, 1);
        break;
    }
    }
    QVERIFY(ok);
    QCOMPARE(records(file), expected);
    QVERIFY(m_messages.isEmpty());
}

void tst_Createdxf::arcPieces()
{
    const QString file = path(QStringLiteral("arcs.dxf"));
    // Drawing adds to the file, so each part of this test starts from an empty one; otherwise arcs
    // of the part before would be counted too. The nameless QFile creates the file and closes it
    // at the end of the statement.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(Createdxf::drawEllipse(file, QRectF(100, 100, 200, 100), 1));
    QCOMPARE(records(file).count(QStringLiteral("0 ARC")), 4);

    // A circle comes out as four quarter arcs of that very circle.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(Createdxf::drawEllipse(file, QRectF(100, 100, 200, 200), 1));
    // A circle comes out as four quarter arcs of that very circle, each
    // running counter-clockwise over its own quarter (the rounded pi moves
    // the ends by a few hundredths of a degree).
    const QStringList quarters = records(file).split(QStringLiteral("0 ARC|"), Qt::SkipEmptyParts);
    QCOMPARE(quarters.size(), 4);
    for (int q = 0; q < 4; ++q) {
        // The text between two "0 ARC|" marks ends in a bar, which would give an empty last field
        // without SkipEmptyParts.
        const QStringList f = quarters[q].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        // The box from 100 to 300 has its centre at 200, 200, so y is written as 2700 - 200 =
        // 2500, and the radius is 100.
        QCOMPARE(f.mid(0, 6).join(QLatin1Char('|')), QStringLiteral("8 0|62 1|10 200|20 2500|30 0|40 100"));
        // Fields 6 and 7 hold the start and end angle; mid(3) cuts off the two-digit code and its
        // blank.
        const double from = f.at(6).mid(3).toDouble();
        const double to = f.at(7).mid(3).toDouble();
        // Angles compared round the circle: 0.04 and 360.04 are one angle.
        auto off = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
        QVERIFY2(off(from, 90 * q) < 0.05 && off(to, 90 * (q + 1)) < 0.05, qPrintable(quarters[q]));
    }

    // Backwards from 0: the piece runs from -90 to 0, drawn counter-clockwise
    // from its last point.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 200, 0, -90, 0, 0, 0, 1));
    const QStringList back = records(file).split(QLatin1Char('|'));
    // The start of -90 is written as 270. The end may stand as 0 or as 360, and fmod() makes the
    // two equal.
    QVERIFY2(std::fabs(back.at(back.size() - 2).mid(3).toDouble() - 270) < 0.05
                 && std::fabs(std::fmod(back.last().mid(3).toDouble(), 360)) < 0.05,
             qPrintable(back.join(QLatin1Char(' '))));

    // Start 10, span 45.5: one piece, ending at the next whole degree.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 200, 10, 45.5, 0, 0, 0, 1));
    const QStringList r = records(file).split(QLatin1Char('|'));
    QCOMPARE(r.count(QStringLiteral("0 ARC")), 1);
    const double a = r.at(r.size() - 2).mid(3).toDouble();
    const double b = r.at(r.size() - 1).mid(3).toDouble();
    // The start plus the span is 55.5, which is carried up to 56.
    QVERIFY2(std::fabs(a - 10) < 0.01 && std::fabs(b - 56) < 0.01, qPrintable(r.join(QLatin1Char(' '))));
    // Backwards across 0 splits at 0.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    // From 30 back to -30: one piece covers 30 to 0 and the other 0 to -30.
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 200, 30, -60, 0, 0, 0, 1));
    QCOMPARE(records(file).count(QStringLiteral("0 ARC")), 2);
    // Angles that are not finite write nothing, and do not walk for ever.
    QFile::remove(file);
    QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    // These calls still return true, for leaving out an arc that cannot be drawn is no write
    // failure.
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 200, 0, qInf(), 0, 0, 0, 1));
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 200, qQNaN(), 90, 0, 0, 0, 1));
    // A flat ellipse has no circles through its points.
    QVERIFY(Createdxf::drawArcEllipse(file, 0, 200, 200, 0, 0, 360, 0, 0, 0, 1));
    QVERIFY(!contents(file).contains("nan") && !contents(file).contains("inf"));
}

void tst_Createdxf::colourCodes_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("code");
    // Where two table entries hold the same colour, the search gives the lower index.
    QTest::newRow("red: the lower of two equal entries") << 255 << 0 << 0 << 1;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("grey") << 128 << 128 << 128 << 9;
    // The search ends before entry 254, so this grey gets its code, 53, from the entries in front
    // of it.
    QTest::newRow("entry 254 is not searched") << 190 << 190 << 190 << 53;
    QTest::newRow("white") << 255 << 255 << 255 << 7;
    QTest::newRow("pale purple") << 0xEE << 0xAA << 0xFF << 201;
    QTest::newRow("dark grey") << 0x33 << 0x33 << 0x33 << 250;
}

void tst_Createdxf::colourCodes()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(int, code);
    QCOMPARE(Createdxf::getcolorCode(r, g, b), code);
    QCOMPARE(Createdxf::dxfColor(QColor(r, g, b)), code);
    QCOMPARE(Createdxf::dxfColor(QPen(QColor(r, g, b))), code);
    // Every entry but the last finds itself or an equal earlier one.
    for (int i = 0; i < 254; ++i) {
        // An entry packs red, green and blue into its low three bytes, red highest; the shifts
        // below take them apart again.
        const qint64 e = Createdxf::RGBcodeTable[i];
        const int found = Createdxf::getcolorCode(e >> 16, (e >> 8) & 255, e & 255);
        // The index found may be below i when a colour occurs twice, but the colour there must be
        // the same.
        QVERIFY(found <= i && Createdxf::RGBcodeTable[found] == e);
    }
}

// The flag opens says whether the path can be opened for writing, which decides the message
// dxfBegin() has to give.
void tst_Createdxf::failures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("opens");
    QTest::newRow("missing folder") << QStringLiteral("no/such/folder/x.dxf") << false;
    // The empty name is replaced by the folder m_dir in failures(); a folder cannot be opened as a
    // file to write.
    QTest::newRow("folder as path") << QString() << false;
    // On Linux this device opens normally and refuses every write for lack of space, so the error
    // shows only when data is written out.
    QTest::newRow("full device") << QStringLiteral("/dev/full") << true;
}

void tst_Createdxf::failures()
{
    QFETCH(QString, file);
    QFETCH(bool, opens);
    if (file.isEmpty())
        file = m_dir.path();
    else if (!file.startsWith(QLatin1Char('/')))
        file = path(file);
    if (opens && !QFile::exists(file))
        QSKIP("no /dev/full here");

    QVERIFY(!Createdxf::dxfBegin(file));
    QCOMPARE(m_messages.size(), 1);
    // dxfBegin() tells a path that does not open from one that opens but takes no data. The calls
    // after it give the same text in both cases.
    if (opens)
        QCOMPARE(m_messages.first(), QStringLiteral("Error: File %1 was not written correctly.\nClose all Files and Re-Run").arg(file));
    else
        QCOMPARE(m_messages.first(), QStringLiteral("Error: %1 Could Not be Opened.\nClose all Files and Try Again.").arg(file));

    // One message per call, each call false; the process lives on.
    m_messages.clear();
    QVERIFY(!Createdxf::drawLine(file, QLineF(0, 0, 1, 1), 1));
    QVERIFY(!Createdxf::drawRectangle(file, QRectF(0, 0, 1, 1), 1));
    QVERIFY(!Createdxf::drawEllipse(file, QRectF(0, 0, 10, 10), 1));
    QVERIFY(!Createdxf::drawText(file, QStringLiteral("t"), 0, 0, 1, 0, 1));
    QVERIFY(!Createdxf::dxfEnd(file));
    // Five calls, five messages: drawEllipse() makes up to four arcs but reports its failure once.
    QCOMPARE(m_messages.size(), 5);
    for (const QString& m : m_messages)
        QCOMPARE(m, QStringLiteral("Error: File %1 was not written correctly.\nClose all Files and Re-Run").arg(file));
    // The missing folder must not have been created along the way.
    QVERIFY(!QFile::exists(path(QStringLiteral("no"))));
}

// An empty file name is refused without a word: false, but no message.
void tst_Createdxf::emptyFileNameWritesNothing()
{
    QVERIFY(!Createdxf::dxfBegin(QString()));
    QVERIFY(!Createdxf::drawLine(QString(), 0, 0, 1, 1, 1));
    // The same empty polygon returns true in entities(), where the file has a name; the name is
    // tested before the points.
    QVERIFY(!Createdxf::drawPolygon(QString(), QPolygonF(), 1));
    QVERIFY(!Createdxf::drawArcEllipse(QString(), QRectF(0, 0, 1, 1), 0, 90, QPointF(), 0, 1));
    QVERIFY(!Createdxf::dxfEnd(QString()));
    QVERIFY(m_messages.isEmpty());
}

void tst_Createdxf::readByEzdxf_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 0.5") << 0.5;
}

// Draws one of nearly everything, then checks what an independent reader makes of it. Entities are
// addressed by index below, so the order of these calls and the numbers given to ent() belong
// together.
void tst_Createdxf::readByEzdxf()
{
    QFETCH(double, scale);
    Scale s(scale, scale);
    const QString file = path(QStringLiteral("all.dxf"));
    QVERIFY(Createdxf::dxfBegin(file));
    QVERIFY(Createdxf::drawLine(file, QLineF(10, 20, 300, 400), Createdxf::dxfColor(QColor(255, 0, 0))));
    QVERIFY(Createdxf::drawCircle(file, QPointF(100, 200), 50, Createdxf::getcolorCode(0, 0, 255)));
    QVERIFY(Createdxf::drawText(file, QStringLiteral("Pump 3"), QPointF(40, 60), 20, 30, 2, 0.9));
    // These coordinates go to the sheet as they are, so the check expects 80, 70 at both scales,
    // while the text above passes through X() and Y().
    QVERIFY(Createdxf::drawTextAligned(file, QStringLiteral("Valve"), 50, 70, 10, 0, 0, 1, 2, 80, 1, 3));
    QVERIFY(Createdxf::drawRectangle(file, QRectF(500, 600, 100, 50), 190));
    QVERIFY(Createdxf::drawPolygon(file, QPolygonF({ { 0, 0 }, { 60, 0 }, { 30, 40 } }), 4));
    QVERIFY(Createdxf::drawEllipse(file, QRectF(1000, 1000, 400, 200), 5));
    QVERIFY(Createdxf::drawArc(file, 10, 20, 30, 0, 90, 6));
    QVERIFY(Createdxf::dxfEnd(file));

    const QJsonObject o = readBack(file);
    // An empty object would also have an empty error list, so it has to be ruled out first.
    QVERIFY2(!o.isEmpty(), "ezdxf did not read the file");
    QVERIFY2(o.value("errors").toArray().isEmpty(), QJsonDocument(o.value("errors").toArray()).toJson().constData());
    const QJsonArray e = o.value("entities").toArray();
    QStringList types;
    for (const QJsonValue& v : e) {
        types << v.toObject().value("type").toString();
        QCOMPARE(v.toObject().value("layer").toString(), QStringLiteral("0"));
    }
    // The first four ARC entities are the ellipse, the last one is the drawArc() call.
    QCOMPARE(types.join(QLatin1Char(' ')),
             QStringLiteral("LINE CIRCLE TEXT TEXT POLYLINE POLYLINE ARC ARC ARC ARC ARC"));
    const double tol = 1e-9;
    auto ent = [&](int i) { return e.at(i).toObject(); };
    auto X = [&](double x) { return x * scale; };
    // Where a page point must land on the sheet: scaled, then measured from 2700 downwards. At
    // scale 0.5 a y of 400 gives 2500.
    auto Y = [&](double y) { return 2700 - y * scale; };

    QCOMPARE(ent(0).value("color").toInt(), 1);
    QVERIFY(near(ent(0).value("points").toArray().at(0), X(10), Y(20), tol));
    QVERIFY(near(ent(0).value("points").toArray().at(1), X(300), Y(400), tol));
    QCOMPARE(ent(1).value("color").toInt(), 5);
    QVERIFY(near(ent(1).value("points").toArray().at(0), X(100), Y(200), tol));
    QCOMPARE(ent(1).value("radius").toDouble(), 50 * scale);
    QCOMPARE(ent(2).value("text").toString(), QStringLiteral("Pump 3"));
    QVERIFY(near(ent(2).value("points").toArray().at(0), X(40), Y(60), tol));
    QCOMPARE(ent(2).value("height").toDouble(), 20 * scale);
    QCOMPARE(ent(2).value("rotation").toDouble(), 30.0);
    QCOMPARE(ent(2).value("width").toDouble(), 0.9);
    QCOMPARE(ent(2).value("color").toInt(), 2);
    QVERIFY(near(ent(3).value("align"), 80, 70, tol));
    QCOMPARE(ent(3).value("halign").toInt(), 1);
    QCOMPARE(ent(3).value("valign").toInt(), 2);
    QCOMPARE(ent(4).value("color").toInt(), 190);
    const QJsonArray rect = ent(4).value("points").toArray();
    QCOMPARE(rect.size(), 5);
    QVERIFY(near(rect.at(0), X(500), Y(600), tol));
    // Point 2 is the corner opposite the start: 500 + 100 and 600 + 50.
    QVERIFY(near(rect.at(2), X(600), Y(650), tol));
    QVERIFY(near(rect.at(4), X(500), Y(600), tol));
    const QJsonArray tri = ent(5).value("points").toArray();
    // Three points went in; the fourth is the first one repeated to close the outline.
    QCOMPARE(tri.size(), 4);
    QVERIFY(near(tri.at(2), X(30), Y(40), tol));
    QVERIFY(near(tri.at(3), X(0), Y(0), tol));

    // The four arcs of the ellipse meet at its quarter points (within what
    // the rounded pi of the arc angles allows).
    const double cx = X(1200), cy = Y(1100), rx = 200 * scale, ry = 100 * scale;
    const QList<QPointF> quarters = { { cx + rx, cy }, { cx, cy + ry }, { cx - rx, cy }, { cx, cy - ry } };
    const double qtol = 0.002 * rx;
    QList<QPointF> ends;
    for (int i = 6; i < 10; ++i) {
        QCOMPARE(ent(i).value("color").toInt(), 5);
        // Point 0 is the centre of the arc, points 1 and 2 are its ends.
        const QJsonArray p = ent(i).value("points").toArray();
        // Each arc runs counter-clockwise along its own quarter: its middle
        // stays close to the ellipse.
        const QJsonArray ang = ent(i).value("angles").toArray();
        // Adding 720 keeps the difference positive before fmod(): an arc from 270 to 0 gives 450
        // and so a sweep of 90.
        const double sweep = std::fmod(ang.at(1).toDouble() - ang.at(0).toDouble() + 720, 360);
        const double mid = (ang.at(0).toDouble() + sweep / 2) * M_PI / 180;
        const double r = ent(i).value("radius").toDouble();
        const double mx = p.at(0).toArray().at(0).toDouble() + r * std::cos(mid);
        const double my = p.at(0).toArray().at(1).toDouble() + r * std::sin(mid);
        // Offsets from the centre divided by the half axes give 1 for a point on the ellipse; the
        // circular piece may stray from it by 5 percent.
        const double onEllipse = std::hypot((mx - cx) / rx, (my - cy) / ry);
        QVERIFY2(sweep < 180 && std::fabs(onEllipse - 1) < 0.05, qPrintable(QStringLiteral("sweep %1, %2").arg(sweep).arg(onEllipse)));
        for (int k = 1; k <= 2; ++k)
            ends << QPointF(p.at(k).toArray().at(0).toDouble(), p.at(k).toArray().at(1).toDouble());
    }
    for (const QPointF& q : quarters) {
        // Four arcs have eight ends, and two must fall on each quarter point. A missing or
        // misplaced arc changes a count.
        int meeting = 0;
        for (const QPointF& p : ends)
            meeting += std::hypot(p.x() - q.x(), p.y() - q.y()) <= qtol;
        QVERIFY2(meeting == 2, qPrintable(QStringLiteral("%1 arcs end at (%2, %3)").arg(meeting).arg(q.x()).arg(q.y())));
    }
    QCOMPARE(ent(10).value("color").toInt(), 6);
    // The angles are compared exactly: 0 and 90 pass through drawArc() unchanged.
    QCOMPARE(ent(10).value("angles").toArray(), QJsonArray({ 0.0, 90.0 }));
}

void tst_Createdxf::pointsRoundTrip()
{
    // Page points through the writer and ezdxf back to page points: the
    // six significant digits of the text form are all that is lost.
    const QList<QPair<double, double>> scales = { { 1, 1 }, { 0.5, 0.5 }, { 2.5, 0.75 } };
    for (const auto& sc : scales) {
        Scale s(sc.first, sc.second);
        QPolygonF pts;
        for (int i = 0; i < 40; ++i)
            pts << QPointF(i * 37.123456 - 200, 3.5 + i * i * 1.75);
        // The origin, a very small x beside a large y, and a negative value with more digits than
        // the file keeps.
        pts << QPointF(0, 0) << QPointF(1e-3, 1e4) << QPointF(-123.456789, 1542.3);
        const QString file = path(QStringLiteral("round.dxf"));
        QVERIFY(Createdxf::dxfBegin(file));
        // Drawn unclosed, so no point is added and the sizes can be compared directly.
        QVERIFY(Createdxf::drawPolyline(file, pts, 7, false));
        QVERIFY(Createdxf::dxfEnd(file));
        const QJsonObject o = readBack(file);
        QVERIFY(o.value("errors").toArray().isEmpty());
        const QJsonArray got = o.value("entities").toArray().at(0).toObject().value("points").toArray();
        // A failed readBack() has no errors to list either; it is caught here, with 0 points
        // against 43.
        QCOMPARE(got.size(), pts.size());
        for (int i = 0; i < pts.size(); ++i) {
            const double X = got.at(i).toArray().at(0).toDouble();
            const double Y = got.at(i).toArray().at(1).toDouble();
            const double x = X / sc.first;
            // Undoes the writer's steps in reverse order: first the turn of y, then the scale.
            const double y = (Createdxf::sheetHeight - Y) / sc.second;
            // Half a unit in the sixth digit of the sheet value.
            const double tx = 5e-6 * std::max(std::fabs(X), 1e-300) / sc.first + 1e-12;
            // The rounding happens in the sheet value, so the allowance grows with Y and not with
            // y: near Y = 2700 it is 0.0135 at scale 1, even for a page y close to 0.
            const double ty = 5e-6 * std::max(std::fabs(Y), 1e-300) / sc.second + 1e-12;
            QVERIFY2(std::fabs(x - pts[i].x()) <= tx && std::fabs(y - pts[i].y()) <= ty,
                     qPrintable(QStringLiteral("(%1, %2) came back as (%3, %4)").arg(pts[i].x()).arg(pts[i].y()).arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(tst_Createdxf)
#include "tst_createdxf.moc"
