/*
 * Keeps colours in the order they were added, beside a hash from RGB value to display name, and
 * builds three shared sets. Each shared set is a function-local static filled by a lambda, so it
 * is built once, on the first call, and is handed out as const. palette48 takes its names from
 * svgNames, which is therefore complete before the palette is filled.
 */
#include "Panelwright/panels/colors/namedcolorset.h"

#include <QtCore/QCoreApplication>

void NamedColorSet::addNamedColor(const QColor &color, const QString &name)
{
    m_colors.append(color);
    // rgb() drops the alpha, so colours that differ only in alpha share one name, while the list
    // keeps them both.
    m_names.insert(color.rgb(), name);
}

QString NamedColorSet::colorName(const QColor &color) const
{
    return m_names.value(color.rgb(), color.name());
}

const NamedColorSet &NamedColorSet::svgNames()
{
    static const NamedColorSet set = [] {
        NamedColorSet s;
        for (const QString &keyword : QColor::colorNames())
            s.addNamedColor(QColor(keyword), keyword);
        // Several keywords share black's value; keep the plain one.
        s.m_names.insert(QColor(Qt::black).rgb(), QCoreApplication::translate("Colors", "black"));
        return s;
    }();
    return set;
}

const NamedColorSet &NamedColorSet::palette48()
{
    static const NamedColorSet set = [] {
        static const char *const colours[] = {
            "#fff", "#eee", "#ddd", "#ccc", "#b2b2b2", "#999", "#808080", "#666", "#333", "#1c1c1c", "#111", "#000",
            "#ff9", "#f60", "#f33", "#f0c", "#f3f", "#90f", "#66f", "#0cf", "#6ff", "#3f9", "#9f6", "#cf0",
            "#ffff00", "#ff9900", "#ff6666", "#ff3399", "#ff66ff", "#9933ff", "#3333ff", "#3399ff", "#00ffff",
            "#00ff66", "#66ff66", "#99ff33",
            "#cc9900", "#ff3300", "#ff0000", "#ff0066", "#ff00ff", "#6600ff", "#0000ff", "#0066ff", "#00cccc",
            "#00cc33", "#00cc00", "#66ff00"};
        // Twelve cells per row show the 48 colours as four full rows.
        NamedColorSet s(12);
        const NamedColorSet &names = svgNames();
        for (const char *text : colours) {
            const QColor colour{QLatin1String(text)};
            // A colour without a keyword is named by its full hex text: "#fff" becomes "white",
            // but "#f60" becomes "#ff6600".
            s.addNamedColor(colour, names.colorName(colour));
        }
        return s;
    }();
    return set;
}

const NamedColorSet &NamedColorSet::basic17()
{
    static const NamedColorSet set = [] {
        static const struct
        {
            Qt::GlobalColor colour;
            const char *name;
        } colours[] = {
            {Qt::black, QT_TRANSLATE_NOOP("Colors", "Black")},
            {Qt::white, QT_TRANSLATE_NOOP("Colors", "White")},
            {Qt::gray, QT_TRANSLATE_NOOP("Colors", "Gray")},
            {Qt::darkGray, QT_TRANSLATE_NOOP("Colors", "Dark Gray")},
            {Qt::lightGray, QT_TRANSLATE_NOOP("Colors", "Light Gray")},
            {Qt::red, QT_TRANSLATE_NOOP("Colors", "Red")},
            {Qt::darkRed, QT_TRANSLATE_NOOP("Colors", "Dark Red")},
            {Qt::blue, QT_TRANSLATE_NOOP("Colors", "Blue")},
            {Qt::darkBlue, QT_TRANSLATE_NOOP("Colors", "Dark Blue")},
            {Qt::green, QT_TRANSLATE_NOOP("Colors", "Green")},
            {Qt::darkGreen, QT_TRANSLATE_NOOP("Colors", "Dark Green")},
            {Qt::cyan, QT_TRANSLATE_NOOP("Colors", "Cyan")},
            {Qt::darkCyan, QT_TRANSLATE_NOOP("Colors", "Dark Cyan")},
            {Qt::magenta, QT_TRANSLATE_NOOP("Colors", "Magenta")},
            {Qt::darkMagenta, QT_TRANSLATE_NOOP("Colors", "Dark Magenta")},
            {Qt::yellow, QT_TRANSLATE_NOOP("Colors", "Yellow")},
            {Qt::darkYellow, QT_TRANSLATE_NOOP("Colors", "Dark Yellow")},
        };
        NamedColorSet s(5);
        // The table only marks its texts for translation; they are translated here, once, so a
        // translator installed later does not change them.
        for (const auto &c : colours)
            s.addNamedColor(QColor(c.colour), QCoreApplication::translate("Colors", c.name));
        return s;
    }();
    return set;
}
