#pragma once

#include <QtCore/QList>
#include <QtGui/QImage>

class CGVDrawShape;
class CGVPage;

// A fill pattern as imported from vector artwork: the shapes that draw one
// tile and the rendered tile. The pattern does not own the shapes.
class ScPattern
{
public:
    ScPattern() = default;

    void setDoc(CGVPage* page) { doc = page; }
    QImage getPattern() const { return pattern; }
    // Tiles are rendered by the importer; nothing to do here.
    void createPreview() {}
    void setPattern(const QString&) { items.clear(); }

    double scaleX = 1.0;
    double scaleY = 1.0;
    double height = 0;
    double width = 0;
    double xoffset = 0;
    double yoffset = 0;
    QList<CGVDrawShape*> items;
    CGVPage* doc = nullptr;
    QImage pattern;
};
