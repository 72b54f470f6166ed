/*
 * Checks how alarm records are numbered, shown, filtered and confirmed. Each test gets its own
 * hooked alarm list from init(), while the model is one shared instance, so a view or a hold left
 * in it would reach the next test. Records go into the list, the model presents them as seven
 * columns, and CHMIAlarmFilterModel may sit between the model and a table view. confirm() takes
 * the opposite way, from the selection in the current view back to the records in the list. Signal
 * spies and model testers watch that changes are announced.
 */
#include "alarmfixture.h"

#include "Vantor/history/hmialarmfiltermodel.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QTableView>

// The alarm record and the one alarm model over a hooked alarm list.
class TestHMIAlarmModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordIdsComeFromTheCounter();
    void confirmChangesOnlyTheFlag();
    void emptyListStillHasHeaders();
    void headers_data();
    void headers();
    void cells_data();
    void cells();
    void fontAndBackground_data();
    void fontAndBackground();
    void userRoleCarriesACopy();
    void staleRowGivesNothing();
    void confirmMapsThroughTheFilter();
    void confirmWithoutViewOnlyResets();
    void confirmFollowsTheLatestView();
    void heldResetsEndInOne();
    void clearEmptiesTheList();
    void testerWatchesEveryChange();

private:
    AlarmListFixture *m_list = nullptr;
    // Looks up the shared instance on each call; the tests never own or delete it.
    CHMIAlarmModel *model() const { return CHMIAlarmModel::instance(); }
};

void TestHMIAlarmModel::init()
{
    m_list = new AlarmListFixture;
}

void TestHMIAlarmModel::cleanup()
{
    delete m_list;
    m_list = nullptr;
}

void TestHMIAlarmModel::recordIdsComeFromTheCounter()
{
    // The counter holds the id that the next new record will take. If it stands at 10, first gets
    // 10, second gets 11 and the counter ends at 12.
    const qint32 next = GVP_WARNINGDATA::mNextIssueId;
    GVP_WARNINGDATA first;
    GVP_WARNINGDATA second;
    QCOMPARE(first.nID, next);
    QCOMPARE(second.nID, next + 1);
    QVERIFY(!first.time.isValid());
    QVERIFY(first.strName.isEmpty() && first.strDescription.isEmpty() && first.strOperator.isEmpty());
    QCOMPARE(first.nType + first.nConfirm + first.nGroup + first.nZone, 0);
    QCOMPARE(first.dCurrentValue + first.dLimitValue, 0.0);

    // Copies, in lists and variants, keep the id and do not count.
    const GVP_WARNINGDATA copy = second;
    QList<GVP_WARNINGDATA> list{first};
    const QVariant carried = QVariant::fromValue(second);
    QCOMPARE(copy.nID, second.nID);
    QCOMPARE(list.first().nID, first.nID);
    QCOMPARE(carried.value<GVP_WARNINGDATA>().nID, second.nID);
    // Only the two records built from nothing have counted. An id taken by a copy would make the
    // alarm in a list or variant look like a different one.
    QCOMPARE(GVP_WARNINGDATA::mNextIssueId.load(), next + 2);
    // The type is also registered under its plain name, so a lookup by that text finds the same id
    // as the template does.
    QCOMPARE(QMetaType::type("GVP_WARNINGDATA"), qMetaTypeId<GVP_WARNINGDATA>());
}

void TestHMIAlarmModel::confirmChangesOnlyTheFlag()
{
    const GVP_WARNINGDATA &alarm = m_list->add(QStringLiteral("2024-05-01 08:00:00"), 3);
    const qint32 id = alarm.nID;
    // Called through a const reference, so the flag has to be changeable on a const record. The
    // checks go through the list to show that the stored record itself was confirmed.
    alarm.Confirm();
    QCOMPARE(m_list->alarms.first().nConfirm, 1);
    QCOMPARE(m_list->alarms.first().nID, id);
    QCOMPARE(m_list->alarms.first().nType, 3);
}

void TestHMIAlarmModel::emptyListStillHasHeaders()
{
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(model()->columnCount(), 7);
    QCOMPARE(model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("是否确认"));
    // No list at all must behave like an empty one: the model reports 0 rows instead of reading
    // through the null pointer.
    CHMIAlarmModel::SetAlarmList(nullptr);
    QCOMPARE(model()->rowCount(), 0);
}

void TestHMIAlarmModel::headers_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("time") << 0 << int(Qt::Horizontal) << QVariant(QStringLiteral("时间"));
    QTest::newRow("content") << 1 << int(Qt::Horizontal) << QVariant(QStringLiteral("报警内容"));
    QTest::newRow("operator") << 2 << int(Qt::Horizontal) << QVariant(QStringLiteral("操作员"));
    QTest::newRow("current") << 3 << int(Qt::Horizontal) << QVariant(QStringLiteral("当前值"));
    QTest::newRow("limit") << 4 << int(Qt::Horizontal) << QVariant(QStringLiteral("限制"));
    QTest::newRow("type") << 5 << int(Qt::Horizontal) << QVariant(QStringLiteral("类型"));
    QTest::newRow("confirmed") << 6 << int(Qt::Horizontal) << QVariant(QStringLiteral("是否确认"));
    // The model names sections 0 to 6. Beyond them it falls back to Qt's default header, the
    // section number plus one, so 7 shows 8, just as row 40 shows 41.
    QTest::newRow("beyond the columns") << 7 << int(Qt::Horizontal) << QVariant(8);
    QTest::newRow("rows from 1") << 0 << int(Qt::Vertical) << QVariant(1);
    QTest::newRow("row 41") << 40 << int(Qt::Vertical) << QVariant(41);
}

void TestHMIAlarmModel::headers()
{
    QFETCH(int, section);
    QFETCH(int, orientation);
    QFETCH(QVariant, expected);
    const QVariant shown = model()->headerData(section, Qt::Orientation(orientation), Qt::DisplayRole);
    QCOMPARE(shown, expected);
    // Roles other than the display text stay unset, which leaves the look of the header to the
    // view.
    QVERIFY(!model()->headerData(section, Qt::Orientation(orientation), Qt::FontRole).isValid());
    QVERIFY(!model()->headerData(section, Qt::Orientation(orientation), Qt::ToolTipRole).isValid());
}

void TestHMIAlarmModel::cells_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("confirm");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QColor>("decoration");
    const QColor teal(0, 172, 172);
    QTest::newRow("general") << 0 << "T1" << "high" << 0
                             << QStringList{"2024-05-01 08:09:10", "T1-high", "op", "12.50", "10.00", "一般", "未确认"}
                             << teal;
    QTest::newRow("low") << 1 << "T1" << "x" << 0
                         << QStringList{"2024-05-01 08:09:10", "T1-x", "op", "12.50", "10.00", "低", "未确认"}
                         << QColor(128, 128, 0);
    // Any confirm value other than 0 reads as confirmed; 5 here and 1 in the next row give the
    // same text.
    QTest::newRow("high") << 2 << "T1" << "x" << 5
                          << QStringList{"2024-05-01 08:09:10", "T1-x", "op", "12.50", "10.00", "高", "确认"}
                          << QColor(255, 255, 0);
    QTest::newRow("urgent") << 3 << "T1" << "x" << 1
                            << QStringList{"2024-05-01 08:09:10", "T1-x", "op", "12.50", "10.00", "紧急", "确认"}
                            << QColor(255, 0, 0);
    // A type outside 0 to 3 has no name, so its text is empty, but its decoration falls back to
    // the teal of type 0.
    QTest::newRow("unknown type") << 7 << "T1" << "x" << 0
                                  << QStringList{"2024-05-01 08:09:10", "T1-x", "op", "12.50", "10.00", "", "未确认"}
                                  << teal;
    // Name and description are joined with a hyphen that stays even when the description is empty.
    // The next row shows the opposite case: without a name the whole cell is empty.
    QTest::newRow("tag without description") << 0 << "T1" << "" << 0
                                             << QStringList{"2024-05-01 08:09:10", "T1-", "op", "12.50", "10.00", "一般", "未确认"}
                                             << teal;
    QTest::newRow("no tag hides the description") << 0 << "" << "pump" << 0
                                                  << QStringList{"2024-05-01 08:09:10", "", "op", "12.50", "10.00", "一般", "未确认"}
                                                  << teal;
}

void TestHMIAlarmModel::cells()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, confirm);
    QFETCH(QStringList, texts);
    QFETCH(QColor, decoration);
    // The operator and both numbers are not passed, so the expected "op", "12.50" and "10.00" rest
    // on what AlarmListFixture puts into a record.
    m_list->add(QStringLiteral("2024-05-01 08:09:10"), type, name, description, confirm);
    for (int column = 0; column < 7; ++column)
        QCOMPARE(model()->index(0, column).data().toString(), texts.at(column));
    QCOMPARE(model()->index(0, 0).data(Qt::DecorationRole).value<QColor>(), decoration);
    // The coloured mark belongs to the time column alone; the other six must give no decoration.
    for (int column = 1; column < 7; ++column)
        QVERIFY(!model()->index(0, column).data(Qt::DecorationRole).isValid());
    QVERIFY(!model()->index(0, 0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model()->index(0, 0).data(Qt::TextAlignmentRole).isValid());
}

void TestHMIAlarmModel::fontAndBackground_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("confirm");
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<bool>("bold");
    QTest::newRow("general") << 0 << 0 << QVariant(QColor(0, 172, 172)) << true;
    QTest::newRow("low") << 1 << 0 << QVariant(QColor(128, 128, 0)) << true;
    QTest::newRow("high") << 2 << 0 << QVariant(QColor(255, 255, 0)) << true;
    QTest::newRow("urgent") << 3 << 0 << QVariant(QColor(255, 0, 0)) << true;
    // The background differs from the decoration here: an unconfirmed alarm of unknown type gets
    // no background, although its mark is teal.
    QTest::newRow("unknown type has none") << 7 << 0 << QVariant() << true;
    // Once confirmed, the type no longer matters: the row turns teal and loses its bold font, even
    // for a type that had no background before.
    QTest::newRow("confirmed urgent is teal") << 3 << 1 << QVariant(QColor(0, 172, 172)) << false;
    QTest::newRow("confirmed unknown is teal") << 7 << 1 << QVariant(QColor(0, 172, 172)) << false;
}

void TestHMIAlarmModel::fontAndBackground()
{
    QFETCH(int, type);
    QFETCH(int, confirm);
    QFETCH(QVariant, background);
    QFETCH(bool, bold);
    m_list->add(QStringLiteral("2024-05-01 08:09:10"), type, QStringLiteral("T"), QStringLiteral("d"), confirm);
    for (int column = 0; column < 7; ++column) {
        const QModelIndex index = model()->index(0, column);
        // Validity is compared before the colour, because an invalid variant would otherwise
        // convert to an invalid QColor and hide the difference.
        QCOMPARE(index.data(Qt::BackgroundRole).isValid(), background.isValid());
        if (background.isValid())
            QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), background.value<QColor>());
        const QVariant font = index.data(Qt::FontRole);
        QCOMPARE(font.isValid(), bold);
        if (bold) {
            // 75 is QFont::Bold on the weight scale from 0 to 99. The family must be the
            // application's own, so only weight and size are set apart.
            QCOMPARE(font.value<QFont>().weight(), 75);
            QCOMPARE(font.value<QFont>().pointSize(), 12);
            QCOMPARE(font.value<QFont>().family(), QGuiApplication::font().family());
        }
    }
}

void TestHMIAlarmModel::userRoleCarriesACopy()
{
    const GVP_WARNINGDATA &stored = m_list->add(QStringLiteral("2024-05-01 08:09:10"), 2);
    // Column 4 stands for the row as a whole: the record travels in the user role whatever cell is
    // asked.
    const QVariant carried = model()->index(0, 4).data(Qt::UserRole);
    QCOMPARE(carried.userType(), qMetaTypeId<GVP_WARNINGDATA>());
    GVP_WARNINGDATA copy = carried.value<GVP_WARNINGDATA>();
    QCOMPARE(copy.nID, stored.nID);
    copy.Confirm();
    // The variant holds a copy, so confirming it does not touch the list. Code that wants to
    // confirm an alarm has to reach the stored record, as the model's confirm() does.
    QCOMPARE(m_list->alarms.first().nConfirm, 0);
    QCOMPARE(Qt::UserRole, 256);
}

void TestHMIAlarmModel::staleRowGivesNothing()
{
    m_list->add(QStringLiteral("2024-05-01 08:09:10"), 2);
    // Taken while the row still exists, so the index itself is valid and only the list behind it
    // has shrunk.
    const QModelIndex index = model()->index(0, 1);
    m_list->alarms.clear();   // gone without a reset, as a stale view sees it
    // data() has to compare the row with the current length of the list before it serves any role;
    // otherwise a late repaint would read past the end.
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::FontRole),
                     int(Qt::BackgroundRole), int(Qt::UserRole)})
        QVERIFY(!model()->data(index, role).isValid());
    // Announces the emptied list, so that the model and whatever watches it agree again.
    model()->DoUpdate();
}

void TestHMIAlarmModel::confirmMapsThroughTheFilter()
{
    m_list->add(QStringLiteral("2024-04-30 08:00:00"), 1);
    m_list->add(QStringLiteral("2024-05-01 08:00:00"), 2);
    m_list->add(QStringLiteral("2024-04-30 09:00:00"), 3);
    m_list->add(QStringLiteral("2024-05-02 08:00:00"), 0);
    CHMIAlarmFilterModel filter;
    filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter.setSourceModel(model());
    // Only the second and the fourth record fall in May, so the filter's rows 0 and 1 stand for
    // the list's rows 1 and 3.
    filter.setFilterFixedString(QStringLiteral("2024-05"));
    QTableView view;
    view.setModel(&filter);
    model()->SetCurrentView(&view);
    QCOMPARE(filter.rowCount(), 2);
    // The second shown row is the fourth record.
    view.selectionModel()->select(filter.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Created after the setup, so it counts only the reset that confirm() causes.
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    model()->confirm();
    QCOMPARE(reset.count(), 1);
    QList<int> flags;
    for (const GVP_WARNINGDATA &alarm : qAsConst(m_list->alarms))
        flags.append(alarm.nConfirm);
    // The selected filter row 1 must be mapped back to list row 3. Using the number unmapped would
    // confirm the second record and give 0, 1, 0, 0.
    QCOMPARE(flags, (QList<int>{0, 0, 0, 1}));
    // The reset drops the selection, so a second confirm() would find nothing selected.
    QVERIFY(!view.selectionModel()->hasSelection());
}

void TestHMIAlarmModel::confirmWithoutViewOnlyResets()
{
    m_list->add(QStringLiteral("2024-05-01 08:00:00"), 1);
    // Set explicitly because the model is shared between tests. With no view there is no selection
    // to confirm, yet the reset is still sent.
    model()->SetCurrentView(nullptr);
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    model()->confirm();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m_list->alarms.first().nConfirm, 0);
}

void TestHMIAlarmModel::heldResetsEndInOne()
{
    m_list->add(QStringLiteral("2024-05-01 08:00:00"), 1);
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    // Holds are counted, so two of them need two releases. Both DoUpdate() calls in between merge
    // into one pending reset, which the last release sends.
    model()->HoldResets();
    model()->HoldResets();
    model()->DoUpdate();
    model()->DoUpdate();
    model()->ReleaseResets();
    QCOMPARE(reset.count(), 0);
    model()->ReleaseResets();
    QCOMPARE(reset.count(), 1);
    // Nothing asked for while held, nothing done; a stray release is harmless.
    model()->HoldResets();
    model()->ReleaseResets();
    // This release has no matching hold. The count must not drop below zero, or a later
    // HoldResets() would fail to hold; the DoUpdate() that follows is sent at once.
    model()->ReleaseResets();
    QCOMPARE(reset.count(), 1);
    model()->DoUpdate();
    QCOMPARE(reset.count(), 2);
    // Changing the list is never held back.
    model()->HoldResets();
    // The rows are gone immediately, so the views have to hear of it immediately too, even during
    // a hold. The release afterwards has nothing left to send, and the count stays at 3.
    model()->clear();
    QCOMPARE(reset.count(), 3);
    QCOMPARE(model()->rowCount(), 0);
    model()->ReleaseResets();
    QCOMPARE(reset.count(), 3);
}

void TestHMIAlarmModel::confirmFollowsTheLatestView()
{
    m_list->add(QStringLiteral("2024-05-01 08:00:00"), 1);
    QTableView kept;
    kept.setModel(model());
    model()->SetCurrentView(&kept);
    // The older view keeps a selected row on purpose: if the model fell back to it after the newer
    // view is gone, the alarm would be confirmed and the last check would fail.
    kept.selectRow(0);
    {
        // Lives only in this block, so its destruction happens while the model still has it as the
        // current view.
        QTableView latest;
        latest.setModel(model());
        model()->SetCurrentView(&latest);
        QCOMPARE(model()->CurrentView(), &latest);
    }
    // The latest view went: the model confirms nothing any more.
    QCOMPARE(model()->CurrentView(), nullptr);
    model()->confirm();
    QCOMPARE(m_list->alarms.first().nConfirm, 0);
}

void TestHMIAlarmModel::clearEmptiesTheList()
{
    m_list->add(QStringLiteral("2024-05-01 08:00:00"), 1);
    m_list->add(QStringLiteral("2024-05-01 08:00:01"), 1);
    QSignalSpy reset(model(), &QAbstractItemModel::modelReset);
    model()->clear();
    QCOMPARE(reset.count(), 1);
    // The hooked list itself is emptied, not just the rows on show, and both records go in a
    // single reset.
    QVERIFY(m_list->alarms.isEmpty());
    QCOMPARE(model()->rowCount(), 0);
}

void TestHMIAlarmModel::testerWatchesEveryChange()
{
    CHMIAlarmFilterModel filter;
    filter.setSourceModel(model());
    // The testers check a model's consistency whenever it signals a change and report a fault as a
    // test failure. They are attached before the first record, so each later step is covered on
    // the model and on the filter.
    QAbstractItemModelTester modelTester(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester filterTester(&filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTableView view;
    view.setModel(&filter);
    model()->SetCurrentView(&view);
    // The five alarms fall on 1 to 5 May with the types 0, 1, 2, 3 and 0.
    for (int i = 0; i < 5; ++i)
        m_list->add(QStringLiteral("2024-05-0%1 08:00:00").arg(i + 1), i % 4, QStringLiteral("T%1").arg(i));
    view.selectRow(1);
    model()->confirm();
    // Exactly one of the five rows disappears.
    filter.setShowWarnings(false);
    QCOMPARE(filter.rowCount(), 4);
    // Both conditions apply together: the text matches the third alarm only, and that one is still
    // shown with warnings hidden.
    filter.setFilterFixedString(QStringLiteral("05-03"));
    QCOMPARE(filter.rowCount(), 1);
    filter.setFilterFixedString(QString());
    filter.setShowWarnings(true);
    QCOMPARE(filter.rowCount(), 5);
    model()->clear();
    QCOMPARE(filter.rowCount(), 0);
    m_list->add(QStringLiteral("2024-05-09 08:00:00"), 3);
    // One record is still in the list when it is unhooked. A proxy keeps its own row mapping, so
    // it can drop to 0 rows only if SetAlarmList() signals the change.
    CHMIAlarmModel::SetAlarmList(nullptr);
    QCOMPARE(filter.rowCount(), 0);
}

QTEST_MAIN(TestHMIAlarmModel)
#include "tst_hmialarmmodel.moc"
