// Formatted DXF texts reduced to the plain lines a text shape shows.
#include "Panelwright/import/gvpdxfbasicentity.h"

#include <QtTest/QtTest>

// Checks the reduction at two levels: NextTextToken, which cuts formatted text at braces, and
// GetPlainText, which returns the visible text and records runs in the entity.
class TestDxfPlainText : public QObject
{
    Q_OBJECT

private slots:
    void plainText_data();
    void plainText();
    void tokens_data();
    void tokens();
    void runsAppendPerCall();
};

void TestDxfPlainText::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain, trimmed") << QStringLiteral("  Pump 1 ") << QStringLiteral("Pump 1");
    QTest::newRow("paragraph inside one run") << QStringLiteral("A\\PB") << QStringLiteral("A\nB");
    QTest::newRow("lower-case paragraph") << QStringLiteral("A\\pB") << QStringLiteral("A\nB");
    // A height code ends the current run, and the next run starts on a new line. The space before
    // the code is trimmed from the end of its line.
    QTest::newRow("height code starts a line") << QStringLiteral("Total: \\H2.5;Value\\PNext")
                                               << QStringLiteral("Total:\nValue\nNext");
    QTest::newRow("braced font and title") << QStringLiteral("{\\fSans;Title}") << QStringLiteral("Title");
    // Unlike the height code, a colour code in a group does not break the line, and the spaces
    // around the group survive.
    QTest::newRow("groups keep their text in order")
        << QStringLiteral("Flow {\\C1;high} now") << QStringLiteral("Flow high now");
    QTest::newRow("text after the first group") << QStringLiteral("{\\fArial|b1;Tank} 3")
                                                << QStringLiteral("Tank 3");
    // Without its closing semicolon the code takes the rest of the text, so nothing is left to
    // show.
    QTest::newRow("code without end") << QStringLiteral("\\H2.5") << QString();
    QTest::newRow("lone s left out") << QStringLiteral("\\H1;s") << QString();
    QTest::newRow("upper-case S kept") << QStringLiteral("\\H1;S") << QStringLiteral("S");
    QTest::newRow("question marks kept") << QStringLiteral("Tag ???") << QStringLiteral("Tag ???");
    // Exactly four hex digits are taken. The C that follows would also be a hex digit, but it
    // stays as text.
    QTest::newRow("unicode escape") << QStringLiteral("20\\U+00B0C") << QStringLiteral("20\u00b0C");
    QTest::newRow("unicode escape beyond latin-1") << QStringLiteral("\\U+2126 load")
                                                   << QStringLiteral("\u2126 load");
    // Two digits are too few for an escape, so the characters pass through unchanged.
    QTest::newRow("short escape kept") << QStringLiteral("x\\U+12") << QStringLiteral("x\\U+12");
    QTest::newRow("underline switches dropped") << QStringLiteral("\\LAlarm\\l on")
                                                << QStringLiteral("Alarm on");
    QTest::newRow("escaped braces and backslash") << QStringLiteral("a\\{b\\}c\\\\d")
                                                  << QStringLiteral("a{b}c\\d");
    QTest::newRow("non-breaking space") << QStringLiteral("10\\~bar") << QStringLiteral("10 bar");
    // A semicolon is dropped as the end of a code, not in ordinary text.
    QTest::newRow("semicolon of plain text") << QStringLiteral("Pressure; bar")
                                             << QStringLiteral("Pressure; bar");
    QTest::newRow("other sequences kept") << QStringLiteral("a\\Xb") << QStringLiteral("a\\Xb");
}

void TestDxfPlainText::plainText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    // Each row needs a new entity, because runs from earlier calls would otherwise make the check
    // for empty text fail.
    CGVPDXFBasicEntity entity(DXF_MTEXT);
    QCOMPARE(entity.GetPlainText(text), plain);
    if (text.isEmpty())
        QVERIFY(entity.m_runs.isEmpty());
}

void TestDxfPlainText::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("token");

    // A brace at the front is a token by itself. Other tokens run up to the next unescaped brace
    // or the end of the text, and an escape keeps its backslash for later handling.
    QTest::newRow("opening brace") << QStringLiteral("{a}") << QStringLiteral("{");
    QTest::newRow("closing brace") << QStringLiteral("}a") << QStringLiteral("}");
    QTest::newRow("up to a brace") << QStringLiteral("ab{c}") << QStringLiteral("ab");
    QTest::newRow("escaped brace stays") << QStringLiteral("a\\{b{c") << QStringLiteral("a\\{b");
    QTest::newRow("whole text") << QStringLiteral("abc") << QStringLiteral("abc");
}

void TestDxfPlainText::tokens()
{
    QFETCH(QString, text);
    QFETCH(QString, token);
    QCOMPARE(NextTextToken(text), token);
}

void TestDxfPlainText::runsAppendPerCall()
{
    CGVPDXFBasicEntity entity(DXF_TEXT);
    QCOMPARE(entity.GetPlainText(QStringLiteral("One\\H2;Two")), QStringLiteral("One\nTwo"));
    // The height code splits the text into two runs, one for each line of the result.
    QCOMPARE(entity.m_runs.size(), 2);
    QCOMPARE(entity.GetPlainText(QStringLiteral("Three")), QStringLiteral("Three"));
    // Runs pile up over calls, here 2 + 1, while the returned text and m_text cover the latest
    // call. Code that walks m_runs after a second call also meets the runs of the first.
    QCOMPARE(entity.m_runs.size(), 3);
    QCOMPARE(entity.m_text, QStringLiteral("Three"));
}

QTEST_GUILESS_MAIN(TestDxfPlainText)
#include "tst_dxfplaintext.moc"
