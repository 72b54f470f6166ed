#pragma once

#include "kernel/geometry/sccolor.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <cstddef>
#include <unordered_map>

class CGVPage;

// The named colours a page collects while vector artwork is imported,
// ordered by name; a colour already held is not added twice.
class ColorList : public QMap<QString, ScColor>
{
public:
    explicit ColorList(CGVPage* document = nullptr, bool retainDocument = false);
    ColorList(const ColorList& other);
    ColorList& operator=(const ColorList& other);

    void setDocument(CGVPage* page) { m_pDocument = page; }
    CGVPage* document() const { return m_pDocument; }

    // The name under which the colour is now held: the given name when it
    // is known already (keeping its old colour) or newly added, else the
    // first name, in name order, of an equal colour. Colours are found by
    // value through an index, built anew when the map has changed since.
    QString tryAddColor(QString name, const ScColor& color);
    // Without overwrite, names present here keep their colour.
    void addColors(const ColorList& other, bool overwrite = true);
    void copyColors(const ColorList& other, bool overwrite = true);

    void ensureBlack();
    void ensureWhite();
    void ensureRegistration();
    void ensureDefaultColors();

private:
    // What ScColor's operator== compares, zeros of either sign as one.
    struct ColorKey
    {
        double c[4];
        int model;
        bool spot;
        bool registration;

        bool operator==(const ColorKey& o) const;
    };
    struct ColorKeyHash
    {
        std::size_t operator()(const ColorKey& key) const;
    };

    // False for a colour equal to no colour, itself included.
    static bool keyOf(const ScColor& color, ColorKey& key);
    void rebuildIndex();
    void dropIndex();

    CGVPage* m_pDocument = nullptr;
    bool m_bRetainDocument = false;
    // The first name, in name order, of each colour of the map's data as
    // m_indexed shares it. Any change made to the map while it is shared
    // detaches the map from that copy (copying it once), which marks the
    // index stale.
    std::unordered_map<ColorKey, QString, ColorKeyHash> m_firstName;
    QMap<QString, ScColor> m_indexed;
};
