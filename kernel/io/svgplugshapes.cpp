// SVG import: shape elements, pictures and carrying styles into shapes.

#include "kernel/io/svgplug.h"

#include "kernel/geometry/fpointarray.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvsvgpresentation.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QPainterPath>

#include <cerrno>
#include <cmath>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{

// Page coordinates from doubles of any size: finite, bounded, rounded to
// the nearest unit.
int ClampInt(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::lround(std::clamp(v, -1.0e8, 1.0e8)));
}

GVPPoint Pt(const QPointF& p)
{
    return GVPPoint(ClampInt(p.x()), ClampInt(p.y()));
}

// The sub-paths of a painter path as outlines, each at most the points an
// outline holds.
void PathToOutlines(const QPainterPath& path, YPLXPolyPolygon& outlines)
{
    YPLXPolygon current;
    int points = 0;
    auto flush = [&] {
        if (current.GetPointCount() > 0)
            outlines.Insert(current);
        current = YPLXPolygon();
        points = 0;
    };
    const int n = path.elementCount();
    for (int k = 0; k < n; ++k) {
        const QPainterPath::Element& e = path.elementAt(k);
        if (points + 4 > XPOLY_MAXREAD && e.type != QPainterPath::MoveToElement)
            continue;
        switch (e.type) {
        case QPainterPath::MoveToElement:
            flush();
            current.MoveFirstTo(Pt(e));
            ++points;
            break;
        case QPainterPath::LineToElement:
            current.LineTo(Pt(e));
            ++points;
            break;
        case QPainterPath::CurveToElement:
            if (k + 2 < n) {
                current.BezierTo(Pt(e), Pt(path.elementAt(k + 1)), Pt(path.elementAt(k + 2)));
                points += 3;
                k += 2;
            }
            break;
        default:
            break;
        }
    }
    flush();
}

// One outline of all sub-paths, for the marker step and clip outlines.
YPLXPolygon PathToOutline(const QPainterPath& path)
{
    YPLXPolygon out;
    int points = 0;
    const int n = path.elementCount();
    for (int k = 0; k < n && points + 4 <= XPOLY_MAXREAD; ++k) {
        const QPainterPath::Element& e = path.elementAt(k);
        if (e.type == QPainterPath::MoveToElement) {
            out.MoveFirstTo(Pt(e));
            ++points;
        } else if (e.type == QPainterPath::LineToElement) {
            out.LineTo(Pt(e));
            ++points;
        } else if (e.type == QPainterPath::CurveToElement && k + 2 < n) {
            out.BezierTo(Pt(e), Pt(path.elementAt(k + 1)), Pt(path.elementAt(k + 2)));
            points += 3;
            k += 2;
        }
    }
    return out;
}

// An opacity as the shape's transparency value, 255 opaque.
unsigned char Alpha(double opacity)
{
    const double a = opacity * 255.0;
    return static_cast<unsigned char>(std::isfinite(a) ? std::clamp(int(a), 0, 255) : 255);
}

bool AxisAligned(const QTransform& m)
{
    return m.m12() == 0 && m.m21() == 0 && !m.isRotating() && m.type() <= QTransform::TxScale;
}

} // namespace

void SVGPlug::paintStep(CGVDrawShape* shape, bool)
{
    SvgStyle* gc = top();
    const int lw = ClampInt(gc->strokeWidth);
    shape->SetLineWidth(std::max(lw, 0));
    if (!(gc->strokeWidth > 0))
        shape->SetNullPen(1);
    const QColor line = colorOfKey(gc->strokeColor);
    shape->SetLineColor(GVPColor(line.rgb() & 0xFFFFFF));
    // Without a stroke the shape keeps the colour of the "None" entry but
    // draws no line, as SVG draws none.
    if (gc->strokeGradientType == 0 && (gc->strokeColor.isEmpty() || gc->strokeColor == QLatin1String("None")))
        shape->SetNullPen(1);
    if (gc->fillColor.isEmpty()) {
        // Fill none paints no fill, whatever the shape.
        shape->SetBrushType(0);
        if (targetPage && targetPage->m_aColorList.contains(QStringLiteral("Black")))
            shape->SetBkColor(GVPColor(colorOfKey(QStringLiteral("Black")).rgb() & 0xFFFFFF));
    } else {
        shape->SetBrushType(1);
        shape->SetBkColor(GVPColor(colorOfKey(gc->fillColor).rgb() & 0xFFFFFF));
    }
}

CGVDrawShape* SVGPlug::makeBoxShape(const QDomElement&, int kind, double x, double y, double w, double h,
                                    double radius)
{
    const QTransform& m = top()->matrix;
    CGVDrawShape* shape = nullptr;
    if (AxisAligned(m)) {
        const QRectF r = m.mapRect(QRectF(x, y, w, h));
        const GVPRect frame(ClampInt(r.left()), ClampInt(r.top()), ClampInt(r.right()), ClampInt(r.bottom()));
        if (kind == 0)
            shape = new CGVRectShape(frame);
        else
            shape = new CGVArcCircShape(4, frame);
        YPLXPolygon aux;
        aux.MoveFirstTo(GVPPoint(frame.left, frame.top));
        aux.LineTo(GVPPoint(frame.right, frame.top));
        aux.LineTo(GVPPoint(frame.right, frame.bottom));
        aux.LineTo(GVPPoint(frame.left, frame.bottom));
        aux.Close();
        shape->SvgPresentation().auxOutline = aux;
    } else {
        // A turned or sheared box is the mapped outline.
        QPainterPath path;
        if (kind == 0 && radius > 0)
            path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        else if (kind == 0)
            path.addRect(QRectF(x, y, w, h));
        else
            path.addEllipse(QRectF(x, y, w, h));
        const QPainterPath mapped = m.map(path);
        YPLXPolyPolygon outlines;
        PathToOutlines(mapped, outlines);
        shape = new CGVPathShape(8, outlines);
        shape->SvgPresentation().auxOutline = PathToOutline(mapped);
    }
    if (radius > 0) {
        double sx = 1, sy = 1;
        getScaleFromMatrix(m, sx, sy);
        const double r = radius * (sx + sy) * 0.5;
        shape->SvgPresentation().cornerRadius = std::isfinite(r) ? r : 0;
    }
    return shape;
}

QList<CGVDrawShape*> SVGPlug::parseRect(const QDomElement& e)
{
    const double x = parseUnit(e.attribute(QStringLiteral("x")));
    const double y = parseUnit(e.attribute(QStringLiteral("y")));
    const double w = parseUnit(e.attribute(QStringLiteral("width")));
    const double h = parseUnit(e.attribute(QStringLiteral("height")));
    const QString rxText = e.attribute(QStringLiteral("rx")), ryText = e.attribute(QStringLiteral("ry"));
    const double rx = rxText.isEmpty() ? 0 : parseUnit(rxText);
    const double ry = ryText.isEmpty() ? 0 : parseUnit(ryText);
    setupNode(e);
    const double radius = (rx != 0 || ry != 0) ? std::max(rx, ry) : 0;
    CGVDrawShape* shape = nullptr;
    if (GV_GLOBAL::IsDesignerForm() && AxisAligned(top()->matrix)) {
        // The designer's rectangle stands at the element's own place, its
        // corners rounded by the kernel's corner radius, its outline square.
        const QTransform& m = top()->matrix;
        const QRectF r = m.mapRect(QRectF(x, y, w, h));
        const GVPRect frame(ClampInt(r.left()), ClampInt(r.top()), ClampInt(r.right()), ClampInt(r.bottom()));
        auto* rect = new CGVRectShape(frame);
        double sx = 1, sy = 1;
        getScaleFromMatrix(m, sx, sy);
        rect->NbcSetEckenradius(radius != 0 ? ClampInt(radius * (sx + sy) * 0.5) : 0);
        YPLXPolygon outline;
        outline.MoveFirstTo(GVPPoint(frame.left, frame.top));
        outline.LineTo(GVPPoint(frame.right, frame.top));
        outline.LineTo(GVPPoint(frame.right, frame.bottom));
        outline.LineTo(GVPPoint(frame.left, frame.bottom));
        outline.Close();
        rect->SvgPresentation().auxOutline = outline;
        shape = rect;
    } else {
        shape = makeBoxShape(e, 0, x, y, w, h, radius);
        if (rx == 0 && ry == 0)
            shape->SvgPresentation().cornerRadius = 0;
    }
    paintStep(shape, false);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QList<CGVDrawShape*> SVGPlug::parseCircle(const QDomElement& e)
{
    const double r = parseUnit(e.attribute(QStringLiteral("r")));
    const double cx = parseUnit(e.attribute(QStringLiteral("cx")));
    const double cy = parseUnit(e.attribute(QStringLiteral("cy")));
    setupNode(e);
    CGVDrawShape* shape = makeBoxShape(e, 1, cx - r, cy - r, 2 * r, 2 * r, 0);
    paintStep(shape, false);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QList<CGVDrawShape*> SVGPlug::parseEllipse(const QDomElement& e)
{
    const double rx = parseUnit(e.attribute(QStringLiteral("rx")));
    const double ry = parseUnit(e.attribute(QStringLiteral("ry")));
    const double cx = parseUnit(e.attribute(QStringLiteral("cx")));
    const double cy = parseUnit(e.attribute(QStringLiteral("cy")));
    setupNode(e);
    CGVDrawShape* shape = makeBoxShape(e, 1, cx - rx, cy - ry, 2 * rx, 2 * ry, 0);
    paintStep(shape, false);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QList<CGVDrawShape*> SVGPlug::parseLine(const QDomElement& e)
{
    auto read = [&](const char* name) {
        const QString v = e.attribute(QLatin1String(name));
        return v.isEmpty() ? 0.0 : parseUnit(v);
    };
    const double x1 = read("x1"), y1 = read("y1"), x2 = read("x2"), y2 = read("y2");
    setupNode(e);
    const QTransform& m = top()->matrix;
    const GVPPoint a = Pt(m.map(QPointF(x1, y1)));
    const GVPPoint b = Pt(m.map(QPointF(x2, y2)));
    auto* shape = new CGVPathShape(a, b);
    YPLXPolygon aux(4, 16);
    aux.Insert(XPOLY_MAXPOINTS, a, XPOLY_NORMAL);
    aux.Insert(XPOLY_MAXPOINTS, a, XPOLY_NORMAL);
    aux.Insert(XPOLY_MAXPOINTS, b, XPOLY_NORMAL);
    aux.Insert(XPOLY_MAXPOINTS, b, XPOLY_NORMAL);
    shape->SvgPresentation().auxOutline = aux;
    paintStep(shape, true);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QList<CGVDrawShape*> SVGPlug::parsePath(const QDomElement& e)
{
    setupNode(e);
    const QString d = e.attribute(QStringLiteral("d"));
    // The open test reads the outline as written; the geometry is kept in
    // fractions until it is mapped to the page.
    YPLXPolygon written;
    bool closed = !written.ParsePathSvg(d, true);
    if (written.size() > 2 && written.point(0) == written.point(written.size() - 1))
        closed = true;
    // A filled path is filled as if closed, whatever its sub-paths do.
    if (!top()->fillColor.isEmpty() || top()->fillGradientType != 0)
        closed = true;
    FPointArray points;
    points.parseSVG(d);
    const QPainterPath mapped = top()->matrix.map(points.toQPainterPath(false));
    YPLXPolyPolygon outlines;
    PathToOutlines(mapped, outlines);
    auto* shape = new CGVPathShape(closed ? 8 : 9, outlines);
    GVSvgPresentation& pres = shape->SvgPresentation();
    pres.evenOdd = top()->fillRule != QLatin1String("nonzero") ? 1 : 0;
    shape->SetWindingFill(pres.evenOdd == 0);
    pres.auxOutline = PathToOutline(mapped);
    paintStep(shape, true);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QList<CGVDrawShape*> SVGPlug::parsePolyline(const QDomElement& e)
{
    setupNode(e);
    QString text = e.attribute(QStringLiteral("points"));
    if (text.isEmpty()) {
        popContext();
        return {};
    }
    const QStringList parts = text.simplified().replace(QLatin1Char(','), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool closed = parseTagName(e) == QLatin1String("polygon") && parts.size() > 4;
    const QTransform& m = top()->matrix;
    YPLXPolygon outline;
    GVPPoint last;
    for (int i = 0; i + 1 < parts.size() && outline.GetPointCount() < XPOLY_MAXREAD - 1; i += 2) {
        const double x = std::clamp(xtoDoubleC2(parts[i]), -1.0e8, 1.0e8);
        const double y = std::clamp(xtoDoubleC2(parts[i + 1]), -1.0e8, 1.0e8);
        const GVPPoint p = Pt(m.map(QPointF(x, y)));
        if (i == 0)
            outline.MoveFirstTo(p);
        else if (!(p == last))
            outline.LineTo(p);
        last = p;
    }
    if (closed)
        outline.Close();
    YPLXPolyPolygon outlines;
    outlines.Insert(outline);
    auto* shape = new CGVPathShape(closed ? 8 : 9, outlines);
    GVSvgPresentation& pres = shape->SvgPresentation();
    pres.evenOdd = top()->fillRule != QLatin1String("nonzero") ? 1 : 0;
    shape->SetWindingFill(pres.evenOdd == 0);
    pres.auxOutline = outline;
    paintStep(shape, true);
    shape->SetPathPoly(outlines);
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

QImage SVGPlug::decodePicture(QIODevice* device, const QString& what)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    if (!size.isValid()) {
        refusePicture(what, QStringLiteral("not a picture this program reads"));
        return QImage();
    }
    if (size.width() > GV_MAX_IMAGE_SIDE || size.height() > GV_MAX_IMAGE_SIDE) {
        refusePicture(what, QStringLiteral("larger than %1 pixels a side").arg(GV_MAX_IMAGE_SIDE));
        return QImage();
    }
    // All pictures of the document together, by the size they claim.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (m_nPicturePixels + pixels > kMaxPicturePixels) {
        noteCut(QStringLiteral("pictures beyond %1 pixels in all").arg(kMaxPicturePixels));
        return QImage();
    }
    m_nPicturePixels += pixels;
    QImage image;
    if (!reader.read(&image))
        refusePicture(what, QStringLiteral("damaged: %1").arg(reader.errorString()));
    return image;
}

void SVGPlug::refusePicture(const QString& what, const QString& why)
{
    addUnsupported(QStringLiteral("image: ") + what);
    leaveOut(QStringLiteral("the picture %1 (%2)").arg(what, why));
}

QImage SVGPlug::loadPicture(const QString& href)
{
    const auto known = m_aPictures.constFind(href);
    if (known != m_aPictures.constEnd())
        return known.value();
    const QImage picture = readPicture(href);
    m_aPictures.insert(href, picture);
    return picture;
}

QImage SVGPlug::readPicture(const QString& href)
{
    if (href.startsWith(QLatin1String("data:"))) {
        const int comma = href.indexOf(QLatin1Char(','));
        if (comma < 0) {
            refusePicture(QStringLiteral("data URL"), QStringLiteral("it holds no data"));
            return QImage();
        }
        const QString header = href.left(comma);
        QByteArray payload = href.mid(comma + 1).toUtf8();
        if (header.contains(QLatin1String("base64")))
            payload = QByteArray::fromBase64(payload);
        QBuffer buffer(&payload);
        buffer.open(QIODevice::ReadOnly);
        return decodePicture(&buffer, QStringLiteral("data URL"));
    }
    // A file name: relative, and inside the folder of the SVG file once
    // links are resolved. Network places and absolute names are refused.
    const QUrl url(href);
    const bool network = url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1;
    if (network) {
        refusePicture(href, QStringLiteral("not a file beside the drawing"));
        return QImage();
    }
    if (QDir::isAbsolutePath(href) || href.startsWith(QLatin1String("\\\\")) || m_strFolder.isEmpty()) {
        refusePicture(href, QStringLiteral("outside the drawing's folder"));
        return QImage();
    }
    const QString written = QDir::cleanPath(QDir(m_strFolder).absoluteFilePath(href));
    if (!written.startsWith(QDir::cleanPath(QDir(m_strFolder).absolutePath()) + QLatin1Char('/'))) {
        refusePicture(href, QStringLiteral("outside the drawing's folder"));
        return QImage();
    }
    const QString folder = QFileInfo(m_strFolder).canonicalFilePath();
    const QString target = QFileInfo(written).canonicalFilePath();
    if (folder.isEmpty() || target.isEmpty()) {
        refusePicture(href, QStringLiteral("not found"));
        return QImage();
    }
    // A link that leads out of the folder.
    if (!target.startsWith(folder + QLatin1Char('/'))) {
        refusePicture(href, QStringLiteral("outside the drawing's folder"));
        return QImage();
    }
    // Only a regular file of a bounded size: a pipe or a device would hold
    // the import up waiting or reading without end.
    QFile file;
    QString why;
    if (!openPictureFile(target, file, why)) {
        refusePicture(href, why);
        return QImage();
    }
    if (m_nPictureBytes + file.size() > kMaxPictureBytesTotal) {
        noteCut(QStringLiteral("picture files beyond %1 MB in all").arg(kMaxPictureBytesTotal >> 20));
        return QImage();
    }
    m_nPictureBytes += file.size();
    return decodePicture(&file, href);
}

bool SVGPlug::openPictureFile(const QString& path, QFile& file, QString& why)
{
#ifdef Q_OS_UNIX
    // Opened without waiting for a writer and checked on what was opened,
    // so a pipe put in the file's place after the check changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = QStringLiteral("cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = QStringLiteral("not a regular file");
        return false;
    }
    if (st.st_size > kMaxPictureBytes) {
        ::close(fd);
        why = QStringLiteral("larger than %1 MB").arg(kMaxPictureBytes >> 20);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.isFile()) {
        why = QStringLiteral("not a regular file");
        return false;
    }
    if (info.size() > kMaxPictureBytes) {
        why = QStringLiteral("larger than %1 MB").arg(kMaxPictureBytes >> 20);
        return false;
    }
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return false;
    }
    return true;
#endif
}

QList<CGVDrawShape*> SVGPlug::parseImage(const QDomElement& e)
{
    const QString href = e.attribute(QStringLiteral("xlink:href"), e.attribute(QStringLiteral("href")));
    auto read = [&](const char* name, double def) {
        const QString v = e.attribute(QLatin1String(name));
        return v.isEmpty() ? def : parseUnit(v);
    };
    const double x = read("x", 0), y = read("y", 0), w = read("width", 1), h = read("height", 1);
    setupNode(e);
    YPLXPolygon clip;
    parseClipPathAttr(e, clip);
    auto* shape = new CGVImageShape;
    shape->MoveTo(0, 0);
    const QTransform& m = top()->matrix;
    // A turned picture keeps its upright frame around the mapped box.
    const QRectF r = m.mapRect(QRectF(x, y, w, h));
    shape->NbcSetLogicRect(GVPRect(ClampInt(r.left()), ClampInt(r.top()), ClampInt(r.right()), ClampInt(r.bottom())));
    YPLXPolygon aux;
    if (!clip.empty()) {
        aux = clip;
        aux.map(m);
        shape->SvgPresentation().clipOutline = aux;
    }
    QPainterPath box;
    box.addRect(QRectF(x, y, w, h));
    aux.Insert(aux.GetPointCount(), PathToOutline(m.map(box)));
    shape->SvgPresentation().auxOutline = aux;
    if (!href.isEmpty())
        shape->SetGraphic(loadPicture(href));
    CGVDrawShape* placed = finishNode(e, shape);
    popContext();
    return { placed };
}

// ---------------------------------------------------------------------------
// Carrying the style into the shape

void SVGPlug::gradientPoints(CGVDrawShape* shape, bool userSpace, const QTransform& gm, const double* in,
                             double* out, double* scale) const
{
    // Gradient positions count from the shape's top-left.
    if (userSpace) {
        const QTransform t = gm * top()->matrix;
        YPLXPolygon pts;
        for (int i = 0; i < 3; ++i)
            pts.Insert(XPOLY_MAXPOINTS, GVPPoint(ClampInt(in[2 * i]), ClampInt(in[2 * i + 1])), XPOLY_NORMAL);
        pts.map(t);
        for (int i = 0; i < 3; ++i) {
            out[2 * i] = pts.point(i).x - shape->xPos();
            out[2 * i + 1] = pts.point(i).y - shape->yPos();
        }
        if (scale) {
            double sx = 1, sy = 1;
            getScaleFromMatrix(t, sx, sy);
            if (sx != sy && sx != 0)
                *scale = sy / sx;
        }
        return;
    }
    const double w = shape->width(), h = shape->height();
    const double x1 = in[0], y1 = in[1], x2 = in[2], y2 = in[3];
    const double sxp = w * x1, syp = h * y1, exp = w * x2, eyp = h * y2, fxp = w * in[4], fyp = h * in[5];
    const double a1 = std::atan2(y2 - y1, x2 - x1);
    const double a2 = std::atan2(eyp - syp, exp - sxp);
    const double mx = sxp + (exp - sxp) * 0.5, my = syp + (eyp - syp) * 0.5;
    QTransform a, b;
    if (y2 > y1 && x2 > x1) {
        a.rotate(-a2 * 57.29577951308232);
        b.rotate(a1 * 57.29577951308232);
    }
    YPLXPolygon pts;
    pts.Insert(XPOLY_MAXPOINTS, GVPPoint(ClampInt(sxp - mx), ClampInt(syp - my)), XPOLY_NORMAL);
    pts.Insert(XPOLY_MAXPOINTS, GVPPoint(ClampInt(exp - mx), ClampInt(eyp - my)), XPOLY_NORMAL);
    pts.Insert(XPOLY_MAXPOINTS, GVPPoint(ClampInt(fxp - mx), ClampInt(fyp - my)), XPOLY_NORMAL);
    pts.map(a * b);
    pts.Move(ClampInt(mx), ClampInt(my));
    for (int i = 0; i < 3; ++i) {
        out[2 * i] = pts.point(i).x;
        out[2 * i + 1] = pts.point(i).y;
    }
}

void SVGPlug::makeMarker(CGVDrawShape* shape, const QString& markerName, bool atEnd)
{
    QString n = markerName;
    if (patternNameMap.contains(n))
        n = patternNameMap.value(n);
    if (!markerTable.contains(n) || !targetPage)
        return;
    const YPLXPolygon& o = shape->SvgPresentation().auxOutline;
    const int size = o.size();
    if (atEnd ? size < 2 : size < 1)
        return;
    const GVPPoint e = atEnd ? o.point(size - 2) : o.point(0);
    for (int i = atEnd ? size - 1 : 1; atEnd ? i >= 1 : i < size; i += atEnd ? -2 : 2) {
        const GVPPoint v = o.point(i);
        if (v == e)
            continue;
        double angle = std::atan2(double(e.y - v.y), double(e.x - v.x)) * 57.29577951308232;
        if (!atEnd)
            angle -= 180;
        const ScPattern p = targetPage->m_aPatterns.value(n);
        const double a = 0.5 * shape->GetLineWidth() * p.width;
        const double b = 0.5 * shape->GetLineWidth() * p.height;
        // Markers stand where the outline is: in page coordinates already.
        QTransform t;
        t.translate(e.x, e.y);
        t.rotate(angle);
        t.translate(-a, -b);
        const QPointF origin = t.map(QPointF(0, 0));
        const GVPRect frame(ClampInt(origin.x()), ClampInt(origin.y()), ClampInt(origin.x()) + ClampInt(2 * a),
                            ClampInt(origin.y()) + ClampInt(2 * b));
        resultShapes.append(new CGVRectShape(frame));
        return;
    }
}

CGVDrawShape* SVGPlug::finishNode(const QDomNode& node, CGVDrawShape* shape)
{
    // Every shape counts against the document's bounds; what a use makes
    // counts by its points as well.
    ++m_nShapes;
    if (m_nUseDepth > 0) {
        m_nUsePoints += 1 + shape->SvgPresentation().auxOutline.GetPointCount();
        if (auto* path = dynamic_cast<CGVPathShape*>(shape)) {
            const YPLXPolyPolygon& outlines = path->GetPathPoly();
            for (quint16 k = 0; k < outlines.Count(); ++k)
                m_nUsePoints += outlines.GetObject(k)->GetPointCount();
        }
    }
    SvgStyle* gc = top();
    const QTransform& m = gc->matrix;
    // The parsers map the geometry to the page; the line width follows
    // the transform's scale here.
    const double sx = std::sqrt(m.m11() * m.m11() + m.m12() * m.m12());
    const double sy = std::sqrt(m.m21() * m.m21() + m.m22() * m.m22());
    // Lines scale from the stroke width itself, so thin strokes of a
    // scaled-up drawing keep their width; pictures scale what they have.
    const bool picture = dynamic_cast<CGVImageShape*>(shape) != nullptr;
    const double base = picture ? shape->GetLineWidth() : gc->strokeWidth;
    const double width = (sx + sy) * base * 0.5;
    // A stroke the drawing paints stays seen: thinner than a unit it is the
    // kernel's thinnest line, wider ones take the nearest unit.
    int lineWidth = std::max(ClampInt(width), 0);
    if (!picture && base > 0 && width > 0)
        lineWidth = std::max(lineWidth, 1);
    shape->SetLineWidth(lineWidth);
    if (!picture && !gc->strokeColor.isEmpty() && gc->strokeColor != QLatin1String("None")) {
        if (gc->strokeWidthUnread)
            leaveOut(QStringLiteral("line widths in em, ex or percent (such lines are left out)"));
        else if (!gc->dashArray.isEmpty() && lineWidth > 0)
            leaveOut(QStringLiteral("dashes of lines (drawn solid)"));
    }
    const QDomElement e = node.toElement();
    if (!e.isNull() && !(importFlags & 1)) {
        const QString id = e.attribute(QStringLiteral("id"));
        if (!id.isEmpty())
            shape->SetKeyId1(QLatin1Char(' ') + id);
    }
    shape->SetTransparentValue(Alpha(gc->fillOpacity * gc->opacity));

    GVSvgPresentation& pres = shape->SvgPresentation();
    pres.lineCap = gc->capStyle;
    pres.lineJoin = gc->joinStyle;
    if (!picture) {
        // The pen paints the ends and corners the drawing asks for; a miter
        // turns bevelled past SVG's limit, as SVG's does.
        shape->PutPropIntValue(P_ID_LINE_CAP, gc->capStyle);
        shape->PutPropIntValue(P_ID_LINE_JOIN, gc->joinStyle == 0 ? int(Qt::SvgMiterJoin) : gc->joinStyle);
    }
    pres.dashPattern = gc->dashArray;
    pres.dashOffset = gc->dashOffset;

    const int t = gc->fillGradientType;
    if (t == 8) {
        // The kernel paints no pattern: the shape stays unfilled.
        leaveOut(QStringLiteral("pattern fills"));
        pres.fillPaintKind = 8;
        pres.patternName = patternNameMap.value(gc->fillGradientName);
        QTransform g = gc->fillGradientMatrix;
        const double r = getRotationFromMatrix(g, 0) * 180 / M_PI;
        g.rotate(r);
        shape->setPatternTransform(g.m11() * 100, g.m22() * 100, shape->xPos() - g.dx(), shape->yPos() - g.dy(), -r, 0, 0);
    } else if (t != 0) {
        if (gc->fillGradient.colorStops().size() < 2) {
            pres.fillPaintKind = 0;
            if (!gc->fillGradient.colorStops().isEmpty())
                shape->SetBkColor(GVPColor(gc->fillGradient.colorStops().first()->color.rgb() & 0xFFFFFF));
            carryGradientFill(shape, *gc, gc->fillGradient);
        } else {
            pres.fillGradient = gc->fillGradient;
            pres.gradientName = gradientNameMap.value(gc->fillGradientName);
            if (targetPage && targetPage->m_aGradients.contains(pres.gradientName))
                pres.fillGradient = targetPage->m_aGradients.value(pres.gradientName);
            const double in[6] = { gc->fillX1, gc->fillY1, gc->fillX2, gc->fillY2, gc->fillFX, gc->fillFY };
            gradientPoints(shape, gc->fillGradientUserSpace, gc->fillGradientMatrix, in, pres.fillGradientPoints,
                           &pres.gradientScale);
            pres.fillPaintKind = t;
            carryGradientFill(shape, *gc, pres.fillGradient);
        }
    }
    const int u = gc->strokeGradientType;
    if (u == 8) {
        leaveOut(QStringLiteral("pattern lines"));
        pres.strokePaintKind = 8;
    } else if (u != 0) {
        if (gc->strokeGradient.colorStops().size() < 2) {
            pres.strokePaintKind = 0;
            if (!gc->strokeGradient.colorStops().isEmpty())
                shape->SetLineColor(GVPColor(gc->strokeGradient.colorStops().first()->color.rgb() & 0xFFFFFF));
        } else {
            carryGradientStroke(shape, gc->strokeGradient);
            leaveOut(QStringLiteral("gradients of lines (drawn in one colour)"));
            pres.strokeGradient = gc->strokeGradient;
            const double in[6] = { gc->strokeX1, gc->strokeY1, gc->strokeX2, gc->strokeY2, gc->strokeFX, gc->strokeFY };
            gradientPoints(shape, gc->strokeGradientUserSpace, gc->strokeGradientMatrix, in, pres.strokeGradientPoints,
                           nullptr);
            pres.strokePaintKind = u;
        }
    }
    if (!gc->markerEnd.isEmpty())
        makeMarker(shape, gc->markerEnd, true);
    if (!gc->markerStart.isEmpty())
        makeMarker(shape, gc->markerStart, false);
    return splitByOpacity(shape, Alpha(gc->strokeOpacity * gc->opacity));
}

CGVDrawShape* SVGPlug::splitByOpacity(CGVDrawShape* shape, unsigned char strokeAlpha)
{
    // A text run's glyphs and a picture have no line of their own.
    if (shape->GetObjIdentifier() == 27 || dynamic_cast<CGVImageShape*>(shape))
        return shape;
    const bool strokes = !shape->IsNullPen() && shape->GetLineWidth() > 0;
    const bool fills = shape->GetBrushType() != 0;
    if (!strokes || shape->GetTransparentValue() == strokeAlpha)
        return shape;
    if (!fills) {
        shape->SetTransparentValue(strokeAlpha);
        return shape;
    }
    // The kernel keeps one transparency a shape: a line of another opacity
    // than its fill is a second shape over the fill, the two grouped.
    CGVDrawShape* line = shape->Clone();
    if (!line)
        return shape;
    line->SetBrushType(0);
    line->SetTransparentValue(strokeAlpha);
    shape->SetNullPen(1);
    ++m_nShapes;
    auto* group = new CGVGroupShape;
    group->AddShape(shape);
    group->AddShape(line);
    return group;
}
