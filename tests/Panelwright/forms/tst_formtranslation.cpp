/*
 * Runs the real translation tools on the .ui files and checks what comes out. One test lets
 * lupdate extract the texts into a .ts file, reads that back and compares each message's context
 * with the class named in the form it came from. The other writes the small German file held in
 * kTs, compiles it with lrelease, builds the forms, and compares their texts with the translator
 * installed and again after its removal. Both write into the same temporary directory under
 * different file names, so neither needs the other to have run first.
 */
#include "formkinds.h"

#include <QtCore/QTranslator>
#include <QtTest/QtTest>

#include <memory>

// The forms as translators see them: lupdate finds every text under its
// dialog's class, and a translation installed at run time shows after
// retranslateUi without changing any list.
namespace {

// GV_SOURCE_DIR has to expand to a string literal, since it is joined with the path at compile
// time.
const QString formsDir = QStringLiteral(GV_SOURCE_DIR "/Panelwright/forms");

// Runs a tool to its end and returns an empty text on success, so a caller only tests for
// emptiness. Failing to start, taking longer than 60 seconds, crashing or exiting with a code
// other than 0 all count as failure. The "(failed)" suffix keeps the result non-empty even when
// the tool wrote nothing to standard error.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" (failed)");
    return QString();
}

struct TsMessage
{
    QString context;
    QString source;
    QStringList files;
};

// Flattens the .ts file into one entry per message. The reader goes through the elements once and
// carries the last context name along, so it depends on the order lupdate writes: name before the
// messages, and locations before the source. A file that can't be opened gives an empty list,
// which the caller's check on the number of messages turns into a failure.
QList<TsMessage> readTs(const QString &path)
{
    QFile file(path);
    QList<TsMessage> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = TsMessage{context, {}, {}};
        } else if (xml.name() == QLatin1String("location")) {
            // Only the bare file name is kept, whatever path the location holds, because
            // formClasses uses bare names as its keys.
            message.files << QFileInfo(xml.attributes().value(QLatin1String("filename")).toString()).fileName();
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
            // The source text completes the entry. A location read after this point would no
            // longer reach the copy in the list.
            out << message;
        }
    }
    return out;
}

// Which class each form file belongs to, read from its <class> element.
QMap<QString, QString> formClasses()
{
    QMap<QString, QString> classes;
    for (const QFileInfo &info : QDir(formsDir).entryInfoList({QStringLiteral("*.ui")})) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("class")) {
                classes[info.fileName()] = xml.readElementText();
                // Stop at the first class element, which names the form itself. Custom widgets
                // declared further down have class elements too and would overwrite the value.
                break;
            }
        }
    }
    return classes;
}

// A fingerprint of the list sizes, one "name:count" per combo box, list and tab widget; a combo
// box cboLink with two entries gives "cboLink:2". Taken before and after a retranslation, two
// equal lists show that no entry was added or lost, whatever the texts became.
QStringList entries(QDialog &dialog)
{
    QStringList counts;
    for (QComboBox *c : dialog.findChildren<QComboBox *>())
        counts << QStringLiteral("%1:%2").arg(c->objectName()).arg(c->count());
    for (QListWidget *l : dialog.findChildren<QListWidget *>())
        counts << QStringLiteral("%1:%2").arg(l->objectName()).arg(l->count());
    for (QTabWidget *t : dialog.findChildren<QTabWidget *>())
        counts << QStringLiteral("%1:%2").arg(t->objectName()).arg(t->count());
    return counts;
}

// Chosen so that a mix-up of contexts shows. "Text" has a different translation in each of two
// dialogs, and "Basic settings" is translated for the network form only, so the serial form has to
// keep the English text. Texts left out here must fall back to the form's own.
const char *const kTs = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>CGVTagEditDlg</name>
  <message><source>Basic</source><translation>Basis</translation></message>
  <message><source>Text</source><translation>Zeichenkette</translation></message>
  <message><source>Change Ratio：</source><translation>Umrechnung：</translation></message>
  <message><source>Z</source><translation>Zett</translation></message>
</context>
<context><name>CHMIValueTypeDlg</name>
  <message><source>Text</source><translation>Texte</translation></message>
</context>
<context><name>CGVNewProjectDlg</name>
  <message><source>Custom</source><translation>Eigene</translation></message>
  <message><source>...</source><translation>Wählen</translation></message>
</context>
<context><name>CGVVarManagerDlg</name>
  <message><source>Global variable</source><translation>Globale Variable</translation></message>
</context>
<context><name>CGVNewNetDlg</name>
  <message><source>Basic settings</source><translation>Grundeinstellungen</translation></message>
  <message><source>IP：</source><translation>Adresse：</translation></message>
</context>
</TS>
)";

} // namespace

class tst_FormTranslation : public QObject
{
    Q_OBJECT

private slots:
    void lupdateContexts();
    void installedTranslation();

private:
    // Holds forms.ts, de.ts and de.qm, and is deleted together with the test object.
    QTemporaryDir m_dir;
};

void tst_FormTranslation::lupdateContexts()
{
    const QMap<QString, QString> classes = formClasses();
    // A lower bound, so forms can be added freely. Without it a wrong directory would give an
    // empty map, and the loops over the classes would pass with nothing to check.
    QVERIFY(classes.size() >= 16);
    QStringList files;
    for (const QString &name : classes.keys())
        files << QDir(formsDir).filePath(name);
    const QString ts = m_dir.filePath(QStringLiteral("forms.ts"));
    const QString failed = run(QStringLiteral(GV_LUPDATE), QStringList(files) << QStringLiteral("-ts") << ts);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    const QList<TsMessage> messages = readTs(ts);
    QVERIFY(messages.size() > 200);
    QSet<QString> contexts;
    for (const TsMessage &m : messages) {
        QVERIFY2(!m.files.isEmpty(), qPrintable(m.source));
        // A file that is not in the map yields an empty class name, which differs from the context
        // and so fails here as well.
        for (const QString &file : m.files)
            QVERIFY2(classes.value(file) == m.context, qPrintable(QStringLiteral("%1 in %2 under %3").arg(m.source, file, m.context)));
        contexts << m.context;
    }
    // The opposite direction: a form that contributed no message at all would go unnoticed in the
    // loop above.
    for (const QString &cls : classes)
        QVERIFY2(contexts.contains(cls), qPrintable(cls));

    // The Chinese texts and full-width colons come out intact.
    auto has = [&](const QString &context, const QString &source) {
        for (const TsMessage &m : messages) {
            if (m.context == context && m.source == source)
                return true;
        }
        return false;
    };
    QVERIFY(has(QStringLiteral("CGVTagEditDlg"), QString::fromUtf8("\u53d8\u6bd4")));
    QVERIFY(has(QStringLiteral("CGVTagEditDlg"), QStringLiteral("Positive offset text")));
    QVERIFY(has(QStringLiteral("CGVTagEditDlg"), QStringLiteral("Negative offset text")));
    QVERIFY(has(QStringLiteral("CGVTagEditDlg"), QString::fromUtf8("Change Ratio\uff1a")));
    QVERIFY(has(QStringLiteral("CGVNewNetDlg"), QString::fromUtf8("IP\uff1a")));
    // The value type "Text" is asked for in both dialogs that list it.
    QVERIFY(has(QStringLiteral("CGVTagEditDlg"), QStringLiteral("Text")));
    QVERIFY(has(QStringLiteral("CHMIValueTypeDlg"), QStringLiteral("Text")));
    // The project-level forms, each under its own dialog.
    QVERIFY(has(QStringLiteral("CHMIProjectUploadDialog"), QStringLiteral("Upload location;")));
    QVERIFY(has(QStringLiteral("CGVProjectSetDlg"), QStringLiteral("Master Server")));
    QVERIFY(has(QStringLiteral("CHMIOutputDlg"), QStringLiteral("Master Server")));
    QVERIFY(has(QStringLiteral("CGVPageSetDlg"), QStringLiteral("Tiles")));
    QVERIFY(has(QStringLiteral("CHMIUserSetDlg"), QStringLiteral("Operator")));
    QVERIFY(has(QStringLiteral("CHMIProjectScreenSetDlg"), QStringLiteral("X")));
    QVERIFY(has(QStringLiteral("CGVProjSetDlg"), QStringLiteral("Autoconnect line")));
    QVERIFY(has(QStringLiteral("CHMIProjectDownloadDialog"), QStringLiteral("192.168.1.10")));
    QVERIFY(has(QStringLiteral("CHMIExportDlg"), QStringLiteral("File name:")));
    // The operator help, byte for byte, under each form that shows it.
    for (const char *cls : {"CHMIBlinkSetDlg", "CHMIRotateSetDlg", "CHMITagExpressDlg", "CHMIAnimateSetDlg", "CHMISubCondiDlg"})
        QVERIFY2(has(QLatin1String(cls), QStringLiteral(EXPRESSION_HELP)), cls);
    // The page tool forms keep their blanks and rich text.
    QVERIFY(has(QStringLiteral("CHMIFindInFilesDlg"), QStringLiteral("Find what? ")));
    QVERIFY(has(QStringLiteral("CHMIReplaceInFilesDlg"), QStringLiteral(" with:")));
    QVERIFY(has(QStringLiteral("CHMISearchDlg"), QStringLiteral("Input text to find...")));
    QVERIFY(has(QStringLiteral("CHMICustomPropDlg"), QStringLiteral("color")));
    QVERIFY(has(QStringLiteral("CHMReportDlg"), QStringLiteral("Day Total")));
    QVERIFY(has(QStringLiteral("CHMIColorThemeDlg"), QStringLiteral("Line primitives")));
    QVERIFY(has(QStringLiteral("ColorPickerWidget"), QStringLiteral("Color Picker")));
    QVERIFY(has(QStringLiteral("XYZ_TextEditor"), QStringLiteral("Align jusify")));
    // The editor's title and font sizes are not for translators; "6" is asked
    // for once, as the size box's current text.
    int sixes = 0;
    for (const TsMessage &m : messages) {
        if (m.context != QLatin1String("XYZ_TextEditor"))
            continue;
        QVERIFY2(m.source != QLatin1String("Form"), "title");
        bool number = false;
        // Any source text that reads as a number is suspect. "Align jusify" doesn't convert and
        // passes, "6" is counted, and a "12" would end the test with that text as the message.
        const int size = m.source.toInt(&number);
        if (number && size == 6)
            ++sixes;
        else
            QVERIFY2(!number, qPrintable(m.source));
    }
    QCOMPARE(sixes, 1);
}

void tst_FormTranslation::installedTranslation()
{
    const QString ts = m_dir.filePath(QStringLiteral("de.ts"));
    const QString qm = m_dir.filePath(QStringLiteral("de.qm"));
    QFile file(ts);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kTs);
    // Closing writes out the buffered bytes; lrelease is a separate process and reads the file
    // from disk.
    file.close();
    const QString failed = run(QStringLiteral(GV_LRELEASE), {ts, QStringLiteral("-qm"), qm});
    QVERIFY2(failed.isEmpty(), qPrintable(failed));

    // The forms are built before the translator exists, so they start with their source texts. The
    // vector owns them, and before[i] belongs to built[i]; both must be filled in the same loop.
    std::vector<std::unique_ptr<BuiltForm>> built;
    QList<QStringList> before;
    for (const FormKind &f : forms()) {
        built.emplace_back(f.make());
        before << entries(built.back()->dialog);
    }
    // Finds a built form by its object name. qFatal ends the program, so there is no path on which
    // the lambda would lack a result.
    auto form = [&](const char *cls) -> QDialog & {
        for (auto &b : built) {
            if (b->dialog.objectName() == QLatin1String(cls))
                return b->dialog;
        }
        qFatal("no form %s", cls);
    };

    // Declared after the forms, so it is destroyed before them. Its destructor also uninstalls it,
    // which matters when a failed check leaves the function early.
    QTranslator translator;
    QVERIFY(translator.load(qm));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Installing a translator doesn't rewrite texts that are already set; they change only when
    // they are looked up again.
    for (auto &b : built)
        b->Retranslate();

    QDialog &tag = form("CGVTagEditDlg");
    auto *tabs = tag.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("Basis"));
    // kTs has no entry for "data", so the source text has to show through.
    QCOMPARE(tabs->tabText(1), QStringLiteral("data"));
    QCOMPARE(tag.findChild<QComboBox *>(QStringLiteral("comboBox"))->itemText(0), QStringLiteral("Zeichenkette"));
    QCOMPARE(tag.findChild<QLabel *>(QStringLiteral("label_49"))->text(), QString::fromUtf8("Umrechnung\uff1a"));
    QCOMPARE(tag.findChild<QComboBox *>(QStringLiteral("comboSafe"))->itemText(26), QStringLiteral("Zett"));
    // The blank first entry must stay blank under a translation, while entry 26 of the same box
    // changes from "Z".
    QCOMPARE(tag.findChild<QComboBox *>(QStringLiteral("comboSafe"))->itemText(0), QString());
    QCOMPARE(form("CHMIValueTypeDlg").findChild<QListWidget *>(QStringLiteral("listTag"))->item(1)->text(), QStringLiteral("Texte"));
    QDialog &project = form("CGVNewProjectDlg");
    QCOMPARE(project.findChild<QComboBox *>(QStringLiteral("comboBox"))->itemText(10), QStringLiteral("Eigene"));
    // The two "..." buttons of this form share one message, so both must change, the custom
    // ColorButton as well as the plain push button.
    QCOMPARE(project.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->text(), QStringLiteral("Wählen"));
    QCOMPARE(project.findChild<QPushButton *>(QStringLiteral("btnDir"))->text(), QStringLiteral("Wählen"));
    QCOMPARE(form("CGVVarManagerDlg").findChild<QListWidget *>(QStringLiteral("listType"))->item(1)->text(),
             QStringLiteral("Globale Variable"));
    QDialog &net = form("CGVNewNetDlg");
    QCOMPARE(net.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), QStringLiteral("Grundeinstellungen"));
    QCOMPARE(net.findChild<QLabel *>(QStringLiteral("label_10"))->text(), QString::fromUtf8("Adresse\uff1a"));
    // The serial form's "Basic settings" has its own context.
    QCOMPARE(form("CGVNewComDlg").findChild<QTabWidget *>(QStringLiteral("tabWidget"))->tabText(0), QStringLiteral("Basic settings"));
    for (int i = 0; i < int(built.size()); ++i)
        QCOMPARE(entries(built[i]->dialog), before[i]);

    // Without the translation the next retranslateUi shows the form's texts.
    QCoreApplication::removeTranslator(&translator);
    for (auto &b : built)
        b->Retranslate();
    // The tabs pointer taken earlier is still good, because retranslating sets texts on the
    // existing widgets and doesn't create new ones.
    QCOMPARE(tabs->tabText(0), QStringLiteral("Basic"));
    QCOMPARE(tag.findChild<QComboBox *>(QStringLiteral("comboBox"))->itemText(0), QStringLiteral("Text"));
    QCOMPARE(project.findChild<ColorButton *>(QStringLiteral("btnCanvasColor"))->text(), QStringLiteral("..."));
    for (int i = 0; i < int(built.size()); ++i)
        QCOMPARE(entries(built[i]->dialog), before[i]);
}

// The class is declared in a .cpp file, so its generated .moc has to be included below the class
// definition; without it the Q_OBJECT members would be missing at link time.
QTEST_MAIN(tst_FormTranslation)
#include "tst_formtranslation.moc"
