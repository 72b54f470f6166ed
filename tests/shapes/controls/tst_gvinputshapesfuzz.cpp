/*
 * Saves one page of ten shapes, damages the saved bytes and opens each damaged copy with a new
 * model, so that reading and teardown both run on bad input. The undamaged bytes must open first,
 * otherwise a refusal would prove nothing. Randomly mutated copies may be read or refused and are
 * only counted, while truncated copies must be refused.
 */
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include "tests/fuzzkit.h"

#include <QtTest/QtTest>

// Damaged page files holding every input and text shape must fail cleanly
// or read, never crash. GV_FUZZ_ROUNDS sets the number of mutated files.
class tst_GVInputShapesFuzz : public QObject
{
    Q_OBJECT

private:
    static int rounds() { return FuzzKit::Rounds(300); }

    static QByteArray mutate(QByteArray bytes, QRandomGenerator& rng) { return FuzzKit::Mutate(std::move(bytes), rng); }

    static bool openFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // Truncate matters because the same path is reused: a shorter copy must not keep the tail
        // of a longer one.
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        CGVDataModel m;
        return m.OpenDocument(path) != 0;
    }

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }
    void pageFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.pvg");
        {
            CGVDataModel model;
            CGVPage* page = model.AllocPage(0);
            model.InsertPage(page);
            int y = 0;
            for (int id : { 27, 101, 102, 103, 105, 106, 107, 108, 201, 202 }) {
                CGVDrawShape* shape = PVDraw()->MakeNewObject(100, quint16(id), page, nullptr);
                QVERIFY(shape);
                shape->NbcSetLogicRect(GVPRect(10, y, 130, y + 30));
                shape->SetKeyId3(QStringLiteral("Tag%1").arg(id));
                page->InsertObject(shape);
                y += 40;
            }
            QVERIFY(model.SaveDocument(path));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray base = f.readAll();
        f.close();
        QVERIFY(openFile(path, base));
        // The fixed seed gives the same sequence of damage on each run, so a crash can be
        // reproduced.
        QRandomGenerator rng(18122026);
        int failed = 0;
        for (int i = 0; i < rounds(); ++i)
            failed += openFile(path, mutate(base, rng)) ? 0 : 1;
        // Cuts at lengths 0, 7, 14 and so on stay below the full size, so even the longest lacks
        // its end.
        for (int n = 0; n < base.size(); n += 7)
            QVERIFY(!openFile(path, base.left(n)));
        qInfo("%d of %d mutated files refused", failed, rounds());
    }
};

QTEST_MAIN(tst_GVInputShapesFuzz)
#include "tst_gvinputshapesfuzz.moc"
