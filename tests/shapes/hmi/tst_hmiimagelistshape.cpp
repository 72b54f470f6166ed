/*
 * Checks how a CHMIImageListShape turns its value into a line of its choice list and that line's
 * file into a picture. Three outcomes are kept apart through m_pImage: unset draws a crossed-out
 * placeholder, set but null draws nothing, and a loaded image fills the rectangle. The tests reach
 * them by a value change, AfterRead, a saved document and an assignment. All share one media
 * folder, while each builds its own shapes.
 */
#include "shapes/hmi/hmiimagelistshape.h"

#include "hmipanelfixture.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtTest/QtTest>

namespace {

const quint32 kA = 0xFF0000;
const quint32 kB = 0x00FF00;
const quint32 kLine = 0x0000FF;

// Gives the list a 100 x 50 rectangle with a 10 pixel margin around it and returns the painted
// image. The fill is white like the ground, so only a picture or the pen leaves a mark. It changes
// the shape's rectangle and colours, but not its value or list.
QImage paintList(CHMIImageListShape& list)
{
    list.NbcSetLogicRect(GVPRect(10, 10, 110, 60));
    list.SetLineColor(kLine);
    list.SetLineWidth(1);
    list.SetBkColor(0xFFFFFF);
    return PaintShape(list, 120, 70);
}

} // namespace

// The image list: the line its value picks, the picture loaded from it,
// after a value change, a read and a copy.
class tst_HmiImageListShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_media; }
    void valuePicksALine_data();
    void valuePicksALine();
    void equalValueDoesNothing();
    void sameLineReadsThePictureAgain_data();
    void sameLineReadsThePictureAgain();
    void placeholderIsCrossedOut();
    void missingFileDrawsNothing();
    void readShapeShowsItsPicture();
    void pageFileLoadShowsThePicture();
    void copyShowsThePicture();
    void refusedNamesLoadNothing();

private:
    MediaFolderFixture* m_media = nullptr;
};

void tst_HmiImageListShape::initTestCase()
{
    m_media = new MediaFolderFixture;
    QVERIFY(MediaFolderFixture::MakePng(m_media->GetMediaPath() + QStringLiteral("a.png"), 4, 4, qRgb(255, 0, 0)));
    QVERIFY(MediaFolderFixture::MakePng(m_media->GetMediaPath() + QStringLiteral("b.png"), 4, 4, qRgb(0, 255, 0)));
    // This file really exists outside the media folder, so a list that fails to show it has
    // refused the name rather than missed the file.
    QVERIFY(MediaFolderFixture::MakePng(m_media->Outside() + QStringLiteral("secret.png"), 4, 4, qRgb(0, 0, 255)));
}

void tst_HmiImageListShape::valuePicksALine_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("shown"); // 0 placeholder, else the colour
    QTest::newRow("empty lines do not count") << 1.0 << int(kB);
    QTest::newRow("1.7 truncates to line 1") << 1.7 << int(kB);
    // Truncation goes toward zero, so -0.5 becomes 0 and picks a.png; rounding down would give -1
    // and pick nothing.
    QTest::newRow("-0.5 truncates to line 0") << -0.5 << int(kA);
    QTest::newRow("0 equals a new shape's value: nothing loads") << 0.0 << 0;
    QTest::newRow("past the last line") << 2.0 << 0;
    QTest::newRow("-1 picks nothing") << -1.0 << 0;
    QTest::newRow("NaN picks nothing") << std::nan("") << 0;
}

void tst_HmiImageListShape::valuePicksALine()
{
    QFETCH(double, value);
    QFETCH(int, shown);
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png\r\n\r\nb.png"));
    list.SetCurrentValue(value);
    // The pointer alone tells whether a line was picked. Neither colour is 0, so 0 can stand for
    // the placeholder.
    QCOMPARE(bool(list.m_pImage), shown != 0);
    const QImage image = paintList(list);
    if (shown) {
        // Stretched over the whole shape.
        QCOMPARE(Rgb(image, 10, 10), quint32(shown));
        // The right and bottom edges are exclusive: (109, 59) is the last pixel covered and (110,
        // 60) the first outside.
        QCOMPARE(Rgb(image, 109, 59), quint32(shown));
        QCOMPARE(Rgb(image, 110, 60), 0xFFFFFFu);
    } else {
        // The crossed-out placeholder.
        QVERIFY(Rgb(image, 60, 35) != 0xFFFFFFu);
    }
}

void tst_HmiImageListShape::equalValueDoesNothing()
{
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png\nb.png"));
    list.SetCurrentValue(1.2);
    QCOMPARE(list.GetEditText(), QStringLiteral("1.20"));
    list.SetCurrentValue(1.7);
    QCOMPARE(list.GetEditText(), QStringLiteral("1.70"));
    // A marker text: a value that is really applied would overwrite it, as 1.70 replaced 1.20
    // above, so its survival shows that the repeated 1.7 was ignored.
    list.SetEditText(QStringLiteral("kept"));
    list.SetCurrentValue(1.7);
    QCOMPARE(list.GetEditText(), QStringLiteral("kept"));
    // Not clamped to the range.
    list.SetMaxValue(1);
    list.SetCurrentValue(5);
    QCOMPARE(list.GetCurrentValue(), 5.0);
}

// A new value within the same line reads that line's file again: a
// picture replaced on disk, or put where none was, shows.
void tst_HmiImageListShape::sameLineReadsThePictureAgain_data()
{
    QTest::addColumn<bool>("fileAtFirst");
    QTest::newRow("file replaced") << true;
    QTest::newRow("file put in place") << false;
}

void tst_HmiImageListShape::sameLineReadsThePictureAgain()
{
    QFETCH(bool, fileAtFirst);
    const QString file = m_media->GetMediaPath() + QStringLiteral("changing.png");
    // Both rows use the same file name in the shared folder, so each starts by clearing it.
    QFile::remove(file);
    if (fileAtFirst)
        QVERIFY(MediaFolderFixture::MakePng(file, 4, 4, qRgb(255, 0, 0)));
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png\nchanging.png"));
    list.SetCurrentValue(1.2);
    if (fileAtFirst)
        QCOMPARE(Rgb(paintList(list), 20, 20), kA);
    else
        QVERIFY(IsBlank(paintList(list)));
    QFile::remove(file);
    QVERIFY(MediaFolderFixture::MakePng(file, 4, 4, qRgb(0, 255, 0)));
    list.SetCurrentValue(1.7);
    QCOMPARE(Rgb(paintList(list), 20, 20), kB);
    QFile::remove(file);
}

void tst_HmiImageListShape::placeholderIsCrossedOut()
{
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png"));
    list.SetCurrentValue(3);
    const QImage image = paintList(list);
    // Both diagonals of the 100 x 50 rectangle, in the shape's pen.
    const quint32 pen = Rgb(image, 60, 35);
    QVERIFY(pen != 0xFFFFFFu);
    // One diagonal falls 50 pixels over 100, so at x = 30 it is at y = 10 + 20 / 2 = 20. The other
    // mirrors it at x = 90, while (60, 20) lies on neither and (10, 30) is on the left outline.
    QCOMPARE(Rgb(image, 30, 20), pen);
    QCOMPARE(Rgb(image, 90, 20), pen);
    QCOMPARE(Rgb(image, 60, 20), 0xFFFFFFu);
    QCOMPARE(Rgb(image, 10, 30), pen);
}

void tst_HmiImageListShape::missingFileDrawsNothing()
{
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png\nnowhere.png"));
    list.SetCurrentValue(1);
    // The image object is there but empty, which sets a file that cannot be loaded apart from a
    // value that picks no line.
    QVERIFY(list.m_pImage && list.m_pImage->isNull());
    QVERIFY(IsBlank(paintList(list)));
}

void tst_HmiImageListShape::readShapeShowsItsPicture()
{
    CHMIImageListShape list;
    list.SetChoiceList(QStringLiteral("a.png\nb.png"));
    // A read shape's value is 0: the first line shows at once.
    QVERIFY(!list.m_pImage);
    // Setting the list loads nothing by itself, and setting the value to 0 would be skipped as
    // equal, so AfterRead has to do the first load.
    list.AfterRead();
    QVERIFY(list.m_pImage && !list.m_pImage->isNull());
    QCOMPARE(Rgb(paintList(list), 20, 20), kA);
}

void tst_HmiImageListShape::pageFileLoadShowsThePicture()
{
    GVHmiRegisterShapes();
    const QString path = m_media->m_dir.path() + QStringLiteral("/list.pvg");
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        page->SetSize(GVPSize(200, 100));
        model.InsertPage(page);
        auto* list = new CHMIImageListShape;
        list->NbcSetLogicRect(GVPRect(10, 10, 110, 60));
        page->InsertObject(list);
        // b.png comes first here, so the reopened shape, still at value 0, must show green.
        list->SetChoiceList(QStringLiteral("b.png\na.png"));
        QVERIFY(model.SaveDocument(path));
    }
    CGVDataModel back;
    QVERIFY(back.OpenDocument(path));
    QCOMPARE(back.GetPageCount(), quint16(1));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(int(page->count()), 1);
    auto* list = dynamic_cast<CHMIImageListShape*>(page->GetObj(0));
    QVERIFY(list);
    // The test itself sets no value after opening, so the picture must have been loaded by
    // OpenDocument.
    QVERIFY(list->m_pImage && !list->m_pImage->isNull());
    QCOMPARE(Rgb(paintList(*list), 20, 20), kB);
}

void tst_HmiImageListShape::copyShowsThePicture()
{
    CHMIImageListShape source;
    source.SetChoiceList(QStringLiteral("a.png\nb.png"));
    source.SetCurrentValue(1);
    CHMIImageListShape copy;
    // The cast selects the assignment of the base class, through which the list, the value and the
    // picture must still reach the copy.
    static_cast<CGVDrawShape&>(copy) = source;
    QCOMPARE(copy.GetCurrentValue(), 1.0);
    // The copy must hold an image object of its own, not the source's pointer.
    QVERIFY(copy.m_pImage && copy.m_pImage != source.m_pImage);
    QCOMPARE(Rgb(paintList(copy), 20, 20), kB);
}

void tst_HmiImageListShape::refusedNamesLoadNothing()
{
    CHMIImageListShape list;
    // One name climbs out of the media folder by a relative path, the other gives the file's full
    // path.
    list.SetChoiceList(QStringLiteral("../secret.png\n") + m_media->Outside() + QStringLiteral("secret.png"));
    // 1 has to come before 0: a new shape already has the value 0, so setting 0 first would load
    // nothing and leave m_pImage unset.
    for (double v : { 1.0, 0.0 }) {
        list.SetCurrentValue(v);
        QVERIFY(list.m_pImage && list.m_pImage->isNull());
        QCOMPARE(CountColor(paintList(list), 0x0000FF), 0);
    }
}

QTEST_MAIN(tst_HmiImageListShape)
#include "tst_hmiimagelistshape.moc"
