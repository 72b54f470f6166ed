/*
 * Saves a page with three shapes, reopens it, and checks that the report's settings and columns
 * survive. The re-save comparison starts from the second file, since the first reading adds a
 * property. The original bytes are then held in memory while damaged copies overwrite the first
 * file and are opened one at a time. Random damage may be read or refused, but truncated copies
 * must be refused.
 */
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvreportshape.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// Page files holding the report, the animated picture and the media player:
// saved and read back unchanged; damaged copies fail cleanly or read.
class tst_GVReportPageFile : public QObject
{
    Q_OBJECT

private:
    static QByteArray readAll(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened yields an empty array, so the caller checks the base bytes
        // for content before using them.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng)
    {
        // bounded(4) gives 0..3, so there are one to four edits.
        const int edits = 1 + int(rng.bounded(4));
        // An earlier truncation can leave nothing; the loop stops then, because a position can
        // only be drawn from a non-empty array.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(rng.bounded(bytes.size()));
            switch (rng.bounded(3)) {
            case 0: bytes[at] = char(rng.bounded(256)); break;
            case 1: bytes.truncate(at); break;
            // Writes 7f ff ff ff, 2147483647 as a big-endian signed int, over up to four bytes.
            // Near the end the array grows: with size 10 and position 8, two bytes give way to
            // four and the size becomes 12.
            default: bytes.replace(at, qMin(4, bytes.size() - at), QByteArray("\x7f\xff\xff\xff", 4));
            }
        }
        return bytes;
    }
    static bool openBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        CGVDataModel m;
        return m.OpenDocument(path) != 0;
    }

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }
    void roundTripAndFuzz()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("r.pvg");
        {
            CGVDataModel model;
            CGVPage* page = model.AllocPage(0);
            model.InsertPage(page);
            int y = 0;
            for (int id : { 198, 199, 200 }) {
                CGVDrawShape* shape = PVDraw()->MakeNewObject(100, quint16(id), page, nullptr);
                QVERIFY(shape);
                shape->NbcSetLogicRect(GVPRect(10, y, 260, y + 250));
                FANY v;
                v.nKind = 1;
                // Only the report gets column lines, two of them, which is why two column records
                // are expected after reopening.
                v.strVal = id == 198 ? QStringLiteral("T1,Flow,##.##\r\nT2,Level") : QStringLiteral("a.gif");
                if (!shape->PutPropValue(P_ID_EXT_CHOICELIST, v))
                    shape->AddNewPropertyPtr(new CGVUserProperties(quint16(P_ID_EXT_CHOICELIST), v));
                if (auto* report = dynamic_cast<CHMIReportShape*>(shape)) {
                    report->reportType = 1;
                    report->showTotal = 1;
                    report->wholeMonth = 1;
                }
                page->InsertObject(shape);
                y += 260;
            }
            QVERIFY(model.SaveDocument(path));
        }
        const QByteArray base = readAll(path);
        QVERIFY(!base.isEmpty());
        {
            CGVDataModel model;
            QVERIFY(model.OpenDocument(path));
            CGVPage* page = model.GetPage(0);
            QVERIFY(page);
            // The report has the first id in the loop above, so it is object 0 on the page.
            auto* report = dynamic_cast<CHMIReportShape*>(page->GetObj(0));
            QVERIFY(report);
            QCOMPARE(report->reportType, 1);
            QCOMPARE(report->wholeMonth, 1);
            QCOMPARE(report->columnRecords.size(), 2);
            // Reading a report with columns marks it value-animated (property
            // 1543), so the first re-save gains that property; from then on
            // a page reads and saves back unchanged.
            int animated = 0;
            QVERIFY(report->GetPropBoolValue(animated, P_ID_WITH_VALUE_SET));
            QVERIFY(animated);
            QVERIFY(model.SaveDocument(dir.filePath("again.pvg")));
        }
        {
            CGVDataModel model;
            QVERIFY(model.OpenDocument(dir.filePath("again.pvg")));
            QVERIFY(model.SaveDocument(dir.filePath("third.pvg")));
            QCOMPARE(readAll(dir.filePath("third.pvg")), readAll(dir.filePath("again.pvg")));
        }
        QRandomGenerator rng(54);
        int refused = 0;
        // An unset or non-numeric variable gives 0 here, which selects the default of 300 rounds.
        const int env = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS");
        const int rounds = env > 0 ? env : 300;
        for (int i = 0; i < rounds; ++i)
            refused += openBytes(path, mutate(base, rng)) ? 0 : 1;
        // Steps of 11 start at 0, so the empty file is tried too.
        for (int n = 0; n < base.size(); n += 11)
            QVERIFY(!openBytes(path, base.left(n)));
        qInfo("%d of %d mutated files refused", refused, rounds);
    }
};

QTEST_MAIN(tst_GVReportPageFile)
#include "tst_gvreportpagefile.moc"
