#pragma once

#include "shapes/controls/gvhostedwidgetshape.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include <memory>

class QTableWidget;

// The days of a month in the Gregorian calendar; 30 for a month number
// outside 1-12.
int gvgetMonthDay(int year, int month);

// The text of value v in the number format F: as many decimals as F has
// characters after its first "." (at most 3).
QString GVReportFormat(const QString& format, double v);

// One column of a report: the tag it shows, its title and number format.
class CColPro : public QObject
{
public:
    CColPro() = default;
    CColPro(const CColPro& other);
    CColPro& operator=(const CColPro& other);

    virtual CColPro* Clone() const;
    // Writes when flag is nonzero, else reads: title, tag, format.
    virtual void Serialize(QDataStream& ar, const int& flag);

    QString title = QStringLiteral("Column Name");
    QString tag;
    QString format = QStringLiteral("###.#");
};

class CHMIReportShapeData : public CGVHostedWidgetShapeGeoData
{
};

// A table of historical tag values on a runtime page; a placeholder chart
// in the designer.
class CHMIReportShape : public CGVHostedWidgetShape
{
public:
    enum Kind { Daily = 0, Monthly = 1, Hourly = 2, Annual = 3, Minute = 4 };
    enum { kRows = 31, kSlots = 35, kMinuteColumns = 30, kMinuteRowsMax = 6 * 1440 };

    CHMIReportShape();
    ~CHMIReportShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    static CGVDrawShape* CreateType() { return new CHMIReportShape; }
    static bool IsOf(GVPShapeType type) { return type == &CreateType || CGVRectShape::IsOf(type); }
    GVPShapeType Type() const override { return &CreateType; }
    bool IsA(GVPShapeType type) const override { return IsOf(type); }
    unsigned short GetObjIdentifier() const override { return 198; }
    // The designer names reports from a stem of their own.
    QString GetBaseName() const override;
    GVPObjGeoData* NewGeoData() const override { return new CHMIReportShapeData; }

    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    CHMIReportShape& operator=(const CHMIReportShape& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void SetCurrentValue(const double& value) override;
    void SetSimpleValue(const double& value) override;

    void DoDraw(FXPainter& painter) const override;
    int CreateWnd(QWidget* parent, unsigned long style) override;
    virtual void FreshHisData(const QDateTime& time);

    // The hosted control, which for a report is its table.
    QTableWidget* GetTable() const { return static_cast<QTableWidget*>(m_pWidget.data()); }
    void DoInitTree();
    void InitVars(const QString& text);
    void DoShow(int command);
    void SetTime();
    void FreshMinuteTable();
    void ShowGridData();
    int GetRowNum() const;
    int GetAllCols() const;
    QString GetColFormat(int n) const;
    // The column text, property 1100; empty when it was never set.
    QString ColumnText() const;

    qint32 showAverage = 0;
    qint32 showMax = 0;
    qint32 showMin = 0;
    qint32 showTotal = 0;
    qint32 reportType = Daily;
    qint32 showFixed = 1;
    qint32 dayStatistic = 2;
    QString exportPath = QStringLiteral("D:\\Report_%Date%.csv");
    qint32 wholeMonth = 0;
    qint32 non24Hour = 0;
    qint32 basicForm = 0;

    QList<CColPro*> columnRecords;
    QDateTime reportTime;
    QDateTime rangeStart;
    QDateTime rangeEnd;
    qint32 minuteStep = 5;
    qint32 monthDays = 31;
    float reportValues[kRows][kSlots] = {};
    // Minute kind: per minute of the range, its time and one text per column.
    QVector<QStringList> minuteGrid;

private:
    void ClearColumns();
    int StatCount() const;
    // The column records taking part, at most limit; logs once when more.
    int UsedColumns(int limit) const;
    void FillStatistics(int row, int n);
    double SampleValue(int k, int r, int day, double base) const;
    void FillHourRow(int row, const QString& tag, const QDate& date);
    void ResetCells();
    void SetCell(int row, int col, const QString& text);
    void DrawMinuteRows();
    // Fills minuteGrid for the range; false when it holds what it held.
    bool GatherMinutes();
    // The minute report on its initial range follows the history's clock.
    void FollowNow();
    QDateTime HistoryNow() const;

    // When the shape was made: the initial range ends there.
    QDateTime m_created;
    // The minute report shows the last day's minutes up to now until the
    // operator picks a range.
    bool m_bFollowNow = false;
    // The table stays at its newest row while the operator leaves it there.
    bool m_bAtNewest = true;
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
    mutable bool m_bWarnedColumns = false;
};
