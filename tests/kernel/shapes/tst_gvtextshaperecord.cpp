/*
 * Runs text-frame shapes through construction, saving, loading and copying, and compares the
 * result with hex fixtures and with what a Python script reads from the same bytes. The tests
 * climb from one bare record to a shape list, a model page and a whole page file, so the level at
 * which a failure first shows tells where to look. Written bytes are judged by the script as well
 * as by the shape's own reader, which would miss a mistake made alike in both directions. Damaged
 * lists are loaded too and must end in a reported error.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvtextlinkuserdata.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdragstat.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <memory>

// Lets QTest carry a GVPRect as a data column in constructors_data and fetch it again. The macro
// has to stand outside the unnamed namespace, at global scope.
Q_DECLARE_METATYPE(GVPRect)

namespace {

// The fields the independent decoder reads from a record, by name.
QMap<QString, QString> decode(const QByteArray& record)
{
    QProcess p;
    // The record travels as hex text on the command line, since raw bytes may contain zeros and an
    // argument would end there.
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/decode_textshape.py"), QString::fromLatin1(record.toHex()) });
    // A script that cannot be started ends up here as well as one that runs past ten seconds.
    // qFatal aborts the whole test program, not just the current test.
    if (!p.waitForFinished(10000))
        qFatal("decoder did not finish");
    QMap<QString, QString> fields;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // The split is at the first equals sign, so a value may contain more of them. A key that
        // was not printed later reads as a null string, which is why a check that "error" is empty
        // stands beside checks of real fields.
        const int eq = line.indexOf(QLatin1Char('='));
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

QString rectText(const GVPRect& r)
{
    // The order left, top, right, bottom and the bare commas must match the script's output,
    // because the tests compare the two as text.
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

std::unique_ptr<CGVTextShape> fromFactory()
{
    // The cast is unchecked; factoryMakesTextFrame is the test that proves the pair 100, 16 yields
    // this class. The caller owns the shape, which starts with neither page nor model.
    return std::unique_ptr<CGVTextShape>(
        static_cast<CGVTextShape*>(PVDraw()->MakeNewObject(100, 16, nullptr, nullptr)));
}

// A shape list of text frames.
QByteArray listOf(const QList<QByteArray>& records)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The layout is a 32-bit count, then for each shape the two numbers the factory takes, then
    // its record. With no records only the zero count is written.
    out << qint32(records.size());
    for (const QByteArray& r : records) {
        out << qint32(100) << qint32(16);
        // Raw writing adds no length. Streaming the QByteArray with the shift operator would put a
        // size in front of the record, and the list reader would take it for shape data.
        out.writeRawData(r.constData(), r.size());
    }
    return bytes;
}

} // namespace

// The attribute-shape and text-frame records against hex fixtures and an
// independent decoder, and reading damaged records.
class tst_GVTextShapeRecord : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once after the last test function, when the shapes held by the tests'
    // local variables are gone and no longer need the shared pool.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void factoryMakesTextFrame();
    void constructors_data();
    void constructors();
    void createResetsTheFrame();
    void createKeepsASubclassKind_data();
    void createKeepsASubclassKind();
    void groupOfCreatedShapesOpensAgain();
    void roundTrip_data();
    void roundTrip();
    void writtenRecordDecodes();
    void readingRecomputesAngles();
    void readingDropsSheetAndParagraph();
    void editRectangleFlag();
    void styleSheetNameIsWritten();
    void damagedRecordFailsTheLoad_data();
    void damagedRecordFailsTheLoad();
    void fuzzedRecordsNeverCrash();
    void roundTripThroughModelPage();
    void roundTripThroughPageFile();
    void assignment();
    void textLinks();
    void cornerRadius();
    void namesAndPointers();
    void conversionGivesNothing();
};

void tst_GVTextShapeRecord::factoryMakesTextFrame()
{
    auto s = fromFactory();
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVTextShape::CreateType));
    QVERIFY(s->IsA(&CGVAttrShape::CreateType));
    QVERIFY(s->IsA(&CGVDrawShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 16);
    QCOMPARE(int(s->m_nTextKind), 16);
    QCOMPARE(int(s->m_nTextFlags), 0x15);
    QCOMPARE(s->GetBaseName(), QString("text"));
    // An identifier the factory does not know gives null instead of some default shape.
    QVERIFY(!PVDraw()->MakeNewObject(100, 250, nullptr, nullptr));
}

void tst_GVTextShapeRecord::constructors_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<int>("flags");
    QTest::addColumn<GVPRect>("frame");
    // Forms 0 and 2 take no kind: they keep kind 16 but leave the flags at 0. Forms 1 and 3 take
    // one, use it as the identifier too, and set the flags to 0x15.
    QTest::newRow("no arguments") << 0 << 16 << 16 << 0x00 << GVPRect();
    QTest::newRow("kind") << 1 << 7 << 7 << 0x15 << GVPRect();
    QTest::newRow("rectangle, justified") << 2 << 16 << 16 << 0x00 << GVPRect(0, 0, 20, 10);
    // Identifier 0 would list a saved text frame as the bare base shape.
    QTest::newRow("kind and rectangle") << 3 << 7 << 7 << 0x15 << GVPRect(0, 0, 20, 10);
}

void tst_GVTextShapeRecord::constructors()
{
    QFETCH(int, form);
    QFETCH(int, kind);
    QFETCH(int, identifier);
    QFETCH(int, flags);
    QFETCH(GVPRect, frame);
    // The corners are given the wrong way round, so forms 2 and 3 must sort 20,10,0,0 into
    // 0,0,20,10 to match the expected frame.
    const GVPRect given(20, 10, 0, 0);
    std::unique_ptr<CGVTextShape> s;
    switch (form) {
    case 0: s.reset(new CGVTextShape); break;
    // The cast to unsigned selects the constructor that takes a kind.
    case 1: s.reset(new CGVTextShape(unsigned(kind))); break;
    case 2: s.reset(new CGVTextShape(given)); break;
    default: s.reset(new CGVTextShape(unsigned(kind), given)); break;
    }
    QCOMPARE(int(s->m_nTextKind), kind);
    QCOMPARE(int(s->GetObjIdentifier()), identifier);
    QCOMPARE(int(s->m_nTextFlags), flags);
    QCOMPARE(s->m_rcText, frame);
    // A new shape has an empty caption that is not null. The two differ in a record:
    // readingRecomputesAngles expects null after loading.
    QVERIFY(!s->m_strCaption.isNull());
    QVERIFY(s->m_strCaption.isEmpty());
    // An unturned frame needs the cosine of 0, which is 1. A geometry merely filled with zeros
    // would fail here.
    QCOMPARE(s->m_aGeo.cosRotation, 1.0);
}

void tst_GVTextShapeRecord::createResetsTheFrame()
{
    // Starting from kind 7 with a caption set makes each reset visible: kind and identifier go
    // back to 16, and the old text goes without the string passed to Create taking its place.
    CGVTextShape s(7u, GVPRect(0, 0, 5, 5));
    s.NbcSetText(QStringLiteral("old"));
    s.Create(GVPRect(30, 40, 10, 20), QStringLiteral("ignored"));
    QCOMPARE(s.m_rcText, GVPRect(10, 20, 30, 40));
    QVERIFY(s.m_strCaption.isEmpty());
    QCOMPARE(int(s.m_nTextFlags), 0x15);
    QCOMPARE(int(s.m_nTextKind), 16);
    QCOMPARE(int(s.GetObjIdentifier()), 16);
}

void tst_GVTextShapeRecord::createKeepsASubclassKind_data()
{
    // The id goes to the factory, and reported is the identifier expected after Create. They agree
    // in each row, because Create may reset the text kind but must not relabel a shape of another
    // class as 16.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("reported");
    QTest::newRow("plain text frame") << 16 << 16;
    QTest::newRow("rectangle, as chart bars are built") << 3 << 3;
    QTest::newRow("rectangle 40") << 40 << 40;
    QTest::newRow("text rectangle of kind 17") << 17 << 17;
    QTest::newRow("object frame") << 19 << 19;
    QTest::newRow("connector") << 20 << 20;
    QTest::newRow("form control") << 26 << 26;
    QTest::newRow("group") << 1 << 1;
}

void tst_GVTextShapeRecord::createKeepsASubclassKind()
{
    QFETCH(int, id);
    QFETCH(int, reported);
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    QVERIFY(shape);
    // A successful dynamic cast shows that the factory's shape for this id derives from the text
    // shape. groupOfCreatedShapesOpensAgain uses an unchecked cast on ids from this same table.
    auto* text = dynamic_cast<CGVTextShape*>(shape.get());
    QVERIFY(text);
    // Read before Create, so that the answer afterwards can be compared with the shape's own
    // earlier one and not with a fixed value.
    const bool frame = text->IsTextFrame();
    text->Create(GVPRect(30, 40, 10, 20), QString());
    QCOMPARE(int(shape->GetObjIdentifier()), reported);
    QCOMPARE(text->m_rcText, GVPRect(10, 20, 30, 40));
    // Identifier 16 is left out of this comparison; the other kinds must answer as they did before
    // Create.
    if (id != 16)
        QCOMPARE(bool(text->IsTextFrame()), frame);
}

// A group of shapes made through Create is written under their own kinds
// and so reads back whole.
void tst_GVTextShapeRecord::groupOfCreatedShapesOpensAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("created.pvg"));
    const QList<int> ids{ 3, 40, 17, 19, 26, 16 };
    {
        // The inner block destroys the writing model before the file is opened, so what is checked
        // below can only have come from disk.
        CGVDataModel m;
        CGVPage* page = m.AllocPage(0);
        m.InsertPage(page);
        auto* group = static_cast<CGVGroupShape*>(PVDraw()->MakeNewObject(100, 1, page, &m));
        int x = 0;
        // Each member is 20 wide and starts 30 after the one before. The third, identifier 17,
        // covers 60,0,80,20, and the loop at the end works out the same positions from the index.
        for (int id : ids) {
            CGVDrawShape* shape = PVDraw()->MakeNewObject(100, quint16(id), page, &m);
            static_cast<CGVTextShape*>(shape)->Create(GVPRect(x, 0, x + 20, 20), QString());
            shape->NbcSetLogicRect(GVPRect(x, 0, x + 20, 20));
            // The members join the group before the group joins the page, so the page holds one
            // object and the shapes are reached through the group's sub-list.
            group->AddShape(shape);
            x += 30;
        }
        page->InsertObject(group);
        QVERIFY(m.SaveDocument(path));
    }
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    CGVPage* page = back.GetPage(0);
    QVERIFY(page);
    QCOMPARE(int(page->count()), 1);
    CGVDrawShape* group = page->GetObj(0);
    QCOMPARE(int(group->GetObjIdentifier()), 1);
    QVERIFY(group->GetSubList());
    QCOMPARE(int(group->GetSubList()->count()), ids.size());
    // Members must come back in the order they were added, since identifiers and rectangles are
    // both looked up by position.
    for (int i = 0; i < ids.size(); ++i) {
        CGVDrawShape* member = group->GetSubList()->GetObj(i);
        QCOMPARE(int(member->GetObjIdentifier()), ids[i]);
        QCOMPARE(member->GetLogicRect(), GVPRect(30 * i, 0, 30 * i + 20, 20));
    }
}

void tst_GVTextShapeRecord::roundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    // The text_sheet fixture has no row here because its record is not expected back unchanged:
    // readingDropsSheetAndParagraph compares it with a second fixture.
    QTest::newRow("plain frame") << "text_plain";
    QTest::newRow("frame never given a rectangle") << "text_empty";
    QTest::newRow("turned, sheared, kind 200, edit rectangle") << "text_turned";
}

void tst_GVTextShapeRecord::roundTrip()
{
    QFETCH(QString, fixture);
    const QByteArray bytes = hexFixture(fixture.toLatin1().constData());
    auto s = fromFactory();
    readRecord(*s, bytes);
    // Comparing hex text makes a mismatch readable in the test log, byte by byte.
    QCOMPARE(recordOf(*s).toHex(), bytes.toHex());
}

void tst_GVTextShapeRecord::writtenRecordDecodes()
{
    auto s = fromFactory();
    s->NbcSetLogicRect(GVPRect(100, 200, 300, 260));
    // Angles are in hundredths of a degree: 1000 is 10 degrees, and 1000 * pi / 18000 is the same
    // angle in radians. The caller supplies the tangent, so it must belong to the angle passed
    // beside it.
    s->NbcShear(GVPPoint(100, 200), 1000, std::tan(1000 * M_PI / 18000), 0);
    s->NbcRotate(GVPPoint(100, 200), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
    // The text kind is changed while the identifier stays 16. The two checks on "kind" and
    // "identifier" show that the record does not mix them up.
    s->m_nTextKind = 200;
    s->NbcSetText(QStringLiteral("Pump 1"));
    const QByteArray bytes = recordOf(*s);
    const QMap<QString, QString> f = decode(bytes);
    QCOMPARE(f.value("error"), QString());
    QCOMPARE(f.value("kind"), QString("200"));
    // The expected frame, shear and bounds are taken from the shape after its edits, not from the
    // numbers passed in, so this compares the record with the shape's state and not with the edit
    // arithmetic.
    QCOMPARE(f.value("frame"), rectText(s->m_rcText));
    QCOMPARE(f.value("rotation"), QString("4500"));
    QCOMPARE(f.value("shear"), QString::number(s->m_aGeo.shear));
    QCOMPARE(f.value("bound"), rectText(s->GetBoundRect()));
    // The script puts quotes around a string and prints <null> for a null one, which keeps null
    // and empty apart.
    QCOMPARE(f.value("text"), QString("'Pump 1'"));
    QCOMPARE(f.value("sheet"), QString("<null>"));
    QCOMPARE(f.value("para"), QString("0"));
    QCOMPARE(f.value("edit"), QString("0"));
    QCOMPARE(f.value("identifier"), QString("16"));
}

void tst_GVTextShapeRecord::readingRecomputesAngles()
{
    const QByteArray bytes = hexFixture("text_turned");
    const QMap<QString, QString> f = decode(bytes);
    auto s = fromFactory();
    readRecord(*s, bytes);
    QCOMPARE(s->m_aGeo.rotation, qint64(4500));
    QCOMPARE(s->m_aGeo.shear, qint64(1000));
    // The sine, cosine and tangent are doubles, so they are compared as text with twelve decimals,
    // the form in which the script prints them.
    QCOMPARE(QString::number(s->m_aGeo.sinRotation, 'f', 12), f.value("sin"));
    QCOMPARE(QString::number(s->m_aGeo.cosRotation, 'f', 12), f.value("cos"));
    QCOMPARE(QString::number(s->m_aGeo.tanShear, 'f', 12), f.value("tan"));
    QCOMPARE(int(s->m_nTextKind), 200);
    // The constructor left an empty string here, so null shows that reading replaced it with the
    // record's null caption.
    QVERIFY(s->m_strCaption.isNull());
    // After loading, the snap rectangle equals the bounding rectangle held in the record.
    QCOMPARE(rectText(s->GetSnapRect()), f.value("bound"));
}

void tst_GVTextShapeRecord::readingDropsSheetAndParagraph()
{
    auto s = fromFactory();
    // The paragraph object is attached before the read, which must discard it instead of leaving
    // it beside the newly loaded caption.
    s->NbcSetGVXTextParaObject(new GVXTextParaObject(1));
    readRecord(*s, hexFixture("text_sheet"));
    QVERIFY(!s->GetGVXTextParaObject());
    QVERIFY(!s->GetStyleSheet());
    QCOMPARE(s->m_strCaption, QString("A\nB"));
    // Saving after the load gives other bytes than were read, since the sheet is gone; the second
    // fixture holds what is expected.
    QCOMPARE(recordOf(*s).toHex(), hexFixture("text_sheet_reread").toHex());

    // A paragraph object is flagged but never written.
    s->NbcSetGVXTextParaObject(new GVXTextParaObject(1));
    // The script must still find the end of the record without an error while the paragraph flag
    // is 1, so the flag is not followed by paragraph data.
    const QMap<QString, QString> f = decode(recordOf(*s));
    QCOMPARE(f.value("para"), QString("1"));
    QCOMPARE(f.value("error"), QString());
}

void tst_GVTextShapeRecord::editRectangleFlag()
{
    // Flag 0 leaves an existing edit rectangle as it was.
    auto s = fromFactory();
    // These numbers differ from the 1, 2, 3, 4 in text_turned, so a rectangle that was overwritten
    // cannot pass for one that was kept.
    s->m_pEditRect = new GVPRect(7, 8, 9, 10);
    readRecord(*s, hexFixture("text_plain"));
    QVERIFY(s->m_pEditRect);
    QCOMPARE(*s->m_pEditRect, GVPRect(7, 8, 9, 10));
    // Flag 1 creates one.
    auto t = fromFactory();
    readRecord(*t, hexFixture("text_turned"));
    QVERIFY(t->m_pEditRect);
    QCOMPARE(*t->m_pEditRect, GVPRect(1, 2, 3, 4));
}

void tst_GVTextShapeRecord::styleSheetNameIsWritten()
{
    CGVDataModel model;
    // The pool is declared after the model and so is destroyed before it. That is why the model is
    // told to let go of the pool at the end of the test.
    CGVStyleSheetBasePool sheets(*model.GetItemPool());
    model.SetStyleSheetPool(&sheets);
    {
        auto& sheet = static_cast<CGVStyleSheet&>(sheets.Make(QStringLiteral("Blue"), QStringLiteral("g"), 0xFFFF));
        CGVTextShape s(16u, GVPRect(0, 0, 40, 30));
        s.SetModel(&model);
        s.NbcSetStyleSheet(&sheet, 1);
        QCOMPARE(decode(recordOf(s)).value("sheet"), QString("'Blue'"));
        CGVTextShape back(16u);
        // The reading shape belongs to the same model, where a sheet named Blue exists. It still
        // ends up without a sheet, so reading does not look the name up.
        back.SetModel(&model);
        readRecord(back, recordOf(s));
        QVERIFY(!back.GetStyleSheet());
        // Takes the sheet off while shape, sheet and pool all still exist.
        s.NbcSetStyleSheet(nullptr, 0);
    }
    model.SetStyleSheetPool(nullptr);
}

void tst_GVTextShapeRecord::damagedRecordFailsTheLoad_data()
{
    const QByteArray good = hexFixture("text_turned");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("error");
    // The two messages separate the two kinds of damage: the stream running out, and a complete
    // record holding a value that is refused. The second gives position, count and type, here 1 of
    // 1 because the list holds a single record.
    const QString early = QStringLiteral("The shape list ends early; the page file is damaged.");
    const QString damaged = QStringLiteral("Shape 1 of 1 (type 16) has a damaged record; the page file cannot be read.");
    QTest::newRow("cut in the edit rectangle") << good.left(good.size() - 3) << early;
    QTest::newRow("cut before the style-sheet name") << good.left(good.size() - 57) << early;
    // The copy shares its bytes with the intact record until the first write through the index
    // operator, which gives it its own. The intact record stays usable for the other rows.
    QByteArray flag = good;
    flag[flag.size() - 17 - 3] = 2; // edit flag 2
    QTest::newRow("presence flag 2") << flag << damaged;
    QByteArray shear = hexFixture("text_plain");
    // Shear 9000: its tangent is infinite.
    const int shearAt = shear.size() - 4 - 4 - 14 - 4;
    // The two bytes are the low half of a big-endian 32-bit number, the byte order QDataStream
    // uses by default: 0x23 * 256 + 0x28 = 8960 + 40 = 9000, or 90 degrees.
    shear[shearAt + 2] = char(0x23);
    shear[shearAt + 3] = char(0x28);
    QTest::newRow("shear of a right angle") << shear << damaged;
}

void tst_GVTextShapeRecord::damagedRecordFailsTheLoad()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, error);
    QDataStream in(listOf({ record }));
    GVPObjList list(nullptr, nullptr);
    QVERIFY(!list.Load(in, nullptr));
    QCOMPARE(list.LoadError(), error);

    // The intact record loads.
    QDataStream ok(listOf({ hexFixture("text_turned") }));
    // The same list object is used again after the failed load. A count of 1 shows that nothing
    // from the damaged attempt was left in it.
    QVERIFY(list.Load(ok, nullptr));
    QCOMPARE(int(list.count()), 1);
}

void tst_GVTextShapeRecord::fuzzedRecordsNeverCrash()
{
    // Every cut and many byte changes of a record are read without a crash
    // or an uncaught read past the end; the sanitizer build checks the rest.
    const QByteArray first = hexFixture("text_turned");
    const QByteArray good = listOf({ first, hexFixture("text_sheet") });
    int failed = 0;
    // The cuts run from 0 bytes to one less than the whole, and each must fail, so the count of
    // failures equals the size. A list missing just its last byte is refused too.
    for (int n = 0; n < good.size(); ++n) {
        QDataStream in(good.left(n));
        GVPObjList list(nullptr, nullptr);
        failed += list.Load(in, nullptr) ? 0 : 1;
    }
    QCOMPARE(failed, good.size());
    {
        QDataStream in(good);
        GVPObjList list(nullptr, nullptr);
        // The uncut list has to load, otherwise the failures counted above would prove nothing
        // about the cuts.
        QVERIFY(list.Load(in, nullptr));
    }
    // The fixed seed makes each run change the same bytes, so a failing round can be repeated.
    quint32 seed = 12345;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        for (int k = 0; k < 3; ++k) {
            seed = seed * 1103515245u + 12345u;
            // The lowest eight bits are dropped because they repeat quickly in a generator that
            // works modulo a power of two. The unsigned multiplication may wrap without harm.
            const int at = int((seed >> 8) % quint32(bytes.size()));
            seed = seed * 1103515245u + 12345u;
            bytes[at] = char(seed >> 16);
        }
        QDataStream in(bytes);
        GVPObjList list(nullptr, nullptr);
        // A changed list may still load, because many values are legal, so success is accepted.
        // Only a failure without a message is an error.
        if (!list.Load(in, nullptr))
            QVERIFY(!list.LoadError().isEmpty());
    }
}

void tst_GVTextShapeRecord::roundTripThroughModelPage()
{
    // The shape list of a page in a model: what a page file holds per page.
    QByteArray bytes;
    {
        // The first model lives only in this block, so the second one shares nothing with it
        // except the saved bytes.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        CGVDrawShape* shape = PVDraw()->MakeNewObject(100, 16, page, nullptr);
        auto* text = static_cast<CGVTextShape*>(shape);
        text->NbcSetLogicRect(GVPRect(10, 20, 110, 70));
        text->NbcRotate(GVPPoint(10, 20), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
        text->NbcSetText(QStringLiteral("Level"));
        page->InsertObject(shape);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        page->Save(out);
    }
    CGVDataModel fresh;
    CGVPage* page = fresh.AllocPage(0);
    fresh.InsertPage(page);
    QDataStream in(bytes);
    // The page is both the list that is filled and the page handed to the shapes it reads.
    QVERIFY(page->Load(in, page));
    QCOMPARE(int(page->count()), 1);
    auto* text = static_cast<CGVTextShape*>(page->GetObj(0));
    QVERIFY(text->IsA(&CGVTextShape::CreateType));
    // The shape was created without a model argument, yet the loaded one must know the model of
    // the page that read it.
    QCOMPARE(text->GetModel(), &fresh);
    QCOMPARE(text->m_aGeo.rotation, qint64(4500));
    QCOMPARE(text->m_strCaption, QString("Level"));
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    page->Save(out);
    QCOMPARE(again.toHex(), bytes.toHex());
}

void tst_GVTextShapeRecord::roundTripThroughPageFile()
{
    // A whole page file as the designer saves it and the runtime opens it.
    QTemporaryDir dir;
    const QString first = dir.filePath("text.pvg");
    const QString second = dir.filePath("again.pvg");
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* text = static_cast<CGVTextShape*>(PVDraw()->MakeNewObject(100, 16, page, nullptr));
        text->NbcSetLogicRect(GVPRect(10, 20, 110, 70));
        text->NbcRotate(GVPPoint(10, 20), 4500, std::sin(M_PI / 4), std::cos(M_PI / 4));
        // The caption has a letter outside ASCII, so an encoding that loses such characters on the
        // way to disk and back shows up.
        text->NbcSetText(QStringLiteral("Füllstand"));
        page->InsertObject(text);
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    QCOMPARE(int(back.GetPageCount()), 1);
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), 1);
    auto* text = static_cast<CGVTextShape*>(page->GetObj(0));
    QVERIFY(text->IsA(&CGVTextShape::CreateType));
    QCOMPARE(int(text->GetObjIdentifier()), 16);
    QCOMPARE(text->m_aGeo.rotation, qint64(4500));
    QCOMPARE(text->m_strCaption, QString::fromUtf8("Füllstand"));
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal files mean that opening loses nothing that gets saved, and that two saves of the same
    // content write the same bytes.
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

void tst_GVTextShapeRecord::assignment()
{
    CGVTextShape src(200u, GVPRect(0, 0, 40, 30));
    src.NbcRotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    src.NbcSetText(QStringLiteral("copy"));
    src.NbcSetGVXTextParaObject(new GVXTextParaObject(1));
    src.m_pEditRect = new GVPRect(1, 1, 2, 2);
    // The source flags become 0x15 | 0x40 = 0x55, while the copy is expected to hold 0x35.
    // Assignment therefore drops 0x40 and sets 0x20, and takes the remaining bits over.
    src.m_nTextFlags |= 0x40;
    CGVTextShape dst;
    dst = src;
    QCOMPARE(dst.m_rcText, src.m_rcText);
    QCOMPARE(dst.m_aGeo.rotation, qint64(9000));
    QCOMPARE(dst.m_aGeo.sinRotation, 1.0);
    QCOMPARE(int(dst.m_nTextKind), 200);
    QCOMPARE(int(dst.m_nTextFlags), 0x35);
    QCOMPARE(dst.m_strCaption, QString("copy"));
    // The paragraph object and the edit rectangle are not carried over. Both are held through
    // pointers, so the copy must not end up sharing them.
    QVERIFY(!dst.GetGVXTextParaObject());
    QVERIFY(!dst.m_pEditRect);

    // A shape that is no text frame gives only its base part.
    CGVDrawShape plain;
    plain.SetObjectCaption(QStringLiteral("base"));
    dst = plain;
    // The caption belongs to the base part and is replaced, while rotation and kind keep the
    // values from the first assignment.
    QCOMPARE(dst.m_strCaption, QString("base"));
    QCOMPARE(dst.m_aGeo.rotation, qint64(9000));
    QCOMPARE(int(dst.m_nTextKind), 200);
}

void tst_GVTextShapeRecord::textLinks()
{
    CGVTextShape s(16u);
    s.SetTextLink(QStringLiteral("a.txt"), QStringLiteral("txt"), 0);
    // Setting a link a second time replaces the first, so one entry remains.
    s.SetTextLink(QStringLiteral("b.txt"), QStringLiteral("txt"), 0);
    QCOMPARE(int(s.GetUserDataCount()), 1);
    QCOMPARE(s.GetLinkUserData()->m_sFileName, QString("b.txt"));
    // This adds a second link directly, past the replacing done by SetTextLink. GetLinkUserData
    // still returns the b.txt entry afterwards, as the copy below shows.
    s.InsertUserData(new ImpGVPObjTextLinkUserData(&s), 0);
    s.InsertUserData(new TestUserData(0, 1), 0xFFFF);
    QCOMPARE(int(s.GetUserDataCount()), 3);
    QCOMPARE(s.ReloadLinkedText(), 1);
    QCOMPARE(s.LoadText(QStringLiteral("b.txt"), QString(), 0), 0);
    // A copy carries the link for its new owner.
    std::unique_ptr<GVPObjUserData> copy(s.GetLinkUserData()->Clone(&s));
    QCOMPARE(static_cast<ImpGVPObjTextLinkUserData*>(copy.get())->m_sFileName, QString("b.txt"));
    s.ReleaseTextLink();
    // Both link entries are gone and only the unrelated TestUserData is left, so releasing does
    // not stop at the first link it finds.
    QCOMPARE(int(s.GetUserDataCount()), 1);
    QVERIFY(!s.GetLinkUserData());
}

void tst_GVTextShapeRecord::cornerRadius()
{
    CGVTextShape s(16u);
    // The property defaults supply 0, so the starting 20 is overwritten.
    QCOMPARE(s.GetEckenradius(), 0L);
    QCOMPARE(s.NbcSetEckenradius(12), 1);
    // The long literal matches the getter's return type, because QCOMPARE needs both sides to have
    // the same type.
    QCOMPARE(s.GetEckenradius(), 12L);
}

void tst_GVTextShapeRecord::namesAndPointers()
{
    CGVTextShape s(16u);
    // The starting text shows that the name replaces what the string held and is not appended to
    // it.
    QString name = QStringLiteral("x");
    s.TakeObjNameSingul(name);
    QCOMPARE(name, QString());
    s.ImpSetStrAttr(0, QStringLiteral("Tank1"), 0);
    s.TakeObjNameSingul(name);
    // The name of the kind is empty here, so the text begins with the blank that separates it from
    // the quoted object name.
    QCOMPARE(name, QString(" 'Tank1'"));
    s.TakeObjNamePlural(name);
    QCOMPARE(name, QString("Name"));
    QCOMPARE(int(s.GetCreatePointer()), 63);
    // Both shapes have text kind 16, but only the one built from a kind has the flags 0x15; the
    // pointer differs between them.
    QCOMPARE(int(CGVTextShape().GetCreatePointer()), 5);
    CGVDragStat drag;
    QCOMPARE(s.GetDragComment(drag, 0, 0), QString("Drag"));
}

void tst_GVTextShapeRecord::conversionGivesNothing()
{
    CGVTextShape s(16u, GVPRect(0, 0, 10, 10));
    QVERIFY(!s.DoConvertToPolyObj(0));
    QVERIFY(!s.DoConvertToPolyObj(1));
    CGVDrawShape other;
    // The shape passed in comes back as the same pointer, with no new object for the caller to
    // own, and null stays null.
    QCOMPARE(s.ImpConvertAddText(&other, 0), &other);
    QVERIFY(!s.ImpConvertAddText(nullptr, 0));
}

// The generated main runs the private slots in the order of their declaration, calling the
// matching _data slot first where there is one.
QTEST_MAIN(tst_GVTextShapeRecord)
#include "tst_gvtextshaperecord.moc"
