/*
 * Runs XBEL bookmark documents through XmlStreamReader into a QTreeWidget and through
 * XmlStreamWriter back to text. readInto wraps a byte array in a buffer for the reader, and dump
 * flattens the resulting tree into one string per item, so a whole tree can be compared as a list.
 * The writing tests check the output with xmllint and a Python script, or read it back into a
 * second tree. The refusal and fuzz tests look at the return value and the error text instead.
 * Each test builds its own trees, so none depends on another having run.
 */
#include "Vantor/core/xmlstreamreader.h"
#include "Vantor/core/xmlstreamwriter.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTreeWidget>

#include <random>

namespace {

// The macro has to expand to a string literal, because it is joined to the file name by literal
// concatenation.
const QString kFixture = QStringLiteral(GV_TEST_DATA_DIR "/bookmarks.xbel");

// One line per item: depth, element, expanded, title, address, and
// flags worth seeing (e for editable, s for selectable, i for an icon).
void dump(QTreeWidgetItem *item, int depth, QStringList &lines)
{
    // The letters are added in a fixed order, so an item with all three properties gives "esi" and
    // a comparison of strings is enough.
    QString flags;
    if (item->flags() & Qt::ItemIsEditable)
        flags += QLatin1Char('e');
    if (item->flags() & Qt::ItemIsSelectable)
        flags += QLatin1Char('s');
    if (!item->icon(0).isNull())
        flags += QLatin1Char('i');
    // The last four fields go in through one arg call, which fills its places in a single pass. A
    // title or address that itself contains something like %5 is therefore left as it is.
    lines << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(depth).arg(item->data(0, Qt::UserRole).toString())
                 .arg(item->isExpanded() ? "open" : "shut", item->text(0), item->text(1), flags);
    for (int i = 0; i < item->childCount(); ++i)
        dump(item->child(i), depth + 1, lines);
}

// Items come out parent first, then children in order, with top-level items at depth 0. Position
// in the list plus the depth field thus pins down the shape of the tree.
QStringList dump(QTreeWidget &tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        dump(tree.topLevelItem(i), 0, lines);
    return lines;
}

// The error text is copied after a successful read too, so a QString reused between calls does not
// keep an older message.
bool readInto(QTreeWidget &tree, const QByteArray &bytes, QString *error = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&tree);
    const bool ok = reader.read(&buffer);
    if (error)
        *error = reader.errorString();
    return ok;
}

QByteArray fixture()
{
    QFile file(kFixture);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Stderr is merged into the result, so a tool's complaints show up in the returned text. A program
// that crashes sets the code to -1, which no comparison with 0 accepts.
QString run(const QString &program, const QStringList &args, int *code)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(10000);
    *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Trimming removes the final newline; without it, splitting the text at newlines would give an
    // extra empty entry at the end.
    return QString::fromUtf8(p.readAll()).trimmed();
}

// The text the reader shows for a separator: thirty middle dots. It belongs to the display alone,
// since the Python dump of a written file shows separators with an empty title.
const QString kDots = QString(30, QChar(0xB7));

} // namespace

class tst_Xbel : public QObject
{
    Q_OBJECT

private slots:
    void readsFixture();
    // QtTest pairs this slot with refusesOtherFiles by its name and runs that test once for each
    // row added here.
    void refusesOtherFiles_data();
    void refusesOtherFiles();
    void writtenTreePassesIndependentReaders();
    void roundTripKeepsTree();
    void deepFoldersAreRefusedNotOverflowed();
    void fuzzedFilesReadSafely();
};

void tst_Xbel::readsFixture()
{
    QTreeWidget tree;
    QString error;
    QVERIFY2(readInto(tree, fixture(), &error), qPrintable(error));
    // Bookmarks must be editable and carry an icon, folders merely selectable, and separators
    // neither. Character references are compared in decoded form, as in "Boiler & pumps".
    const QStringList expected{
        "0|folder|open|Plant A||s",
        "1|bookmark|shut|Boiler & pumps|http://10.0.0.5/status|esi",
        "1|separator|shut|" + kDots + "||",
        "1|folder|shut|Archive||s",
        "2|bookmark|shut|Unknown title|file:///var/log/plant.log|esi",
        "1|folder|shut|No folded attribute||s",
        QString::fromUtf8("0|bookmark|shut|Übersicht 温度||esi"),
        "0|separator|shut|" + kDots + "||",
    };
    QCOMPARE(dump(tree), expected);
}

void tst_Xbel::refusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    // Rows that carry this text have a root that must be turned down for its name or its version,
    // a missing version included.
    const QString notXbel = QStringLiteral("The file is not an XBEL version 1.0 file.");
    QTest::newRow("version 2.0") << QByteArray("<xbel version=\"2.0\"><folder><title>x</title></folder></xbel>") << notXbel;
    QTest::newRow("no version") << QByteArray("<xbel><bookmark href=\"a\"/></xbel>") << notXbel;
    QTest::newRow("other root") << QByteArray("<html version=\"1.0\"><folder/></html>") << notXbel;
    // An empty expected error leaves the wording open: the root is acceptable here and the XML
    // breaks further in.
    QTest::newRow("cut short") << QByteArray("<xbel version=\"1.0\"><folder><title>x</ti") << QString();
    QTest::newRow("mismatched tags") << QByteArray("<xbel version=\"1.0\"><folder></bookmark></xbel>") << QString();
}

void tst_Xbel::refusesOtherFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTreeWidget tree;
    QString got;
    QVERIFY(!readInto(tree, bytes, &got));
    QVERIFY(!got.isEmpty());
    // The tree has to be empty just for a refused root. When the XML breaks after a valid root,
    // what was read up to then is not pinned down.
    if (!error.isEmpty()) {
        QCOMPARE(got, error);
        QCOMPARE(tree.topLevelItemCount(), 0);
    }
}

void tst_Xbel::writtenTreePassesIndependentReaders()
{
    QTreeWidget tree;
    QVERIFY(readInto(tree, fixture()));
    tree.topLevelItem(0)->child(1)->setText(1, QStringLiteral("http://a/?x=1&y=<2>\"")); // a separator's column 1 is not written
    // The title holds a quote, angle brackets and an ampersand, so the file is well-formed only if
    // the writer escapes them. The Python dump must then give back the plain characters.
    tree.topLevelItem(0)->child(0)->setText(0, QStringLiteral("Quote \" and <angle> & more"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xbel"));
    {
        // The inner block closes the file before it is opened again and handed to other programs;
        // until then, data could still sit in the write buffer.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        XmlStreamWriter writer(&tree);
        QVERIFY(writer.writeFile(&file));
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE xbel>\n<xbel version=\"1.0\">\n"));

    int code = -1;
    // With --noout xmllint prints nothing for a well-formed file, so both the exit code and the
    // silence are checked.
    const QString lint = run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}, &code);
    QCOMPARE(code, 0);
    QCOMPARE(lint, QString());

    const QString lines = run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_TEST_DATA_DIR "/xbel_dump.py"), path}, &code);
    QCOMPARE(code, 0);
    // The third field is the folded attribute, the reverse of expanded: the open "Plant A" gives
    // "no" and the shut folders "yes". The folder named for its missing attribute was read as
    // shut, so it is written with an explicit "yes".
    const QStringList expected{
        "root|xbel|1.0",
        "0|folder|no|Plant A|",
        "1|bookmark||Quote \" and <angle> & more|http://10.0.0.5/status",
        "1|separator|||",
        "1|folder|yes|Archive|",
        "2|bookmark||Unknown title|file:///var/log/plant.log",
        "1|folder|yes|No folded attribute|",
        QString::fromUtf8("0|bookmark||Übersicht 温度|"),
        "0|separator|||",
    };
    QCOMPARE(lines.split(QLatin1Char('\n')), expected);
}

void tst_Xbel::roundTripKeepsTree()
{
    // A tree built by hand, as an editor would.
    QTreeWidget tree;
    tree.setColumnCount(2);
    // Pass either a parent or the tree. Giving the owner to the constructor appends the item there
    // at once, so the order of calls is the order of siblings.
    auto item = [](QTreeWidgetItem *parent, QTreeWidget *top, const char *kind, const QString &title, const QString &href) {
        auto *i = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(top);
        i->setData(0, Qt::UserRole, QString::fromLatin1(kind));
        i->setText(0, title);
        i->setText(1, href);
        return i;
    };
    QTreeWidgetItem *a = item(nullptr, &tree, "folder", QStringLiteral("Line 1"), QString());
    QTreeWidgetItem *b = item(a, nullptr, "folder", QStringLiteral("Drives"), QString());
    item(b, nullptr, "bookmark", QStringLiteral("Drive 3"), QStringLiteral("http://drive3/"));
    item(a, nullptr, "bookmark", QString(), QString()); // no title, no address
    item(nullptr, &tree, "folder", QStringLiteral("Empty"), QString());
    // The view keeps the expanded state, not the item, so this takes effect only because the items
    // already hang in the tree.
    a->setExpanded(true);
    b->setExpanded(false);

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&tree);
    QVERIFY(writer.writeFile(&out));

    QTreeWidget back;
    QString error;
    // data() returns the buffer's byte array whatever mode it was opened in, so the written text
    // needs no reopening.
    QVERIFY2(readInto(back, out.data(), &error), qPrintable(error));
    // The builder above set neither the editable flag nor an icon, so "esi" on the bookmarks shows
    // what the reader adds to them.
    const QStringList expected{
        "0|folder|open|Line 1||s",
        "1|folder|shut|Drives||s",
        "2|bookmark|shut|Drive 3|http://drive3/|esi",
        "1|bookmark|shut|||esi", // an empty title element stays empty
        "0|folder|shut|Empty||s",
    };
    QCOMPARE(dump(back), expected);
}

void tst_Xbel::deepFoldersAreRefusedNotOverflowed()
{
    // Opening and closing tags balance, which makes the 1.7 MB document well-formed and leaves the
    // depth as the one reason to refuse it. Recursion without a limit could exhaust the stack
    // here.
    const int depth = 100000;
    QByteArray bytes("<xbel version=\"1.0\">");
    bytes += QByteArray("<folder>").repeated(depth);
    bytes += QByteArray("</folder>").repeated(depth);
    bytes += "</xbel>";
    QTreeWidget tree;
    QString error;
    QVERIFY(!readInto(tree, bytes, &error));
    QCOMPARE(error, QStringLiteral("The folders are nested too deeply."));

    // As deep as allowed still reads.
    QByteArray allowed("<xbel version=\"1.0\">");
    // Exactly kMaxFolderDepth nested folders must pass, which catches a limit that is off by one.
    allowed += QByteArray("<folder>").repeated(XmlStreamReader::kMaxFolderDepth);
    allowed += QByteArray("</folder>").repeated(XmlStreamReader::kMaxFolderDepth);
    allowed += "</xbel>";
    QTreeWidget ok;
    QVERIFY2(readInto(ok, allowed, &error), qPrintable(error));
}

void tst_Xbel::fuzzedFilesReadSafely()
{
    // Mutations of the fixture: bytes flipped, cut, doubled and tags
    // spliced in. Each is read into a fresh tree; a crash or a sanitizer
    // report is the failure.
    const QByteArray base = fixture();
    // Some pieces are harmful by themselves: "&#0;" refers to a character XML forbids, and the
    // bytes ff fe are not valid UTF-8. Others leave a tag, a quote or a CDATA section open.
    const QList<QByteArray> pieces{"<folder>", "</folder>", "<bookmark href=\"", "<separator>", "<title>",
                                   "</title>", "&amp;", "&#0;", "<![CDATA[", "\xff\xfe", "folded=\"no\""};
    // The seed is fixed and the standard defines the generator's sequence, so a failing round
    // comes back on the next run.
    std::mt19937 random(20240611);
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = base;
        const int edits = 1 + int(random() % 6);
        // A cut at position 0 empties the array. The loop must stop then, as the next line takes a
        // remainder by the size.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = int(random() % uint(bytes.size()));
            switch (random() % 4) {
            case 0: bytes[at] = char(random() % 256); break;
            case 1: bytes.truncate(at); break;
            // Copies up to 63 bytes starting at this position and inserts them in front of
            // themselves.
            case 2: bytes.insert(at, bytes.mid(at, int(random() % 64))); break;
            default: bytes.insert(at, pieces.at(int(random() % uint(pieces.size())))); break;
            }
        }
        QTreeWidget tree;
        QString error;
        // Both outcomes are fine, since an edit inside a title can leave a valid document. A
        // refusal must come with a reason, though.
        if (readInto(tree, bytes, &error))
            ++accepted;
        else
            QVERIFY(!error.isEmpty());
    }
    qInfo("fuzz: %d of 3000 mutated files read without error", accepted);
}

// The macro supplies main with the application object that the tree widgets need. The moc output
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_Xbel)
#include "tst_xbel.moc"
