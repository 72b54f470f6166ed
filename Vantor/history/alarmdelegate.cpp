#include "Vantor/history/alarmdelegate.h"

#include "Vantor/history/gvpwarningdata.h"
#include "Vantor/history/rowpainter.h"

#include <QtWidgets/QStyleOptionViewItem>

void AlarmDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // No record reads as a fresh one: unconfirmed.
    const QVariant alarm = index.data(Qt::UserRole);
    QColor text;
    if (alarm.isValid() && alarm.value<GVP_WARNINGDATA>().nConfirm != 0)
        text = QColor(255, 255, 255);
    else
        text = BaseBrightness(opt) > 128 ? QColor(113, 81, 0) : QColor(255, 183, 0);
    PaintRowItem(painter, opt, text);
}
