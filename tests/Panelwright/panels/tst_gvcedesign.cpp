/*
 * Checks how the XML readers behind the editor's design and syntax rules turn text into values,
 * and which fallback and log line wrong input gives. The data slots supply rows to the slot they
 * are named after. Element puts a reader on a start tag, and an XmlHelper function then reads from
 * there; the larger tests load whole fixture files and compare the resulting design or rule list.
 * Where the log matters, a capture is opened and cleared before the read, and its complete
 * contents are compared afterwards. The keyword expressions also run through the pcre2grep
 * program, which must be on the path.
 */
#include "Panelwright/panels/gvce/qcodeeditordesign.h"
#include "Panelwright/panels/gvce/qsyntaxrule.h"
#include "Panelwright/panels/gvce/xmlhelper.h"
#include "tests/Vantor/app/logcapture.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>

// The code editor's design and rule files, read as a user would write them,
// and the keyword expressions checked against PCRE2's own grep.
class tst_GvceDesign : public QObject
{
    Q_OBJECT

private slots:
    void colors_data();
    void colors();
    void numbers_data();
    void numbers();
    void designDefaults();
    void designFile();
    void designRejected_data();
    void designRejected();
    void rulesFile();
    void rulesRejected_data();
    void rulesRejected();
    void keywordRegexAgainstPcre2_data();
    void keywordRegexAgainstPcre2();

private:
    // The directory macro is joined to "/gvce/" by literal concatenation at compile time, so it
    // has to expand to a quoted string. The name is taken as Latin-1.
    static QString fixture(const char *name)
    {
        return QStringLiteral(GV_TEST_DATA_DIR "/gvce/") + QLatin1String(name);
    }
};

namespace {

// A reader placed on the start tag of the only element of the text.
struct Element
{
    // Public because the XmlHelper functions take the reader itself and move it on.
    QXmlStreamReader reader;
    // For "<c>red</c>" the reader stops on the start of c with "red" still unread, which is the
    // position the XmlHelper functions are called in.
    explicit Element(const QString &xml) : reader(xml) { reader.readNextStartElement(); }
};

// Returns what pcre2grep finds in one line, in order. With -o it prints just the matched text, one
// match to an output line, and -e marks the next argument as the pattern even if it begins with a
// dash.
QStringList pcre2Matches(const QString &regex, const QString &line)
{
    QProcess grep;
    grep.start(QStringLiteral("pcre2grep"), {QStringLiteral("-o"), QStringLiteral("-e"), regex});
    grep.waitForStarted();
    grep.write(line.toUtf8() + '\n');
    // End of input lets grep finish; with the channel left open it would go on waiting for more
    // lines.
    grep.closeWriteChannel();
    grep.waitForFinished();
    // The output ends in a newline, so splitting leaves an empty last part, which is dropped here.
    // Matches of no length would vanish the same way.
    return QString::fromUtf8(grep.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Collects the whole match, group 0, because that is also what grep prints with -o. A blank taken
// in by the start form of a keyword expression is therefore part of both results.
QStringList qtMatches(const QString &regex, const QString &line)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(regex).globalMatch(line);
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

} // namespace

void tst_GvceDesign::colors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("rgba");
    QTest::addColumn<QString>("message");

    // Fallback for unreadable colours: all four channels are zero. A default QColor would not
    // pass, since its rgba() is opaque black.
    const QRgb clear = qRgba(0, 0, 0, 0);
    QTest::newRow("six hex digits are opaque") << "#FC9100" << qRgba(0xFC, 0x91, 0, 255) << "";
    // Alpha comes first in the eight digit form: 80 is 128, followed by FF, 00 and 00 for red,
    // green and blue.
    QTest::newRow("eight hex digits carry alpha") << "#80FF0000" << qRgba(255, 0, 0, 128) << "";
    // Not the CSS short form. 0xF00 is 0x000F00 as a six digit value, so red is 0, green is 0x0F =
    // 15 and blue is 0.
    QTest::newRow("three digits are a number") << "#F00" << qRgba(0, 15, 0, 255) << "";
    QTest::newRow("0x prefix") << "0x00ff00" << qRgba(0, 255, 0, 255) << "";
    QTest::newRow("name") << "red" << qRgba(255, 0, 0, 255) << "";
    QTest::newRow("rgb with spaces") << "rgb(10, 20, 30)" << qRgba(10, 20, 30, 255) << "";
    QTest::newRow("rgba") << "rgba(10,20,30,40)" << qRgba(10, 20, 30, 40) << "";
    // Two parts instead of three are logged, and the message quotes just the text between the
    // brackets.
    QTest::newRow("rgb too short") << "rgb(10,20)" << clear
                                   << "XML: Value of element 'c' is invalid. Value: '10,20'.";
    // The number of parts is right here, so a part that is no number gives the fallback without a
    // log line.
    QTest::newRow("rgba not a number") << "rgba(1,2,x,4)" << clear << "";
    QTest::newRow("empty") << "" << clear << "";
    QTest::newRow("nonsense") << "nothing at all" << clear << "";
}

void tst_GvceDesign::colors()
{
    QFETCH(QString, text);
    QFETCH(QRgb, rgba);
    QFETCH(QString, message);

    LogCapture log;
    // Emptied before the read, so that the comparison below sees this row's lines and no others.
    LogCapture::clear();
    Element e(QStringLiteral("<c>%1</c>").arg(text));
    const QColor color = gvce::XmlHelper::readColor(e.reader);
    // Compared as hexadecimal text, so a failure prints the channels in readable form.
    QCOMPARE(QString::number(color.rgba(), 16), QString::number(rgba, 16));
    // An empty message stands for no log line at all. QStringList(message) would instead expect
    // one line that is empty.
    QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList(message));
    // The reader has consumed the element.
    QVERIFY(e.reader.isEndElement());
    QCOMPARE(e.reader.name().toString(), QStringLiteral("c"));
}

void tst_GvceDesign::numbers_data()
{
    // The tag in the xml column selects the function under test: m for margins, p for a pair, b
    // for a bool and anything else for keywords.
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    // Runs of blanks and line breaks count as one separator, and those at either end are ignored.
    QTest::newRow("margins") << "<m> 1  2\n3 4 </m>" << "1,2,3,4" << "";
    QTest::newRow("margins three") << "<m>1 2 3</m>" << "0,0,0,0"
                                   << "XML: Value of element 'm' is invalid. Value: '1 2 3'.";
    QTest::newRow("margins word") << "<m>1 2 x 4</m>" << "0,0,0,0"
                                  << "XML: Value of element 'm' is invalid. Value: '1 2 x 4'.";
    QTest::newRow("pair") << "<p>200 -5</p>" << "200,-5" << "";
    // A rejected pair reads as -1,-1, while rejected margins read as zeros.
    QTest::newRow("pair one") << "<p>300</p>" << "-1,-1"
                              << "XML: Value of element 'p' is invalid. Value: '300'.";
    QTest::newRow("bool true") << "<b>true</b>" << "1" << "";
    // The comparison is case sensitive, so "True" is false, and no message tells the user.
    QTest::newRow("bool True") << "<b>True</b>" << "0" << "";
    QTest::newRow("bool empty") << "<b/>" << "0" << "";
    QTest::newRow("keywords") << "<k> IF\n  THEN\tELSE </k>" << "IF|THEN|ELSE" << "";
    QTest::newRow("keywords empty") << "<k></k>" << "" << "";
}

void tst_GvceDesign::numbers()
{
    QFETCH(QString, xml);
    QFETCH(QString, value);
    QFETCH(QString, message);

    LogCapture log;
    LogCapture::clear();
    Element e(xml);
    QString got;
    // Copied before the read, because the reader's name changes as it moves on.
    const QString tag = e.reader.name().toString();
    if (tag == QLatin1String("m")) {
        const QMargins m = gvce::XmlHelper::readMargins(e.reader);
        got = QStringLiteral("%1,%2,%3,%4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    } else if (tag == QLatin1String("p")) {
        const QPair<int, int> p = gvce::XmlHelper::readPair(e.reader);
        got = QStringLiteral("%1,%2").arg(p.first).arg(p.second);
    } else if (tag == QLatin1String("b")) {
        got = QString::number(gvce::XmlHelper::readBool(e.reader));
    } else {
        const QStringList k = gvce::XmlHelper::readKeywords(e.reader);
        // Joining alone cannot tell an empty list from a list holding one empty string. Splitting
        // "" gives one empty part, so the row "keywords empty" requires readKeywords() to return
        // one empty string.
        QCOMPARE(k.size(), value.split(QLatin1Char('|')).size());
        got = k.join(QLatin1Char('|'));
    }
    QCOMPARE(got, value);
    QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList(message));
}

// Pins the values a design has before any file is read. designFile() picks several settings that
// differ from these, so an element that was skipped shows up there.
void tst_GvceDesign::designDefaults()
{
    const gvce::QCodeEditorDesign d;
    QCOMPARE(d.editorbackcolor(), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(d.activelinecolor(), QColor(0xFC, 0x91, 0x00));
    QCOMPARE(d.intelliboxpressbordercolor(), QColor(0x60, 0xB0, 0xF9));
    QCOMPARE(d.editorfont().family(), QStringLiteral("Consolas"));
    QCOMPARE(d.editorfont().pointSize(), 9);
    QCOMPARE(d.intelliboxborder(), QMargins(1, 1, 1, 1));
    QCOMPARE(d.linecolumnpadding(), qMakePair(16, 16));
    QCOMPARE(d.popupsize(), QSize(200, 200));
    QVERIFY(d.haslinecolumn());
    QVERIFY(!d.showfocusrect());
    QVERIFY(d.firstlineone());
}

void tst_GvceDesign::designFile()
{
    LogCapture log;
    LogCapture::clear();
    const gvce::QCodeEditorDesign d(fixture("design.xml"));

    // Element names in any case; the last of a repeated element wins.
    QCOMPARE(d.editorbackcolor().rgba(), qRgba(255, 0, 0, 128));
    QCOMPARE(d.editorbordercolor().rgba(), qRgba(0, 0, 255, 255));
    QCOMPARE(d.editortextcolor().rgba(), qRgba(0, 15, 0, 255));
    QCOMPARE(d.activelinecolor().rgba(), qRgba(255, 0, 0, 255));
    QCOMPARE(d.linecolumnbackcolor().rgba(), qRgba(10, 20, 30, 255));
    QCOMPARE(d.linecolumntextcolor().rgba(), qRgba(10, 20, 30, 40));
    // All three are the transparent fallback, yet only the border colour has a line in the log
    // below; the other two must fail silently.
    QCOMPARE(d.intelliboxbackcolor().alpha(), 0);
    QCOMPARE(d.intelliboxtextcolor().alpha(), 0);
    QCOMPARE(d.intelliboxbordercolor().alpha(), 0);
    QCOMPARE(d.editorborder(), QMargins(0, 0, 0, 0));
    QCOMPARE(d.intelliboxborder(), QMargins(4, 5, 6, 7));
    QCOMPARE(d.linecolumnpadding(), qMakePair(8, 9));
    // A bad value replaces the default instead of leaving it alone: '300' is one number, so the
    // default of 200 by 200 becomes -1 by -1.
    QCOMPARE(d.popupsize(), QSize(-1, -1));
    // Each of the three flags is the opposite of its default.
    QVERIFY(!d.haslinecolumn());
    QVERIFY(d.showfocusrect());
    QVERIFY(!d.firstlineone());
    // Without a family the font starts from the fallback; the bad size leaves its size.
    QCOMPARE(d.editorfont().family(), QFont(QStringLiteral("Monospace")).family());
    QCOMPARE(d.editorfont().pointSizeF(), QFont(QStringLiteral("Monospace")).pointSizeF());
    QVERIFY(d.editorfont().bold());
    QCOMPARE(d.intelliboxfont().family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(d.intelliboxfont().italic());
    QCOMPARE(d.intelliboxfont().pointSizeF(), 13.5);

    // The full list is compared, so the order of the lines counts and an additional message fails
    // the test.
    QCOMPARE(log.lines(), QStringList({
        QStringLiteral("XML: Value of element 'intelliboxbordercolor' is invalid. Value: '10,20'."),
        QStringLiteral("XML: Value of element 'editorborder' is invalid. Value: '1 2 3'."),
        QStringLiteral("XML: Value of element 'popupsize' is invalid. Value: '300'."),
        QStringLiteral("XmlHelper: Invalid float!"),
        QStringLiteral("gvce::QCodeEditorDesign: Element 'shadowcolor' is unknown."),
    }));
}

void tst_GvceDesign::designRejected_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // Unlike the names of the elements inside, the top tag is matched by case.
    QTest::newRow("top tag in capitals") << fixture("design_badtop.xml")
                                         << "gvce::QCodeEditorDesign: Top tag is not <design>.";
    QTest::newRow("missing file") << fixture("nosuch.xml") << "gvce::QCodeEditorDesign: Cannot open XML file.";
}

void tst_GvceDesign::designRejected()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    LogCapture log;
    LogCapture::clear();
    const gvce::QCodeEditorDesign d(path);
    // After a rejected file the object is still usable and holds the default colour.
    QCOMPARE(d.editorbackcolor(), gvce::QCodeEditorDesign().editorbackcolor());
    QCOMPARE(log.lines(), QStringList(message));
}

void tst_GvceDesign::rulesFile()
{
    LogCapture log;
    LogCapture::clear();
    // Base font for the rules: the first rule comes out bold but keeps the 11 points given here.
    QFont fallback(QStringLiteral("DejaVu Sans Mono"), 11);
    const QList<gvce::QSyntaxRule> rules =
            gvce::QSyntaxRules::loadRules(fixture("rules.xml").toLocal8Bit().constData(), fallback);

    // The fourth rule has no expression: reading ends there.
    QCOMPARE(rules.size(), 3);
    QCOMPARE(rules[0].id(), QStringLiteral("kw"));
    // A keyword must follow the line start or one whitespace character. The last alternative,
    // (?!), can never match, so it ends the list without allowing an empty match.
    QCOMPARE(rules[0].regex(), QStringLiteral("(^|\\s)(IF|THEN|END_IF|(?!))\\b"));
    QVERIFY(rules[0].global());
    QVERIFY(rules[0].hasFont());
    QVERIFY(rules[0].font().bold());
    QCOMPARE(rules[0].font().pointSize(), 11);
    QCOMPARE(rules[0].forecolor(), QColor(0, 0, 255));

    QVERIFY(!rules[1].global());
    QVERIFY(!rules[1].hasFont());
    QCOMPARE(rules[1].regex(), QStringLiteral("[0-9]+"));
    QCOMPARE(rules[1].backcolor(), QColor(255, 255, 0));
    // A colour that the rule does not set reads as fully transparent; the highlighter takes that
    // as "use the design's text colour".
    QCOMPARE(rules[1].forecolor().alpha(), 0);

    QCOMPARE(rules[2].id(), QStringLiteral("comment"));
    QCOMPARE(rules[2].startregex(), QStringLiteral("\\(\\*"));
    // For a rule that spans lines, regex() gives the start expression.
    QCOMPARE(rules[2].regex(), QStringLiteral("\\(\\*"));
    QCOMPARE(rules[2].closeregex(), QStringLiteral("\\*\\)"));

    QCOMPARE(log.lines(), QStringList({
        QStringLiteral("gvce::QSyntaxRule: Element 'shade' is unknown."),
        QStringLiteral("gvce::QSyntaxRule: Required element 'regex' or 'keywords' not found."),
    }));
}

void tst_GvceDesign::rulesRejected_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    QTest::newRow("top tag in capitals") << fixture("rules_badtop.xml") << 0
                                         << "gvce::QSyntaxRules: There is no <rules> tag.";
    QTest::newRow("missing file") << fixture("nosuch.xml") << 0 << "gvce::QSyntaxRules: Cannot open XML file.";
    // The rule read before the foreign element is kept, and nothing is logged.
    QTest::newRow("other element ends the list") << fixture("rules_othertag.xml") << 1 << "";
}

void tst_GvceDesign::rulesRejected()
{
    QFETCH(QString, path);
    QFETCH(int, count);
    QFETCH(QString, message);
    LogCapture log;
    LogCapture::clear();
    // The temporary byte array lives until the end of this statement, so the pointer is valid for
    // the whole call.
    QCOMPARE(gvce::QSyntaxRules::loadRules(path.toLocal8Bit().constData(), QFont()).size(), count);
    QCOMPARE(log.lines(), message.isEmpty() ? QStringList() : QStringList(message));
}

void tst_GvceDesign::keywordRegexAgainstPcre2_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("matches");

    QTest::newRow("word anywhere") << false << "x if y" << QStringList{"if"};
    QTest::newRow("inside a word") << false << "xif ify" << QStringList{};
    QTest::newRow("every keyword") << false << "while(a) if b else c" << QStringList{"while", "if", "else"};
    // The group (^|\s) consumes the blank, so it belongs to the match: " if" and not "if".
    QTest::newRow("start: after one blank") << true << "x if y" << QStringList{" if"};
    QTest::newRow("start: line begins") << true << "if y" << QStringList{"if"};
    // \s takes a single character, so just the second of the two blanks is in the match.
    QTest::newRow("start: after two blanks") << true << "x  if" << QStringList{" if"};
    QTest::newRow("start: after a tab") << true << "x\tif" << QStringList{"\tif"};
    // A bracket is neither whitespace nor the line start. The form without start would match here,
    // as \b lies between "(" and "i".
    QTest::newRow("start: after a bracket") << true << "(if" << QStringList{};
}

void tst_GvceDesign::keywordRegexAgainstPcre2()
{
    QFETCH(bool, start);
    QFETCH(QString, line);
    QFETCH(QStringList, matches);

    const QString regex = gvce::QSyntaxRule::buildKeywordRegex({"if", "else", "while"}, start);
    // The text of the start form is already pinned in rulesFile().
    if (!start)
        QCOMPARE(regex, QStringLiteral("\\b(if|else|while|(?!))\\b"));
    // Both engines are held to the same expected list, so the row shows which of them differs.
    QCOMPARE(qtMatches(regex, line), matches);
    QCOMPARE(pcre2Matches(regex, line), matches);
}

QTEST_GUILESS_MAIN(tst_GvceDesign)
#include "tst_gvcedesign.moc"
