#pragma once

#include "kernel/io/svgplug.h"

#include <QtCore/QList>

class CGVToolBoxItem;

// The symbol library the SVG import writes in the designer: a toolbox file
// of one "New Symbol" per top-level shape in the user's own "Shapes/"
// folder, where the toolbox finds the user's libraries.
class CGVToolBoxSvgLibrary : public SVGSymbolLibrary
{
public:
    CGVToolBoxSvgLibrary() = default;
    ~CGVToolBoxSvgLibrary() override;
    CGVToolBoxSvgLibrary(const CGVToolBoxSvgLibrary &) = delete;
    CGVToolBoxSvgLibrary &operator=(const CGVToolBoxSvgLibrary &) = delete;

    QString folder() const override;
    // A group gives its members, not itself.
    void addSymbol(CGVDrawShape *shape) override;
    // The page texts are the name, "None", "Orvane", "Orvane Software" and
    // "Description".
    bool write(const QString &path, const QString &name, QString &error) override;

    const QList<CGVToolBoxItem *> &Items() const { return m_lstItems; }

    // Makes the SVG import write this kind of library.
    static void Register();

private:
    QList<CGVToolBoxItem *> m_lstItems;
};
