/*
 * Shows history records as a table for a day, month, hour, year or range of minutes. The first
 * paint on a page queues the building of the table; CreateWnd makes it and DoInitTree parses the
 * columns, loads the data and fills the cells. For most report types FreshHisData fills
 * reportValues, indexed by column and then slot, and ShowGridData writes it out turned, slots
 * downwards. Minute reports go their own way: GatherMinutes builds rows of finished text in
 * minuteGrid and DrawMinuteRows shows every step-th one. Both ways read reportTime or the range
 * from the shape, so these must be set before loading.
 */
#include "shapes/controls/gvreportshape.h"

#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "shapes/controls/gvreporthistory.h"

#include <QDataStream>
#include <QPainter>
#include <QHeaderView>
#include <QPen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// The order must match the flags in ShowGridData and the slots FillStatistics writes, or a label
// would stand beside another figure.
const char* const kStatNames[4] = { "Maximize", "Minimize", "Average", "Total" };

const char* const kReportStyle =
    "QTableWidget::item:hover{background-color:rgb(92,188,227,200)}"
    "QTableWidget::item:selected{background-color:#1B89A1}"
    "QHeaderView::section,QTableCornerButton::section{padding:3px;margin:0px;color:#DCDCDC;"
    "border:1px solid #242424;border-left-width:0px;border-top-width:0px;"
    "background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 #646464,stop:1 #525252);}"
    "QTableWidget{background-color:white;border:none;}";

// The query buffers: hour and month records, curve records of an hour,
// minute and curve records of a minute range.
enum { kHourCap = 64, kMonthCap = 64, kCurveCap = 512, kMinuteCap = 1600 };

// How often a minute report that follows the clock looks for new minutes.
const int kFollowInterval = 2000;

int Fetch(GVReportHistory::Query q, const QString& tag, int y, int m, int d, GVReportRecord* out, int cap)
{
    GVReportHistory* history = GVReportHistory::Get();
    if (!history)
        return 0;
    // The answer is forced into 0 to cap because callers loop up to it over fixed buffers: 70 with
    // a capacity of 64 counts as 64.
    return std::clamp(history->Fetch(q, tag, y, m, d, out, cap), 0, cap);
}

// For a choice outside 0 to 3, ok turns false and callers skip the record, which leaves the slot
// as it was.
double DayStatistic(const GVReportRecord& rec, int which, bool& ok)
{
    ok = true;
    switch (which) {
    case 0: return rec.max;
    case 1: return rec.min;
    case 2: return rec.avg;
    case 3: return rec.accu;
    default: ok = false; return 0;
    }
}

} // namespace

int gvgetMonthDay(int year, int month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        // Full centuries are leap years only when 400 divides them: 2000 has 29 days, 1900 has 28,
        // 2024 has 29. A month outside 1 to 12 falls to the default of 30.
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 30;
    }
}

QString GVReportFormat(const QString& format, double v)
{
    const int dot = format.indexOf(QLatin1Char('.'));
    // The characters after the first dot give the decimals, three at most. "##.##" has length 5
    // and its dot at 2, so 5 - 2 - 1 = 2 and 3.14159 becomes "3.14"; "####" or an empty format
    // gives a whole number.
    const int decimals = dot < 0 ? 0 : std::min(3, int(format.size() - dot - 1));
    return QString::asprintf("%.*f", decimals, v);
}

// ---- CColPro ----

CColPro::CColPro(const CColPro& other)
    : QObject()
    , title(other.title)
    , tag(other.tag)
    , format(other.format)
{
}

// Only the three strings are taken over. A QObject cannot be assigned, so parent and connections
// stay as they are.
CColPro& CColPro::operator=(const CColPro& other)
{
    title = other.title;
    tag = other.tag;
    format = other.format;
    return *this;
}

CColPro* CColPro::Clone() const
{
    return new CColPro(*this);
}

// A nonzero flag writes and 0 reads; both branches must keep the same order of fields.
void CColPro::Serialize(QDataStream& ar, const int& flag)
{
    if (flag)
        ar << title << tag << format;
    else
        ar >> title >> tag >> format;
}

// ---- CHMIReportShape ----

CHMIReportShape::CHMIReportShape()
    : reportTime(QDateTime::currentDateTime())
    , rangeStart(QDateTime(QDate::currentDate(), QTime(0, 0)))
    , rangeEnd(reportTime)
    , m_created(reportTime)
{
    SetObjType(198);
    // These empty columns last until InitVars runs, which clears them even when the column list is
    // empty.
    for (int i = 0; i < 8; ++i)
        columnRecords.append(new CColPro);
}

CHMIReportShape::~CHMIReportShape()
{
    // The window goes before the columns because the table's handlers work on this shape and its
    // columns.
    DestroyWnd(nullptr);
    ClearColumns();
}

void CHMIReportShape::ClearColumns()
{
    // qDeleteAll frees the columns but leaves the dead pointers in the list, so it must be emptied
    // at once.
    qDeleteAll(columnRecords);
    columnRecords.clear();
}

CGVDrawShape& CHMIReportShape::operator=(const CGVDrawShape& src)
{
    // Without this test, assigning a shape to itself would delete the columns it is about to
    // clone.
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    const auto* o = dynamic_cast<const CHMIReportShape*>(&src);
    if (!o)
        return *this;
    m_strCurrentText = o->m_strCurrentText;
    showAverage = o->showAverage;
    showMax = o->showMax;
    showMin = o->showMin;
    showTotal = o->showTotal;
    reportType = o->reportType;
    showFixed = o->showFixed;
    dayStatistic = o->dayStatistic;
    exportPath = o->exportPath;
    wholeMonth = o->wholeMonth;
    non24Hour = o->non24Hour;
    basicForm = o->basicForm;
    // The old table was built for the old settings. Dropping it here and resetting m_bStarted
    // below makes the next paint build one for the new settings. The report time and the minute
    // range are not taken over.
    DestroyWnd(nullptr);
    ClearColumns();
    for (const CColPro* c : o->columnRecords)
        columnRecords.append(c->Clone());
    m_bStarted = 0;
    return *this;
}

void CHMIReportShape::WriteData(QDataStream& s)
{
    CGVRectShape::WriteData(s);
    // ReadData reads these fields in exactly this order. The columns are not among them, as they
    // are parsed again from the column list property.
    s << showAverage << showMax << showMin << showTotal << reportType << showFixed << dayStatistic << exportPath
      << wholeMonth << non24Hour << basicForm;
}

void CHMIReportShape::ReadData(QDataStream& s)
{
    CGVRectShape::ReadData(s);
    s >> showAverage >> showMax >> showMin >> showTotal >> reportType >> showFixed >> dayStatistic >> exportPath
        >> wholeMonth >> non24Hour >> basicForm;
    // Must follow the base class's read, so that the property it looks up belongs to the loaded
    // shape.
    const QString text = ColumnText();
    InitVars(text);
    if (!text.isEmpty())
        PutPropBoolValue(P_ID_WITH_VALUE_SET, 1);
}

QString CHMIReportShape::ColumnText() const
{
    // An unset property answers its default, which is no column list.
    QString text;
    if (FindProperty(P_ID_EXT_CHOICELIST))
        GetPropStringValue(text, P_ID_EXT_CHOICELIST);
    return text;
}

void CHMIReportShape::InitVars(const QString& text)
{
    ClearColumns();
    // A line holds tag, title and format: "T1,Level,##.#" makes a column titled Level with one
    // decimal. Missing parts stay empty, further ones are ignored, and a comma inside a title
    // would push the rest into the format.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(','));
        auto* c = new CColPro;
        c->tag = parts.value(0);
        c->title = parts.value(1);
        c->format = parts.value(2);
        columnRecords.append(c);
    }
}

int CHMIReportShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // The table covers the frame, so nothing needs painting beneath it.
    if (GetTable())
        return 1;
    if (!m_bStarted && m_pHostWnd) {
        // A paint must not build the table (its refresh may open dialogs
        // and run queries): that happens right after it.
        m_bStarted = 1;
        auto* self = const_cast<CHMIReportShape*>(this);
        QWidget* host = m_pHostWnd;
        // Two things can vanish before the timer fires. The weak pointer tells whether the shape
        // still exists, and host as the timer's context drops the call when the page is gone.
        std::weak_ptr<int> alive = m_pAlive;
        QTimer::singleShot(0, host, [self, host, alive] {
            if (!alive.expired() && !self->GetTable())
                self->DoStartEdit(host);
        });
    }
    return PaintPlaceholder(painter, info);
}

void CHMIReportShape::SetCurrentValue(const double& value)
{
    // An unchanged value stops here, so listeners hear of real changes only.
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
    if (GV_GLOBAL::IsDesignerForm()) {
        // The designer keeps the value and its text; nothing plays or reports.
        NotifyValueChange(value);
        return;
    }
    m_strEditText.SetNumber(value);
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

// Stores the value and its text quietly: nobody is notified and the edit text stays.
void CHMIReportShape::SetSimpleValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
}

int CHMIReportShape::CreateWnd(QWidget* parent, unsigned long)
{
    if (GetTable())
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GV_GLOBAL::IsDesignerForm())
        return 0;
    const QString text = ColumnText();
    const int pieces = int(text.split(QRegExp(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts).size());
    // Rows and columns are only a start; DoInitTree sets the real counts.
    auto* table = new QTableWidget(50, pieces ? pieces : 2, parent);
    // Set before anything below runs, because the filling methods reach the table through
    // GetTable.
    m_pWidget = table;
    table->setColumnWidth(1, 150);
    table->setStyleSheet(QLatin1String(kReportStyle));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    PutPropBoolValue(P_ID_WITH_VALUE_SET, 1);
    if (reportType == Minute) {
        // The clock is followed only while the range is still the one the constructor set, from
        // midnight to the moment of creation.
        m_bFollowNow = rangeEnd == m_created && rangeStart == QDateTime(m_created.date(), QTime(0, 0));
        m_bAtNewest = true;
        // The newest minute stays in view while the operator leaves the
        // table at its end; scrolling up keeps his place.
        QScrollBar* bar = table->verticalScrollBar();
        QObject::connect(bar, &QScrollBar::rangeChanged, table, [this, bar](int, int max) {
            if (m_bAtNewest)
                bar->setValue(max);
        });
        // Only a change of value updates the flag; a longer range does not. With the bar at 100 of
        // 100, growth to 101 finds the flag still true and the handler above moves the bar to 101.
        QObject::connect(bar, &QScrollBar::valueChanged, table,
                         [this, bar](int value) { m_bAtNewest = value >= bar->maximum(); });
        if (m_bFollowNow) {
            // The table is the timer's parent and the context of the handlers, so they end with
            // it.
            auto* timer = new QTimer(table);
            timer->setInterval(kFollowInterval);
            QObject::connect(timer, &QTimer::timeout, table, [this, table] {
                // Redrawn only when a minute came or went, so a selection
                // survives.
                if (m_bFollowNow && table->isVisible() && GatherMinutes())
                    DrawMinuteRows();
            });
            timer->start();
        }
    }
    DoInitTree();
    ShowGridData();
    return 1;
}

void CHMIReportShape::DoInitTree()
{
    const QString text = ColumnText();
    InitVars(text);
    if (!text.isEmpty())
        PutPropBoolValue(P_ID_WITH_VALUE_SET, 1);
    QTableWidget* table = GetTable();
    // Without a page or table the call still leaves the columns freshly parsed.
    if (!m_pHostWnd || !table)
        return;
    table->clear();
    // Row 0 carries the titles, hence the extra one: a daily report with all four statistics has 1
    // + 24 + 4 = 29 rows.
    table->setRowCount(basicForm ? 2 : 1 + GetRowNum());
    table->setColumnCount(GetAllCols());
    if (reportType == Minute) {
        // The minute report starts on its initial range; the range dialog
        // opens only on a command.
        FreshHisData(reportTime);
    } else {
        // Command 2 sets the report to the present time, then loads and shows it. For the basic
        // form DoShow returns at once, so only the titles below are written.
        DoShow(2);
    }
    if (basicForm) {
        const int n = UsedColumns(kRows);
        for (int j = 0; j < n; ++j)
            SetCell(0, (showFixed ? 1 : 0) + j, columnRecords[j]->title);
    } else {
        ShowGridData();
    }
}

int CHMIReportShape::StatCount() const
{
    // Any nonzero flag counts once, matching how FillStatistics and ShowGridData test the flags.
    return (showMax ? 1 : 0) + (showMin ? 1 : 0) + (showAverage ? 1 : 0) + (showTotal ? 1 : 0);
}

int CHMIReportShape::UsedColumns(int limit) const
{
    const int n = int(columnRecords.size());
    // The limit keeps column numbers inside the fixed buffers. The flag holds the warning to one
    // per shape, since this runs on every refresh.
    if (n > limit && !m_bWarnedColumns) {
        m_bWarnedColumns = true;
        qWarning("report: %d columns listed, only the first %d are shown", n, limit);
    }
    return std::min(n, limit);
}

int CHMIReportShape::GetRowNum() const
{
    if (basicForm)
        return 2;
    switch (reportType) {
    case Daily: return 24 + StatCount();
    // Shorter months keep 31 rows too, so the statistics stand at the same place in every month.
    case Monthly: return 31 + StatCount();
    case Hourly: return 12;
    case Annual: return 12 + StatCount();
    // Only a start value: DrawMinuteRows sets the row count from the gathered minutes.
    case Minute: return 12;
    default: return 0;
    }
}

int CHMIReportShape::GetAllCols() const
{
    const int fixed = showFixed ? 1 : 0;
    // The whole-month form has a column for each day instead of one for each listed tag.
    if (reportType == Daily && wholeMonth)
        return fixed + 31;
    return fixed + UsedColumns(reportType == Minute ? int(kMinuteColumns) : int(kRows));
}

QString CHMIReportShape::GetColFormat(int n) const
{
    if (n >= 0 && n < columnRecords.size())
        return columnRecords[n]->format;
    return QStringLiteral("####");
}

void CHMIReportShape::DoShow(int command)
{
    if (basicForm)
        return;
    // Whatever the command, a minute report answers with the range dialog, as it has no single
    // date to move.
    if (reportType == Minute) {
        SetTime();
        return;
    }
    // Distances in days for the coarse and the fine paging commands. A plain daily report moves by
    // 7 or 1; a plain hourly one moves by a day with the coarse command, while the fine one
    // reloads the same day.
    int big = 0, small = 0;
    switch (reportType) {
    case Daily: big = wholeMonth ? 91 : 7; small = wholeMonth ? 30 : 1; break;
    case Monthly: big = 91; small = 30; break;
    case Hourly: big = wholeMonth ? 91 : 1; small = wholeMonth ? 30 : 0; break;
    case Annual: big = 1095; small = 365; break;
    default: break;
    }
    // 0 and 1 go back, 3 and 4 go forward, with the fine step on 1 and 3; 2 returns to the present
    // and 5 asks for a date.
    switch (command) {
    case 0: reportTime = reportTime.addDays(-big); break;
    case 1: reportTime = reportTime.addDays(-small); break;
    case 2: reportTime = QDateTime::currentDateTime(); break;
    case 3: reportTime = reportTime.addDays(small); break;
    case 4: reportTime = reportTime.addDays(big); break;
    case 5: {
        GVReportHistory* history = GVReportHistory::Get();
        // The dialog works on a copy, so cancelling leaves both the time and the table untouched.
        QDateTime chosen = reportTime;
        if (!history || !history->SelectDate(chosen))
            return;
        reportTime = chosen;
        break;
    }
    default:
        return;
    }
    FreshHisData(reportTime);
    ShowGridData();
}

void CHMIReportShape::SetTime()
{
    GVReportHistory* history = GVReportHistory::Get();
    if (!history)
        return;
    QDateTime start = rangeStart;
    QDateTime end = rangeEnd;
    // The reverse of the steps table below. Dividing by 5 is right for 1 to 20 (1 gives 0, 20
    // gives 4), but 30 would give 6 and 60 would give 12, so these two are picked out.
    int index = minuteStep == 60 ? 6 : minuteStep == 30 ? 5 : minuteStep / 5;
    if (!history->SelectRange(start, end, index))
        return;
    // A range the operator chose stays put.
    m_bFollowNow = false;
    static const int steps[7] = { 1, 5, 10, 15, 20, 30, 60 };
    // An index outside the table keeps the previous step.
    if (index >= 0 && index < 7)
        minuteStep = steps[index];
    auto roundDown = [this](const QDateTime& t) {
        // Integer division drops to the step's grid: 10:47 with a step of 15 becomes 10:45. Each
        // step divides 60, so the grid starts anew with every hour.
        const int m = t.time().minute() / minuteStep * minuteStep;
        return QDateTime(t.date(), QTime(t.time().hour(), m, 0));
    };
    start = roundDown(start);
    end = roundDown(end);
    if (end < start) {
        AfxMessageBox1(QStringLiteral("Start time is small than the end time."));
        return;
    }
    // Allows six calendar days at most: from the 1st to the 6th is a distance of 5 and passes, to
    // the 7th is 6 and is refused.
    if (start.date().daysTo(end.date()) >= 6) {
        AfxMessageBox1(QStringLiteral("Time is too large."));
        return;
    }
    rangeStart = start;
    rangeEnd = end;
    FreshMinuteTable();
}

double CHMIReportShape::SampleValue(int k, int r, int day, double base) const
{
    // Stands in for columns without a tag. It depends only on its arguments, so a date always
    // shows the same figures: k = 10, r = 5, day 15 and base 610 give (150 - 1) / 2.5 + 610 =
    // 669.6.
    return (10.0 * day - double(k * r) / 50.0) / 2.5 + base;
}

// Expects the row's first n slots to be filled already. Slots without a record hold 0 and count in
// the minimum and the average like any other value.
void CHMIReportShape::FillStatistics(int row, int n)
{
    float* v = reportValues[row];
    double mx = v[0], mn = v[0], sum = 0;
    for (int k = 0; k < n; ++k) {
        mx = std::max(mx, double(v[k]));
        mn = std::min(mn, double(v[k]));
        sum += v[k];
    }
    // Monthly figures start at slot 31 whatever the month's length, so kSlots must be at least 35.
    // Selected figures follow each other without gaps: a daily report with only minimum and total
    // puts them in slots 24 and 25.
    int slot = reportType == Monthly ? 31 : n;
    if (showMax)
        v[slot++] = float(mx);
    if (showMin)
        v[slot++] = float(mn);
    if (showAverage)
        v[slot++] = float(n ? sum / n : 0);
    if (showTotal)
        v[slot++] = float(sum);
}

void CHMIReportShape::FillHourRow(int row, const QString& tag, const QDate& date)
{
    GVReportRecord recs[kHourCap];
    const int n = Fetch(GVReportHistory::HourData, tag, date.year(), date.month(), date.day(), recs, kHourCap);
    for (int i = 0; i < n; ++i) {
        // Hours run from 0 to 23 with non24Hour set and from 1 to 24 without it. In the second
        // case hour 1 goes to slot 0 and 24 to slot 23, while hour 0 would give -1 and is skipped.
        // The row labels in ShowGridData make the same distinction.
        const int slot = non24Hour ? recs[i].hour : recs[i].hour - 1;
        if (slot < 0 || slot > 23)
            continue;
        reportValues[row][slot] = float(recs[i].data);
    }
}

// The argument is not used: the date comes from reportTime, which callers set beforehand.
void CHMIReportShape::FreshHisData(const QDateTime&)
{
    // Clears the whole buffer in one run. Slots without a record then show 0 instead of the last
    // report's value, and the yearly sums start from 0.
    std::fill(&reportValues[0][0], &reportValues[0][0] + kRows * kSlots, 0.0f);
    const QDate date = reportTime.date();
    const int rows = UsedColumns(kRows);
    switch (reportType) {
    case Daily:
        if (wholeMonth) {
            // All days show the same quantity, that of the first column; the others play no part
            // in this form.
            const QString tag = columnRecords.isEmpty() ? QString() : columnRecords[0]->tag;
            const int days = gvgetMonthDay(date.year(), date.month());
            // Each day takes a row of the buffer, so kRows must be at least 31. Days the month
            // lacks still get statistics, computed from zeros.
            for (int d = 1; d <= 31; ++d) {
                // Days the month lacks find nothing.
                if (d <= days)
                    FillHourRow(d - 1, tag, QDate(date.year(), date.month(), d));
                FillStatistics(d - 1, 24);
            }
            break;
        }
        for (int r = 0; r < rows; ++r) {
            const QString& tag = columnRecords[r]->tag;
            if (!tag.isEmpty())
                FillHourRow(r, tag, date);
            else
                for (int k = 0; k < 24; ++k)
                    reportValues[r][k] = float(SampleValue(k, r, date.day(), 610));
            FillStatistics(r, 24);
        }
        break;
    case Monthly:
        // Set before the rows are handled, because the statistics below and the day labels in
        // ShowGridData depend on it.
        monthDays = gvgetMonthDay(date.year(), date.month());
        for (int r = 0; r < rows; ++r) {
            const QString& tag = columnRecords[r]->tag;
            if (!tag.isEmpty()) {
                GVReportRecord recs[kMonthCap];
                const int n = Fetch(GVReportHistory::MonthData, tag, date.year(), date.month(), 0, recs, kMonthCap);
                for (int i = 0; i < n; ++i) {
                    bool ok = false;
                    const double v = DayStatistic(recs[i], dayStatistic, ok);
                    // dayf becomes an index, so a day outside 1 to 31 must not get through.
                    if (ok && recs[i].dayf >= 1 && recs[i].dayf <= 31)
                        reportValues[r][recs[i].dayf - 1] = float(v);
                }
            } else {
                for (int k = 0; k < 31; ++k)
                    reportValues[r][k] = float(SampleValue(k, r, date.month(), 570));
            }
            // Only the month's own days count.
            FillStatistics(r, monthDays);
        }
        break;
    case Hourly:
        for (int r = 0; r < rows; ++r) {
            const QString& tag = columnRecords[r]->tag;
            if (!tag.isEmpty()) {
                // One buffer serves every report shape; its records are good only until the next
                // fetch.
                static GVReportRecord recs[kCurveCap];
                const int n = Fetch(GVReportHistory::CurveData, tag, date.year(), date.month(), date.day(), recs,
                                    kCurveCap);
                for (int i = 0; i < n; ++i) {
                    // Twelve slots of five minutes: minute 37 falls into slot 7. A later record in
                    // the same five minutes replaces the earlier one, and records of other hours
                    // are skipped.
                    const int slot = recs[i].minute / 5;
                    if (recs[i].hour == reportTime.time().hour() && slot >= 0 && slot < 12)
                        reportValues[r][slot] = float(recs[i].data);
                }
            } else {
                for (int k = 0; k < 12; ++k)
                    reportValues[r][k] = float(SampleValue(k, r, date.day(), 130));
            }
        }
        break;
    case Annual:
        for (int r = 0; r < rows; ++r) {
            const QString& tag = columnRecords[r]->tag;
            if (!tag.isEmpty()) {
                for (int m = 1; m <= 12; ++m) {
                    GVReportRecord recs[kMonthCap];
                    const int n = Fetch(GVReportHistory::MonthData, tag, date.year(), m, 0, recs, kMonthCap);
                    for (int i = 0; i < n; ++i) {
                        bool ok = false;
                        const double v = DayStatistic(recs[i], dayStatistic, ok);
                        // Adds the chosen daily figure over the month, so with the maximum chosen,
                        // days with 3 and 4 give 7. The day is not checked here because it does
                        // not select a slot.
                        if (ok)
                            reportValues[r][m - 1] += float(v);
                    }
                }
            } else {
                for (int k = 0; k < 31; ++k)
                    reportValues[r][k] = float(SampleValue(k, r, date.month(), 570));
            }
            // Must run after the values are in, as the figures go into the slots from 12 on.
            FillStatistics(r, 12);
        }
        break;
    case Minute:
        FreshMinuteTable();
        break;
    default:
        break;
    }
}

void CHMIReportShape::SetCell(int row, int col, const QString& text)
{
    QTableWidget* table = GetTable();
    // Cells beyond the table are dropped silently, so callers must set the row and column counts
    // first.
    if (!table || row >= table->rowCount() || col >= table->columnCount())
        return;
    GVPColor fill;
    GetPropColorValue(fill, P_ID_PATTERNCOLOR);
    auto* item = new QTableWidgetItem(text);
    item->setBackground(UToCr(fill));
    item->setForeground(UToCr(GetFontColor()));
    // The table takes ownership of the new item and deletes the one it replaces.
    table->setItem(row, col, item);
}

// Puts an empty item into every cell, which removes old text and gives unused cells the shape's
// colours as well.
void CHMIReportShape::ResetCells()
{
    QTableWidget* table = GetTable();
    for (int r = 0; table && r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            SetCell(r, c, QString());
}

void CHMIReportShape::ShowGridData()
{
    if (basicForm || !GetTable())
        return;
    const int fixed = showFixed ? 1 : 0;
    if (reportType == Minute) {
        DrawMinuteRows();
        return;
    }
    // Needed because the loops below skip some cells, such as days the month lacks, which would
    // otherwise keep the previous report's text.
    ResetCells();
    const bool month = reportType == Daily && wholeMonth;
    if (month) {
        for (int i = 0; i < 31; ++i)
            SetCell(0, fixed + i, QString::asprintf("%d days", i + 1));
    } else {
        const int n = UsedColumns(kRows);
        for (int r = 0; r < n; ++r)
            SetCell(0, fixed + r, columnRecords[r]->title);
    }
    // The table row of the first statistic: the title row plus the slots before it, so 1 + 24 = 25
    // for a day. It stays 0 for the hourly report, which has no statistics.
    int firstStat = 0;
    if (fixed) {
        switch (reportType) {
        case Daily:
            for (int h = 0; h < 24; ++h)
                SetCell(h + 1, 0, QString::asprintf("%dHour", non24Hour ? h : h + 1));
            firstStat = 25;
            break;
        case Monthly:
            for (int d = 1; d <= monthDays; ++d)
                SetCell(d, 0, QString::asprintf("%dDay", d));
            firstStat = 32;
            break;
        case Hourly:
            for (int k = 0; k < 12; ++k)
                SetCell(k + 1, 0, QString::asprintf("%dMin", k * 5));
            break;
        case Annual:
            for (int m = 1; m <= 12; ++m)
                SetCell(m, 0, QString::asprintf("%dMonth", m));
            firstStat = 13;
            break;
        default:
            break;
        }
        if (firstStat) {
            const int flags[4] = { showMax, showMin, showAverage, showTotal };
            int row = firstStat;
            // Rows advance only for chosen figures, just as FillStatistics packs its slots.
            for (int i = 0; i < 4; ++i)
                if (flags[i])
                    SetCell(row++, 0, QLatin1String(kStatNames[i]));
        }
    }
    const int cols = GetAllCols();
    const int slotCount = std::min(GetRowNum(), int(kSlots));
    for (int c = fixed; c < cols; ++c) {
        const int data = c - fixed;
        if (data >= kRows)
            break;
        // In the whole-month form every column is a day of the first tag, so its format applies to
        // all.
        const QString format = GetColFormat(month ? 0 : data);
        for (int s = 0; s < slotCount; ++s) {
            // Leaves the cells of missing days blank: with 28 days, slots 28 to 30 are skipped
            // while the statistics from 31 on are still shown.
            if (reportType == Monthly && s < 31 && s + 1 > monthDays)
                continue;
            // A small negative value such as -0.3 comes out as "-0" in whole numbers; the check
            // below turns this into "0".
            QString text = GVReportFormat(format, reportValues[data][s]);
            if (format == QLatin1String("####") && text == QLatin1String("-0"))
                text = QStringLiteral("0");
            SetCell(s + 1, c, text);
        }
    }
}

QDateTime CHMIReportShape::HistoryNow() const
{
    GVReportHistory* history = GVReportHistory::Get();
    // Following the history's own clock keeps the newest row in line with the records, even where
    // the computer's clock differs.
    return history ? history->Now() : QDateTime::currentDateTime();
}

void CHMIReportShape::FollowNow()
{
    const QDateTime now = HistoryNow();
    // Keeps the divisions below from dividing by 0.
    const int step = std::max(1, int(minuteStep));
    // At 14:37 with a step of 5 the range ends at 14:35. The start lies 1440 / 5 - 1 = 287 steps
    // earlier, at 14:40 the day before, so the day has 288 points and none twice.
    rangeEnd = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute() / step * step));
    // The last day, on the step's grid.
    rangeStart = rangeEnd.addSecs(-qint64(1440 / step - 1) * step * 60);
}

void CHMIReportShape::FreshMinuteTable()
{
    // The result is ignored on purpose: after a new range or step the table must be drawn even if
    // the gathered texts are the same.
    GatherMinutes();
    DrawMinuteRows();
}

bool CHMIReportShape::GatherMinutes()
{
    if (m_bFollowNow)
        FollowNow();
    const int cols = UsedColumns(kMinuteColumns);
    // Both ends belong to the range, hence the added 1: 10:00 to 10:10 makes 11 rows. A range that
    // runs backwards ends up with none. There is a row for each minute whatever the step, which
    // only DrawMinuteRows and the search further down apply.
    const qint64 minutes = rangeStart.secsTo(rangeEnd) / 60;
    const int rows = int(std::clamp<qint64>(minutes + 1, 0, kMinuteRowsMax));
    // A minute the history does not hold stays blank; a stored 0 shows.
    QVector<QStringList> grid(rows);
    for (int i = 0; i < rows; ++i) {
        const QDateTime t = rangeStart.addSecs(qint64(i) * 60);
        QStringList texts;
        // Text 0 of each row is the time, so column j is found at j + 1.
        texts << QString::asprintf("%04d-%02d-%02d %02d:%02d", t.date().year(), t.date().month(), t.date().day(),
                                   t.time().hour(), t.time().minute());
        for (int j = 0; j < cols; ++j)
            texts << QString();
        grid[i] = texts;
    }
    static GVReportRecord recs[kMinuteCap];
    // The history is asked day by day, so a range over midnight takes several queries for each
    // column.
    for (QDate day = rangeStart.date(); day <= rangeEnd.date() && rows > 0; day = day.addDays(1)) {
        for (int j = 0; j < cols; ++j) {
            const QString& tag = columnRecords[j]->tag;
            int n = 0;
            if (minuteStep == 1) {
                n = Fetch(GVReportHistory::MinuteData, tag, day.year(), day.month(), day.day(), recs, kMinuteCap);
            } else {
                // Coarser steps use the curve records, and the minute records where a day has no
                // curve records for the tag.
                n = Fetch(GVReportHistory::CurveData, tag, day.year(), day.month(), day.day(), recs, kMinuteCap);
                if (n == 0)
                    n = Fetch(GVReportHistory::MinuteData, tag, day.year(), day.month(), day.day(), recs,
                              kMinuteCap);
            }
            for (int k = 0; k < n; ++k) {
                const QTime tm(recs[k].hour, recs[k].minute, 0);
                // Skips a time that does not exist, such as hour 24.
                if (!tm.isValid())
                    continue;
                const QDateTime t(day, tm);
                // A query brings the whole day, of which the first and last day may need only a
                // part.
                if (t < rangeStart || t > rangeEnd)
                    continue;
                // Minutes since the start are the row number: with a start at 10:00, 10:07 goes to
                // row 7. The check that follows matters when the row count was capped.
                const qint64 i = rangeStart.secsTo(t) / 60;
                if (i < rows)
                    grid[int(i)][j + 1] = GVReportFormat(GetColFormat(j), recs[k].data);
            }
        }
    }
    if (m_bFollowNow && rows > 0) {
        // Following, the table starts at the first shown minute the history
        // holds; with none yet it shows the current minute alone.
        const int step = std::max(1, int(minuteStep));
        // The last row on the step's grid: 1436 rows with a step of 5 give 1435, the end of the
        // range. Only rows on this grid are searched, since no others are shown.
        int first = (rows - 1) / step * step;
        for (int i = 0; i < rows; i += step) {
            const QStringList& texts = grid[i];
            if (std::any_of(texts.begin() + 1, texts.end(), [](const QString& t) { return !t.isEmpty(); })) {
                first = i;
                break;
            }
        }
        // Rows and rangeStart move together, so that row 0 still stands for rangeStart. FollowNow
        // sets the full day again on the next round.
        grid.erase(grid.begin(), grid.begin() + first);
        rangeStart = rangeStart.addSecs(qint64(first) * 60);
    }
    // Tells the timer that nothing changed, so it leaves the table and the operator's selection
    // alone.
    if (grid == minuteGrid)
        return false;
    minuteGrid = grid;
    return true;
}

void CHMIReportShape::DrawMinuteRows()
{
    QTableWidget* table = GetTable();
    if (!table || basicForm)
        return;
    const int fixed = showFixed ? 1 : 0;
    const int step = std::max(1, int(minuteStep));
    // Rounds up, because the first row always shows: 11 minutes with a step of 5 give 3 rows, for
    // minutes 0, 5 and 10.
    const int shown = (int(minuteGrid.size()) + step - 1) / step;
    // The new size must be in place before the cells are written, as SetCell ignores positions
    // outside the table.
    table->setRowCount(1 + shown);
    table->setColumnCount(GetAllCols());
    ResetCells();
    const int cols = UsedColumns(kMinuteColumns);
    for (int j = 0; j < cols; ++j)
        SetCell(0, fixed + j, columnRecords[j]->title);
    int row = 1;
    // value() answers an empty text for a missing entry, so a row gathered with fewer columns
    // leaves blanks.
    for (int i = 0; i < minuteGrid.size(); i += step, ++row) {
        const QStringList& texts = minuteGrid[i];
        if (fixed)
            SetCell(row, 0, texts.value(0));
        for (int j = 0; j < cols; ++j)
            SetCell(row, fixed + j, texts.value(j + 1));
    }
    // The whole time and every title, in whatever font the page gives the
    // table.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void CHMIReportShape::DoDraw(FXPainter& painter) const
{
    painter.SetPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    GVPRect rect = GetSnapRect();
    painter.OnDrawRect(rect, 2, 2);
    // Shrinks the local copy, which leaves room around the axes for the tick numbers below them.
    rect.DeflateRect(10, 10, 10, 10);
    QPainter* qp = painter.GetDC();
    if (!qp)
        return;
    qp->save();
    QFont font = qp->font();
    font.setPointSize(8);
    qp->setFont(font);
    qp->setPen(QPen(Qt::black, 1));
    const int left = int(rect.left), bottom = int(rect.bottom);
    const int width = int(rect.right - rect.left), height = int(rect.bottom - rect.top);
    qp->drawLine(left, int(rect.top), left, bottom);
    qp->drawLine(left, bottom, int(rect.right), bottom);
    // A frame too narrow for a step draws no ticks.
    const int w = width / 15;
    // A step of 0 would never leave the loop. A width of 300 gives steps of 20 and the numbers 1
    // to 15; with 310 the rounding leaves room for a 16th.
    if (w > 0) {
        int n = 1;
        for (int x = 0; x < width; x += w, ++n) {
            qp->drawLine(left + x, bottom, left + x, bottom - 8);
            qp->drawText(left + x, bottom + 8, QString::number(n));
        }
    }
    const int h = height / 6;
    if (h > 0)
        for (int y = 0; y < height; y += h)
            qp->drawLine(left, bottom - y, left + 8, bottom - y);
    // Restored before the centred text, so that the small tick font and the pen do not carry over
    // to it.
    qp->restore();
    DrawCentredText(painter, rect);
}
