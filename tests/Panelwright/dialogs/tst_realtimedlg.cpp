#include "dialogdriver.h"
#include "realtimelinesteps.h"

#include "Panelwright/dialogs/chmireallinesetdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvrealtimechartshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

using namespace RealTimeSteps;

// The trend chart's two line dialogs as a user drives them: New, a double
// click on a line, Delete, the colour from the button's drop-down and the
// tag from the variable manager, each modal run answered through the
// runner; judged by the table and the line list saved.
class tst_RealTimeDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;
    CWorkSpaceObj m_project;

    void addTag(const QString &name)
    {
        auto *tag = new CGVParamObj;
        tag->m_strIDText = QStringLiteral("io.group0.") + name;
        tag->m_strTagName = name;
        tag->m_strName = name;
        tag->m_nKind = 0;
        tag->m_Value.nKind = 2;
        m_project.AddParam(tag);
    }

    // The list dialog over the line list, shown.
    std::unique_ptr<CHMIRealTimeDlg> listDialog(const QString &lines)
    {
        auto d = std::make_unique<CHMIRealTimeDlg>();
        d->m_pProject = &m_project;
        d->m_strLines = lines;
        d->UpdateData();
        d->show();
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
        addTag(QStringLiteral("Level"));
        addTag(QStringLiteral("Setpoint"));
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init() { m_driver.next(); }

    void roundTrip_data();
    void roundTrip();
    void newLine();
    void eachNewLineItsOwnColour();
    void newLineRefusesAt();
    void cellEditRefused();
    void editLine_data();
    void editLine();
    void deleteLines();
    void pickTag_data();
    void pickTag();
};

void tst_RealTimeDlg::roundTrip_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one line") << "ffff0000$Tag1+1" << QStringList{"ffff0000|Tag1+1"};
    QTest::newRow("two lines") << "ffff0000$Tag1+1@ff0000ff$Tag2"
                               << QStringList{"ffff0000|Tag1+1", "ff0000ff|Tag2"};
    QTest::newRow("a dollar in the expression") << "ffff0000$a$b" << QStringList{"ffff0000|a$b"};
    QTest::newRow("a comma in the expression") << "ff00ff00$max(Level,Setpoint)@ff0000ff$Tag2"
                                               << QStringList{"ff00ff00|max(Level,Setpoint)", "ff0000ff|Tag2"};
}

// The line list into the table and back, unchanged, through a chart
// shape's property 1100 as the page editor hands it over; a line opened
// and accepted unchanged keeps its colour and expression, "," included.
void tst_RealTimeDlg::roundTrip()
{
    QFETCH(QString, lines);
    QFETCH(QStringList, shown);
    CGVRealTimeChartShape chart;
    chart.SetChoiceList(lines);
    auto d = listDialog(chart.GetChoiceList());
    QVERIFY(d);
    QCOMPARE(d->windowTitle(), QStringLiteral("Real Time Chart"));
    QCOMPARE(rows(*d), shown);
    QString colour, expression;
    for (int row = 0; row < shown.size(); ++row) {
        m_driver.answers << [&](QDialog &line) {
            colour = child<ColorButton>(line, "btnBackColor")->color().name();
            expression = child<QLineEdit>(line, "tagEdit")->text();
            return pressOk(line) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        doubleClickRow(*d, row);
        QCOMPARE(QLatin1Char('#') + shown.at(row).section(QLatin1Char('|'), 0, 0).mid(2), colour);
        QCOMPARE(expression, shown.at(row).section(QLatin1Char('|'), 1));
    }
    QCOMPARE(rows(*d), shown);
    QVERIFY(pressOk(*d));
    d->Save();
    QCOMPARE(d->m_strLines, lines);
    chart.SetChoiceList(d->m_strLines);
    QString stored;
    QVERIFY(chart.GetPropStringValue(stored, P_ID_EXT_CHOICELIST));
    QCOMPARE(stored, lines);
    QVERIFY(m_driver.messages.isEmpty());
}

// New opens the line dialog as built: titled "Real Time Chart", magenta,
// no expression. A colour from the drop-down and a typed expression with
// "," become a new last row, selected; Cancel adds nothing.
void tst_RealTimeDlg::newLine()
{
    auto d = listDialog(QStringLiteral("ff0000ff$Tag2"));
    QVERIFY(d);
    QString title;
    QColor start;
    QString startText;
    m_driver.answers << [&](QDialog &line) {
        title = line.windowTitle();
        start = child<ColorButton>(line, "btnBackColor")->color();
        startText = child<QLineEdit>(line, "tagEdit")->text();
        m_driver.answers.prepend([](QDialog &c) { return answerColour(c, QColor(255, 0, 0)); });
        chooseColourFromMenu(line);
        typeExpression(line, QStringLiteral("max(Level,1)+1"));
        return pressOk(line) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    click(*d, "btnNew");
    QCOMPARE(m_driver.shown, (QStringList{"CHMIRealLineSetDlg", "QColorDialog"}));
    QCOMPARE(title, QStringLiteral("Real Time Chart"));
    QCOMPARE(start, QColor(255, 0, 255));
    QCOMPARE(startText, QString());
    QCOMPARE(rows(*d), (QStringList{"ff0000ff|Tag2", "ffff0000|max(Level,1)+1"}));
    auto *table = child<QTableWidget>(*d, "condiList");
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 1);
    // Cancelled after typing: nothing added.
    m_driver.answers << [](QDialog &line) {
        typeExpression(line, QStringLiteral("Level"));
        return int(QDialog::Rejected);
    };
    click(*d, "btnNew");
    QCOMPARE(table->rowCount(), 2);
    QVERIFY(pressOk(*d));
    d->Save();
    QCOMPARE(d->m_strLines, QStringLiteral("ff0000ff$Tag2@ffff0000$max(Level,1)+1"));
}

// Lines made one after the other with New and OK, the colour left as the
// dialog offers it, each take a colour of their own; one already in the
// list is not offered again.
void tst_RealTimeDlg::eachNewLineItsOwnColour()
{
    auto d = listDialog(QStringLiteral("ff0000ff$Tag2"));
    QVERIFY(d);
    QStringList offered;
    for (const char *expression : {"Level", "Setpoint", "Level+Setpoint"}) {
        m_driver.answers << [&offered, expression](QDialog &line) {
            offered << CHMIRealLineSetDlg::ColorText(child<ColorButton>(line, "btnBackColor")->color());
            typeExpression(line, QLatin1String(expression));
            return pressOk(line) ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        click(*d, "btnNew");
    }
    // The dialog's own magenta first; the list's blue is skipped.
    QCOMPARE(offered, (QStringList{"ffff00ff", "ffff0000", "ff00a000"}));
    QCOMPARE(rows(*d), (QStringList{"ff0000ff|Tag2", "ffff00ff|Level", "ffff0000|Setpoint",
                                    "ff00a000|Level+Setpoint"}));
    QVERIFY(pressOk(*d));
    d->Save();
    // Read by the runtime's trend, four lines of four colours.
    CGVRealTimeChartShape trend;
    trend.PutPropStringValue(P_ID_EXT_CHOICELIST, d->m_strLines);
    trend.InitData();
    QSet<QRgb> colours;
    for (const GVP_Tag &line : trend.m_lines)
        colours.insert(line.color.rgb());
    QCOMPARE(colours.size(), 4);
}

// "@" would split the line in two when the runtime reads it: OK is refused
// with a message, the dialog stays open, and the mended text is taken.
void tst_RealTimeDlg::newLineRefusesAt()
{
    auto d = listDialog(QString());
    QVERIFY(d);
    bool stayed = false;
    int messages = 0;
    m_driver.answers << [&](QDialog &line) {
        typeExpression(line, QStringLiteral("Level@2"));
        pressOk(line);
        stayed = line.isVisible() && line.result() != QDialog::Accepted;
        messages = m_driver.messages.size();
        typeExpression(line, QStringLiteral("Level*2"));
        return pressOk(line) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    click(*d, "btnNew");
    QVERIFY(stayed);
    QCOMPARE(messages, 1);
    QVERIFY(m_driver.messages.first().contains(QLatin1Char('@')));
    QCOMPARE(rows(*d), QStringList{"ffff00ff|Level*2"});
}

// The cells are edited in place too: a line typed there with "@" is
// refused by OK with a message, and taken once mended.
void tst_RealTimeDlg::cellEditRefused()
{
    auto d = listDialog(QStringLiteral("ffff0000$Level"));
    QVERIFY(d);
    m_driver.answers << [](QDialog &) { return int(QDialog::Rejected); };
    doubleClickRow(*d, 0);
    auto *table = child<QTableWidget>(*d, "condiList");
    QLineEdit *cell = nullptr;
    QTRY_VERIFY((cell = table->viewport()->findChild<QLineEdit *>()) != nullptr);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("Level@1"));
    QTest::keyClick(cell, Qt::Key_Return);
    // The cell takes the text once the editor has closed.
    QTRY_COMPARE(rows(*d), QStringList{"ffff0000|Level@1"});
    QVERIFY(!pressOk(*d));
    QVERIFY(d->isVisible());
    QCOMPARE(m_driver.messages.size(), 1);
    table->item(0, 1)->setText(QStringLiteral("Level+1"));
    QVERIFY(pressOk(*d));
    d->Save();
    QCOMPARE(d->m_strLines, QStringLiteral("ffff0000$Level+1"));
}

void tst_RealTimeDlg::editLine_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("saved");
    const QString two = QStringLiteral("ffff0000$Tag1+1@ff0000ff$min(Tag2,3)");
    QTest::newRow("second line changed") << two << 1 << true << "ffff0000$Tag1+1@ff00ff00$Setpoint-1";
    QTest::newRow("first line changed") << two << 0 << true << "ff00ff00$Setpoint-1@ff0000ff$min(Tag2,3)";
    QTest::newRow("cancelled") << two << 1 << false << two;
    QTest::newRow("a colour that is not hex shows black") << "red$Tag1" << 0 << false << "red$Tag1";
}

// A double click opens the line with its colour and expression (13-point,
// with the focus, titled "Real Line Set"); OK replaces that row only.
void tst_RealTimeDlg::editLine()
{
    QFETCH(QString, lines);
    QFETCH(int, row);
    QFETCH(bool, accept);
    QFETCH(QString, saved);
    auto d = listDialog(lines);
    QVERIFY(d);
    const QStringList before = rows(*d);
    QString title;
    QColor colour;
    QString text;
    int points = 0;
    bool focused = false;
    m_driver.answers << [&](QDialog &line) {
        title = line.windowTitle();
        colour = child<ColorButton>(line, "btnBackColor")->color();
        auto *edit = child<QLineEdit>(line, "tagEdit");
        text = edit->text();
        points = edit->font().pointSize();
        focused = line.focusWidget() == edit;
        m_driver.answers.prepend([](QDialog &c) { return answerColour(c, QColor(0, 255, 0)); });
        chooseColourFromMenu(line);
        typeExpression(line, QStringLiteral("Setpoint-1"));
        if (!accept)
            return int(QDialog::Rejected);
        return pressOk(line) ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    doubleClickRow(*d, row);
    QCOMPARE(title, QStringLiteral("Real Line Set"));
    QCOMPARE(points, 13);
    QVERIFY(focused);
    const QString shownColour = before.at(row).section(QLatin1Char('|'), 0, 0);
    bool hex = false;
    const QRgb rgb = QRgb(shownColour.toUInt(&hex, 16) & 0xFFFFFF);
    QCOMPARE(colour, hex ? QColor(rgb) : QColor(Qt::black));
    QCOMPARE(text, before.at(row).section(QLatin1Char('|'), 1));
    auto *table = child<QTableWidget>(*d, "condiList");
    if (accept) {
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(table->selectionModel()->selectedRows().first().row(), row);
    }
    QVERIFY(pressOk(*d));
    d->Save();
    QCOMPARE(d->m_strLines, saved);
}

// Delete takes the row clicked, Delete all every row, neither asks; with
// nothing current Delete does nothing. Cancel leaves the caller's list.
void tst_RealTimeDlg::deleteLines()
{
    const QString three = QStringLiteral("ffff0000$A@ff00ff00$B@ff0000ff$C");
    auto d = listDialog(three);
    QVERIFY(d);
    click(*d, "btnDel");
    QCOMPARE(rows(*d).size(), 3);
    auto *table = child<QTableWidget>(*d, "condiList");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(1, 0)).center());
    click(*d, "btnDel");
    QCOMPARE(rows(*d), (QStringList{"ffff0000|A", "ff0000ff|C"}));
    click(*d, "btnDelAll");
    QCOMPARE(rows(*d), QStringList());
    QVERIFY(m_driver.messages.isEmpty());
    QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(d->m_strLines, three);
}

void tst_RealTimeDlg::pickTag_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty, picked") << "" << "Setpoint" << "Setpoint";
    QTest::newRow("no blank, replaced") << "Level+1" << "Setpoint" << "Setpoint";
    QTest::newRow("with a blank, appended") << "Level +" << "Setpoint" << "Level + Setpoint";
    QTest::newRow("cancelled pick keeps the text") << "Level +" << "" << "Level +";
    QTest::newRow("cancelled pick on an empty line") << "" << "" << "";
}

// The tag picker: the picked name replaces a text without a blank and is
// appended after a blank; a pick closed without a choice changes nothing.
void tst_RealTimeDlg::pickTag()
{
    QFETCH(QString, typed);
    QFETCH(QString, picked);
    QFETCH(QString, result);
    CHMIRealLineSetDlg line;
    line.m_pProject = &m_project;
    line.UpdateData();
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    typeExpression(line, typed);
    m_driver.answers << [&](QDialog &d) { return answerPicker(d, picked); };
    click(line, "btnSelect");
    QCOMPARE(m_driver.shown, QStringList{"CGVVarManagerDlg"});
    QCOMPARE(child<QLineEdit>(line, "tagEdit")->text(), result);
    QVERIFY(pressOk(line));
    line.Save();
    QCOMPARE(line.m_strExpression, result);
    QCOMPARE(line.m_strColor, QStringLiteral("ff000000"));
}

QTEST_MAIN(tst_RealTimeDlg)
#include "tst_realtimedlg.moc"
