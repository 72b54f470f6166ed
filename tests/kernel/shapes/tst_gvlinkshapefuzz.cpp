#include "kernel/items/gvglobal.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "linktestkit.h"
#include "tests/kernel/designerform.h"
#include "tests/fuzzkit.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Offsets of the fields this reader decides by: each end's reserved value
// (the index a copy re-binds by) and the routed flag, found by writing
// marker values and looking for them.
QList<int> markerOffsets(const QByteArray& bytes, const QByteArray& marker)
{
    QList<int> at;
    for (int i = bytes.indexOf(marker); i >= 0; i = bytes.indexOf(marker, i + 1))
        at << i;
    return at;
}

// Geometry a page editor can show: the kernel's rectangle arithmetic is
// plain int, so points at the ends of the range are only read and re-bound.
bool ShowableGeometry(const CGVLinkShape& link)
{
    const auto ok = [](qint64 v) { return v > -(1 << 24) && v < (1 << 24); };
    const GVPRect& r = link.m_rcText;
    if (!ok(r.left) || !ok(r.top) || (r.right != GVP_RECT_EMPTY && !ok(r.right))
        || (r.bottom != GVP_RECT_EMPTY && !ok(r.bottom)))
        return false;
    const YPLXPolygon& t = link.GetEdgeTrack();
    for (quint16 i = 0; i < t.GetPointCount(); ++i)
        if (!ok(t[i].x) || !ok(t[i].y))
            return false;
    return true;
}

// What a reader's caller does with a connector it read: a copy's
// re-binding, then the free or the routed road of every point operation
// and painting.
void exercise(CGVLinkShape& link, const QList<CGVDrawShape*>& copied)
{
    link.AfterRead(copied);
    for (quint16 i = 0; i < link.GetHdlCount() && i < 64; ++i)
        delete link.GetHdl(i);
    if (!ShowableGeometry(link))
        return;
    link.GetSnapRect();
    int after = 0;
    link.NbcInsPoint(GVPPoint(17, 23), 0, 0, after);
    link.NbcDelPoint(1);
    link.DoSubMenuChange(1, QStringLiteral("Spline"));
    QImage image = Canvas(64, 64);
    PaintOnShapePainter(image, [&](FXPainter& painter) { link.Paint(painter, GVXPaintInfoRec()); });
}

} // namespace

// The connector record read from damaged and hostile bytes: out-of-range
// end indices, mutated routed flags, cuts and flips. Nothing may read past
// a list or a record, whatever the mode it ends in.
class tst_GVLinkShapeFuzz : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EnterDesignerForm(); }
    void cleanupTestCase() { LeaveDesignerForm(); }
    void fuzzReader();
};

void tst_GVLinkShapeFuzz::fuzzReader()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 200, 360, 260));
    CGVLinkShape* routed = addLink(lp.page, a, b);
    routed->GetSnapRect();
    CGVLinkShape* free = addLink(lp.page, b, nullptr, 29);
    free->SetPoints({ GVPPoint(300, 230), GVPPoint(200, 100), GVPPoint(50, 300) });
    int after = 0;
    free->NbcInsPoint(GVPPoint(120, 200), 0, 0, after);
    free->NbcSetText(QStringLiteral("flow"));
    // Marker values where the ends keep their copy index.
    routed->m_aCon1.nReserved = 0x5A5A5A51;
    routed->m_aCon2.nReserved = 0x5A5A5A52;
    free->m_aCon1.nReserved = 0x5A5A5A53;
    free->m_aCon2.nReserved = 0x5A5A5A54;
    const QByteArray good = listBytes(*lp.page);
    QList<int> indexFields;
    for (const char* m : { "\x5a\x5a\x5a\x51", "\x5a\x5a\x5a\x52", "\x5a\x5a\x5a\x53", "\x5a\x5a\x5a\x54" })
        indexFields << markerOffsets(good, QByteArray(m, 4));
    QCOMPARE(indexFields.size(), 4);

    const int rounds = FuzzKit::Rounds(400);
    QRandomGenerator rng(76);
    int read = 0, free0 = 0, routedAfter = 0;
    for (int round = 0; round < rounds; ++round) {
        QByteArray bytes = good;
        // Every round puts hostile copy indices in place: negative, in the
        // list, at its count and far past it.
        static const qint32 indices[] = { -1, -2, 0, 1, 2, 3, 4, 5, 0x7FFFFFFF, qint32(0x80000000) };
        for (int at : qAsConst(indexFields)) {
            const qint32 v = indices[rng.bounded(int(sizeof indices / sizeof indices[0]))];
            bytes[at] = char(quint32(v) >> 24);
            bytes[at + 1] = char(quint32(v) >> 16);
            bytes[at + 2] = char(quint32(v) >> 8);
            bytes[at + 3] = char(v);
        }
        if (rng.bounded(3) != 0)
            bytes = FuzzKit::Mutate(bytes, rng, [](QByteArray& data, int at, QRandomGenerator& r) {
                // A routed flag of any value.
                const qint32 v = qint32(r.bounded(5)) - 2;
                data.replace(at, qMin(4, data.size() - at), QByteArray::fromHex(QByteArray::number(quint32(v), 16).rightJustified(8, '0')));
            });
        LinkPage back;
        QDataStream in(bytes);
        const bool ok = back.page->Load(in, back.page);
        if (!ok || in.status() != QDataStream::Ok)
            continue;
        ++read;
        QList<CGVDrawShape*> copied;
        for (unsigned long i = 0; i < back.page->count(); ++i)
            copied << back.page->GetObj(i);
        copied << nullptr;
        for (unsigned long i = 0; i < back.page->count(); ++i) {
            auto* link = dynamic_cast<CGVLinkShape*>(back.page->GetObj(i));
            if (!link)
                continue;
            free0 += link->m_nRouted == 0;
            routedAfter += link->m_nRouted != 0;
            exercise(*link, copied);
            // Ends join only shapes of the list.
            for (CGVDrawShape* end : { link->m_aCon1.pObj, link->m_aCon2.pObj })
                QVERIFY(!end || copied.contains(end));
        }
    }
    qInfo("fuzz: %d rounds, %d read whole, %d free and %d routed connectors as read", rounds, read, free0,
          routedAfter);
    QVERIFY(read > 0);
}

QTEST_MAIN(tst_GVLinkShapeFuzz)
#include "tst_gvlinkshapefuzz.moc"
