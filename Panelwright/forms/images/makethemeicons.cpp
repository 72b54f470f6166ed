// Renders the designer's theme pictures at build time.
//
//   makethemeicons <table> <theme folder> <output folder>
//
// Every row of the table names a picture and the theme icon that shows the
// same meaning. Each picture is rendered at 16, 24, 32, 48 and 64 pixels into
// <output>/<size>/<picture>, always from the theme's own design for that
// size or a whole multiple of it, so that the edges stay on the pixel grid.
// <output>/themeicons.qrc lists them under ":/images/<size>/<picture>", the
// 16 pixel one also as ":/images/<picture>" (and the 32 pixel one as its
// "@2x"), which is what the forms, lists and trees load by path: they show
// pictures at 16 pixels, and a picture of one size is never scaled up. A row
// "also <prefix> <picture>" lists a rendered picture under a second prefix
// as well, for users that load it from there.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <cstdio>

namespace {

const int kSizes[] = {16, 24, 32, 48, 64};
// The sizes the theme draws its action icons for.
const int kDesigns[] = {16, 22, 32};

struct Source
{
    QString file;
    int design = 0;
};

// The design that renders best at `size`: the same size, a design padded by
// one pixel per side (22 in 24, 44 in 48), a whole fraction of it, or else the
// largest design scaled.
Source PickDesign(const QString &folder, const QString &icon, int size)
{
    QMap<int, QString> found;
    for (int design : kDesigns) {
        const QString file = QStringLiteral("%1/%2/%3.svg").arg(folder).arg(design).arg(icon);
        if (QFileInfo::exists(file))
            found.insert(design, file);
    }
    if (found.isEmpty())
        return {};
    if (found.contains(size))
        return {found.value(size), size};
    if (size % 24 == 0 && found.contains(22))
        return {found.value(22), 22};
    for (int design : {32, 16})
        if (found.contains(design) && size % design == 0)
            return {found.value(design), design};
    return {found.last(), found.lastKey()};
}

QImage Render(const Source &source, int size)
{
    QSvgRenderer renderer(source.file);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!renderer.isValid())
        return {};
    // Whole multiples of the design keep its pixel grid; a design two pixels
    // smaller than the size sits centred in it.
    int scale = size / source.design;
    if (scale < 1 || size % source.design > 4)
        scale = 0;
    QRectF target(0, 0, size, size);
    if (scale > 0) {
        const int side = source.design * scale;
        const int inset = (size - side) / 2;
        target = QRectF(inset, inset, side, side);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, target);
    painter.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: makethemeicons <table> <theme folder> <output folder>\n");
        return 2;
    }
    const QString theme = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "makethemeicons: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int size : kSizes)
        out.mkpath(QString::number(size));

    QString qrc;
    QTextStream list(&qrc);
    list << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/images\">\n";
    QSet<QString> names;
    QStringList also;
    int failures = 0;
    int line = 0;
    QTextStream rows(&table);
    while (!rows.atEnd()) {
        ++line;
        const QString row = rows.readLine().trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = row.split(QRegExp(QStringLiteral("\\s+")));
        if (fields.value(0) == QLatin1String("also") && fields.size() == 3) {
            if (!names.contains(fields.at(2))) {
                std::fprintf(stderr, "%s:%d: %s is not rendered above\n", argv[1], line, qPrintable(fields.at(2)));
                ++failures;
            }
            QString twice = fields.at(2);
            twice.insert(twice.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
            also << QStringLiteral("</qresource>\n<qresource prefix=\"%1\">\n    <file alias=\"%2\">16/%2</file>\n"
                                   "    <file alias=\"%3\">32/%2</file>\n")
                        .arg(fields.at(1), fields.at(2), twice);
            continue;
        }
        const QString name = fields.value(0);
        const QString icon = fields.value(1);
        const int slash = icon.indexOf(QLatin1Char('/'));
        if (fields.size() < 2 || slash <= 0 || names.contains(name)) {
            std::fprintf(stderr, "%s:%d: bad or repeated row\n", argv[1], line);
            ++failures;
            continue;
        }
        names.insert(name);
        const QString folder = theme + QLatin1Char('/') + icon.left(slash);
        const QString base = icon.mid(slash + 1);
        for (int size : kSizes) {
            const Source source = PickDesign(folder, base, size);
            const QImage image = source.file.isEmpty() ? QImage() : Render(source, size);
            const QString file = QStringLiteral("%1/%2").arg(size).arg(name);
            if (image.isNull() || !image.save(out.filePath(file), "PNG")) {
                std::fprintf(stderr, "%s:%d: no theme icon %s at %d pixels\n", argv[1], line, qPrintable(icon), size);
                ++failures;
                continue;
            }
            list << "    <file alias=\"" << file << "\">" << file << "</file>\n";
        }
        QString twice = name;
        twice.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        list << "    <file alias=\"" << name << "\">16/" << name << "</file>\n";
        list << "    <file alias=\"" << twice << "\">32/" << name << "</file>\n";
    }
    for (const QString &entry : also)
        list << entry;
    list << "</qresource>\n</RCC>\n";
    list.flush();
    if (failures)
        return 1;

    QFile resource(out.filePath(QStringLiteral("themeicons.qrc")));
    if (!resource.open(QIODevice::WriteOnly | QIODevice::Truncate) || resource.write(qrc.toUtf8()) < 0) {
        std::fprintf(stderr, "makethemeicons: cannot write %s\n", qPrintable(resource.fileName()));
        return 1;
    }
    return 0;
}
