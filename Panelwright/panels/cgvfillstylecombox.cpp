/*
 * Offers the fill styles as painted swatches and reports the number of the one picked. styleBrush
 * turns a style number into a brush, FillStyleSample paints it on a pixmap, and the constructor
 * puts these pixmaps on the board with the number as action data. OnColorChanged takes the number
 * back from the sending action, tells the owner if there is one, and then emits the signal.
 */
#include "Panelwright/panels/cgvfillstylecombox.h"

#include "Panelwright/panels/pickerowner.h"
#include "Panelwright/panels/swatchboard.h"

#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

namespace {

// Direction of the colour run: V goes from top to bottom, H from left to right, D from top left to
// bottom right, A from top right to bottom left; Rad spreads from the centre and Con turns around
// it.
enum Axis { V, H, D, A, Rad, Con };

// One row of the gradient table; the row's position gives its style number, so rows must not be
// reordered or removed.
struct Gradient
{
    Axis axis;
    const char *colours; // R fill, B second, K third colour
    // Runs parallel to colours: only as many entries as there are letters are read, so a
    // two-colour row leaves the third unused.
    double stops[3];
    bool reflect;
};

// Styles 16-48.
const Gradient kGradients[] = {
    {V, "BR", {0, 1}, false},         {V, "RB", {0, 1}, false},         {H, "BR", {0, 1}, false},
    {H, "RB", {0, 1}, false},         {V, "BRB", {0, 0.5, 1}, false},   {V, "RBR", {0, 0.5, 1}, false},
    {H, "BRB", {0, 0.5, 1}, false},   {H, "RBR", {0, 0.5, 1}, false},   {D, "BR", {0, 1}, false},
    {D, "RB", {0, 1}, false},         {A, "BR", {0, 1}, false},         {A, "RB", {0, 1}, false},
    {Rad, "RBR", {0, 0.4, 1}, false}, {Rad, "BRB", {0, 0.4, 1}, false}, {Rad, "RBK", {0, 0.4, 1}, false},
    {Rad, "BRK", {0, 0.4, 1}, false}, {H, "BRK", {0, 0.5, 1}, false},   {H, "RBK", {0, 0.5, 1}, false},
    {V, "BRK", {0, 0.5, 1}, false},   {A, "RBK", {0, 0.5, 1}, false},   {D, "RBK", {0, 0.5, 1}, false},
    {V, "RBK", {0, 0.2, 1}, true},    {H, "RBK", {0, 0.2, 1}, true},    {D, "RBK", {0, 0.2, 1}, true},
    {A, "RBK", {0, 0.2, 1}, true},    {V, "RBK", {0, 0.8, 1}, true},    {H, "RBK", {0, 0.8, 1}, true},
    {D, "RBK", {0, 0.8, 1}, true},    {A, "RBK", {0, 0.8, 1}, true},    {Rad, "BRK", {0, 0.8, 1}, false},
    {Rad, "RBK", {0, 0.2, 1}, false}, {Con, "BRK", {0, 0.5, 1}, false}, {H, "RBK", {0, 0.33, 1}, true},
};

// Style 0 has no brush, 2 is plain blue, 3 to 15 are red hatches and 16 to 48 come from the
// gradient table. Other numbers, 1 among them, give plain red.
QBrush styleBrush(int style)
{
    const QColor red(255, 0, 0);
    static const Qt::BrushStyle hatches[] = {
        Qt::Dense1Pattern, Qt::Dense2Pattern, Qt::Dense3Pattern, Qt::Dense4Pattern, Qt::Dense5Pattern,
        Qt::Dense6Pattern, Qt::HorPattern,    Qt::HorPattern,    Qt::VerPattern,    Qt::CrossPattern,
        Qt::BDiagPattern,  Qt::FDiagPattern,  Qt::DiagCrossPattern};
    if (style == 0)
        return Qt::NoBrush;
    if (style == 2)
        return QColor(0, 0, 255);
    // The 13 hatches match styles 3 to 15: style 15 reads entry 12, the last one.
    if (style >= 3 && style <= 15)
        return QBrush(red, hatches[style - 3]);
    // Keeps the table index below within 0 to 32.
    if (style < 16 || style > 48)
        return red;
    // Style 16 reads entry 0, which runs from blue at the top to red at the bottom.
    const Gradient &g = kGradients[style - 16];
    QGradientStops stops;
    // The end of the colours string ends the loop, so its length sets the number of stops.
    for (int i = 0; g.colours[i]; ++i) {
        const char c = g.colours[i];
        stops << QGradientStop(g.stops[i], c == 'R' ? red : c == 'B' ? QColor(0, 0, 255) : QColor(0, 0, 0));
    }
    if (g.axis == Rad) {
        QRadialGradient radial(QPointF(15, 15), 16, QPointF(15, 15));
        radial.setStops(stops);
        return radial;
    }
    if (g.axis == Con) {
        QConicalGradient conical(QPointF(15, 15), 45);
        conical.setStops(stops);
        return conical;
    }
    // The radial and conical cases have returned by now, so the last branch stands for A.
    QLinearGradient linear = g.axis == V ? QLinearGradient(0, 0, 0, 31)
                           : g.axis == H ? QLinearGradient(0, 0, 31, 0)
                           : g.axis == D ? QLinearGradient(0, 0, 31, 31)
                                         : QLinearGradient(31, 0, 0, 31);
    linear.setStops(stops);
    if (g.reflect)
        linear.setSpread(QGradient::ReflectSpread);
    return linear;
}

} // namespace

QPixmap CGVFillStyleCombox::FillStyleSample(int style)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 0, Qt::NoPen));
    painter.setBrush(styleBrush(style));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(31, 31)));
    return pixmap;
}

CGVFillStyleCombox::CGVFillStyleCombox(QWidget *parent)
    : QToolButton(parent)
{
    auto *board = SwatchBoard::OnButton(this);

    auto *none = new QAction(tr("None"), this);
    none->setData(QColor(0, 0, 0, 0));
    connect(none, &QAction::triggered, this, &CGVFillStyleCombox::OnColorChanged);
    board->AddNoneButton(none, 256);
    board->AddSwatches(6, 8, QSize(32, 32), [this](int style) {
        auto *action = new QAction(QIcon(FillStyleSample(style)), QString(), this);
        action->setData(style);
        connect(action, &QAction::triggered, this, &CGVFillStyleCombox::OnColorChanged);
        return action;
    });
}

void CGVFillStyleCombox::OnColorChanged()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    menu()->close();
    const QVariant data = action->data();
    // The "None" entry carries a colour, which reads as style 0.
    const int style = data.type() == QVariant::Int ? data.toInt() : 0;
    if (m_pOwner) {
        // The owner need not be a widget; the cast finds out at run time, and only a widget has
        // its window activated.
        if (auto *window = dynamic_cast<QWidget *>(m_pOwner))
            window->activateWindow();
        m_pOwner->OnFillStyleChanged(m_nKind, style);
    }
    // Emitted with or without an owner, and after the owner has been told.
    emit SelectedItemChanged(style);
}

void CGVFillStyleCombox::OnShowColorBoard()
{
    menu()->close();
}
