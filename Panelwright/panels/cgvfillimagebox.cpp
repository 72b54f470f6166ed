/*
 * Builds a drop-down board of fill images and passes a pick on to the owner. The constructor
 * paints each swatch through FillImageSample and stores the image index in its action;
 * OnColorChanged reads the index back from the action that sent the signal. The board is filled
 * once, so images loaded after construction do not appear in it.
 */
#include "Panelwright/panels/cgvfillimagebox.h"

#include "Panelwright/panels/pickerowner.h"
#include "Panelwright/panels/swatchboard.h"
#include "kernel/items/gvglobal.h"

#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

QPixmap CGVFillImageBox::FillImageSample(int index)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 0, Qt::NoPen));
    if (gfxData.m_bImagesLoaded) {
        // An index without an image leaves the swatch empty.
        QBrush brush;
        if (QPixmap *image = gfxData.GetFillAt(index))
            brush.setTexture(*image);
        painter.setBrush(brush);
    }
    // Both corners are inclusive, so 0 to 31 covers all 32 pixels each way.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(31, 31)));
    return pixmap;
}

CGVFillImageBox::CGVFillImageBox(QWidget *parent)
    : QToolButton(parent)
{
    auto *board = SwatchBoard::OnButton(this);
    // As many swatches as images are loaded now; none before they are.
    const int count = gfxData.m_lstFillImages.size();
    for (int index = 0; index < count; ++index) {
        auto *action = new QAction(QIcon(FillImageSample(index)), QString(), this);
        action->setData(index);
        connect(action, &QAction::triggered, this, &CGVFillImageBox::OnColorChanged);
        // Six to a row: index 8 goes to row 1, column 2.
        board->AddSwatch(action, QSize(32, 32), index / 6, index % 6);
    }
}

void CGVFillImageBox::OnColorChanged()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    menu()->close();
    const QVariant data = action->data();
    const int index = data.type() == QVariant::Int ? data.toInt() : 0;
    // Without an owner the pick only closes the menu.
    if (!m_pOwner)
        return;
    if (auto *window = dynamic_cast<QWidget *>(m_pOwner))
        window->activateWindow();
    m_pOwner->OnFillImageChanged(m_nKind, index);
}

void CGVFillImageBox::OnShowColorBoard()
{
    menu()->close();
}
