#pragma once

// Shared pieces of the SVG import tests: importing a text or a file into a
// fresh page and painting the page.

#include "kernel/io/svgplug.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>

struct SvgImport
{
    std::unique_ptr<CGVPage> page;
    SVGImportPlugin plugin;
    bool ok = false;

    SvgImport()
        : page(new CGVPage)
    {
        page->SetSize(GVPSize(4000, 4000));
        plugin.targetPage = page.get();
    }

    bool file(const QString& path, int flags = 0)
    {
        ok = plugin.loadFile(path, flags, 0);
        return ok;
    }

    // The text saved as "in.svg" in a fresh folder and imported.
    bool text(const QByteArray& svg, int flags = 0)
    {
        dir.reset(new QTemporaryDir);
        const QString path = dir->filePath(QStringLiteral("in.svg"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(svg);
        f.close();
        return file(path, flags);
    }

    unsigned long count() const { return page->count(); }
    CGVDrawShape* shape(unsigned long i = 0) const { return page->GetObj(i); }
    // The only shape of the import, or the i-th member of its group.
    CGVDrawShape* member(unsigned long i) const
    {
        CGVDrawShape* s = shape(count() - 1);
        if (s && s->GetSubList())
            return s->GetSubList()->GetObj(i);
        return i == 0 ? s : nullptr;
    }

    QImage paint(int w, int h) const
    {
        QImage image = Canvas(w, h);
        PaintOnShapePainter(image, [&](FXPainter& painter) { page->Paint(painter, GVXPaintInfoRec()); });
        return image;
    }

    std::unique_ptr<QTemporaryDir> dir;
};

inline QByteArray SvgDoc(const QByteArray& body, const QByteArray& rootAttrs = "width=\"200\" height=\"150\"")
{
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        + rootAttrs + ">" + body + "</svg>\n";
}
