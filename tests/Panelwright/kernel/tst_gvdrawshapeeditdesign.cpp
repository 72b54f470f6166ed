#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvtextshape.h"
#include "tests/kernel/view/designerhostdouble.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <memory>

Q_DECLARE_METATYPE(GVPRect)

// The designer's box for typing a shape's text in place and its aligned
// text drawer: the zoomed font with its floor, the box's least and
// greatest height, growing without shrinking, line placement by the
// shape's alignments, mnemonics, and no debug line in the log.
class tst_GVDrawShapeEditDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void zoomedFont_data();
    void zoomedFont();
    void startRectangle_data();
    void startRectangle();
    void boxNeverShrinks();
    void textBoxSize();
    void alignedLines_data();
    void alignedLines();
    void mnemonics();
    void noDebugLinesInTheLog();
};

namespace {

std::unique_ptr<CGVTextShape> Frame(const GVPRect &r, int points, unsigned horz = 1, unsigned vert = 1)
{
    auto s = std::make_unique<CGVTextShape>();
    s->NbcSetLogicRect(r);
    s->SetFaceName(QStringLiteral("DejaVu Sans"));
    s->SetPointSize(points);
    s->SetTextHorzAlignment(horz);
    s->SetTextVertAlignment(vert);
    s->SetEditText(QStringLiteral("Tank"));
    return s;
}

// The columns of the image where pixels differ from white, and the rows.
QRect Inked(const QImage &image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
        }
    }
    return r;
}

QtMessageHandler g_previous = nullptr;
QStringList g_messages;

void Collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    g_messages << text;
    if (g_previous && type != QtDebugMsg)
        g_previous(type, context, text);
}

} // namespace

void tst_GVDrawShapeEditDesign::initTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_GVDrawShapeEditDesign::cleanupTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVDrawShapeEditDesign::zoomedFont_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("expected");
    QTest::newRow("12 at 100 %") << 12 << 1.0 << 12;
    QTest::newRow("12 at 200 %") << 12 << 2.0 << 24;
    QTest::newRow("12 at 50 %") << 12 << 0.5 << 6;
    QTest::newRow("1 at 25 %: the 3 floor") << 1 << 0.25 << 3;
    QTest::newRow("4 at 25 %: the 3 floor") << 4 << 0.25 << 3;
}

// The box opens on the host widget at the font's zoomed size, never below 3.
void tst_GVDrawShapeEditDesign::zoomedFont()
{
    QFETCH(int, points);
    QFETCH(double, zoom);
    QFETCH(int, expected);
    DesignerHostDouble host;
    host.zoom = zoom;
    QWidget editor;
    editor.resize(600, 400);
    editor.show();
    auto s = Frame(GVPRect(60, 40, 260, 120), points);
    QCOMPARE(s->DoStartShowEdit(&editor), 1);
    QTextEdit *box = s->m_pEditBox;
    QVERIFY(box);
    QCOMPARE(box->parentWidget(), &editor);
    QCOMPARE(box->font().pointSize(), expected);
    QCOMPARE(box->toPlainText(), QStringLiteral("Tank"));
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(box->isVisible());
    s->WhenEndEdit(&editor);
    QVERIFY(!s->m_pEditBox);
}

void tst_GVDrawShapeEditDesign::startRectangle_data()
{
    QTest::addColumn<GVPRect>("frame");
    QTest::addColumn<QString>("text");
    QTest::newRow("flat shape, empty text: at least 30") << GVPRect(0, 0, 200, 10) << QString();
    QTest::newRow("tall shape, one line") << GVPRect(0, 0, 200, 300) << QStringLiteral("Tank");
    QTest::newRow("short shape, many lines: cut to the shape")
        << GVPRect(100, 100, 300, 150) << QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh");
}

// The start rectangle has the edit rectangle's width, the text's height
// plus one held within the edit rectangle and raised to 30, about the
// edit rectangle's centre.
void tst_GVDrawShapeEditDesign::startRectangle()
{
    QFETCH(GVPRect, frame);
    QFETCH(QString, text);
    auto s = Frame(frame, 12);
    s->SetEditText(text);
    const GVPRect r = s->CalcEditBoxRect();
    const GVPRect e = s->GetEditTextRect();
    QCOMPARE(r.right - r.left, e.right - e.left);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const QRect m = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), QPoint(e.right - e.left - 1, e.bottom - e.top - 1)),
                                                    0x84 | 0x80, text);
    const int height = qMax(30, qMin(m.height() + 1, e.bottom - e.top));
    QCOMPARE(r.bottom - r.top, height);
    QVERIFY(r.bottom - r.top >= 30);
    QCOMPARE((r.top + r.bottom) / 2, (e.top + e.bottom) / 2);
}

// Typing more grows the box; deleting text leaves it as large as it got.
void tst_GVDrawShapeEditDesign::boxNeverShrinks()
{
    DesignerHostDouble host;
    QWidget editor;
    editor.resize(800, 600);
    editor.show();
    auto s = Frame(GVPRect(60, 40, 160, 80), 12);
    s->SetParentWnd(&editor);
    QVERIFY(s->DoStartShowEdit(&editor));
    QTextEdit *box = s->m_pEditBox;
    box->resize(10, 10);
    s->AdjustEditBoxToText();
    const QSize first = box->size();
    QVERIFY(first.width() >= 100 && first.height() >= 40);
    box->setPlainText(QStringLiteral("Tank level is far too high for the pump"));
    s->AdjustEditBoxToText();
    const QSize grown = box->size();
    QVERIFY(grown.width() > first.width());
    box->setPlainText(QStringLiteral("T"));
    s->AdjustEditBoxToText();
    QCOMPARE(box->size(), grown);
    s->WhenEndEdit(&editor);
    // Without a box nothing happens.
    s->AdjustEditBoxToText();
    QVERIFY(!s->m_pEditBox);
}

void tst_GVDrawShapeEditDesign::textBoxSize()
{
    auto s = Frame(GVPRect(0, 0, 300, 200), 12, 0, 0);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    const QFontMetrics fm(font);
    const QRect m = fm.boundingRect(QRect(QPoint(0, 0), QPoint(300, 200)), 0x01 | 0x20, QStringLiteral("Pumpa"));
    QCOMPARE(s->CalcTextBoxSize(font, 0, 0, 300, 200, QStringLiteral("Pump"), QTextOption()),
             GVPSize(m.right() - m.left() + 16, m.bottom() - m.top() + 16));
    // An empty text counts as one "a".
    const QRect a = fm.boundingRect(QRect(QPoint(0, 0), QPoint(300, 200)), 0x01 | 0x20, QStringLiteral("aa"));
    QCOMPARE(s->CalcTextBoxSize(font, 0, 0, 300, 200, QString(), QTextOption()),
             GVPSize(a.right() - a.left() + 16, a.bottom() - a.top() + 16));
}

void tst_GVDrawShapeEditDesign::alignedLines_data()
{
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("vert");
    QTest::newRow("centre, centre") << 1 << 1;
    QTest::newRow("left, top") << 0 << 0;
    QTest::newRow("right, bottom") << 2 << 2;
}

// Lines drawn about the painter's origin on the shape's centre line: left
// from -w/2, right to w/2, centred on the block; the bottom alignment lays
// the block out as the centre does.
void tst_GVDrawShapeEditDesign::alignedLines()
{
    QFETCH(int, horz);
    QFETCH(int, vert);
    auto s = Frame(GVPRect(0, 0, 200, 160), 12, unsigned(horz), unsigned(vert));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    const auto draw = [&](unsigned v) {
        s->SetTextVertAlignment(v);
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(200, 150);
        s->DrawAlignedText(font, QRectF(-100, -80, 200, 160), 0, nullptr, QStringLiteral("Pump\nrunning"), 0, nullptr,
                           0, &painter);
        painter.end();
        return Inked(image).translated(-200, -150);
    };
    const QRect inked = draw(unsigned(vert));
    QVERIFY(!inked.isEmpty());
    if (horz == 0)
        QVERIFY2(qAbs(inked.left() + 100) <= 2, qPrintable(QString::number(inked.left())));
    else if (horz == 2)
        QVERIFY2(qAbs(inked.right() - 99) <= 3, qPrintable(QString::number(inked.right())));
    else
        QVERIFY2(qAbs(inked.center().x()) <= 3, qPrintable(QString::number(inked.center().x())));
    if (vert == 0)
        QVERIFY2(inked.top() >= -80 && inked.top() < -60, qPrintable(QString::number(inked.top())));
    if (vert == 2)
        QCOMPARE(inked, draw(1));
    // Two lines, 25 apart at least.
    QVERIFY(inked.height() > 25);
}

// With the show-mnemonic flag "A&&B" draws "A&B" and a single "&" goes.
void tst_GVDrawShapeEditDesign::mnemonics()
{
    auto s = Frame(GVPRect(0, 0, 200, 100), 12);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    const auto draw = [&](const QString &text, int flags) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(150, 100);
        s->DrawAlignedText(font, QRectF(-100, -50, 200, 100), flags, nullptr, text, 0, nullptr, 0, &painter);
        painter.end();
        return image;
    };
    QCOMPARE(draw(QStringLiteral("A&&B"), Qt::TextShowMnemonic), draw(QStringLiteral("A&B"), 0));
    QCOMPARE(draw(QStringLiteral("A&B"), Qt::TextShowMnemonic), draw(QStringLiteral("AB"), 0));
    QVERIFY(draw(QStringLiteral("A&&B"), 0) != draw(QStringLiteral("A&B"), 0));
}

// The drawer's two debug lines stay out of the log.
void tst_GVDrawShapeEditDesign::noDebugLinesInTheLog()
{
    auto s = Frame(GVPRect(0, 0, 200, 100), 12);
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    g_messages.clear();
    g_previous = qInstallMessageHandler(Collect);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    s->DrawAlignedText(QFont(), QRectF(0, 0, 200, 100), 0, &option, QStringLiteral("Pump"), 0, nullptr, 0, &painter);
    qInstallMessageHandler(g_previous);
    for (const QString &line : qAsConst(g_messages)) {
        QVERIFY2(!line.contains(QLatin1String("wordwrap is:")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("leading is:")), qPrintable(line));
    }
}

QTEST_MAIN(tst_GVDrawShapeEditDesign)
#include "tst_gvdrawshapeeditdesign.moc"
