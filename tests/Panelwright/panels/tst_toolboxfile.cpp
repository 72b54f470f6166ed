/*
 * Writes toolbox pages through CGVToolBoxWnd, reads them back and compares symbols, bytes, paths
 * and the messages shown. init() gives every slot a new root folder with its own program and data
 * folders and collects message box texts in m_messages; cleanup() takes the hooks out again and
 * empties the shared gfxCache. Symbols come from the helpers of the kit, go through SaveToFile()
 * and return through LoadFile(), or are read by a separate decoder. A page may write its file when
 * it is destroyed, so many slots keep it in an inner block and look at the disk after the block
 * has ended.
 */
#include "toolboxfilekit.h"

#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "tests/Panelwright/kernel/symbolfilekit.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QToolBox>
#include <QtTest/QtTest>

#include <memory>

// Toolbox files as the designer writes and reads them: checked by an
// independent decoder and against a fixture, read back byte for byte, the
// user's copies standing for the shipped files, damaged files refused, the
// page written back when it goes. The program's folder and XDG_DATA_HOME
// point into a folder of the test.
class tst_ToolBoxFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void decoderReadsWrittenFile();
    void emptyPageMatchesFixture();
    void resavedPageIsByteIdentical();
    void symbolsKeepTheirGroupRecords();
    void readingReplacesEverySymbol();
    void userCopyShadowsShipped();
    void savingShippedPageWritesUserCopy();
    void saveAsAdoptsTheNewPath();
    void cancelledDialogsChangeNothing();
    void writeOnDestruction_data();
    void writeOnDestruction();
    void damagedFileLeavesThePage_data();
    void damagedFileLeavesThePage();
    void failedSaveIsReported();
    void iconFileNamesAreNotFollowed();
    void shapesOpenInTheRuntime();

private:
    QString shipped() const { return m_root->path() + QStringLiteral("/program/Shapes/"); }
    // The folder repeats the organization and application names set in initTestCase(), as Qt puts
    // both below XDG_DATA_HOME. A change to either name there has to be made here too.
    QString user() const { return m_root->path() + QStringLiteral("/data/OrvaneDraw/OrvaneDraw/Shapes/"); }
    // A pointer, so that init() can make a new folder for each slot and data row and cleanup() can
    // delete it.
    std::unique_ptr<QTemporaryDir> m_root;
    // Texts of the message boxes shown in the current slot. An empty list is the check that
    // nothing was reported.
    QStringList m_messages;
};

namespace {

QString Fixture(const QString &name)
{
    return QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name;
}

// The path the file dialog hook picks. The hook reads it when a dialog runs, and an empty path
// makes it cancel.
QString SaveDialogAnswer;

// Lets file dialogs finish without a user by selecting the path and accepting. Any other dialog is
// rejected. It has to be called before the action that opens the dialog and stays in force until
// cleanup().
void AnswerFileDialogs(const QString &path)
{
    SaveDialogAnswer = path;
    SetHMIDialogHook([](QDialog &d) {
        auto *files = qobject_cast<QFileDialog *>(&d);
        if (!files || SaveDialogAnswer.isEmpty())
            return int(QDialog::Rejected);
        files->selectFile(SaveDialogAnswer);
        return int(QDialog::Accepted);
    });
}

// A file of the page's symbols written where asked.
void WritePage(const QString &path, int symbols, const QString &firstCaption = QStringLiteral("Pump"))
{
    CGVToolBoxWnd page;
    // Symbol 0 gets the given caption, the next ones are "Symbol 1", "Symbol 2" and so on, and the
    // second argument cycles through 0, 1, 2.
    for (int i = 0; i < symbols; ++i)
        page.addItem(MakeSymbol(i == 0 ? firstCaption : QStringLiteral("Symbol %1").arg(i), i % 3));
    // The shipped and user folders do not exist in a new root, so the folder is made before the
    // page is saved into it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY2(page.SaveToFile(path), qPrintable(page.LoadError()));
}

} // namespace

void tst_ToolBoxFile::initTestCase()
{
    // The names have to be set before a data folder is asked for, because Qt builds that path from
    // them.
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

void tst_ToolBoxFile::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // QStandardPaths looks at the variable on each call, so a new root takes effect although the
    // program keeps running.
    qputenv("XDG_DATA_HOME", (m_root->path() + QStringLiteral("/data")).toUtf8());
    QVERIFY(QDir().mkpath(m_root->path() + QStringLiteral("/program")));
    CGVToolBoxWnd::SetAppDirForTest(m_root->path() + QStringLiteral("/program"));
    m_messages.clear();
    // Stands in for the message box, which would otherwise wait for a user, and keeps the text for
    // the slot to check.
    GVSetMessageBoxHook([this](const QString &text, int) {
        m_messages << text;
        return 0x00000400; // Ok
    });
}

void tst_ToolBoxFile::cleanup()
{
    // The hooks go first: they refer to this object, and one of them to a local counter of its
    // slot, which no longer exists here.
    SetHMIDialogHook(nullptr);
    GVSetMessageBoxHook(nullptr);
    CGVToolBoxWnd::SetAppDirForTest(QString());
    // The cache is shared by all pages of the program, so entries left by one slot would turn up
    // in the tables of the next.
    gfxCache.ClearAndClean();
    m_root.reset();
}

// The decoder reads counts, type codes, captions in full, split flags and
// the page texts of a written page, to its last byte.
void tst_ToolBoxFile::decoderReadsWrittenFile()
{
    const QString path = m_root->filePath(QStringLiteral("page.trs"));
    {
        CGVToolBoxWnd page;
        FillPage(page);
        // One symbol gets a type other than 1000, so the decoder has to find the code of each
        // symbol and cannot pass with a constant.
        dynamic_cast<CGVToolBoxItem *>(page.item(2))->m_nType = 1234;
        QVERIFY(page.SaveToFile(path));
    }
    const QJsonObject out = DecodeJson(Fixture(QStringLiteral("toolboxfile.py")), path);
    QVERIFY2(!out.contains(QStringLiteral("error")), qPrintable(out.value(QStringLiteral("error")).toString()));
    QVERIFY(out.value(QStringLiteral("props")).toInt() > 0);
    const QJsonArray symbols = out.value(QStringLiteral("symbols")).toArray();
    QCOMPARE(symbols.size(), 3);
    const QStringList captions { QStringLiteral("Pump"), QStringLiteral("Temperature sensor"),
                                 QStringLiteral("Tank 10 chr") };
    const QList<int> types { 1000, 1000, 1234 };
    const QList<int> splits { 0, 1, 0 };
    for (int i = 0; i < 3; ++i) {
        const QJsonObject symbol = symbols.at(i).toObject();
        QCOMPARE(symbol.value(QStringLiteral("caption")).toString(), captions.at(i));
        QCOMPARE(symbol.value(QStringLiteral("description")).toString(), captions.at(i) + " description");
        QCOMPARE(symbol.value(QStringLiteral("type")).toInt(), types.at(i));
        QCOMPARE(symbol.value(QStringLiteral("split")).toInt(), splits.at(i));
        const QJsonArray members = symbol.value(QStringLiteral("group")).toObject().value(QStringLiteral("members")).toArray();
        // The symbols hold 2, 3 and 4 members. The different counts show that each group is read
        // to its own end.
        QCOMPARE(members.size(), i + 2);
        QCOMPARE(members.last().toObject().value(QStringLiteral("identifier")).toInt(), 4);
        const QJsonArray pictures = symbol.value(QStringLiteral("icon")).toArray();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.at(0).toObject().value(QStringLiteral("size")).toArray(), QJsonArray({ 50, 50 }));
    }
    // Five texts, of which only the first is set. QDataStream stores a null string with a length
    // mark of its own, which the decoder gives as a JSON null and not as "".
    QCOMPARE(out.value(QStringLiteral("texts")).toArray(),
             QJsonArray({ QStringLiteral("Title"), QJsonValue(), QJsonValue(), QJsonValue(), QJsonValue() }));
}

// A new page's file is the fixture; the fixture read and written again is
// the same bytes.
void tst_ToolBoxFile::emptyPageMatchesFixture()
{
    const QByteArray fixture = HexFixture(Fixture(QStringLiteral("toolbox_empty.hex")));
    // The parts of an empty page: 4 bytes for the table's count, 4 for the symbol count, 14 for
    // "Title" (a 4-byte length and 5 characters of 2 bytes) and 16 for four null strings of 4
    // bytes each, 38 in all.
    QCOMPARE(fixture.size(), 4 + 4 + 14 + 16);
    CGVToolBoxWnd fresh;
    QCOMPARE(PageBytes(fresh), fixture);

    const QString path = m_root->filePath(QStringLiteral("empty.trs"));
    QVERIFY(WriteBytes(path, fixture));
    CGVToolBoxWnd page;
    // Filled first, so that a count of 0 afterwards shows that reading removed the old symbols.
    FillPage(page);
    page.LoadFile(path);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(page.count(), 0);
    QCOMPARE(page.PageText(0), QStringLiteral("Title"));
    const QString again = m_root->filePath(QStringLiteral("again.trs"));
    QVERIFY(page.SaveToFile(again));
    QCOMPARE(FileBytes(again), fixture);
}

// Saved, read and saved again: the same bytes; the long caption shows its
// first 8 characters and "..", one of 10 shows whole.
void tst_ToolBoxFile::resavedPageIsByteIdentical()
{
    const QString first = m_root->filePath(QStringLiteral("first.trs"));
    const QString second = m_root->filePath(QStringLiteral("second.trs"));
    {
        CGVToolBoxWnd page;
        FillPage(page);
        QVERIFY(page.SaveToFile(first));
    }
    CGVToolBoxWnd page;
    page.LoadFile(first);
    QCOMPARE(page.LoadError(), QString());
    QCOMPARE(page.count(), 3);
    auto *sensor = dynamic_cast<CGVToolBoxItem *>(page.item(1));
    QVERIFY(sensor);
    QCOMPARE(sensor->text(), QStringLiteral("Temperat.."));
    QCOMPARE(sensor->m_strCaption, QStringLiteral("Temperature sensor"));
    QCOMPARE(sensor->m_nSplit, 1);
    QCOMPARE(sensor->sizeHint(), QSize(100, 90));
    // This caption has 11 characters, one more than fits, so it shows as "Tank 10 " and two dots.
    // The next line checks the limit itself, with 10 characters.
    QCOMPARE(page.item(2)->text(), QStringLiteral("Tank 10 chr").left(8) + QStringLiteral(".."));
    QCOMPARE(CGVToolBoxItem::DisplayCaption(QStringLiteral("0123456789")), QStringLiteral("0123456789"));
    QVERIFY(!qvariant_cast<QIcon>(sensor->data(Qt::DecorationRole)).pixmap(50, 50).isNull());
    QVERIFY(page.SaveToFile(second));
    QCOMPARE(FileBytes(second), FileBytes(first));
}

void tst_ToolBoxFile::symbolsKeepTheirGroupRecords()
{
    const QString path = m_root->filePath(QStringLiteral("groups.trs"));
    // The records are kept as bytes because the page and its symbols are gone when the file is
    // read back.
    QList<QByteArray> before;
    {
        CGVToolBoxWnd page;
        FillPage(page);
        for (int i = 0; i < page.count(); ++i)
            before << GroupRecord(dynamic_cast<CGVToolBoxItem *>(page.item(i)));
        QVERIFY(page.SaveToFile(path));
    }
    CGVToolBoxWnd page;
    page.LoadFile(path);
    QCOMPARE(page.count(), before.size());
    for (int i = 0; i < page.count(); ++i) {
        auto *symbol = dynamic_cast<CGVToolBoxItem *>(page.item(i));
        QCOMPARE(symbol->GetGroupShape()->GetCompCount(), unsigned(i + 2));
        QCOMPARE(GroupRecord(symbol), before.at(i));
    }
}

// A file of no symbols empties a full page; one of two replaces three.
void tst_ToolBoxFile::readingReplacesEverySymbol()
{
    const QString two = m_root->filePath(QStringLiteral("two.trs"));
    WritePage(two, 2, QStringLiteral("First"));
    CGVToolBoxWnd page;
    // Starts with three symbols, so a count of 2 means replaced; appending would give 5.
    FillPage(page);
    page.LoadFile(two);
    QCOMPARE(page.count(), 2);
    QCOMPARE(page.item(0)->text(), QStringLiteral("First"));
    QCOMPARE(page.FilePath(), two);
}

void tst_ToolBoxFile::userCopyShadowsShipped()
{
    const QString name = QStringLiteral("HMI Control.trs");
    WritePage(shipped() + name, 1, QStringLiteral("Shipped"));
    WritePage(shipped() + QStringLiteral("Other.trs"), 1);
    QCOMPARE(CGVToolBoxWnd::ResolveFile(name), shipped() + name);
    WritePage(user() + name, 2, QStringLiteral("Mine"));
    QCOMPARE(CGVToolBoxWnd::ResolveFile(name), user() + name);
    // The choice is made for each file name: a user's copy of one file does not hide the shipped
    // others.
    QCOMPARE(CGVToolBoxWnd::ResolveFile(QStringLiteral("Other.trs")), shipped() + QStringLiteral("Other.trs"));
    CGVToolBoxWnd page;
    page.LoadFile(CGVToolBoxWnd::ResolveFile(name));
    QCOMPARE(page.count(), 2);
    QCOMPARE(page.item(0)->text(), QStringLiteral("Mine"));
}

// "Save", and the write when the page goes, of a page read from the
// shipped folder go to the user's copy; the shipped folder stays as it was.
void tst_ToolBoxFile::savingShippedPageWritesUserCopy()
{
    const QString name = QStringLiteral("HMI Control.trs");
    WritePage(shipped() + name, 2, QStringLiteral("Shipped"));
    // The file becomes read-only and its folder loses the right to write, so an attempt to save
    // there could neither change the file nor put a new one beside it unnoticed.
    QFile::setPermissions(shipped() + name, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(shipped(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QStringList before = Tree(m_root->path() + QStringLiteral("/program"));
    const QByteArray shippedBytes = FileBytes(shipped() + name);
    {
        CGVToolBoxWnd page;
        page.LoadFile(CGVToolBoxWnd::ResolveFile(name));
        QCOMPARE(page.count(), 2);
        // The target is the user's copy even before anything is saved, while the page was read
        // from the shipped file.
        QCOMPARE(page.SaveTarget(), user() + name);
        page.addItem(MakeSymbol(QStringLiteral("Added"), 1));
        page.Save();
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        QCOMPARE(page.FilePath(), user() + name);
        QCOMPARE(CGVToolBoxWnd::ResolveFile(name), user() + name);
        // Added after the save and not saved again, so it can reach the file only through the
        // write at the end of the block.
        page.addItem(MakeSymbol(QStringLiteral("Later"), 1));
    }
    QCOMPARE(Tree(m_root->path() + QStringLiteral("/program")), before);
    QCOMPARE(FileBytes(shipped() + name), shippedBytes);
    CGVToolBoxWnd back;
    back.LoadFile(CGVToolBoxWnd::ResolveFile(name));
    // Two shipped symbols, "Added" from the save and "Later" from the write when the page went.
    QCOMPARE(back.count(), 4);
    QCOMPARE(back.item(3)->text(), QStringLiteral("Later"));
    // Gives the write right back, without which the temporary folder could not remove the file
    // inside.
    QFile::setPermissions(shipped(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// "Save as..." writes the new file, names the toolbox page after it and
// takes it as the page's file: a later "Save" and the write when the page
// goes leave the first file alone.
void tst_ToolBoxFile::saveAsAdoptsTheNewPath()
{
    const QString a = m_root->filePath(QStringLiteral("a.trs"));
    const QString b = m_root->filePath(QStringLiteral("Second page.trs"));
    WritePage(a, 1);
    const QByteArray aBytes = FileBytes(a);
    QToolBox box;
    // On the heap because the toolbox takes over the page. It is deleted by hand below to cause
    // the write at the end while the toolbox still exists.
    auto *page = new CGVToolBoxWnd;
    box.addItem(page, QStringLiteral("a"));
    page->LoadFile(a);
    AnswerFileDialogs(b);
    page->SaveAs();
    QCOMPARE(box.itemText(0), QStringLiteral("Second page"));
    QCOMPARE(page->FilePath(), b);
    // The page was not changed since it was read, so the new file has the same bytes as the first.
    QCOMPARE(FileBytes(b), aBytes);
    page->addItem(MakeSymbol(QStringLiteral("Saved"), 1));
    page->Save();
    QCOMPARE(FileBytes(a), aBytes);
    CGVToolBoxWnd readB;
    readB.LoadFile(b);
    QCOMPARE(readB.count(), 2);
    page->addItem(MakeSymbol(QStringLiteral("At exit"), 1));
    delete page;
    QCOMPARE(FileBytes(a), aBytes);
    // The same page reads the file once more. Reading replaces the symbols, so 3 is what the file
    // holds now: one from the start, "Saved" and "At exit".
    readB.LoadFile(b);
    QCOMPARE(readB.count(), 3);
    QVERIFY(m_messages.isEmpty());
}

// A cancelled "Save as..." or "Open" changes nothing; "Save" of a page
// without a file asks for a name.
void tst_ToolBoxFile::cancelledDialogsChangeNothing()
{
    int asked = 0;
    SetHMIDialogHook([&asked](QDialog &d) {
        if (qobject_cast<QFileDialog *>(&d))
            ++asked;
        return int(QDialog::Rejected);
    });
    CGVToolBoxWnd page;
    FillPage(page);
    page.Save();
    page.SaveAs();
    page.OpenFile();
    // One dialog for each call: Save() asks because the page has no file, the other two ask in any
    // case.
    QCOMPARE(asked, 3);
    QCOMPARE(page.count(), 3);
    QCOMPARE(page.FilePath(), QString());
    QCOMPARE(QDir(m_root->path()).entryList(QDir::Files), QStringList());
}

void tst_ToolBoxFile::writeOnDestruction_data()
{
    QTest::addColumn<QString>("file");    // "good", "damaged", "unreadable" or "none"
    QTest::addColumn<bool>("change");
    QTest::addColumn<int>("written");     // symbols in the file afterwards; -1 the same bytes
    QTest::newRow("unchanged") << "good" << false << -1;
    QTest::newRow("changed") << "good" << true << 3;
    // After a failed read the page does not hold the file's content, so writing its added symbol
    // back would destroy what is still on disk.
    QTest::newRow("damaged file kept") << "damaged" << true << -1;
    QTest::newRow("unreadable file kept") << "unreadable" << true << -1;
    QTest::newRow("new page") << "none" << true << -1;
}

void tst_ToolBoxFile::writeOnDestruction()
{
    QFETCH(QString, file);
    QFETCH(bool, change);
    QFETCH(int, written);
    const QString path = m_root->filePath(QStringLiteral("page.trs"));
    WritePage(path, 2);
    QByteArray bytes = FileBytes(path);
    if (file == QLatin1String("damaged")) {
        // A page without further texts ends in 16 bytes for four null strings, so cutting 9 ends
        // the file inside them, after all symbols.
        bytes.chop(9);
        QVERIFY(WriteBytes(path, bytes));
    }
    // Taken after the damage is written. Equal bytes alone would not reveal a file replaced by an
    // identical new one; a different inode does.
    const quint64 inode = Inode(path);
    {
        CGVToolBoxWnd page;
        if (file == QLatin1String("unreadable")) {
            // A folder by the name cannot be opened as a file; the file
            // is back before the page goes.
            const QString aside = path + QStringLiteral(".aside");
            QVERIFY(QFile::rename(path, aside));
            QVERIFY(QDir().mkdir(path));
            page.LoadFile(path);
            QCOMPARE(page.count(), 0);
            QCOMPARE(page.PageText(0), QStringLiteral("Title"));
            QVERIFY(!page.LoadError().isEmpty());
            QVERIFY(QDir().rmdir(path));
            // With the file back in place, a write at the end of the block could succeed and would
            // be noticed below.
            QVERIFY(QFile::rename(aside, path));
        } else if (file != QLatin1String("none")) {
            page.LoadFile(path);
        }
        if (change)
            page.addItem(MakeSymbol(QStringLiteral("Added"), 1));
    }
    if (file == QLatin1String("damaged") || file == QLatin1String("unreadable")) {
        // Exactly one message, the one for the failed read: the page going away adds none.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains(path));
    }
    else
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
    if (written < 0) {
        QCOMPARE(FileBytes(path), bytes);
        QCOMPARE(Inode(path), inode);
        return;
    }
    CGVToolBoxWnd back;
    back.LoadFile(path);
    QCOMPARE(back.LoadError(), QString());
    QCOMPARE(back.count(), written);
}

void tst_ToolBoxFile::damagedFileLeavesThePage_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("empty file") << "empty";
    // The number after "cut:" keeps that many bytes when positive and drops that many from the end
    // when negative. 3 bytes end inside the table's 4-byte count, and -3 ends inside the last
    // text's length.
    QTest::newRow("ends in the table") << "cut:3";
    QTest::newRow("ends in a symbol") << "cut:-200";
    QTest::newRow("ends in the page texts") << "cut:-3";
    QTest::newRow("symbol count impossible") << "count";
    QTest::newRow("caption longer than the file") << "caption";
    QTest::newRow("icon of an unknown kind") << "iconkey";
}

// A damaged file gives a message and leaves the page's symbols, texts and
// file as they were.
void tst_ToolBoxFile::damagedFileLeavesThePage()
{
    QFETCH(QString, damage);
    const QString good = m_root->filePath(QStringLiteral("good.trs"));
    const QString bad = m_root->filePath(QStringLiteral("bad.trs"));
    WritePage(good, 2);
    QByteArray bytes = FileBytes(good);
    // The empty table's count, then the symbol count; the first symbol's
    // type code and caption follow.
    CGVToolBoxWnd probe;
    probe.LoadFile(good);
    // Builds the table as a save would, because its size is needed to find the symbol count behind
    // it. The cache is emptied before, so that nothing else gets in, and after, so that nothing
    // stays. The check that the file starts with these bytes confirms the result, including the
    // order from last symbol to first.
    const QByteArray table = [&] {
        gfxCache.ClearAll();
        for (int i = probe.count() - 1; i >= 0; --i)
            dynamic_cast<CGVToolBoxItem *>(probe.item(i))->RefreshShape();
        QByteArray t;
        QDataStream s(&t, QIODevice::WriteOnly);
        gfxCache.Serialize(s, 1);
        gfxCache.ClearAll();
        return t;
    }();
    QVERIFY(bytes.startsWith(table));
    // From here the file holds 4 bytes of symbol count, 4 of the first symbol's type code and, at
    // countAt + 8, the caption's length in bytes.
    const int countAt = table.size();
    if (damage == QLatin1String("empty")) {
        bytes.clear();
    } else if (damage.startsWith(QLatin1String("cut:"))) {
        const int n = damage.mid(4).toInt();
        bytes = n > 0 ? bytes.left(n) : bytes.left(bytes.size() + n);
    } else if (damage == QLatin1String("count")) {
        // QDataStream writes the high byte first, so this asks for 16777215 symbols, far more than
        // the file has bytes.
        bytes.replace(countAt, 4, QByteArray::fromHex("00ffffff"));
    } else if (damage == QLatin1String("caption")) {
        // A caption length of 2147483632 bytes, which the reader has to refuse before it relies on
        // it.
        bytes.replace(countAt + 8, 4, QByteArray::fromHex("7ffffff0"));
    } else {
        // The icon's key follows the caption "Pump" and the description.
        const int key = countAt + 8 + 4 + 8 + 4 + 2 * QStringLiteral("Pump description").size();
        // The first two characters of the key, "QP", in two bytes each. This confirms the offset
        // before the next line changes the low byte of the Q and turns the key into an unknown
        // one.
        QCOMPARE(bytes.mid(key + 4, 4), QByteArray::fromHex("00510050"));
        bytes[key + 5] = 'X';
    }
    QVERIFY(WriteBytes(bad, bytes));

    CGVToolBoxWnd page;
    page.LoadFile(good);
    // An unsaved change, so that the comparison would also notice a page that had gone back to its
    // file.
    page.addItem(MakeSymbol(QStringLiteral("Mine"), 1));
    const QByteArray was = PageBytes(page);
    page.LoadFile(bad);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(bad));
    QVERIFY(!page.LoadError().isEmpty());
    QCOMPARE(page.count(), 3);
    QCOMPARE(page.item(2)->text(), QStringLiteral("Mine"));
    QCOMPARE(page.FilePath(), good);
    QCOMPARE(PageBytes(page), was);
}

// A save that cannot write says so and leaves the page's file unchanged.
void tst_ToolBoxFile::failedSaveIsReported()
{
    // A plain file stands where a folder is needed, so neither the folder below it nor the page
    // file can be made.
    const QString blocker = m_root->filePath(QStringLiteral("file"));
    QVERIFY(WriteBytes(blocker, "x"));
    const QString path = blocker + QStringLiteral("/sub/page.trs");
    CGVToolBoxWnd page;
    FillPage(page);
    // Saving directly returns false and sets the error without a message. The single message
    // counted below comes from SaveAs().
    QVERIFY(!page.SaveToFile(path));
    QVERIFY(!page.LoadError().isEmpty());
    AnswerFileDialogs(path);
    page.SaveAs();
    QCOMPARE(m_messages.size(), 1);
    // The path is adopted after a successful write only; the page stays without a file here.
    QCOMPARE(page.FilePath(), QString());
}

// An icon picture stored by file name only would be loaded from that file
// by Qt's own reader; the record reads without it.
void tst_ToolBoxFile::iconFileNamesAreNotFollowed()
{
    const QString png = m_root->filePath(QStringLiteral("elsewhere.png"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QVERIFY(red.save(png));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // A symbol record made by hand: type code, caption, null description, the icon's key and
        // one picture entry. The entry has a null picture (the 0) followed by a file name and a
        // size, the case in which Qt's reader loads the file.
        out << qint32(1000) << QStringLiteral("Named") << QString() << QStringLiteral("QPixmapIconEngine") << qint32(1)
            << qint32(0) << png << QSize(16, 16) << quint32(0) << quint32(1) << qint32(0);
        CGVGroupShape empty;
        gfxCache.ClearAll();
        empty.BuildIndexForProp();
        empty.WriteData(out);
        gfxCache.ClearAll();
    }
    QDataStream in(bytes);
    CGVToolBoxItem symbol;
    symbol.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The whole record is consumed even though the icon is dropped. In a toolbox file the next
    // symbol would otherwise be read from the wrong place.
    QVERIFY(in.atEnd());
    QCOMPARE(symbol.text(), QStringLiteral("Named"));
    QVERIFY(qvariant_cast<QIcon>(symbol.data(Qt::DecorationRole)).availableSizes().isEmpty());
    // Skips 4 bytes of type code, 14 of "Named" and 4 of the null description, which leads to the
    // icon's key. Qt's own reader does find the picture from there, so the empty icon above is not
    // due to a badly made record.
    QDataStream qtOwn(bytes.mid(4 + 14 + 4));
    QIcon followed;
    qtOwn >> followed;
    QVERIFY(!followed.pixmap(16, 16).isNull());
}

// Shapes of a symbol read from a toolbox file, placed on a designer page
// and saved, open in the runtime's reader of page files.
void tst_ToolBoxFile::shapesOpenInTheRuntime()
{
    const QString trs = m_root->filePath(QStringLiteral("symbols.trs"));
    const QString pvg = m_root->filePath(QStringLiteral("Main.pvg"));
    {
        CGVToolBoxWnd page;
        FillPage(page);
        QVERIFY(page.SaveToFile(trs));
    }
    QList<GVPRect> frames;
    {
        CGVToolBoxWnd page;
        page.LoadFile(trs);
        QCOMPARE(page.count(), 3);
        CGVGroupShape *group = dynamic_cast<CGVToolBoxItem *>(page.item(2))->GetGroupShape();
        SymbolDoc doc(800, 600);
        // Taking the first member until none is left moves the shapes to the page in their old
        // order, which the comparison by index below needs.
        while (group->GetCompCount() > 0) {
            CGVDrawShape *shape = group->RemoveObject(0);
            doc.page->InsertObject(shape);
            frames << shape->GetSnapRect();
        }
        QVERIFY(doc.model.SaveDocument(pvg));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel runtime;
    const bool opened = runtime.OpenDocument(pvg);
    // Set back before the result is checked: a failing check leaves the slot at once, and
    // initTestCase() sets the form just once for all slots.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QVERIFY2(opened, qPrintable(runtime.LoadError()));
    CGVPage *shown = runtime.GetPage(0);
    QCOMPARE(shown->count(), 4u);
    for (unsigned long i = 0; i < shown->count(); ++i) {
        // The third symbol has four members, the first three with identifier 3 and the last with
        // 4, so this also checks that their order survived both files.
        QCOMPARE(int(shown->GetObj(i)->GetObjIdentifier()), i < 3 ? 3 : 4);
        QCOMPARE(shown->GetObj(i)->GetSnapRect(), frames.at(int(i)));
    }
}

QTEST_MAIN(tst_ToolBoxFile)
#include "tst_toolboxfile.moc"
