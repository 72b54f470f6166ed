/*
 * Builds a colour menu on a tool button and passes the pick to an owner object. The "None" entry
 * and the swatches are actions that carry their colour as data, so one slot serves them by reading
 * the sender. The colour dialog is the second way in, and both end in Deliver, which needs the
 * creator to have set the owner.
 */
#include "Panelwright/panels/colorcombox.h"

#include "Panelwright/panels/pickerowner.h"
#include "Panelwright/panels/swatchboard.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

QColor ColorCombox::BoardColor(int entry)
{
    // Entry 7 has always been a slightly duller yellow green.
    if (entry == 7)
        return QColor(170, 250, 0);
    const int h = entry / 24;
    // Entry 29 gives h = 1 and j = 5: odd, so red is 255; green is 85 * 2 = 170; j / 8 is 0, so
    // blue is 0. The second half of the board differs from the first in its red levels.
    const int j = entry % 24;
    const int red = h == 0 ? (j % 2 ? 170 : 0) : (j % 2 ? 255 : 85);
    const int green = 85 * ((j / 2) % 4);
    const int blue = j / 8 == 0 ? 0 : j / 8 == 1 ? 127 : 255;
    return QColor(red, green, blue);
}

QPixmap ColorCombox::ColorSample(const QColor &colour)
{
    QPixmap pixmap(60, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(59, 23)), colour);
    return pixmap;
}

ColorCombox::ColorCombox(QWidget *parent)
    : QToolButton(parent)
{
    auto *board = SwatchBoard::OnButton(this);

    auto *none = new QAction(tr("None"), this);
    // Fully transparent but still a valid colour, so the owner can tell "None" from an invalid
    // QColor.
    none->setData(QColor(0, 0, 0, 0));
    connect(none, &QAction::triggered, this, &ColorCombox::OnColorChanged);
    board->AddNoneButton(none, 192);
    board->AddSwatches(6, 8, QSize(24, 24), [this](int entry) {
        const QColor colour = BoardColor(entry);
        auto *action = new QAction(QIcon(ColorSample(colour)), QString(), this);
        action->setData(colour);
        connect(action, &QAction::triggered, this, &ColorCombox::OnColorChanged);
        return action;
    });

    auto *other = new QToolButton(menu());
    other->setFixedSize(192, 22);
    other->setAutoRaise(true);
    other->setText(tr("Other"));
    other->setToolTip(QStringLiteral("other_color_set"));
    connect(other, &QToolButton::clicked, this, &ColorCombox::OnShowColorBoard);
    board->AddRowButton(other);
}

void ColorCombox::Deliver(const QColor &colour)
{
    if (!m_pOwner)
        return;
    // The owner interface need not be a widget, hence the cast at run time; an owner that is one
    // gets its window activated before it hears of the colour.
    if (auto *window = dynamic_cast<QWidget *>(m_pOwner))
        window->activateWindow();
    m_pOwner->OnColorComboChanged(m_nKind, colour);
}

void ColorCombox::OnColorChanged()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    menu()->close();
    const QVariant data = action->data();
    Deliver(data.type() == QVariant::Color ? data.value<QColor>() : QColor());
}

void ColorCombox::OnShowColorBoard()
{
    menu()->close();
    const QColor colour = GVChooseColor(Qt::black, this, QString());
    // An invalid colour from the dialog leaves the owner uninformed.
    if (colour.isValid())
        Deliver(colour);
}
