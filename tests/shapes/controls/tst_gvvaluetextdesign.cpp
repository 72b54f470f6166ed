/*
 * Checks that three text shapes have their own names, captions, styles and drawing in the designer
 * form, and share the value text's name, caption, size and styles in the runtime forms. The form
 * is one global setting: init() selects the designer and a test clock before each test row, and
 * cleanup() sets the Linux runtime form and takes the clock off. A new shape's caption follows the
 * form in force when it is made, the clock's day names the form at the call, so a test that
 * switches forms must do so before the step it wants to affect.
 */
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDataStream>
#include <QtCore/QDateTime>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// Milliseconds added to the fixed start time. The clock is passed as a plain function without
// arguments, so its offset lives at file scope.
qint64 gMsecs = 0;

// A Monday; the clock moves only when the test moves it.
QDateTime steppedNow()
{
    return QDateTime(QDate(2024, 3, 4), QTime(9, 5, 7)).addMSecs(gMsecs);
}

QImage paintShape(const CGVDrawShape& shape, int w = 200, int h = 60)
{
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

int colourCount(const QImage& image, quint32 colour)
{
    return CountColor(image, colour);
}

using Maker = std::function<CGVDrawShape*()>;

} // namespace

// The macro lets a Maker be a test data column; it specialises a template and has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Maker)

// The designer's value, time and moving texts: their names, size, styles
// and static drawing, and the runtime forms they leave as they were.
class tst_GVValueTextDesign : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        gMsecs = 0;
        GVSetTextShapeClock(&steppedNow);
    }
    void cleanup()
    {
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
        GVSetTextShapeClock(nullptr);
    }
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void designerMembers_data();
    void designerMembers();
    void runtimeFormUnchanged_data();
    void runtimeFormUnchanged();
    void namesUniqueOnPage();
    void styleEntryApplies();
    void movingTextStandsStill();
    void timeTextShowsItsTextOverTheClock();
    void sameRecordInBothForms();
};

// The rows hold makers instead of shapes: Qt Test calls this function before init(), so a shape
// built here would be made before the designer form is set.
void tst_GVValueTextDesign::designerMembers_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("identifier");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styles");
    QTest::newRow("value text") << Maker([] { return new CGVValueTextShape; }) << 27 << "valuetext" << "Label"
                                << "Style1@Style2@Style3@Style4@Style5";
    // The rectangle is 40 by 20, yet the default size is expected to be 120 by 35 here as well.
    QTest::newRow("value text of a rectangle")
        << Maker([] { return new CGVValueTextShape(GVPRect(10, 10, 50, 30)); }) << 27 << "valuetext" << "Label"
        << "Style1@Style2@Style3@Style4@Style5";
    QTest::newRow("time text") << Maker([] { return new CGVTimeTextShape; }) << 201 << "timetext" << ""
                               << "Style1@Style2@Style3@Style4";
    QTest::newRow("moving text") << Maker([] { return new CGVMoveTextShape; }) << 202 << "movetext" << "MoveText"
                                 << "Style1@Style2";
}

void tst_GVValueTextDesign::designerMembers()
{
    QFETCH(Maker, make);
    QFETCH(int, identifier);
    QFETCH(QString, base);
    QFETCH(QString, text);
    QFETCH(QString, styles);
    std::unique_ptr<CGVDrawShape> shape(make());
    // The cast is unchecked and holds because the makers all build shapes derived from
    // CGVTextShape.
    auto* frame = static_cast<CGVTextShape*>(shape.get());
    QCOMPARE(int(shape->GetObjIdentifier()), identifier);
    QCOMPARE(shape->GetBaseName(), base);
    QCOMPARE(frame->m_strCaption, text);
    QCOMPARE(shape->DefaultSize(), GVPSize(120, 35));
    // The checks above see what the constructor leaves; styles, colours and the radius are checked
    // after DoInit.
    shape->DoInit();
    QCOMPARE(shape->GetStateString(), styles);
    QCOMPARE(shape->GetStateType(), QString("Style1"));
    // The mask drops the top byte, so only red, green and blue are compared.
    QCOMPARE(quint32(shape->GetBkColor()) & 0xFFFFFF, 0u);
    QCOMPARE(quint32(shape->GetFontColor()) & 0xFFFFFF, 0xFFFF00u);
    int radius = -1;
    QVERIFY(shape->GetPropIntValue(radius, P_ID_ECKENRADIUS));
    QCOMPARE(radius, 2);
}

void tst_GVValueTextDesign::runtimeFormUnchanged_data()
{
    QTest::addColumn<Maker>("make");
    QTest::newRow("value text") << Maker([] { return new CGVValueTextShape; });
    QTest::newRow("time text") << Maker([] { return new CGVTimeTextShape; });
    QTest::newRow("moving text") << Maker([] { return new CGVMoveTextShape; });
}

void tst_GVValueTextDesign::runtimeFormUnchanged()
{
    QFETCH(Maker, make);
    for (GVKernelForm form : { GV_FORM_LINUX_RUNTIME, GV_FORM_WINDOWS_RUNTIME }) {
        GV_GLOBAL::SetForm(form);
        // The shape is made after the form is set, since its caption is already in place when the
        // constructor is done.
        std::unique_ptr<CGVDrawShape> shape(make());
        QCOMPARE(shape->GetBaseName(), QString("valuetext"));
        QCOMPARE(static_cast<CGVTextShape*>(shape.get())->m_strCaption, QString("Label"));
        QCOMPARE(shape->DefaultSize(), GVPSize(80, 80));
        shape->DoInit();
        QCOMPARE(shape->GetStateString(), QString("Style1@Style2@Style3@Style4@Style5"));
    }
    // The clock's day names: Chinese in the Linux runtime, English in the Windows forms.
    CGVTimeTextShape clock;
    // One clock object answers for all three forms, so ClockText reads the form on each call.
    // Style 2 is time and day name; style 3 puts the date in front.
    clock.SetCheckStyle(2);
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QCOMPARE(clock.ClockText(steppedNow()), QStringLiteral("09:05:07 星期一"));
    GV_GLOBAL::SetForm(GV_FORM_WINDOWS_RUNTIME);
    QCOMPARE(clock.ClockText(steppedNow()), QStringLiteral("09:05:07 Monday"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    clock.SetCheckStyle(3);
    QCOMPARE(clock.ClockText(steppedNow().addDays(6)), QStringLiteral("2024-03-10 09:05:07 Sunday"));
}

void tst_GVValueTextDesign::namesUniqueOnPage()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    QStringList names;
    const auto place = [&](CGVDrawShape* shape) {
        // The name is taken before the shape goes in, and the next call has to see the shapes
        // already on the page. Each base name counts by itself, so the fourth shape becomes
        // valuetext2.
        shape->SetKeyId1(page->GetUniqueName(shape));
        page->InsertObject(shape);
        names << shape->GetKeyId1();
    };
    place(new CGVValueTextShape);
    place(new CGVTimeTextShape);
    place(new CGVMoveTextShape);
    place(new CGVValueTextShape);
    place(new CGVMoveTextShape);
    QCOMPARE(names, QStringList({ "valuetext1", "timetext1", "movetext1", "valuetext2", "movetext2" }));
}

void tst_GVValueTextDesign::styleEntryApplies()
{
    CGVTimeTextShape shape;
    CGVDrawShape& base = shape;
    base.DoInit();
    // The entry index counts from 0 and the label from 1: index 2 goes with Style3 and gives check
    // style 2.
    base.DoSubMenuChange(2, QStringLiteral("Style3"));
    QCOMPARE(shape.GetStateType(), QString("Style3"));
    QCOMPARE(shape.GetCheckStyle(), 2);
    shape.SetCurrentValue(0);
    QCOMPARE(shape.ClockText(steppedNow()), QStringLiteral("09:05:07 Monday"));
}

void tst_GVValueTextDesign::movingTextStandsStill()
{
    for (GVKernelForm form : { GV_FORM_DESIGNER, GV_FORM_LINUX_RUNTIME }) {
        GV_GLOBAL::SetForm(form);
        gMsecs = 0;
        CGVMoveTextShape shape;
        shape.NbcSetLogicRect(GVPRect(0, 0, 300, 40));
        shape.NbcSetText(QStringLiteral("IIIII"));
        shape.SetBkColor(GVPColor(0x00FF00));
        shape.SetFontColor(GVPColor(0xFF0000));
        shape.SetCheckStyle(0);
        shape.DoPreProp();
        QList<QImage> shots;
        for (int i = 0; i < 6; ++i) {
            // A step is due after 0.5 seconds by default, so 700 ms is enough to move a scrolling
            // text between paints.
            gMsecs += 700;
            shots << paintShape(shape, 300, 40);
        }
        if (form == GV_FORM_DESIGNER) {
            // The text stands in its frame, the same on every paint, however long.
            QVERIFY(colourCount(shots.first(), 0xFF0000) > 20);
            for (const QImage& shot : shots)
                QCOMPARE(shot, shots.first());
            // An empty m_strShown shows that painting in the designer left no scrolled text
            // behind.
            QVERIFY(shape.m_strShown.isEmpty());
        } else {
            // The runtime scrolls the same text.
            bool moved = false;
            for (const QImage& shot : shots)
                moved = moved || shot != shots.first();
            QVERIFY(moved);
        }
    }
}

void tst_GVValueTextDesign::timeTextShowsItsTextOverTheClock()
{
    CGVTimeTextShape shape;
    shape.NbcSetLogicRect(GVPRect(0, 0, 300, 40));
    // Blue marks the frame and clock, red the caption, so a colour count tells which of them was
    // drawn.
    shape.SetLineColor(GVPColor(0x0000FF));
    shape.SetFontColor(GVPColor(0xFF0000));
    shape.SetBkColor(GVPColor(0xFFFFFF));
    shape.SetTextVertAlignment(0);
    shape.DoPreProp();
    // A new one has no text: frame and clock only, the clock in the line colour.
    const QImage clockOnly = paintShape(shape, 300, 40);
    QVERIFY(colourCount(clockOnly, 0x0000FF) > 20);
    QCOMPARE(colourCount(clockOnly, 0xFF0000), 0);
    shape.NbcSetText(QStringLiteral("Tank"));
    const QImage withText = paintShape(shape, 300, 40);
    QVERIFY(colourCount(withText, 0xFF0000) > 10);
    // The clock still shows, and a later paint of the same minute is the same.
    QVERIFY(colourCount(withText, 0x0000FF) > 10);
    // The test does not advance its clock between paints, so the time shown cannot differ.
    QCOMPARE(paintShape(shape, 300, 40), withText);
}

void tst_GVValueTextDesign::sameRecordInBothForms()
{
    // A moving text saved by the designer reads the same in the runtime and back.
    auto writeOf = [](CGVDrawShape& shape) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        shape.WriteData(s);
        return bytes;
    };
    CGVMoveTextShape designed;
    designed.NbcSetLogicRect(GVPRect(10, 10, 130, 45));
    designed.DoInit();
    const QByteArray bytes = writeOf(designed);
    // The form changes before the second shape is made, so that one starts with the caption Label
    // and must get MoveText from the record.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVMoveTextShape played;
    QDataStream in(bytes);
    played.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(played.m_strCaption, QString("MoveText"));
    // Writing the read shape again and comparing bytes finds a written field that was lost on the
    // way; the status check above finds a read past the end.
    QCOMPARE(writeOf(played).toHex(), bytes.toHex());
}

QTEST_MAIN(tst_GVValueTextDesign)
#include "tst_gvvaluetextdesign.moc"
