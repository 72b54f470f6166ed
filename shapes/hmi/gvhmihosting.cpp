/*
 * Ties live Qt controls to the shapes that host them and paints what stands in for a control on
 * the page. A control's rectangle is worked out from the shape's rectangle and the mapping of the
 * last paint; its visibility and enabled state are then taken from the shape, its disabled
 * property and the runtime host. PlaceControl does the full setup, while FollowShape is the light
 * update for repeated use. The placeholder painters share one caption routine, and the runtime
 * host is a single global pointer that may be null.
 */
#include "shapes/hmi/gvhmihosting.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/controls/gvcontrolface.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPen>
#include <QtGui/QTextOption>
#include <QtGui/QTransform>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QWidget>

namespace {
// Null until a host is set. The pointer is borrowed: setting another host or null deletes nothing,
// so the host must be unset before it is destroyed.
GVHmiRuntimeHost* g_runtimeHost = nullptr;
}

GVHmiRuntimeHost::~GVHmiRuntimeHost() = default;

// The default evaluates nothing and leaves the output argument as it was, so a caller may read it
// only after true.
bool GVHmiRuntimeHost::EvaluateExpression(const QString&, double&)
{
    return false;
}

GVHmiQueryResult GVHmiRuntimeHost::QueryHistory(const QString&, const QVariantList&)
{
    return {};
}

void GVHmiSetRuntimeHost(GVHmiRuntimeHost* host)
{
    g_runtimeHost = host;
}

GVHmiRuntimeHost* GVHmiGetRuntimeHost()
{
    return g_runtimeHost;
}

namespace GVHmi {

// A shape whose property cannot be read counts as enabled.
bool IsShapeDisabled(const CGVDrawShape& shape)
{
    int disabled = 0;
    return shape.GetPropBoolValue(disabled, P_ID_DISABLED) && disabled != 0;
}

// The disabled property is checked first, so the host cannot override it. With no host set, an
// enabled shape may be operated.
bool MayOperateControl(CGVDrawShape& shape)
{
    if (IsShapeDisabled(shape))
        return false;
    GVHmiRuntimeHost* host = GVHmiGetRuntimeHost();
    return !host || host->MayOperate(&shape);
}

void FollowShapeState(QWidget* control, CGVDrawShape& shape)
{
    if (!control)
        return;
    const bool visible = shape.IsVisible() != 0;
    // isHidden tells the control's own hidden flag, not whether it is on screen, so a control on a
    // page not yet shown is not shown and raised again at each call.
    if (visible && control->isHidden()) {
        control->show();
        control->raise();
    } else if (!visible && !control->isHidden()) {
        control->hide();
    }
    // Set on every call, since the user's right can change while the visibility stays the same.
    control->setEnabled(MayOperateControl(shape));
}

namespace {

// The control's rectangle: at 1:1 the shape's logical coordinates are the
// page widget's pixels; without a host widget an empty box at the origin.
QRect controlRect(const CGVDrawShape& shape, const GVPRect& rect, const GVHmiMapping& m)
{
    if (!shape.GetParentWnd())
        return QRect(0, 0, 0, 0);
    // Right and bottom edges are inclusive, hence the + 1: left 10 and right 109 give a width of
    // 100.
    const QRect r(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    if (m.sx == 1 && m.sy == 1 && m.dx == 0 && m.dy == 0)
        return r;
    // Scale first, then offset: with sx 2 and dx 5, a left of 10 and a width of 100 become 25 and
    // 200.
    return QTransform(m.sx, 0, 0, m.sy, m.dx, m.dy).mapRect(r);
}

} // namespace

void PlaceControl(QWidget* control, CGVDrawShape& shape, const GVPRect& rect, const GVHmiMapping& mapping)
{
    if (!control)
        return;
    // Hiding first also makes FollowShapeState see a hidden control, so a visible shape's control
    // is shown and raised above its siblings again.
    control->hide();
    const QRect placed = controlRect(shape, rect, mapping);
    control->move(placed.topLeft());
    control->resize(placed.size());
    control->setFont(GVControlFace::Font(shape, shape.GetParentWnd() != nullptr));
    FollowShapeState(control, shape);
}

// Runs at each paint of a hosted shape, so it neither hides the control nor resets its font, and
// touches the geometry only when it differs.
void FollowShape(QWidget* control, CGVDrawShape& shape, const GVPRect& rect, const GVHmiMapping& mapping)
{
    if (!control)
        return;
    const QRect placed = controlRect(shape, rect, mapping);
    if (control->geometry() != placed)
        control->setGeometry(placed);
    FollowShapeState(control, shape);
}

// The alpha is dropped: the style sheet colour is opaque.
QString RgbText(GVPColor color)
{
    const QColor c = UToCr(color);
    return QString::asprintf("rgb(%d,%d,%d)", c.red(), c.green(), c.blue());
}

void StyleTable(QTableView* table, const CGVDrawShape& shape)
{
    if (!table)
        return;
    const QString back = RgbText(shape.GetBkColor());
    const QString header = QStringLiteral("QHeaderView::section{background:") + back + QStringLiteral(";}");
    table->horizontalHeader()->setStyleSheet(header);
    table->verticalHeader()->setStyleSheet(header);
    table->horizontalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::horizontal{background:") + back
                                                + QStringLiteral(";}"));
    table->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::vertical{background:") + back
                                              + QStringLiteral(";}"));
    table->setStyleSheet(QStringLiteral("QTableWidget{background-color:") + RgbText(shape.GetPatternColor())
                         + QStringLiteral(";border:none;} QTableCornerButton::section{background:") + back
                         + QStringLiteral(";}"));
}

QString ButtonSheet(const CGVDrawShape& shape)
{
    return QStringLiteral("QPushButton {background-color:") + RgbText(shape.GetBkColor()) + QStringLiteral(";}");
}

void DrawValueCaption(const CGVDrawShape& shape, FXPainter& painter, const GVPRect& rect)
{
    const QString text = shape.GetEditText();
    QPainter* qp = painter.GetDC();
    if (text.isEmpty() || !qp)
        return;
    qp->save();
    const QFont font = shape.GetDrawFont();
    qp->setFont(font);
    qp->setPen(UToCr(shape.GetFontColor()));
    if (shape.IsVisible()) {
        const GVPPoint centre = rect.CenterPoint();
        qp->translate(centre.x, centre.y);
        // The angle is in hundredths of a degree, and QPainter turns clockwise for positive
        // angles: 4500 becomes -45, a counterclockwise turn.
        qp->rotate(-double(shape.GetRotateAngle() / 100));
        const QFontMetrics metrics(font);
        const int w = metrics.horizontalAdvance(text);
        const int h = metrics.height();
        // The origin now lies at the rectangle's centre, so a box from minus half its size centres
        // the text and turns it about that point.
        qp->drawText(QRectF(-w / 2, -h / 2, w, h), text, shape.GetTextOption());
        qp->translate(-centre.x, -centre.y);
    }
    qp->restore();
}

void DrawWindowPlaceholder(const CGVDrawShape& shape, FXPainter& painter)
{
    const GVPRect& r = shape.GetSnapRect();
    painter.OnDrawRect(r, 2, 2);
    DrawValueCaption(shape, painter, r);
}

namespace {

// An empty rectangle's right and bottom count as its left and top.
GVPRect filled(GVPRect r)
{
    // Without this the marker value would enter the width and height sums as if it were a
    // coordinate.
    if (r.right == GVP_RECT_EMPTY)
        r.right = r.left;
    if (r.bottom == GVP_RECT_EMPTY)
        r.bottom = r.top;
    return r;
}

} // namespace

void DrawAxisPlaceholder(const CGVDrawShape& shape, FXPainter& painter, int radius)
{
    QPainter* qp = painter.GetDC();
    const GVPRect r = filled(shape.GetSnapRect());
    painter.SetPen(QPen(QColor(0, 0, 0, 255), 1, Qt::SolidLine));
    QFont font;
    font.setPointSize(8);
    if (qp)
        qp->setFont(font);
    painter.OnDrawRect(r, quint64(radius), quint64(radius));
    const int left = r.left + 10;
    const int top = r.top + 10;
    const int right = r.right - 10;
    const int bottom = r.bottom - 10;
    painter.OnDrawLine(GVPPoint(left, top), GVPPoint(left, bottom));
    painter.OnDrawLine(GVPPoint(left, bottom), GVPPoint(right, bottom));
    // Narrow insides give a step of 0; a step of at least 1 still ends.
    const int width = right - left;
    if (width > 0) {
        // A width of 300 gives a step of 20 and ticks at 0 to 280, numbered 1 to 15; a width of
        // 310 keeps the step and gains a 16th tick at 300.
        const int step = qMax(1, width / 15);
        int n = 1;
        for (int x = 0; x < width; x += step, ++n) {
            painter.OnDrawLine(GVPPoint(left + x, bottom), GVPPoint(left + x, bottom - 8));
            if (qp)
                qp->drawText(QPoint(left + x, bottom), QString::number(n));
        }
    }
    const int height = bottom - top;
    if (height > 0) {
        // Ticks climb from the bottom axis: a height of 180 gives a step of 30 and six ticks, at 0
        // to 150.
        const int step = qMax(1, height / 6);
        for (int y = 0; y < height; y += step)
            painter.OnDrawLine(GVPPoint(left, bottom - y), GVPPoint(left + 8, bottom - y));
    }
    DrawValueCaption(shape, painter, shape.GetSnapRect());
}

void DrawTrendPlaceholder(const CGVDrawShape& shape, FXPainter& painter)
{
    // Only the diagonals need the filled edges; the frame and the caption take the snap rectangle
    // as it is.
    const GVPRect r = filled(shape.GetSnapRect());
    painter.OnDrawRect(shape.GetSnapRect(), 5, 5);
    painter.OnDrawLine(GVPPoint(r.left, r.top), GVPPoint(r.right, r.bottom));
    painter.OnDrawLine(GVPPoint(r.right, r.top), GVPPoint(r.left, r.bottom));
    DrawValueCaption(shape, painter, shape.GetSnapRect());
}

QString CurrentValueText(double value)
{
    return QStringLiteral("%1").arg(value);
}

// Fixed format, so trailing zeros stay: 2.5 gives "2.50".
QString TwoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace GVHmi
