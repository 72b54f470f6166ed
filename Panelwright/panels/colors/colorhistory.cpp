/*
 * Keeps the recent colours as a string list in the user's settings and turns it back into colours
 * and names on request. Nothing is cached: each call reads the store again through readEntries(),
 * and recordColor() writes the whole list back before it emits changed(). Both readers filter
 * entries through splitEntry(), so for the same stored list the colour and the name at one index
 * belong together.
 */
#include "Panelwright/panels/colors/colorhistory.h"

#include "Panelwright/kernel/designersettings.h"

#include <QtCore/QDebug>
#include <QtCore/QSettings>

#include <memory>

namespace {
const char *const kGroup = "ColorHistory";
const char *const kKey = "colors";

// The parts of one entry when it is well formed: a colour text alone, or a
// name and a colour text that parses. An entry whose colour does not parse
// would show and hand out an invalid colour, so it counts as malformed too.
bool splitEntry(const QString &entry, QString *name, QColor *color)
{
    // "Orange:#f57900" gives two parts, and a lone "#f57900" gets the name "color #f57900". A
    // colon inside a name makes three parts, so such an entry is refused; names given to
    // recordColor() must not contain one.
    const QStringList parts = entry.split(QLatin1Char(':'));
    QString colorText;
    if (parts.size() == 2) {
        colorText = parts.at(1);
        *name = parts.at(0);
    } else if (parts.size() == 1) {
        colorText = parts.at(0);
        *name = ColorHistory::tr("color %1").arg(colorText);
    } else {
        return false;
    }
    *color = QColor(colorText);
    // The name is already filled in when this returns false, so callers must use the outputs only
    // on true.
    return color->isValid();
}
} // namespace

ColorHistory *ColorHistory::instance()
{
    // The object is created once and never deleted, so pointers to it stay valid until the process
    // ends.
    static ColorHistory *history = new ColorHistory;
    return history;
}

QStringList ColorHistory::readEntries()
{
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    settings->beginGroup(QLatin1String(kGroup));
    QStringList entries = settings->value(QLatin1String(kKey)).toStringList();
    while (entries.size() > kMaxEntries)
        entries.removeFirst();
    return entries;
}

void ColorHistory::recordColor(const QColor &color, const QString &name)
{
    // QColor::name() yields #rrggbb, so the alpha value is not stored.
    const QString entry = name + QLatin1Char(':') + color.name();
    QStringList entries = readEntries();
    // Equality covers the whole text: "Dark Aluminum 1:#2e3436" and "Very Dark Gray:#2e3436"
    // remain two entries. Removing before appending moves a repeated choice to the newest place.
    entries.removeAll(entry);
    entries.append(entry);
    while (entries.size() > kMaxEntries)
        entries.removeFirst();
    {
        // The block ends the life of the settings object before changed() goes out, because the
        // slots read the store again at once.
        const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
        settings->beginGroup(QLatin1String(kGroup));
        settings->setValue(QLatin1String(kKey), entries);
    }
    emit changed();
}

QList<QColor> ColorHistory::colors() const
{
    QList<QColor> result;
    for (const QString &entry : readEntries()) {
        QString name;
        QColor color;
        if (splitEntry(entry, &name, &color))
            result.append(color);
        else
            qWarning("Invalid color history.");
    }
    return result;
}

QStringList ColorHistory::colorNames() const
{
    QStringList result;
    for (const QString &entry : readEntries()) {
        QString name;
        QColor color;
        if (splitEntry(entry, &name, &color))
            result.append(name);
        else
            qWarning("Invalid color history.");
    }
    return result;
}
