/*
 * Evaluates expressions, assignment lists, conditions and value texts against a handful of tags
 * and checks both the returned results and the tag fields they change. Before a test, init builds
 * a MainWindow, adds five tags to its project and calls InitParser, which copies the initial
 * values into the live ones; cleanup deletes the window, so no tag state passes from one test to
 * the next. The tests then write m_dCurrentValue directly, in place of a device, and call the
 * window's evaluator. Renames and removals made behind the parser have to show at the next
 * evaluation.
 */
#include "Vantor/app/mainwindow.h"
#include "projectfixture.h"

#include <QtTest/QtTest>

using namespace Fixture;

// Expressions, assignment lists and conditions on the main window's parser.
class tst_Expressions : public QObject
{
    Q_OBJECT
private:
    MainWindow *m_window = nullptr;
    CWorkSpaceObj *project() { return m_window->Project(); }
    // Callers use the result without a null check, so the name has to be that of a tag present in
    // the project at that moment.
    CGVParamObj *tag(const QString &name) { return project()->FindParamByName(name); }

private slots:
    void init()
    {
        m_window = new MainWindow;
        // The tags cover the four kinds used here, because a Text or Digital target is assigned
        // and displayed differently from a plain number.
        addTag(project(), QStringLiteral("Tank1"), Double, 0);
        addTag(project(), QStringLiteral("count"), Integer, 0);
        addTag(project(), QStringLiteral("msg"), Text, 0);
        addTag(project(), QStringLiteral("pump"), Digital, 0);
        addTag(project(), QStringLiteral("level"), Double, 0);
        // Set before InitParser, which copies initial values to live ones. Tests that change
        // nothing therefore start with Tank1 at 5 and level at 3.14159.
        project()->FindParamByName(QStringLiteral("Tank1"))->m_dInitValue = 5;
        project()->FindParamByName(QStringLiteral("level"))->m_dInitValue = 3.14159;
        m_window->InitParser();
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void initParserResetsTagsToInitialValues()
    {
        // The initial value has to arrive both in the live number and in m_Value, and a text tag
        // starts with an empty string.
        QCOMPARE(tag(QStringLiteral("Tank1"))->m_dCurrentValue, 5.0);
        QCOMPARE(tag(QStringLiteral("Tank1"))->m_Value.dVal, 5.0);
        QCOMPARE(tag(QStringLiteral("msg"))->m_Value.strVal, QString());
        // A second call without a tag change keeps what expressions set.
        tag(QStringLiteral("Tank1"))->m_dCurrentValue = 7;
        m_window->InitParser();
        QCOMPARE(tag(QStringLiteral("Tank1"))->m_dCurrentValue, 7.0);
    }

    void getExpressValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("blanks only") << QStringLiteral("   ") << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        // A text that is just one tag name matches in any case and with leading blanks. Inside an
        // expression the name must match exactly: TANK1 gives 5, but TANK1+1 fails.
        QTest::newRow("lone name") << QStringLiteral("Tank1") << true << 5.0;
        QTest::newRow("lone name other case") << QStringLiteral("TANK1") << true << 5.0;
        QTest::newRow("lone name leading blanks") << QStringLiteral("  tank1") << true << 5.0;
        QTest::newRow("name in expression") << QStringLiteral("Tank1+1") << true << 6.0;
        QTest::newRow("other case in expression") << QStringLiteral("TANK1+1") << false << 0.0;
        QTest::newRow("unknown name") << QStringLiteral("nosuch*2") << false << 0.0;
        QTest::newRow("syntax error") << QStringLiteral("2*(3") << false << 0.0;
        QTest::newRow("unknown function") << QStringLiteral("frob(2)") << false << 0.0;
        QTest::newRow("constant") << QStringLiteral("2*3+1") << true << 7.0;
        // The constants exist on a parser that has gone through create, as createDefinesConstants
        // shows, and not in the window's own evaluation.
        QTest::newRow("no pi without create") << QStringLiteral("pi") << false << 0.0;
    }
    void getExpressValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Starts at -1 so that the failing rows also prove that the call writes 0 to its output
        // when it returns false.
        double got = -1;
        QCOMPARE(m_window->GetExpressValue(text, got), ok);
        QCOMPARE(got, value);
    }

    void variableReadsLiveValue()
    {
        // The live value changes after InitParser and without another call to it, so 40/2 comes
        // out as 20 only if the tag is read at evaluation time.
        tag(QStringLiteral("Tank1"))->m_dCurrentValue = 40;
        double v = 0;
        QVERIFY(m_window->GetExpressValue(QStringLiteral("Tank1/2"), v));
        QCOMPARE(v, 20.0);
    }

    // Texts are resolved once and kept; what they stand for follows the
    // live values and every change of the tag list: a tag added, renamed
    // (told or not) and removed.
    void keptTextsFollowTheTags()
    {
        // Mixes lone names with real expressions, and a name with a blank and other case, so that
        // each way of resolving a text is repeated.
        const QStringList texts = { QStringLiteral("Tank1"), QStringLiteral("Tank1*2"), QStringLiteral("level>3"),
                                    QStringLiteral("count+Tank1"), QStringLiteral(" tank1") };
        for (int round = 0; round < 5; ++round) {
            tag(QStringLiteral("Tank1"))->m_dCurrentValue = round;
            tag(QStringLiteral("count"))->m_dCurrentValue = 10 * round;
            tag(QStringLiteral("level"))->m_dCurrentValue = round;
            // In round 4 the five results are 4, 8, 1, 44 and 4. The comparison is 0 in rounds 0
            // to 3 and turns to 1 in the last, so a kept result would be noticed as well as a kept
            // value.
            const double expected[] = { double(round), 2.0 * round, round > 3 ? 1.0 : 0.0, 11.0 * round,
                                        double(round) };
            for (int i = 0; i < texts.size(); ++i) {
                double v = -1;
                QVERIFY(m_window->GetExpressValue(texts[i], v));
                QCOMPARE(v, expected[i]);
            }
        }
        double v = -1;
        // These lookups fail on purpose before the tag exists. The same texts are asked again
        // after flow is added, so a remembered failure must not outlive the change of the tag
        // list.
        QVERIFY(!m_window->GetExpressValue(QStringLiteral("flow"), v));
        QVERIFY(!m_window->GetExpressValue(QStringLiteral("flow+1"), v));
        QString text;
        QVERIFY(!m_window->CheckStringVar(QStringLiteral("flow"), text));

        // A Text tag with a number as its initial value answers both questions: GetExpressValue
        // reads the 8, CheckStringVar reads strVal.
        CGVParamObj *flow = addTag(project(), QStringLiteral("flow"), Text, 0);
        flow->m_dInitValue = 8;
        m_window->InitParser();
        QVERIFY(m_window->GetExpressValue(QStringLiteral("flow"), v));
        QCOMPARE(v, 8.0);
        QVERIFY(m_window->GetExpressValue(QStringLiteral("flow+1"), v));
        QCOMPARE(v, 9.0);
        flow->m_Value.strVal = QStringLiteral("full");
        QVERIFY(m_window->CheckStringVar(QStringLiteral("flow"), text));
        QCOMPARE(text, QStringLiteral("full"));

        // Renamed behind the index's back: the old name no longer finds it.
        flow->m_strName = QStringLiteral("stream");
        QVERIFY(!m_window->CheckStringVar(QStringLiteral("flow"), text));
        QVERIFY(m_window->CheckStringVar(QStringLiteral("stream"), text));
        // Renamed and told.
        flow->m_strName = QStringLiteral("river");
        project()->ParamRenamed();
        QVERIFY(!m_window->CheckStringVar(QStringLiteral("stream"), text));
        QVERIFY(m_window->CheckStringVar(QStringLiteral("river"), text));
        QVERIFY(m_window->GetExpressValue(QStringLiteral("river"), v));
        QCOMPARE(v, 8.0);

        // The flow pointer is not used after this call; from here on the tag is asked for by name
        // alone. Tank1*2 is then evaluated again to show that the removal left the other kept
        // texts working.
        project()->RemoveParam(flow);
        QVERIFY(!m_window->GetExpressValue(QStringLiteral("river"), v));
        QVERIFY(!m_window->CheckStringVar(QStringLiteral("river"), text));
        tag(QStringLiteral("Tank1"))->m_dCurrentValue = 21;
        QVERIFY(m_window->GetExpressValue(QStringLiteral("Tank1*2"), v));
        QCOMPARE(v, 42.0);
    }

    // Expressions evaluated on every tick run as the parser keeps them;
    // each tick still sees the live values, and a tag renamed or removed
    // under them makes them fail from the next evaluation on.
    void tickExpressionsFollowValuesAndNames()
    {
        const QStringList texts = { QStringLiteral("Tank1*2"), QStringLiteral("level>50"),
                                    QStringLiteral("count+Tank1") };
        // The pointer is held across the renames below, because tag() could not find the object
        // under its old name.
        CGVParamObj *tank = tag(QStringLiteral("Tank1"));
        double v = -1;
        for (int tick = 0; tick < 30; ++tick) {
            tank->m_dCurrentValue = tick;
            tag(QStringLiteral("level"))->m_dCurrentValue = tick * 3;
            tag(QStringLiteral("count"))->m_dCurrentValue = 100 - tick;
            // count+Tank1 is (100 - tick) + tick, so it stays 100 while both parts move, and a
            // stale value of either one would break the sum. level>50 turns true at tick 17, where
            // level is 51.
            const double expected[] = { 2.0 * tick, tick * 3 > 50 ? 1.0 : 0.0, 100.0 };
            for (int i = 0; i < texts.size(); ++i) {
                QVERIFY(m_window->GetExpressValue(texts[i], v));
                QCOMPARE(v, expected[i]);
            }
            // Texts met for the first time, and one met again now and then,
            // come between them.
            QVERIFY(m_window->GetExpressValue(QStringLiteral("Tank1+%1").arg(tick), v));
            QCOMPARE(v, 2.0 * tick);
            if (tick % 4 == 0) {
                QVERIFY(m_window->GetExpressValue(QStringLiteral("count-1"), v));
                QCOMPARE(v, 99.0 - tick);
            }
        }
        tank->m_strName = QStringLiteral("Tank2");
        project()->ParamRenamed();
        QVERIFY(!m_window->GetExpressValue(texts[0], v));
        QVERIFY(!m_window->GetExpressValue(texts[2], v));
        // This text does not mention the renamed tag, so it goes on working; level was left at 87
        // by the last tick.
        QVERIFY(m_window->GetExpressValue(texts[1], v));
        QCOMPARE(v, 1.0);
        // Giving the old name back makes the same text valid again, and it reads the present
        // value: 4*2 is 8.
        tank->m_strName = QStringLiteral("Tank1");
        project()->ParamRenamed();
        tank->m_dCurrentValue = 4;
        QVERIFY(m_window->GetExpressValue(texts[0], v));
        QCOMPARE(v, 8.0);
        project()->RemoveParam(tag(QStringLiteral("level")));
        QVERIFY(!m_window->GetExpressValue(texts[1], v));
        QVERIFY(m_window->GetExpressValue(texts[0], v));
        QCOMPARE(v, 8.0);
        // A tag of that name added again is what the text reads, not the
        // removed one (whose memory something else holds now).
        QScopedPointer<CGVParamObj> elsewhere(new CGVParamObj);
        elsewhere->m_dCurrentValue = 1000;
        CGVParamObj *level = addTag(project(), QStringLiteral("level"), Double, 0);
        level->m_dCurrentValue = 70;
        QVERIFY(m_window->GetExpressValue(texts[1], v));
        QCOMPARE(v, 1.0);
        // The check with 70 could not tell the new tag from a stale read of 1000, since both are
        // above 50. With 20 the right answer is 0, and repeating it covers the later evaluations
        // of the same text too.
        level->m_dCurrentValue = 20;
        for (int tick = 0; tick < 3; ++tick) {
            QVERIFY(m_window->GetExpressValue(texts[1], v));
            QCOMPARE(v, 0.0);
        }
    }

    void assignmentList()
    {
        tag(QStringLiteral("count"))->m_dCurrentValue = 4;
        // Entries are separated by # and run in order, each a tag name, a comma and an expression.
        // A quoted string goes to the text tag, the entry for the unknown tag is skipped, and the
        // third entry still runs.
        m_window->ExeConditionExp(QStringLiteral("msg,\"Hello\"#nosuch,5#count,count+1"));
        QCOMPARE(tag(QStringLiteral("msg"))->m_Value.strVal, QStringLiteral("Hello"));
        QCOMPARE(tag(QStringLiteral("msg"))->m_dCurrentValue, 0.0);
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 5.0);
        // An assignment moves the old live value to m_dPrevValue and keeps m_Value in step: count
        // goes from 4 to 5, with 4 as the previous value.
        QCOMPARE(tag(QStringLiteral("count"))->m_dPrevValue, 4.0);
        QCOMPARE(tag(QStringLiteral("count"))->m_Value.nVal, 5);
    }

    void assignmentSkipsRejectedExpression()
    {
        tag(QStringLiteral("count"))->m_dCurrentValue = 4;
        // The first expression does not parse, so count keeps its 4; the error does not stop the
        // entry after it.
        m_window->ExeConditionExp(QStringLiteral("count,2*(#Tank1,9"));
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 4.0);
        QCOMPARE(tag(QStringLiteral("Tank1"))->m_dCurrentValue, 9.0);
    }

    void digitalAssignment_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("flag");
        QTest::addColumn<double>("live");
        // A digital tag stores 0 or 1 and not the number itself: 0.4 and -2 become 0, and 3
        // becomes 1.
        QTest::newRow("0.4 is off") << QStringLiteral("0.4") << 0 << 0.0;
        QTest::newRow("3 is on") << QStringLiteral("3") << 1 << 1.0;
        QTest::newRow("negative is off") << QStringLiteral("-2") << 0 << 0.0;
    }
    void digitalAssignment()
    {
        QFETCH(QString, expression);
        QFETCH(int, flag);
        QFETCH(double, live);
        // Preset to the opposite of the expected flag, so that the assignment has to write it.
        tag(QStringLiteral("pump"))->m_Value.bVal = 1 - flag;
        m_window->ExeConditionExp(QStringLiteral("pump,") + expression);
        QCOMPARE(int(tag(QStringLiteral("pump"))->m_Value.bVal), flag);
        QCOMPARE(tag(QStringLiteral("pump"))->m_dCurrentValue, live);
    }

    void conditionsFireWithoutEdgeDetection()
    {
        // Type 0 acts while its expression is on, type 1 while it is 0. The first two conditions
        // thus split the two states of pump between them.
        addCondition(project(), QStringLiteral("pump"), 0, QStringLiteral("count,count+1"));
        addCondition(project(), QStringLiteral("pump"), 1, QStringLiteral("level,99"), QStringLiteral("off"));
        addCondition(project(), QStringLiteral("msg"), 0, QStringLiteral("level,1"));  // text tag: skipped
        // An expression that does not parse must not count as 0, or this type 1 condition would
        // write 1 to level.
        addCondition(project(), QStringLiteral("2*("), 1, QStringLiteral("level,1"), QStringLiteral("x"));
        tag(QStringLiteral("pump"))->m_dCurrentValue = 1;
        // Two passes with pump unchanged at 1 raise count to 2, so a condition acts on each pass
        // and not just on a change. The return value stays 0 here and becomes 1 in the pass where
        // the condition added with "off" acts.
        QCOMPARE(m_window->DoAllConditions(), 0);
        QCOMPARE(m_window->DoAllConditions(), 0);
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 2.0);
        QCOMPARE(tag(QStringLiteral("level"))->m_dCurrentValue, 3.14159);
        tag(QStringLiteral("pump"))->m_dCurrentValue = 0;
        QCOMPARE(m_window->DoAllConditions(), 1);
        QCOMPARE(tag(QStringLiteral("level"))->m_dCurrentValue, 99.0);
        QCOMPARE(tag(QStringLiteral("count"))->m_dCurrentValue, 2.0);
    }

    void valueText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The part before @ is evaluated and the part after it is appended as the unit. Numbers
        // are shown with two significant digits, so 3.14159 gives 3.1 and 1234 gives 1.2e+03; an
        // expression that fails or is empty gives 0.
        QTest::newRow("with unit") << QStringLiteral("level@m") << QStringLiteral("3.1 m");
        QTest::newRow("no such tag") << QStringLiteral("nolevel@m") << QStringLiteral("0 m");
        QTest::newRow("two digits") << QStringLiteral("1234") << QStringLiteral("1.2e+03");
        QTest::newRow("empty expression") << QStringLiteral("@kg") << QStringLiteral("0 kg");
        QTest::newRow("text tag") << QStringLiteral("msg") << QStringLiteral("idle");
        QTest::newRow("text tag with blanks before the unit") << QStringLiteral("msg @m") << QStringLiteral("idle m");
        QTest::newRow("text tag between blanks") << QStringLiteral(" msg ") << QStringLiteral("idle");
        QTest::newRow("number tag with blanks") << QStringLiteral("  level\t@m") << QStringLiteral("3.1 m");
        QTest::newRow("only blanks before the unit") << QStringLiteral("  @kg") << QStringLiteral("0 kg");
    }
    void valueText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        tag(QStringLiteral("msg"))->m_Value.strVal = QStringLiteral("idle");
        QCOMPARE(m_window->DoGenValueFromExpression(text), expected);
    }
    // The expression is trimmed before any lookup, so the result does not
    // hang on how loosely the tag table matches names (exactly, in the
    // designer's forms).
    void valueTextTrimsBeforeTheLookup()
    {
        tag(QStringLiteral("msg"))->m_Value.strVal = QStringLiteral("idle");
        CWorkSpaceObj::SetDesignerForms(true);
        const QString text = m_window->DoGenValueFromExpression(QStringLiteral("msg @m"));
        const QString number = m_window->DoGenValueFromExpression(QStringLiteral(" level @m"));
        // The switch is static and would outlast this test. It is turned off before the
        // comparisons because a failing QCOMPARE returns from the function at once.
        CWorkSpaceObj::SetDesignerForms(false);
        QCOMPARE(text, QStringLiteral("idle m"));
        QCOMPARE(number, QStringLiteral("3.1 m"));
    }

    void createDefinesConstants()
    {
        HMICalcParser other;
        QVERIFY(m_window->create(other));
        // Uses both constants, so the evaluation works only if create defined pi as well as e;
        // pi*0 drops out of the sum.
        QCOMPARE(other.evaluate("pi*0+e"), 2.718281828459045);
    }
};

QTEST_MAIN(tst_Expressions)
#include "tst_expressions.moc"
