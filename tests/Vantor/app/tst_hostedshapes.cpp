/*
 * Puts hosted-control shapes on a shown GraphPage and checks the widgets they create and the data
 * those widgets read and write. Each test starts from init, which builds a new window, one live
 * tag named Choice and a page, and add places a shape on that page. The window control, alarm and
 * event shapes have their control after the page has been painted, so these tests call grab before
 * GetCurControl; the list box gets its control on a mouse press. Changed values and visibility
 * reach the page through redraw, while the mouse and key helpers act at once.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiruntimehost.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/history/gvpwarningdata.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "projectfixture.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvlistwidgetshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>

#include <thread>

using namespace Fixture;

namespace {

const QRgb kHighlight = qRgb(209, 235, 241);

// Used for its side effect as much as for the picture: rendering the page paints its shapes, and
// that brings up their controls. The fixed format gives image.pixel a known layout.
QImage grab(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The hosted-control shapes on a runtime page as an operator sees and
// drives them: the list box, the window control, the alarm and event lists.
class tst_HostedShapes : public QObject
{
    Q_OBJECT

private:
    MainWindow* m_window = nullptr;
    GraphPage* m_page = nullptr;
    // The same pointer sits in RealTimeDB::rtdb, so cleanup takes the entry out before it deletes
    // the object.
    DBTagObject* m_live = nullptr;

    CGVPage* page() { return m_page->GetCurPage(); }
    // The rectangle is set before the shape is inserted, so the page never holds it without a
    // place. The arguments are left, top, right and bottom, not a size. No test deletes the shape
    // it gets back.
    template <class Shape>
    Shape* add(const GVPRect& r)
    {
        auto* shape = new Shape;
        shape->NbcSetLogicRect(r);
        page()->InsertObject(shape);
        return shape;
    }
    // The point is in the coordinates of w itself. For the page these match the shapes' logical
    // coordinates, as the geometry checks below show.
    void click(QWidget* w, const QPoint& p)
    {
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }
    // One redraw pass as the main window's timer runs it.
    void redraw()
    {
        GraphPageManager::getInstance()->UpdateAllPages();
        // Repaints asked for by the update are only queued; running the event loop carries them
        // out before the caller looks at the result.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        GVHmiRegisterShapes();
        VantorRegisterHmiHost();
    }
    // The order matters: the tag goes into the window's project before InitParser runs, and the
    // page switches to page 0 before any test asks for its current page. The id 91 ties the parts
    // together: varNameMapId leads from Choice to 91, rtdb leads from 91 to m_live, and the
    // project's tag carries 91 as well.
    void init()
    {
        m_window = new MainWindow;
        m_live = new DBTagObject(QStringLiteral("91"), TAG_DT_FLOAT, PERMISSION_READWRITE, 4, QVariant(0.0),
                                 TAG_TYPE_IO, nullptr);
        RealTimeDB::rtdb.insert(QStringLiteral("91"), m_live);
        RealTimeDB::varNameMapId.insert(QStringLiteral("Choice"), QStringLiteral("91"));
        addTag(m_window->Project(), QStringLiteral("Choice"), Double, 0, CGVParamObj::KindRealTime, 91);
        m_window->InitParser();
        m_page = new GraphPage(QRectF(), nullptr);
        m_page->resize(400, 300);
        m_page->SwitchPage(0);
        GraphPageManager::getInstance()->addGraphPage(m_page);
        m_page->show();
        // Later checks of isVisible on the controls depend on the page really being on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_page));
    }
    // Takes things down from the outside in: the manager lets go of the page before it is deleted,
    // the two maps let go of the tag before it is deleted, and the window goes last.
    void cleanup()
    {
        GraphPageManager::getInstance()->removeGraphPage(m_page);
        delete m_page;
        m_page = nullptr;
        RealTimeDB::rtdb.remove(QStringLiteral("91"));
        RealTimeDB::varNameMapId.remove(QStringLiteral("Choice"));
        delete m_live;
        delete m_window;
    }

    // ---- the list box ----

    void listBoxHighlightsItsRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("text 2 marks the third row") << QStringLiteral("2") << 2;
        QTest::newRow("a word marks row 0") << QStringLiteral("pump") << 0;
    }
    void listBoxHighlightsItsRow()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        auto* list = add<CGVListWidgetShape>(GVPRect(20, 20, 220, 220));
        list->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("Off\r\nLow\r\nHigh\r\nFull"));
        // The text is read as a zero-based row number: "2" means High, the third choice. A text
        // that is no number, such as "pump", falls back to row 0.
        list->SetCurrentText(text);
        const QImage image = grab(m_page);
        const int h = QFontMetrics(list->GetDrawFont()).height();
        for (int i = 0; i < 4; ++i) {
            // Each row is h + 2 pixels high and m is the lower edge of row i, measured from the
            // top of the shape. With h = 16, row 0 ends at 18 and is sampled at 20 + 18 - 8 = 30;
            // row 1 ends at 36 and is sampled at 48.
            const int m = (h + 2) * (i + 1);
            // Right of the text, inside the band of row i.
            const QRgb seen = image.pixel(20 + 150, 20 + m - h / 2) & 0xFFFFFF;
            // Comparing the two truth values catches a mark on the wrong row as well as no mark on
            // the right one. The mask drops the alpha byte.
            QCOMPARE(seen == (kHighlight & 0xFFFFFF), i == row);
        }
        // Painting draws the rows without a widget; the real list comes only with a press.
        QVERIFY(!m_page->findChild<QListWidget*>());
    }

    void listBoxWritesTheChosenRow()
    {
        auto* list = add<CGVListWidgetShape>(GVPRect(20, 20, 220, 220));
        // The blank entry between Low and High is dropped, so the control has four items and Full
        // is row 3, not row 4.
        list->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("Off\r\nLow\r\n\r\nHigh\r\nFull"));
        list->SetKeyId3(QStringLiteral("Choice"));
        list->SetCurrentText(QStringLiteral("1"));
        click(m_page, QPoint(100, 100));
        auto* control = m_page->findChild<QListWidget*>();
        QVERIFY(control);
        QCOMPARE(control->count(), 4);
        QCOMPARE(control->item(3)->text(), QStringLiteral("Full"));
        // The list box takes right minus left as its width, 220 - 20 = 200. The window control
        // further down counts both edges.
        QCOMPARE(control->geometry(), QRect(20, 20, 200, 200));
        QCOMPARE(control->currentRow(), 1);
        // visualItemRect is given in the coordinates of the viewport, so the click has to go there
        // and not to the list itself.
        click(control->viewport(), control->visualItemRect(control->item(3)).center());
        // What is written is the row number, not the caption: Full is row 3, so both the live tag
        // and the project's parameter become 3.
        QCOMPARE(m_live->GetData().toDouble(), 3.0);
        QCOMPARE(m_window->Project()->FindParamByName(QStringLiteral("Choice"))->m_dCurrentValue, 3.0);
        // The next press on the page ends the edit and removes the list.
        click(m_page, QPoint(300, 280));
        // Retries while the event loop runs, so a list that is deleted later rather than inside
        // the press still passes.
        QTRY_VERIFY(!m_page->findChild<QListWidget*>());
        QVERIFY(!list->GetCurControl());
    }

    void disabledListBoxMakesNoControl()
    {
        auto* list = add<CGVListWidgetShape>(GVPRect(20, 20, 220, 220));
        list->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("Off\r\nOn"));
        list->PutPropBoolValue(P_ID_DISABLED, 1);
        click(m_page, QPoint(100, 100));
        QVERIFY(!m_page->findChild<QListWidget*>());
        QVERIFY(!list->GetCurControl());
    }

    // ---- the window control ----

    void windowControlTakesKeys()
    {
        auto* shape = add<CGVWndControlShape>(GVPRect(10, 20, 110, 60));
        grab(m_page);
        auto* edit = qobject_cast<QTextEdit*>(shape->GetCurControl());
        QVERIFY(edit);
        QCOMPARE(edit->parentWidget(), m_page);
        // Both edges count here: 110 - 10 + 1 = 101 wide and 60 - 20 + 1 = 41 high.
        QCOMPARE(edit->geometry(), QRect(10, 20, 101, 41));
        QVERIFY(edit->isVisible());
        QVERIFY(edit->isEnabled());
        QCOMPARE(edit->toPlainText(), QString());
        QTest::keyClicks(edit, QStringLiteral("Pump 7"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("Pump 7"));
        // Painting again builds nothing more.
        grab(m_page);
        QCOMPARE(m_page->findChildren<QTextEdit*>().size(), 1);
    }

    void disabledWindowControl()
    {
        auto* shape = add<CGVWndControlShape>(GVPRect(10, 20, 110, 60));
        shape->PutPropBoolValue(P_ID_DISABLED, 1);
        grab(m_page);
        auto* edit = qobject_cast<QTextEdit*>(shape->GetCurControl());
        QVERIFY(edit);
        QVERIFY(!edit->isEnabled());
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->toPlainText(), QString());
    }

    void controlFollowsVisibilityAnimation()
    {
        auto* shape = add<CGVWndControlShape>(GVPRect(10, 20, 110, 60));
        addTag(m_window->Project(), QStringLiteral("Hide"), Digital, 0);
        // init has already run the parser, so it runs again after the new tag is added and before
        // a condition names that tag.
        m_window->InitParser();
        shape->PutPropStringValue(P_ID_VISIBLE_CONDITION, QStringLiteral("Hide"));
        grab(m_page);
        QWidget* edit = shape->GetCurControl();
        QVERIFY(edit && edit->isVisible());
        // The condition works as a reason to hide: 1 hides the shape and its control, 0 brings
        // both back. The field is written directly, so the page takes the change up in the redraw
        // that follows.
        m_window->Project()->FindParamByName(QStringLiteral("Hide"))->m_dCurrentValue = 1;
        redraw();
        QVERIFY(!shape->IsVisible());
        QVERIFY(!edit->isVisible());
        m_window->Project()->FindParamByName(QStringLiteral("Hide"))->m_dCurrentValue = 0;
        redraw();
        QVERIFY(edit->isVisible());
        // A script moving the shape takes the control along.
        shape->Move(GVPSize(50, 10));
        // (10, 20) moved by (50, 10) gives (60, 30) with the size unchanged. No paint comes
        // between, so Move itself has to shift the control.
        QCOMPARE(edit->geometry(), QRect(60, 30, 101, 41));
    }

    void userWithoutTheRightGetsADisabledControl()
    {
        auto* shape = add<CGVWndControlShape>(GVPRect(10, 20, 110, 60));
        // The shape now asks for right 7, while the user added next holds only right 1.
        shape->PutPropStringValue(2301, QStringLiteral("7"));
        m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {1}));
        grab(m_page);
        QWidget* edit = shape->GetCurControl();
        QVERIFY(!edit->isEnabled());
        // Granting the right changes only the user's list; the control is checked again after the
        // next paint.
        m_window->CurrentUser()->m_lstRights << 7;
        grab(m_page);
        QVERIFY(edit->isEnabled());
    }

    // ---- lifetime on real pages ----

    void shapeOutlivesItsPage()
    {
        auto* other = new GraphPage(QRectF(), nullptr);
        other->resize(400, 300);
        other->SwitchPage(0);
        auto* shape = new CGVWndControlShape;
        shape->NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        // Inserted last, so its index is count() - 1, which is how it is taken out again below.
        other->GetCurPage()->InsertObject(shape);
        grab(other);
        QVERIFY(shape->GetCurControl());
        // The shape moves to this page while the other page's model lives;
        // then the other page widget goes, and its control with it.
        other->GetCurPage()->RemoveObject(other->GetCurPage()->count() - 1);
        page()->InsertObject(shape);
        delete other;
        // The control was a child of the deleted page widget. The shape must have noticed its end,
        // or it would hand out a dangling pointer here.
        QVERIFY(!shape->GetCurControl());
        grab(m_page);
        // The next paint builds a new control, this time with m_page as its parent.
        QVERIFY(shape->GetCurControl());
        QCOMPARE(shape->GetCurControl()->parentWidget(), m_page);
    }

    void pageDeletesItsShapesAndControls()
    {
        auto* alarm = add<CHMIAlarmWidgetShape>(GVPRect(0, 0, 300, 200));
        auto* event = add<CHMIEventWidgetShape>(GVPRect(0, 200, 300, 300));
        grab(m_page);
        // A QPointer turns null when its widget is destroyed, so the check after the page is gone
        // reads no freed memory.
        QPointer<QWidget> a = alarm->GetCurControl();
        QPointer<QWidget> e = event->GetCurControl();
        QVERIFY(a && e);
        GraphPageManager::getInstance()->removeGraphPage(m_page);
        delete m_page;
        m_page = nullptr;
        QVERIFY(!a && !e);
        // cleanup passes m_page to the manager and deletes it, so the test leaves a new page in
        // its place.
        m_page = new GraphPage(QRectF(), nullptr);
    }

    // ---- alarm lists ----

    void alarmListsShareTheModel()
    {
        auto* first = add<CHMIAlarmWidgetShape>(GVPRect(0, 0, 300, 140));
        auto* second = add<CHMIAlarmWidgetShape>(GVPRect(0, 150, 300, 290));
        first->PutPropColorValue(P_ID_BK_COLOR, GVPColor(0xFF0000));
        first->PutPropColorValue(P_ID_PATTERNCOLOR, GVPColor(0x0000FF));
        grab(m_page);
        auto* a = qobject_cast<CHMIAlarmWidget*>(first->GetCurControl());
        auto* b = qobject_cast<CHMIAlarmWidget*>(second->GetCurControl());
        QVERIFY(a && b);
        // The pattern colour fills the table, and the background colour fills the corner and the
        // clear button. The strings are compared in full, so spacing and order count.
        QCOMPARE(a->GetTableView()->styleSheet(),
                 QStringLiteral("QTableWidget{background-color:rgb(0,0,255);border:none;} "
                                "QTableCornerButton::section{background:rgb(255,0,0);}"));
        QCOMPARE(a->GetClearButton()->styleSheet(), QStringLiteral("QPushButton {background-color:rgb(255,0,0);}"));
        QCOMPARE(a->GetAlarmModel(), CHMIAlarmModel::instance());
        QCOMPARE(b->GetAlarmModel(), CHMIAlarmModel::instance());
        redraw();
        // Both views show the rows of the one list behind the model.
        QList<GVP_WARNINGDATA> alarms;
        QList<GVP_WARNINGDATA>* previous = CHMIAlarmModel::AlarmList();
        CHMIAlarmModel::SetAlarmList(&alarms);
        alarms.append(GVP_WARNINGDATA());
        alarms.append(GVP_WARNINGDATA());
        m_window->AddWarning(QStringLiteral("Level"), QDateTime::currentDateTime(), 1, QStringLiteral("high"), 9, 8, 0,
                             0, 0, QString());
        // Compared with the size of the list rather than with a number, because two rows were put
        // in directly and AddWarning was called after them.
        QCOMPARE(CHMIAlarmModel::instance()->rowCount(QModelIndex()), alarms.size());
        QCOMPARE(a->GetTableView()->model()->rowCount(), b->GetTableView()->model()->rowCount());
        CHMIAlarmModel::SetAlarmList(previous);
    }

    void newAlarmResetsTheModelOnce_data()
    {
        QTest::addColumn<bool>("windowsList");
        QTest::newRow("the window's list") << true;
        QTest::newRow("another list") << false;
    }
    void newAlarmResetsTheModelOnce()
    {
        QFETCH(bool, windowsList);
        auto* first = add<CHMIAlarmWidgetShape>(GVPRect(0, 0, 300, 140));
        auto* second = add<CHMIAlarmWidgetShape>(GVPRect(0, 150, 300, 290));
        grab(m_page);
        QVERIFY(first->GetCurControl() && second->GetCurControl());
        QList<GVP_WARNINGDATA> alarms;
        QList<GVP_WARNINGDATA>* previous = CHMIAlarmModel::AlarmList();
        if (!windowsList)
            CHMIAlarmModel::SetAlarmList(&alarms);
        // Both views share this one model, so a new alarm must reset it once and not once for each
        // view.
        QSignalSpy reset(CHMIAlarmModel::instance(), &QAbstractItemModel::modelReset);
        m_window->AddWarning(QStringLiteral("Level"), QDateTime::currentDateTime(), 1, QStringLiteral("high"), 9, 8, 0,
                             0, 0, QString());
        // The count is read and the old list put back before the comparison, because a failed
        // QCOMPARE returns at once and would leave the model pointing at the local list.
        const int count = reset.count();
        CHMIAlarmModel::SetAlarmList(previous);
        QCOMPARE(count, 1);
    }

    void alarmButtonsNeedTheRight()
    {
        auto* alarm = add<CHMIAlarmWidgetShape>(GVPRect(0, 0, 300, 200));
        alarm->PutPropStringValue(2301, QStringLiteral("7"));
        m_window->SetCurrentUser(addUser(m_window->Project(), QStringLiteral("Op"), QStringLiteral("pw"), {1}));
        grab(m_page);
        auto* widget = qobject_cast<CHMIAlarmWidget*>(alarm->GetCurControl());
        QVERIFY(widget);
        // The alarm widget is there for everyone, but a user without right 7 can neither clear nor
        // confirm.
        QVERIFY(!widget->GetClearButton()->isEnabled());
        QVERIFY(!widget->GetConfirmButton()->isEnabled());
    }

    // ---- event lists ----

    void eventsBeforeThePageOpens()
    {
        const QDateTime t(QDate(2026, 12, 17), QTime(9, 30, 0));
        // Three events, one second apart and numbered 1001 to 1003, are recorded before the shape
        // exists; opening the page has to fetch them.
        for (int i = 0; i < 3; ++i)
            m_window->AddEvent(QStringLiteral("Runtime"), t.addSecs(i), 1001 + i, QStringLiteral("e%1").arg(i));
        auto* event = add<CHMIEventWidgetShape>(GVPRect(0, 0, 390, 290));
        grab(m_page);
        redraw();
        QTableWidget* table = event->Table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(table->item(r, 0)->text(), QString::number(1001 + r));
            QCOMPARE(table->item(r, 1)->text(), t.addSecs(r).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
            QCOMPARE(table->item(r, 3)->text(), QStringLiteral("e%1").arg(r));
            // Rows loaded when the page opens show "0" in this column, while the row added live
            // below shows "0.00".
            QCOMPARE(table->item(r, 4)->text(), QStringLiteral("0"));
        }
        m_window->AddEvent(QStringLiteral("Runtime"), t.addSecs(9), 1004, QStringLiteral("later"));
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(3, 4)->text(), QStringLiteral("0.00"));
    }

    void eventsFromAWorkerThreadArriveInOrder()
    {
        auto* event = add<CHMIEventWidgetShape>(GVPRect(0, 0, 390, 290));
        grab(m_page);
        redraw();
        std::thread worker([this] {
            for (int i = 0; i < 20; ++i)
                m_window->AddEvent(QStringLiteral("Port"), QDateTime::currentDateTime(), 1003,
                                   QStringLiteral("w%1").arg(i));
        });
        // The thread has ended here, but its rows reach the table only when this thread runs its
        // event loop, which the retrying comparison below does.
        worker.join();
        QTableWidget* table = event->Table();
        // Row 0 stays empty: the page opened before any event.
        QTRY_COMPARE(table->rowCount(), 21);
        // QTableWidget returns null for a cell that was never given an item. The event w0 is
        // therefore in row 1, and w19 in row 20.
        QVERIFY(!table->item(0, 0));
        for (int i = 0; i < 20; ++i)
            QCOMPARE(table->item(i + 1, 3)->text(), QStringLiteral("w%1").arg(i));
    }

    void hiddenPageCatchesUp()
    {
        auto* event = add<CHMIEventWidgetShape>(GVPRect(0, 0, 390, 290));
        grab(m_page);
        redraw();
        m_page->hide();
        m_window->AddEvent(QStringLiteral("Runtime"), QDateTime::currentDateTime(), 1003, QStringLiteral("while hidden"));
        // Still only the empty first row: a hidden page does not take the event in. Showing the
        // page and redrawing brings the count to 2.
        QCOMPARE(event->Table()->rowCount(), 1);
        m_page->show();
        redraw();
        QCOMPARE(event->Table()->rowCount(), 2);
        QCOMPARE(event->Table()->item(1, 3)->text(), QStringLiteral("while hidden"));
        m_window->AddEvent(QStringLiteral("Runtime"), QDateTime::currentDateTime(), 1003, QStringLiteral("shown"));
        // On a visible page the row is there as soon as AddEvent returns, without a redraw.
        QCOMPARE(event->Table()->rowCount(), 3);
        QCOMPARE(event->Table()->item(2, 3)->text(), QStringLiteral("shown"));
    }
};

QTEST_MAIN(tst_HostedShapes)
#include "tst_hostedshapes.moc"
