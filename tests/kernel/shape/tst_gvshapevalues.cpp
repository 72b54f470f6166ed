/*
 * Tests how a value given to a CGVDrawShape is limited, turned into text, reported to its host
 * widget and looked up in the value-state table, and how blinking, flash timers and highlighting
 * behave. A value runs through SetCurrentValue to the table, whose matching entry hands its
 * commands to HandleValueChange, and these change properties such as colour or line width.
 * TestHostView stands in for the page widget and logs the calls it gets, so many tests compare
 * that log. The small shape classes at the top record calls or supply a default that the base
 * shape lacks.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"

#include "tests/kernel/shape/testhostview.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// Records the timer expiries it receives, in order.
class TimedShape : public CGVDrawShape
{
public:
    // Neither timer override calls the base class, so an expiry leaves its mark in the list and
    // has no other effect on the shape.
    void OnTimer(int id) override { events << QStringLiteral("OnTimer %1").arg(id); }
    void OnFlashTimer(int id) override { events << QStringLiteral("OnFlashTimer %1").arg(id); }
    QStringList events;
};

// Reverse flow has no default in the base table, so the base shape never
// stores it; the widget shapes that draw flows give it one, as this does.
class FlowShape : public CGVDrawShape
{
public:
    int DoGetInitPropValue(FANY& value, const int& id) const override
    {
        // Returning 1 tells the caller that a default exists. It is 0, which is what the reverse
        // flow rows read when their command changes nothing.
        if (id == P_ID_REVERSE_FLOW) {
            value = FANY(0);
            return 1;
        }
        return CGVDrawShape::DoGetInitPropValue(value, id);
    }
};

// Records each value command it is handed before the base applies it.
class CommandShape : public CGVDrawShape
{
public:
    void HandleValueChange(const QString& command) override
    {
        commands << command;
        CGVDrawShape::HandleValueChange(command);
    }
    QStringList commands;
};

// The property's value as text: colours in hex, the rest as they stand.
QString valueText(const CGVDrawShape& s, int id)
{
    FANY v;
    if (!s.GetPropValue(v, id))
        return QStringLiteral("?");
    // The kind tells which member of the value is filled, so the others must not be read.
    switch (v.nKind) {
    case 0: return QString::number(v.bVal);
    case 1: return v.strVal;
    case 2: return QString::number(v.nVal);
    case 4: return QString::number(v.dVal);
    // Colours are padded to six digits but not cut, so 0xFF reads "0000ff" and a leftover top byte
    // would show as eight digits. The rows with eight-digit colour texts rely on this.
    case 5: return QString::number(quint32(v.crVal), 16).rightJustified(6, QLatin1Char('0'));
    default: return QStringLiteral("kind %1").arg(v.nKind);
    }
}

} // namespace

// Live values, the value-state table, blinking and the calls a shape makes
// on the widget that hosts it.
class tst_GVShapeValues : public QObject
{
    Q_OBJECT

private slots:
    void clamping_data();
    void clamping();
    void editTextAfterWrites_data();
    void editTextAfterWrites();
    void hostReadsTheNewTextWhenTold();
    void currentValueReachesHostUnclamped();
    void simpleValueWritesBack();
    void noHostSkipsEveryCall();
    void valueStateTable_data();
    void valueStateTable();
    void everyNewValueShowsAtOnce_data();
    void everyNewValueShowsAtOnce();
    void commands_data();
    void commands();
    void tableCommandsReachTheOverride();
    void reverseFlowResetByEveryEvaluation();
    void scriptsComeAndGoShapeByShape();
    void stateLists_data();
    void stateLists();
    void visibilityBlinkRestoresVisibilityBeforeBlinking_data();
    void visibilityBlinkRestoresVisibilityBeforeBlinking();
    void colourBlink();
    void flashTimerToggles();
    void flashTimerInDesignMode();
    void timersDeliverTimerThenFlash();
    void destroyedShapeStopsItsFlashTimer();
    void highlightMovesBetweenShapes();
};

void tst_GVShapeValues::clamping_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("current");
    QTest::addColumn<QString>("text");
    QTest::newRow("inside") << 0.0 << 100.0 << 12.5 << 12.5 << "12.50";
    QTest::newRow("above the maximum") << 0.0 << 100.0 << 150.0 << 100.0 << "100.00";
    QTest::newRow("below the minimum") << 0.0 << 100.0 << -3.0 << 0.0 << "0.00";
    QTest::newRow("on the maximum") << 0.0 << 100.0 << 100.0 << 100.0 << "100.00";
    // The next three rows fix the order of the two tests. The maximum is checked first, so 60 and
    // 20 both become 10 and are not then raised to 50. The value 5 passes the maximum and is then
    // lifted to the minimum of 50.
    QTest::newRow("minimum above maximum, value above") << 50.0 << 10.0 << 60.0 << 10.0 << "10.00";
    QTest::newRow("minimum above maximum, value above the maximum") << 50.0 << 10.0 << 20.0 << 10.0 << "10.00";
    QTest::newRow("minimum above maximum, value below both") << 50.0 << 10.0 << 5.0 << 50.0 << "50.00";
    // Rounding applies to the text alone; the stored value keeps its full precision.
    QTest::newRow("rounded to two decimals") << 0.0 << 100.0 << 1.0 / 3.0 << 1.0 / 3.0 << "0.33";
}

void tst_GVShapeValues::clamping()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, current);
    QFETCH(QString, text);
    CGVDrawShape s;
    // The limits are set first because a value is held to them at the moment it is set.
    s.SetMinValue(min);
    s.SetMaxValue(max);
    s.SetCurrentValue(value);
    QCOMPARE(s.GetCurrentValue(), current);
    QCOMPARE(s.m_strEditText, text);
}

void tst_GVShapeValues::editTextAfterWrites_data()
{
    // Steps in turn: "v x" sets the value x, "t x" sets the edit text x
    // ("t" alone the empty one), "=x" writes the member as the widgets do,
    // "read" reads the text, "clone" goes on with a clone of the shape.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("values unread, the last shows") << QStringList{ "v 1", "v 2.5", "v 77.777" } << "77.78";
    QTest::newRow("value after a read") << QStringList{ "v 1", "read", "v 3" } << "3.00";
    QTest::newRow("text after a value") << QStringList{ "v 12", "t Pump" } << "Pump";
    QTest::newRow("empty text after a value") << QStringList{ "v 12", "t" } << "";
    // Writing the member directly bypasses SetEditText and must still win over the text that the
    // earlier value would give.
    QTest::newRow("member written after a value") << QStringList{ "v 12", "=1" } << "1";
    QTest::newRow("value after a text") << QStringList{ "t Pump", "v 4" } << "4.00";
    // The value does not change in the last step, yet the text must: a shortcut that skipped equal
    // values would leave "Pump" standing.
    QTest::newRow("the same value after a text") << QStringList{ "v 4", "read", "t Pump", "v 4" } << "4.00";
    QTest::newRow("clone of an unread value") << QStringList{ "v 8.5", "clone" } << "8.50";
    QTest::newRow("clone, then a value") << QStringList{ "t Pump", "clone", "v 9" } << "9.00";
    QTest::newRow("value, clone, text") << QStringList{ "v 9", "clone", "t Pump" } << "Pump";
    // The sign survives rounding to zero.
    QTest::newRow("negative zero") << QStringList{ "v -0.004" } << "-0.00";
    // 0.125 is exact in binary, so this is a true tie and it rounds away from zero. In the next
    // row 2.675 is stored slightly below its decimal value, so it rounds down to 2.67.
    QTest::newRow("a tie") << QStringList{ "v 0.125" } << "0.13";
    QTest::newRow("below a tie") << QStringList{ "v 2.675" } << "2.67";
    QTest::newRow("not a number") << QStringList{ "v nan" } << "nan";
    QTest::newRow("large") << QStringList{ "v 1e20" } << "100000000000000000000.00";
}

void tst_GVShapeValues::editTextAfterWrites()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, text);
    std::unique_ptr<CGVDrawShape> s(new CGVDrawShape);
    // The limits are opened wide so that 1e20 and the negative value reach the formatting
    // unchanged.
    s->SetMinValue(-1e30);
    s->SetMaxValue(1e30);
    for (const QString& step : qAsConst(steps)) {
        // Text after the two-character prefix is the argument, so a lone "t" yields the empty
        // text. For "clone" the copy is made before reset deletes the shape it was copied from.
        if (step.startsWith(QLatin1String("v ")))
            s->SetCurrentValue(step.mid(2).toDouble());
        else if (step.startsWith(QLatin1Char('t')))
            s->SetEditText(step.mid(2));
        else if (step.startsWith(QLatin1Char('=')))
            s->m_strEditText = step.mid(1);
        else if (step == QLatin1String("read"))
            s->GetEditText();
        else if (step == QLatin1String("clone"))
            s.reset(s->Clone());
    }
    // This looks at the member before GetEditText is called, so the member must be right even if
    // nobody has asked for the text since the last write.
    QCOMPARE(s->m_strEditText.isEmpty(), text.isEmpty());
    QCOMPARE(s->GetEditText(), text);
    // The text read stays as it is, read again or copied.
    QCOMPARE(s->GetEditText(), text);
    const QString member = s->m_strEditText;
    QCOMPARE(member, text);
}

namespace {

// Reads the shape's text when told of a new value.
class TextReadingHost : public TestHostView
{
public:
    void DoCurrentValueChange(CGVDrawShape* shape, const double& value) override
    {
        // The host asks for the text from inside the notification, so the shape must have its new
        // text ready before it tells the host.
        log << QStringLiteral("%1 %2").arg(value).arg(shape->GetEditText());
    }
};

} // namespace

void tst_GVShapeValues::hostReadsTheNewTextWhenTold()
{
    TextReadingHost host;
    CGVDrawShape s;
    s.SetParentWnd(&host);
    s.SetCurrentValue(150);
    s.SetCurrentValue(2.5);
    s.SetEditText(QStringLiteral("Pump"));
    s.SetCurrentValue(2.5);
    // The first entry pairs the value as given, 150, with the text of the limited value, 100.00.
    // SetEditText adds no entry, and the repeated 2.5 is reported again with its number in place
    // of "Pump".
    QCOMPARE(host.log, QStringList({ "150 100.00", "2.5 2.50", "2.5 2.50" }));
}

void tst_GVShapeValues::currentValueReachesHostUnclamped()
{
    TestHostView host;
    CGVDrawShape s;
    s.m_strName = QStringLiteral("S");
    s.SetParentWnd(&host);
    s.SetCurrentValue(150);
    QCOMPARE(host.log, QStringList() << "DoCurrentValueChange S 150");
    // No test whether the value changed: the page widget does that.
    s.SetCurrentValue(150);
    QCOMPARE(host.log.size(), 2);
}

void tst_GVShapeValues::simpleValueWritesBack()
{
    TestHostView host;
    CGVDrawShape s;
    s.m_strName = QStringLiteral("S");
    s.SetParentWnd(&host);
    s.SetValueChangeScript(QStringLiteral("0,100$L_W,x,9"));
    s.SetSimpleValue(0);
    // Setting 0 on this fresh shape is not reported to the host.
    QVERIFY(host.log.isEmpty());
    s.SetSimpleValue(250);
    // SetSimpleValue reports the limited value, 100 for 250, whereas SetCurrentValue passes on the
    // number as given.
    QCOMPARE(host.log, QStringList() << "DoEventDragSlider S 100");
    QCOMPARE(s.GetCurrentValue(), 100.0);
    // Neither the text nor the state table is touched.
    QCOMPARE(s.m_strEditText, QString(""));
    // The table's range 0 to 100 covers the new value and would give width 9, so a width of 2
    // shows that the table was not consulted.
    QCOMPARE(s.GetLineWidth(), 2);
}

void tst_GVShapeValues::noHostSkipsEveryCall()
{
    CGVDrawShape s;
    s.SetCurrentValue(5);
    s.SetSimpleValue(7);
    s.Invalidate(0);
    s.UpdateControl();
    s.UnregisterTimerEvent(3);
    // Without a host there is no timer to give out, and 0 says so. The value calls above still
    // store their number, which is why 7 is read back below.
    QCOMPARE(s.RegisterTimerEvent(&s, 500), 0);
    QCOMPARE(s.GetCurrentValue(), 7.0);
}

void tst_GVShapeValues::valueStateTable_data()
{
    // A table is a list of entries divided by @. An entry is a condition of two bounds, then $,
    // then commands divided by #, and a command's fields are divided by commas.
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("width");
    QTest::newRow("value above the maximum matches the top range")
        << "0,50$C_C,x,00FF00@80,100$C_C,x,0000FF" << 150.0 << "0000ff" << 2;
    // The value 150 is held to the maximum of 100 for the lookup. That 100 lies in both ranges, so
    // the order of the entries decides.
    QTest::newRow("an earlier range reaching above wins")
        << "100,200$C_C,x,111111@80,100$C_C,x,0000FF" << 150.0 << "111111" << 2;
    // Both bounds belong to the range, so 10 matches either entry and the first one is taken.
    QTest::newRow("first of two touching ranges") << "0,10$C_C,x,FF0000@10,20$C_C,x,00FF00" << 10.0 << "ff0000" << 2;
    // A match with nothing to do does not end the search, so the second entry still sets the width
    // to 3.
    QTest::newRow("matching entry without commands passes on") << "0,10$@0,10$L_W,x,3" << 5.0 << "327cf5" << 3;
    QTest::newRow("value below the minimum matches the bottom range") << "0,10$C_C,x,111111" << -5.0 << "111111" << 2;
    QTest::newRow("no range matches") << "20,30$C_C,x,111111" << 5.0 << "327cf5" << 2;
    QTest::newRow("entry without a command part is skipped") << "0,10C_C@0,10$C_C,x,222222" << 5.0 << "222222" << 2;
    QTest::newRow("condition of one number is skipped") << "5$C_C,x,333333@0,10$C_C,x,444444" << 5.0 << "444444" << 2;
    QTest::newRow("several commands, empty ones ignored") << "0,10$C_C,x,00FF00##L_W,w,4" << 5.0 << "00ff00" << 4;
    // Both bounds become 0, so this range matches the value 0.
    QTest::newRow("bounds that are no numbers read as 0") << "a,b$L_W,x,6" << 0.0 << "327cf5" << 6;
    QTest::newRow("a two-field colour row changes nothing") << "0,10$C_C,ffff0000@11,20$L_W,x,7" << 5.0 << "327cf5" << 2;
    QTest::newRow("two fields in a wide range change nothing") << "0,100$C_C,FF0000" << 50.0 << "327cf5" << 2;
    QTest::newRow("only the three-field commands of a row apply")
        << "0,100$C_C,FF0000#L_W,3#C_C,x,00FF00#L_W,x,5" << 50.0 << "00ff00" << 5;
}

void tst_GVShapeValues::valueStateTable()
{
    QFETCH(QString, table);
    QFETCH(double, value);
    QFETCH(QString, fill);
    QFETCH(int, width);
    CGVDrawShape s;
    // A known fill colour makes "nothing changed" visible: rows where no colour command applies
    // expect 327cf5. Line width is not set, so there the expected 2 is the shape's own default.
    s.SetBkColor(0x327CF5);
    s.SetValueChangeScript(table);
    s.SetCurrentValue(value);
    QCOMPARE(valueText(s, P_ID_BK_COLOR), fill);
    QCOMPARE(s.GetLineWidth(), width);
}

void tst_GVShapeValues::everyNewValueShowsAtOnce_data()
{
    // Steps "value:fill:width", a step "min=N" or "max=N" sets a limit, a
    // step "table=..." puts in another table.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("in and out of the ranges")
        << "0,49.99$C_C,0,00B050@50,100$C_C,0,FF0000"
        << QStringList{ "10:00b050:2", "60:ff0000:2", "60:ff0000:2", "49.99:00b050:2", "100:ff0000:2", "0:00b050:2" };
    // At first 150 is held to 100, which no range contains, so the fill stays 111111. With the
    // maximum at 20 it becomes 20 and gives 222222. With the minimum at -10 the value -5 matches
    // nothing and changes nothing. With the minimum at 0 again, -20 becomes 0 and gives 111111.
    QTest::newRow("beyond the limits as they stand now")
        << "0,10$C_C,x,111111@10,20$C_C,x,222222"
        << QStringList{ "-5:111111:2", "150:111111:2", "max=20", "150:222222:2", "min=-10", "-5:222222:2",
                        "min=0", "-20:111111:2" };
    QTest::newRow("colours of eight digits, widths and a state")
        << "0,10$C_C,x,ffff0000#L_W,x,4@11,20$C_C,x,00ff00#L_W,x,6"
        << QStringList{ "5:ff0000:4", "15:00ff00:6", "5:ff0000:4", "12:00ff00:6" };
    // The last table sets no colour, so the fill keeps 333333 from the table before it: a new
    // table does not undo what the old one did.
    QTest::newRow("a new table takes over at once")
        << "0,100$C_C,x,111111"
        << QStringList{ "5:111111:2", "table=0,100$C_C,x,333333#L_W,x,9", "6:333333:9",
                        "table=0,100$L_W,x,3", "7:333333:3" };
}

void tst_GVShapeValues::everyNewValueShowsAtOnce()
{
    QFETCH(QString, table);
    QFETCH(QStringList, steps);
    // One shape goes through all the steps, so a step that matches nothing is expected to show the
    // result of the one before.
    CGVDrawShape s;
    s.SetBkColor(0x327CF5);
    s.SetValueChangeScript(table);
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("min="))) {
            s.SetMinValue(step.mid(4).toDouble());
            continue;
        }
        if (step.startsWith(QLatin1String("max="))) {
            s.SetMaxValue(step.mid(4).toDouble());
            continue;
        }
        if (step.startsWith(QLatin1String("table="))) {
            s.SetValueChangeScript(step.mid(6));
            continue;
        }
        const QStringList f = step.split(QLatin1Char(':'));
        s.SetCurrentValue(f[0].toDouble());
        QCOMPARE(valueText(s, P_ID_BK_COLOR), f[1]);
        QCOMPARE(s.GetLineWidth(), f[2].toInt());
    }
}

void tst_GVShapeValues::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");
    // The key may have spaces around it and be in lower case, and a short hex number fills up from
    // the left with zeros.
    QTest::newRow("key trimmed and case-blind") << " c_c,x,ff" << int(P_ID_BK_COLOR) << "0000ff";
    QTest::newRow("fill colour of two fields changes nothing") << "C_C,FF0000" << int(P_ID_BK_COLOR) << "327cf5";
    // Rows whose command changes nothing expect the value the shape had before. For the line, font
    // and pattern colours, the brush type and the line width that is the default, as the test sets
    // just the fill and the caption.
    QTest::newRow("line colour of two fields changes nothing") << "L_C,00FF00" << int(P_ID_LINE_COLOR) << "2f75b5";
    QTest::newRow("font colour of two fields changes nothing") << "L_F,00FF00" << int(P_ID_FONT_COLOR) << "28659b";
    QTest::newRow("pattern colour of two fields changes nothing") << "C_P,00FF00" << int(P_ID_PATTERNCOLOR) << "ffffff";
    QTest::newRow("brush type of two fields changes nothing") << "F_T,3" << int(P_ID_BURSHTYPE) << "1";
    QTest::newRow("line width of two fields changes nothing") << "L_W,3" << int(P_ID_LINE_WIDTH) << "2";
    QTest::newRow("caption of two fields changes nothing") << "W_T,Hot" << int(P_ID_CAPTION) << "cap";
    QTest::newRow("reverse flow of two fields changes nothing") << "R_F,1" << int(P_ID_REVERSE_FLOW) << "0";
    // The trailing comma makes a third field that is empty. It counts as present and reads as 0,
    // unlike a command of two fields, which is ignored.
    QTest::newRow("empty field 2 is a field") << "L_W,x," << int(P_ID_LINE_WIDTH) << "0";
    QTest::newRow("eight-digit colour text: its red, green and blue")
        << "C_C,x,ffff0000" << int(P_ID_BK_COLOR) << "ff0000";
    QTest::newRow("a key alone changes nothing") << "C_C" << int(P_ID_BK_COLOR) << "327cf5";
    QTest::newRow("line colour") << "L_C,x,00ff00" << int(P_ID_LINE_COLOR) << "00ff00";
    QTest::newRow("font colour") << "L_F,x,123456" << int(P_ID_FONT_COLOR) << "123456";
    QTest::newRow("pattern colour") << "C_P,x,654321" << int(P_ID_PATTERNCOLOR) << "654321";
    QTest::newRow("brush type, decimal") << "F_T,x,3" << int(P_ID_BURSHTYPE) << "3";
    QTest::newRow("line width") << "L_W,x,5" << int(P_ID_LINE_WIDTH) << "5";
    QTest::newRow("caption None clears it") << "W_T,x,None" << int(P_ID_CAPTION) << "";
    QTest::newRow("caption none is a caption") << "W_T,x,none" << int(P_ID_CAPTION) << "none";
    // The state command differs from the others: it takes its text from field 1, and with no such
    // field the whole command becomes the state.
    QTest::newRow("state from field 1") << "L_S,Running" << int(P_ID_STATE_VALUE) << "Running";
    QTest::newRow("state from the whole command") << "L_S" << int(P_ID_STATE_VALUE) << "L_S";
    QTest::newRow("reverse flow") << "R_F,x,1" << int(P_ID_REVERSE_FLOW) << "1";
    QTest::newRow("reverse flow only for 1") << "R_F,x,2" << int(P_ID_REVERSE_FLOW) << "0";
    QTest::newRow("unknown key") << "X_X,x,1" << int(P_ID_LINE_WIDTH) << "2";
}

void tst_GVShapeValues::commands()
{
    QFETCH(QString, command);
    QFETCH(int, id);
    QFETCH(QString, expected);
    // The base shape would not store reverse flow, so the flow rows need this class.
    FlowShape s;
    s.SetBkColor(0x327CF5);
    s.SetObjectCaption(QStringLiteral("cap"));
    s.HandleValueChange(command);
    QCOMPARE(valueText(s, id), expected);
}

void tst_GVShapeValues::tableCommandsReachTheOverride()
{
    CommandShape s;
    s.SetBkColor(0x327CF5);
    s.SetValueChangeScript(QStringLiteral("0,10$L_W,x,4@0,100$C_C,FF0000##L_W,x,6#X_X"));
    s.SetCurrentValue(50);
    // The value 50 matches the second entry. Its empty command between the two # signs is dropped,
    // but the short and the unknown command are still handed over: judging them is up to
    // HandleValueChange, not the table.
    QCOMPARE(s.commands, (QStringList{ "C_C,FF0000", "L_W,x,6", "X_X" }));
    QCOMPARE(valueText(s, P_ID_BK_COLOR), QString("327cf5"));
    QCOMPARE(s.GetLineWidth(), 6);
    // The parse is kept: the same script hands the same commands again.
    s.commands.clear();
    // The value 5 lies in both ranges, so the first entry is taken and the colour command is not
    // handed over.
    s.SetCurrentValue(5);
    QCOMPARE(s.commands, QStringList{ "L_W,x,4" });
    QCOMPARE(s.GetLineWidth(), 4);
}

void tst_GVShapeValues::reverseFlowResetByEveryEvaluation()
{
    CGVDrawShape base;
    base.HandleValueChange(QStringLiteral("R_F,x,1"));
    // The command leaves no property behind in the base shape.
    QCOMPARE(base.GetPropCount(), 0);
    FlowShape s;
    s.PutPropBoolValue(P_ID_REVERSE_FLOW, 1);
    // This calls the table evaluation directly, without SetCurrentValue and its limits.
    s.DoCurrentValueChange(5);
    QCOMPARE(valueText(s, P_ID_REVERSE_FLOW), QString("1")); // empty table: untouched
    s.SetValueChangeScript(QStringLiteral("0,10$R_F,x,1@20,30$L_W,x,3"));
    s.DoCurrentValueChange(25);
    // The entry that matches 25 says nothing about flow, so the 0 comes from the reset that
    // precedes each evaluation of a filled table. A shape keeps its flow reversed just as long as
    // the matching entry asks for it.
    QCOMPARE(valueText(s, P_ID_REVERSE_FLOW), QString("0"));
    s.DoCurrentValueChange(5);
    QCOMPARE(valueText(s, P_ID_REVERSE_FLOW), QString("1"));
}

void tst_GVShapeValues::scriptsComeAndGoShapeByShape()
{
    CGVDrawShape a;
    CGVDrawShape b;
    a.SetCurrentValue(5);
    // The two shapes take turns so that a parsed table kept for one of them would show up if it
    // were used for the other, or if it outlived its script.
    b.SetCurrentValue(5);
    a.SetValueChangeScript(QStringLiteral("0,100$L_W,x,9"));
    a.SetCurrentValue(6);
    b.SetCurrentValue(6);
    QCOMPARE(a.GetLineWidth(), 9);
    QCOMPARE(b.GetLineWidth(), 2);
    // A script without a state does nothing, whatever the shape had before.
    a.SetValueChangeScript(QStringLiteral("L_W,x,7"));
    a.SetLineWidth(3);
    a.SetCurrentValue(7);
    QCOMPARE(a.GetLineWidth(), 3);
    b.SetValueChangeScript(QStringLiteral("0,100$L_W,x,4"));
    b.SetCurrentValue(7);
    a.SetCurrentValue(8);
    QCOMPARE(b.GetLineWidth(), 4);
    QCOMPARE(a.GetLineWidth(), 3);
    a.SetValueChangeScript(QStringLiteral("0,100$L_W,x,5"));
    a.SetCurrentValue(9);
    QCOMPARE(a.GetLineWidth(), 5);
    QCOMPARE(b.GetLineWidth(), 4);
}

void tst_GVShapeValues::stateLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("states");
    QTest::newRow("empty") << "" << QStringList() << (QStringList() << "|");
    // The two lists treat a part without $ differently: the value list drops "c", while the state
    // list uses it as both condition and command. In "d$e$f" the third piece is ignored by both.
    QTest::newRow("entries and a bare part") << "a$b@c@d$e$f"
                                            << (QStringList() << "a|b" << "d|e")
                                            << (QStringList() << "a|b" << "c|c" << "d|e");
    QTest::newRow("empty parts kept") << "$@x$" << (QStringList() << "|" << "x|")
                                      << (QStringList() << "|" << "x|");
}

void tst_GVShapeValues::stateLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QStringList, states);
    CGVDrawShape s;
    s.SetValueChangeScript(text);
    s.SetStateString(text);
    auto flat = [](const QList<tagGVP_STATE>& list) {
        QStringList out;
        for (const tagGVP_STATE& e : list)
            out << e.strCondition + QLatin1Char('|') + e.strCommand;
        return out;
    };
    QList<tagGVP_STATE> list;
    // The leftover entry must disappear, so the getter has to clear the list. The second getter
    // gets the same list still filled by the first, which checks it in the same way.
    list << tagGVP_STATE{ QStringLiteral("stale"), QString() };
    s.GetValueStateListEx(&list);
    QCOMPARE(flat(list), values);
    s.GetStateListEx(&list);
    QCOMPARE(flat(list), states);
}

void tst_GVShapeValues::visibilityBlinkRestoresVisibilityBeforeBlinking_data()
{
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("steps");
    QTest::newRow("visible, stopped after one step") << 1 << 1;
    QTest::newRow("visible, stopped after two steps") << 1 << 2;
    QTest::newRow("visible, stopped after five steps") << 1 << 5;
    QTest::newRow("hidden, stopped after two steps") << 0 << 2;
    QTest::newRow("hidden, stopped after three steps") << 0 << 3;
}

void tst_GVShapeValues::visibilityBlinkRestoresVisibilityBeforeBlinking()
{
    QFETCH(int, visible);
    QFETCH(int, steps);
    TestHostView host;
    CGVDrawShape s;
    s.SetParentWnd(&host);
    s.SetVisible(visible);
    // With the blink colour set to this value the ticks switch visibility. In colourBlink it is
    // not set and the ticks change colours and line width instead.
    s.PutPropColorValue(P_ID_BLINK_COLOR, 0xD5D6D7);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < steps; ++i) {
            host.blinkTick(&s, QStringLiteral("1"));
            // The first tick already shows the opposite look and the second the original one. A
            // visible shape therefore reads 0, 1, 0, 1, 0 over five steps.
            QCOMPARE(s.IsVisible(), (i % 2 == 0) ? 1 - visible : visible);
        }
        host.blinkTick(&s, QStringLiteral("0"));
        // Stopping must bring back the look from before the run, even after an odd number of
        // ticks, when the shape is showing the opposite.
        QCOMPARE(s.IsVisible(), visible);
        // The next run records the look afresh.
        visible = 1 - visible;
        s.SetVisible(visible);
        // This stop arrives while nothing blinks and must not bring back the visibility recorded
        // in the run before; the first check of the next round would notice.
        host.blinkTick(&s, QStringLiteral("0"));
    }
}

void tst_GVShapeValues::colourBlink()
{
    TestHostView host;
    CGVDrawShape s;
    s.SetParentWnd(&host);
    // Three different colours make it visible if the restore mixes up line, fill and pattern.
    s.SetLineColor(0x000001);
    s.SetBkColor(0x000002);
    s.SetPatternColor(0x000003);
    s.SetLineWidth(4);
    host.blinkTick(&s, QStringLiteral("1"));
    QCOMPARE(valueText(s, P_ID_LINE_COLOR), QString("ff0000"));
    QCOMPARE(valueText(s, P_ID_BK_COLOR), QString("ff0000"));
    QCOMPARE(valueText(s, P_ID_PATTERNCOLOR), QString("ff0000"));
    // The line is drawn 2 wider in the blink phase, 4 becoming 6, so the width has to be restored
    // along with the colours.
    QCOMPARE(s.GetLineWidth(), 6);
    host.blinkTick(&s, QStringLiteral("1"));
    QCOMPARE(valueText(s, P_ID_LINE_COLOR), QString("000001"));
    QCOMPARE(valueText(s, P_ID_BK_COLOR), QString("000002"));
    QCOMPARE(s.GetLineWidth(), 4);
    host.blinkTick(&s, QStringLiteral("1"));
    // The stop comes right after a tick that put on the blink look, so the colours checked next
    // come from the stop and not from a second tick.
    host.blinkTick(&s, QStringLiteral("0"));
    QCOMPARE(valueText(s, P_ID_LINE_COLOR), QString("000001"));
    QCOMPARE(valueText(s, P_ID_PATTERNCOLOR), QString("000003"));
    QCOMPARE(s.GetLineWidth(), 4);
    QCOMPARE(s.IsVisible(), 1);

    // Without blink colours only the phase moves.
    s.m_bBlinking = 1;
    s.m_bBlinkColors = 0;
    s.m_nBlinkPhase = 0;
    s.DoBlink();
    QCOMPARE(s.m_nBlinkPhase, 1);
    QCOMPARE(s.GetLineWidth(), 4);
}

void tst_GVShapeValues::flashTimerToggles()
{
    TestHostView host;
    CGVDrawShape s;
    s.m_strName = QStringLiteral("S");
    s.StartFlashTimer();
    QCOMPARE(s.m_nFlashTimerId, 0); // no host: no timer
    s.SetParentWnd(&host);
    s.StartFlashTimer();
    const int id = s.m_nFlashTimerId;
    QVERIFY(id > 0);
    // Calling StartFlashTimer while a timer runs stops it. The id then becomes -1, which differs
    // from the 0 of a shape that has not had a timer.
    s.StartFlashTimer();
    QCOMPARE(s.m_nFlashTimerId, -1);
    QCOMPARE(host.log, QStringList() << "RegisterTimerEvent S 500" << QStringLiteral("UnregisterTimerEvent %1").arg(id));
    QVERIFY(host.timers.isEmpty());
}

void tst_GVShapeValues::flashTimerInDesignMode()
{
    TestHostView host;
    CGVDataModel model;
    CGVDrawShape s;
    s.SetModel(&model);
    s.SetParentWnd(&host);
    s.StartFlashTimer();
    const int id = s.m_nFlashTimerId;
    // The timer was started outside design mode and is still running when the mode changes.
    model.m_nModeFlags = 1;
    QCOMPARE(s.IsDesignMode(), 1);
    s.StartFlashTimer();
    QCOMPARE(s.m_nFlashTimerId, -1);
    // In design mode a call may stop a timer but not start one. Outside it this call would
    // register a new timer; here the id stays -1 and the log stays at two entries.
    s.StartFlashTimer();
    QCOMPARE(s.m_nFlashTimerId, -1);
    QCOMPARE(host.log.last(), QStringLiteral("UnregisterTimerEvent %1").arg(id));
    QCOMPARE(host.log.size(), 2);
}

void tst_GVShapeValues::timersDeliverTimerThenFlash()
{
    TestHostView host;
    TimedShape s, target;
    target.m_strName = QStringLiteral("T");
    s.SetParentWnd(&host);
    // One shape may register a timer for another: the target gets the expiries, and the shape that
    // registered it gets none.
    const int id = s.RegisterTimerEvent(&target, 100);
    QVERIFY(id > 0);
    QCOMPARE(host.log, QStringList() << "RegisterTimerEvent T 100");
    // The wait runs the event loop, which the timer needs, and ends as soon as two events have
    // arrived.
    QTRY_VERIFY_WITH_TIMEOUT(target.events.size() >= 2, 2000);
    // Further expiries may have come in by now, so just the first two events are compared. Both
    // carry the same id, as one expiry calls OnTimer and then OnFlashTimer.
    QCOMPARE(target.events.mid(0, 2),
             QStringList() << QStringLiteral("OnTimer %1").arg(id) << QStringLiteral("OnFlashTimer %1").arg(id));
    QVERIFY(s.events.isEmpty());
    s.UnregisterTimerEvent(id);
    QVERIFY(host.timers.isEmpty());
}

void tst_GVShapeValues::destroyedShapeStopsItsFlashTimer()
{
    TestHostView host;
    auto s = std::make_unique<CGVDrawShape>();
    s->SetParentWnd(&host);
    s->StartFlashTimer();
    const int id = s->m_nFlashTimerId;
    s.reset();
    // The destructor has to unregister the timer while the host still exists; a timer left running
    // would call into a destroyed shape.
    QCOMPARE(host.log.last(), QStringLiteral("UnregisterTimerEvent %1").arg(id));
    QVERIFY(host.timers.isEmpty());
}

void tst_GVShapeValues::highlightMovesBetweenShapes()
{
    TestHostView host;
    CGVDrawShape a, b;
    host.Highlit(&a);
    QCOMPARE(a.m_bHighlight, 1);
    // The host remembers the highlighted shape and clears its mark before marking the next one.
    // Passing null clears the mark and sets no other.
    host.Highlit(&b);
    QCOMPARE(a.m_bHighlight, 0);
    QCOMPARE(b.m_bHighlight, 1);
    host.Highlit(nullptr);
    QCOMPARE(b.m_bHighlight, 0);
}

QTEST_MAIN(tst_GVShapeValues)
#include "tst_gvshapevalues.moc"
