#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtGui/QColor>

// The colours chosen last in the palette pop-ups, shared by all of them.
// Its state lives in the designer's settings only, so every pop-up of every
// run sees the same list.
class ColorHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 9;

    // Made on first use and kept for the whole run.
    static ColorHistory *instance();

    // Appends "name:#rrggbb", dropping an equal older entry and the oldest
    // entries past nine.
    void recordColor(const QColor &color, const QString &name);
    // Oldest first; malformed entries are skipped.
    QList<QColor> colors() const;
    QStringList colorNames() const;

signals:
    void changed();

private:
    ColorHistory() = default;
    static QStringList readEntries();
};
