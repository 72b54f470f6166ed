/*
 * Checks CGVImageButtonShape by giving it picture names, sending it mouse events, painting it and
 * sampling pixels, and by comparing its records with known bytes. initTestCase registers a
 * temporary media folder and fills it with good, oversized and truncated pictures, and the loading
 * tests rely on it. Two outcomes are told apart throughout: a null picture pointer means that no
 * load took place, while a pointer to a null image means that a load was tried and failed. Tests
 * that alter the shared folder state restore it before they check their results.
 */
#include "shapes/hmi/gvimagebuttonshape.h"

#include "kernel/items/gvpropids.h"
#include "hmipanelfixture.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtTest/QtTest>

namespace {

// The colours of normal.png and pressed.png as 0xRRGGBB, the form in which painted pixels are
// compared.
const quint32 kNormal = 0xFF0000;
const quint32 kPressed = 0x00FF00;

// Null and empty are separate kinds because the record keeps them apart: the rows expect ffffffff
// for a null name and a zero length for an empty one.
QString nameOf(int kind)
{
    switch (kind) {
    case 0: return QString();
    case 1: return QStringLiteral("");
    default: return QStringLiteral("a.png");
    }
}

} // namespace

// The image button: its three-name record, its pictures from the media
// folder, pressed and released.
class tst_GVImageButtonShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void record_data();
    void record();
    void recordDecodesWithPythonStruct();
    void newButtonDrawsItsCaption();
    void pressedPictureWhileHeld();
    void picturesNeedBothNames();
    void missingPressedPictureShowsNothing();
    void brokenFilesGiveNullImages_data();
    void brokenFilesGiveNullImages();
    void namesLeavingTheFolderAreRefused_data();
    void namesLeavingTheFolderAreRefused();
    void withoutProjectNamesAreInTheCurrentFolder();
    void copyAndReadReload();
    void pageFileLoadLoadsThePictures();

private:
    QImage paintButton(CGVImageButtonShape& button);
    // Shared by the tests and created in initTestCase, so it is null until that has run.
    MediaFolderFixture* m_media = nullptr;
};

void tst_GVImageButtonShape::initTestCase()
{
    // Comes first because the constructor creates and registers the folder the pictures go into. A
    // failed QVERIFY in initTestCase makes Qt Test skip the tests, so none runs on missing
    // pictures.
    m_media = new MediaFolderFixture;
    const QString media = m_media->GetMediaPath();
    QVERIFY(MediaFolderFixture::MakePng(media + QStringLiteral("normal.png"), 30, 20, qRgb(255, 0, 0)));
    QVERIFY(MediaFolderFixture::MakePng(media + QStringLiteral("pressed.png"), 30, 20, qRgb(0, 255, 0)));
    QVERIFY(MediaFolderFixture::MakePng(media + QStringLiteral("big.png"), 80, 60, qRgb(255, 0, 0)));
    // One pixel wider than the 8192 that the loader is expected to accept.
    QVERIFY(MediaFolderFixture::MakePng(media + QStringLiteral("huge.png"), 8193, 1, qRgb(255, 0, 0)));
    // Cut from big.png, which therefore has to exist by now.
    QVERIFY(MediaFolderFixture::MakeTruncatedPng(media + QStringLiteral("cut.png"), media + QStringLiteral("big.png")));
    QVERIFY(MediaFolderFixture::MakePng(m_media->Outside() + QStringLiteral("outside.png"), 30, 20,
                                        qRgb(255, 0, 0)));
}

QImage tst_GVImageButtonShape::paintButton(CGVImageButtonShape& button)
{
    // Places the button at 50 x 40 with its corner at (10, 10), so a 30 x 20 picture covers x 10
    // to 39 and y 10 to 29. The mouse points of the press test, (20, 20) inside and (90, 90)
    // outside, refer to this rectangle.
    button.NbcSetLogicRect(GVPRect(10, 10, 60, 50));
    // The text in white on white: only pictures and outlines show.
    button.SetFontColor(0xFFFFFF);
    return PaintShape(button, 100, 100);
}

// The three names follow one another, each as a byte length and UTF-16 text. "a.png" has five
// characters, hence the length 0000000a and ten bytes; a null or empty name is the four length
// bytes alone.
void tst_GVImageButtonShape::record_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("third");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("all empty") << 1 << 1 << 1 << QByteArray("000000000000000000000000");
    QTest::newRow("null, empty, a.png") << 0 << 1 << 2
                                        << QByteArray("ffffffff000000000000000a0061002e0070006e0067");
    QTest::newRow("a.png, null, null") << 2 << 0 << 0
                                       << QByteArray("0000000a0061002e0070006e0067ffffffffffffffff");
}

void tst_GVImageButtonShape::record()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, third);
    QFETCH(QByteArray, hex);
    CGVImageButtonShape plain;
    plain.NbcSetLogicRect(GVPRect(0, 0, 40, 30));
    // A new button's names hold no text and take 3 x 4 = 12 bytes, so what is left is the offset
    // at which the names start. A change to what the shape writes before them moves this offset
    // along.
    const int base = RecordOf(plain).size() - 12;

    CGVImageButtonShape button;
    button.NbcSetLogicRect(GVPRect(0, 0, 40, 30));
    button.m_pictures.m_strFirst = nameOf(first);
    button.m_pictures.m_strSecond = nameOf(second);
    button.m_pictures.m_strThird = nameOf(third);
    const QByteArray bytes = RecordOf(button);
    QCOMPARE(bytes.mid(base).toHex(), hex);

    CGVImageButtonShape back;
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // QString compares null and empty as equal, so isNull is checked separately to show that the
    // difference survives reading.
    QCOMPARE(back.m_pictures.m_strFirst.isNull(), first == 0);
    QCOMPARE(back.m_pictures.m_strSecond.isNull(), second == 0);
    QCOMPARE(back.m_pictures.m_strThird.isNull(), third == 0);
    QCOMPARE(back.m_pictures.m_strThird, nameOf(third));
    QCOMPARE(RecordOf(back), bytes);
}

void tst_GVImageButtonShape::recordDecodesWithPythonStruct()
{
    CGVImageButtonShape plain;
    const int base = RecordOf(plain).size() - 12;
    CGVImageButtonShape button;
    button.m_pictures.m_strFirst = QString();
    button.m_pictures.m_strSecond = QStringLiteral("");
    // The umlaut tells a UTF-16 length from a UTF-8 one: six characters have to be stored as 12
    // bytes, while UTF-8 would take 7.
    button.m_pictures.m_strThird = QStringLiteral("b\u00e4.png");
    const QByteArray tail = RecordOf(button).mid(base);
    // Reads the names without Qt. The lengths count bytes, not characters, and the final assert
    // fails the script if bytes are left over. The result is written as UTF-8 bytes, so the
    // console's locale has no say in it.
    const QString script = QStringLiteral(
        "import struct, sys\n"
        "data = bytes.fromhex(sys.argv[1])\n"
        "pos = 0\n"
        "out = []\n"
        "for _ in range(3):\n"
        "    (n,) = struct.unpack_from('>I', data, pos); pos += 4\n"
        "    if n == 0xFFFFFFFF:\n"
        "        out.append('<null>')\n"
        "    else:\n"
        "        out.append('[' + data[pos:pos + n].decode('utf-16-be') + ']'); pos += n\n"
        "assert pos == len(data)\n"
        "sys.stdout.buffer.write('|'.join(out).encode('utf-8'))\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral("-c"), script, QString::fromLatin1(tail.toHex()) });
    QVERIFY(python.waitForFinished(10000));
    // A failed assert or decoding error in the script ends in a non-zero exit code.
    QCOMPARE(python.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()), QStringLiteral("<null>|[]|[b\u00e4.png]"));
}

// Without pictures the rounded button shows its caption inside it, so a
// navigation button placed from the toolbox is not a blank box.
void tst_GVImageButtonShape::newButtonDrawsItsCaption()
{
    CGVImageButtonShape button;
    QCOMPARE(button.GetEditText(), QStringLiteral("Button"));
    // Fill, outline and text get three different colours, so the caption can be picked out by
    // colour alone.
    button.SetBkColor(0x0000FF);
    button.SetLineColor(0x000000);
    button.SetFontColor(0xFF00FF);
    button.NbcSetLogicRect(GVPRect(10, 10, 90, 50));
    const QImage image = PaintShape(button, 100, 100);
    // The first point lies just inside the corner and must show the fill, the second lies outside
    // the button and must stay white.
    QCOMPARE(Rgb(image, 14, 14), 0x0000FFu);
    QCOMPARE(Rgb(image, 95, 80), 0xFFFFFFu);
    // Grows to the bounding box of the caption's pixels, so a single letter pixel outside the
    // button makes the check below fail.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (Rgb(image, x, y) == 0xFF00FFu)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(CountColor(image, 0xFF00FF) > 20);
    QVERIFY2(QRect(10, 10, 80, 40).contains(ink), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The button spans 10 to 90 and 10 to 50, so its middle is (50, 30). The few pixels of slack
    // allow for the shape of the glyphs.
    QVERIFY(qAbs(ink.center().x() - 50) <= 3 && qAbs(ink.center().y() - 30) <= 4);
    // Disabled, the caption turns grey.
    button.PutPropBoolValue(P_ID_DISABLED, 1);
    const QImage grey = PaintShape(button, 100, 100);
    QCOMPARE(CountColor(grey, 0xFF00FF), 0);
    // Counting grey pixels as well shows that the caption is recoloured and not left out.
    QVERIFY(CountColor(grey, 0xC0C0C0) > 20);
}

void tst_GVImageButtonShape::pressedPictureWhileHeld()
{
    CGVImageButtonShape button;
    QCOMPARE(button.LoadImage(QStringLiteral("normal.png")), 1);
    QCOMPARE(button.LoadClickImage(QStringLiteral("pressed.png")), 1);
    QVERIFY(button.m_pictures.m_pFirst && !button.m_pictures.m_pFirst->isNull());
    // Sampled two pixels inside the top-left corner, where both pictures reach. This call also
    // places the button before the mouse events below.
    QCOMPARE(Rgb(paintButton(button), 12, 12), kNormal);
    button.OnLButtonDown(0, CPoint(20, 20));
    QImage image = paintButton(button);
    QCOMPARE(Rgb(image, 12, 12), kPressed);
    // Natural size from the top-left corner: 30 x 20.
    QCOMPARE(Rgb(image, 39, 11), kPressed);
    // The picture starts at 10 and is 30 wide, so 39 is its last column and 40 the first one past
    // it. The button goes on to 60, so a stretched picture would be caught here.
    QCOMPARE(Rgb(image, 40, 11), 0xFFFFFFu);
    // Dragged off the button: the normal picture again; back on: pressed.
    button.OnMouseMove(0, CPoint(90, 90));
    QCOMPARE(Rgb(paintButton(button), 12, 12), kNormal);
    button.OnMouseMove(0, CPoint(20, 20));
    QCOMPARE(Rgb(paintButton(button), 12, 12), kPressed);
    button.OnLButtonUp(0, CPoint(20, 20));
    QCOMPARE(Rgb(paintButton(button), 12, 12), kNormal);
    // A larger picture reaches beyond the shape.
    button.LoadImage(QStringLiteral("big.png"));
    // The 80 x 60 picture reaches (89, 69) from the corner (10, 10), so it covers (85, 65)
    // although the button ends at (60, 50).
    QCOMPARE(Rgb(paintButton(button), 85, 65), kNormal);
}

void tst_GVImageButtonShape::picturesNeedBothNames()
{
    CGVImageButtonShape button;
    button.LoadImage(QStringLiteral("normal.png"));
    // One name is not enough to start a load, so both pointers are still null, not pointers to
    // null images.
    QVERIFY(!button.m_pictures.m_pFirst);
    QVERIFY(!button.m_pictures.m_pSecond);
    button.LoadClickImage(QStringLiteral("pressed.png"));
    QVERIFY(button.m_pictures.m_pFirst);
    // Emptying a name drops the picture that was already loaded.
    button.LoadImage(QStringLiteral(""));
    QVERIFY(!button.m_pictures.m_pFirst);
}

void tst_GVImageButtonShape::missingPressedPictureShowsNothing()
{
    CGVImageButtonShape button;
    button.LoadImage(QStringLiteral("normal.png"));
    button.LoadClickImage(QStringLiteral("nowhere.png"));
    // The name is set, so a load was tried: the pointer exists and the image behind it is null.
    QVERIFY(button.m_pictures.m_pSecond && button.m_pictures.m_pSecond->isNull());
    button.OnLButtonDown(0, CPoint(20, 20));
    // While held, the button falls back neither to the normal picture nor to its outline.
    QVERIFY(IsBlank(paintButton(button)));
    button.OnLButtonUp(0, CPoint(20, 20));
    QCOMPARE(Rgb(paintButton(button), 12, 12), kNormal);
}

void tst_GVImageButtonShape::brokenFilesGiveNullImages_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "nowhere.png";
    // Its header is readable but its data is not, so a loader that stopped at the header would
    // take it for a good picture.
    QTest::newRow("truncated PNG") << "cut.png";
    QTest::newRow("over 8192 wide") << "huge.png";
    QTest::newRow("a folder") << ".";
}

void tst_GVImageButtonShape::brokenFilesGiveNullImages()
{
    QFETCH(QString, name);
    CGVImageButtonShape button;
    // The good name goes in first, so that the load of the broken one really happens; with one
    // name missing nothing would be loaded.
    button.LoadClickImage(QStringLiteral("pressed.png"));
    button.LoadImage(name);
    QVERIFY(button.m_pictures.m_pFirst);
    QVERIFY(button.m_pictures.m_pFirst->isNull());
    QVERIFY(IsBlank(paintButton(button)));
}

void tst_GVImageButtonShape::namesLeavingTheFolderAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../outside.png";
    // The folder x does not exist. Once its steps are resolved the name is ../outside.png, so
    // looking for ".." at the front alone would miss it.
    QTest::newRow("down and out again") << "./x/../../outside.png";
    QTest::newRow("absolute") << "ABSOLUTE";
    QTest::newRow("system file") << "/etc/passwd";
    QTest::newRow("backslash root") << "\\outside.png";
}

void tst_GVImageButtonShape::namesLeavingTheFolderAreRefused()
{
    QFETCH(QString, name);
    // The temporary folder's path is known at run time, so the row holds a marker that is replaced
    // here.
    if (name == QLatin1String("ABSOLUTE"))
        name = m_media->Outside() + QStringLiteral("outside.png");
    // Has to exist before the load, since it counts opens from its creation on.
    OpenWatch watch(m_media->Outside(), QStringLiteral("outside.png"));
    QVERIFY(watch.valid());
    CGVImageButtonShape button;
    button.LoadClickImage(QStringLiteral("pressed.png"));
    button.LoadImage(name);
    QVERIFY(button.m_pictures.m_pFirst->isNull());
    // A null image could also come from a failed read; no opens means that the name was turned
    // down before outside.png was touched.
    QCOMPARE(watch.opens(), 0);
    // The same file by an ordinary name inside the folder would load.
    QVERIFY(!GVPageFolderProvider::LoadMediaImage(QStringLiteral("normal.png")).isNull());
}

void tst_GVImageButtonShape::withoutProjectNamesAreInTheCurrentFolder()
{
    const QString previous = QDir::currentPath();
    m_media->m_bLoaded = false;
    QVERIFY(QDir::setCurrent(m_media->GetMediaPath()));
    CGVImageButtonShape button;
    button.LoadImage(QStringLiteral("normal.png"));
    button.LoadClickImage(QStringLiteral("pressed.png"));
    // Kept in variables because a failing QVERIFY returns at once and would leave the changed
    // folder and m_bLoaded to later tests.
    const bool loaded = button.m_pictures.m_pFirst && !button.m_pictures.m_pFirst->isNull();
    // Without a project the current folder takes the media folder's place, and names leading out
    // of it are still refused.
    button.LoadImage(QStringLiteral("../outside.png"));
    const bool refused = button.m_pictures.m_pFirst->isNull();
    QDir::setCurrent(previous);
    m_media->m_bLoaded = true;
    QVERIFY(loaded);
    QVERIFY(refused);
}

void tst_GVImageButtonShape::copyAndReadReload()
{
    CGVImageButtonShape source;
    source.LoadImage(QStringLiteral("normal.png"));
    source.LoadClickImage(QStringLiteral("pressed.png"));
    source.m_pictures.m_strThird = QStringLiteral("third");
    // The source is held down while it is copied and written, so the checks below show that the
    // press goes along with neither.
    source.OnLButtonDown(0, CPoint(20, 20));

    CGVImageButtonShape copy;
    static_cast<CGVDrawShape&>(copy) = source;
    QCOMPARE(copy.m_pictures.m_strThird, QStringLiteral("third"));
    QCOMPARE(copy.m_press.mouseInside, 0);
    QCOMPARE(copy.m_press.mousePressed, 0);
    QCOMPARE(copy.m_press.trackMouse, 1);
    // The copy has picture objects of its own; sharing the source's pointer fails here.
    QVERIFY(copy.m_pictures.m_pFirst && copy.m_pictures.m_pFirst != source.m_pictures.m_pFirst);
    QCOMPARE(Rgb(paintButton(copy), 12, 12), kNormal);

    const QByteArray bytes = RecordOf(source);
    CGVImageButtonShape read;
    QDataStream in(bytes);
    read.ReadData(in);
    // ReadData restores the names but loads nothing. A caller that reads a shape straight from a
    // stream has to call AfterRead before painting, or the pictures are missing.
    QVERIFY(!read.m_pictures.m_pFirst);
    read.AfterRead();
    QCOMPARE(Rgb(paintButton(read), 12, 12), kNormal);
}

void tst_GVImageButtonShape::pageFileLoadLoadsThePictures()
{
    // Registered before the file is opened, because the page has to be read back with an image
    // button on it.
    GVHmiRegisterShapes();
    const QString path = m_media->m_dir.path() + QStringLiteral("/button.pvg");
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        page->SetSize(GVPSize(200, 100));
        model.InsertPage(page);
        auto* button = new CGVImageButtonShape;
        button->NbcSetLogicRect(GVPRect(10, 10, 60, 50));
        page->InsertObject(button);
        button->LoadImage(QStringLiteral("normal.png"));
        button->LoadClickImage(QStringLiteral("pressed.png"));
        QVERIFY(model.SaveDocument(path));
    }
    // A second model, opened after the first is gone, so what it holds comes from the file.
    // AfterRead is not called here: opening the document has to load both pictures by itself.
    CGVDataModel back;
    QVERIFY(back.OpenDocument(path));
    auto* button = dynamic_cast<CGVImageButtonShape*>(back.GetPage(0)->GetObj(0));
    QVERIFY(button);
    QCOMPARE(button->m_pictures.m_strFirst, QStringLiteral("normal.png"));
    QVERIFY(button->m_pictures.m_pFirst && !button->m_pictures.m_pFirst->isNull());
    QVERIFY(button->m_pictures.m_pSecond && !button->m_pictures.m_pSecond->isNull());
}

QTEST_MAIN(tst_GVImageButtonShape)
#include "tst_gvimagebuttonshape.moc"
