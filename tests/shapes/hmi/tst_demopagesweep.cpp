// The demo's page files with every byte in turn overwritten by a hostile
// 32-bit value: each copy is read and its pages painted, or refused with a
// reason; never a crash, a hang or (in the sanitized build) undefined
// behaviour. GV_SWEEP_STEP sets the distance between the bytes hit (1, every
// byte, in the sanitizer run; a sample otherwise).
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

QByteArray valueBytes(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Reads the page file and paints every page of it; false when the file is
// refused, with its reason.
bool readAndPaint(const QString& path, QString* why)
{
    CGVDataModel model;
    if (!model.OpenDocument(path)) {
        *why = model.LoadError();
        return false;
    }
    QImage image(640, 400, QImage::Format_RGB32);
    for (quint16 i = 0; i < model.GetPageCount(); ++i) {
        CGVPage* page = model.GetPage(i);
        if (!page)
            continue;
        for (unsigned long k = 0; k < page->count(); ++k)
            page->GetObj(k)->DoPreProp();
        image.fill(Qt::white);
        CDC dc(&image);
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter painter(&device);
        page->Paint(painter, GVXPaintInfoRec());
        dc.end();
    }
    return true;
}

} // namespace

class tst_DemoPageSweep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
    }

    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }

    void everyByteHostile_data()
    {
        QTest::addColumn<QString>("file");
        const QDir pages(QStringLiteral(GV_SOURCE_DIR "/demo/pagefiles"));
        const QStringList names = pages.entryList({ QStringLiteral("*.pvg") }, QDir::Files, QDir::Name);
        QVERIFY(names.size() >= 5);
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << pages.filePath(name);
    }

    void everyByteHostile()
    {
        QFETCH(QString, file);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray base = in.readAll();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sweep.pvg"));
        const auto write = [&path](const QByteArray& bytes) {
            QFile out(path);
            return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
        };
        QString why;
        QVERIFY(write(base));
        QVERIFY2(readAndPaint(path, &why), qPrintable(why));
        const int step = qMax(1, qEnvironmentVariableIsSet("GV_SWEEP_STEP")
                                     ? qEnvironmentVariableIntValue("GV_SWEEP_STEP")
                                     : 23);
        for (const quint32 value : { 0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 0x00FFFFFFu }) {
            int refused = 0, read = 0;
            for (int at = 0; at + 4 <= base.size(); at += step) {
                QByteArray bytes = base;
                bytes.replace(at, 4, valueBytes(value));
                QVERIFY(write(bytes));
                why.clear();
                if (readAndPaint(path, &why)) {
                    ++read;
                } else {
                    ++refused;
                    QVERIFY2(!why.isEmpty(), qPrintable(QStringLiteral("byte %1 refused without a reason").arg(at)));
                }
            }
            qInfo("%s, 0x%08X every %d bytes: %d read and painted, %d refused", qPrintable(QFileInfo(file).fileName()),
                  value, step, read, refused);
        }
    }

    // A shape whose rectangle reaches past the kernel's coordinates is
    // refused with its page, whichever edge it is.
    void farCoordinatesRefused_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("reads");
        QTest::newRow("at the limit") << qint64(GVP_COORD_LIMIT) << true;
        QTest::newRow("at the negative limit") << -qint64(GVP_COORD_LIMIT) << true;
        QTest::newRow("below the negative limit") << -qint64(GVP_COORD_LIMIT) - 1 << false;
        QTest::newRow("past the limit") << qint64(GVP_COORD_LIMIT) + 1 << false;
        QTest::newRow("2^31 - 1") << qint64(0x7FFFFFFF) << false;
        QTest::newRow("-2^31") << -qint64(0x80000000) << false;
    }

    void farCoordinatesRefused()
    {
        QFETCH(qint64, value);
        QFETCH(bool, reads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("far.pvg"));
        // Marks the frame's edges can be found by, the last in the record
        // being the frame's own after the bound rectangle.
        const qint32 marks[] = { 777701, 777702, 777703, 777704 };
        {
            CGVDataModel m;
            CGVPage* page = m.AllocPage(0);
            m.InsertPage(page);
            page->InsertObject(new CGVRectShape(GVPRect(marks[0], marks[1], marks[2], marks[3])));
            QVERIFY(m.SaveDocument(path));
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        for (const qint32 mark : marks) {
            const int at = bytes.lastIndexOf(valueBytes(quint32(mark)));
            QVERIFY2(at >= 0, "the frame is stored as it was set");
            QByteArray copy = bytes;
            copy.replace(at, 4, valueBytes(quint32(qint32(value))));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(copy);
            out.close();
            QString why;
            QCOMPARE(readAndPaint(path, &why), reads);
            if (!reads)
                QVERIFY2(why.contains(QStringLiteral("damaged")), qPrintable(why));
        }
    }
};

QTEST_MAIN(tst_DemoPageSweep)
#include "tst_demopagesweep.moc"
