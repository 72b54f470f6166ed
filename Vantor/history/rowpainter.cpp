/*
 * Draws list rows through the widget's style and picks colours by brightness.
 */
#include "Vantor/history/rowpainter.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

#include <cmath>

void PaintRowItem(QPainter *painter, QStyleOptionViewItem &option, const QColor &text)
{
    // This writes to the caller's option, so the brush is still set after the call.
    option.palette.setBrush(QPalette::All, QPalette::Text, QBrush(text, Qt::SolidPattern));
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, option.widget);
    QColor line = text;
    line.setAlpha(32);
    // Saving and restoring keeps the pen from carrying over to whatever is painted next.
    painter->save();
    painter->setPen(line);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

int BaseBrightness(const QStyleOptionViewItem &option)
{
    return option.palette.color(option.palette.currentColorGroup(), QPalette::Base).value();
}

namespace
{
// Undoes the sRGB gamma per channel, then weights the channels; black gives 0, white 1.
double RelativeLuminance(const QColor &colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}
}

QColor ReadableTextOn(const QColor &background)
{
    // The switch lies near l = 0.179: grey 128 has about 0.216 and gets black.
    const double l = RelativeLuminance(background);
    // Contrast with black is (l + 0.05) / 0.05, with white 1.05 / (l + 0.05).
    return (l + 0.05) * (l + 0.05) >= 0.05 * 1.05 ? QColor(0, 0, 0) : QColor(255, 255, 255);
}
