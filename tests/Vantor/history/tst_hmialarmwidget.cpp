/*
 * Drives the alarm list widget with simulated mouse and key events, then checks what the table
 * shows, what the record list holds and which pixels are painted. Before each test, init fills a
 * fresh list with four records; the tests open one or two widgets through makeWidget, which also
 * registers them for deletion. The widgets share one model instance behind filter models of their
 * own, so the confirm and clear tests look at two widgets and at the list itself. cleanup deletes
 * the widgets first and the list last.
 */
#include "alarmfixture.h"
#include "pixels.h"

#include "Vantor/history/hmialarmfiltermodel.h"
#include "Vantor/history/hmialarmwidget.h"
#include "Vantor/history/hmifilteredit.h"

#include <QtCore/QProcess>
#include <QtCore/QScopedPointer>
#include <QtGui/QFontInfo>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {
// Records the key presses that reach a widget.
class KeySpy : public QObject
{
public:
    // Key codes in order of arrival. The tests compare the whole list, so an extra key fails them
    // just as a missing one does.
    QList<int> keys;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type check is what makes the cast to QKeyEvent valid. Releases are left out, so one
        // keyClick, a press and a release, adds one entry.
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        // False lets the event travel on to the watched widget, so spying does not change the
        // handling under test.
        return false;
    }
};

// Reads the display texts through the model set on the view, top to bottom. In these tests that is
// the filter model, so a filtered-out record is missing from the result and an empty table gives
// an empty list.
QStringList column(const QTableView *table, int col)
{
    QStringList out;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        out.append(table->model()->index(row, col).data().toString());
    return out;
}
}

// The alarm list widget driven as an operator drives it.
class TestHMIAlarmWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and, for data-driven tests, around
    // each data row. No row sees the records or widgets of the one before.
    void init();
    void cleanup();
    void construction();
    void arialIsLiberationSans();
    void filterKeepsTheMonth_data();
    void filterKeepsTheMonth();
    void escapeTwice();
    void navigationKeysMoveTheTable_data();
    void navigationKeysMoveTheTable();
    void navigationKeysWithoutView();
    void checkBoxHidesConfirmed();
    void ctrlClickTwoRowsAndConfirm();
    void eachWidgetConfirmsItsOwnSelection();
    void confirmAfterTheLatestWidgetWent();
    void clearEmptiesEveryWidget();
    void rowPixels_data();
    void rowPixels();

private:
    CHMIAlarmWidget *makeWidget();
    // The row counts in the widget's own filtered table, not in the record list; with a filter
    // typed the two differ.
    void clickRow(CHMIAlarmWidget *widget, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    AlarmListFixture *m_list = nullptr;
    // Widgets that cleanup still has to delete. A test that deletes one itself must take it out of
    // this list first, or it would be deleted twice.
    QList<CHMIAlarmWidget *> m_widgets;
};

void TestHMIAlarmWidget::init()
{
    // The times surround the edges of May 2024: one second before it, its first second, the middle
    // of it and the first day of June. Each type from 0 to 3 occurs once, and T3 alone starts out
    // confirmed.
    m_list = new AlarmListFixture;
    m_list->add(QStringLiteral("2024-04-30 23:59:59"), 1, QStringLiteral("T1"));
    m_list->add(QStringLiteral("2024-05-01 00:00:00"), 2, QStringLiteral("T2"));
    m_list->add(QStringLiteral("2024-05-17 12:30:00"), 3, QStringLiteral("T3"), QStringLiteral("hot"), 1);
    m_list->add(QStringLiteral("2024-06-01 08:00:00"), 0, QStringLiteral("T4"));
}

void TestHMIAlarmWidget::cleanup()
{
    qDeleteAll(m_widgets);
    // qDeleteAll leaves the dangling pointers in the list; without clear() the next cleanup would
    // delete them again.
    m_widgets.clear();
    delete m_list;
    m_list = nullptr;
}

// The widget has no parent, so m_widgets is its only owner. It is registered before the wait, so
// it gets deleted whether or not the window appears.
CHMIAlarmWidget *TestHMIAlarmWidget::makeWidget()
{
    auto *widget = new CHMIAlarmWidget;
    m_widgets.append(widget);
    widget->resize(760, 320);
    widget->show();
    // QVERIFY returns without a value on failure and so cannot be used in a function that returns
    // a pointer. A window that is not exposed gives a warning and the test goes on.
    if (!QTest::qWaitForWindowExposed(widget))
        qWarning("alarm widget not exposed");
    return widget;
}

void TestHMIAlarmWidget::clickRow(CHMIAlarmWidget *widget, int row, Qt::KeyboardModifiers modifiers)
{
    QTableView *table = widget->GetTableView();
    // visualRect answers in viewport coordinates, so the click has to go to the viewport; sent to
    // the table itself it would be off by the headers.
    const QRect cell = table->visualRect(table->model()->index(row, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

void TestHMIAlarmWidget::construction()
{
    CHMIAlarmWidget *widget = makeWidget();
    QTableView *table = widget->GetTableView();
    QCOMPARE(widget->objectName(), QStringLiteral("CHMIAlarmWidget"));
    QCOMPARE(widget->windowTitle(), QStringLiteral("报警"));
    QCOMPARE(widget->GetFilterEdit()->placeholderText(), QStringLiteral("条件"));
    QCOMPARE(widget->GetShowCheckBox()->text(), QStringLiteral("显示报警"));
    QVERIFY(widget->GetShowCheckBox()->isChecked());
    QCOMPARE(widget->GetClearButton()->text(), QStringLiteral("清除"));
    QCOMPARE(widget->GetConfirmButton()->text(), QStringLiteral("确认"));
    QCOMPARE(widget->GetAlarmModel(), CHMIAlarmModel::instance());
    // The shared model remembers one current view, and creating a widget makes it that widget's
    // table. The tests with two widgets build on this.
    QCOMPARE(widget->GetAlarmModel()->CurrentView(), table);
    QCOMPARE(table->model(), widget->GetFilterModel());
    QCOMPARE(widget->GetFilterModel()->sourceModel(), CHMIAlarmModel::instance());
    QCOMPARE(widget->GetFilterModel()->filterCaseSensitivity(), Qt::CaseInsensitive);
    // As a child of the widget, the filter model is deleted along with it, while the source model
    // is shared.
    QCOMPARE(widget->GetFilterModel()->parent(), widget);
    QCOMPARE(widget->GetFilterEdit()->navigationView(), table);
    QVERIFY(widget->GetFilterEdit()->isClearButtonEnabled());
    QCOMPARE(table->iconSize(), QSize(16, 16));
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(table->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QHeaderView *header = table->horizontalHeader();
    QVERIFY(!header->stretchLastSection());
    // Every column as wide as its texts; the content takes the rest.
    const QList<QHeaderView::ResizeMode> modes{QHeaderView::ResizeToContents, QHeaderView::Stretch,
        QHeaderView::ResizeToContents, QHeaderView::ResizeToContents, QHeaderView::ResizeToContents,
        QHeaderView::ResizeToContents, QHeaderView::ResizeToContents};
    for (int section = 0; section < modes.size(); ++section)
        QCOMPARE(header->sectionResizeMode(section), modes.at(section));
    // font() returns the family that was asked for, not the one the system puts in its place; the
    // resolved family is checked in arialIsLiberationSans.
    QCOMPARE(table->font().family(), QStringLiteral("Arial"));
    QCOMPARE(table->font().pointSize(), 12);
    QCOMPARE(table->model()->rowCount(), 4);
    // The vertical header counts from 1, so section 0 reads 1.
    QCOMPARE(table->model()->headerData(0, Qt::Vertical).toInt(), 1);
    // One panel fills the widget and follows its size.
    widget->resize(500, 200);
    QWidget *panel = table->parentWidget();
    QCOMPARE(panel->parentWidget(), widget);
    QCOMPARE(panel->geometry(), widget->rect());
    // Filter field, check box, confirm, clear from left to right below the table.
    QVERIFY(table->geometry().bottom() < widget->GetFilterEdit()->geometry().top());
    QVERIFY(widget->GetFilterEdit()->x() < widget->GetShowCheckBox()->x());
    QVERIFY(widget->GetShowCheckBox()->x() < widget->GetConfirmButton()->x());
    QVERIFY(widget->GetConfirmButton()->x() < widget->GetClearButton()->x());
}

// Checks the machine as much as the widget: both fontconfig and Qt must resolve Arial to
// Liberation Sans. A host without that substitution fails here.
void TestHMIAlarmWidget::arialIsLiberationSans()
{
    QProcess match;
    // The format asks for the first family name alone and adds no line end, so the output can be
    // compared without trimming.
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), QStringLiteral("Arial")});
    // Also returns false when fc-match cannot be started, so a missing tool fails at this point
    // and not at the comparison.
    QVERIFY(match.waitForFinished());
    QCOMPARE(QString::fromUtf8(match.readAllStandardOutput()), QStringLiteral("Liberation Sans"));
    CHMIAlarmWidget *widget = makeWidget();
    QCOMPARE(QFontInfo(widget->GetTableView()->font()).family(), QStringLiteral("Liberation Sans"));
}

void TestHMIAlarmWidget::filterKeepsTheMonth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("times");
    QTest::newRow("month") << "2024-05" << QStringList{"2024-05-01 00:00:00", "2024-05-17 12:30:00"};
    // The typed text may match anywhere in the time: "17 12" spans the end of the day and the
    // start of the hour in "2024-05-17 12:30:00".
    QTest::newRow("day and hour") << "17 12" << QStringList{"2024-05-17 12:30:00"};
    QTest::newRow("tag name matches no time") << "T3" << QStringList{};
    QTest::newRow("content is not searched") << "hot" << QStringList{};
    QTest::newRow("nothing typed") << "" << QStringList{"2024-04-30 23:59:59", "2024-05-01 00:00:00",
                                                         "2024-05-17 12:30:00", "2024-06-01 08:00:00"};
}

void TestHMIAlarmWidget::filterKeepsTheMonth()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, times);
    CHMIAlarmWidget *widget = makeWidget();
    widget->GetFilterEdit()->setFocus();
    QTest::keyClicks(widget->GetFilterEdit(), typed);
    // Checked before the rows, so that lost keystrokes are told apart from a wrong filter result.
    QCOMPARE(widget->GetFilterEdit()->text(), typed);
    QCOMPARE(column(widget->GetTableView(), 0), times);
}

void TestHMIAlarmWidget::escapeTwice()
{
    CHMIAlarmWidget *widget = makeWidget();
    CHMIFilterEdit *edit = widget->GetFilterEdit();
    // The spy dies at the end of the function, before cleanup deletes the widget it watches. Qt
    // drops a destroyed event filter by itself.
    KeySpy parentSpy;
    // Qt offers a key press to the parent only if the child leaves it unaccepted. The parent
    // therefore sees just the keys that the edit did not use.
    edit->parentWidget()->installEventFilter(&parentSpy);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("2024-05"));
    QCOMPARE(widget->GetTableView()->model()->rowCount(), 2);
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(widget->GetTableView()->model()->rowCount(), 4);
    QVERIFY(parentSpy.keys.isEmpty());
    // The second goes the line edit's own way, which passes it on to the parent.
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(parentSpy.keys, QList<int>{Qt::Key_Escape});

    // With the option off, Escape leaves a filled field alone, so "06" must survive the key press.
    edit->setClearOnEscape(false);
    QTest::keyClicks(edit, QStringLiteral("06"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(edit->text(), QStringLiteral("06"));
}

void TestHMIAlarmWidget::navigationKeysMoveTheTable_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << 1;
    // Traced from row 0: down to 1, down to 2, up to 1.
    QTest::newRow("down down up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    QTest::newRow("down three times") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3;
    // The four rows fit on one page, so a page down goes straight to the last row, 3, and a page
    // up returns to 0.
    QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 3;
    QTest::newRow("page down, page up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << 0;
}

void TestHMIAlarmWidget::navigationKeysMoveTheTable()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    CHMIAlarmWidget *widget = makeWidget();
    QTableView *table = widget->GetTableView();
    // Sets a known start, because the expected rows count from row 0.
    table->setCurrentIndex(table->model()->index(0, 0));
    CHMIFilterEdit *edit = widget->GetFilterEdit();
    edit->setFocus();
    // The text matches all four records, so no row disappears and the current index stays valid
    // while the keys are tried.
    QTest::keyClicks(edit, QStringLiteral("2024"));
    for (int key : keys)
        QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(table->currentIndex().row(), row);
    // The keys have to move the table without costing the field its text or its focus, so that the
    // operator can go on typing.
    QCOMPARE(edit->text(), QStringLiteral("2024"));
    QVERIFY(edit->hasFocus());
}

void TestHMIAlarmWidget::navigationKeysWithoutView()
{
    QWidget parent;
    // Owned by the parent, which deletes it when the function returns.
    auto *edit = new CHMIFilterEdit(&parent);
    KeySpy parentSpy;
    parent.installEventFilter(&parentSpy);
    edit->setText(QStringLiteral("ab"));
    QVERIFY(!edit->navigationView());
    // No view: the field's own handling, which leaves these keys to its parent.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_PageUp);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(parentSpy.keys, (QList<int>{Qt::Key_Down, Qt::Key_PageUp}));
    QCOMPARE(edit->text(), QStringLiteral("ab"));
}

void TestHMIAlarmWidget::checkBoxHidesConfirmed()
{
    CHMIAlarmWidget *widget = makeWidget();
    QCheckBox *box = widget->GetShowCheckBox();
    // Clicks 8 pixels from the left edge, near the indicator. The centre of a box that is wider
    // than its label could miss the clickable part.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
    QVERIFY(!widget->GetFilterModel()->ShowWarnings());
    // T3 is the one confirmed record, so it alone disappears. Ticking the box again must bring it
    // back in its old place.
    QCOMPARE(column(widget->GetTableView(), 1), (QStringList{"T1-high", "T2-high", "T4-high"}));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QCOMPARE(column(widget->GetTableView(), 1), (QStringList{"T1-high", "T2-high", "T3-hot", "T4-high"}));
}

void TestHMIAlarmWidget::ctrlClickTwoRowsAndConfirm()
{
    CHMIAlarmWidget *widget = makeWidget();
    QTableView *table = widget->GetTableView();
    clickRow(widget, 0);
    // Control adds the row to the selection where a plain click would replace it. The rows are not
    // neighbours, so confirming a whole range instead of the selection would show up in row 1.
    clickRow(widget, 3, Qt::ControlModifier);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
    QTest::mouseClick(widget->GetConfirmButton(), Qt::LeftButton);
    // Row 2 was confirmed from the start and rows 0 and 3 are confirmed now, which leaves row 1 as
    // the only unconfirmed one.
    QCOMPARE(column(table, 6), (QStringList{"确认", "未确认", "确认", "确认"}));
    QVERIFY(!table->selectionModel()->hasSelection());
    const QColor teal(0, 172, 172);
    for (int row : {0, 3}) {
        QCOMPARE(table->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>(), teal);
        // An invalid font role means that the table's own font applies: confirmed rows lose the
        // bold type that row 1 still has.
        QVERIFY(!table->model()->index(row, 0).data(Qt::FontRole).isValid());
    }
    QVERIFY(table->model()->index(1, 0).data(Qt::FontRole).value<QFont>().bold());
    // What the operator sees: both rows teal at the confirmed column's right end.
    const QImage image = table->viewport()->grab().toImage();
    for (int row : {0, 3}) {
        const QRect cell = table->visualRect(table->model()->index(row, 6));
        QCOMPARE(image.pixelColor(cell.right() - 2, cell.center().y()), teal);
    }
    const QRect unconfirmed = table->visualRect(table->model()->index(1, 6));
    // Row 1 holds the record of type 2, whose colour while unconfirmed is yellow.
    QCOMPARE(image.pixelColor(unconfirmed.right() - 2, unconfirmed.center().y()), QColor(255, 255, 0));
}

void TestHMIAlarmWidget::eachWidgetConfirmsItsOwnSelection()
{
    CHMIAlarmWidget *first = makeWidget();
    CHMIAlarmWidget *second = makeWidget();
    // The first widget shows May only, so its row 1 is the third record.
    first->GetFilterEdit()->setFocus();
    QTest::keyClicks(first->GetFilterEdit(), QStringLiteral("2024-05"));
    clickRow(first, 0);
    clickRow(second, 3);
    // The second widget was created last and clicked last, yet the first one's button must use the
    // first one's selection: its row 0, which is list index 1.
    QTest::mouseClick(first->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_list->alarms.at(1).nConfirm, 1);
    QCOMPARE(m_list->alarms.at(3).nConfirm, 0);
    clickRow(second, 3);
    QTest::mouseClick(second->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_list->alarms.at(3).nConfirm, 1);
    QCOMPARE(m_list->alarms.at(0).nConfirm, 0);
    // The model's own confirm still follows the latest widget.
    clickRow(first, 0);   // no longer the only selection anywhere
    clickRow(second, 0);
    CHMIAlarmModel::instance()->confirm();
    // The first widget's selected row is list index 1, confirmed earlier. A change at index 0 can
    // therefore only come from the second widget's selection.
    QCOMPARE(m_list->alarms.at(0).nConfirm, 1);
}

void TestHMIAlarmWidget::confirmAfterTheLatestWidgetWent()
{
    CHMIAlarmWidget *kept = makeWidget();
    CHMIAlarmWidget *latest = makeWidget();
    m_widgets.removeOne(latest);
    delete latest;
    // The model does not fall back to the remaining widget; it has no current view at all. The
    // confirm button below must work without one.
    QCOMPARE(CHMIAlarmModel::instance()->CurrentView(), nullptr);
    clickRow(kept, 1);
    QTest::mouseClick(kept->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(m_list->alarms.at(1).nConfirm, 1);
    // The slot reached by name does the same and changes the stored record.
    clickRow(kept, 0);
    // invokeMethod returns false if no such slot is known to the meta-object. In the same thread
    // the call is direct, so the record has changed by the time it returns.
    QVERIFY(QMetaObject::invokeMethod(kept, "Confirm"));
    QCOMPARE(m_list->alarms.at(0).nConfirm, 1);
}

void TestHMIAlarmWidget::clearEmptiesEveryWidget()
{
    CHMIAlarmWidget *first = makeWidget();
    CHMIAlarmWidget *second = makeWidget();
    // Follows the first widget's filter model through the clear and the later add, and reports
    // inconsistent model signals as test failures. It is destroyed before cleanup deletes that
    // model.
    QAbstractItemModelTester tester(first->GetFilterModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTest::mouseClick(second->GetClearButton(), Qt::LeftButton);
    QVERIFY(m_list->alarms.isEmpty());
    QCOMPARE(first->GetTableView()->model()->rowCount(), 0);
    QCOMPARE(second->GetTableView()->model()->rowCount(), 0);
    // The emptied views must still follow the list: one new record takes the row count from 0 to 1
    // with no refresh call in between.
    m_list->add(QStringLiteral("2024-07-01 00:00:00"), 0);
    QCOMPARE(first->GetTableView()->model()->rowCount(), 1);
}

// The first three columns are the input, the last three the expected colours. Confirming turns the
// background teal but leaves the square in the colour of the type, so a confirmed type 3 is a red
// square on teal.
void TestHMIAlarmWidget::rowPixels_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("confirm");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("square");
    // The text is black or white, whichever reads on the row's colour; the
    // palette's base decides only for a row without a colour of its own.
    const QColor white(255, 255, 255), dark(30, 30, 30), black(0, 0, 0);
    const QColor teal(0, 172, 172);
    QTest::newRow("light, general") << white << 0 << 0 << black << teal << teal;
    QTest::newRow("light, urgent") << white << 3 << 0 << black << QColor(255, 0, 0) << QColor(255, 0, 0);
    QTest::newRow("light, confirmed urgent") << white << 3 << 1 << black << teal << QColor(255, 0, 0);
    QTest::newRow("light, unknown type on the base") << white << 7 << 0 << black << white << teal;
    QTest::newRow("dark, general") << dark << 0 << 0 << black << teal << teal;
    // Olive looks dark, yet black is expected. By the usual relative-luminance formula black on
    // (128, 128, 0) has a contrast of about 5.0, white only about 4.2.
    QTest::newRow("dark, low") << dark << 1 << 0 << black << QColor(128, 128, 0) << QColor(128, 128, 0);
    QTest::newRow("dark, confirmed high") << dark << 2 << 1 << black << teal << QColor(255, 255, 0);
    QTest::newRow("dark, unknown type on the base") << dark << 7 << 0 << white << dark << teal;
}

void TestHMIAlarmWidget::rowPixels()
{
    QFETCH(QColor, base);
    QFETCH(int, type);
    QFETCH(int, confirm);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QColor, square);
    // Swaps the four records of init for a single one before the widget exists, so no view has to
    // follow the change.
    m_list->alarms.clear();
    m_list->add(QStringLiteral("2024-05-01 08:09:10"), type, QStringLiteral("T8"), QStringLiteral("x"), confirm);
    CHMIAlarmWidget *widget = makeWidget();
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, base);
    widget->setPalette(palette);
    // Keeps the keyboard focus off the table while its cells are painted.
    widget->GetFilterEdit()->setFocus();
    QTableView *table = widget->GetTableView();
    const QImage image = table->viewport()->grab().toImage();

    // Value column: the text in its colour on the row's background.
    const QRect value = table->visualRect(table->model()->index(0, 3));
    QCOMPARE(image.pixelColor(value.right() - 1, value.top() + 2), background);
    // The last pixel row is cut off so that the bottom line does not take part in the search. The
    // tolerance of 12 allows for smoothed glyph edges.
    QVERIFY2(Pixels::nearest(image, value.adjusted(0, 0, 0, -1), text) <= 12, "no text pixel in its colour");
    QVERIFY(Pixels::textContrast(image, value.adjusted(1, 1, -2, -2)) >= 4.5);
    // The bottom line: the text colour at alpha 32 over the background.
    const QColor line = image.pixelColor(value.center().x(), value.bottom());
    // Black at alpha 32 over teal (0, 172, 172) gives about (0, 150, 150), since 172 x 223 / 255
    // is roughly 150. On the dark base, white lifts 30 to about 58.
    QVERIFY2(Pixels::distance(line, Pixels::blend(background, text, 32)) <= 6,
             qPrintable(QStringLiteral("bottom line %1").arg(line.name())));
    // The decoration square in the time column.
    const QRect time = table->visualRect(table->model()->index(0, 0));
    const QRect left = time.adjusted(0, 0, -time.width() / 2, 0);
    // Where square and background share a colour, the count would include the background, so the
    // check is skipped. Otherwise 256 is 16 x 16, the table's icon size, with each pixel in the
    // exact colour.
    if (square != background)
        QCOMPARE(Pixels::count(image, left, square), 256);
}

QTEST_MAIN(TestHMIAlarmWidget)
#include "tst_hmialarmwidget.moc"
