#pragma once

#include "kernel/geometry/sccolor.h"

#include <QtCore/QMap>
#include <QtCore/QString>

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
    // first name, in name order, of an equal colour.
    QString tryAddColor(QString name, const ScColor& color);
    // Without overwrite, names present here keep their colour.
    void addColors(const ColorList& other, bool overwrite = true);
    void copyColors(const ColorList& other, bool overwrite = true);

    void ensureBlack();
    void ensureWhite();
    void ensureRegistration();
    void ensureDefaultColors();

private:
    CGVPage* m_pDocument = nullptr;
    bool m_bRetainDocument = false;
};
