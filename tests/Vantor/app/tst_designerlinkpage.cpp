#include "designershotkit.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "tests/peerrequired.h"

#include <QtCore/QProcess>
#include <QtTest/QtTest>

// Connectors as the designer saves them, read by the Linux runtime: a page
// with a routed and a free connector, then a rectangle. The runtime's reader
// writes the designer's file back byte for byte, an independent decoder
// finds both routed flags and the rectangle where the file has them, and the
// Vantor program shows both connectors on a copy of the demo.
class tst_DesignerLinkPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void designerFileReadsInRuntime();
    void connectorsInVantor();
};

namespace {

const GVPRect kRect(500, 300, 640, 400);

QByteArray ListBytes(CGVPage& page)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    page.Save(s);
    return bytes;
}

// The designer's page: a routed connector from a free point to the
// rectangle's port side, a free polyline from the rectangle with two inner
// corners, then the rectangle. Both lines are strong red to find them by.
void DrawLinkPage(CGVDataModel& model)
{
    model.SetDesignMode(1);
    CGVPage* page = model.AllocPage(0);
    page->SetSize(GVPSize(800, 600));
    page->SetBackColor(GVPColor(0xFFFFFF));
    page->SetName(QStringLiteral("Main"));
    model.InsertPage(page);
    auto* routed = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, page, nullptr));
    auto* free = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, page, nullptr));
    auto* rect = new CGVRectShape(40, kRect);
    page->InsertObject(routed);
    page->InsertObject(free);
    page->InsertObject(rect);
    rect->DoInit();
    for (CGVLinkShape* link : { routed, free }) {
        link->DoInit();
        link->SetLineColor(GVPColor(0xC00000));
        link->SetLineWidth(4);
    }
    routed->SetPoints({ GVPPoint(60, 150), GVPPoint(500, 350) });
    routed->ConnectToNode(0, rect);
    routed->GetSnapRect();
    free->SetPoints({ GVPPoint(570, 400), GVPPoint(570, 580) });
    free->ConnectToNode(1, rect);
    free->GetSnapRect();
    int after = 0;
    free->NbcInsPoint(GVPPoint(420, 470), 0, 0, after);
    free->NbcInsPoint(GVPPoint(250, 560), 0, 0, after);
}

QMap<QString, QString> Decode(const QByteArray& list)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_SOURCE_DIR "/tests/kernel/shapes/fixtures/decode_link.py"),
              QString::fromLatin1(list.toHex()) });
    p.waitForFinished(20000);
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        fields.insert(line.section('=', 0, 0), line.section('=', 1));
    return fields;
}

} // namespace

void tst_DesignerLinkPage::initTestCase()
{
    GVInit();
    GVHmiRegisterShapes();
}

void tst_DesignerLinkPage::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_DesignerLinkPage::designerFileReadsInRuntime()
{
    QTemporaryDir dir;
    const QString designed = dir.filePath(QStringLiteral("links.pvg"));
    const QString rewritten = dir.filePath(QStringLiteral("again.pvg"));
    QString freeTrack;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        CGVDataModel model;
        DrawLinkPage(model);
        auto* free = static_cast<CGVLinkShape*>(model.GetPage(0)->GetObj(1));
        QCOMPARE(free->m_nRouted, 0);
        QVERIFY(free->GetEdgeTrack().GetPointCount() >= 4);
        for (quint16 i = 0; i < free->GetEdgeTrack().GetPointCount(); ++i)
            freeTrack += QStringLiteral("%1%2,%3").arg(i ? " " : "").arg(free->GetEdgeTrack()[i].x).arg(free->GetEdgeTrack()[i].y);
        QVERIFY(model.SaveDocument(designed));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(designed), qPrintable(back.LoadError()));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(page->count(), 3u);
    QVERIFY(back.SaveDocument(rewritten));
    const QByteArray file = FileBytes(designed);
    QVERIFY(!file.isEmpty());
    QCOMPARE(FileBytes(rewritten), file);

    // The shape list as the runtime holds it stands in the file as it is.
    const QByteArray list = ListBytes(*page);
    const int at = file.indexOf(list);
    QVERIFY(at > 0);
    const QMap<QString, QString> f = Decode(list);
    QCOMPARE(f.value("count"), QString("3"));
    QCOMPARE(f.value("shape0.identifier"), QString("20"));
    QCOMPARE(f.value("shape0.routed"), QString("1"));
    QCOMPARE(f.value("shape0.end.ref"), QString("kind30/2/-/"));
    QCOMPARE(f.value("shape1.routed"), QString("0"));
    QCOMPARE(f.value("shape1.track"), freeTrack);
    QCOMPARE(f.value("shape1.start.ref"), QString("kind30/2/-/"));
    QCOMPARE(f.value("shape2.identifier"), QString("40"));
    // The rectangle's record is where the decoder found it, and what the runtime reads.
    const int offset = f.value("shape2.offset").toInt();
    QByteArray rectRecord;
    {
        QDataStream s(&rectRecord, QIODevice::WriteOnly);
        page->GetObj(2)->WriteData(s);
    }
    QCOMPARE(file.mid(at + offset, rectRecord.size()).toHex(), rectRecord.toHex());
    QCOMPARE(page->GetObj(2)->GetSnapRect(), kRect);
    auto* freeBack = static_cast<CGVLinkShape*>(page->GetObj(1));
    QCOMPARE(freeBack->m_nRouted, 0);
    QCOMPARE(freeBack->m_aCon1.pObj, page->GetObj(2));
}

void tst_DesignerLinkPage::connectorsInVantor()
{
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QTemporaryDir dir;
    const QString project = DemoCopy(dir);
    QList<QPair<GVPPoint, GVPPoint>> legs;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        CGVDataModel model;
        DrawLinkPage(model);
        for (unsigned long s = 0; s < 2; ++s) {
            const YPLXPolygon& t = static_cast<CGVLinkShape*>(model.GetPage(0)->GetObj(s))->GetEdgeTrack();
            for (quint16 i = 0; i + 1 < t.GetPointCount(); ++i)
                legs.append({ t[i], t[quint16(i + 1)] });
        }
        QVERIFY(model.SaveDocument(project + QStringLiteral("/pagefiles/main.pvg")));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);

    QString output;
    const QImage image = VantorShot(dir, project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));

    // Every leg of both connectors shows: red around points along it.
    for (const auto& leg : qAsConst(legs)) {
        int hits = 0, probes = 0;
        for (int k = 1; k < 8; ++k) {
            const int x = leg.first.x + (leg.second.x - leg.first.x) * k / 8;
            const int y = leg.first.y + (leg.second.y - leg.first.y) * k / 8;
            bool red = false;
            for (int dy = -3; dy <= 3 && !red; ++dy)
                for (int dx = -3; dx <= 3 && !red; ++dx)
                    red = IsLineRed(image.pixel(x + dx, y + dy));
            ++probes;
            hits += red;
        }
        QVERIFY2(hits >= probes - 1, qPrintable(QStringLiteral("leg %1,%2 - %3,%4: %5 of %6")
                                                     .arg(leg.first.x).arg(leg.first.y)
                                                     .arg(leg.second.x).arg(leg.second.y).arg(hits).arg(probes)));
    }
    // Away from the lines the page stays white.
    QCOMPARE(image.pixel(700, 100) & 0xFFFFFF, 0xFFFFFFu);
}

QTEST_MAIN(tst_DesignerLinkPage)
#include "tst_designerlinkpage.moc"
