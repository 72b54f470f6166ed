/*
 * Paints a row in two steps: PaintRowItem draws the item in a colour picked from the issue's
 * severity and the background brightness, then the repeat count goes on top in a smaller font. The
 * issue itself comes from the model's UserRole.
 */
#include "Vantor/history/issuedelegate.h"

#include "Vantor/history/issue.h"
#include "Vantor/history/rowpainter.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionViewItem>

void IssueDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QVariant stored = index.data(Qt::UserRole);
    // A row without a stored issue uses a default one, which has error severity and a count of 1.
    const Issue issue = stored.isValid() ? stored.value<Issue>() : Issue();
    const bool light = BaseBrightness(opt) > 128;
    QColor text;
    switch (issue.severity) {
    case Issue::Error: text = light ? QColor(164, 0, 15) : QColor(255, 55, 55); break;
    case Issue::Warning: text = light ? QColor(113, 81, 0) : QColor(255, 183, 0); break;
    default: break;
    }
    PaintRowItem(painter, opt, text);

    if (issue.occurrences <= 1)
        return;
    QFont font = opt.font;
    // A font sized in points reports a pixel size of -1, so the unit in use is scaled. Pixel sizes
    // are cut to whole numbers: 15 becomes 13.
    if (font.pixelSize() > 0)
        font.setPixelSize(int(font.pixelSize() * 0.9));
    else
        font.setPointSizeF(font.pointSizeF() * 0.9);
    QPalette::ColorGroup group = QPalette::Disabled;
    if (opt.state & QStyle::State_Enabled)
        group = (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                         : QPalette::Text;
    // The view uses this painter for other rows too, so font and pen must be restored.
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(group, role));
    const Qt::Alignment side = opt.direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    painter->drawText(opt.rect.adjusted(4, 0, -4, 0), int(side | Qt::AlignVCenter),
                      QStringLiteral("(%1)").arg(issue.occurrences));
    painter->restore();
}
