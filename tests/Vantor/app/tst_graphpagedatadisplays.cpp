/*
 * Puts a trend chart or a history table on a live runtime page and checks what it shows, through
 * the widget's own data, through rendered pixels and against the output of the sqlite3 command.
 * The fixture builds a window, a page, a temporary folder and a live tag "Flow" for each test and
 * takes them down again. Trend tests set the tag, run one redraw pass and then read the plot.
 * Table tests call openHistory() first, then addTable(), then RunSQL() on the shape. The tag maps,
 * the page manager, the chart clock and the message box hook are shared by the whole process, so
 * what a test puts there has to be taken out again.
 */
#include "historywindow.h"
#include "logcapture.h"

#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/history/hmidatabase.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"

#include <qcustomplot.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>

#include <cmath>

using namespace Fixture;

namespace {

// Rendering paints the page at once, so the tests also call this for its side effect, after
// inserting a shape and before asking it for its plot or table. The fixed format lets the colour
// checks read pixels the same way whatever format the platform's pixmaps have.
QImage grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs the sqlite3 command on a file, the statements given on its input
// or as arguments; gives what it printed.
QString sqlite(const QString& path, const QStringList& args, const QString& input = {})
{
    // No shell is involved: the path and each argument reach sqlite3 as they are, so a statement
    // needs no quoting beyond that of SQL.
    QProcess p;
    p.start(QStringLiteral("sqlite3"), QStringList{path} + args);
    if (!p.waitForStarted())
        return QStringLiteral("<sqlite3 did not start>");
    p.write(input.toUtf8());
    // Closing the input tells sqlite3 that no more statements follow; without it the command would
    // go on reading and waitForFinished() would run into its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    // Standard output alone is returned, so an error text of sqlite3 does not appear in the
    // result. openHistory() notices a failed setup by the row count it reads back.
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The table as `sqlite3 -header` prints it: the header line, then one line
// per row, "|" between the fields.
QString asCli(const QTableWidget& table)
{
    QStringList lines;
    QStringList header;
    for (int c = 0; c < table.columnCount(); ++c)
        header.append(table.horizontalHeaderItem(c) ? table.horizontalHeaderItem(c)->text() : QString());
    lines.append(header.join(QLatin1Char('|')));
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells.append(table.item(r, c) ? table.item(r, c)->text() : QStringLiteral("<none>"));
        lines.append(cells.join(QLatin1Char('|')));
    }
    // sqlite3 ends its last line too, hence the closing line feed: column b with the single row
    // "two" gives "b\ntwo\n".
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// A text with a quote and a statement of its own. It is column d of row 3, and as a bound value it
// has to be compared character by character.
const QString kHostile = QStringLiteral("'; DROP TABLE t; --");

// Red, or red blended half into white or the page blue (the label's
// edges fall between pixel rows).
bool isRed(QRgb c)
{
    // Pure red (255,0,0) passes, and so does red blended half into white, about (255,128,128),
    // since 255 - 128 = 127 is over 60. White fails because its channels do not differ.
    return qRed(c) > 180 && qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60;
}

// The margin below 255 still counts pixels that are very slightly blended.
bool isWhite(QRgb c)
{
    return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245;
}

// All three channels must be low, so a red edge is not taken for text. Black blended half into
// white, about 128, does not count either; the core of the strokes does.
bool isDark(QRgb c)
{
    return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110;
}

} // namespace

// The data displays on a runtime page: the trend chart fed by live tags
// through the page's update pass, and the table querying the runtime's
// own history file.
class tst_GraphPageDataDisplays : public QObject
{
    Q_OBJECT

private:
    // All four are made in init() and deleted in cleanup(), which QtTest runs around every data
    // row, so no row sees the tags or files of another.
    HistoryWindow* m_window = nullptr;
    GraphPage* m_page = nullptr;
    // The test owns this object; the map in RealTimeDB holds a plain pointer to it.
    DBTagObject* m_flow = nullptr;
    QTemporaryDir* m_dir = nullptr;

    CGVPage* page() { return m_page->GetCurPage(); }
    // The rectangle is set before the shape joins the page. It is given by its corners, so (20,
    // 20, 380, 280) is 360 wide and 260 high. The tests do not delete the returned shape.
    template <class Shape>
    Shape* add(const GVPRect& r)
    {
        auto* shape = new Shape;
        shape->NbcSetLogicRect(r);
        page()->InsertObject(shape);
        return shape;
    }
    // One redraw pass as the main window's timer runs it.
    void redraw()
    {
        // The pass reaches the page because init() added it to the manager. The events handled
        // afterwards let updates posted by the pass take effect before the test looks.
        GraphPageManager::getInstance()->UpdateAllPages();
        QCoreApplication::processEvents();
    }
    // The device side changing the live tag "Flow".
    void setFlow(double value) { RealTimeDB::SetDataStringInner(QStringLiteral("91"), QString::number(value)); }

    QString historyFile() const { return m_dir->filePath(QStringLiteral("p.db")); }
    // The history file of a project in the temporary folder, made by the
    // sqlite3 command before the runtime opens it: 3 rows of 4 columns.
    bool openHistory()
    {
        // The arguments are empty, so the statements go in on the input. Doubling the quote in the
        // third row's text keeps it inside its SQL literal, and the table ends up holding the text
        // with its single quote.
        sqlite(historyFile(), {},
               QStringLiteral("CREATE TABLE t(a INTEGER, b TEXT, c REAL, d TEXT);"
                              "INSERT INTO t VALUES(1,'one',1.5,'x'),(2,'two',2.5,'y'),(3,'three',3.5,'%1');")
                   .arg(QString(kHostile).replace(QLatin1Char('\''), QStringLiteral("''"))));
        // A second sqlite3 process reads the count back, which shows that the rows are in the
        // file. A command that did not start fails here as well, as its result is not "3".
        if (sqlite(historyFile(), {QStringLiteral("SELECT count(*) FROM t")}).trimmed() != QLatin1String("3"))
            return false;
        // Comparing the file name makes sure the runtime opened this very file; otherwise later
        // comparisons with sqlite3 would be about two different databases.
        return loadProject(m_window, *m_dir) && m_window->Database()
               && m_window->Database()->Connection().databaseName() == historyFile();
    }
    // The count comes from a separate process, so it covers committed rows only. Output that is
    // not a number gives 0.
    int rowsInHistory() { return sqlite(historyFile(), {QStringLiteral("SELECT count(*) FROM t")}).trimmed().toInt(); }
    CHMITableWidgetShape* addTable()
    {
        auto* shape = add<CHMITableWidgetShape>(GVPRect(10, 10, 390, 290));
        // Painted once so that Table() has a widget to give before the first query runs.
        grab(m_page);
        return shape;
    }

private slots:
    void initTestCase()
    {
        // The shape types and the host are registered once for the whole run, before any page is
        // built.
        GVHmiRegisterShapes();
        VantorRegisterHmiHost();
        // Every question is answered Yes without a box on screen, as a modal box would stop the
        // run.
        GVSetMessageBoxHook([](const QString&, int) { return int(QMessageBox::Yes); });
    }
    void cleanupTestCase() { GVSetMessageBoxHook({}); }
    void init()
    {
        m_dir = new QTemporaryDir;
        m_window = new HistoryWindow;
        // cleanup() deletes the window itself, so closing it must not delete it first.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        CGVParamObj* flow = addTag(m_window->Project(), QStringLiteral("Flow"), Double, 0, CGVParamObj::KindRealTime, 91);
        m_flow = new DBTagObject(QStringLiteral("91"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4, QVariant(0.0),
                                 TAG_TYPE_IO, nullptr);
        m_flow->SetParamObj(flow);
        // Two entries are needed: the id "91" leads to the tag object, which setFlow() writes by
        // id, and the name "Flow", as used in the chart expressions, leads to the id.
        RealTimeDB::rtdb.insert(QStringLiteral("91"), m_flow);
        RealTimeDB::varNameMapId.insert(QStringLiteral("Flow"), QStringLiteral("91"));
        // Runs after the tag was added, so that expressions can find "Flow".
        // trendGapWhileATagIsMissing() repeats the call for a tag added later.
        m_window->InitParser();
        m_page = new GraphPage(QRectF(), nullptr);
        m_page->resize(400, 300);
        m_page->SwitchPage(0);
        GraphPageManager::getInstance()->addGraphPage(m_page);
        m_page->show();
        // The page has to be on screen before a test relies on its painting.
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    void cleanup()
    {
        // Taken out of the manager before it is deleted, so that no update pass can reach a dead
        // page. The tag's map entries likewise go before the tag.
        GraphPageManager::getInstance()->removeGraphPage(m_page);
        delete m_page;
        m_page = nullptr;
        RealTimeDB::rtdb.remove(QStringLiteral("91"));
        RealTimeDB::varNameMapId.remove(QStringLiteral("Flow"));
        delete m_flow;
        m_flow = nullptr;
        // The trend tests open no history, so there may be nothing to close. The file is closed
        // here before the temporary folder is deleted with it below.
        if (m_window->Database())
            m_window->CloseDatabase();
        delete m_window;
        m_window = nullptr;
        delete m_dir;
        m_dir = nullptr;
        // This path is shared by the whole process; emptied, it does not point the next test at a
        // deleted folder.
        LindrelTime::m_sProjectPath.clear();
    }

    // ---- the trend chart ----

    void trendTakesOnePointPerChange()
    {
        auto* trend = add<CGVRealTimeChartShape>(GVPRect(20, 20, 380, 280));
        // The list holds one entry per line of the chart, separated by "@", each a colour and an
        // expression separated by "$": here red for Flow and green for Flow*2.
        trend->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$Flow@00ff00$Flow*2"));
        grab(m_page);
        QCustomPlot* plot = trend->Plot();
        QVERIFY(plot);
        QCOMPARE(plot->parentWidget(), m_page);
        QCOMPARE(plot->graphCount(), 2);
        QCOMPARE(trend->m_tags.size(), 2);

        // Each redraw a second after the one before; a point's key is the
        // time of its pass, in seconds.
        const qint64 start = QDateTime(QDate(2026, 3, 9), QTime(9, 0)).toMSecsSinceEpoch();
        qint64 now = start;
        // The lambda reads now by reference, so moving now moves the chart's time without waiting.
        CGVRealTimeChartShape::SetClock([&now] { return now; });
        // Each value differs from the one before, so each pass has a change to record. All are
        // exact in binary and short enough to come through the text form in setFlow() unchanged.
        const QList<double> values{3, 7.5, -2, 10, 0.125};
        for (int i = 0; i < values.size(); ++i) {
            setFlow(values.at(i));
            now += 1000;
            redraw();
            for (int line = 0; line < 2; ++line) {
                QCPGraph* graph = plot->graph(line);
                const double expected = values.at(i) * (line + 1);
                QCOMPARE(graph->dataCount(), i + 1);
                const auto last = graph->data()->constEnd() - 1;
                // The clock moved on before the redraw, so pass i = 0 lies one second after start
                // and pass i = 4 five seconds after it.
                QCOMPARE(last->key, start / 1000.0 + i + 1);
                QCOMPARE(last->value, expected);
                QCOMPARE(trend->m_tags.at(line)->label()->text(), QString::number(expected, 'f', 2));
            }
        }
        // The points in order, as the tag gave them.
        QList<double> seen;
        for (auto it = plot->graph(0)->data()->constBegin(); it != plot->graph(0)->data()->constEnd(); ++it)
            seen.append(it->value);
        QCOMPARE(seen, values);
        CGVRealTimeChartShape::SetClock({});
    }

    void trendKeepsEveryLineInView()
    {
        // Two lines far apart on the one value axis: each is inside its range.
        auto* trend = add<CGVRealTimeChartShape>(GVPRect(20, 20, 380, 280));
        // With Flow between 10 and 12 the second line runs from 110 to 112, so a range fitted to
        // one line alone would lose the other.
        trend->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$Flow@00ff00$Flow+100"));
        grab(m_page);
        QCustomPlot* plot = trend->Plot();
        QVERIFY(plot);
        for (double v : {10.0, 12.0, 11.0}) {
            setFlow(v);
            redraw();
        }
        const QCPRange range = plot->graph(0)->valueAxis()->range();
        QVERIFY2(range.contains(10) && range.contains(12) && range.contains(110) && range.contains(112),
                 qPrintable(QStringLiteral("%1 .. %2").arg(range.lower).arg(range.upper)));
    }

    void trendTagSitsAtTheLatestValue()
    {
        auto* trend = add<CGVRealTimeChartShape>(GVPRect(20, 20, 380, 280));
        trend->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$Flow"));
        grab(m_page);
        QCustomPlot* plot = trend->Plot();
        QVERIFY(plot);
        // value(0) gives null for an empty list instead of asserting, so the next check can report
        // it.
        AxisTag* tag = trend->m_tags.value(0);
        QVERIFY(tag);
        int previousY = -1;
        for (double v : {0.0, 100.0, 50.0}) {
            setFlow(v);
            redraw();
            const QImage image = grab(m_page);
            // The arrow points at the value on the shared value axis.
            const double y = tag->axis()->coordToPixel(v);
            QCOMPARE(tag->label()->position->pixelPosition().y(), y);
            // Catches a tag that stays where it was while the value moves.
            QVERIFY(int(y) != previousY);
            previousY = int(y);
            // On the page: a white box with red edges and dark text, right
            // of the arrow at that height.
            const QPoint origin = plot->geometry().topLeft();
            // The label's corners are in plot coordinates; adding the plot's top left corner turns
            // them into page coordinates, which the grabbed image uses.
            const QRect label = QRectF(tag->label()->topLeft->pixelPosition(), tag->label()->bottomRight->pixelPosition())
                                    .toAlignedRect()
                                    .translated(origin);
            // The label may run past the plot's right edge; the plot clips it.
            const QRect box = label & plot->geometry();
            // An empty or tiny box would leave the pixel counts below without meaning, so its size
            // is checked first.
            QVERIFY2(box.width() > 10 && box.height() > 5, qPrintable(QStringLiteral("label box %1x%2").arg(box.width()).arg(box.height())));
            int white = 0, red = 0, dark = 0;
            for (int py = box.top(); py <= box.bottom(); ++py)
                for (int px = box.left(); px <= box.right(); ++px) {
                    const QRgb c = image.pixel(px, py);
                    white += isWhite(c);
                    red += isRed(c);
                    dark += isDark(c);
                }
            // Limits relative to the box: more white than one full pixel row, at least one row's
            // worth of red for the edges, and a few dark pixels for the digits.
            QVERIFY2(white > box.width(), qPrintable(QString::number(white)));
            QVERIFY2(red >= box.width(), qPrintable(QString::number(red)));
            QVERIFY2(dark > 3, qPrintable(QString::number(dark)));
            // Two pixels of slack cover the widening to whole pixels and the integer centre of the
            // box.
            QVERIFY(qAbs(box.center().y() - (origin.y() + y)) <= 2);
        }
        QCOMPARE(tag->label()->text(), QStringLiteral("50.00"));
    }

    void trendGapWhileATagIsMissing()
    {
        auto* trend = add<CGVRealTimeChartShape>(GVPRect(20, 20, 380, 280));
        trend->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$Flow@0000ff$Level"));
        grab(m_page);
        setFlow(1);
        redraw();
        // "Level" appears in the project only now.
        addTag(m_window->Project(), QStringLiteral("Level"), Double, 0);
        m_window->InitParser();
        // The value is set after the parser was rebuilt, and Flow changes as well, so the second
        // pass takes a sample of both lines.
        m_window->Project()->FindParamByName(QStringLiteral("Level"))->m_dCurrentValue = 4;
        setFlow(2);
        redraw();
        QCustomPlot* plot = trend->Plot();
        QCOMPARE(plot->graph(0)->dataCount(), 2);
        // The first pass left "Level" a gap.
        QCOMPARE(plot->graph(1)->dataCount(), 2);
        // NaN compares unequal even to itself, so the gap has to be tested with isnan().
        QVERIFY(std::isnan(plot->graph(1)->data()->constBegin()->value));
        QCOMPARE(plot->graph(1)->data()->constBegin()->key, plot->graph(0)->data()->constBegin()->key);
        // Both lines' latest samples are of the same pass.
        QCOMPARE((plot->graph(1)->data()->constEnd() - 1)->key, (plot->graph(0)->data()->constEnd() - 1)->key);
        QCOMPARE(trend->m_tags.at(1)->label()->text(), QStringLiteral("4.00"));
    }

    // ---- the table on the runtime's history file ----

    void tableEqualsTheCli_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("values");
        // The statement for sqlite3, with the bound values written out, because the command gets
        // plain text. For the filter both sides give "b|a", "three|3", "two|2".
        QTest::addColumn<QString>("cli");
        const QString all = QStringLiteral("SELECT a, b, c, d FROM t ORDER BY a");
        QTest::newRow("3 rows x 4 columns") << all << QVariantList() << all;
        QTest::newRow("unnamed column") << QStringLiteral("SELECT 1 AS \"\", 2") << QVariantList()
                                        << QStringLiteral("SELECT 1 AS \"\", 2");
        QTest::newRow("bound filter") << QStringLiteral("SELECT b, a FROM t WHERE a >= ? ORDER BY a DESC")
                                      << QVariantList{2}
                                      << QStringLiteral("SELECT b, a FROM t WHERE a >= 2 ORDER BY a DESC");
    }
    void tableEqualsTheCli()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, values);
        QFETCH(QString, cli);
        QVERIFY(openHistory());
        CHMITableWidgetShape* shape = addTable();
        QVERIFY(shape->Table());
        shape->RunSQL(statement, values);
        // For the unnamed column sqlite3 prints the header "|2", which the lines below turn into
        // "Column 0|2".
        QString expected = sqlite(historyFile(), {QStringLiteral("-header"), cli});
        // An unnamed column is headed by its index.
        if (expected.startsWith(QLatin1Char('|')))
            expected.prepend(QStringLiteral("Column 0"));
        QCOMPARE(asCli(*shape->Table()), expected);
    }

    void secondQueryReplacesTheFirst()
    {
        QVERIFY(openHistory());
        CHMITableWidgetShape* shape = addTable();
        shape->RunSQL(QStringLiteral("SELECT a, b, c FROM t ORDER BY a"));
        // One column and one row after three of each: any header or cell left from the first query
        // would show in the comparison.
        shape->RunSQL(QStringLiteral("SELECT b FROM t WHERE a = ?"), {2});
        QCOMPARE(asCli(*shape->Table()), QStringLiteral("b\ntwo\n"));
    }

    void boundTextDropsNothing()
    {
        QVERIFY(openHistory());
        CHMITableWidgetShape* shape = addTable();
        shape->RunSQL(QStringLiteral("SELECT a FROM t WHERE d = ?"), {kHostile});
        // Matched as text: the row that holds it.
        QCOMPARE(asCli(*shape->Table()), QStringLiteral("a\n3\n"));
        // No row has this text in b, so the result is empty, and the count afterwards shows that
        // the table and its rows are still there.
        shape->RunSQL(QStringLiteral("SELECT a FROM t WHERE b = ?"), {kHostile});
        QCOMPARE(shape->Table()->rowCount(), 0);
        QCOMPARE(rowsInHistory(), 3);
    }

    void writesFailAndRowsRemain_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("delete") << QStringLiteral("DELETE FROM t");
        QTest::newRow("drop") << QStringLiteral("DROP TABLE t");
        QTest::newRow("update") << QStringLiteral("UPDATE t SET a = 0");
    }
    void writesFailAndRowsRemain()
    {
        QFETCH(QString, statement);
        QVERIFY(openHistory());
        CHMITableWidgetShape* shape = addTable();
        LogCapture log;
        // Drops lines logged before the query, so a match below stems from RunSQL().
        LogCapture::clear();
        shape->RunSQL(statement);
        QCOMPARE(shape->Table()->columnCount(), 0);
        QCOMPARE(shape->Table()->rowCount(), 0);
        QVERIFY2(!LogCapture::matching(QStringLiteral("readonly")).isEmpty(), qPrintable(LogCapture::lines().join('\n')));
        // Compares the contents and not just the count, since an update of a to 0 would still
        // leave three rows. Row 1 reads 1, one, 1.5, x without separators.
        QCOMPARE(sqlite(historyFile(), {QStringLiteral("SELECT group_concat(a || b || c || d, ',') FROM t")}).trimmed(),
                 QStringLiteral("1one1.5x,2two2.5y,3three3.5") + kHostile);
        // The history writer itself still writes.
        QVERIFY(QSqlQuery(m_window->Database()->Connection())
                    .exec(QStringLiteral("INSERT INTO t VALUES(4,'four',4.5,'w')")));
        QCOMPARE(rowsInHistory(), 4);
    }

    void queriesDoNotShareTheWritersConnection()
    {
        QVERIFY(openHistory());
        CHMITableWidgetShape* shape = addTable();
        CHMIDatabase* db = m_window->Database();
        // A write the history writer has not committed yet.
        QVERIFY(db->beginTransaction());
        QVERIFY(QSqlQuery(db->Connection()).exec(QStringLiteral("INSERT INTO t VALUES(4,'four',4.5,'w')")));
        // A connection sees its own uncommitted rows, so a query through the writer's connection
        // would count 4; the expected 3 shows that the table reads through another one.
        shape->RunSQL(QStringLiteral("SELECT count(*) AS n FROM t"));
        QCOMPARE(asCli(*shape->Table()), QStringLiteral("n\n3\n"));
        // Ends the open transaction before cleanup() closes the database, and the fourth row is
        // dropped.
        QVERIFY(db->rollbackTransaction());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_GraphPageDataDisplays)
#include "tst_graphpagedatadisplays.moc"
