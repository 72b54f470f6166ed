#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/shape/shapetestkit.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>

#include <sys/resource.h>

#include <memory>

Q_DECLARE_METATYPE(GVPRect)

namespace {

// The box of pixels that are not fully transparent.
QRect opaqueBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A shape that copies itself without the factory and converts to a copy of
// a chosen layer, counting the copies.
class CopyShape : public CGVDrawShape
{
public:
    CGVDrawShape* Clone() const override
    {
        auto* c = new CopyShape;
        c->NbcSetSnapRect(GetSnapRect());
        c->m_nLayer = m_nLayer;
        c->bCopy = true;
        return c;
    }
    CGVDrawShape* DoConvertToPolyObj(int bezier) const override
    {
        if (!bConverts)
            return nullptr;
        auto* c = new CopyShape;
        c->m_nLayer = 9;
        c->nBezier = bezier;
        return c;
    }
    bool bConverts = true;
    bool bCopy = false;
    int nBezier = -1;
};

// Peak resident memory of the process so far, in KB.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The preview as it was first made: the shape painted at full size into a
// picture with a border of 4, which is then scaled smoothly into the preview.
QImage fullSizePreview(CGVDrawShape& s, int width, int height)
{
    GVPRect area = s.GetSnapRect();
    area.NormalizeRect();
    const int lw = s.GetLineWidth();
    area.InflateRect(lw, lw, lw, lw);
    const int pw = area.right - area.left + 8;
    const int ph = area.bottom - area.top + 8;
    QPixmap picture(pw, ph);
    picture.fill(Qt::transparent);
    {
        CDC dc(&picture);
        dc.translate(4 - area.left, 4 - area.top);
        FXVirPainter device(0);
        device.SetDC(&dc);
        FXPainter painter(&device);
        s.DoPreProp();
        GVXPaintInfoRec info;
        info.nPaintMode = 12;
        s.Paint(painter, info);
    }
    const double scale = std::min(double(width) / pw, double(height) / ph);
    const int dw = std::max(1, int(pw * scale));
    const int dh = std::max(1, int(ph * scale));
    QPixmap result(width, height);
    result.fill(Qt::transparent);
    QPainter out(&result);
    out.setRenderHint(QPainter::SmoothPixmapTransform, true);
    out.drawPixmap(QRect((width - dw) / 2, (height - dh) / 2, dw, dh), picture);
    out.end();
    return result.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_GVShapeImage : public QObject
{
    Q_OBJECT

private slots:
    void imageKeepsProportions_data();
    void imageKeepsProportions();
    void imageLeavesTheShapeAndModelAlone();
    void imageOfEmptyShapeOrSize();
    void hugeShapesPreviewInSmallMemory_data();
    void hugeShapesPreviewInSmallMemory();
    void ordinaryShapesLookAsBefore_data();
    void ordinaryShapesLookAsBefore();
    void convertToPolygons();
    void convertWithoutOwnConversion();
    void contourOfTheBaseShape();
};

void tst_GVShapeImage::imageKeepsProportions_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("aspect"); // drawn width / height, border included

    // The base shape paints its bound rectangle, widened by the line width
    // and a border of 4 on each side.
    QTest::newRow("twice as wide into a square") << GVPRect(100, 200, 300, 300) << 64 << 64 << 212.0 / 112.0;
    QTest::newRow("square into a wide image") << GVPRect(0, 0, 100, 100) << 100 << 50 << 1.0;
    QTest::newRow("square into a tall image") << GVPRect(0, 0, 100, 100) << 40 << 90 << 1.0;
    QTest::newRow("tall into a square") << GVPRect(-50, -50, 0, 150) << 80 << 80 << 62.0 / 212.0;
}

void tst_GVShapeImage::imageKeepsProportions()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, aspect);

    CGVDrawShape s;
    s.NbcSetSnapRect(snap);
    s.SetLineWidth(2);
    const QImage got = s.image(w, h).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(got.size(), QSize(w, h));

    // The painted part fills one side and is centred along the other.
    const int dw = aspect * h >= w ? w : int(aspect * h);
    const int dh = aspect * h >= w ? int(w / aspect) : h;
    const QRect box = opaqueBox(got);
    QVERIFY(!box.isEmpty());
    // The drawing lies inside the scaled picture, whose border stays clear.
    const QRect picture((w - dw) / 2, (h - dh) / 2, dw, dh);
    QVERIFY2(picture.adjusted(-1, -1, 1, 1).contains(box),
             qPrintable(QStringLiteral("box %1,%2 %3x%4 outside %5,%6 %7x%8")
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                            .arg(picture.x()).arg(picture.y()).arg(picture.width()).arg(picture.height())));
    QVERIFY(qAbs(box.center().x() - w / 2) <= 1);
    QVERIFY(qAbs(box.center().y() - h / 2) <= 1);
    const double drawnAspect = double(box.width()) / box.height();
    const double shapeAspect = double(snap.right - snap.left + 4) / (snap.bottom - snap.top + 4);
    QVERIFY2(qAbs(drawnAspect - shapeAspect) / shapeAspect < 0.08,
             qPrintable(QStringLiteral("%1 vs %2").arg(drawnAspect).arg(shapeAspect)));
    // Outside the drawing the image stays transparent.
    QCOMPARE(qAlpha(got.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(got.pixel(w - 1, h - 1)), 0);
}

void tst_GVShapeImage::imageLeavesTheShapeAndModelAlone()
{
    RecordingUserCall calls;
    CGVDataModel model;
    CGVPage page{ &model };
    auto* s = new CGVDrawShape;
    page.InsertObject(s);
    s->NbcSetSnapRect(GVPRect(40, 50, 140, 100));
    s->m_pUserCall = &calls;
    model.SetChanged(0);

    const QPixmap pm = s->image(32, 32);
    QVERIFY(!pm.isNull());
    QCOMPARE(model.IsChanged(), 0);
    QVERIFY(calls.calls.isEmpty());
    QCOMPARE(s->GetSnapRect(), GVPRect(40, 50, 140, 100));
    s->m_pUserCall = nullptr;
}

void tst_GVShapeImage::imageOfEmptyShapeOrSize()
{
    CGVDrawShape s;
    QVERIFY(s.image(0, 10).isNull());
    QVERIFY(s.image(10, -1).isNull());
    // A shape without a rectangle gives a clear picture of the asked size.
    const QImage clear = s.image(16, 8).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(clear.size(), QSize(16, 8));
    QVERIFY(opaqueBox(clear).isEmpty());
}

void tst_GVShapeImage::hugeShapesPreviewInSmallMemory_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("filled"); // else at most a dot in the middle

    QTest::newRow("extent of 20000") << GVPRect(-10000, 5000, 10000, 25000) << 2 << true;
    // The line width widens the area only: the 10 x 10 body shrinks to a dot.
    QTest::newRow("10 x 10 with line width 10000") << GVPRect(0, 0, 10, 10) << 10000 << false;
    QTest::newRow("line width overflowing an int sum") << GVPRect(0, 0, 10, 10) << 0x7FFFFFF0 << false;
    QTest::newRow("extent of the whole int range")
        << GVPRect(-2147483000, -2147483000, 2147483000, 2147483000) << 1 << false;
}

void tst_GVShapeImage::hugeShapesPreviewInSmallMemory()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, lineWidth);
    QFETCH(bool, filled);
    CGVDrawShape s;
    s.NbcSetSnapRect(snap);
    s.SetLineWidth(lineWidth);
    const long before = peakKb();
    const QImage got = s.image(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    // A full-size picture of these would take 1.6 GB and more.
    QVERIFY2(peakKb() - before < 64 * 1024, qPrintable(QString::number(peakKb() - before)));
    QCOMPARE(got.size(), QSize(32, 32));
    const QRect box = opaqueBox(got);
    if (!filled) {
        QVERIFY(box.isEmpty() || QRect(14, 14, 4, 4).contains(box));
        return;
    }
    // Square in, square out, filled as an ordinary shape is.
    QVERIFY2(box.width() >= 30 && box.height() >= 30, qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
    CGVDrawShape small;
    small.NbcSetSnapRect(GVPRect(0, 0, 100, 100));
    QCOMPARE(QColor(got.pixel(16, 16)), QColor(small.image(32, 32).toImage().pixel(16, 16)));
}

void tst_GVShapeImage::ordinaryShapesLookAsBefore_data()
{
    QTest::addColumn<GVPRect>("snap");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("button into a 32 square") << GVPRect(100, 200, 220, 260) << 2 << 32 << 32;
    QTest::newRow("square into 64 x 48") << GVPRect(0, 0, 100, 100) << 3 << 64 << 48;
    // Grown, the former picture was a blurred enlargement: only its box and
    // colours are compared.
    QTest::newRow("small shape grown") << GVPRect(10, 10, 30, 20) << 1 << 64 << 64;
    QTest::newRow("wide line") << GVPRect(0, 0, 200, 100) << 12 << 48 << 48;
}

void tst_GVShapeImage::ordinaryShapesLookAsBefore()
{
    QFETCH(GVPRect, snap);
    QFETCH(int, lineWidth);
    QFETCH(int, w);
    QFETCH(int, h);
    CGVDrawShape s;
    s.NbcSetSnapRect(snap);
    s.SetLineWidth(lineWidth);
    const QImage want = fullSizePreview(s, w, h);
    const QImage got = s.image(w, h).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(got.size(), want.size());
    const QRect a = opaqueBox(got), b = opaqueBox(want);
    // Growing blurs the former picture's edges by up to a pixel more.
    QVERIFY2(qAbs(a.left() - b.left()) <= 2 && qAbs(a.right() - b.right()) <= 2 && qAbs(a.top() - b.top()) <= 2
                 && qAbs(a.bottom() - b.bottom()) <= 2,
             qPrintable(QStringLiteral("%1,%2 %3x%4 vs %5,%6 %7x%8")
                            .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                            .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
    // The body has the same colour; only the scaled outline may fall a pixel
    // differently.
    QCOMPARE(QColor(got.pixel(w / 2, h / 2)), QColor(want.pixel(w / 2, h / 2)));
    if (snap.right - snap.left < w)
        return;
    int differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = got.pixel(x, y), q = want.pixel(x, y);
            if (qAbs(qAlpha(p) - qAlpha(q)) > 64 || qAbs(qRed(p) - qRed(q)) > 64 || qAbs(qGreen(p) - qGreen(q)) > 64
                || qAbs(qBlue(p) - qBlue(q)) > 64)
                ++differ;
        }
    QVERIFY2(differ <= (w + h) * 2, qPrintable(QString::number(differ)));
}

void tst_GVShapeImage::convertToPolygons()
{
    CopyShape s;
    s.m_nLayer = 3;
    std::unique_ptr<CGVDrawShape> plain(s.ConvertToPolyObj(1, 0));
    QVERIFY(plain);
    QCOMPARE(static_cast<CopyShape*>(plain.get())->nBezier, 1);
    QCOMPARE(plain->GetLayer(), quint16(3));
    QVERIFY(!static_cast<CopyShape*>(plain.get())->bCopy);

    // Line to area hands back a copy of the converted shape, on this layer.
    std::unique_ptr<CGVDrawShape> area(s.ConvertToPolyObj(0, 1));
    QVERIFY(area);
    QVERIFY(static_cast<CopyShape*>(area.get())->bCopy);
    QCOMPARE(area->GetLayer(), quint16(3));

    std::unique_ptr<CGVDrawShape> contour(s.ConvertToContourObj(&s, 0));
    QVERIFY(contour);
    QVERIFY(static_cast<CopyShape*>(contour.get())->bCopy);
    QVERIFY(!s.ConvertToContourObj(nullptr, 0));
}

void tst_GVShapeImage::convertWithoutOwnConversion()
{
    CGVDrawShape base;
    QVERIFY(!base.ConvertToPolyObj(0, 0));
    QVERIFY(!base.ConvertToPolyObj(1, 1));
    CopyShape s;
    s.bConverts = false;
    QVERIFY(!s.ConvertToPolyObj(0, 1));
}

void tst_GVShapeImage::contourOfTheBaseShape()
{
    CGVDrawShape s;
    YPLXPolyPolygon contour;
    contour.Insert(YPLXPolygon(GVPRect(0, 0, 1, 1), 0, 0));
    s.TakeContour(contour);
    QCOMPARE(contour.Count(), quint16(0));

    s.NbcSetSnapRect(GVPRect(10, 20, 30, 40));
    s.TakeContour(contour);
    QCOMPARE(contour.Count(), quint16(1));
    QCOMPARE(contour.GetBoundRect(), GVPRect(10, 20, 30, 40));
}

QTEST_MAIN(tst_GVShapeImage)
#include "tst_gvshapeimage.moc"
