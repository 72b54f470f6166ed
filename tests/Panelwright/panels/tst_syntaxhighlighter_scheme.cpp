/*
 * Feeds small XML texts to private QSyntaxStyle objects and compares the resulting QTextCharFormat
 * of a named style with the expected properties. A second group works on the shared object from
 * defaultSyntaxStyle(), whose file is chosen beforehand with setDefaultSchemeFile(). Qt Test runs
 * the slots in declaration order, and state carries over: the first slot takes the shared object
 * through a missing, two broken and one good file and leaves it loaded for shippedScheme(). The
 * last slot compares the built-in resource with the file in the source tree and asks xmllint to
 * count what the reader should find.
 */
#include "Panelwright/panels/qsyntaxstyle.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtTest/QtTest>

// The colour scheme: the style-scheme reader on small texts, the shipped
// file against xmllint, and how the shared scheme copes with a missing or
// broken file. The shared scheme is the program's own, so the first test
// here is the first to ask for it.
class tst_SyntaxStyleScheme : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay the first slot. Once the shared scheme is loaded it reads nothing more, so the
    // empty and half-read states could not be seen after another slot had loaded it.
    void sharedSchemeFallsBackAndRetries();
    void readStyles_data();
    void readStyles();
    void unknownUnderline();
    void laterSameNameWins();
    void brokenTextKeepsWhatWasRead();
    void schemeName();
    void shippedScheme_data();
    void shippedScheme();
    void shippedFileAgainstXmllint();
};

namespace {

// Wraps style elements in a complete document named "T". An empty argument still gives well-formed
// XML, just without styles, which brokenTextKeepsWhatWasRead() uses as its good text.
QString scheme(const QString &styles)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<style-scheme version=\"1.0\" name=\"T\">%1</style-scheme>\n")
        .arg(styles);
}

// The copy in the source tree, because xmllint is a separate process and cannot open a Qt resource
// path such as ":/images/orvstyle.xml".
QString shippedFile()
{
    return QStringLiteral(GV_SOURCE_DIR "/Panelwright/panels/images/orvstyle.xml");
}

// Returns xmllint's standard output without the closing newline, so a count arrives as text such
// as "63" and is compared as text.
QString xpath(const QString &expression)
{
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, shippedFile()});
    // False on a timeout and also when the program could not be started. The text returned then
    // equals no expected value, and toInt() makes 0 of it, so the caller's check fails instead of
    // passing by accident.
    if (!lint.waitForFinished(30000))
        return QStringLiteral("<xmllint did not run>");
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

} // namespace

void tst_SyntaxStyleScheme::sharedSchemeFallsBackAndRetries()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // A file that does not open leaves the scheme empty, silently.
    QSyntaxStyle::setDefaultSchemeFile(dir.filePath(QStringLiteral("missing.xml")));
    // Kept for the whole slot: the later comparisons show that a retry fills this same object, so
    // a pointer taken before a failed load stays usable after a good one.
    QSyntaxStyle *shared = QSyntaxStyle::defaultSyntaxStyle();
    QVERIFY(shared);
    QVERIFY(!shared->isLoaded());
    QVERIFY(shared->styles().isEmpty());
    QCOMPARE(shared->formatOfStyle(QStringLiteral("Number")), QTextCharFormat());

    // A broken file is reported, keeps what it read, and is tried again.
    QFile broken(dir.filePath(QStringLiteral("broken.xml")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The text breaks off inside the second start tag. By then the scheme name and the first style
    // are complete, so both are kept although loading fails.
    broken.write("<style-scheme name=\"Half\"><style name=\"Number\" foreground=\"#010203\"/><style name=");
    broken.close();
    QSyntaxStyle::setDefaultSchemeFile(broken.fileName());
    // Has to be announced before the call that prints it. Qt Test also fails the slot if the
    // message does not come, so this checks the report as well as hiding it.
    QTest::ignoreMessage(QtDebugMsg, "Can't load default style.");
    QCOMPARE(QSyntaxStyle::defaultSyntaxStyle(), shared);
    QVERIFY(!shared->isLoaded());
    QCOMPARE(shared->name(), QStringLiteral("Half"));
    QCOMPARE(shared->formatOfStyle(QStringLiteral("Number")).foreground().color(), QColor(1, 2, 3));

    // Bytes after a zero byte are not read.
    QFile cut(dir.filePath(QStringLiteral("cut.xml")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    QByteArray cutBytes("<style-scheme name=\"Cut\"><style name=\"Type\" foreground=\"#040506\"/>");
    // Appended separately because a QByteArray built from a C string would end at the first zero.
    // The closing tag lands behind the zero, so the reader sees an element that is still open and
    // loading fails.
    cutBytes += '\0';
    cutBytes += "</style-scheme>";
    cut.write(cutBytes);
    cut.close();
    QSyntaxStyle::setDefaultSchemeFile(cut.fileName());
    QTest::ignoreMessage(QtDebugMsg, "Can't load default style.");
    QSyntaxStyle::defaultSyntaxStyle();
    QVERIFY(!shared->isLoaded());
    QCOMPARE(shared->formatOfStyle(QStringLiteral("Type")).foreground().color(), QColor(4, 5, 6));

    // The shipped resource then loads over it; once loaded nothing is read again.
    QSyntaxStyle::setDefaultSchemeFile(QStringLiteral(":/images/orvstyle.xml"));
    QCOMPARE(QSyntaxStyle::defaultSyntaxStyle(), shared);
    QVERIFY(shared->isLoaded());
    QCOMPARE(shared->name(), QStringLiteral("Dracula"));
    // The map still held Number and Type from the two broken files. Both are names in the shipped
    // file too, so they are replaced and the size is the file's own 63, not 65.
    QCOMPARE(shared->styles().size(), 63);
    QCOMPARE(shared->formatOfStyle(QStringLiteral("Number")).foreground().color(), QColor(0xbd, 0x93, 0xf9));

    // Reading this file would set the name to "Half" again, so the unchanged name below shows that
    // a loaded scheme does not look at the new path.
    QSyntaxStyle::setDefaultSchemeFile(broken.fileName());
    QCOMPARE(QSyntaxStyle::defaultSyntaxStyle(), shared);
    QVERIFY(shared->isLoaded());
    QCOMPARE(shared->name(), QStringLiteral("Dracula"));
}

// An empty colour means the property must be absent, not black. The underline column holds the
// number of the QTextCharFormat::UnderlineStyle value, from 0 for no underline to 7 for the spell
// check one.
void tst_SyntaxStyleScheme::readStyles_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("underline");

    const int normal = QFont::Normal;
    QTest::newRow("colours") << R"(foreground="#f1fa8c" background="#282a36")" << "#f1fa8c" << "#282a36" << normal
                             << false << 0;
    // The expected value is the hexadecimal form because QColor::name() returns that, whatever
    // spelling the scheme used.
    QTest::newRow("named colour") << R"(foreground="red")" << "#ff0000" << "" << normal << false << 0;
    QTest::newRow("bold true") << R"(bold="true")" << "" << "" << int(QFont::Bold) << false << 0;
    // The flags are matched against the exact lower-case "true". "True", "1" and "yes" leave the
    // format as it was, without an error.
    QTest::newRow("bold True is not bold") << R"(bold="True")" << "" << "" << normal << false << 0;
    QTest::newRow("bold 1 is not bold") << R"(bold="1")" << "" << "" << normal << false << 0;
    QTest::newRow("italic true") << R"(italic="true")" << "" << "" << normal << true << 0;
    QTest::newRow("italic yes is not") << R"(italic="yes")" << "" << "" << normal << false << 0;
    QTest::newRow("single underline") << R"(underlineStyle="SingleUnderline")" << "" << "" << normal << false << 1;
    QTest::newRow("dash underline") << R"(underlineStyle="DashUnderline")" << "" << "" << normal << false << 2;
    QTest::newRow("dot line") << R"(underlineStyle="DotLine")" << "" << "" << normal << false << 3;
    QTest::newRow("dash dot") << R"(underlineStyle="DashDotLine")" << "" << "" << normal << false << 4;
    QTest::newRow("dash dot dot") << R"(underlineStyle="DashDotDotLine")" << "" << "" << normal << false << 5;
    // Checks that the extra attribute does not disturb the style; the underline's colour itself is
    // not compared.
    QTest::newRow("wave, colour ignored") << R"(underlineStyle="WaveUnderline" underlineColor="#ff5555")" << ""
                                          << "" << normal << false << 6;
    QTest::newRow("spell check") << R"(underlineStyle="SpellCheckUnderline")" << "" << "" << normal << false << 7;
    QTest::newRow("everything") << R"(foreground="#6272a4" bold="true" italic="true" underlineStyle="DotLine")"
                                << "#6272a4" << "" << int(QFont::Bold) << true << 3;
}

void tst_SyntaxStyleScheme::readStyles()
{
    QFETCH(QString, style);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(int, weight);
    QFETCH(bool, italic);
    QFETCH(int, underline);

    QSyntaxStyle scheme;
    // The leading :: is needed because the local object named scheme hides the helper function of
    // that name.
    QVERIFY(scheme.loadStyleScheme(::scheme(QStringLiteral("<style name=\"S\" %1/>").arg(style))));
    QVERIFY(scheme.isLoaded());
    QCOMPARE(scheme.styles().keys(), QStringList{"S"});
    const QTextCharFormat format = scheme.formatOfStyle(QStringLiteral("S"));
    if (foreground.isEmpty()) {
        // Asks for the property itself, since foreground() on a format without one returns a
        // default brush whose colour is black and would look like a real black.
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    } else {
        QCOMPARE(format.foreground().style(), Qt::SolidPattern);
        QCOMPARE(format.foreground().color().name(), foreground);
    }
    if (background.isEmpty()) {
        QVERIFY(!format.hasProperty(QTextFormat::BackgroundBrush));
    } else {
        QCOMPARE(format.background().style(), Qt::SolidPattern);
        QCOMPARE(format.background().color().name(), background);
    }
    QCOMPARE(format.fontWeight(), weight);
    QCOMPARE(format.fontItalic(), italic);
    QCOMPARE(int(format.underlineStyle()), underline);
}

// An unknown value is reported and leaves the underline at 0, but it does not make the load fail.
// The second name differs from a known one in case alone, so the match is case-sensitive.
void tst_SyntaxStyleScheme::unknownUnderline()
{
    QSyntaxStyle scheme;
    QTest::ignoreMessage(QtDebugMsg, "Unknown underline value Squiggle");
    QTest::ignoreMessage(QtDebugMsg, "Unknown underline value singleunderline");
    QVERIFY(scheme.loadStyleScheme(::scheme(QStringLiteral(R"(<style name="A" underlineStyle="Squiggle"/>)"
                                                           R"(<style name="B" underlineStyle="singleunderline"/>)"))));
    QCOMPARE(int(scheme.formatOfStyle(QStringLiteral("A")).underlineStyle()), 0);
    QCOMPARE(int(scheme.formatOfStyle(QStringLiteral("B")).underlineStyle()), 0);
}

void tst_SyntaxStyleScheme::laterSameNameWins()
{
    QSyntaxStyle scheme;
    QVERIFY(scheme.loadStyleScheme(::scheme(QStringLiteral(R"(<style name="K" foreground="#111111" bold="true"/>)"
                                                           R"(<style name="K" foreground="#222222"/>)"
                                                           R"(<style foreground="#333333"/>)"))));
    // Three elements give two entries: the two K share one, and the nameless style has the other.
    QCOMPARE(scheme.styles().size(), 2);
    const QTextCharFormat k = scheme.formatOfStyle(QStringLiteral("K"));
    QCOMPARE(k.foreground().color(), QColor(0x22, 0x22, 0x22));
    QCOMPARE(k.fontWeight(), int(QFont::Normal)); // nothing of the first one is left
    // A style without a name is kept under the empty name.
    QCOMPARE(scheme.formatOfStyle(QString()).foreground().color(), QColor(0x33, 0x33, 0x33));
    QCOMPARE(scheme.formatOfStyle(QStringLiteral("Missing")), QTextCharFormat());

    // A second text adds to the map and replaces equal names.
    QVERIFY(scheme.loadStyleScheme(::scheme(QStringLiteral(R"(<style name="K" italic="true"/>)"
                                                           R"(<style name="L"/>)"))));
    // K, the empty name and L. Looking up "Missing" above added no entry, or there would be 4.
    QCOMPARE(scheme.styles().size(), 3);
    QVERIFY(scheme.formatOfStyle(QStringLiteral("K")).fontItalic());
    // Replacement is by whole format, not by attribute: the foreground from the first text is
    // gone, not merged with the new italic.
    QVERIFY(!scheme.formatOfStyle(QStringLiteral("K")).hasProperty(QTextFormat::ForegroundBrush));
}

void tst_SyntaxStyleScheme::brokenTextKeepsWhatWasRead()
{
    QSyntaxStyle scheme;
    QVERIFY(!scheme.isLoaded());
    // The second style is opened but not closed, so the end tag does not match and the load fails.
    // Its name is still in the map, so a style is stored without waiting for its end tag.
    QVERIFY(!scheme.loadStyleScheme(QStringLiteral(
        R"(<style-scheme name="B"><style name="One" foreground="#010101"/><style name="Two" bold="true">)"
        R"(</style-scheme>)")));
    QVERIFY(!scheme.isLoaded());
    QCOMPARE(scheme.styles().keys(), (QStringList{"One", "Two"}));

    // Neither text yields a style, and a failed load does not clear the map, so the two earlier
    // styles remain.
    QVERIFY(!scheme.loadStyleScheme(QString()));
    QVERIFY(!scheme.loadStyleScheme(QStringLiteral("not xml at all")));
    QCOMPARE(scheme.styles().size(), 2);

    // A good text afterwards counts as loaded again.
    QVERIFY(scheme.loadStyleScheme(::scheme(QString())));
    QVERIFY(scheme.isLoaded());
}

void tst_SyntaxStyleScheme::schemeName()
{
    QSyntaxStyle scheme;
    QCOMPARE(scheme.name(), QString());
    // Every "style-scheme" element is looked at, wherever it stands; the last name wins.
    QVERIFY(scheme.loadStyleScheme(QStringLiteral(
        R"(<style-scheme name="Outer"><group><style-scheme name="Inner"/><style name="X"/></group></style-scheme>)")));
    QCOMPARE(scheme.name(), QStringLiteral("Inner"));
    QVERIFY(scheme.styles().contains(QStringLiteral("X")));
    // Without a name attribute the name stays.
    QVERIFY(scheme.loadStyleScheme(QStringLiteral(R"(<style-scheme version="2"/>)")));
    QCOMPARE(scheme.name(), QStringLiteral("Inner"));
}

// A sample of 13 of the 63 styles. "#000000" is a black that the file sets, while an empty string
// means the file sets no such colour.
void tst_SyntaxStyleScheme::shippedScheme_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Selection") << "Selection" << "" << "#44475a" << false;
    QTest::newRow("LineNumber") << "LineNumber" << "#6272a4" << "" << false;
    QTest::newRow("CurrentLineNumber") << "CurrentLineNumber" << "#f8f8f2" << "" << false;
    QTest::newRow("CurrentLine") << "CurrentLine" << "#000000" << "#383b4c" << false;
    QTest::newRow("Parentheses") << "Parentheses" << "#f8f8f2" << "" << true;
    QTest::newRow("Occurrences") << "Occurrences" << "#000000" << "#f8f8f2" << false;
    QTest::newRow("Number") << "Number" << "#bd93f9" << "" << false;
    QTest::newRow("String") << "String" << "#f1fa8c" << "" << false;
    QTest::newRow("Type") << "Type" << "#7ce4fb" << "" << false;
    QTest::newRow("Function") << "Function" << "#50fa7b" << "" << false;
    QTest::newRow("Preprocessor") << "Preprocessor" << "#ff79c6" << "" << false;
    QTest::newRow("Comment") << "Comment" << "#6272a4" << "" << true;
    QTest::newRow("Text") << "Text" << "#f8f8f2" << "#282a36" << false;
}

void tst_SyntaxStyleScheme::shippedScheme()
{
    QFETCH(QString, style);
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    QFETCH(bool, bold);

    // The first slot left the scheme loaded but its path pointing into a folder that is gone by
    // now, so this relies on the styles already in memory.
    const QSyntaxStyle *shared = QSyntaxStyle::defaultSyntaxStyle();
    QVERIFY(shared->isLoaded());
    QVERIFY(shared->styles().contains(style));
    const QTextCharFormat format = shared->formatOfStyle(style);
    // Comparing the two conditions covers both directions: a missing colour fails, and so does one
    // that should not be there.
    QCOMPARE(format.hasProperty(QTextFormat::ForegroundBrush), !foreground.isEmpty());
    QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush), !background.isEmpty());
    if (!foreground.isEmpty())
        QCOMPARE(format.foreground().color().name(), foreground);
    if (!background.isEmpty())
        QCOMPARE(format.background().color().name(), background);
    QCOMPARE(format.fontWeight() == QFont::Bold, bold);
    QVERIFY(!format.fontItalic());
    QCOMPARE(int(format.underlineStyle()), 0);
}

void tst_SyntaxStyleScheme::shippedFileAgainstXmllint()
{
    QFile resource(QStringLiteral(":/images/orvstyle.xml"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QFile source(shippedFile());
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    // With equal bytes, what xmllint says about the source file also holds for the resource built
    // into the program.
    QCOMPARE(bytes, source.readAll());
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    QCOMPARE(xpath(QStringLiteral("count(/style-scheme/style)")), QStringLiteral("63"));
    QCOMPARE(xpath(QStringLiteral("string(/style-scheme/@name)")), QStringLiteral("Dracula"));
    QCOMPARE(xpath(QStringLiteral("string(/style-scheme/@version)")), QStringLiteral("1.0"));
    QCOMPARE(xpath(QStringLiteral("count(/style-scheme/style[@name='app' or @name='form'])")), QStringLiteral("0"));
    // Names are unique, so the map holds every style of the file.
    QCOMPARE(xpath(QStringLiteral("count(/style-scheme/style[@name = preceding-sibling::style/@name])")),
             QStringLiteral("0"));
    // A new object starts with an empty map, so the 63 entries can come from this text alone and
    // not from earlier loads.
    QSyntaxStyle fresh;
    QVERIFY(fresh.loadStyleScheme(QString::fromUtf8(bytes)));
    QCOMPARE(fresh.styles().size(), 63);
    // Makes sure the shipped file really uses the attribute, so that loading it also exercises
    // underlineColor.
    QCOMPARE(xpath(QStringLiteral("count(/style-scheme/style[@underlineColor])")).toInt() > 0, true);
}

QTEST_MAIN(tst_SyntaxStyleScheme)
#include "tst_syntaxhighlighter_scheme.moc"
