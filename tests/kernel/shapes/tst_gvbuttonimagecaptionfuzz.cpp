/*
 * Saves a page with a button, a picture and a caption to bytes, then loads those bytes whole, cut
 * short at every length, and with random bytes replaced. A load may fail but must then leave an
 * error text.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvcaptionshape.h"
#include "kernel/shapes/gvimageshape.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

// Damaged push button, picture (PNG payload included) and caption records:
// every cut and thousands of byte changes are read without a crash; run it
// in the sanitizer build for the rest.
class tst_GVButtonImageCaptionFuzz : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void cutsAndChanges();
};

void tst_GVButtonImageCaptionFuzz::cutsAndChanges()
{
    QByteArray good;
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* button = new CGVButtonShape;
        button->NbcSetLogicRect(GVPRect(0, 0, 80, 30));
        page->InsertObject(button);
        QImage picture(6, 5, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        page->InsertObject(new CGVImageShape(picture, GVPRect(10, 10, 70, 60)));
        auto* caption = new CGVCaptionShape(GVPRect(100, 100, 300, 160), GVPPoint(20, 200));
        caption->ImpRecalcTail();
        page->InsertObject(caption);
        QDataStream out(&good, QIODevice::WriteOnly);
        page->Save(out);
    }
    {
        // The undamaged bytes must load first, or the failures counted below would prove nothing.
        QDataStream in(good);
        GVPObjList list(nullptr, nullptr);
        QVERIFY(list.Load(in, nullptr));
        QCOMPARE(int(list.count()), 3);
    }
    int failed = 0;
    for (int n = 0; n < good.size(); ++n) {
        QDataStream in(good.left(n));
        GVPObjList list(nullptr, nullptr);
        failed += list.Load(in, nullptr) ? 0 : 1;
    }
    // Each proper prefix, the empty one included, has to be refused.
    QCOMPARE(failed, good.size());
    // A fixed seed repeats the same damage in every run.
    quint32 seed = 4711;
    int loaded = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes = good;
        // One to four bytes per round: round 3 changes four, round 4 one again.
        for (int k = 0; k < 1 + round % 4; ++k) {
            // The unsigned product wraps by definition; the shifts skip the low bits, which vary
            // least in such a generator.
            seed = seed * 1103515245u + 12345u;
            const int at = int((seed >> 8) % quint32(bytes.size()));
            seed = seed * 1103515245u + 12345u;
            bytes[at] = char(seed >> 16);
        }
        QDataStream in(bytes);
        GVPObjList list(nullptr, nullptr);
        // Both outcomes are accepted, as a changed byte may be harmless or even equal to the old
        // one.
        if (list.Load(in, nullptr))
            ++loaded;
        else
            QVERIFY(!list.LoadError().isEmpty());
    }
    qInfo("%d of 4000 changed pages still loaded", loaded);
}

QTEST_MAIN(tst_GVButtonImageCaptionFuzz)
#include "tst_gvbuttonimagecaptionfuzz.moc"
