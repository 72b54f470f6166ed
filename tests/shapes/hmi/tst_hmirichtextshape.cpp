/*
 * Paints a CHMIRichTextShape into an image and judges it by its pixels: where the text starts,
 * which picture sources appear, and that a hidden label leaves the canvas blank. One media folder,
 * set up before the tests with a green picture inside and a blue one outside, serves every picture
 * row, so the colour found tells which file was drawn. A watch on the outside folder also counts
 * opens of the blue file, which pixels alone would not reveal.
 */
#include "shapes/hmi/hmirichtextshape.h"

#include "hmipanelfixture.h"

#include <QtTest/QtTest>

// The rich text: HTML from the top-left corner, pictures from the media
// folder only.
class tst_HmiRichTextShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { delete m_media; }
    void htmlFromTheTopLeft();
    void pictures_data();
    void pictures();
    void hiddenLabelDrawsNothing();

private:
    MediaFolderFixture* m_media = nullptr;
};

void tst_HmiRichTextShape::initTestCase()
{
    m_media = new MediaFolderFixture;
    QVERIFY(MediaFolderFixture::MakePng(m_media->GetMediaPath() + QStringLiteral("in.png"), 10, 10, qRgb(0, 255, 0)));
    QVERIFY(MediaFolderFixture::MakePng(m_media->Outside() + QStringLiteral("secret.png"), 10, 10,
                                        qRgb(0, 0, 255)));
}

void tst_HmiRichTextShape::htmlFromTheTopLeft()
{
    CHMIRichTextShape text;
    text.SetChoiceList(QStringLiteral("<p style=\"color:#ff0000\">HH</p>"));
    text.NbcSetLogicRect(GVPRect(50, 20, 250, 100));
    const QImage image = PaintShape(text, 300, 120);
    // Grows by union from an empty rectangle, so it ends as the bounding box of the pure red
    // pixels; blended glyph edges do not count.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Rgb(image, x, y) == 0xFF0000)
                box |= QRect(x, y, 1, 1);
    QVERIFY(!box.isEmpty());
    // The ranges leave 20 pixels across and 25 down from the corner (50, 20), so the check does
    // not depend on exact font metrics.
    QVERIFY(box.left() >= 50 && box.left() < 70);
    QVERIFY(box.top() >= 20 && box.top() < 45);
}

void tst_HmiRichTextShape::pictures_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("shown");
    QTest::newRow("media file") << "in.png" << true;
    QTest::newRow("parent folder") << "../secret.png" << false;
    // ABSOLUTE and FILEURL are markers that pictures() replaces with the real path or URL of the
    // outside picture.
    QTest::newRow("absolute path") << "ABSOLUTE" << false;
    QTest::newRow("file URL") << "FILEURL" << false;
    QTest::newRow("system file") << "/etc/passwd" << false;
}

void tst_HmiRichTextShape::pictures()
{
    QFETCH(QString, source);
    QFETCH(bool, shown);
    const QString secret = m_media->Outside() + QStringLiteral("secret.png");
    if (source == QLatin1String("ABSOLUTE"))
        source = secret;
    else if (source == QLatin1String("FILEURL"))
        source = QUrl::fromLocalFile(secret).toString();
    // Set up before the shape gets its HTML, so that an open while the text is being set would
    // count as well as one while painting.
    OpenWatch watch(m_media->Outside(), QStringLiteral("secret.png"));
    QVERIFY(watch.valid());
    CHMIRichTextShape text;
    text.SetChoiceList(QStringLiteral("<img src=\"%1\">").arg(source));
    text.NbcSetLogicRect(GVPRect(0, 0, 200, 80));
    const QImage image = PaintShape(text, 200, 80);
    QCOMPARE(CountColor(image, 0x00FF00) > 0, shown);
    QCOMPARE(CountColor(image, 0x0000FF), 0);
    QCOMPARE(watch.opens(), 0);
}

void tst_HmiRichTextShape::hiddenLabelDrawsNothing()
{
    CHMIRichTextShape text;
    text.SetChoiceList(QStringLiteral("<b>Shown</b>"));
    text.SetWithLabelShow(0);
    text.NbcSetLogicRect(GVPRect(0, 0, 200, 80));
    QVERIFY(IsBlank(PaintShape(text, 200, 80)));
}

QTEST_MAIN(tst_HmiRichTextShape)
#include "tst_hmirichtextshape.moc"
