/*
 * Tests the push button from its creation by the factory to its mouse handling. Most painting
 * tests build a button with button(), paint it with paint() and probe single pixels or count a
 * colour, so their coordinates depend on kFrame and on the colours set there. The record is
 * compared with a stored fixture, and the SVG is handed to external programs that must accept it.
 * CountingButton feeds the mouse handlers directly and counts the repaints they ask for.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/painter/paintertesthelpers.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextOption>
#include <QtTest/QtTest>

#include <memory>

// Lets QtTest hold a GVPRect in a data column, as adjustToMaxRect does; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(GVPRect)

namespace {

const quint32 kFill = 0xFF0000;
const quint32 kLine = 0x0000FF;
// 160 wide and 60 high with its centre at (100, 50). The pixel positions in the tests below are
// worked out from these numbers.
const GVPRect kFrame(20, 20, 180, 80);

// A button painted with a red fill, a blue line and a black label.
std::unique_ptr<CGVButtonShape> button(int look, const QString& label = QStringLiteral("OK"))
{
    auto b = std::make_unique<CGVButtonShape>();
    b->NbcSetLogicRect(kFrame);
    b->SetCheckStyle(look);
    b->SetEditText(label);
    b->SetBkColor(GVPColor(kFill));
    b->SetBrushType(1);
    b->SetLineColor(GVPColor(kLine));
    b->SetLineWidth(1);
    b->SetPenStyle(1);
    b->SetNullPen(0);
    b->SetFontColor(GVPColor(0x000000));
    return b;
}

QImage paint(CGVButtonShape& b)
{
    b.DoPreProp();
    // Larger than kFrame on every side, so that shadows and anything else drawn outside the frame
    // can be seen.
    QImage img = Canvas(220, 110);
    PaintOnShapePainter(img, [&](FXPainter& p) { b.Paint(p, GVXPaintInfoRec()); });
    return img;
}

QRgb at(const QImage& img, int x, int y)
{
    // Drops the alpha byte, so that results compare directly with plain 0xRRGGBB numbers.
    return img.pixel(x, y) & 0xFFFFFF;
}

// The pressed look's gradient runs from (216, 224, 231) to (241, 243, 246).
bool isPressedFill(QRgb c)
{
    // Each channel is tested on its own range. The plain red fill fails on green and blue, and
    // white fails because 255 is above all three upper limits.
    return qRed(c) >= 216 && qRed(c) <= 241 && qGreen(c) >= 224 && qGreen(c) <= 243 && qBlue(c) >= 231
        && qBlue(c) <= 246;
}

int countColour(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += at(img, x, y) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

// An empty string means success, so callers compare with QString() and a failure shows its message
// in the test output.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // This is also false when the program could not be started, so a tool that is not installed is
    // reported as not finished.
    if (!p.waitForFinished(20000))
        return program + QStringLiteral(" did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
    return QString();
}

} // namespace

// The push button: identity, record, the five looks by pixels, the label's
// colours, SVG against xmllint and rsvg-convert, the press state machine
// and the fit to a rectangle.
class tst_GVButtonShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void factoryAndIdentity();
    void lookProperty();
    void recordMatchesFixture();
    void recordRoundTrip();
    void looks_data();
    void looks();
    void shadowNeedsFill();
    void unknownLookDrawsNothing();
    void labelColours_data();
    void labelColours();
    void emptyLabelKeepsFrame();
    void labelAsMeasured_data();
    void labelAsMeasured();
    void svgPassesPeers();
    void pressStateMachine_data();
    void pressStateMachine();
    void copyNeverCopiesPress();
    void handlesAndHit();
    void capabilities();
    void adjustToMaxRect_data();
    void adjustToMaxRect();
};

void tst_GVButtonShape::factoryAndIdentity()
{
    // The pointer takes over the new object. The second argument, 28, is the identifier the shape
    // reports back below.
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 28, nullptr, nullptr));
    QVERIFY(s);
    QVERIFY(s->IsA(&CGVButtonShape::CreateType));
    QVERIFY(s->IsA(&CGVRectShape::CreateType));
    QCOMPARE(int(s->GetObjIdentifier()), 28);
    QCOMPARE(s->GetBaseName(), QString("button"));
    auto* b = static_cast<CGVButtonShape*>(s.get());
    QCOMPARE(b->GetEditText(), QString("Button"));
    QVERIFY(b->m_nTextFlags & GVP_TEXT_NOSHEAR);
    QCOMPARE(b->m_bPressed, 0);
    QCOMPARE(int(b->m_bTracking), 0);
    // Redraw while tracking is on from the start, unlike the other two press flags;
    // copyNeverCopiesPress relies on this default.
    QCOMPARE(int(b->m_bTrackRedraw), 1);
}

void tst_GVButtonShape::lookProperty()
{
    CGVButtonShape b;
    // A new button reads its own default, not the failed-read 4.
    QCOMPARE(b.GetCheckStyle(), 0);
    b.SetCheckStyle(3);
    QCOMPARE(b.GetCheckStyle(), 3);
    // The look can be set by number or by name: "pill" must store 1, and GetStateType() must turn
    // the 1 back into the name.
    b.DoSubMenuChange(1, QStringLiteral("pill"));
    QCOMPARE(b.GetCheckStyle(), 1);
    QCOMPARE(b.GetStateType(), QString("pill"));
}

void tst_GVButtonShape::recordMatchesFixture()
{
    // The button writes the rectangle's record and nothing of its own.
    CGVButtonShape b;
    b.NbcSetLogicRect(GVPRect(10, 20, 130, 60));
    QCOMPARE(recordOf(b).toHex(), hexFixture("button_plain").toHex());
}

void tst_GVButtonShape::recordRoundTrip()
{
    const QByteArray fixture = hexFixture("button_plain");
    // Reads into an object from the factory, so the record is also checked against the type that
    // number 28 creates. The fixture holds the rectangle that recordMatchesFixture writes.
    std::unique_ptr<CGVDrawShape> s(PVDraw()->MakeNewObject(100, 28, nullptr, nullptr));
    readRecord(*s, fixture);
    QCOMPARE(s->GetLogicRect(), GVPRect(10, 20, 130, 60));
    QCOMPARE(recordOf(*s).toHex(), fixture.toHex());
}

void tst_GVButtonShape::looks_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    // Rows with the button up leave this point empty, as looks() reads it only when pressed.
    QTest::addColumn<QPoint>("pressedEdge");
    // inside: a point of the drawn body off the label; outside: a point of
    // the frame the look leaves white; pressedEdge: the yellow outline.
    QTest::newRow("0 rounded rectangle") << 0 << 0 << QPoint(40, 50) << QPoint(10, 50) << QPoint();
    // The frame starts at x = 20. Pressed, the yellow edge stands at 26, and 23, which was inside
    // the button, is white.
    QTest::newRow("0 pressed moves in and shrinks") << 0 << 1 << QPoint(40, 50) << QPoint(23, 50) << QPoint(26, 50);
    // The point lies inside the frame's corner, which the round end of the pill does not reach.
    QTest::newRow("1 pill") << 1 << 0 << QPoint(40, 50) << QPoint(22, 22) << QPoint();
    // Moved by 2, the left end goes from (20, 50) to (22, 52), which leaves 21 white.
    QTest::newRow("1 pressed moves by 2") << 1 << 1 << QPoint(40, 50) << QPoint(21, 50) << QPoint(22, 52);
    // The circle takes the height of 60 as its diameter around (100, 50), so it covers x from 70
    // to 130 and leaves 40 white. The inner point at y = 27 sits above the label.
    QTest::newRow("2 circle of the height") << 2 << 0 << QPoint(100, 27) << QPoint(40, 50) << QPoint();
    // The outline is still at y = 20, the top of the frame, so the circle has neither moved nor
    // shrunk.
    QTest::newRow("2 pressed stays put") << 2 << 1 << QPoint(100, 27) << QPoint(40, 50) << QPoint(100, 20);
    QTest::newRow("3 shadowed rectangle") << 3 << 0 << QPoint(40, 50) << QPoint(10, 50) << QPoint();
    QTest::newRow("3 pressed as 0") << 3 << 1 << QPoint(40, 50) << QPoint(23, 50) << QPoint(26, 50);
    QTest::newRow("4 shadowed pill") << 4 << 0 << QPoint(40, 50) << QPoint(22, 22) << QPoint();
    QTest::newRow("4 pressed as 1") << 4 << 1 << QPoint(40, 50) << QPoint(21, 50) << QPoint(22, 52);
}

void tst_GVButtonShape::looks()
{
    QFETCH(int, look);
    QFETCH(int, pressed);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(QPoint, pressedEdge);
    auto b = button(look);
    // Sets the state directly, so that the painting is tested apart from the mouse handling.
    b->m_bPressed = pressed;
    const QImage img = paint(*b);
    const QRgb body = at(img, inside.x(), inside.y());
    if (pressed) {
        QVERIFY2(isPressedFill(body), qPrintable(QString::number(body, 16)));
        QCOMPARE(at(img, pressedEdge.x(), pressedEdge.y()), QRgb(0xFFFF00));
    } else {
        QCOMPARE(body, QRgb(kFill));
    }
    QCOMPARE(at(img, outside.x(), outside.y()), QRgb(0xFFFFFF));
    // The shadow of looks 3 and 4 shows beyond the bottom-right corner
    // only while the button is up.
    QCOMPARE(at(img, 150, 82) == 0x484848, (look == 3 || look == 4) && !pressed);
}

void tst_GVButtonShape::shadowNeedsFill()
{
    for (int look : { 3, 4 }) {
        auto b = button(look);
        b->SetBrushType(0);
        const QImage img = paint(*b);
        // With no fill the point below the frame and the body are both white, and the count over
        // the whole image rules out a shadow elsewhere.
        QCOMPARE(at(img, 150, 82), QRgb(0xFFFFFF));
        QCOMPARE(at(img, 40, 50), QRgb(0xFFFFFF));
        QCOMPARE(countColour(img, 0x484848), 0);
    }
}

void tst_GVButtonShape::unknownLookDrawsNothing()
{
    // One value on each side of the valid looks 0 to 4.
    for (int look : { 5, -1 }) {
        auto b = button(look);
        const QImage img = paint(*b);
        // Every pixel must stay white, so the label is left out along with the frame.
        QCOMPARE(countColour(img, 0xFFFFFF), img.width() * img.height());
    }
}

void tst_GVButtonShape::labelColours_data()
{
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("highlit");
    QTest::addColumn<uint>("colour");
    QTest::newRow("font colour") << 0 << 0 << 0x000000u;
    QTest::newRow("disabled is grey") << 1 << 0 << 0xC0C0C0u;
    QTest::newRow("highlighted is red") << 0 << 1 << 0xFF0000u;
    QTest::newRow("highlighting wins") << 1 << 1 << 0xFF0000u;
}

void tst_GVButtonShape::labelColours()
{
    QFETCH(int, disabled);
    QFETCH(int, highlit);
    QFETCH(uint, colour);
    // Four broad letters give enough pixels of the pure label colour to count.
    auto b = button(0, QStringLiteral("MMMM"));
    // Green replaces the usual red fill, which would otherwise be counted as the red of a
    // highlighted label.
    b->SetBkColor(GVPColor(0x00FF00));
    b->PutPropBoolValue(P_ID_DISABLED, disabled);
    b->Highlit(highlit);
    const QImage img = paint(*b);
    // This part lies well inside the frame, so only label and fill are in it.
    const QImage label = img.copy(60, 35, 80, 30);
    QVERIFY(countColour(label, colour) > 10);
    // The other label colours must be missing altogether, which also shows that highlighting
    // replaces the grey and is not drawn over it.
    for (uint other : { 0x000000u, 0xC0C0C0u, 0xFF0000u })
        if (other != colour)
            QCOMPARE(countColour(label, other), 0);
}

void tst_GVButtonShape::emptyLabelKeepsFrame()
{
    auto b = button(0, QString());
    const QImage img = paint(*b);
    QCOMPARE(at(img, 100, 50), QRgb(kFill));
    // All 2400 pixels of the label area carry the fill, so an empty text leaves no trace.
    QCOMPARE(countColour(img.copy(60, 35, 80, 30), kFill), 80 * 30);
}

void tst_GVButtonShape::labelAsMeasured_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("two letters") << QStringLiteral("OK");
    QTest::newRow("one narrow letter") << QStringLiteral("i");
    QTest::newRow("one wide letter") << QStringLiteral("W");
    QTest::newRow("words") << QStringLiteral("Start pump 7");
    QTest::newRow("two lines") << QStringLiteral("Upper\nLower line");
}

// The label stands where the button put it when it measured the text for
// the rectangle it centres it on.
void tst_GVButtonShape::labelAsMeasured()
{
    QFETCH(QString, label);
    auto b = button(0, label);
    const QImage labelled = paint(*b);
    // The same button without a label supplies the frame, and the text is then drawn on top by
    // hand. Any difference from the labelled image must therefore come from the label.
    auto frame = button(0, QString());
    QImage measured = paint(*frame);
    {
        // The block closes the painter before the image is compared.
        CDC dc(&measured);
        dc.setRenderHint(QPainter::Antialiasing, false);
        const QFont font = b->GetDrawFont();
        const QTextOption option = b->GetTextOption();
        dc.setPen(QColor(0, 0, 0));
        dc.setFont(font);
        const GVPPoint c = GVFrameCentre(b->GetSnapRect());
        dc.translate(c.x, c.y);
        const QFontMetrics metrics(font);
        // For the two-line label this is still the width of the whole string as a single run, and
        // the height below is that of one line, since QFontMetrics does not break lines here.
        const int w = metrics.horizontalAdvance(label);
        const int h = metrics.height();
        // Integer division cuts towards zero, so a width of 15 starts at -7 and not -7.5. The text
        // keeps to whole pixels, and changing this to floating point could shift odd-sized labels.
        b->gv_draw_text(font, QRectF(w / -2, h / -2, w, h), 0, &option, label, nullptr, 0, nullptr, 0, &dc);
    }
    QCOMPARE(labelled, measured);
}

void tst_GVButtonShape::svgPassesPeers()
{
    auto b = button(0);
    QString body;
    b->ExportToSVG(&body);
    QVERIFY(!body.isEmpty());
    // The outline pair and the filled pair.
    QCOMPARE(body.count(QStringLiteral("<rect")), 4);
    // The export yields only the elements, so they need a root with the SVG namespace before other
    // programs can read them.
    const QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">")
        + body + QStringLiteral("</svg>\n");
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("button.svg"));
    QFile f(in);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(svg.toUtf8());
    // Closing writes out the buffered data, which the programs started below read from disk.
    f.close();
    QCOMPARE(run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), in }), QString());
    const QString out = dir.filePath(QStringLiteral("button.png"));
    QCOMPARE(run(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), out, in }), QString());
    // The converter's exit code is not enough: its output must also decode as an image.
    QVERIFY(!QImage(out).isNull());
}

// Counts the repaints the button asks its host for.
class CountingButton : public CGVButtonShape
{
public:
    // Counts the request and does not pass it on, so the test needs no host.
    void UpdateControl() override { ++repaints; }
    int repaints = 0;
};

void tst_GVButtonShape::pressStateMachine_data()
{
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("repaints");
    // d down, i move inside, o move outside, u up; "pressed" after each event.
    QTest::newRow("press and release") << 0 << "du" << "10" << 2;
    // Press, leave, return and release each change the look, so the four events ask for four
    // repaints.
    QTest::newRow("out and back in") << 0 << "doiu" << "1010" << 4;
    QTest::newRow("moves that stay inside change nothing") << 0 << "diiu" << "1110" << 2;
    // The release asks for a repaint although leaving had already cleared the pressed state, hence
    // 3 and not 2.
    QTest::newRow("release outside ends idle") << 0 << "dou" << "100" << 3;
    QTest::newRow("moves without a press change nothing") << 0 << "oi" << "00" << 0;
    QTest::newRow("disabled ignores the press") << 1 << "doi" << "000" << 0;
}

void tst_GVButtonShape::pressStateMachine()
{
    QFETCH(int, disabled);
    QFETCH(QString, events);
    QFETCH(QString, pressed);
    QFETCH(int, repaints);
    CountingButton b;
    b.NbcSetLogicRect(kFrame);
    b.PutPropBoolValue(P_ID_DISABLED, disabled);
    QString seen;
    for (QChar e : events) {
        switch (e.toLatin1()) {
        case 'd': b.OnLButtonDown(0, CPoint(50, 50)); break;
        case 'i': b.OnMouseMove(0, CPoint(60, 50)); break;
        // x = 300 is past the frame's right edge at 180. The release below is at (50, 50) in every
        // row, so "dou" ends with a release inside although the last move was outside.
        case 'o': b.OnMouseMove(0, CPoint(300, 50)); break;
        case 'u': b.OnLButtonUp(0, CPoint(50, 50)); break;
        }
        seen += QString::number(b.m_bPressed);
    }
    QCOMPARE(seen, pressed);
    QCOMPARE(b.repaints, repaints);
    // Tracking may stay on only after a press on an enabled button that no release has ended.
    QCOMPARE(int(b.m_bTracking), events.endsWith('u') || disabled || !events.startsWith('d') ? 0 : 1);
}

void tst_GVButtonShape::copyNeverCopiesPress()
{
    CGVButtonShape a;
    a.m_bPressed = 1;
    a.m_bTracking = 1;
    // All three flags are set against their defaults, so finding the defaults in the copy proves
    // that they were not taken over.
    a.m_bTrackRedraw = 0;
    a.SetCheckStyle(2);
    CGVButtonShape b;
    // Assigns to an existing button, so the assignment operator is tested and not the copy
    // constructor.
    b = a;
    QCOMPARE(b.m_bPressed, 0);
    QCOMPARE(int(b.m_bTracking), 0);
    QCOMPARE(int(b.m_bTrackRedraw), 1);
    QCOMPARE(b.GetCheckStyle(), 2);
}

void tst_GVButtonShape::handlesAndHit()
{
    CGVButtonShape b;
    b.NbcSetLogicRect(kFrame);
    b.SetBrushType(0);
    QCOMPARE(int(b.GetHdlCount()), 8);
    for (quint16 i = 0; i < 8; ++i) {
        // GetHdl() hands over a new handle that the caller has to delete.
        std::unique_ptr<GVPHdl> h(b.GetHdl(i));
        QVERIFY(h);
        QVERIFY(h->GetKind() != GVP_HDL_CIRC);
    }
    // Unfilled, the button is still hit anywhere inside.
    QCOMPARE(b.CheckHit(GVPPoint(100, 50), 0), static_cast<CGVDrawShape*>(&b));
    QVERIFY(!b.CheckHit(GVPPoint(300, 50), 0));
    std::unique_ptr<GVPObjGeoData> geo(b.NewGeoData());
    QVERIFY(dynamic_cast<CGVButtonShapeGeoData*>(geo.get()));
    // Fresh geometry data starts with an empty bound rectangle; nothing has been saved into it
    // yet.
    QCOMPARE(geo->aBoundRect.right, GVP_RECT_EMPTY);
}

void tst_GVButtonShape::capabilities()
{
    CGVButtonShape b;
    // The bytes start with bits already set to show what the call clears. The first is left alone,
    // the second drops from 0xFF to 0x61, and the third keeps its bit 0 and gains bit 1.
    quint8 info[3] = { 0xFF, 0xFF, 0x01 };
    b.TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0xFF);
    QCOMPARE(int(info[1]), 0x01 | 0x20 | 0x40);
    QCOMPARE(int(info[2]), 0x03);
    b.m_bReserved = 1;
    quint8 again[3] = { 0, 0xFF, 0 };
    b.TakeObjInfo(again);
    // Bit 0 of the second byte is taken away once m_bReserved is set; it was on in the first call.
    QCOMPARE(int(again[1] & 1), 0);
}

void tst_GVButtonShape::adjustToMaxRect_data()
{
    QTest::addColumn<GVPRect>("start");
    QTest::addColumn<GVPRect>("maxRect");
    QTest::addColumn<int>("shrinkOnly");
    QTest::addColumn<GVPRect>("result");
    // Both ends count, so 100 to 199 is 100 wide and 100 to 149 is 50 high. The centre is cut to
    // (149, 124), and half the size each way gives 99 to 199 and 99 to 149.
    QTest::newRow("centred on the rectangle") << GVPRect(0, 0, 10, 10) << GVPRect(100, 100, 199, 149) << 0
                                              << GVPRect(99, 99, 199, 149);
    // The start's corner (30, 40) becomes the centre of a 100 by 50 rectangle: 30 - 50 = -20, 40 -
    // 25 = 15, 30 + 50 = 80 and 40 + 25 = 65. The start's own size plays no part.
    QTest::newRow("shrink-only keeps the top-left as centre") << GVPRect(30, 40, 50, 60) << GVPRect(0, 0, 99, 49)
                                                              << 1 << GVPRect(-20, 15, 80, 65);
    QTest::newRow("empty side does nothing") << GVPRect(1, 2, 3, 4) << GVPRect(0, 0, GVP_RECT_EMPTY, 10) << 0
                                             << GVPRect(1, 2, 3, 4);
}

void tst_GVButtonShape::adjustToMaxRect()
{
    QFETCH(GVPRect, start);
    QFETCH(GVPRect, maxRect);
    QFETCH(int, shrinkOnly);
    QFETCH(GVPRect, result);
    CGVButtonShape b;
    b.NbcSetLogicRect(start);
    b.AdjustToMaxRect(maxRect, shrinkOnly);
    QCOMPARE(b.GetLogicRect(), result);
}

QTEST_MAIN(tst_GVButtonShape)
#include "tst_gvbuttonshape.moc"
