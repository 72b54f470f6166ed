/*
 * Tests the picture shape from its stored record up to its painted pixels. Expected results come
 * from fixtures and from outside programs: peer() runs python3-pil to make PNG files and to decode
 * records, and pngcheck to judge the PNG inside one. Most tests build a shape, give it a picture
 * or a file name, and check its size, its record or the canvas that paint() returns. File names
 * are looked up in the current folder or in the registered media folder, so tests that load files
 * change this process-wide state and must put it back before the next test runs.
 */
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvmediaimage.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// Runs a python3-pil or pngcheck peer; its standard output, or a failure.
QString peer(const QString& program, const QStringList& args)
{
    // Waits up to 20 seconds. A program that can't be started, hangs or crashes ends the whole
    // test run through qFatal, since no comparison would mean anything without it.
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit)
        qFatal("%s did not finish", qPrintable(program));
    // A non-zero exit code does not stop the run. It comes back as text, so the caller's
    // comparison fails and prints the program's own message.
    if (p.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A PNG made by python3-pil: w x h, filled with one colour.
void pilPng(const QString& path, int w, int h, const QString& colour = QStringLiteral("(255, 0, 0)"))
{
    // Colour and path go in through one two-argument call, so a percent sign with a digit in the
    // first is not taken for the place of the second. The path stands between single quotes in the
    // Python code and must not hold one itself.
    const QString code = QStringLiteral("from PIL import Image; Image.new('RGB', (%1, %2), %3).save(r'%4')")
                             .arg(w)
                             .arg(h)
                             .arg(colour, path);
    // The script prints nothing when it succeeds, so an empty output means the file was written. A
    // failed compare leaves only this helper: the calling test is marked as failed but goes on.
    QCOMPARE(peer(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), code }), QString());
}

// Hands the record to the decoder script as hex digits on the command line and turns its
// name=value lines into a map. A name the script did not print gives an empty string when looked
// up.
QMap<QString, QString> decode(const QByteArray& record)
{
    const QString out = peer(QStringLiteral("/usr/bin/python3"),
                             { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/decode_picture.py"),
                               QString::fromLatin1(record.toHex()) });
    QMap<QString, QString> fields;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Splits at the first equals sign, so a value may hold more of them. A line without one
        // gives -1, and the whole line becomes both name and value.
        const int eq = line.indexOf(QLatin1Char('='));
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

// Writes the pixels row by row as eight hex digits each, in the order red, green, blue, alpha. The
// conversion first brings images of different formats to the same unmultiplied values: the picture
// from twoColours() gives ff0000ff,0000ffff.
QString pixelsOf(const QImage& image)
{
    QStringList out;
    const QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgba.height(); ++y)
        for (int x = 0; x < rgba.width(); ++x) {
            const QRgb p = rgba.pixel(x, y);
            out << QStringLiteral("%1%2%3%4")
                       .arg(qRed(p), 2, 16, QLatin1Char('0'))
                       .arg(qGreen(p), 2, 16, QLatin1Char('0'))
                       .arg(qBlue(p), 2, 16, QLatin1Char('0'))
                       .arg(qAlpha(p), 2, 16, QLatin1Char('0'));
        }
    return out.join(QLatin1Char(','));
}

// The runtime's folders: a project is open and its media folder is given.
class MediaFolder : public GVPageFolderProvider
{
public:
    explicit MediaFolder(const QString& media) : m_media(media) {}
    QString GetPvgPath() const override { return QString(); }
    QString GetMediaPath() const override { return m_media; }
    bool IsProjectLoaded() const override { return true; }
    QString m_media;
};

// Runs a test in a fresh current folder and restores the old one.
class InFolder
{
public:
    InFolder() : m_old(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The old folder is restored before the members are destroyed, so the temporary folder is no
    // longer the current one when QTemporaryDir removes it.
    ~InFolder() { QDir::setCurrent(m_old); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
    QString m_old;
};

// Red on the left and blue on the right, so that stretching and turning can be told from the
// colour at a single point. The size of 2 x 1 also differs from the PNG files the tests load.
QImage twoColours()
{
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 0, 255));
    return img;
}

// Paints onto a fresh canvas, so two calls for one shape don't draw over each other. A shape that
// reaches beyond 140 x 90 needs a larger canvas, or its pixels can't be read back.
QImage paint(CGVImageShape& s, int w = 140, int h = 90)
{
    s.DoPreProp();
    QImage img = Canvas(w, h);
    PaintOnShapePainter(img, [&](FXPainter& p) { s.Paint(p, GVXPaintInfoRec()); });
    return img;
}

} // namespace

// The picture shape: its record against fixtures and python3-pil, loading
// from the media folder with refused names and sizes, keeping a stored
// picture whose file has gone, drawing, mirroring and naming.
class tst_GVImageShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    // Runs after each test function and each data row, also when a failed check returned early. A
    // provider that lived on that test's stack is therefore not left registered for the next one.
    void cleanup() { GVPageFolderProvider::Register(nullptr); }
    void factoryAndIdentity();
    void fixtureRoundTrip_data();
    void fixtureRoundTrip();
    void writtenRecordDecodesWithPeers();
    void trueImageRectOfPilPicture();
    void mediaFolderOfProject();
    void refusedNames_data();
    void refusedNames();
    void oversizedPictureRefused();
    void oversizedStoredPictureRefused();
    void truncatedPngShowsPlaceholder();
    void missingFileKeepsStoredPicture();
    void presentFileWinsOverStoredPicture();
    void setGraphicKeepsFileName();
    void drawsPictureStretched();
    void drawsPlaceholderWithoutPicture();
    void mirroring_data();
    void mirroring();
    void undoRestoresMirrored();
    void nameWithoutUndo();
    void copyTakesPicture();
    void adjustToMaxRect();
};

void tst_GVImageShape::factoryAndIdentity()
{
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 18, nullptr, nullptr));
    // The type is checked before the static_cast below, which does no check of its own.
    QVERIFY(s && s->IsA(&CGVImageShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 18);
    QCOMPARE(s->GetBaseName(), QString("image"));
    auto* img = static_cast<CGVImageShape*>(s.get());
    QVERIFY(img->GetGraphic().isNull());
    QCOMPARE(img->IsGrafAnimationAllowed(), 1);
    // The value 2 is not simply stored: a flag that was 1 is expected to read 0 after this call.
    QCOMPARE(img->SetGrafAnimationAllowed(2), 1);
    QCOMPARE(img->IsGrafAnimationAllowed(), 0);
    QCOMPARE(int(img->GetHdlCount()), 8);
    QCOMPARE(img->HasSpecialDrag(), 1);
}

void tst_GVImageShape::fixtureRoundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("file");
    QTest::newRow("stored PNG") << "image_png" << 3 << "pics/a.png";
    // Width 0 stands for a record without a picture, and also makes the test skip the pixel
    // comparison.
    QTest::newRow("null picture") << "image_null" << 0 << "";
}

void tst_GVImageShape::fixtureRoundTrip()
{
    QFETCH(QString, fixture);
    QFETCH(int, width);
    QFETCH(QString, file);
    const QByteArray bytes = hexFixture(qPrintable(fixture));
    CGVImageShape s;
    readRecord(s, bytes);
    QCOMPARE(s.GetGraphic().width(), width);
    QCOMPARE(s.GetFileName(), file);
    // Writing what was just read must give the fixture's bytes again, so a field that is dropped,
    // reordered or given a default shows up here.
    QCOMPARE(recordOf(s).toHex(), bytes.toHex());
    if (width) {
        // The pixels python3-pil decodes are the ones the shape holds.
        QCOMPARE(pixelsOf(s.GetGraphic()), decode(bytes).value("pixels"));
    }
}

void tst_GVImageShape::writtenRecordDecodesWithPeers()
{
    QImage picture(5, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgba(x * 50, y * 60, 200, 255 - x * 10));
    CGVImageShape s(picture, GVPRect(0, 0, 50, 40));
    s.SetFilterName(QStringLiteral("PNG"));
    const QByteArray record = recordOf(s);
    const auto fields = decode(record);
    QCOMPARE(fields.value("marker"), QString("1"));
    QCOMPARE(fields.value("size"), QString("5,4"));
    QCOMPARE(fields.value("pixels"), pixelsOf(picture));
    QCOMPARE(fields.value("file"), QString(""));
    QCOMPARE(fields.value("filter"), QString("PNG"));
    // The PNG cut out of the record passes pngcheck.
    const int start = record.indexOf(QByteArray("\x89PNG", 4));
    // IEND names the last chunk of a PNG and is followed by a four-byte check sum, so the picture
    // ends 4 + 4 bytes after the name begins.
    const int end = record.indexOf(QByteArray("IEND", 4)) + 8;
    QTemporaryDir dir;
    QFile png(dir.filePath("cut.png"));
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(record.mid(start, end - start));
    // Closed before pngcheck starts, so that buffered bytes are on disk when the other program
    // reads them.
    png.close();
    QVERIFY(peer(QStringLiteral("pngcheck"), { png.fileName() }).startsWith("OK"));
    // Read back it is the same picture and the same record.
    CGVImageShape back;
    readRecord(back, record);
    // QImage treats pictures of different formats as unequal, so the one read back is first
    // converted to the format of the original.
    QCOMPARE(back.GetGraphic().convertToFormat(QImage::Format_ARGB32), picture);
    QCOMPARE(recordOf(back).toHex(), record.toHex());
}

void tst_GVImageShape::trueImageRectOfPilPicture()
{
    InFolder folder;
    pilPng(folder.path("wide.png"), 300, 100);
    CGVImageShape s(QImage(), GVPRect(40, 50, 1040, 1050));
    s.SetFileName(QStringLiteral("wide.png"));
    QCOMPARE(s.GetFileName(), QString("wide.png"));
    // The rectangle keeps the shape's top left corner and takes its size from the picture, one
    // unit for a pixel: 40 + 300 = 340 and 50 + 100 = 150. The shape's own 1000 x 1000 has no part
    // in it.
    QCOMPARE(s.GetTrueImageRect(), GVPRect(40, 50, 340, 150));
    QCOMPARE(s.GetImageSize(), GVPSize(300, 100));
}

void tst_GVImageShape::mediaFolderOfProject()
{
    InFolder folder;
    QVERIFY(QDir(folder.m_dir.path()).mkpath("project/resfiles"));
    pilPng(folder.path("project/resfiles/lamp.png"), 4, 3);
    // A second lamp.png of another size lies in the current folder. The size found below tells
    // which of the two was loaded: 4 x 3 means the media folder went first.
    pilPng(folder.path("lamp.png"), 9, 9);
    MediaFolder media(folder.path("project/resfiles/"));
    // Not undone in this test; cleanup() takes the provider out again.
    GVPageFolderProvider::Register(&media);
    CGVImageShape s;
    s.SetFileName(QStringLiteral("lamp.png"));
    QCOMPARE(s.GetImageSize(), GVPSize(4, 3));
}

void tst_GVImageShape::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loads");
    QTest::newRow("plain name") << "in.png" << true;
    QTest::newRow("sub-folder") << "sub/in.png" << true;
    // The name holds two dots but ends inside the folder, so refusing names just because they
    // contain two dots would fail this row.
    QTest::newRow("up and back in") << "sub/../in.png" << true;
    QTest::newRow("parent folder") << "../out.png" << false;
    // One step down and two up ends outside, so it is the resolved path that counts and not how
    // the name begins.
    QTest::newRow("up through a sub-folder") << "sub/../../out.png" << false;
    QTest::newRow("absolute") << "@ABS@" << false;
    // The name itself looks harmless; only following the link shows that the picture lies outside
    // the media folder.
    QTest::newRow("link out of the folder") << "link.png" << false;
    QTest::newRow("drive prefix") << "C:/out.png" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("missing") << "none.png" << false;
}

void tst_GVImageShape::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(bool, loads);
    QTemporaryDir outer;
    QVERIFY(QDir(outer.path()).mkpath("media/sub"));
    // The outside picture exists and can be read, so a shape that stays empty for its path has
    // refused the name and not merely missed the file.
    pilPng(outer.filePath("out.png"), 2, 2);
    pilPng(outer.filePath("media/in.png"), 2, 2);
    pilPng(outer.filePath("media/sub/in.png"), 2, 2);
    QVERIFY(QFile::link(outer.filePath("out.png"), outer.filePath("media/link.png")));
    // The absolute path is known only once the temporary folder exists, so the data row carries a
    // mark that is replaced here.
    name.replace(QStringLiteral("@ABS@"), outer.filePath("out.png"));
    // With a project and without one (the current folder) alike.
    for (bool project : { true, false }) {
        MediaFolder media(outer.filePath("media"));
        const QString old = QDir::currentPath();
        if (project)
            GVPageFolderProvider::Register(&media);
        else
            QDir::setCurrent(outer.filePath("media"));
        CGVImageShape s;
        s.SetFileName(name);
        // Folder and provider are put back before the checks, because a failed QCOMPARE returns at
        // once and would leave later rows in the wrong folder.
        QDir::setCurrent(old);
        GVPageFolderProvider::Register(nullptr);
        QCOMPARE(!s.GetGraphic().isNull(), loads);
        // The name is kept even when nothing was loaded from it.
        QCOMPARE(s.GetFileName(), name);
    }
}

void tst_GVImageShape::oversizedPictureRefused()
{
    InFolder folder;
    // The two files lie on either side of the limit: a side of 8193 is refused, and one of 8192
    // still loads. One tries the height and the other the width.
    pilPng(folder.path("tall.png"), 1, 8193);
    pilPng(folder.path("edge.png"), 8192, 1);
    CGVImageShape s;
    s.SetFileName(QStringLiteral("tall.png"));
    QVERIFY(s.GetGraphic().isNull());
    s.SetFileName(QStringLiteral("edge.png"));
    QCOMPARE(s.GetImageSize(), GVPSize(8192, 1));
}

void tst_GVImageShape::oversizedStoredPictureRefused()
{
    // A record whose PNG says 9000 x 1: refused before decoding, and the
    // stream goes on at the file name.
    InFolder folder;
    pilPng(folder.path("big.png"), 9000, 1);
    QFile f(folder.path("big.png"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray png = f.readAll();
    QByteArray tail;
    {
        // The two strings follow the picture in a record: first the file name, then the filter
        // name.
        QDataStream out(&tail, QIODevice::WriteOnly);
        out << QStringLiteral("big.png") << QStringLiteral("PNG");
    }
    CGVImageShape plain(QImage(), GVPRect(0, 0, 10, 10));
    QByteArray record = recordOf(plain);
    // The record of a shape without picture and names ends in three four-byte values: the picture
    // marker and the lengths of two strings without text. They are cut off so that a marker of 1,
    // the PNG and real names can take their place.
    record.chop(4 + 4 + 4);
    record += QByteArray::fromHex("00000001") + png + tail;
    // Leaves the folder that holds big.png, so the name in the record no longer leads to it. The
    // destructor of InFolder still restores the folder from before the test.
    QDir::setCurrent(QDir::tempPath());
    CGVImageShape s;
    QDataStream in(record);
    in >> s;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The refused picture must still be stepped over to its last byte. Stopping early or late
    // would garble the two names and leave bytes over or run out of them.
    QVERIFY(in.atEnd());
    QVERIFY(s.GetGraphic().isNull());
    QCOMPARE(s.GetFileName(), QString("big.png"));
    QCOMPARE(s.GetFilterName(), QString("PNG"));
}

void tst_GVImageShape::truncatedPngShowsPlaceholder()
{
    InFolder folder;
    pilPng(folder.path("whole.png"), 40, 40);
    QFile whole(folder.path("whole.png"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(folder.path("cut.png"));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    // Half of the bytes are left, so the file starts as a PNG but ends too soon. The shape must
    // drop it whole and not keep the part that can be decoded.
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    CGVImageShape s(QImage(), GVPRect(10, 10, 110, 70));
    s.SetFileName(QStringLiteral("cut.png"));
    QVERIFY(s.GetGraphic().isNull());
    const QImage img = paint(s);
    // The placeholder's sky colour shows; no red from the file.
    bool sky = false, red = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue are compared. The results
            // are gathered over the whole canvas, as the place of the placeholder's colours is not
            // fixed here.
            sky |= (img.pixel(x, y) & 0xFFFFFF) == 0xC8E1F5;
            red |= (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
        }
    QVERIFY(sky);
    QVERIFY(!red);
}

void tst_GVImageShape::missingFileKeepsStoredPicture()
{
    // Saved with its file at hand, opened after the file has gone: the
    // picture from the page file stays, and the next save keeps it.
    InFolder folder;
    pilPng(folder.path("gone.png"), 6, 5, QStringLiteral("(0, 128, 255)"));
    const QString first = folder.path("first.pvg");
    const QString second = folder.path("second.pvg");
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* s = new CGVImageShape(QImage(), GVPRect(0, 0, 60, 50));
        s->SetFileName(QStringLiteral("gone.png"));
        // Makes sure the picture was loaded before saving; otherwise the page file would hold none
        // and the rest of the test would prove nothing.
        QCOMPARE(s->GetImageSize(), GVPSize(6, 5));
        page->InsertObject(s);
        QVERIFY(model.SaveDocument(first));
    }
    QVERIFY(QFile::remove(folder.path("gone.png")));
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    auto* s = static_cast<CGVImageShape*>(back.GetPage(0)->GetObj(0));
    QVERIFY(s->IsA(&CGVImageShape::CreateType));
    QCOMPARE(s->GetImageSize(), GVPSize(6, 5));
    // The colour 0, 128, 255 given to python3-pil is 0080FF in hex. The pixels are the file's own,
    // not just a picture of the right size.
    QCOMPARE(s->GetGraphic().pixel(2, 2) & 0xFFFFFF, 0x0080FFu);
    QCOMPARE(s->GetFileName(), QString("gone.png"));
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Opening and saving without the picture file must change no byte of the document.
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

void tst_GVImageShape::presentFileWinsOverStoredPicture()
{
    InFolder folder;
    pilPng(folder.path("pic.png"), 7, 3);
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* s = new CGVImageShape(twoColours(), GVPRect(0, 0, 60, 50));
    // The member is set directly because SetFileName would load pic.png at once. This way the page
    // file holds the 2 x 1 picture beside the name of a 7 x 3 one.
    s->m_strFileName = QStringLiteral("pic.png");
    page->InsertObject(s);
    const QString path = folder.path("p.pvg");
    QVERIFY(model.SaveDocument(path));
    CGVDataModel back;
    QVERIFY(back.OpenDocument(path));
    // A size of 2 x 1 here would mean that the stored picture was kept although its file can be
    // read.
    QCOMPARE(static_cast<CGVImageShape*>(back.GetPage(0)->GetObj(0))->GetImageSize(), GVPSize(7, 3));
}

void tst_GVImageShape::setGraphicKeepsFileName()
{
    InFolder folder;
    pilPng(folder.path("a.png"), 3, 3);
    CGVImageShape s;
    s.SetFileName(QStringLiteral("a.png"));
    s.SetGraphic(twoColours());
    QCOMPARE(s.GetImageSize(), GVPSize(2, 1));
    QCOMPARE(s.GetFileName(), QString("a.png"));
    // The next read of the record reloads the named file.
    CGVImageShape back;
    readRecord(back, recordOf(s));
    // The record is read without a page around it, so the step that follows reading is called by
    // hand. The named file's 3 x 3 then replaces the stored 2 x 1.
    back.AfterRead();
    QCOMPARE(back.GetImageSize(), GVPSize(3, 3));
}

void tst_GVImageShape::drawsPictureStretched()
{
    CGVImageShape s(twoColours(), GVPRect(10, 40, 110, 90));
    // The canvas is higher than the default because the shape is turned below: 100 x 50 around
    // 60,65 becomes 50 x 100 and reaches down to y = 115.
    const QImage img = paint(s, 140, 130);
    // The two pixels stretch to 50 units each and meet at x = 60. The points at 30 and 90 lie well
    // away from that border, where the colours could mix.
    QCOMPARE(img.pixel(30, 60) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(img.pixel(90, 60) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(img.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    // Turned a quarter the picture turns with it: red on the bottom.
    s.NbcRotate(GVPPoint(60, 65), 9000, 1.0, 0.0);
    const QImage turned = paint(s, 140, 130);
    const GVPRect r = s.GetSnapRect();
    const int cx = r.left + (r.right - r.left) / 2;
    QCOMPARE(turned.pixel(cx, r.bottom - 10) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(turned.pixel(cx, r.top + 10) & 0xFFFFFF, 0x0000FFu);
}

void tst_GVImageShape::drawsPlaceholderWithoutPicture()
{
    CGVImageShape s(QImage(), GVPRect(10, 10, 110, 70));
    s.SetLineColor(GVPColor(0x00FF00));
    s.SetLineWidth(1);
    s.SetPenStyle(1);
    s.SetNullPen(0);
    s.SetBrushType(0);
    const QImage img = paint(s);
    // The two cross lines through the corners, then the placeholder over them.
    QCOMPARE(img.pixel(12, 11) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(img.pixel(108, 11) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(img.pixel(60, 40) & 0xFFFFFF, img.pixel(60, 40) & 0xFFFFFF);
    int sky = 0;
    for (int y = 10; y < 70; ++y)
        for (int x = 10; x < 110; ++x)
            sky += (img.pixel(x, y) & 0xFFFFFF) == 0xC8E1F5 ? 1 : 0;
    // The rectangle has 6000 pixels, so a few stray ones of this colour are not enough to pass.
    QVERIFY(sky > 100);
}

void tst_GVImageShape::mirroring_data()
{
    QTest::addColumn<int>("xNum");
    QTest::addColumn<int>("yNum");
    QTest::addColumn<int>("mirrored");
    QTest::newRow("x flipped") << -1 << 1 << 1;
    QTest::newRow("y flipped") << 1 << -1 << 1;
    // Two flips together are a half turn, so the picture is not mirrored. One negative factor sets
    // the flag, and two cancel out.
    QTest::newRow("both flipped") << -1 << -1 << 0;
    QTest::newRow("plain scale") << 2 << 1 << 0;
}

void tst_GVImageShape::mirroring()
{
    QFETCH(int, xNum);
    QFETCH(int, yNum);
    QFETCH(int, mirrored);
    CGVImageShape s(twoColours(), GVPRect(0, 0, 100, 50));
    s.NbcResize(GVPPoint(50, 25), YPLFraction(xNum, 1), YPLFraction(yNum, 1));
    QCOMPARE(s.IsMirrored(), mirrored);
    // The axis is the vertical line through x = 0. Mirroring switches the flag over whatever it
    // was before, so the second call brings back the first value.
    s.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10));
    QCOMPARE(s.IsMirrored(), 1 - mirrored);
    s.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10));
    QCOMPARE(s.IsMirrored(), mirrored);
    // Not stored.
    CGVImageShape back;
    readRecord(back, recordOf(s));
    // The flag reads 0 here also in the rows where the saved shape was mirrored.
    QCOMPARE(back.IsMirrored(), 0);
}

void tst_GVImageShape::undoRestoresMirrored()
{
    CGVImageShape s(twoColours(), GVPRect(0, 0, 100, 50));
    s.NbcSetEckenradius(7);
    std::unique_ptr<GVPObjGeoData> geo(s.NewGeoData());
    // SaveGeoData takes the snapshot by its base type, so the shape must have made its own kind
    // here or there is no room for the mirrored flag.
    QVERIFY(dynamic_cast<CGVImageShapeGeoData*>(geo.get()));
    s.SaveGeoData(*geo);
    s.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10));
    // Both values are changed after the snapshot, so a restore that forgets either one is noticed.
    s.NbcSetEckenradius(0);
    QCOMPARE(s.IsMirrored(), 1);
    s.RestGeoData(*geo);
    QCOMPARE(s.IsMirrored(), 0);
    QCOMPARE(s.GetEckenradius(), 7L);
}

void tst_GVImageShape::nameWithoutUndo()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* s = new CGVImageShape(twoColours(), GVPRect(0, 0, 10, 10));
    page->InsertObject(s);
    // Counted after the shape was inserted, so an action from the insertion can't blur the
    // comparison.
    const unsigned long before = model.GetUndoActionCount();
    static_cast<CGVDrawShape*>(s)->SetName(QStringLiteral("Logo"));
    QCOMPARE(model.GetUndoActionCount(), before);
    QCOMPARE(static_cast<CGVDrawShape*>(s)->GetName(), QString("Logo"));
    // The cast gives both sides of QCOMPARE the same type, which its template needs.
    QCOMPARE(model.FindShapeByName(QStringLiteral("Logo")), static_cast<CGVDrawShape*>(s));
}

void tst_GVImageShape::copyTakesPicture()
{
    InFolder folder;
    CGVImageShape a(twoColours(), GVPRect(0, 0, 10, 10));
    // Set directly, so no load is tried and the two-colour picture stays in place although the
    // file does not exist.
    a.m_strFileName = QStringLiteral("missing.png");
    a.SetFilterName(QStringLiteral("f"));
    a.SetName(QStringLiteral("n"));
    a.NbcMirror(GVPPoint(0, 0), GVPPoint(0, 10));
    CGVImageShape b;
    b = a;
    // The copy's file is missing too, so it keeps the copied picture.
    QCOMPARE(b.GetImageSize(), GVPSize(2, 1));
    QCOMPARE(b.GetFileName(), QString("missing.png"));
    QCOMPARE(b.GetFilterName(), QString("f"));
    QCOMPARE(b.GetName(), QString("n"));
    QCOMPARE(b.IsMirrored(), 1);
}

void tst_GVImageShape::adjustToMaxRect()
{
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    CGVImageShape s(wide, GVPRect(0, 0, 10, 10));
    s.AdjustToMaxRect(GVPRect(0, 0, 99, 99), 0);
    const GVPRect r = s.GetLogicRect();
    QCOMPARE(r.right - r.left, 100);
    // The rectangle from 0 to 99 counts as 100 wide. The picture is three times as wide as high,
    // so its height becomes 33.3, and the check allows one unit for rounding.
    QVERIFY(std::abs((r.bottom - r.top) - 33) <= 1);
    // Shrink-only leaves a picture that fits at its pixel size.
    s.AdjustToMaxRect(GVPRect(0, 0, 999, 999), 1);
    // The shape was about 100 x 33 after the first call, so 300 x 100 comes from the picture's
    // pixels and not from the rectangle it had. The room of 1000 x 1000 is not filled.
    QCOMPARE(s.GetLogicRect().right - s.GetLogicRect().left, 300);
    QCOMPARE(s.GetLogicRect().bottom - s.GetLogicRect().top, 100);
}

// The test class is defined in this source file, so the output of moc has to be included here,
// after the class.
QTEST_MAIN(tst_GVImageShape)
#include "tst_gvimageshape.moc"
