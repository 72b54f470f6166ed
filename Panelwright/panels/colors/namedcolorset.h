#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>

// A list of colours with display names, as the colour grids show them.
class NamedColorSet
{
public:
    explicit NamedColorSet(int width = 0) : m_width(width) {}

    // Appends the colour; a later name for the same RGB value replaces the earlier.
    void addNamedColor(const QColor &color, const QString &name);
    // The stored name of the colour's RGB value, else "#rrggbb".
    QString colorName(const QColor &color) const;

    const QList<QColor> &colors() const { return m_colors; }
    // Preferred cells per row; 0 or less lets the grid choose.
    int width() const { return m_width; }

    // Process-wide sets, built on first use.
    static const NamedColorSet &palette48();
    static const NamedColorSet &svgNames();
    static const NamedColorSet &basic17();

private:
    QList<QColor> m_colors;
    QHash<QRgb, QString> m_names;
    int m_width;
};
