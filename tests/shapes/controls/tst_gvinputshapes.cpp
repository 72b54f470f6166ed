/*
 * Checks the input and text shapes from creation to page file, painted face, live editor and SVG
 * output. The shapes come from the factory behind PVDraw(), which needs the registration in
 * initTestCase, or are made directly when a test needs the input base type. Static faces are
 * painted into images and compared with each other, while DoStartEdit lays a real Qt widget on a
 * parent page and DoEndEdit takes it away. Several tests turn on who owns that widget, so the
 * order in which page, shape and copy are destroyed matters.
 */
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvtimeeditshapes.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

// Falls back to adding a property when PutPropValue does not take the value, so callers need not
// know whether the shape already carries the id.
void setProp(CGVDrawShape& shape, int id, const FANY& value)
{
    if (!shape.PutPropValue(id, value))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

FANY boolValue(bool b)
{
    // nKind tells which member holds the value: 0 goes with bVal, 1 with strVal and 2 with nVal,
    // so the two must be set together.
    FANY v;
    v.nKind = 0;
    v.bVal = b ? 1 : 0;
    return v;
}

FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

FANY textValue(const QString& s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    return v;
}

// The caller owns the returned shape. An id without a case of its own, such as 101, yields the
// plain base shape.
CGVPKelvraBaseShape* makeInput(int id)
{
    switch (id) {
    case 102: return new CGVEditBoxShape;
    case 103: return new CGVComboBoxShape;
    case 105: return new CGVSpinBoxShape;
    case 106: return new CGVTimeEditShape;
    case 107: return new CGVDateEditShape;
    case 108: return new CGVDateTimeEditShape;
    default: return new CGVPKelvraBaseShape;
    }
}

// Two faces can compare equal only if they have the same size, so the tests keep the default 160
// by 50, which also holds the usual frame of 10..150 by 10..40.
QImage paintShape(const CGVDrawShape& shape, int w = 160, int h = 50)
{
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

// The input shapes: identity, record, static faces, live widgets.
class tst_GVInputShapes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }
    void identity_data();
    void identity();
    void recordIsTheRectangles_data();
    void recordIsTheRectangles();
    void pageRoundTrip();
    void comboFaceStripAndArrow();
    void placeholderFaces_data();
    void placeholderFaces();
    void passwordFaceShowsAsterisks();
    void faceUnderWidget_data();
    void faceUnderWidget();
    void widgetsOfTheShapes_data();
    void widgetsOfTheShapes();
    void dateTimeEditorOneUnitLarger();
    void copyOfEditingShapeOwnsNoControl();
    void pageGoneDuringAnEdit();
    void svgExport();
};

void tst_GVInputShapes::identity_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("base");
    QTest::newRow("base") << 101 << "kelvraobj";
    QTest::newRow("edit box") << 102 << "editbox";
    QTest::newRow("combo box") << 103 << "combobox";
    QTest::newRow("spin box") << 105 << "spinbox";
    QTest::newRow("time edit") << 106 << "timeedit";
    QTest::newRow("date edit") << 107 << "dateedit";
    QTest::newRow("date-time edit") << 108 << "datetimeedit";
    QTest::newRow("value text") << 27 << "valuetext";
    QTest::newRow("time text") << 201 << "valuetext";
    QTest::newRow("moving text") << 202 << "valuetext";
}

void tst_GVInputShapes::identity()
{
    QFETCH(int, id);
    QFETCH(QString, base);
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    QVERIFY(shape);
    QCOMPARE(int(shape->GetObjIdentifier()), id);
    QCOMPARE(shape->GetBaseName(), base);
    QVERIFY(shape->IsA(&CGVRectShape::CreateType));
    QCOMPARE(int(shape->GetHdlCount()), 8);
    // The ids in this range are the input shapes; 27, 201 and 202 must stay outside that class
    // even though they too are rectangles.
    if (id >= 101 && id <= 108)
        QVERIFY(shape->IsA(&CGVPKelvraBaseShape::CreateType));
    else
        QVERIFY(!shape->IsA(&CGVPKelvraBaseShape::CreateType));
}

void tst_GVInputShapes::recordIsTheRectangles_data()
{
    identity_data();
}

// Writes the shape and a plain rectangle with equal state and expects the same bytes, which means
// an input or text shape adds no fields of its own to the rectangle's record.
void tst_GVInputShapes::recordIsTheRectangles()
{
    QFETCH(int, id);
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    CGVRectShape rect;
    for (CGVDrawShape* s : { shape.get(), static_cast<CGVDrawShape*>(&rect) }) {
        s->NbcSetLogicRect(GVPRect(5, 5, 120, 40));
        s->SetObjType(quint16(id));
    }
    auto* text = static_cast<CGVTextShape*>(shape.get());
    // The shape's flags are copied to the rectangle so that a different default cannot show up as
    // a difference in the record.
    rect.m_nTextFlags = text->m_nTextFlags;
    rect.NbcSetText(QStringLiteral("v"));
    text->NbcSetText(QStringLiteral("v"));
    QByteArray a, b;
    {
        QDataStream out(&a, QIODevice::WriteOnly);
        shape->WriteData(out);
        QDataStream out2(&b, QIODevice::WriteOnly);
        rect.WriteData(out2);
    }
    QCOMPARE(a.toHex(), b.toHex());
    std::unique_ptr<CGVDrawShape> back(PVDraw()->MakeNewObject(100, quint16(id), nullptr, nullptr));
    QDataStream in(a);
    back->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Status Ok alone would not notice bytes left over; atEnd shows that ReadData took exactly
    // what WriteData wrote.
    QVERIFY(in.atEnd());
}

void tst_GVInputShapes::pageRoundTrip()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.pvg");
    const QString second = dir.filePath("second.pvg");
    const int ids[] = { 27, 101, 102, 103, 105, 106, 107, 108, 201, 202 };
    {
        // This scope ends the first model before the file is opened again, so what the second
        // model holds can only come from the file.
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        int y = 0;
        for (int id : ids) {
            CGVDrawShape* shape = PVDraw()->MakeNewObject(100, quint16(id), page, nullptr);
            QVERIFY(shape);
            shape->NbcSetLogicRect(GVPRect(10, y, 130, y + 30));
            shape->SetKeyId3(QStringLiteral("Tag%1").arg(id));
            setProp(*shape, P_ID_EXT_CHOICELIST, textValue(QStringLiteral("a|b")));
            page->InsertObject(shape);
            y += 40;
        }
        QVERIFY(model.SaveDocument(first));
    }
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(first), qPrintable(back.LoadError()));
    CGVPage* page = back.GetPage(0);
    // This check also guards the loop below, which would index past ids if the page held more
    // objects.
    QCOMPARE(int(page->count()), int(std::size(ids)));
    for (unsigned long i = 0; i < page->count(); ++i) {
        QCOMPARE(int(page->GetObj(i)->GetObjIdentifier()), ids[i]);
        QCOMPARE(page->GetObj(i)->GetKeyId3(), QStringLiteral("Tag%1").arg(ids[i]));
    }
    // Saving the reopened page must give the same bytes, so a field that is lost or altered on
    // reading shows up even if no check names it.
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(b.readAll().toHex(), a.readAll().toHex());
}

void tst_GVInputShapes::comboFaceStripAndArrow()
{
    CGVComboBoxShape combo;
    combo.NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    const QImage image = paintShape(combo);
    // The strip: 25 wide at the right edge, shrunk by 2.
    QCOMPARE(image.pixel(140, 14) & 0xFFFFFF, 0xFAFAFAu);
    // For the frame 10..150 by 10..40 the strip starts at x 125 and shrinks to 127..148 by 12..38;
    // both samples lie in it and clear of the arrow.
    QCOMPARE(image.pixel(130, 35) & 0xFFFFFF, 0xFAFAFAu);
    // The down arrow: widest at its top row cy - 2 (cy = 25).
    const int right = 148;
    // Column 148 - 11 = 137 is sampled at row 24, just below the arrow's top row 23, and at row
    // 28, where the arrow has ended and the strip shows again.
    QCOMPARE(image.pixel(right - 11, 24) & 0xFFFFFF, 0x474747u);
    QCOMPARE(image.pixel(right - 11, 28) & 0xFFFFFF, 0xFAFAFAu);
    QVERIFY(countColour(image, 0x474747) >= 6);
}

void tst_GVInputShapes::placeholderFaces_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("combo: None") << 103 << "None";
    QTest::newRow("spin: 0") << 105 << "0";
    QTest::newRow("time: 0:00") << 106 << "0:00";
    QTest::newRow("date") << 107 << "2000/1/2";
    QTest::newRow("date-time") << 108 << "2000/1/2:2";
}

// An empty shape must look exactly like one whose text is the placeholder. The third shape,
// showing W, must differ, which rules out a face that ignores its text.
void tst_GVInputShapes::placeholderFaces()
{
    QFETCH(int, id);
    QFETCH(QString, placeholder);
    std::unique_ptr<CGVPKelvraBaseShape> empty(makeInput(id));
    std::unique_ptr<CGVPKelvraBaseShape> written(makeInput(id));
    std::unique_ptr<CGVPKelvraBaseShape> other(makeInput(id));
    for (auto* s : { empty.get(), written.get(), other.get() }) {
        s->NbcSetSnapRect(GVPRect(10, 10, 150, 40));
        s->SetFontColor(GVPColor(0xFF0000));
    }
    written->m_strEditText = placeholder;
    other->m_strEditText = QStringLiteral("W");
    const QImage face = paintShape(*empty);
    QCOMPARE(face, paintShape(*written));
    QVERIFY(face != paintShape(*other));
    QVERIFY(countColour(face, 0xFF0000) > 0);
}

void tst_GVInputShapes::passwordFaceShowsAsterisks()
{
    CGVEditBoxShape secret, plain, empty, stars;
    for (auto* s : { &secret, &plain, &empty, &stars })
        s->NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    // P_ID_LOCK turns the edit box into a password field: abc is drawn as three asterisks, one for
    // each character.
    setProp(secret, P_ID_LOCK, boolValue(true));
    secret.m_strEditText = QStringLiteral("abc");
    plain.m_strEditText = QStringLiteral("abc");
    stars.m_strEditText = QStringLiteral("***");
    QCOMPARE(paintShape(secret), paintShape(stars));
    QVERIFY(paintShape(secret) != paintShape(plain));
    // Empty: the blank draws nothing but the frame; as password one asterisk.
    const QImage emptyFace = paintShape(empty);
    setProp(empty, P_ID_LOCK, boolValue(true));
    stars.m_strEditText = QStringLiteral("*");
    QCOMPARE(paintShape(empty), paintShape(stars));
    QVERIFY(emptyFace != paintShape(stars));

    // Declared after the shapes, the page is destroyed before them and takes the line edit with
    // it. That relies on the behaviour checked in pageGoneDuringAnEdit.
    QWidget page;
    secret.SetCurrentText(QStringLiteral("abc"));
    QVERIFY(secret.DoStartEdit(&page, GVPPoint(11, 11)));
    auto* line = qobject_cast<QLineEdit*>(secret.GetCurControl()->GetWndPtr());
    QCOMPARE(line->echoMode(), QLineEdit::Password);
    QCOMPARE(line->text(), QStringLiteral("abc"));
}

void tst_GVInputShapes::faceUnderWidget_data()
{
    QTest::addColumn<int>("id");
    // True where the shape goes on painting its static face while its widget is up; false where it
    // then paints nothing.
    QTest::addColumn<bool>("under");
    QTest::newRow("base") << 101 << false;
    QTest::newRow("edit box") << 102 << false;
    QTest::newRow("combo box") << 103 << false;
    QTest::newRow("spin box") << 105 << true;
    QTest::newRow("time edit") << 106 << true;
    QTest::newRow("date edit") << 107 << true;
    QTest::newRow("date-time edit") << 108 << false;
}

void tst_GVInputShapes::faceUnderWidget()
{
    QFETCH(int, id);
    QFETCH(bool, under);
    std::unique_ptr<CGVPKelvraBaseShape> shape(makeInput(id));
    shape->NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    // The fill keeps the idle face from being blank, or an editing shape that paints nothing could
    // not be told from an idle one.
    shape->SetBkColor(GVPColor(0x0000FF));
    shape->SetBrushType(1);
    shape->DoPreProp();
    const QImage idle = paintShape(*shape);
    QWidget page;
    QVERIFY(shape->DoStartEdit(&page, GVPPoint(11, 11)));
    QVERIFY(shape->GetCurControl());
    const QImage editing = paintShape(*shape);
    QCOMPARE(editing == idle, under);
    // Being different from the idle face is not enough here: the canvas must be untouched.
    if (!under)
        QCOMPARE(editing, Canvas(160, 50));
    QPointer<QWidget> widget(shape->GetCurControl()->GetWndPtr());
    shape->DoEndEdit(&page);
    // No event loop runs here, so the QPointer is null only if DoEndEdit deletes the widget at
    // once; a deferred delete would fail.
    QVERIFY(widget.isNull());
    QCOMPARE(paintShape(*shape), idle);
}

void tst_GVInputShapes::widgetsOfTheShapes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("read");
    QTest::newRow("edit box") << 102 << "text" << "text";
    QTest::newRow("combo text mode") << 103 << "b" << "b";
    QTest::newRow("spin within range") << 105 << "7.9" << "7";
    // The range set in the test is 5..20, so 50 is held at 20, while 7.9 in the row above loses
    // its fraction and reads 7.
    QTest::newRow("spin past the range") << 105 << "50" << "20";
    QTest::newRow("time") << 106 << "12:30:00" << "12:30:00";
    QTest::newRow("date") << 107 << "2024-05-01" << "2024-05-01";
    QTest::newRow("date-time") << 108 << "2024-05-01 12:30:00" << "2024-05-01 12:30:00";
}

void tst_GVInputShapes::widgetsOfTheShapes()
{
    QFETCH(int, id);
    QFETCH(QString, start);
    QFETCH(QString, read);
    std::unique_ptr<CGVPKelvraBaseShape> shape(makeInput(id));
    shape->NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    setProp(*shape, P_ID_EXT_CHOICELIST, textValue(QStringLiteral("a|b|c")));
    setProp(*shape, P_ID_EXT_MINVALUE, intValue(5));
    setProp(*shape, P_ID_EXT_MAXVALUE, intValue(20));
    shape->SetCurrentText(start);
    QWidget page;
    QVERIFY(shape->DoStartEdit(&page, GVPPoint(11, 11)));
    QString text;
    shape->GetCurControl()->GetCurrentText(text);
    QCOMPARE(text, read);
}

void tst_GVInputShapes::dateTimeEditorOneUnitLarger()
{
    QWidget page;
    CGVDateEditShape date;
    CGVDateTimeEditShape dateTime;
    date.NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    dateTime.NbcSetSnapRect(GVPRect(10, 10, 150, 40));
    QVERIFY(date.DoStartEdit(&page, GVPPoint(11, 11)));
    QVERIFY(dateTime.DoStartEdit(&page, GVPPoint(11, 11)));
    // The frame's edges 10 and 150 give a width of 140, and 10 and 40 a height of 30. The
    // date-time editor keeps the same corner and adds one to each, 141 by 31.
    QCOMPARE(date.GetCurControl()->GetWndPtr()->geometry(), QRect(10, 10, 140, 30));
    QCOMPARE(dateTime.GetCurControl()->GetWndPtr()->geometry(), QRect(10, 10, 141, 31));
}

void tst_GVInputShapes::copyOfEditingShapeOwnsNoControl()
{
    QWidget page;
    auto* shape = new CGVSpinBoxShape;
    shape->NbcSetSnapRect(GVPRect(0, 0, 80, 20));
    shape->SetCurrentText(QStringLiteral("9"));
    QVERIFY(shape->DoStartEdit(&page, GVPPoint(1, 1)));
    auto* copy = new CGVSpinBoxShape;
    *copy = *shape;
    // Assignment carries the text but not the control. A shared control would be deleted twice,
    // once by each shape.
    QVERIFY(!copy->GetCurControl());
    QCOMPARE(copy->GetCurrentText(), QStringLiteral("9"));
    QVERIFY(copy->DoStartEdit(&page, GVPPoint(1, 1)));
    QCOMPARE(page.findChildren<QSpinBox*>().size(), 2);
    // Each deletes only its own widget, through the control's base.
    delete shape;
    QCOMPARE(page.findChildren<QSpinBox*>().size(), 1);
    delete copy;
    QVERIFY(page.findChildren<QSpinBox*>().isEmpty());
}

void tst_GVInputShapes::pageGoneDuringAnEdit()
{
    // The page deletes its child widgets; the shape must not delete again.
    CGVEditBoxShape box;
    box.NbcSetSnapRect(GVPRect(0, 0, 80, 20));
    auto* page = new QWidget;
    QVERIFY(box.DoStartEdit(page, GVPPoint(1, 1)));
    QVERIFY(box.GetCurControl());
    delete page;
    QVERIFY(!box.GetCurControl());
    // Ending an edit whose widget is already gone, with no parent, must do no harm.
    box.DoEndEdit(nullptr);
}

void tst_GVInputShapes::svgExport()
{
    CGVEditBoxShape box;
    box.NbcSetSnapRect(GVPRect(10, 10, 110, 50));
    setProp(box, P_ID_BK_COLOR, intValue(0xFF0000));
    QString body;
    box.SVG_Gen(body, 0);
    // SVG_Gen emits two unfilled elements even with a background colour set; the fill comes from
    // SVG_GenFill.
    QCOMPARE(body.count(QStringLiteral("fill=\"none\"")), 2);
    QString filled;
    box.SVG_GenFill(filled, QStringLiteral(" stroke=\"black\""), QString());
    QVERIFY(filled.contains(QStringLiteral("rgb(255,0,0)")));
    QTemporaryDir dir;
    const QString svg = dir.filePath("box.svg");
    const QString png = dir.filePath("box.png");
    {
        QFile f(svg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"60\">");
        f.write(body.toUtf8());
        // The filled part goes last because SVG paints later elements over earlier ones.
        f.write(filled.toUtf8());
        f.write("</svg>\n");
    }
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), svg });
    // A tool that cannot be started makes waitForFinished return false, so xmllint and
    // rsvg-convert must be installed or the test fails.
    QVERIFY(lint.waitForFinished(10000));
    QCOMPARE(lint.exitCode(), 0);
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-o"), png, svg });
    QVERIFY(render.waitForFinished(10000));
    QCOMPARE(render.exitCode(), 0);
    const QImage image(png);
    QVERIFY(!image.isNull());
    // Inside the inner rectangle: the background colour, red, not blue.
    QCOMPARE(image.pixelColor(60, 30).red(), 255);
    // 0xFF0000 must mean red: with the bytes swapped the export would be rgb(0,0,255) and this
    // pixel blue.
    QCOMPARE(image.pixelColor(60, 30).blue(), 0);
}

QTEST_MAIN(tst_GVInputShapes)
#include "tst_gvinputshapes.moc"
