/*
 * Each test builds a project in memory, opens the device manager on it, drives it with mouse
 * events and then compares the project's device records with what was entered. Dialogs opened from
 * the manager are answered by handlers: a test puts a lambda in m_drive.answers before the click
 * that opens the dialog, the lambda reads or fills the fields and returns the result code, and the
 * test checks the outcome once the click returns. In the lists of the manager row 0 is the "New"
 * entry, so stored devices start at row 1. The device type chooser is shown directly and needs no
 * handler.
 */
#include "dialogdriver.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/dialogs/cgvdevicelistdlg.h"
#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"
#include "Panelwright/dialogs/cgvnewcomdlg.h"
#include "Panelwright/dialogs/cgvnewnetdlg.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/lindreltime.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/pollingdevice.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeView>

#include <memory>

// The device manager with its serial and TCP/IP device dialogs, and the
// device type chooser, driven by keys and clicks.
class tst_DeviceDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One driver serves the whole run: initTestCase starts it and init moves it on before each
    // row. A handler has to be in answers before the action that opens its dialog; shown and
    // messages are read afterwards.
    DialogDriver m_drive;

    // A copy of a device record by value, so that values taken before a dialog ran can be compared
    // with the same record after it. The members must stay in the order in which fieldsOf lists
    // them, because it fills the struct by position.
    struct Fields
    {
        int id, kind;
        QString type, name;
        int frameLen;
        QString protocol, link;
        int state, period, ctrl;
        bool commission;
        int remotePort;
        QString ports;
    };

    // Ties the numbered members of the record to readable names: m_strText2 is the type,
    // m_nNumber4 the frame length, m_strText6 the link, m_nNumber7 the state, m_nNumber8 the
    // period and m_nNumber11 the remote port. Two neighbours of one type swapped here would still
    // compile and would make the comparisons check the wrong values.
    static Fields fieldsOf(const DeviceInfoObject *o)
    {
        return {o->m_nID,        o->m_nKind,    o->m_strText2, o->m_strName,  o->m_nNumber4,
                o->m_strProtocol, o->m_strText6, o->m_nNumber7, o->m_nNumber8, o->m_nNumber9,
                o->m_bFlag10,    o->m_nNumber11, o->m_strPortSettings};
    }

    // Puts a device into the project without any dialog, so a test can start from a stored
    // definition. The raw pointer goes into the project's device list; tests use the returned one
    // to read or adjust the record and do not delete it.
    static DeviceInfoObject *addDevice(CWorkSpaceObj &project, const QString &type, const QString &name,
                                       const QString &ports, int id = 0)
    {
        auto *o = new DeviceInfoObject;
        o->m_nID = id;
        o->m_strText2 = type;
        o->m_strName = name;
        o->m_nNumber4 = 64;
        // The protocol text is the part of the name before the first underscore: "ModbusRTU_2"
        // gives "ModbusRTU". A model that has an underscore itself would be cut short, "S7_200" to
        // "S7", so this helper suits only names whose model has none.
        o->m_strProtocol = name.section(QLatin1Char('_'), 0, 0);
        o->m_strText6 = QStringLiteral("Main link");
        o->m_nNumber8 = 50;
        o->m_strPortSettings = ports;
        project.Devices().insert(o);
        return o;
    }

    static QListView *deviceList(CGVDeviceManagerDlg &m)
    {
        return DialogDriver::child<QListView>(m, "listViewCommunicationDevice");
    }

    // Reads the texts from the model rather than from the painted view, so the result does not
    // depend on the list having been laid out. The "New" entry comes first, then the devices of
    // the chosen category.
    static QStringList entries(CGVDeviceManagerDlg &m)
    {
        QStringList list;
        QAbstractItemModel *model = deviceList(m)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            list << model->index(r, 0).data().toString();
        return list;
    }

    // Sends a real click instead of setting the current row, so the dialog reacts as it does to a
    // user. The item rectangle is in viewport coordinates, hence the click goes to the viewport.
    // Row 0 is the serial category, 1 the network, 2 "Bus" and 3 "OPC".
    static void clickCategory(CGVDeviceManagerDlg &m, int row)
    {
        auto *categories = DialogDriver::child<QListWidget>(m, "contentsWidget");
        const QRect rect = categories->visualItemRect(categories->item(row));
        QTest::mouseClick(categories->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QPoint entryCentre(CGVDeviceManagerDlg &m, int row)
    {
        QListView *view = deviceList(m);
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    static void clickEntry(CGVDeviceManagerDlg &m, int row)
    {
        QTest::mouseClick(deviceList(m)->viewport(), Qt::LeftButton, {}, entryCentre(m, row));
    }

    // An item view reports a double click only for the entry it last saw pressed, and takes any
    // other as a plain press. The single click first makes the entry the pressed one. The call
    // returns after the dialog it opens has been answered, so callers can check the project at
    // once.
    static void doubleClickEntry(CGVDeviceManagerDlg &m, int row)
    {
        QListView *view = deviceList(m);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entryCentre(m, row));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, entryCentre(m, row));
    }

    // Right click over the device list, then the command of the menu.
    static bool menuCommand(CGVDeviceManagerDlg &m, const QString &command)
    {
        QListView *view = deviceList(m);
        // This point only decides where the menu opens. Modify and Delete act on the current
        // entry, not on the one under the pointer, so callers choose the entry with clickEntry
        // beforehand.
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        // The event is delivered before sendEvent returns, and the search below expects the menu
        // to be open by then. This works only while the dialog shows its menu without blocking.
        QApplication::sendEvent(view->viewport(), &event);
        QMenu *menu = nullptr;
        // The menu has to be a descendant of the dialog to be found. Hidden menus, such as one
        // left from an earlier right click, are passed over.
        for (QMenu *candidate : m.findChildren<QMenu *>()) {
            if (candidate->isVisible())
                menu = candidate;
        }
        if (!menu)
            return false;
        for (QAction *action : menu->actions()) {
            if (action->text() == command) {
                // The command runs within this click, so a dialog it opens has been answered when
                // the function returns. The result true says that the command was found and
                // clicked, not that it had an effect: with no current entry Modify is clicked and
                // still opens nothing.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return true;
            }
        }
        return false;
    }

    // The manager receives the address of the project, so the project must outlive it. The tests
    // declare the project first, and locals are destroyed in reverse order, so the manager goes
    // before it.
    static std::unique_ptr<CGVDeviceManagerDlg> openManager(CWorkSpaceObj &project)
    {
        std::unique_ptr<CGVDeviceManagerDlg> m(new CGVDeviceManagerDlg(&project));
        m->show();
        // QVERIFY cannot stand here, because on failure it returns without a value and this
        // function returns a pointer. A late window is therefore only reported as a warning.
        if (!QTest::qWaitForWindowExposed(m.get()))
            qWarning("manager not exposed");
        return m;
    }

private slots:
    void initTestCase()
    {
        // A failure in initTestCase makes Qt Test skip all test functions, so the driver is not
        // started on a directory that could not be created.
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
    }
    // Qt Test calls this before each test function and again before each data row. The tests count
    // on a fresh start: they compare shown and messages as whole lists, and
    // networkDefaultsRemembered expects the built-in address although earlier rows have accepted
    // others.
    void init() { m_drive.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    void opensOnTheNetworkList()
    {
        CWorkSpaceObj project;
        auto m = openManager(project);
        QCOMPARE(m->windowTitle(), QStringLiteral("Device Manager"));
        QCOMPARE(m->size(), QSize(800, 459));
        // The manager opens on row 1, the network category, so tests of network devices can go
        // straight to the list, while tests of serial devices click row 0 first.
        QCOMPARE(DialogDriver::child<QListWidget>(*m, "contentsWidget")->currentRow(), 1);
        QCOMPARE(entries(*m), QStringList{QStringLiteral("New TCP-IP")});
        clickCategory(*m, 0);
        QCOMPARE(entries(*m), QStringList{QStringLiteral("New COM")});
        QCOMPARE(m->CurrentType(), QStringLiteral("COM"));
    }

    // The categories and the device entries show their pictures: a grab of
    // each entry holds the picture's own colour.
    void categoriesShowTheirPictures()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("COM"), QStringLiteral("ModbusRTU"), QStringLiteral("COM1|9600|8|1|No Check|50"), 1);
        auto m = openManager(project);
        // Looks for one pixel near the colour, with the differences of red, green and blue added
        // up and the sum below 40. Against (230, 190, 60) a pixel (240, 200, 70) differs by 30 and
        // matches, while (245, 205, 70) differs by 40 and does not. The bounds are clipped to the
        // image, so a rectangle wholly outside it gives false rather than a read beyond the edge.
        const auto holds = [](const QImage &image, const QRect &rect, const QColor &colour) {
            for (int y = qMax(0, rect.top()); y <= qMin(image.height() - 1, rect.bottom()); ++y) {
                for (int x = qMax(0, rect.left()); x <= qMin(image.width() - 1, rect.right()); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 40)
                        return true;
                }
            }
            return false;
        };
        auto *categories = DialogDriver::child<QListWidget>(*m, "contentsWidget");
        // A spot of each picture's own colour (pins, switch, bus line, lamp),
        // as the list paints it: the current row's picture is tinted.
        const QPoint spots[] = {QPoint(16, 25), QPoint(32, 16), QPoint(32, 16), QPoint(48, 15)};
        QColor marks[4];
        for (int row = 0; row < 4; ++row) {
            const QIcon icon = categories->item(row)->icon();
            QVERIFY(!icon.isNull());
            const QIcon::Mode mode = row == categories->currentRow() ? QIcon::Selected : QIcon::Normal;
            // The spots are pixel positions in a picture of 64 by 64, so a changed picture or icon
            // size needs new spots. The colour is sampled from the icon itself and then searched
            // for in the painted list, which keeps fixed colours for the categories out of the
            // test.
            marks[row] = icon.pixmap(64, 64, mode).toImage().pixelColor(spots[row]);
        }
        // Grabs the list anew on each call, because QTRY_VERIFY repeats the call until it holds or
        // the time runs out. The marks were sampled with the present current row, so this check
        // has to come before clickCategory moves the selection and with it the tint.
        const auto rowsShown = [&] {
            const QImage shown = categories->viewport()->grab().toImage();
            for (int row = 0; row < 4; ++row) {
                if (!holds(shown, categories->visualItemRect(categories->item(row)), marks[row]))
                    return false;
            }
            // No row shows another's picture in its place.
            return !holds(shown, categories->visualItemRect(categories->item(0)), marks[3]);
        };
        QTRY_VERIFY(rowsShown());
        clickCategory(*m, 0);
        QListView *view = deviceList(*m);
        // The list lays its entries out once events run.
        const auto pinsShown = [&] {
            const QImage devices = view->viewport()->grab().toImage();
            // Row 0 is "New COM" and row 1 the ModbusRTU device added above; both must show the
            // colour of the pins.
            for (int row = 0; row < 2; ++row) {
                if (!holds(devices, view->visualRect(view->model()->index(row, 0)), QColor(230, 190, 60)))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY(pinsShown());
        // The menu commands carry their marks.
        QVERIFY(!QIcon(QStringLiteral(":/images/icon_modify.png")).isNull());
        QVERIFY(!QIcon(QStringLiteral(":/images/icon_delete.png")).isNull());
        CGVDeviceListDlg chooser;
        auto *tree = DialogDriver::child<QTreeView>(chooser, "treeView");
        // The device types lie one level below the top entry, so the first type is row 0 under it.
        // The check then asks for a drawn pixmap, since an icon object can exist and still yield
        // no picture.
        const QModelIndex first = tree->model()->index(0, 0, tree->model()->index(0, 0));
        QVERIFY(!first.data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).isNull());
    }

    // A new serial device accepted unchanged; listed in the COM list.
    void newSerialDeviceDefaults()
    {
        CWorkSpaceObj project;
        auto m = openManager(project);
        clickCategory(*m, 0);
        // A handler must return a result code, so it cannot use QVERIFY. Faced with the wrong
        // dialog it rejects, no device is added, and the size check below fails before at(0) is
        // reached. The cast gives both returns the type int, as a lambda without a stated return
        // type requires.
        m_drive.answers << [](QDialog &d) {
            if (d.windowTitle() != QStringLiteral("New COM"))
                return int(QDialog::Rejected);
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 0);
        QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVNewComDlg")});
        QCOMPARE(project.Devices().list().size(), 1);
        const Fields f = fieldsOf(project.Devices().list().at(0));
        QCOMPARE(f.kind, 0);
        // The project was empty, so numbering starts at 1.
        QCOMPARE(f.id, 1);
        QCOMPARE(f.type, QStringLiteral("COM"));
        QCOMPARE(f.name, QStringLiteral("ModbusRTU"));
        QCOMPARE(f.frameLen, 64);
        QCOMPARE(f.protocol, QStringLiteral("ModbusRTU"));
        QCOMPARE(f.link, QStringLiteral("Main link"));
        QCOMPARE(f.state, 0);
        QCOMPARE(f.period, 50);
        QCOMPARE(f.ctrl, 0);
        QCOMPARE(f.commission, false);
        QCOMPARE(f.remotePort, 0);
        // The settings text joins port, baud rate, data bits, stop bits and parity with bars and
        // ends with one more number. The choices are stored as the texts of the lists, which is
        // why the parity reads "No Check".
        QCOMPARE(f.ports, QStringLiteral("COM1|9600|8|1|No Check|50"));
        QCOMPARE(entries(*m), (QStringList{QStringLiteral("New COM"), QStringLiteral("ModbusRTU")}));
        QVERIFY(m_drive.messages.isEmpty());
    }

    // The model picks the protocol text; the port settings as chosen.
    void serialModelsAndPorts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("protocol");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("parity");
        QTest::addColumn<QString>("ports");
        QTest::newRow("S7_200") << "S7_200" << "PPI" << "1" << "No Check" << "COM3|19200|7|1|No Check|50";
        QTest::newRow("FX2N") << "FX2N" << "FxProtocol" << "2" << "Even check" << "COM3|19200|7|2|Even check|50";
        // This model has no protocol text, and OK must accept the empty field. Its "1.5" stop bits
        // have to come through unchanged as well, which a whole number could not hold.
        QTest::newRow("IEC104") << "IEC104" << "" << "1.5" << "Odd check" << "COM3|19200|7|1.5|Odd check|50";
    }
    void serialModelsAndPorts()
    {
        QFETCH(QString, model);
        QFETCH(QString, protocol);
        QFETCH(QString, stop);
        QFETCH(QString, parity);
        QFETCH(QString, ports);
        CWorkSpaceObj project;
        auto m = openManager(project);
        clickCategory(*m, 0);
        m_drive.answers << [&](QDialog &d) {
            // The model comes first because choosing it fills the protocol field, which is
            // compared below. The chain stops at the first list that lacks the wanted entry; the
            // handler then rejects and the device count shows the failure.
            const bool chosen = DialogDriver::choose(d, "comboDevice", model)
                                && DialogDriver::choose(d, "cboPortNumber", QStringLiteral("COM3"))
                                && DialogDriver::choose(d, "cboBaudrate", QStringLiteral("19200"))
                                && DialogDriver::choose(d, "cboDatabit", QStringLiteral("7"))
                                && DialogDriver::choose(d, "cboStopbit", stop)
                                && DialogDriver::choose(d, "cboVerifybit", parity);
            if (!chosen || DialogDriver::child<QLineEdit>(d, "editProtocol")->text() != protocol)
                return int(QDialog::Rejected);
            return DialogDriver::ok(d);
        };
        QVERIFY(menuCommand(*m, QStringLiteral("New Device")));
        QCOMPARE(project.Devices().list().size(), 1);
        const Fields f = fieldsOf(project.Devices().list().at(0));
        QCOMPARE(f.name, model);
        QCOMPARE(f.protocol, protocol);
        QCOMPARE(f.ports, ports);

        // Reopened through Modify: the same entries show, and OK keeps them.
        QString shownStop;
        // The handler writes to shownStop by reference. That is valid because it runs inside the
        // menuCommand call below, while the variable is still alive.
        m_drive.answers << [&](QDialog &d) {
            shownStop = DialogDriver::child<QComboBox>(d, "cboStopbit")->currentText();
            return DialogDriver::ok(d);
        };
        clickEntry(*m, 1);
        QVERIFY(menuCommand(*m, QStringLiteral("Modify")));
        QCOMPARE(shownStop, stop);
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).ports, ports);
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).name, model);
    }

    // A refused OK names the field and why, keeps the dialog open with its
    // entries and writes nothing: not the device, not the defaults.
    void badInputWritesNothing_data()
    {
        // The column network picks the dialog, field is the object name of the line edit, and
        // named is a piece of text that the message has to contain.
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("frame length letters") << false << "editFrameLen" << "6x4" << "Frame length";
        QTest::newRow("frame length empty") << false << "editFrameLen" << "" << "Frame length";
        QTest::newRow("period negative") << false << "editFrameTimePeriod" << "-5" << "Refresh time";
        QTest::newRow("time-out letters") << false << "editTimeout" << "fifty" << "Timeout";
        QTest::newRow("time-out negative") << false << "editTimeout" << "-1" << "Timeout";
        // One above the upper limit; the expected text makes sure that the message states the
        // permitted range.
        QTest::newRow("time-out over ten seconds") << false << "editTimeout" << "10001" << "from 0 to 10000";
        // This is the largest 32-bit signed integer, so it converts without error and must be
        // refused by the range check rather than by the conversion.
        QTest::newRow("time-out of 2147483647 ms") << false << "editTimeout" << "2147483647" << "Timeout";
        QTest::newRow("remote port too big") << false << "editRemotePort" << "65536" << "Remote Port";
        QTest::newRow("status fraction") << false << "editStateVar" << "1.5" << "Status";
        // The quotation marks belong to the expected text, so a message that names "Remote Port"
        // instead does not match.
        QTest::newRow("net port 0") << true << "editPort" << "0" << "\"Port\"";
        QTest::newRow("net port letter") << true << "editPort" << "50x2" << "\"Port\"";
        QTest::newRow("net port too big") << true << "editPort" << "70000" << "\"Port\"";
        QTest::newRow("net address with bar") << true << "editIpAddress" << "10.0.0.1|9" << "IP";
        QTest::newRow("net address with blank") << true << "editIpAddress" << "plc one" << "IP";
        // Host names are allowed, but text made only of digits and dots has to be a full IPv4
        // address: here one part exceeds 255, and in the next row there are three parts instead of
        // four.
        QTest::newRow("net address octet") << true << "editIpAddress" << "10.0.0.300" << "IP";
        QTest::newRow("net address short") << true << "editIpAddress" << "10.0.1" << "IP";
        QTest::newRow("net address empty") << true << "editIpAddress" << "" << "IP";
        // The alternate address may be "0", as the rows of goodNetworkInput show, but it may not
        // be empty.
        QTest::newRow("net alternate empty") << true << "editIpAddress1" << "" << "Alternate IP";
        QTest::newRow("net alternate port") << true << "editPort1" << "-1" << "Alternate port";
    }
    void badInputWritesNothing()
    {
        QFETCH(bool, network);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, named);
        CWorkSpaceObj project;
        addDevice(project, network ? QStringLiteral("TCP-IP") : QStringLiteral("COM"), QStringLiteral("ModbusTCP"),
                  network ? QStringLiteral("10.1.1.1|502|0|0") : QStringLiteral("COM2|9600|8|1|No Check|50"), 3);
        // Taken by value before the dialog opens, because the dialog edits the same record.
        const Fields before = fieldsOf(project.Devices().list().at(0));
        auto m = openManager(project);
        if (!network)
            clickCategory(*m, 0);
        bool stayed = false;
        QString kept;
        // Clicks the button directly so that the dialog can be examined after the refusal. The
        // text is read before Exit, and Exit is clicked only if the dialog is still open, as it
        // would otherwise stay open after a refused OK.
        m_drive.answers << [&](QDialog &d) {
            DialogDriver::type(d, field.toLatin1().constData(), text);
            DialogDriver::click(d, "btnOk");
            stayed = d.isVisible();
            kept = DialogDriver::child<QLineEdit>(d, field.toLatin1().constData())->text();
            if (stayed)
                DialogDriver::click(d, "btnExit");
            return d.result();
        };
        doubleClickEntry(*m, 1);
        QVERIFY(stayed);
        QCOMPARE(kept, text);
        QCOMPARE(m_drive.messages.size(), 1);
        QVERIFY2(m_drive.messages.at(0).contains(named), qPrintable(m_drive.messages.at(0)));
        QCOMPARE(project.Devices().list().size(), 1);
        const Fields after = fieldsOf(project.Devices().list().at(0));
        QCOMPARE(after.ports, before.ports);
        QCOMPARE(after.frameLen, before.frameLen);
        QCOMPARE(after.period, before.period);
        QCOMPARE(after.remotePort, before.remotePort);
        // The settings file need not exist at all. If something else has created it, the default
        // address in it must still be empty, which shows that the refused OK did not store its
        // input.
        QVERIFY(!QFile::exists(DesignerSettings::UserStorePath())
                || DialogDriver::stored("defaultip").toString().isEmpty());
    }

    // Good addresses and ports pass: host names, IPv4, the alternate "0".
    void goodNetworkInput_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("alternate");
        QTest::addColumn<QString>("ports");
        // The text is address, port, alternate address and alternate port. The handler leaves the
        // alternate port alone, so each row ends with its default of 0.
        QTest::newRow("ipv4") << "192.168.0.10" << "1502" << "0" << "192.168.0.10|1502|0|0";
        // 65535 is the highest port and the next row uses 1, the lowest; badInputWritesNothing
        // refuses 0 and 70000 on the other side.
        QTest::newRow("host name") << "plc-1.example" << "65535" << "10.0.0.2" << "plc-1.example|65535|10.0.0.2|0";
        QTest::newRow("localhost") << "localhost" << "1" << "0" << "localhost|1|0|0";
    }
    void goodNetworkInput()
    {
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(QString, alternate);
        QFETCH(QString, ports);
        CWorkSpaceObj project;
        auto m = openManager(project);
        m_drive.answers << [&](QDialog &d) {
            DialogDriver::type(d, "editIpAddress", address);
            DialogDriver::type(d, "editPort", port);
            DialogDriver::type(d, "editIpAddress1", alternate);
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 0);
        QVERIFY2(m_drive.messages.isEmpty(), qPrintable(m_drive.messages.join('\n')));
        QCOMPARE(project.Devices().list().size(), 1);
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).ports, ports);
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).type, QStringLiteral("TCP-IP"));
    }

    // The first network device takes the built-in defaults; an OK makes its
    // address and port the next defaults; Exit keeps them; the INI file is
    // read by configparser.
    void networkDefaultsRemembered()
    {
        CWorkSpaceObj project;
        auto m = openManager(project);
        QString ip, port, ip1, port1, name, protocol;
        // Copies what the dialog shows into the locals of the test. Handlers call it before they
        // type, so the values are the ones the dialog opened with.
        const auto look = [&](QDialog &d) {
            ip = DialogDriver::child<QLineEdit>(d, "editIpAddress")->text();
            port = DialogDriver::child<QLineEdit>(d, "editPort")->text();
            ip1 = DialogDriver::child<QLineEdit>(d, "editIpAddress1")->text();
            port1 = DialogDriver::child<QLineEdit>(d, "editPort1")->text();
            name = DialogDriver::child<QComboBox>(d, "comboDevice")->currentText();
            protocol = DialogDriver::child<QLineEdit>(d, "editProtocol")->text();
        };
        m_drive.answers << [&](QDialog &d) {
            look(d);
            DialogDriver::type(d, "editIpAddress", QStringLiteral("10.0.0.5"));
            DialogDriver::type(d, "editPort", QStringLiteral("1502"));
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 0);
        QCOMPARE(ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(port, QStringLiteral("502"));
        QCOMPARE(ip1, QStringLiteral("0"));
        QCOMPARE(port1, QStringLiteral("0"));
        QCOMPARE(name, QStringLiteral("ModbusTCP"));
        QCOMPARE(protocol, QStringLiteral("ModbusTCP"));
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).ports, QStringLiteral("10.0.0.5|1502|0|0"));

        // Exit after typing other values: nothing stored, nothing added.
        m_drive.answers << [&](QDialog &d) {
            look(d);
            DialogDriver::type(d, "editIpAddress", QStringLiteral("10.9.9.9"));
            DialogDriver::click(d, "btnExit");
            return d.result();
        };
        doubleClickEntry(*m, 0);
        QCOMPARE(ip, QStringLiteral("10.0.0.5"));
        QCOMPARE(port, QStringLiteral("1502"));
        QCOMPARE(project.Devices().list().size(), 1);

        // Editing the device and OK: its address becomes the default.
        m_drive.answers << [&](QDialog &d) {
            DialogDriver::type(d, "editIpAddress", QStringLiteral("plc7"));
            return DialogDriver::ok(d);
        };
        // Row 1 is the device added first, whose port is still 1502. Only its address is changed,
        // so the stored pair read below is plc7 and 1502.
        doubleClickEntry(*m, 1);
        QCOMPARE(DialogDriver::stored("defaultip").toString(), QStringLiteral("plc7"));

        // Reads the settings file with a parser outside Qt, to show that it is ordinary INI text
        // with the keys in a General section. The path is passed as an argument, so its characters
        // need no quoting in the script. If Python cannot start, waitForFinished returns false; if
        // the section or a key is absent, the script prints nothing and the comparison fails.
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import configparser,sys\n"
                                     "c=configparser.ConfigParser()\n"
                                     "c.read(sys.argv[1])\n"
                                     "print(c['General']['defaultip'], c['General']['defaultport'])"),
                      DesignerSettings::UserStorePath()});
        QVERIFY(python.waitForFinished(10000));
        QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()).trimmed(), QStringLiteral("plc7 1502"));
    }

    // A new device takes the model's name, or model_n when it is taken, and
    // the next free id; the protocol key stays the model.
    void newNamesAndIds()
    {
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("COM"), QStringLiteral("ModbusRTU"), QStringLiteral("COM1|9600|8|1|No Check|50"), 7);
        auto m = openManager(project);
        // Accepts three network devices unchanged. The first gets the plain name ModbusTCP, the
        // next two find it taken and get _1 and _2.
        for (int i = 0; i < 3; ++i) {
            m_drive.answers << [](QDialog &d) { return DialogDriver::ok(d); };
            doubleClickEntry(*m, 0);
        }
        clickCategory(*m, 0);
        m_drive.answers << [](QDialog &d) { return DialogDriver::ok(d); };
        doubleClickEntry(*m, 0);
        QStringList names;
        QList<int> ids;
        for (const DeviceInfoObject *o : project.Devices().list()) {
            names << o->m_strName;
            ids << o->m_nID;
        }
        QCOMPARE(names, (QStringList{"ModbusRTU", "ModbusTCP", "ModbusTCP_1", "ModbusTCP_2", "ModbusRTU_1"}));
        // Numbering goes on from the highest id in the project: with 7 present the next is 8,
        // although 1 to 6 are unused. Serial and network devices share the one sequence.
        QCOMPARE(ids, (QList<int>{7, 8, 9, 10, 11}));
        // Index 2 is ModbusTCP_1: the suffix belongs to the name only and must not get into the
        // protocol text.
        QCOMPARE(project.Devices().list().at(2)->m_strProtocol, QStringLiteral("ModbusTCP"));
        QCOMPARE(entries(*m), (QStringList{"New COM", "ModbusRTU", "ModbusRTU_1"}));
        // The runtime picks each device's driver by the name's key.
        for (const DeviceInfoObject *o : project.Devices().list()) {
            // The unique_ptr takes over the driver made for each device and deletes it at the end
            // of the pass. Names with a suffix, such as ModbusTCP_2, must lead to a driver as
            // well.
            std::unique_ptr<PollingDevice> driver(LindrelTime::CreateVendor(o->m_strName, o->m_strProtocol));
            QVERIFY2(driver, qPrintable(o->m_strName));
        }
    }

    // A stored name or port the lists lack shows as an extra entry and is
    // saved unchanged; a kept model keeps a stored protocol text.
    void storedValuesOutsideTheLists()
    {
        CWorkSpaceObj project;
        DeviceInfoObject *o = addDevice(project, QStringLiteral("COM"), QStringLiteral("ModbusRTU_2"),
                                        QStringLiteral("COM40|4800|8|1.5|Odd check|100"), 4);
        // Replaces the text that addDevice derived, "ModbusRTU", with one that belongs to no
        // model, so a refill by the dialog could be told from the stored text. It has to be set
        // before the dialog reads the record.
        o->m_strProtocol = QStringLiteral("CustomRTU");
        auto m = openManager(project);
        clickCategory(*m, 0);
        QString name, port, protocol;
        m_drive.answers << [&](QDialog &d) {
            name = DialogDriver::child<QComboBox>(d, "comboDevice")->currentText();
            port = DialogDriver::child<QComboBox>(d, "cboPortNumber")->currentText();
            protocol = DialogDriver::child<QLineEdit>(d, "editProtocol")->text();
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 1);
        QCOMPARE(name, QStringLiteral("ModbusRTU_2"));
        QCOMPARE(port, QStringLiteral("COM40"));
        QCOMPARE(protocol, QStringLiteral("CustomRTU"));
        const Fields f = fieldsOf(project.Devices().list().at(0));
        QCOMPARE(f.name, QStringLiteral("ModbusRTU_2"));
        QCOMPARE(f.ports, QStringLiteral("COM40|4800|8|1.5|Odd check|100"));
        QCOMPARE(f.protocol, QStringLiteral("CustomRTU"));
        QCOMPARE(f.id, 4);

        // Another model replaces name and protocol text.
        m_drive.answers << [&](QDialog &d) {
            // The result of the choice is not checked here; if the entry were absent, the name and
            // protocol comparisons below would fail.
            DialogDriver::choose(d, "comboDevice", QStringLiteral("FX2N"));
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 1);
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).name, QStringLiteral("FX2N"));
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).protocol, QStringLiteral("FxProtocol"));
    }

    // A stored device opens titled as changed, not new; what its definition
    // cannot keep (a description, a TCP server or UDP pattern) is not
    // offered; the buttons lie within the window.
    void editedDeviceDialogs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("title");
        // Holds the object name of the description field, which differs between the two dialogs.
        QTest::addColumn<QString>("description");
        QTest::newRow("TCP-IP") << "TCP-IP" << "10.0.0.5|502|0|0" << "Modify TCP-IP" << "lineEdit";
        QTest::newRow("COM") << "COM" << "COM2|9600|8|1|No Check|50" << "Modify COM" << "textEdit";
    }
    void editedDeviceDialogs()
    {
        QFETCH(QString, type);
        QFETCH(QString, ports);
        QFETCH(QString, title);
        QFETCH(QString, description);
        CWorkSpaceObj project;
        const bool net = type == QLatin1String("TCP-IP");
        addDevice(project, type, net ? QStringLiteral("ModbusTCP") : QStringLiteral("ModbusRTU"), ports, 1);
        auto m = openManager(project);
        clickCategory(*m, net ? 1 : 0);
        QString shownTitle;
        // Both flags start at the value that fails the test, so a handler that gives up early, or
        // never runs, cannot count as a pass.
        bool descriptionOffered = true;
        bool otherPatterns = true;
        QStringList outside;
        m_drive.answers << [&](QDialog &d) {
            // Positions and sizes of the buttons are settled only once the window has been shown,
            // so the handler waits for it before it measures.
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            shownTitle = d.windowTitle();
            descriptionOffered = DialogDriver::child<QWidget>(d, description.toLatin1().constData())->isEnabled();
            if (net) {
                auto *pattern = DialogDriver::child<QComboBox>(d, "comboBox");
                // Each choice is expected to fail. If either pattern can be picked the flag
                // becomes true, and the comparison after it makes sure that the attempts have left
                // "TCP Client" selected.
                otherPatterns = DialogDriver::choose(d, "comboBox", QStringLiteral("TCP Server"))
                                || DialogDriver::choose(d, "comboBox", QStringLiteral("UDP"));
                if (pattern->currentText() != QLatin1String("TCP Client"))
                    otherPatterns = true;
            }
            for (const char *name : {"btnOk", "btnExit"}) {
                auto *button = DialogDriver::child<QPushButton>(d, name);
                // A button's own position is relative to its parent widget, so it is mapped to the
                // dialog before it is compared with the dialog's area.
                const QRect r(button->mapTo(&d, QPoint(0, 0)), button->size());
                if (!d.rect().contains(r))
                    outside << QLatin1String(name);
            }
            QTest::mouseClick(DialogDriver::child<QPushButton>(d, "btnExit"), Qt::LeftButton);
            return d.result();
        };
        doubleClickEntry(*m, 1);
        QCOMPARE(m_drive.shown.size(), 1);
        QCOMPARE(shownTitle, title);
        QVERIFY(!descriptionOffered);
        if (net)
            QVERIFY(!otherPatterns);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(',')));
        QCOMPARE(fieldsOf(project.Devices().list().at(0)).ports, ports);
        // A new one is still titled so.
        m_drive.answers << [&](QDialog &d) {
            shownTitle = d.windowTitle();
            return int(QDialog::Rejected);
        };
        doubleClickEntry(*m, 0);
        QCOMPARE(shownTitle, net ? QStringLiteral("New TCP-IP") : QStringLiteral("New COM"));
    }

    // Two definitions of one name: each entry opens and deletes its own.
    void sameNameEntriesActOnTheirOwn()
    {
        CWorkSpaceObj project;
        DeviceInfoObject *first = addDevice(project, QStringLiteral("COM"), QStringLiteral("ModbusRTU"),
                                            QStringLiteral("COM1|9600|8|1|No Check|50"), 1);
        DeviceInfoObject *second = addDevice(project, QStringLiteral("COM"), QStringLiteral("ModbusRTU"),
                                             QStringLiteral("COM2|9600|8|1|No Check|50"), 2);
        // A network device of the same name, which the serial list does not show. It catches a
        // lookup that goes by name alone, and it has to survive the deletion below.
        addDevice(project, QStringLiteral("TCP-IP"), QStringLiteral("ModbusRTU"), QStringLiteral("1.2.3.4|502|0|0"), 3);
        auto m = openManager(project);
        clickCategory(*m, 0);
        QStringList portsShown;
        m_drive.answers << [&](QDialog &d) {
            portsShown << DialogDriver::child<QComboBox>(d, "cboPortNumber")->currentText();
            DialogDriver::type(d, "editFrameLen", QStringLiteral("128"));
            return DialogDriver::ok(d);
        };
        doubleClickEntry(*m, 2);
        QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVNewComDlg")});
        QCOMPARE(portsShown, QStringList{QStringLiteral("COM2")});
        // Both entries read "ModbusRTU", so only the records tell them apart: the edit on row 2
        // must reach the second and leave the first at 64.
        QCOMPARE(first->m_nNumber4, 64);
        QCOMPARE(second->m_nNumber4, 128);

        // Modify through the menu on the first entry; Exit changes nothing.
        m_drive.answers << [&](QDialog &d) {
            portsShown << DialogDriver::child<QComboBox>(d, "cboPortNumber")->currentText();
            DialogDriver::type(d, "editFrameLen", QStringLiteral("256"));
            DialogDriver::click(d, "btnExit");
            return d.result();
        };
        clickEntry(*m, 1);
        QVERIFY(menuCommand(*m, QStringLiteral("Modify")));
        QCOMPARE(portsShown.last(), QStringLiteral("COM1"));
        // 256 was typed and then dropped with Exit, so the record keeps its 64.
        QCOMPARE(first->m_nNumber4, 64);

        // Delete on the second entry removes the second definition only.
        clickEntry(*m, 2);
        QVERIFY(menuCommand(*m, QStringLiteral("Delete")));
        // Three definitions less one leaves the first serial device and the network device. From
        // here on the test reads only the list and no longer uses the second pointer, because that
        // record has left the project.
        QCOMPARE(project.Devices().list().size(), 2);
        QCOMPARE(project.Devices().list().at(0)->m_strPortSettings, QStringLiteral("COM1|9600|8|1|No Check|50"));
        QCOMPARE(entries(*m), (QStringList{"New COM", "ModbusRTU"}));
        QVERIFY(m_drive.messages.isEmpty());
    }

    // "Bus" and "OPC" show the network list, where New Device makes a
    // network device; without a current entry Modify and Delete do nothing.
    void busAndOpcAndNoCurrentEntry_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("Bus") << 2;
        QTest::newRow("OPC") << 3;
    }
    void busAndOpcAndNoCurrentEntry()
    {
        QFETCH(int, row);
        CWorkSpaceObj project;
        addDevice(project, QStringLiteral("TCP-IP"), QStringLiteral("ModbusTCP"), QStringLiteral("1.2.3.4|502|0|0"), 1);
        auto m = openManager(project);
        // The manager opens on the network list already, so the serial list is shown first.
        // Otherwise the check would pass even if the click on "Bus" or "OPC" changed nothing.
        clickCategory(*m, 0);
        clickCategory(*m, row);
        QCOMPARE(entries(*m), (QStringList{"New TCP-IP", "ModbusTCP"}));
        // Filling the list again leaves no current entry, which is the state the next two commands
        // are tested in. The menu still offers them, so menuCommand returns true, but no dialog
        // opens and no device goes.
        QVERIFY(!deviceList(*m)->currentIndex().isValid());
        QVERIFY(menuCommand(*m, QStringLiteral("Modify")));
        QVERIFY(menuCommand(*m, QStringLiteral("Delete")));
        QVERIFY(m_drive.shown.isEmpty());
        QCOMPARE(project.Devices().list().size(), 1);
        // Delete on the "New" entry matches no definition.
        clickEntry(*m, 0);
        QVERIFY(menuCommand(*m, QStringLiteral("Delete")));
        QCOMPARE(project.Devices().list().size(), 1);

        m_drive.answers << [](QDialog &d) { return DialogDriver::ok(d); };
        QVERIFY(menuCommand(*m, QStringLiteral("New Device")));
        QCOMPARE(m_drive.shown, QStringList{QStringLiteral("CGVNewNetDlg")});
        QCOMPARE(project.Devices().list().size(), 2);
        // The new device is stored as "TCP-IP" and not under the name of the category it was made
        // from.
        QCOMPARE(project.Devices().list().at(1)->m_strText2, QStringLiteral("TCP-IP"));
    }

    // The device type chooser.
    void deviceList_data()
    {
        QTest::addColumn<int>("pick"); // -2 nothing current, -1 the root, else the row
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("S7_200") << 1 << "S7_200" << "";
        QTest::newRow("ModbusTCP") << 6 << "ModbusTCP" << "";
        QTest::newRow("CAN301_TCP") << 3 << "CAN301_TCP" << "";
        QTest::newRow("root") << -1 << "" << "Device is error!";
        QTest::newRow("nothing current") << -2 << "" << "No device is selected!";
    }
    void deviceList()
    {
        QFETCH(int, pick);
        QFETCH(QString, type);
        QFETCH(QString, message);
        CGVDeviceListDlg d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Device List"));
        QCOMPARE(d.DeviceTypes().size(), 11);
        QVERIFY(!d.DeviceTypes().contains(QStringLiteral("S7_200-COM")));
        auto *tree = DialogDriver::child<QTreeView>(d, "treeView");
        const QModelIndex root = tree->model()->index(0, 0);
        if (pick >= -1) {
            // Any pick from 0 up is a row below the root entry; -1 is the root itself, which is a
            // heading and not a device type.
            const QModelIndex at = pick < 0 ? root : tree->model()->index(pick, 0, root);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(at).center());
            // Confirms that the click hit the intended entry. It can do so only if the tree opens
            // expanded, since an entry under a closed parent has no visible rectangle.
            QCOMPARE(tree->currentIndex(), at);
        } else {
            // The tree makes its first entry current when it takes the focus.
            tree->setCurrentIndex(QModelIndex());
        }
        // The chooser was opened with show, so the click returns with the dialog either closed or
        // still open, and both states can be examined. Its button is named btnOK, unlike the btnOk
        // of the device dialogs.
        DialogDriver::click(d, "btnOK");
        if (message.isEmpty()) {
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.GetDeviceType(), type);
            QVERIFY(m_drive.messages.isEmpty());
        } else {
            QVERIFY(d.isVisible());
            QCOMPARE(m_drive.messages, QStringList{message});
            DialogDriver::click(d, "btnCancel");
            QCOMPARE(d.result(), int(QDialog::Rejected));
            // After Cancel the chooser must report no type, which a caller can tell from a real
            // choice.
            QCOMPARE(d.GetDeviceType(), QString());
        }
    }
};

// Makes the application object that widgets need and runs the private slots in the order they are
// declared. The moc output is included after the class because Q_OBJECT stands in a .cpp file and
// the generated code needs the full class definition.
QTEST_MAIN(tst_DeviceDialogs)
#include "tst_devicedialogs.moc"
