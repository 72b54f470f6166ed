#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class CGVDrawShape;
class FXPainter;
class GVPColor;
class GVPRect;
class QPushButton;
class QTableView;
class QWidget;
struct tagEventData;

// How a paint maps the shape's coordinates to its page widget's pixels:
// scale, then offset. The page paints 1:1.
struct GVHmiMapping
{
    double sx = 1;
    double sy = 1;
    double dx = 0;
    double dy = 0;
};

// One event as an event list shows it.
struct GVHmiEventRow
{
    QDateTime time;
    qint32 code = 0;
    QString source;
    QString text;
};

// The alarm list widget and the parts of it the alarm list shape styles.
struct GVHmiAlarmWidgetParts
{
    QWidget* widget = nullptr;
    QTableView* table = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* confirmButton = nullptr;
};

// The result of a history query: column names and rows of texts; no
// columns when the query failed or gave no result.
struct GVHmiQueryResult
{
    QStringList columns;
    QList<QStringList> rows;
};

// What the hosted shapes need of the runtime that shows them. The runtime
// registers one at start-up; without it (designer, shape tests) every shape
// may be operated, no alarm list widget exists and no events are known.
class GVHmiRuntimeHost
{
public:
    virtual ~GVHmiRuntimeHost();

    // The logged-on user may operate the shape.
    virtual bool MayOperate(CGVDrawShape* shape) const = 0;

    // A new alarm list widget on parent over the one alarm model.
    virtual GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget* parent) = 0;
    // Every alarm list re-reads the alarm model.
    virtual void RefreshAlarms() = 0;

    // Events are numbered from 0 in the order they were raised; the hub
    // keeps the most recent ones. EventCount is the number ever raised,
    // EventsFrom the kept ones numbered `first` and later, in order.
    virtual qint64 EventCount() const = 0;
    virtual QList<GVHmiEventRow> EventsFrom(qint64 first) const = 0;
    virtual GVHmiEventRow EventRow(const tagEventData& event) const = 0;

    // The value of an expression of the runtime; false when it does not
    // evaluate. Nothing evaluates without a runtime behind the host.
    virtual bool EvaluateExpression(const QString& text, double& value);
    // A read-only query on the history database with values bound to its
    // placeholders; never writes.
    virtual GVHmiQueryResult QueryHistory(const QString& statement, const QVariantList& values);
};

// The registered runtime, or null. The caller keeps ownership.
void GVHmiSetRuntimeHost(GVHmiRuntimeHost* host);
GVHmiRuntimeHost* GVHmiGetRuntimeHost();

namespace GVHmi {

// P_ID_DISABLED found and true.
bool IsShapeDisabled(const CGVDrawShape& shape);
// Not disabled, and the logged-on user holds the shape's right.
bool MayOperateControl(CGVDrawShape& shape);

// Places a hosted control over rect (+1 on width and height), mapped like
// the shape's drawing, with the shape's font; shown and enabled as the
// shape is visible, enabled and operable.
void PlaceControl(QWidget* control, CGVDrawShape& shape, const GVPRect& rect, const GVHmiMapping& mapping);
// Moves and sizes the control over rect when it is elsewhere, and follows
// the shape's state.
void FollowShape(QWidget* control, CGVDrawShape& shape, const GVPRect& rect, const GVHmiMapping& mapping);
// Shows or hides and enables or disables the control as its shape is.
void FollowShapeState(QWidget* control, CGVDrawShape& shape);

// "rgb(r,g,b)" of a colour.
QString RgbText(GVPColor color);
// The list shapes' style sheets: headers and scroll bars in the shape's
// background colour, the table in its pattern colour; push buttons in the
// background colour.
void StyleTable(QTableView* table, const CGVDrawShape& shape);
QString ButtonSheet(const CGVDrawShape& shape);

// Placeholders of the hosted shapes, drawn in the shape's coordinates.
void DrawValueCaption(const CGVDrawShape& shape, FXPainter& painter, const GVPRect& rect);
void DrawWindowPlaceholder(const CGVDrawShape& shape, FXPainter& painter);
void DrawAxisPlaceholder(const CGVDrawShape& shape, FXPainter& painter, int radius);
void DrawTrendPlaceholder(const CGVDrawShape& shape, FXPainter& painter);

// Value texts: the current text in 'g' notation with six digits, the
// value text with two decimals.
QString CurrentValueText(double value);
QString TwoDecimals(double value);

} // namespace GVHmi
