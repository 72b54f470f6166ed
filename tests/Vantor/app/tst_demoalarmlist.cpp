#include "demoruntime.h"
#include "../history/pixels.h"

#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/history/hmialarmwidget.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

// The alarm list of the demo's Alarms page as the operator reads it: more
// alarms than fit, of every type, one confirmed and one marked.
namespace {
// The room a cell's text takes, laid out as the view lays it out: in the
// row's font, beside the decoration, wrapped at the cell's width.
QSize wrappedSize(const QTableView *table, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    option.widget = table;
    option.rect = table->visualRect(index);
    const QVariant font = index.data(Qt::FontRole);
    option.font = font.isValid() ? font.value<QFont>() : table->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = index.data(Qt::DisplayRole).toString();
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
    option.decorationSize = table->iconSize();
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (index.data(Qt::DecorationRole).isValid())
        option.features |= QStyleOptionViewItem::HasDecoration;
    return table->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), table);
}
}

class tst_DemoAlarmList : public QObject
{
    Q_OBJECT

private slots:
    void everyRowReadsWholeAndTheNewestIsInView();
};

void tst_DemoAlarmList::everyRowReadsWholeAndTheNewestIsInView()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString project = DemoRuntime::CopyDemo(dir.filePath(QStringLiteral("demo")));
    QVERIFY(!project.isEmpty());
    DemoRuntime runtime;
    LindrelTime engine(project);
    QVERIFY(engine.Load(0));
    QVERIFY(DemoRuntime::LogOn());
    QVERIFY(engine.Start());
    MainWindow *app = theApp();
    app->resize(1024, 768);
    GraphPage *main = DemoRuntime::PageOf(DemoRuntime::Overview);
    QVERIFY(main);
    QTRY_VERIFY(main->isVisible());
    GraphPage *alarms = DemoRuntime::Open(main, DemoRuntime::Alarms);
    QVERIFY(alarms && alarms->isVisible());
    // The list is made when the page first paints.
    alarms->grab();
    CHMIAlarmWidget *list = nullptr;
    QTRY_VERIFY((list = alarms->findChild<CHMIAlarmWidget *>()));
    QTableView *table = list->GetTableView();

    // Raised as the project's scripts raise them, the demo's own texts
    // among them, a few seconds apart.
    const struct {
        const char *name, *text;
        int type;
    } raised[] = {
        {"Level", "Level above 85", 1},
        {"Temperature", "Temperature above 90", 2},
        {"Pump", "Pump tripped", 3},
        {"Setpoint", "Setpoint changed", 0},
    };
    const QDateTime start = QDateTime::currentDateTime();
    for (int i = 0; i < 16; ++i) {
        const auto &alarm = raised[i % 4];
        app->AddWarning(QLatin1String(alarm.name), start.addSecs(i), alarm.type, QLatin1String(alarm.text),
                        91.5, 90, 0, 1, 0, QStringLiteral("operator"));
    }
    QAbstractItemModel *rows = table->model();
    QTRY_VERIFY(rows->rowCount() >= 16);
    // The rows do not all fit: the newest is in view.
    QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
    const auto newestInView = [&] {
        const QRect last = table->visualRect(rows->index(rows->rowCount() - 1, CHMIAlarmModel::ContentColumn));
        return table->viewport()->rect().contains(last);
    };
    QTRY_VERIFY(newestInView());

    // The operator confirms the last row but one and marks the row above it.
    const int confirmed = rows->rowCount() - 2;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(rows->index(confirmed, CHMIAlarmModel::OperatorColumn)).center());
    QTest::mouseClick(list->GetConfirmButton(), Qt::LeftButton);
    QCOMPARE(rows->index(confirmed, CHMIAlarmModel::ConfirmColumn).data().toString(), QStringLiteral("确认"));
    QVERIFY(newestInView());
    const int marked = confirmed - 1;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(rows->index(marked, CHMIAlarmModel::OperatorColumn)).center());
    QVERIFY(table->selectionModel()->isRowSelected(marked, QModelIndex()));

    const QImage shot = table->viewport()->grab().toImage();
    const QRect view = table->viewport()->rect();
    int checked = 0;
    QString low, cut;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QRect line = table->visualRect(rows->index(row, 0));
        if (line.intersected(view).height() < line.height() / 2)
            continue;
        ++checked;
        for (int column = 0; column < CHMIAlarmModel::ColumnCount; ++column) {
            const QModelIndex index = rows->index(row, column);
            // Inside the grid lines, right of the time column's colour square.
            QRect cell = table->visualRect(index).adjusted(2, 2, -2, -2) & view;
            if (column == CHMIAlarmModel::TimeColumn)
                cell.setLeft(cell.left() + table->iconSize().width() + 6);
            const double contrast = Pixels::textContrast(shot, cell);
            if (contrast < 4.5)
                low += QStringLiteral("row %1 column %2: %3; ").arg(row).arg(column).arg(contrast, 0, 'f', 2);
            // Time and content show whole: their texts, wrapped at their
            // column's width, need no more room than the cell has.
            if (column == CHMIAlarmModel::TimeColumn || column == CHMIAlarmModel::ContentColumn) {
                const QSize need = wrappedSize(table, index);
                const QRect has = table->visualRect(index);
                if (need.width() > has.width() || need.height() > has.height())
                    cut += QStringLiteral("row %1 column %2 needs %3 x %4, has %5 x %6; ")
                               .arg(row).arg(column).arg(need.width()).arg(need.height())
                               .arg(has.width()).arg(has.height());
            }
        }
    }
    QVERIFY(checked >= 3);
    QVERIFY2(low.isEmpty(), qPrintable(low));
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
    // The table fits the list: no column reaches past the view.
    QVERIFY(table->horizontalHeader()->length() <= view.width());

    // One more alarm while the operator looks: it comes into view too.
    app->AddWarning(QStringLiteral("Level"), start.addSecs(20), 1, QStringLiteral("Level above 85"), 88, 85, 0, 1,
                    0, QStringLiteral("operator"));
    QTRY_VERIFY(newestInView());

    engine.Stop();
    engine.Unload();
}

QTEST_MAIN(tst_DemoAlarmList)
#include "tst_demoalarmlist.moc"
