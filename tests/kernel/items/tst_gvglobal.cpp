/*
 * Checks a shape style record, the fill textures, the frame painting helpers, the GB18030
 * conversions and the folder and text file helpers against exact values. Painting and folder work
 * goes through the shared object gfxData, while the texture tests build a GV_GLOBAL of their own,
 * so textures changed in one test do not reach another. Drawing is judged by reading single pixels
 * back from a small black image. Folder tests build their trees inside a QTemporaryDir, which
 * removes them afterwards. Expected bytes come from files below GV_TEST_DATA_DIR, and the external
 * iconv program serves as a second opinion on the encoding.
 */
#include "kernel/items/gvglobal.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

// QtTest runs the private slots in the order declared here. A slot whose name ends in _data is not
// a test itself: it fills the rows for the slot of the same name, which then runs once per row.
class tst_GVGlobal : public QObject
{
    Q_OBJECT

private slots:
    void styleDefaults();
    void styleEquality();
    void styleRecordMatchesFixture();
    void styleRecordKeepsPointSize();
    void styleShortRecordFallsBack();
    void fillImages();
    void fillBrushNeverNull_data();
    void fillBrushNeverNull();
    void draw3DFrame();
    void screenCentring();
    void frameEdges_data();
    void frameEdges();
    void gb18030AgainstIconv();
    void deleteDir();
    void deleteDirLeavesLinkTargets();
    void copyDir();
    void copyDirSkipsLinks();
    void copyRecursively();
    void copyTrees_data();
    void copyTrees();
    void textFiles();
};

// Stops the whole run when the file is missing, because QVERIFY does a plain return and so cannot
// be used in a function that returns a value. QByteArray::fromHex skips characters that are not
// hex digits, so line breaks in the fixture do no harm.
static QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/%1.hex").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return QByteArray::fromHex(f.readAll());
}

// Replaces whatever the file held before. A failed open marks the running test as failed but
// returns from this helper alone, so the caller carries on. The file is closed on return, which
// makes the data visible to the next read.
static void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The marker text keeps a file that cannot be opened apart from an empty one, and shows up plainly
// in a failed comparison.
static QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void tst_GVGlobal::styleDefaults()
{
    const CGVPShapeDefaultStyle s;
    QCOMPARE(s.m_strStyleName, QStringLiteral("Basic Style"));
    QCOMPARE(s.m_crFont, QColor(40, 101, 155));
    QCOMPARE(s.m_strFaceName, QStringLiteral("Arial"));
    QCOMPARE(s.m_nPointSize, 12);
    QCOMPARE(s.m_nWeight, 500);
    QCOMPARE(s.m_nLineWidth, 2);
    QCOMPARE(s.m_crLine, QColor(47, 117, 181));
    QCOMPARE(s.m_crBk, QColor(157, 196, 230));
    QCOMPARE(s.GetBrushType(), 1);
    QCOMPARE(s.GetPatternColor(), QColor(255, 255, 255));
    QCOMPARE(s.GetShadowColor(), QColor(238, 242, 247));
    QCOMPARE(s.m_nStartArrow, -1);
    QCOMPARE(s.m_nEndArrow, -1);
    QCOMPARE(s.m_nOpenLineWidth, 1);
    QCOMPARE(s.m_crFont.alpha(), 255);
}

void tst_GVGlobal::styleEquality()
{
    CGVPShapeDefaultStyle a, b;
    QVERIFY(a == b);
    // One changed field is enough to make the two unequal, which shows that this colour takes part
    // in the comparison.
    b.m_crOpenLine = QColor(1, 2, 3);
    QVERIFY(!(a == b));
    // Copy hands over a heap object that the caller must free, hence the unique_ptr.
    std::unique_ptr<CGVPShapeDefaultStyle> c(b.Copy());
    QVERIFY(*c == b);
    // A copy with a QObject parent would have two owners, the parent and the unique_ptr, and would
    // be deleted by whichever came first.
    QVERIFY(c->parent() == nullptr);
}

void tst_GVGlobal::styleRecordMatchesFixture()
{
    CGVPShapeDefaultStyle s;
    // The fixture holds the record of a default style with this one change, so the size must be
    // set before writing.
    s.SetPointSize(20);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The second argument picks the direction: 1 writes the record to the stream, 0 reads it
        // back.
        s.Serialize(out, 1);
    }
    // Comparing hex text instead of raw bytes makes a mismatch readable in the test log.
    QCOMPARE(bytes.toHex(), fixture("style_default").toHex());
}

void tst_GVGlobal::styleRecordKeepsPointSize()
{
    CGVPShapeDefaultStyle s;
    // The values set here differ from the defaults, for example 20 against 12 points, so a field
    // that was not read back would show.
    s.SetPointSize(20);
    s.SetFaceName(QStringLiteral("DejaVu Sans"));
    s.SetShadowColor(QColor(1, 2, 3));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    s.Serialize(out, 1);
    CGVPShapeDefaultStyle r;
    QDataStream in(bytes);
    r.Serialize(in, 0);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(r.m_nPointSize, 20);
    // The whole-object comparison covers the face name and the shadow colour, which are not
    // checked one by one.
    QVERIFY(r == s);
}

void tst_GVGlobal::styleShortRecordFallsBack()
{
    QByteArray bytes = fixture("style_default");
    // With six bytes gone the read runs off the end of the record. The size then comes out as the
    // default 12, not the 20 with which styleRecordMatchesFixture builds these same bytes.
    bytes.chop(6);
    CGVPShapeDefaultStyle r;
    QDataStream in(bytes);
    r.Serialize(in, 0);
    QCOMPARE(in.status(), QDataStream::ReadPastEnd);
    QCOMPARE(r.m_nPointSize, 12);
}

void tst_GVGlobal::fillImages()
{
    GV_GLOBAL g;
    // Before InitBitmap there are no images, and asking for one gives nullptr instead of reading
    // outside the list.
    QVERIFY(g.GetFillAt(0) == nullptr);
    g.InitBitmap();
    QCOMPARE(g.m_bImagesLoaded, 1u);
    QCOMPARE(g.m_lstFillImages.size(), 36);
    for (int i = 0; i < 36; ++i) {
        QPixmap* pm = g.GetFillAt(i);
        // The pointer is tested before it is used, and the message names the index that failed.
        QVERIFY2(pm && !pm->isNull(), qPrintable(QString::number(i)));
        // Indexes start at 0 but the resource names start at 1: index 0 is atext1.jpg and index 35
        // is atext36.jpg.
        QCOMPARE(pm->toImage(), QImage(QStringLiteral(":/images/atext%1.jpg").arg(i + 1)));
    }
    QVERIFY(g.GetFillAt(36) == nullptr);
    QVERIFY(g.GetFillAt(-1) == nullptr);
    // A second call must not append the images again, which would leave 72 entries instead of 36.
    g.InitBitmap();
    QCOMPARE(g.m_lstFillImages.size(), 36);

    // A failed image gives no texture, never a null pixmap.
    *g.m_lstFillImages[3] = QPixmap();
    // The list still holds a valid pointer at index 3. It is the null pixmap behind it that turns
    // the answer into nullptr.
    QVERIFY(g.GetFillAt(3) == nullptr);
}

void tst_GVGlobal::fillBrushNeverNull_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("textured");
    QTest::newRow("first image") << 0 << true;
    QTest::newRow("last image") << 35 << true;
    // The rows 35 and 36 sit on either side of the end of the 36 images.
    QTest::newRow("past the end") << 36 << false;
    QTest::newRow("negative") << -1 << false;
    // Index 3 counts as failed because the test blanks that image in every run. The textured rows
    // use 0 and 35 and are not touched by this.
    QTest::newRow("failed image") << 3 << false;
}

void tst_GVGlobal::fillBrushNeverNull()
{
    QFETCH(int, index);
    QFETCH(bool, textured);
    GV_GLOBAL g;
    g.InitBitmap();
    *g.m_lstFillImages[3] = QPixmap();
    const QBrush brush = g.GetFillBrush(index, QColor(10, 20, 30));
    // An index without a usable image falls back to a solid brush in the colour passed in, so the
    // caller can paint without checking first.
    QCOMPARE(brush.style(), textured ? Qt::TexturePattern : Qt::SolidPattern);
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The temporary painter is destroyed at the end of this statement, so painting is finished
    // before the pixels are read.
    QPainter(&img).fillRect(img.rect(), brush);
    // The brush origin is the image's corner, so pixel 3,3 of the texture lands on pixel 3,3 of
    // the image.
    if (textured)
        QCOMPARE(img.pixel(3, 3), g.GetFillAt(index)->toImage().pixel(3, 3));
    else
        QCOMPARE(img.pixel(3, 3), qRgb(10, 20, 30));
}

void tst_GVGlobal::draw3DFrame()
{
    QImage img(12, 7, QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        // The painter lives in a block of its own so that it has let go of the image before the
        // pixels are examined.
        QPainter p(&img);
        // Both corner points belong to the rectangle, so 0,0 to 9,4 is 10 wide and 5 high. The
        // colours go to the upper left edges, the lower right edges and the inside, in that order.
        QVERIFY(gfxData.Draw3DFrame(&p, QRect(QPoint(0, 0), QPoint(9, 4)), Qt::red, Qt::blue, Qt::green));
    }
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    QCOMPARE(img.pixel(0, 2), red);
    QCOMPARE(img.pixel(5, 0), red);
    QCOMPARE(img.pixel(5, 4), blue);
    QCOMPARE(img.pixel(9, 2), blue);
    QCOMPARE(img.pixel(4, 2), green);
    // Column 10 and row 5 are the first ones outside the rectangle and must keep the black
    // background.
    QCOMPARE(img.pixel(10, 2), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(4, 5), qRgb(0, 0, 0));
}

void tst_GVGlobal::frameEdges_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRgb>("upperLeft");  // left column and top row
    QTest::addColumn<QRgb>("lowerRight"); // right column and bottom row
    const QRgb grey = QColor(Qt::lightGray).rgb(), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
    // The numbers in the kind column select the call in the switch of frameEdges. The expected
    // colours show that lowered and raised are the same frame with its two colours swapped.
    QTest::newRow("lowered") << 0 << grey << white;
    QTest::newRow("raised") << 1 << white << grey;
    QTest::newRow("frame") << 2 << red << red;
    QTest::newRow("frame by size") << 3 << red << red;
}

void tst_GVGlobal::frameEdges()
{
    QFETCH(int, kind);
    QFETCH(QRgb, upperLeft);
    QFETCH(QRgb, lowerRight);
    QImage img(12, 8, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The rectangle starts at 1,1 and ends at 9,5, both included, so it is 9 wide and 5 high.
    const QRect r(QPoint(1, 1), QPoint(9, 5));
    {
        QPainter p(&img);
        // Green is not an expected colour in any row, so it works as a marker: it must be the pen
        // afterwards and must not appear in the pixels checked.
        p.setPen(Qt::green);
        switch (kind) {
        case 0: gfxData.Draw3DLowerRect(&p, r); break;
        case 1: gfxData.Draw3DRaiseRect(&p, r); break;
        case 2: gfxData.DrawFrameRect(&p, r, Qt::red); break;
        // This overload takes a position and a size where the other takes a rectangle. From 1 with
        // width 9 the last column is 1 + 9 - 1 = 9, so both forms draw the same frame.
        default: gfxData.DrawFrameRect(&p, 1, 1, 9, 5, Qt::red); break;
        }
        QCOMPARE(p.pen().color(), QColor(Qt::green)); // the painter's state is restored
    }
    QCOMPARE(img.pixel(1, 3), upperLeft);
    QCOMPARE(img.pixel(5, 1), upperLeft);
    QCOMPARE(img.pixel(9, 3), lowerRight);
    QCOMPARE(img.pixel(5, 5), lowerRight);
    // The inside stays black: these helpers draw the outline and do not fill, unlike Draw3DFrame.
    QCOMPARE(img.pixel(5, 3), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(10, 3), qRgb(0, 0, 0));
}

void tst_GVGlobal::screenCentring()
{
    const QSize screen = GV_GLOBAL::ScreenSize();
    QVERIFY(screen.width() > 0 && screen.height() > 0);
    QWidget w;
    w.setGeometry(0, 0, 201, 101);
    GV_GLOBAL::WidgetMoveCenter(&w);
    // The odd sizes 201 and 101 appear as last offsets, 200 and 100, and the division rounds down.
    // On a screen of 1920 by 1080 this gives (1919 - 200) / 2 = 859 and (1079 - 100) / 2 = 489.
    QCOMPARE(w.pos(), QPoint((screen.width() - 1 - 200) / 2, (screen.height() - 1 - 100) / 2));
}

void tst_GVGlobal::gb18030AgainstIconv()
{
    const QString path = QStringLiteral(GV_TEST_DATA_DIR "/fixtures/gb18030_text.txt");
    const QByteArray utf8 = readFile(path);
    const QString text = QString::fromUtf8(utf8);
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), { "-f", "UTF-8", "-t", "GB18030", path });
    // The test needs the iconv program on the search path. If it cannot be started,
    // waitForFinished returns false and the test fails here.
    QVERIFY(iconv.waitForFinished(10000));
    QCOMPARE(iconv.exitCode(), 0);
    const QByteArray gb = iconv.readAllStandardOutput();
    // Plain ASCII has the same bytes in both encodings, so this makes sure the fixture holds text
    // that can tell them apart.
    QVERIFY(gb != utf8);

    // Whatever the locale says, the conversions go through GB18030.
    QTextCodec* saved = QTextCodec::codecForLocale();
    // The locale codec is shared by the whole process, so the old one is saved first and put back
    // at the end for the tests that follow. ISO-8859-1 cannot hold Chinese text, so a conversion
    // that used the locale would lose characters.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    QTextCodec* codec = QTextCodec::codecForName("GB18030");
    QCOMPARE(codec->fromUnicode(text), gb);
    QCOMPARE(GV_GLOBAL::UTF82GBK(text), codec->toUnicode(gb));
    // From QString to QString the conversion goes out to GB18030 and back, so the text comes out
    // unchanged in both directions.
    QCOMPARE(GV_GLOBAL::UTF82GBK(text), text);
    QCOMPARE(GV_GLOBAL::GBK2UTF8(text), text);
    // The names in small letters are separate functions that deal in UTF-8 bytes: this one returns
    // them and utf82gbk takes them.
    QCOMPARE(GV_GLOBAL::gbk2utf8(text), utf8);
    QCOMPARE(GV_GLOBAL::utf82gbk(utf8), text);
    QCOMPARE(GV_GLOBAL::UTF82GBK(QStringLiteral("plain ascii")), QStringLiteral("plain ascii"));
    QTextCodec::setCodecForLocale(saved);
}

void tst_GVGlobal::deleteDir()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/tree";
    // The hidden folder matters because a directory listing without QDir::Hidden would miss it,
    // and the folder above it could then not be removed.
    QVERIFY(QDir().mkpath(root + "/sub/.hidden"));
    writeFile(root + "/ro.txt", "x");
    writeFile(root + "/sub/.hidden/f", "y");
    // Deleting has to cope with a file that nobody may write to.
    QFile::setPermissions(root + "/ro.txt", QFile::ReadOwner);
    QVERIFY(gfxData.DeleteDir(root));
    QVERIFY(!QFileInfo::exists(root));
    // A folder that is already gone counts as success.
    QVERIFY(gfxData.DeleteDir(tmp.path() + "/never-there"));
}

void tst_GVGlobal::deleteDirLeavesLinkTargets()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + "/outside";
    const QString root = tmp.path() + "/tree";
    QVERIFY(QDir().mkpath(outside + "/deep"));
    QVERIFY(QDir().mkpath(root));
    writeFile(outside + "/keep.txt", "keep");
    writeFile(outside + "/deep/keep2.txt", "keep");
    // The target is made read-only so that the check further down can tell whether DeleteDir
    // changed permissions through the link.
    QFile::setPermissions(outside + "/keep.txt", QFile::ReadOwner | QFile::ReadUser);
    QVERIFY(QFile::link(outside + "/keep.txt", root + "/filelink"));
    QVERIFY(QFile::link(outside, root + "/dirlink"));
    // QFileInfo::exists follows links and answers false for this one, so code that relied on it
    // would leave the link behind and fail to remove the folder.
    QVERIFY(QFile::link(tmp.path() + "/gone", root + "/dangling"));

    QVERIFY(gfxData.DeleteDir(root));
    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("keep"));
    QCOMPARE(readFile(outside + "/deep/keep2.txt"), QByteArray("keep"));
    // An empty result means the owner still has no write permission, as set above.
    QCOMPARE(QFile::permissions(outside + "/keep.txt") & QFile::WriteOwner, QFileDevice::Permissions());

    // A link given as the folder itself is removed, not followed.
    QVERIFY(QFile::link(outside, tmp.path() + "/toplink"));
    QVERIFY(gfxData.DeleteDir(tmp.path() + "/toplink"));
    // isSymLink asks about the link itself, where exists would answer for its target.
    QVERIFY(!QFileInfo(tmp.path() + "/toplink").isSymLink());
    QVERIFY(QFileInfo::exists(outside + "/deep/keep2.txt"));
}

void tst_GVGlobal::copyDir()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    const QString dst = tmp.path() + "/dst";
    QVERIFY(QDir().mkpath(src + "/a/b"));
    writeFile(src + "/one.txt", "1");
    writeFile(src + "/.hidden", "h");
    writeFile(src + "/a/b/two.txt", "2");
    // A missing source is an error for CopyDir, whereas DeleteDir accepts a missing folder.
    QVERIFY(!gfxData.CopyDir(tmp.path() + "/none", dst, false));
    // The target folder itself must exist: files that cannot be copied are reported.
    QVERIFY(!gfxData.CopyDir(src, tmp.path() + "/missing", false));
    QVERIFY(QDir().mkpath(dst));
    QVERIFY(gfxData.CopyDir(src, dst, false));
    QCOMPARE(readFile(dst + "/one.txt"), QByteArray("1"));
    QCOMPARE(readFile(dst + "/.hidden"), QByteArray("h"));
    QCOMPARE(readFile(dst + "/a/b/two.txt"), QByteArray("2"));

    // An existing target file is not replaced, and the failed copy is reported.
    writeFile(dst + "/one.txt", "old");
    // The file starts without write permission so that the effect of passing true to CopyDir can
    // be seen afterwards.
    QFile::setPermissions(dst + "/one.txt", QFile::ReadOwner);
    QVERIFY(!gfxData.CopyDir(src, dst, true));
    QCOMPARE(readFile(dst + "/one.txt"), QByteArray("old"));
    // Qt adds the User bits according to who runs the test, so they are masked out before the
    // comparison.
    const QFileDevice::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    // With true as the last argument the existing target ends up with WriteOwner in place of
    // ReadOwner, even though its contents were not replaced.
    QCOMPARE(QFile::permissions(dst + "/one.txt") & ~userBits, QFileDevice::Permissions(QFile::WriteOwner));
}

void tst_GVGlobal::copyDirSkipsLinks()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + "/outside";
    const QString src = tmp.path() + "/src";
    const QString dst = tmp.path() + "/dst";
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(src));
    QVERIFY(QDir().mkpath(dst));
    writeFile(outside + "/secret.txt", "secret");
    writeFile(outside + "/target.txt", "target");
    QFile::setPermissions(outside + "/target.txt", QFile::ReadOwner | QFile::ReadUser);
    writeFile(src + "/plain.txt", "p");
    // The source has a real file under the name that is a link in the target, so a careless copy
    // would write "new" into the folder outside.
    writeFile(src + "/target.txt", "new");
    QVERIFY(QFile::link(outside + "/secret.txt", src + "/filelink"));
    QVERIFY(QFile::link(outside, src + "/dirlink"));
    // The target holds a link of the same name: it must not be chmod-ed through.
    QVERIFY(QFile::link(outside + "/target.txt", dst + "/target.txt"));

    QVERIFY(!gfxData.CopyDir(src, dst, true)); // target.txt could not be copied
    QCOMPARE(readFile(dst + "/plain.txt"), QByteArray("p"));
    // Since exists follows links and both targets are there, this would notice a copied link as
    // well as a copy of what it points to.
    QVERIFY(!QFileInfo::exists(dst + "/filelink"));
    QVERIFY(!QFileInfo::exists(dst + "/dirlink"));
    QCOMPARE(readFile(outside + "/target.txt"), QByteArray("target"));
    QCOMPARE(QFile::permissions(outside + "/target.txt") & QFile::WriteOwner, QFileDevice::Permissions());
}

void tst_GVGlobal::copyRecursively()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    QVERIFY(QDir().mkpath(src + "/a"));
    writeFile(src + "/a/f.txt", "f");
    QVERIFY(gfxData.CopyRecursively(src, tmp.path() + "/copy"));
    QCOMPARE(readFile(tmp.path() + "/copy/a/f.txt"), QByteArray("f"));
    QVERIFY(QDir().mkpath(tmp.path() + "/exists"));
    // The target must not exist yet, which is the opposite of CopyDir, where it must.
    QVERIFY(!gfxData.CopyRecursively(src, tmp.path() + "/exists"));
    // The refusal comes before anything is copied, so the existing folder gains no entries.
    QVERIFY(!QFileInfo::exists(tmp.path() + "/exists/a"));
    // A single file is accepted as the source too.
    QVERIFY(gfxData.CopyRecursively(src + "/a/f.txt", tmp.path() + "/single.txt"));
    QCOMPARE(readFile(tmp.path() + "/single.txt"), QByteArray("f"));
}

void tst_GVGlobal::copyTrees_data()
{
    // The op column names the call to make. Both paths are relative to the temporary folder, and
    // the target stays empty for DeleteDir, which does not use it.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("present"); // files and folders after the call
    QTest::addColumn<QStringList>("absent");
    const QStringList tree{"one.txt", ".hidden", "ro.txt", "a/b/two.txt", "empty"};
    // Puts a folder name before the entries of the source tree: under("dst") gives dst/one.txt,
    // dst/.hidden and so on down to dst/empty.
    auto under = [&tree](const QString& folder) {
        QStringList list;
        for (const QString& entry : tree)
            list << folder + "/" + entry;
        return list;
    };
    QTest::newRow("CopyDir into an existing folder") << "CopyDir" << "src" << "dst" << true << under("dst")
                                                     << QStringList();
    QTest::newRow("CopyDir of a missing source") << "CopyDir" << "none" << "dst" << false << QStringList{"dst"}
                                                 << QStringList{"dst/one.txt"};
    // A false result does not mean that nothing was copied: the nested file is expected in the
    // target although one.txt was refused.
    QTest::newRow("CopyDir writable over an existing file") << "CopyDirWritable" << "src" << "existing" << false
                                                            << QStringList{"existing/one.txt", "existing/a/b/two.txt"}
                                                            << QStringList();
    QTest::newRow("CopyRecursively into a new folder") << "CopyRecursively" << "src" << "copy" << true
                                                       << under("copy") << QStringList();
    QTest::newRow("CopyRecursively onto an existing folder") << "CopyRecursively" << "src" << "dst" << false
                                                             << QStringList{"dst"} << QStringList{"dst/one.txt"};
    // Missing parent folders are not created, so even the first part of the path must be absent
    // afterwards.
    QTest::newRow("CopyRecursively below a missing folder") << "CopyRecursively" << "src" << "no/copy" << false
                                                            << QStringList() << QStringList{"no"};
    QTest::newRow("CopyRecursively of a missing source") << "CopyRecursively" << "none" << "copy" << false
                                                         << QStringList() << QStringList{"copy"};
    QTest::newRow("CopyRecursively of a file onto an existing file") << "CopyRecursively" << "src/one.txt"
                                                                     << "existing/one.txt" << false
                                                                     << QStringList{"existing/one.txt"}
                                                                     << QStringList();
    QTest::newRow("DeleteDir of a tree with read-only files") << "DeleteDir" << "src" << "" << true << QStringList()
                                                              << QStringList{"src"};
    QTest::newRow("DeleteDir of a missing folder") << "DeleteDir" << "none" << "" << true << QStringList{"src"}
                                                   << QStringList{"none"};
}

void tst_GVGlobal::copyTrees()
{
    QFETCH(QString, op);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, result);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QTemporaryDir tmp;
    // The trailing slash lets the relative paths in the rows be appended directly.
    const QString root = tmp.path() + "/";
    // All rows start from this same tree, so a row may delete or change it freely.
    QVERIFY(QDir().mkpath(root + "src/a/b"));
    QVERIFY(QDir().mkpath(root + "src/empty"));
    QVERIFY(QDir().mkpath(root + "dst"));
    QVERIFY(QDir().mkpath(root + "existing"));
    writeFile(root + "src/one.txt", "1");
    writeFile(root + "src/.hidden", "h");
    writeFile(root + "src/ro.txt", "r");
    writeFile(root + "src/a/b/two.txt", "2");
    writeFile(root + "existing/one.txt", "old");
    QFile::setPermissions(root + "src/ro.txt", QFile::ReadOwner | QFile::ReadUser);

    bool done = false;
    if (op == "CopyDir")
        done = gfxData.CopyDir(root + source, root + target, false);
    else if (op == "CopyDirWritable")
        done = gfxData.CopyDir(root + source, root + target, true);
    else if (op == "CopyRecursively")
        done = gfxData.CopyRecursively(root + source, root + target);
    else
        done = gfxData.DeleteDir(root + source);
    // The result is checked first; the loops after it then compare what is really on disk with the
    // row.
    QCOMPARE(done, result);
    for (const QString& entry : present)
        QVERIFY2(QFileInfo::exists(root + entry), qPrintable(entry));
    for (const QString& entry : absent)
        QVERIFY2(!QFileInfo::exists(root + entry), qPrintable(entry));
    // Copies carry the contents; an existing file is never replaced.
    for (const QString& entry : present) {
        // The old contents are expected below existing/, and the source's "1" elsewhere. The
        // leading slash makes the whole file name match.
        if (entry.endsWith("/one.txt"))
            QCOMPARE(readFile(root + entry), QByteArray(entry.startsWith("existing/") ? "old" : "1"));
        if (entry.endsWith("/ro.txt"))
            QCOMPARE(readFile(root + entry), QByteArray("r"));
        // Existence alone would also accept a file, so the empty folder is checked to be a folder.
        if (entry.endsWith("/empty"))
            QVERIFY(QFileInfo(root + entry).isDir());
    }
}

void tst_GVGlobal::textFiles()
{
    QTemporaryDir tmp;
    QTextCodec* gb = QTextCodec::codecForName("GB18030");
    // Chinese and ASCII characters together make sure that the codec passed in has an effect on
    // the bytes.
    const QString text = QStringLiteral("水位 level\n");
    GV_GLOBAL::writeString(tmp.path() + "/t.txt", text, gb);
    // Reading the raw bytes shows that the writer adds nothing of its own, such as a byte order
    // mark or changed line ends.
    QCOMPARE(readFile(tmp.path() + "/t.txt"), gb->fromUnicode(text));
    QCOMPARE(GV_GLOBAL::readString(tmp.path() + "/t.txt", gb), text);
    // A file that cannot be read gives an empty string, so a caller cannot tell it from an empty
    // file by the result.
    QCOMPARE(GV_GLOBAL::readString(tmp.path() + "/missing.txt", gb), QString());
    GV_GLOBAL::writeString(tmp.path() + "/no/such/dir/t.txt", text, gb); // nothing happens
}

// Creates a QApplication before running the tests; QPixmap and QWidget cannot be used without one.
QTEST_MAIN(tst_GVGlobal)
#include "tst_gvglobal.moc"
