// The symbol toolbox page's Copy and Paste: icons as pictures, and shapes
// copied in the page editor, read by the page editor's own reader.
#include "Panelwright/panels/cgvtoolboxwnd.h"

#include "Panelwright/kernel/gvshapeclipboard.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <memory>

namespace {

// Accepts a decoration stored as an icon or as a pixmap. Anything else gives an empty icon, whose
// null pixmap makes Copy leave the clipboard as it was.
QIcon IconOf(const QListWidgetItem *item)
{
    const QVariant decoration = item->data(Qt::DecorationRole);
    if (decoration.canConvert<QIcon>())
        return qvariant_cast<QIcon>(decoration);
    if (decoration.canConvert<QPixmap>())
        return QIcon(qvariant_cast<QPixmap>(decoration));
    return QIcon();
}

} // namespace

void CGVToolBoxWnd::Copy()
{
    const QListWidgetItem *item = currentItem();
    if (!item)
        return;
    const QPixmap picture = IconOf(item).pixmap(QSize(1200, 1200), QIcon::Normal, QIcon::Off);
    if (!picture.isNull())
        QGuiApplication::clipboard()->setImage(picture.toImage());
}

void CGVToolBoxWnd::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // A picture takes precedence over copied shapes. It replaces the icon of the current item and
    // adds no symbol; with no current item, or an unreadable picture, nothing changes.
    if (data->hasImage()) {
        const QImage picture = qvariant_cast<QImage>(data->imageData());
        if (QListWidgetItem *item = currentItem(); item && !picture.isNull())
            item->setIcon(QIcon(QPixmap::fromImage(picture)));
        return;
    }
    CGVToolBoxItem *symbol = MakeBlankSymbol();
    const QByteArray bytes = data->data(QLatin1String(GVShapeClipboard::MimeType()));
    if (!bytes.isEmpty()) {
        // Read where connectors find their ends, then handed to the symbol,
        // which holds them without a page or a document.
        CGVDataModel model;
        // Declared after the model, so the page is destroyed before the model that allocated it.
        std::unique_ptr<CGVPage> scratch(model.AllocPage(0));
        QString why;
        GVShapeClipboard::Read(bytes, scratch.get(), &why);
        // A reading error is only logged; the shapes that did reach the page are still taken over.
        if (!why.isEmpty())
            qWarning("Toolbox paste: %s", qPrintable(why));
        CGVGroupShape *group = symbol->GetGroupShape();
        QList<CGVDrawShape *> taken;
        // Taking the first shape each time keeps their order and leaves the scratch page empty
        // before it is destroyed.
        while (scratch->count())
            taken << scratch->NbcRemoveObject(0);
        for (CGVDrawShape *shape : qAsConst(taken)) {
            // The local model ends with this block, so the shape must let go of it before it lives
            // on in the group.
            shape->SetModel(nullptr);
            group->AddShape(shape);
        }
        // One common offset, so the shapes keep their places relative to one another.
        for (CGVDrawShape *shape : qAsConst(taken))
            shape->NbcMove(GVPSize(10, 10));
        if (!taken.isEmpty()) {
            symbol->setIcon(QIcon(group->image(50, 50)));
        }
    }
    // Reached without shape data too, in which case the blank symbol itself is added and selected.
    addItem(symbol);
    scrollToItem(symbol);
    clearSelection();
    setCurrentItem(symbol);
    update();
}
