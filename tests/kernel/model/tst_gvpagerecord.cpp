/*
 * Checks the binary record of a page by writing pages to byte arrays, reading them into other
 * pages and comparing fields and bytes. One helper fills a page with values chosen to be awkward,
 * two more do the writing and the strict reading, and most tests combine these three. Other tests
 * start from a stored version 1 record or damage a good record at a computed offset, so the layout
 * of the record is part of what they rely on. A separate Python decoder reads the same bytes,
 * which catches a writer and reader that agree with each other but not with the format.
 */
#include "kernel/items/conditionobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/model/pvgtestkit.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

namespace {

// Takes the page by non-const reference because writing changes it: WriteData leaves m_nVersion at
// 2, whatever it was before.
QByteArray recordOf(CGVPage& page)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    page.WriteData(s);
    return out;
}

// True only if the page accepts the record, the stream reports no error and no byte is left over.
// The last condition makes a reader that stops too early fail, even when the fields it did read
// look right.
bool readRecord(CGVPage& page, const QByteArray& bytes)
{
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QDataStream s(&buf);
    return page.ReadData(s) && s.status() == QDataStream::Ok && buf.atEnd();
}

// The caller owns the shape until it hands it to a page. Without a name argument the string is
// null and m_strName stays as the constructor set it.
CGVDrawShape* shapeAt(int l, int t, int r, int b, const QString& name = QString())
{
    auto* s = new CGVDrawShape;
    s->NbcSetSnapRect(GVPRect(l, t, r, b));
    if (!name.isNull())
        s->m_strName = name;
    return s;
}

// A page with every field of the record set.
void fill(CGVPage& page)
{
    // Letters outside ASCII here and in the next script show that text survives as Unicode and is
    // not squeezed into an 8-bit encoding.
    page.m_strName = QStringLiteral("Übersicht");
    page.m_strOpenScript = QStringLiteral("öffne(\"Kessel\") // 温度");
    // One script is null and the next is empty but not null. The record has to keep the two apart,
    // and the round trip checks each of them.
    page.m_strTimer1Script = QString();
    page.m_strTimer2Script = QStringLiteral("");
    page.m_strCloseScript = QStringLiteral("close()");
    // A negative number and one above 65535 would both be damaged by an unsigned or a 16-bit
    // field.
    page.m_ptWindowPos = GVPPoint(-5, 70000);
    auto* c = new CConditionObj;
    c->m_strExpression = QStringLiteral("Tag1 > 5");
    c->m_nConditionType = 1;
    c->m_strAction = QStringLiteral("beep()");
    page.AddCondition(c);
    // A condition left at its defaults, next to the filled one, makes sure unset members can be
    // written and read too.
    page.AddCondition(new CConditionObj);
    page.m_strTitle = QString();
    page.SetFileName(QStringLiteral("none.png"));
    page.m_nImageMode = 2;
    page.m_bCloseOnOtherOpen = 1;
    page.m_strOpenCondition = QStringLiteral("a && b");
    page.m_strTimer2Condition = QString();
    page.m_nTimer1Period = 250;
    page.m_nTimer2Period = 0;
    page.m_strCloseCondition = QStringLiteral("");
    page.SetBackColor(GVPColor(0x00C0FFEE));
    page.SetSize(GVPSize(1024, 768));
    page.SetBorder(10, 20, 30, 40);
    CGVDrawShape* s = shapeAt(10, 20, 110, 70, QStringLiteral("Pump"));
    s->CreateDefaultPort(0.5, 0, 4);
    page.InsertObject(s);
    page.InsertObject(shapeAt(0, 0, 5, 5));
    page.SetBackgroundObj(shapeAt(0, 0, 1024, 768, QStringLiteral("Back")));
}

} // namespace

class tst_GVPageRecord : public QObject
{
    Q_OBJECT

private slots:
    void roundTripIsByteExact()
    {
        CGVPage page;
        fill(page);
        // Set to 1 on purpose: the check after writing shows that a page is stored as version 2
        // even if it came from an older record.
        page.m_nVersion = 1;
        const QByteArray first = recordOf(page);
        QCOMPARE(page.m_nVersion, 2);
        CGVPage back;
        QVERIFY(readRecord(back, first));
        // Comparing bytes covers fields that are not checked one by one below. Hex keeps a failure
        // message readable.
        QCOMPARE(recordOf(back).toHex(), first.toHex());
        QCOMPARE(back.m_strTitle, QString());
        QVERIFY(back.m_strTimer1Script.isNull());
        QVERIFY(!back.m_strTimer2Script.isNull() && back.m_strTimer2Script.isEmpty());
        QCOMPARE(back.GetConditions().size(), 2);
        QCOMPARE(back.count(), 2ul);
        QCOMPARE(back.GetObj(0)->m_bInHitTree, 1);
        QVERIFY(back.GetBackgroundObj());
        QCOMPARE(back.GetBackgroundObj()->m_strName, QStringLiteral("Back"));
        // The point (50, 50) lies in "Pump" (10..110 by 20..70) but outside the 5 by 5 shape. The
        // background covers it as well, yet the count is 1, so the background is not among the
        // shapes found.
        CGVDrawShapeSet found;
        back.ShapesAtPt(&found, CPoint(50, 50), 0);
        QCOMPARE(found.GetCount(), 1l);
    }

    // The page's own numbers are written within what its reader takes:
    // at the limit as they are, past it at the limit.
    void numbersAtTheLimit_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("readBack");
        QTest::newRow("at the limit") << 1000000 << 1000000;
        QTest::newRow("past the limit") << 1000001 << 1000000;
        QTest::newRow("two million") << 2000000 << 1000000;
        QTest::newRow("minus two million") << -2000000 << -1000000;
    }
    void numbersAtTheLimit()
    {
        QFETCH(int, value);
        QFETCH(int, readBack);
        CGVPage page;
        fill(page);
        // The opposite sign in y lets each row test the upper and the lower limit at once: 2000000
        // is read back as (1000000, -1000000).
        page.m_ptWindowPos = GVPPoint(value, -value);
        page.SetSize(GVPSize(value, value));
        page.SetBorder(value, value, value, value);
        const QByteArray first = recordOf(page);
        CGVPage back;
        QVERIFY2(readRecord(back, first), qPrintable(back.LoadError()));
        QCOMPARE(back.m_ptWindowPos, GVPPoint(readBack, -readBack));
        QCOMPARE(back.GetSize(), GVPSize(readBack, readBack));
        QCOMPARE(back.GetLftBorder(), readBack);
        QCOMPARE(back.GetLwrBorder(), readBack);
        QCOMPARE(back.count(), 2ul);
        // The limit is applied while writing, so the values read back are already in range and a
        // second write gives the same bytes.
        QCOMPARE(recordOf(back).toHex(), first.toHex());
    }

    void decoderReadsWhatThePageWrites()
    {
        CGVPage page;
        fill(page);
        const QJsonObject j = decodeWithPython("page", recordOf(page));
        // A missing key in a QJsonObject converts to 0 or an empty string. Without this check an
        // empty result could satisfy comparisons such as the one for "reserved".
        QVERIFY(!j.isEmpty());
        QCOMPARE(j.value("version").toInt(), 2);
        QCOMPARE(j.value("name").toString(), QStringLiteral("Übersicht"));
        QCOMPARE(j.value("scripts").toArray().at(0).toString(), page.m_strOpenScript);
        QVERIFY(j.value("scripts").toArray().at(1).isNull());
        QCOMPARE(j.value("image_mode").toInt(), 2);
        QCOMPARE(j.value("colour").toInt(), 0xC0FFEE);
        QCOMPARE(j.value("conditions").toArray().size(), 2);
        QCOMPARE(j.value("shapes").toArray().size(), 2);
        QCOMPARE(j.value("window").toArray().at(1).toInt(), 70000);
        QCOMPARE(j.value("background").toArray().at(2).toObject().value("name").toString(), QStringLiteral("Back"));
        QCOMPARE(j.value("reserved").toInt(), 0);
    }

    void versionOneRecord()
    {
        const QByteArray v1 = hexFixture("page_v1");
        CGVPage page;
        // A version 1 record holds no image mode. The 3 set before reading must therefore still be
        // there afterwards; a reader that reset the field would lose it.
        page.m_nImageMode = 3;
        QVERIFY(readRecord(page, v1));
        QCOMPARE(page.m_nVersion, 1);
        QCOMPARE(page.m_nImageMode, 3);
        QCOMPARE(page.m_strName, QStringLiteral("Alarm"));
        QCOMPARE(page.m_strOpenScript, QStringLiteral("Öffnen()"));
        QVERIFY(page.m_strTimer2Script.isNull());
        QCOMPARE(page.m_ptWindowPos, GVPPoint(3, 4));
        QCOMPARE(page.GetConditions().size(), 1);
        QCOMPARE(page.GetConditions().at(0)->m_strAction, QStringLiteral("beep()"));
        QCOMPARE(page.m_strTitle, QString(""));
        QCOMPARE(page.m_bCloseOnOtherOpen, 1);
        QCOMPARE(page.m_nTimer1Period, 500);
        QCOMPARE(page.m_nTimer2Period, 700);
        QCOMPARE(page.m_strCloseCondition, QStringLiteral("z"));
        QCOMPARE(quint32(page.GetBackgroundColor()), 0xFF8000u);
        QCOMPARE(page.GetSize(), GVPSize(800, 600));
        QCOMPARE(page.GetRgtBorder(), 3);
        QCOMPARE(page.count(), 1ul);
        QCOMPARE(page.GetObj(0)->m_strName, QStringLiteral("A"));
        // Written back, it becomes version 2 with the mode it kept.
        const QJsonObject j = decodeWithPython("page", recordOf(page));
        QCOMPARE(j.value("version").toInt(), 2);
        QCOMPARE(j.value("image_mode").toInt(), 3);
        QCOMPARE(page.m_nVersion, 2);
        const QJsonObject fixture = decodeWithPython("page", v1);
        // isNull is false for a key that does not exist, so the decoder has to report the mode as
        // an explicit null.
        QVERIFY(fixture.value("image_mode").isNull());
        QCOMPARE(fixture.value("name").toString(), QStringLiteral("Alarm"));
    }

    void pageWithoutDescriptorsGetsMasterZero()
    {
        CGVPage page;
        QVERIFY(readRecord(page, hexFixture("page_v1")));
        QCOMPARE(page.GetMasterPageCount(), quint16(1));
        QCOMPARE(page.GetMasterPageDescriptor(0).GetPageNum(), quint16(0));
        QVERIFY(page.GetMasterPageDescriptor(0).GetVisibleLayers().IsFull());
        // With 1 as the second constructor argument the same record adds no descriptor, whereas
        // the page above ends up with one for page number 0 with all layers visible.
        CGVPage master(nullptr, 1);
        QVERIFY(readRecord(master, hexFixture("page_v1")));
        QCOMPARE(master.GetMasterPageCount(), quint16(0));
    }

    void readingReplacesAndFreesConditions()
    {
        CGVPage page;
        auto* old = new CConditionObj;
        bool gone = false;
        // The flag is checked right after the read, with no event loop in between, so the old
        // condition must be deleted during the read and not later through deleteLater.
        connect(old, &QObject::destroyed, this, [&gone] { gone = true; });
        page.AddCondition(old);
        QVERIFY(readRecord(page, hexFixture("page_v1")));
        QVERIFY(gone);
        QCOMPARE(page.GetConditions().size(), 1);
    }

    void noBackgroundWritesZero()
    {
        CGVPage page;
        const QByteArray bytes = recordOf(page);
        QCOMPARE(bytes.right(8).toHex(), QByteArray("0000000000000000"));
    }

    void unknownBackgroundTypeFails()
    {
        CGVPage src;
        src.SetBackgroundObj(shapeAt(0, 0, 5, 5));
        QByteArray bytes = recordOf(src);
        // The identifier of the background sits before its record.
        const QByteArray shape = [] {
            // Writes an equal shape on its own just to learn the length of its record. The
            // background comes last in the page record, so its four-byte identifier starts at the
            // total size minus that length minus 4.
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            CGVDrawShape plain;
            plain.NbcSetSnapRect(GVPRect(0, 0, 5, 5));
            plain.SetLayer(1);
            plain.WriteData(s);
            return b;
        }();
        const int at = bytes.size() - shape.size() - 4;
        // Confirms the computed offset before the bytes are changed; a layout change then fails
        // here and not in a confusing way further down.
        QCOMPARE(bytes.mid(at, 4).toHex(), QByteArray("00000000"));
        // QDataStream writes big-endian by default, so the last of the four bytes is the lowest
        // and the identifier becomes 250, the number expected in the error text.
        bytes[at + 3] = char(250);
        CGVPage page;
        QVERIFY(!readRecord(page, bytes));
        QVERIFY(page.LoadError().contains("unknown type 250"));
        QVERIFY(!page.GetBackgroundObj());
    }

    void truncatedRecordsFail()
    {
        CGVPage src;
        fill(src);
        const QByteArray bytes = recordOf(src);
        // Steps of 7 keep the test short while cutting at many different places within fields. The
        // loop starts with an empty record and stops before the full length, which would be valid.
        for (int n = 0; n < bytes.size(); n += 7) {
            CGVPage page;
            QVERIFY2(!readRecord(page, bytes.left(n)), qPrintable(QString::number(n)));
        }
    }

    void impossibleConditionCountFailsAtOnce()
    {
        QByteArray bytes = hexFixture("page_v1");
        // version, "Alarm", four scripts and the window position precede it.
        CGVPage probe;
        // The untouched fixture must load, so that the later failure can only come from the count
        // that is replaced.
        QVERIFY(readRecord(probe, bytes));
        // A QString takes 4 bytes of length and 2 per character, and a null one just the 4 bytes.
        // That gives 4 + 14 + 20 + 4 + 4 + 18 + 8 = 72, where the condition count starts.
        const int at = 4 + (4 + 10) + (4 + 16) + 4 + 0xFFFFFFFF * 0 + 4 + (4 + 14) + 8;
        QCOMPARE(bytes.mid(at, 4).toHex(), QByteArray("00000001"));
        bytes.replace(at, 4, QByteArray::fromHex("7fffffff"));
        CGVPage page;
        QVERIFY(!readRecord(page, bytes));
        QVERIFY(page.GetConditions().isEmpty());
    }

    // A record read into a page that holds shapes: the index answers with
    // the shapes read and never with the ones they replaced; a record that
    // breaks off leaves the shapes read so far in the index.
    void readShapesAreIndexed()
    {
        CGVPage src;
        src.SetSize(GVPSize(3000, 2000));
        // Shape i covers x from 10i to 10i + 8 and y from 5i to 5i + 4, so neighbours never
        // overlap. The last one ends at (2998, 1499), inside the page.
        for (int i = 0; i < 300; ++i)
            src.InsertObject(shapeAt(i * 10, i * 5, i * 10 + 8, i * 5 + 4));
        const QByteArray bytes = recordOf(src);

        CGVPage page;
        // Both shapes must disappear on reading. The first lies below all the new ones, so a hit
        // at (2550, 1850) could only be a leftover; the second covers (4, 2), where a leftover
        // would raise the count for shape 0 to 2.
        page.InsertObject(shapeAt(2500, 1800, 2600, 1900));
        page.InsertObject(shapeAt(4, 2, 6, 3));
        QVERIFY(readRecord(page, bytes));
        QCOMPARE(page.count(), 300ul);
        CGVDrawShapeSet found;
        page.ShapesAtPt(&found, CPoint(2550, 1850), 0);
        QCOMPARE(found.GetCount(), 0l);
        page.ShapesOutRect(&found, CRect(0, 0, 3000, 2000));
        QCOMPARE(found.GetCount(), 300l);
        // Samples indexes 0, 37, 74 and so on up to 296. For 37 the point is (374, 187), the
        // middle of the shape at 370..378 by 185..189.
        for (int i = 0; i < 300; i += 37) {
            page.ShapesAtPt(&found, CPoint(i * 10 + 4, i * 5 + 2), 0);
            QCOMPARE(found.GetCount(), 1l);
            QCOMPARE(found.GetAt(0), page.GetObj(unsigned(i)));
        }

        // Cut inside the last shape's record.
        CGVPage cut;
        QVERIFY(!readRecord(cut, bytes.left(bytes.size() - 20)));
        // Whether the shape that was cut short stays in the page is left open. What counts is that
        // list and index agree, which the last comparison checks.
        QVERIFY(cut.count() >= 299ul);
        cut.ShapesOutRect(&found, CRect(0, 0, 3000, 2000));
        QCOMPARE(found.GetCount(), long(cut.count()));
    }
};

QTEST_MAIN(tst_GVPageRecord)
#include "tst_gvpagerecord.moc"
