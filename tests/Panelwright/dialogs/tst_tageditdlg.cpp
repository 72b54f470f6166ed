/*
 * Works the tag editor through its own widgets under Qt Test and checks what ends up in the
 * project, the settings store and the dialog itself. The static helpers build a small project,
 * open the editor for a new or an existing tag and move between its pages. A test then types,
 * presses OK and calls AddTags or StoreTag itself, because OK merely validates the entries and,
 * for real-time tags, stores the batch count. All tests share m_drive, which records the message
 * texts and answers the boxes; it is started once and moved on before each test or data row, so an
 * answer has to be set before the click that raises the question.
 */
#include "dialogdriver.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/cgvnewcomdlg.h"
#include "Panelwright/dialogs/cgvnewnetdlg.h"
#include "Panelwright/dialogs/cgvtageditdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <memory>

// The tag editor as the variable manager runs it: filled, typed into, OK or
// Cancel; judged by the tags it makes and their five texts.
class tst_TagEditDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Holds state across tests: messages collects what the boxes said and messageAnswer is the
    // button used to close them. The tests compare messages with exact lists, so they depend on
    // init() having moved the driver on first.
    DialogDriver m_drive;

    // Appends a device with the same port text whatever its type, so a "COM" device made here
    // still carries TCP-style settings. That is enough for these tests, which look at the device's
    // name and protocol key and not at its port.
    static void addDevice(CWorkSpaceObj &project, const QString &name, const QString &type = QStringLiteral("TCP-IP"))
    {
        auto *o = new DeviceInfoObject;
        // The number is taken before the insert, so the first device gets 1, the second 2 and so
        // on.
        o->m_nID = project.Devices().list().size() + 1;
        o->m_strText2 = type;
        o->m_strName = name;
        o->m_strPortSettings = QStringLiteral("127.0.0.1|502|0|0");
        project.Devices().insert(o);
    }

    // Puts a real-time tag (m_nKind 0) into the project and returns the pointer, so a test can set
    // further texts on it before an editor loads it. Both name fields get the same value, as the
    // editor itself leaves them.
    static CGVParamObj *addTag(CWorkSpaceObj &project, const QString &id, const QString &name)
    {
        auto *tag = new CGVParamObj;
        tag->m_strIDText = id;
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_nKind = 0;
        project.AddParam(tag);
        return tag;
    }

    // The pages the manager removes before it shows the editor.
    static void removeManagerPages(CGVTagEditDlg &d) { d.RemoveManagerPages(); }

    // The editor as New makes it: batch offered, three pages removed.
    static std::unique_ptr<CGVTagEditDlg> openNew(CWorkSpaceObj &project)
    {
        // The editor keeps working on the project it is given, so callers declare the project
        // before the editor; locals are destroyed in reverse order and the editor goes first.
        std::unique_ptr<CGVTagEditDlg> d(new CGVTagEditDlg(&project));
        // Set before UpdateData and show, so that the editor is already in its batch form when its
        // controls are filled. The Modify path leaves this flag alone, and there the count field
        // is hidden.
        d->m_bBatch = true;
        d->setWindowTitle(QStringLiteral("New"));
        d->UpdateData();
        removeManagerPages(*d);
        d->show();
        // Only a warning is given here: QVERIFY expands to a plain return, which does not compile
        // in a function that returns a value. A test using an editor that never came up fails at
        // its own checks.
        if (!QTest::qWaitForWindowExposed(d.get()))
            qWarning("editor not exposed");
        return d;
    }

    // The editor as Modify shows the tag, the manager's pages removed unless
    // kept; whether it came up.
    static bool showModify(CGVTagEditDlg &d, CGVParamObj *tag, bool removePages = true)
    {
        d.setWindowTitle(QStringLiteral("Modify"));
        // Loading comes before the manager's pages are removed. modifyRemovedPagesKeepTexts takes
        // pages away before it calls this helper, so the editor has to cope with either order.
        d.LoadTag(tag);
        if (removePages)
            removeManagerPages(d);
        // Showing matters to the tests that ask isVisible() after a refused OK: a dialog that was
        // never shown would fail them for the wrong reason.
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    static void page(CGVTagEditDlg &d, const QString &title)
    {
        // Finds the page by its title and clicks the middle of its tab, as a user would. A title
        // that matches no tab clicks nothing and reports nothing, so a test that depends on the
        // page has to check it, as alarmPageGivesLimits does.
        auto *tabs = DialogDriver::child<QTabWidget>(d, "tabWidget");
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title)
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        }
    }

    // Connects the tag to the device and fills the register fields.
    static void connectIO(CGVTagEditDlg &d, const QString &device, const QString &area, const QString &address,
                          const QString &offset = QStringLiteral("0"), const QString &type = QString())
    {
        page(d, QStringLiteral("IO interface"));
        // This click toggles the box, so the helper may run once per new editor; a second call
        // would disconnect the tag again.
        DialogDriver::click(d, "chkIsIOConnect");
        // The device has to be chosen before the area and the type, because a change of device
        // refills the area list and sets both boxes back to that device's defaults. An empty
        // argument leaves the box as it is.
        if (!device.isEmpty())
            DialogDriver::choose(d, "cboDeviceName", device);
        if (!area.isEmpty())
            DialogDriver::choose(d, "cboRegisterSection", area);
        if (!type.isEmpty())
            DialogDriver::choose(d, "cboIODataType", type);
        // Typed even when the text is no number, so a test can hand in "abc" and see how OK deals
        // with it.
        DialogDriver::type(d, "editRegisterAddress", address);
        DialogDriver::type(d, "editAddressOffset", offset);
    }

    // Returns the entries in the order of the box, so a comparison with a list checks the order as
    // well as the contents.
    static QStringList items(CGVTagEditDlg &d, const char *combo)
    {
        auto *box = DialogDriver::child<QComboBox>(d, combo);
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    static QString current(CGVTagEditDlg &d, const char *combo)
    {
        return DialogDriver::child<QComboBox>(d, combo)->currentText();
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip the test functions, so nothing runs without
        // a directory for the settings and project files.
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
    }
    // Qt Test calls this before every test function and also before every data row, so no row sees
    // the messages of the row before it.
    void init() { m_drive.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    // On the Alarm page of an analog tag each field is labelled with what
    // it sets, once, in the designer's language: the text an alarm is
    // raised with and the limit it is raised at.
    void alarmFieldsSayWhatTheySet()
    {
        CWorkSpaceObj project;
        auto d = openNew(project);
        QCOMPARE(d->m_nMode, 2);
        // The grid is found through one field's parent, and the loop below expects all twelve
        // fields in it. A field moved to another layout is caught there by its missing position.
        auto *grid = DialogDriver::child<QWidget>(*d, "editAlarmHShow")->parentWidget()->findChild<QGridLayout *>();
        QVERIFY(grid);
        const QList<QPair<const char *, QString>> fields = {
            {"editAlarmHShow", "High alarm text"},       {"editAlarmHValue", "High limit"},
            {"editAlarmHHShow", "High-high alarm text"}, {"editAlarmHHValue", "High-high limit"},
            {"editAlarmLShow", "Low alarm text"},        {"editAlarmLValue", "Low limit"},
            {"editAlarmLLShow", "Low-low alarm text"},   {"editAlarmLLValue", "Low-low limit"},
            {"editAlarmPOffsetShow", "Positive offset text"}, {"editAlarmPOffsetValue", "Positive offset"},
            {"editAlarmNOffsetShow", "Negative offset text"}, {"editAlarmNOffsetValue", "Negative offset"},
        };
        // Gathers the label texts to show at the end that no two fields share one.
        QStringList labels;
        for (const auto &field : fields) {
            QWidget *edit = DialogDriver::child<QWidget>(*d, field.first);
            // The column starts at -1 and stays there if the field is not in the grid. Column 0 is
            // refused as well, since nothing can stand to its left.
            int row = -1, column = -1, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(edit), &row, &column, &rows, &columns);
            QVERIFY2(column > 0, field.first);
            // The label is expected directly left of its field. A spacer or another kind of widget
            // in that cell gives a null cast, which the next check reports with the field's name.
            auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, column - 1)->widget());
            QVERIFY2(label, field.first);
            QCOMPARE(label->text(), field.second);
            labels << label->text();
        }
        // A text used twice would shrink the list below the twelve fields.
        labels.removeDuplicates();
        QCOMPARE(labels.size(), fields.size());
    }

    // No devices: no protocol, no lists; a real-time tag is accepted without
    // range check or question and added with the initial texts.
    void noDevicesNewTag()
    {
        CWorkSpaceObj project;
        auto d = openNew(project);
        QCOMPARE(d->windowTitle(), QStringLiteral("New"));
        QCOMPARE(d->m_strProtocol, QString());
        QVERIFY(items(*d, "cboDeviceName").isEmpty());
        QVERIFY(items(*d, "cboRegisterSection").isEmpty());
        QVERIFY(items(*d, "cboIODataType").isEmpty());
        // The same value is found in alarmFieldsSayWhatTheySet before any choice is made; the tag
        // added below comes out as "Analog".
        QCOMPARE(d->m_nMode, 2);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Flow"));
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        QVERIFY(m_drive.messages.isEmpty());
        // Accepting the dialog and making the tags are two steps. The returned list holds the new
        // tags, which by then are in the project too.
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 1);
        QCOMPARE(project.Params().size(), 1);
        const CGVParamObj *t = added.at(0);
        // With no tags in the project the numbering starts at 1.
        QCOMPARE(t->m_strIDText, QStringLiteral("io.group0.1"));
        QCOMPARE(t->m_strTagName, QStringLiteral("Flow"));
        QCOMPARE(t->m_strName, QStringLiteral("Flow"));
        QCOMPARE(t->m_strSignalClass, QStringLiteral("Analog"));
        QCOMPARE(t->m_strDefDescription, QStringLiteral("Description"));
        QCOMPARE(t->m_strUnit, QStringLiteral("mA"));
        QCOMPARE(t->m_strIOConnect, QString());
        QCOMPARE(t->m_strAlarm, QString());
        QCOMPARE(t->m_strArchive, QString());
        // The two characters are the stored form of "read only"; modifyKeepsTexts shows the
        // English words being turned into them. The text has five comma-separated fields, of which
        // three are empty here.
        QCOMPARE(t->m_strFunction, QString::fromUtf8("\u53ea\u8bfb,,,0,1"));
        QCOMPARE(t->m_strText11, QStringLiteral("Global"));
        // The value type follows comboBox, which this test leaves untouched. Other tests get 0 for
        // "bool", 2 for "int" and 4 for "double".
        QCOMPARE(t->m_Value.nKind, 1);
        QCOMPARE(t->m_nKind, 0);
        QCOMPARE(t->m_nNumber58, 1);
        QCOMPARE(t->m_dMaxValue, 100.0);
        // The count is stored for a single tag too, not just for a real batch.
        QCOMPARE(DialogDriver::stored("batchnum").toString(), QStringLiteral("1"));
    }

    // Choosing devices sets the key and the area and type lists.
    void deviceChoiceFillsAreas()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("S7_200_1"), QStringLiteral("COM"));
        addDevice(project, QStringLiteral("FX2N_1"), QStringLiteral("COM"));
        addDevice(project, QStringLiteral("ModbusRTU_2"), QStringLiteral("COM"));
        addDevice(project, QStringLiteral("IEC101_1"));
        auto d = openNew(project);
        // Nothing has been chosen yet: the first device is already selected when the editor opens.
        // The key comes from the start of the device's name, so "S7_200_1" gives "S7" although its
        // type is "COM".
        QCOMPARE(d->m_strProtocol, QStringLiteral("S7"));
        QCOMPARE(items(*d, "cboRegisterSection"), (QStringList{"V", "I", "Q", "M", "T", "C", "HC", "AI", "AQ"}));
        page(*d, QStringLiteral("IO interface"));
        DialogDriver::click(*d, "chkIsIOConnect");
        QVERIFY(DialogDriver::choose(*d, "cboDeviceName", QStringLiteral("FX2N_1")));
        QCOMPARE(d->m_strProtocol, QStringLiteral("FX2N"));
        QCOMPARE(items(*d, "cboRegisterSection"), (QStringList{"X", "Y", "M", "S", "D", "T", "C16", "C32"}));
        // The selected area is the device's default and not the first entry, which would be "X".
        QCOMPARE(current(*d, "cboRegisterSection"), QStringLiteral("S"));
        QCOMPARE(items(*d, "cboIODataType").size(), 12);
        QCOMPARE(current(*d, "cboIODataType"), QStringLiteral("Word16"));
        // Moves the type away from its default on purpose. Without this the check for "Word16"
        // after the next change of device would pass even if nothing had been set back.
        QVERIFY(DialogDriver::choose(*d, "cboIODataType", QStringLiteral("Float")));
        QVERIFY(DialogDriver::choose(*d, "cboDeviceName", QStringLiteral("ModbusRTU_2")));
        QCOMPARE(items(*d, "cboRegisterSection"), (QStringList{"DO", "DI", "AO", "AI"}));
        QCOMPARE(current(*d, "cboRegisterSection"), QStringLiteral("AO"));
        QCOMPARE(current(*d, "cboIODataType"), QStringLiteral("Word16"));
        // An unknown key keeps the lists but is the key now.
        QVERIFY(DialogDriver::choose(*d, "cboDeviceName", QStringLiteral("IEC101_1")));
        QCOMPARE(d->m_strProtocol, QStringLiteral("IEC101"));
        // These are still the four areas of the Modbus device chosen before, since the key
        // "IEC101" brings no lists of its own.
        QCOMPARE(items(*d, "cboRegisterSection"), (QStringList{"DO", "DI", "AO", "AI"}));
    }

    // The range check on OK, for the first and the last tag of a batch.
    void addressRange_data()
    {
        // Each row gives a device name, an area, the two address texts, the batch size and the one
        // message expected. The address that counts is the register address plus the offset, and
        // for a batch also the steps up to the last tag.
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("S7 V top") << "S7_200_1" << "V" << "10239" << "0" << 1 << "";
        // 10239 is allowed by itself, but 10239 + 1 = 10240 lies past the top, so it is the sum
        // that is checked.
        QTest::newRow("S7 V top + offset") << "S7_200_1" << "V" << "10239" << "1" << 1 << "Ip address is not within[0,10239]";
        QTest::newRow("S7 HC") << "S7_200_1" << "HC" << "6" << "0" << 1 << "Ip address is not within[0,5]";
        // The lower bound is checked too: this area starts at 9, so 5 is refused although it is
        // positive.
        QTest::newRow("FX2N S below 9") << "FX2N" << "S" << "5" << "0" << 1 << "Ip address is not within[9,999]";
        QTest::newRow("FX2N S 9") << "FX2N" << "S" << "9" << "0" << 1 << "";
        QTest::newRow("FX2N C32 100") << "FX2N" << "C32" << "100" << "0" << 1 << "Ip address is not within[200,255]";
        QTest::newRow("FX2N X 177") << "FX2N" << "X" << "177" << "0" << 1 << "";
        QTest::newRow("FX2N Y 178") << "FX2N" << "Y" << "178" << "0" << 1 << "Ip address is not within[0,177]";
        QTest::newRow("AO 65535") << "ModbusTCP" << "AO" << "65535" << "0" << 1 << "";
        QTest::newRow("AO 65536") << "ModbusTCP" << "AO" << "65536" << "0" << 1 << "Ip address is not within[0,65535]";
        // 10 - 20 = -10. Both entries are whole numbers, so the refusal is about the range and not
        // about the form of the text.
        QTest::newRow("negative sum") << "ModbusTCP" << "DI" << "10" << "-20" << 1 << "Ip address is not within[0,65535]";
        // Text that is no number gets its own message naming the field, ahead of the range check.
        QTest::newRow("letters") << "ModbusTCP" << "AO" << "abc" << "0" << 1 << "\"Register address\" is not a whole number.";
        // A key without areas has no range to check against, so even 999999 passes. The empty area
        // keeps connectIO from choosing one.
        QTest::newRow("unknown key") << "IEC101_1" << "" << "999999" << "0" << 1 << "";
        // With the default interval of 1 the second tag lands on 65534 + 1 = 65535, the last
        // address allowed.
        QTest::newRow("batch ends at top") << "ModbusTCP" << "AO" << "65534" << "0" << 2 << "";
        // The first tag fits at 65535 but the second would need 65536, so the whole batch is
        // refused.
        QTest::newRow("batch from top") << "ModbusTCP" << "AO" << "65535" << "0" << 2 << "Ip address is not within[0,65535]";
        // Eleven tags take ten steps: 10230 + 10 = 10240, one past the top.
        QTest::newRow("batch past S7 V") << "S7_200_1" << "V" << "10230" << "0" << 11 << "Ip address is not within[0,10239]";
        // Not bound to the device: the idle "S" at 0 is no address.
        QTest::newRow("FX2N, not connected") << "FX2N" << "" << "" << "" << 1 << "";
    }
    void addressRange()
    {
        QFETCH(QString, device);
        QFETCH(QString, area);
        QFETCH(QString, address);
        QFETCH(QString, offset);
        QFETCH(int, count);
        QFETCH(QString, message);
        CWorkSpaceObj project;
        addDevice(project, device);
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Level"));
        DialogDriver::type(*d, "editBatchNum", QString::number(count));
        // An empty address stands for a tag that is not connected. The check in the other branch
        // makes sure the idle area is "S", whose range starts at 9, so a check made by mistake on
        // an unconnected tag would show up as a refusal.
        if (!address.isEmpty())
            connectIO(*d, device, area, address, offset);
        else
            QCOMPARE(current(*d, "cboRegisterSection"), QStringLiteral("S"));
        // Set ahead of OK, because the batch question is raised and answered while the click is
        // being handled. Rows with a count of 1 never use it.
        m_drive.messageAnswer = QMessageBox::Yes;
        const int result = DialogDriver::ok(*d);
        if (message.isEmpty()) {
            QCOMPARE(result, int(QDialog::Accepted));
            // A batch of two or more asks once; a single tag asks nothing.
            QCOMPARE(m_drive.messages.size(), count > 1 ? 1 : 0); // the batch question
            const QList<CGVParamObj *> added = d->AddTags();
            QCOMPARE(added.size(), count);
            // The IO text is filled exactly when the tag was connected.
            QCOMPARE(added.at(0)->m_strIOConnect.isEmpty(), address.isEmpty());
        } else {
            QVERIFY(d->isVisible());
            // The whole list is compared, so in the batch rows this also shows that the range is
            // checked before the batch question: a refused batch never asks.
            QCOMPARE(m_drive.messages, QStringList{message});
            // The count is written on acceptance, so after a refusal the store still has no value
            // for it.
            QVERIFY(!DialogDriver::stored("batchnum").isValid());
            QCOMPARE(DialogDriver::child<QLineEdit>(*d, "editRegisterAddress")->text(), address);
        }
    }

    // A refused OK names the field and the reason, keeps every entry and
    // writes nothing.
    void badInputWritesNothing_data()
    {
        // "field" is the object name of the control to spoil, "text" what is typed into it and
        // "named" a part of the message that must appear.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("empty name") << "editVariableName" << "" << "\"Name\" is empty";
        // Spaces alone count as empty, so the name is judged without them.
        QTest::newRow("blank name") << "editVariableName" << "  " << "\"Name\" is empty";
        QTest::newRow("digit first") << "editVariableName" << "1Level" << "start with a letter";
        QTest::newRow("plus sign") << "editVariableName" << "Level+1" << "holds \"+\"";
        QTest::newRow("equals sign") << "editVariableName" << "a=b" << "holds \"=\"";
        QTest::newRow("taken name") << "editVariableName" << "Taken" << "\"Name\" is taken";
        QTest::newRow("batch zero") << "editBatchNum" << "0" << "\"Batch Total\"";
        QTest::newRow("batch letters") << "editBatchNum" << "ten" << "\"Batch Total\"";
        QTest::newRow("batch empty") << "editBatchNum" << "" << "\"Batch Total\"";
        QTest::newRow("initial letters") << "lineEditInit" << "x1" << "\"Initial value\" is not a number";
        // The maximum is changed, but the message speaks of the minimum, which now lies above -1.
        QTest::newRow("maximum below minimum") << "editMax" << "-1" << "\"Minimum\" exceeds";
        // The IO text is a list of fifteen fields split at commas. A ratio of "1,5" would make it
        // sixteen and push every later field one place on, and a text with the wrong count is not
        // parsed when the tag is loaded.
        QTest::newRow("comma in IO scale") << "editIOScale" << "1,5" << "\"Change Ratio\" holds \",\"";
        QTest::newRow("comma in IO initial") << "editIOInitValue" << "0,1" << "\"Initial value (IO)\" holds \",\"";
        QTest::newRow("device address letters") << "editDeviceAddress" << "one" << "\"device address\"";
        // The interval plays a part from the second tag on, which is why the test uses a batch of
        // three for this row.
        QTest::newRow("interval letters") << "editRegisterSpace" << "two" << "\"Register interval\"";
    }
    void badInputWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Taken"));
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Level"));
        DialogDriver::type(*d, "editBatchNum", field == QLatin1String("editRegisterSpace") ? "3" : "1");
        // The tag is connected with good values first, so that the IO fields are checked at all
        // and the one spoiled below is the only reason to refuse.
        connectIO(*d, QStringLiteral("ModbusTCP"), QStringLiteral("AO"), QStringLiteral("100"));
        page(*d, QStringLiteral("Basic"));
        // These three fields are on the IO page, which has to be in front before they can be typed
        // into; the other fields are reached from "Basic".
        if (field == QLatin1String("editIOScale") || field == QLatin1String("editIOInitValue")
            || field == QLatin1String("editDeviceAddress"))
            page(*d, QStringLiteral("IO interface"));
        // The temporary byte array lives until the end of the full statement, so its pointer stays
        // valid during the call. It must not be kept in a variable of its own.
        DialogDriver::type(*d, field.toLatin1().constData(), text);
        DialogDriver::click(*d, "btnOk");
        QVERIFY(d->isVisible());
        // Exactly one message: OK stops at the first bad entry, and in the interval row the batch
        // question is not reached.
        QCOMPARE(m_drive.messages.size(), 1);
        QVERIFY2(m_drive.messages.at(0).contains(named), qPrintable(m_drive.messages.at(0)));
        QCOMPARE(DialogDriver::child<QLineEdit>(*d, field.toLatin1().constData())->text(), text);
        // The one tag left is "Taken" from the setup.
        QCOMPARE(project.Params().size(), 1);
        QVERIFY(!DialogDriver::stored("batchnum").isValid());
        DialogDriver::click(*d, "btnCancel");
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // In the designer's own lookup names are exact, but the runtime takes
    // "TAKEN" for "Taken": such a name is refused all the same.
    void nameTheRuntimeConfusesIsTaken()
    {
        CWorkSpaceObj::SetDesignerForms(true);
        // The switch is static and would carry over into later tests. The guard sets it back even
        // when a failed QVERIFY returns early.
        auto restore = qScopeGuard([] { CWorkSpaceObj::SetDesignerForms(false); });
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Taken"));
        // Shows that the exact lookup does not find the name, so the refusal below must come from
        // a comparison that ignores case.
        QVERIFY(!project.FindParamByName(QStringLiteral("TAKEN")));
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("TAKEN"));
        DialogDriver::type(*d, "editBatchNum", "1");
        connectIO(*d, QStringLiteral("ModbusTCP"), QStringLiteral("AO"), QStringLiteral("100"));
        page(*d, QStringLiteral("Basic"));
        DialogDriver::click(*d, "btnOk");
        QVERIFY(d->isVisible());
        QCOMPARE(m_drive.messages.size(), 1);
        QVERIFY2(m_drive.messages.at(0).contains(QLatin1String("\"Name\" is taken")), qPrintable(m_drive.messages.at(0)));
        QCOMPARE(project.Params().size(), 1);
        DialogDriver::click(*d, "btnCancel");
    }

    // The batch: names from the manager's last row, identifiers after the
    // largest in the project, addresses stepping by the interval.
    void batchAdd()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        // The largest number comes first and "9" would sort after "15" as text, so a search that
        // takes the last tag or compares strings would not arrive at 16.
        addTag(project, QStringLiteral("io.group0.15"), QStringLiteral("A"));
        addTag(project, QStringLiteral("io.group0.9"), QStringLiteral("B"));
        auto d = openNew(project);
        // Names and identifiers are numbered apart: the row's 4 leads to the names Temp5 to Temp7,
        // while the identifiers go on from 15.
        d->SetLastRowTagID(QStringLiteral("io.group0.4"));
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Temp"));
        DialogDriver::type(*d, "editBatchNum", QStringLiteral("3"));
        DialogDriver::type(*d, "editRegisterSpace", QStringLiteral("2"));
        QVERIFY(DialogDriver::choose(*d, "comboBox", QStringLiteral("int")));
        connectIO(*d, QStringLiteral("ModbusTCP"), QStringLiteral("AO"), QStringLiteral("100"));

        // No: the editor stays open and nothing is stored.
        m_drive.messageAnswer = QMessageBox::No;
        DialogDriver::click(*d, "btnOk");
        QVERIFY(d->isVisible());
        // The full text is compared, including the line ends, so a change in the wording of the
        // question has to be made here as well.
        QCOMPARE(m_drive.messages, QStringList{QStringLiteral(
                                       "Add new variables in batches:\r\nType-Real Time;\r\nAdd once--3A;\r\n"
                                       "Data type--int\r\nAre you sure? Please cancel.")});
        QVERIFY(!DialogDriver::stored("batchnum").isValid());

        m_drive.messageAnswer = QMessageBox::Yes;
        // The same editor is accepted with nothing typed again, which shows that answering No kept
        // the entries.
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        QCOMPARE(DialogDriver::stored("batchnum").toString(), QStringLiteral("3"));
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 3);
        QStringList names, ids, addresses;
        for (const CGVParamObj *t : added) {
            names << t->m_strName;
            ids << t->m_strIDText;
            // The register address is the tenth field of the IO text, index 9 when counted from 0.
            addresses << t->m_strIOConnect.section(QLatin1Char(','), 9, 9);
            QCOMPARE(t->m_Value.nKind, 2);
        }
        QCOMPARE(names, (QStringList{"Temp5", "Temp6", "Temp7"}));
        QCOMPARE(ids, (QStringList{"io.group0.16", "io.group0.17", "io.group0.18"}));
        // Each tag steps by the interval: 100, 100 + 2 and 100 + 4.
        QCOMPARE(addresses, (QStringList{"100", "102", "104"}));
        QCOMPARE(added.at(0)->m_strIOConnect,
                 QString::fromUtf8("1,0,0,ModbusTCP,\u8bfb\u5199,1,,AO,,100,0,Word16,1,0,-1"));
        // Two tags from the setup and three from the batch.
        QCOMPARE(project.Params().size(), 5);
    }

    // Global: no question, no stored count; the batch still adds every tag.
    void globalBatchAsksNothing()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("FX2N"));
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("G"));
        QVERIFY(DialogDriver::choose(*d, "comboType", QStringLiteral("Global")));
        // Ten is more than one, so a real-time tag would raise the question here. No answer is
        // prepared, since a global tag is not expected to ask.
        DialogDriver::type(*d, "editBatchNum", QStringLiteral("10"));
        QVERIFY(DialogDriver::choose(*d, "comboBox", QStringLiteral("bool")));
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        QVERIFY(m_drive.messages.isEmpty());
        QVERIFY(!DialogDriver::stored("batchnum").isValid());
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 10);
        // m_nKind is 1 for a global tag, where real-time tags have 0.
        QCOMPARE(added.at(0)->m_nKind, 1);
        QCOMPARE(added.at(0)->m_Value.nKind, 0);
        // No last row was given, so the numbers start at 1 and the tenth name ends in 10.
        QCOMPARE(added.at(9)->m_strName, QStringLiteral("G10"));
    }

    // Modify: the tag's texts are parsed into the controls and rebuilt
    // unchanged; its own name is no clash; either text set reads.
    void modifyKeepsTexts_data()
    {
        // The columns with "After" hold what StoreTag must write. The alarm has none, because it
        // either returns as it was or ends up empty.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("io");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("ioAfter");
        QTest::addColumn<QString>("saveAfter");
        QTest::addColumn<QString>("dataAfter");
        // The stored words for read and write, read only, write only, saving at intervals and
        // saving on the hour. The editor accepts these or their English forms and always writes
        // these.
        const QString rw = QString::fromUtf8("\u8bfb\u5199");
        const QString ro = QString::fromUtf8("\u53ea\u8bfb");
        const QString wo = QString::fromUtf8("\u53ea\u5199");
        const QString cycle = QString::fromUtf8("\u5468\u671f\u5b58\u76d8");
        const QString hour = QString::fromUtf8("\u6574\u70b9\u5b58\u76d8");
        // A complete IO text of fifteen fields; %1 takes the access word, so the same text serves
        // both word sets.
        const QString io = QStringLiteral("1,0,0,FX2N,%1,3,,D,,200,5,Float,2.5,0,-1");
        QTest::newRow("analog, stored texts")
            << "Analog" << io.arg(wo)
            << "1,Offset warning,H,HH,L,LL,P,N,500,Show only,10,20,-10,-20,5,6,2"
            << QStringLiteral("1,1,%1,60,1,90,10").arg(cycle) << QStringLiteral("%1,9,1,0,1").arg(wo)
            << io.arg(wo) << QStringLiteral("1,1,%1,60,1,90,10").arg(cycle) << QStringLiteral("%1,9,1,0,1").arg(wo);
        // The English words go in and the stored words come out: "read only", "Save on the hour"
        // and "Read Write" are each replaced, while the numbers around them stay. The alarm text
        // keeps its English.
        QTest::newRow("digital, English texts")
            << "Digital" << io.arg(QStringLiteral("read only"))
            << "1,Displacement warning,Trip,off,on,0,1,3,Show only"
            << "1,0,Save on the hour,5,0,0,0" << "Read Write,,,0,1"
            << io.arg(ro) << QStringLiteral("1,0,%1,5,0,0,0").arg(hour) << QStringLiteral("%1,,,0,1").arg(rw);
        // Four fields instead of fifteen, two instead of seventeen, and so on. Such texts are
        // ignored as a whole, so the controls keep their defaults: no IO, alarm or archive text,
        // and the data text of a new tag.
        QTest::newRow("wrong counts are not parsed")
            << "Analog" << "1,0,0,FX2N" << "1,Offset warning" << "1,1" << "a,b"
            << "" << "" << QStringLiteral("%1,,,0,1").arg(ro);
    }
    void modifyKeepsTexts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, io);
        QFETCH(QString, alarm);
        QFETCH(QString, save);
        QFETCH(QString, data);
        QFETCH(QString, ioAfter);
        QFETCH(QString, saveAfter);
        QFETCH(QString, dataAfter);
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        // The tag's device is the second in the list, so selecting it has to be the work of
        // LoadTag; the first would be selected anyway.
        addDevice(project, QStringLiteral("FX2N"), QStringLiteral("COM"));
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.3"), QStringLiteral("Pump"));
        tag->m_strSignalClass = kind;
        tag->m_strIOConnect = io;
        tag->m_strAlarm = alarm;
        tag->m_strArchive = save;
        tag->m_strFunction = data;
        // 4 is "double". This and the values below differ from a new tag's, so a field that was
        // reset instead of kept would be noticed.
        tag->m_Value.nKind = 4;
        tag->m_dInitValue = 1.5;
        tag->m_dMinValue = -2;
        tag->m_dMaxValue = 1e7;
        tag->m_nNumber58 = 0;
        CGVTagEditDlg d(&project);
        QVERIFY(showModify(d, tag));
        // The field shows the number in short form. The later comparison with 1e7 shows that this
        // text also reads back to the same value.
        QCOMPARE(DialogDriver::child<QLineEdit>(d, "editMax")->text(), QStringLiteral("1e+07"));
        QCOMPARE(current(static_cast<CGVTagEditDlg &>(d), "comboBox"), QStringLiteral("double"));
        QCOMPARE(DialogDriver::ok(d), int(QDialog::Accepted));
        QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('\n')));
        d.StoreTag(tag);
        QCOMPARE(tag->m_strIOConnect, ioAfter);
        // In the row with the wrong counts ioAfter is empty and the broken alarm text is dropped
        // as well; in the others the alarm returns unchanged.
        QCOMPARE(tag->m_strAlarm, ioAfter.isEmpty() ? QString() : alarm);
        QCOMPARE(tag->m_strArchive, saveAfter);
        QCOMPARE(tag->m_strFunction, dataAfter);
        QCOMPARE(tag->m_strName, QStringLiteral("Pump"));
        QCOMPARE(tag->m_Value.nKind, 4);
        QCOMPARE(tag->m_dInitValue, 1.5);
        QCOMPARE(tag->m_dMinValue, -2.0);
        QCOMPARE(tag->m_dMaxValue, 1e7);
        QCOMPARE(tag->m_nNumber58, 0);
        // StoreTag writes into the existing tag and adds none.
        QCOMPARE(project.Params().size(), 1);
    }

    // A stored device that is gone: the first device stays with its
    // defaults; the stored area only where its list has it.
    void storedDeviceGone()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Old"));
        tag->m_strSignalClass = QStringLiteral("Analog");
        // Names a device that the project does not have, and an area, "V", that is missing from
        // the Modbus list.
        tag->m_strIOConnect = QStringLiteral("1,0,0,S7_200_9,x,1,,V,,12,0,Float,1,0,-1");
        CGVTagEditDlg d(&project);
        d.LoadTag(tag);
        QCOMPARE(current(d, "cboDeviceName"), QStringLiteral("ModbusTCP"));
        // "V" is not among DO, DI, AO and AI, so the default "AO" stays. "Float" and the address
        // 12 fit the new device and are taken over, as the next two checks show.
        QCOMPARE(current(d, "cboRegisterSection"), QStringLiteral("AO"));
        QCOMPARE(current(d, "cboIODataType"), QStringLiteral("Float"));
        QCOMPARE(DialogDriver::child<QLineEdit>(d, "editRegisterAddress")->text(), QStringLiteral("12"));
    }

    // Modify: a name kept from before the rules is no refusal; a new name
    // meets them.
    void modifyOldNames_data()
    {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed"); // empty: kept
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::newRow("minus kept") << "Pump-1" << "" << "";
        QTest::newRow("digit first kept") << "2ndPump" << "" << "";
        // The project already holds another tag called "Twin", so the clash exists before the
        // editor opens. As the name is not changed, it is accepted.
        QTest::newRow("duplicate kept") << "Twin" << "" << "";
        QTest::newRow("renamed with minus") << "Pump-1" << "Pump-2" << "holds \"-\"";
        QTest::newRow("renamed to a digit") << "Pump" << "3Pump" << "start with a letter";
        QTest::newRow("renamed to a taken name") << "Pump" << "Twin" << "\"Name\" is taken";
        QTest::newRow("renamed well") << "Pump-1" << "Pump2" << "";
    }
    void modifyOldNames()
    {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        CWorkSpaceObj project;
        // The other tag whose name the rows clash with.
        addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Twin"));
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.2"), old);
        tag->m_strSignalClass = QStringLiteral("Analog");
        CGVTagEditDlg d(&project);
        QVERIFY(showModify(d, tag));
        // Leaving the field alone is what makes the name count as kept; the rules are applied once
        // the text differs from the tag's own.
        if (!typed.isEmpty())
            DialogDriver::type(d, "editVariableName", typed);
        const int result = DialogDriver::ok(d);
        if (message.isEmpty()) {
            QCOMPARE(result, int(QDialog::Accepted));
            QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('\n')));
            d.StoreTag(tag);
            QCOMPARE(tag->m_strName, typed.isEmpty() ? old : typed);
            // A rename has to reach both name fields, or a lookup by one of them would still find
            // the old name.
            QCOMPARE(tag->m_strTagName, tag->m_strName);
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(m_drive.messages.size(), 1);
            QVERIFY2(m_drive.messages.at(0).contains(message), qPrintable(m_drive.messages.at(0)));
            // A refused name must not touch the tag, which StoreTag alone writes to.
            QCOMPARE(tag->m_strName, old);
        }
    }

    // The pages the manager removes cannot be corrected, so what the tag
    // brought there is not refused on OK and goes back unchanged; shown,
    // the same entries are checked.
    void modifyRemovedPagesKeepTexts_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("pages removed") << true;
        QTest::newRow("pages shown") << false;
    }
    void modifyRemovedPagesKeepTexts()
    {
        QFETCH(bool, removed);
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Flow"));
        // The ninth field is the rated value. "rated" is no number, so with the page in view OK
        // has to refuse it.
        const QString alarm = QStringLiteral("1,Offset warning,H,HH,L,LL,P,N,rated,Show only,10,20,-10,-20,5,6,2");
        // The fourth field is empty where a new tag has 0. A text rebuilt from the controls could
        // differ there, so an exact match shows that the loaded text itself went back.
        const QString data = QString::fromUtf8("\u53ea\u8bfb,,,,1");
        tag->m_strSignalClass = QStringLiteral("Analog");
        tag->m_strAlarm = alarm;
        tag->m_strFunction = data;
        CGVTagEditDlg d(&project);
        if (removed) {
            // "data", "Alarm" and "Other" out of sight.
            d.RemoveTab(1);
            // Each removal moves the later pages down by one. Once page 1 is gone, the pages that
            // began at 3 and 4 are both removed at index 2; in another order the numbers would be
            // wrong.
            d.RemoveTab(2);
            d.RemoveTab(2);
        }
        // The last argument keeps the helper from removing the manager's pages on top, so "pages
        // shown" really has all of them in view.
        QVERIFY(showModify(d, tag, false));
        const int result = DialogDriver::ok(d);
        if (removed) {
            QCOMPARE(result, int(QDialog::Accepted));
            QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('\n')));
            d.StoreTag(tag);
            QCOMPARE(tag->m_strAlarm, alarm);
            QCOMPARE(tag->m_strFunction, data);
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(m_drive.messages.size(), 1);
            // The message names the field at fault, which the user can reach in this row because
            // its page is still there.
            QVERIFY2(m_drive.messages.at(0).contains(QStringLiteral("\"Rated Value\" is not a number")),
                     qPrintable(m_drive.messages.at(0)));
        }
    }

    // What the dialogs make is what the project file keeps: saved, read
    // back and saved again, byte for byte.
    void projectRoundTrip()
    {
        CWorkSpaceObj project;
        // A serial and a network device as their dialogs make them.
        {
            // The inner block ends both dialogs before the tag editor opens, so the editor is
            // built on a device list that is complete.
            CGVNewComDlg com(&project);
            com.show();
            QVERIFY(DialogDriver::choose(com, "comboDevice", QStringLiteral("FX2N")));
            QVERIFY(DialogDriver::choose(com, "cboStopbit", QStringLiteral("1.5")));
            DialogDriver::type(com, "editRemotePort", QStringLiteral("7"));
            QCOMPARE(DialogDriver::ok(com), int(QDialog::Accepted));
            // As with the tag editor, OK accepts and a separate call stores. With -1 each dialog
            // adds a device instead of replacing one, and the list is expected to hold two in the
            // end.
            com.Save(-1);
            CGVNewNetDlg net(&project);
            net.show();
            // A host name is typed instead of a numeric address, and it has to come through the
            // file as text.
            DialogDriver::type(net, "editIpAddress", QStringLiteral("plc-2"));
            DialogDriver::type(net, "editPort", QStringLiteral("1502"));
            QCOMPARE(DialogDriver::ok(net), int(QDialog::Accepted));
            net.Save(-1);
        }
        auto d = openNew(project);
        // A name outside Latin-1 is an ordinary name to the editor, and it tests the encoding of
        // the project file.
        DialogDriver::type(*d, "editVariableName", QString::fromUtf8("\u6db2\u4f4d"));
        connectIO(*d, QStringLiteral("ModbusTCP"), QStringLiteral("AO"), QStringLiteral("7"));
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        d->AddTags();
        const QString first = m_dir.filePath(QStringLiteral("first.dcp"));
        const QString second = m_dir.filePath(QStringLiteral("second.dcp"));
        QVERIFY(project.SaveDocument(first));
        CWorkSpaceObj again;
        // On failure the project's own error text is printed, so the log says why the file could
        // not be read.
        QVERIFY2(again.OpenDocument(first), qPrintable(again.LastError()));
        // Checked before the loop, which takes both entries by index.
        QCOMPARE(again.Devices().list().size(), 2);
        for (int i = 0; i < 2; ++i) {
            const DeviceInfoObject *was = project.Devices().list().at(i);
            const DeviceInfoObject *is = again.Devices().list().at(i);
            QCOMPARE(is->m_nKind, was->m_nKind);
            QCOMPARE(is->m_nID, was->m_nID);
            QCOMPARE(is->m_strText2, was->m_strText2);
            QCOMPARE(is->m_strName, was->m_strName);
            QCOMPARE(is->m_strProtocol, was->m_strProtocol);
            QCOMPARE(is->m_nNumber11, was->m_nNumber11);
            QCOMPARE(is->m_strPortSettings, was->m_strPortSettings);
        }
        // The 1.5 stop bits chosen above stand in the fourth field. Comparing with a literal
        // catches a mistake that both projects would share and the loop would therefore miss.
        QCOMPARE(again.Devices().list().at(0)->m_strPortSettings, QStringLiteral("COM1|9600|8|1.5|No Check|50"));
        QCOMPARE(again.Devices().list().at(0)->m_strProtocol, QStringLiteral("FxProtocol"));
        QCOMPARE(again.Devices().list().at(1)->m_strPortSettings, QStringLiteral("plc-2|1502|0|0"));
        QCOMPARE(again.Params().size(), 1);
        const CGVParamObj *t = again.Params().at(0);
        const CGVParamObj *o = project.Params().at(0);
        QCOMPARE(t->m_strIOConnect, o->m_strIOConnect);
        QCOMPARE(t->m_strFunction, o->m_strFunction);
        QCOMPARE(t->m_strName, QString::fromUtf8("\u6db2\u4f4d"));
        QVERIFY(again.SaveDocument(second));
        QFile a(first), b(second);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Comparing the bytes also covers whatever the field checks above leave out, such as the
        // order of the entries or a default that changes on reading.
        QCOMPARE(b.readAll(), a.readAll());
    }

    // The stored count, as configparser reads the INI file.
    void batchCountInIni()
    {
        CWorkSpaceObj project;
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Speed"));
        DialogDriver::type(*d, "editBatchNum", QStringLiteral("4"));
        // Four tags raise the batch question, and without Yes the count would not be stored.
        m_drive.messageAnswer = QMessageBox::Yes;
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        QProcess python;
        // A reader other than the one that wrote the file proves the section and key names. The
        // path goes in as an argument, so it needs no quoting inside the script.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import configparser,sys\n"
                                     "c=configparser.ConfigParser()\n"
                                     "c.read(sys.argv[1])\n"
                                     "print(c['General']['batchnum'])"),
                      DesignerSettings::UserStorePath()});
        // False if the interpreter does not start or takes longer than ten seconds, so the test
        // needs python3 at that path.
        QVERIFY(python.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("4"));
        // The next editor starts from it.
        auto next = openNew(project);
        // AddTags was never called here, which shows that OK alone stores the count.
        QCOMPARE(next->GetBatchCount(), QStringLiteral("4"));
    }

    // Where the kind is chosen the editor says what the runtime does with
    // the value; "Memory" makes a real-time tag without a device keep it,
    // stored as the demo's tags have it, and read back into the box.
    void simulationIsSaid_data()
    {
        // "said" is a piece of the note expected once the choices are made, and "io" the IO text
        // that the tag must carry afterwards.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("memory");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("io");
        QTest::newRow("real time without a device is simulated") << "Real Time" << false << "simulated" << "";
        QTest::newRow("real time in memory keeps its value") << "Real Time" << true << "memory: keeps" << "memory";
        QTest::newRow("global keeps its value") << "Global" << false << "Global: keeps" << "";
    }
    void simulationIsSaid()
    {
        QFETCH(QString, kind);
        QFETCH(bool, memory);
        QFETCH(QString, said);
        QFETCH(QString, io);
        CWorkSpaceObj project;
        auto d = openNew(project);
        auto *note = DialogDriver::child<QLabel>(*d, "labelKindNote");
        QVERIFY(note && note->isVisible());
        // Before any choice the editor stands at a real-time tag without a device, so the note
        // starts with the simulated case in all rows.
        QVERIFY2(note->text().contains(QStringLiteral("simulated")), qPrintable(note->text()));
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Pump"));
        QVERIFY(DialogDriver::choose(*d, "comboType", kind));
        if (memory) {
            // The box is on the IO page and has to be in view to be clicked; the test then returns
            // to "Basic", where the kind is chosen.
            page(*d, QStringLiteral("IO interface"));
            auto *box = DialogDriver::child<QCheckBox>(*d, "chkIsSelfVariable");
            QVERIFY(box->isVisible() && box->isEnabled());
            DialogDriver::click(*d, "chkIsSelfVariable");
            QVERIFY(box->isChecked());
            page(*d, QStringLiteral("Basic"));
        }
        // Read again after the choices: the note has to follow both the kind and the box while the
        // editor is open.
        QVERIFY2(note->text().contains(said, Qt::CaseInsensitive), qPrintable(note->text()));
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.at(0)->m_strIOConnect, io);
        // A tag is simulated when it is real time and not in memory. A global tag has an empty IO
        // text too, so that text alone does not decide it.
        QCOMPARE(added.at(0)->IsSimulated(), kind == QLatin1String("Real Time") && !memory);

        // Modify shows it again and keeps it.
        CGVTagEditDlg again(&project);
        QVERIFY(showModify(again, added.at(0)));
        // "memory" is a single word and not a list of fifteen fields, so loading has to recognise
        // it apart from the rule that drops texts with a wrong count.
        QCOMPARE(DialogDriver::child<QCheckBox>(again, "chkIsSelfVariable")->isChecked(), memory);
        QCOMPARE(DialogDriver::ok(again), int(QDialog::Accepted));
        again.StoreTag(added.at(0));
        QCOMPARE(added.at(0)->m_strIOConnect, io);
    }

    // A tag on a device is read from it: "Memory" is not offered, and the
    // note says where the value comes from.
    void deviceTagIsNotMemory()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("ModbusTCP"));
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Level"));
        connectIO(*d, QStringLiteral("ModbusTCP"), QStringLiteral("AO"), QStringLiteral("3"));
        // Connecting the tag disables the box, so a tag cannot be both on a device and in memory.
        QVERIFY(!DialogDriver::child<QCheckBox>(*d, "chkIsSelfVariable")->isEnabled());
        QVERIFY(DialogDriver::child<QLabel>(*d, "labelKindNote")->text().contains(QStringLiteral("IO device")));
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 1);
        QVERIFY(added.at(0)->m_strIOConnect.startsWith(QStringLiteral("1,0,0,ModbusTCP,")));
    }

    // The Alarm page stays in the manager's editor; what it is given is
    // stored as the alarm text and as the switches and limits the runtime
    // checks. Modes the runtime cannot raise are not offered.
    void alarmPageGivesLimits_data()
    {
        // Each row chooses a tag kind, a value type and an alarm mode, types at most one limit,
        // and lists the switches and limits the tag should then have.
        QTest::addColumn<QString>("dataKind");
        QTest::addColumn<QString>("valueType");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("field"); // the limit typed
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("switches"); // ll, l, h, hh on
        QTest::addColumn<double>("highLimit");
        QTest::addColumn<double>("highHighLimit");
        QTest::addColumn<double>("lowLimit");
        // The limits stay at the page's defaults (1000, 10000, -1000,
        // -10000) but for the one typed.
        QTest::newRow("upper limit") << "Analog" << "double" << "Exceeded upper limit alarm" << "editAlarmHValue"
                                     << "50" << "h" << 50.0 << 10000.0 << -1000.0;
        // Just the switch that belongs to the mode is on. The high limit stays at its default of
        // 1000 although the typed high-high limit of 60 is lower.
        QTest::newRow("upper upper limit") << "Analog" << "int" << "Alarm above upper limit" << "editAlarmHHValue"
                                           << "60" << "hh" << 1000.0 << 60.0 << -1000.0;
        QTest::newRow("lower limit") << "Analog" << "float" << "Lower limit warning" << "editAlarmLValue" << "5"
                                     << "l" << 1000.0 << 10000.0 << 5.0;
        // This mode turns on all four switches at once; the three limits not typed keep the page's
        // defaults.
        QTest::newRow("every limit") << "Analog" << "double" << "Line crossing warning" << "editAlarmHValue" << "70"
                                     << "ll,l,h,hh" << 70.0 << 10000.0 << -1000.0;
        // A digital tag's low limit holds the runtime's edge: 0 rising, 1
        // falling, 2 either.
        QTest::newRow("digital either edge") << "Digital" << "bool" << "Displacement warning" << "" << "" << ""
                                             << 100.0 << 150.0 << 2.0;
        // A digital alarm sets none of the four limit switches, so the low limit is free to carry
        // the edge, here 1. The high limits come out as 100 and 150 and not as the analog page's
        // 1000 and 10000.
        QTest::newRow("digital falling edge") << "Digital" << "bool" << "Negative displacement alarm" << "" << ""
                                              << "" << 100.0 << 150.0 << 1.0;
        QTest::newRow("digital rising edge") << "Digital" << "bool" << "Positive displacement alarm" << "" << ""
                                             << "" << 100.0 << 150.0 << 0.0;
    }
    void alarmPageGivesLimits()
    {
        QFETCH(QString, dataKind);
        QFETCH(QString, valueType);
        QFETCH(QString, mode);
        QFETCH(QString, field);
        QFETCH(QString, limit);
        QFETCH(QString, switches);
        QFETCH(double, highLimit);
        QFETCH(double, highHighLimit);
        QFETCH(double, lowLimit);
        CWorkSpaceObj project;
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Temp"));
        QVERIFY(DialogDriver::choose(*d, "comboBox", valueType));
        QVERIFY(DialogDriver::choose(*d, "cboDataType", dataKind));
        page(*d, QStringLiteral("Alarm"));
        // page() says nothing when a title is missing, so this makes sure the Alarm page is really
        // in front and was not removed.
        QCOMPARE(DialogDriver::child<QTabWidget>(*d, "tabWidget")->currentWidget()->objectName(),
                 QStringLiteral("tabAlarm"));
        DialogDriver::click(*d, "checkIsAlarm");
        const bool digital = dataKind == QLatin1String("Digital");
        // Digital and analog tags have separate mode boxes, so the one that belongs to the chosen
        // data kind has to be used.
        QVERIFY(DialogDriver::choose(*d, digital ? "cboAlarmMode" : "cboAIAlarmMode", mode));
        if (!digital) {
            // The offset and rated-value modes are stepped over.
            QVERIFY(!DialogDriver::choose(*d, "cboAIAlarmMode", QStringLiteral("Offset warning")));
            QVERIFY(!DialogDriver::choose(*d, "cboAIAlarmMode", QStringLiteral("Fixed value alarm")));
            // Chosen once more, because the two attempts above may have moved the selection on
            // their way past the modes that are not offered.
            QVERIFY(DialogDriver::choose(*d, "cboAIAlarmMode", mode));
            DialogDriver::type(*d, field.toLatin1().constData(), limit);
        }
        QCOMPARE(DialogDriver::ok(*d), int(QDialog::Accepted));
        QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('\n')));
        const QList<CGVParamObj *> added = d->AddTags();
        QCOMPARE(added.size(), 1);
        const CGVParamObj *tag = added.at(0);
        // The alarm text begins with the switch and the mode as shown in the box.
        QVERIFY(tag->m_strAlarm.startsWith(QStringLiteral("1,") + mode + QLatin1Char(',')));
        QVERIFY(tag->m_bWarning);
        // For the digital rows the list is empty; skipping empty parts keeps a lone empty string
        // out of it. The comparison below is by whole entries, so "ll" does not count as "l".
        const QStringList on = switches.split(QLatin1Char(','), Qt::SkipEmptyParts);
        QCOMPARE(tag->m_bWarningLowLow, on.contains(QStringLiteral("ll")));
        QCOMPARE(tag->m_bWarningLow, on.contains(QStringLiteral("l")));
        QCOMPARE(tag->m_bWarningHigh, on.contains(QStringLiteral("h")));
        QCOMPARE(tag->m_bWarningHighHigh, on.contains(QStringLiteral("hh")));
        QCOMPARE(tag->m_dLowValue, lowLimit);
        QCOMPARE(tag->m_dHighValue, highLimit);
        QCOMPARE(tag->m_dHighHighValue, highHighLimit);
    }

    // An alarm the runtime would check otherwise than the page shows is
    // refused: edges need a bool tag, limits a number.
    void alarmOfTheWrongValueTypeIsRefused_data()
    {
        // Both rows pair a data kind with a value type that the other kind would need.
        QTest::addColumn<QString>("dataKind");
        QTest::addColumn<QString>("valueType");
        QTest::newRow("digital alarm on an int") << "Digital" << "int";
        QTest::newRow("analog alarm on a bool") << "Analog" << "bool";
    }
    void alarmOfTheWrongValueTypeIsRefused()
    {
        QFETCH(QString, dataKind);
        QFETCH(QString, valueType);
        CWorkSpaceObj project;
        auto d = openNew(project);
        DialogDriver::type(*d, "editVariableName", QStringLiteral("Pump"));
        QVERIFY(DialogDriver::choose(*d, "comboBox", valueType));
        QVERIFY(DialogDriver::choose(*d, "cboDataType", dataKind));
        page(*d, QStringLiteral("Alarm"));
        DialogDriver::click(*d, "checkIsAlarm");
        // The result is ignored because the dialog is meant to stay open, which the next line
        // checks.
        DialogDriver::ok(*d);
        QVERIFY(d->isVisible());
        QCOMPARE(m_drive.messages.size(), 1);
        QVERIFY2(m_drive.messages.at(0).contains(QStringLiteral("alarm needs")), qPrintable(m_drive.messages.at(0)));
        QVERIFY(project.Params().isEmpty());
    }

    // Limits the runtime checks that the page does not show are kept by a
    // Modify that leaves the page alone, and replaced when it is changed.
    void modifyKeepsLimitsThePageDoesNotShow()
    {
        CWorkSpaceObj project;
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Level"));
        // The tag has switches and limits but no alarm text. The page reads the text, so it opens
        // with the alarm off although the tag has one.
        tag->m_strSignalClass = QStringLiteral("Analog");
        tag->m_Value.nKind = 4;
        tag->m_bWarning = true;
        tag->m_bWarningHigh = true;
        tag->m_bWarningHighHigh = true;
        tag->m_dHighValue = 80;
        tag->m_dHighHighValue = 95;
        {
            CGVTagEditDlg d(&project);
            QVERIFY(showModify(d, tag));
            // Changes something away from the Alarm page, so the store has real work to do while
            // the alarm is left alone.
            DialogDriver::type(d, "editDescription", QStringLiteral("tank level"));
            QCOMPARE(DialogDriver::ok(d), int(QDialog::Accepted));
            d.StoreTag(tag);
        }
        QCOMPARE(tag->m_strDefDescription, QStringLiteral("tank level"));
        QVERIFY(tag->m_bWarning && tag->m_bWarningHigh && tag->m_bWarningHighHigh);
        QCOMPARE(tag->m_dHighValue, 80.0);
        {
            // Now the page is used: ticking the box and choosing a mode replaces the whole set.
            // High stays on with 85, and high-high, which the mode does not cover, goes off.
            CGVTagEditDlg d(&project);
            QVERIFY(showModify(d, tag));
            page(d, QStringLiteral("Alarm"));
            DialogDriver::click(d, "checkIsAlarm");
            QVERIFY(DialogDriver::choose(d, "cboAIAlarmMode", QStringLiteral("Exceeded upper limit alarm")));
            DialogDriver::type(d, "editAlarmHValue", QStringLiteral("85"));
            QCOMPARE(DialogDriver::ok(d), int(QDialog::Accepted));
            d.StoreTag(tag);
        }
        QVERIFY(tag->m_bWarning && tag->m_bWarningHigh && !tag->m_bWarningHighHigh);
        QCOMPARE(tag->m_dHighValue, 85.0);
        {
            // The second pass stored an alarm text, so the box opens ticked and this click clears
            // it. An alarm switched off by hand removes the text and the switches, unlike one that
            // was never touched.
            CGVTagEditDlg d(&project);
            QVERIFY(showModify(d, tag));
            page(d, QStringLiteral("Alarm"));
            DialogDriver::click(d, "checkIsAlarm");
            QCOMPARE(DialogDriver::ok(d), int(QDialog::Accepted));
            d.StoreTag(tag);
        }
        QVERIFY(tag->m_strAlarm.isEmpty());
        QVERIFY(!tag->m_bWarning && !tag->m_bWarningHigh);
    }

    // Modify is not headed as an addition and has no batch: neither the
    // count nor its label is shown.
    void modifyIsNotNew()
    {
        CWorkSpaceObj project;
        CGVParamObj *tag = addTag(project, QStringLiteral("io.group0.1"), QStringLiteral("Level"));
        CGVTagEditDlg d(&project);
        QVERIFY(showModify(d, tag));
        QCOMPARE(d.windowTitle(), QStringLiteral("Modify"));
        QCOMPARE(DialogDriver::child<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Modify variable"));
        QVERIFY(!DialogDriver::child<QLineEdit>(d, "editBatchNum")->isVisible());
        QVERIFY(!DialogDriver::child<QLabel>(d, "label_57")->isVisible());
        // The counterpart in the New form: it proves that the two widgets can be visible, so the
        // checks above do not pass merely because they are never shown.
        auto n = openNew(project);
        QCOMPARE(DialogDriver::child<QGroupBox>(*n, "groupBox")->title(), QStringLiteral("Add variable"));
        QVERIFY(DialogDriver::child<QLineEdit>(*n, "editBatchNum")->isVisible());
        QVERIFY(DialogDriver::child<QLabel>(*n, "label_57")->isVisible());
    }
};

// Supplies main with an application object and runs the slots above. The class is declared in a
// source file, so the generated moc code has to be included after it for Q_OBJECT to link.
QTEST_MAIN(tst_TagEditDlg)
#include "tst_tageditdlg.moc"
