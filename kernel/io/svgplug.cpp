// SVG import: the plug-in, loading a file and the walk of the document.

#include "kernel/io/svgplug.h"

#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/sccolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvsvgpresentation.h"
#include "kernel/shapes/gvgroupshape.h"

#include "platform/windows/winpath.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextCodec>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

#include <cmath>
#include <functional>
#include <memory>

ScPlugin::ScPlugin(QObject*) {}

ScPlugin::~ScPlugin() = default;

SVGImportPlugin::SVGImportPlugin(QObject* parent)
    : LoadSavePlugin(parent)
{
}

SVGImportPlugin::~SVGImportPlugin() = default;

// Accepts everything without looking. Whether a file can be read as a drawing shows only in
// loadData, which leaves the reason in errorText.
bool SVGImportPlugin::fileSupported(QIODevice*, const QString&) const
{
    return true;
}

bool SVGImportPlugin::loadFile(const QString& fileName, int flags, int)
{
    return import(fileName, flags);
}

// The plug-in can be used again and again, so the results of the previous run are cleared before
// anything else. An empty file name then counts as success with nothing imported.
bool SVGImportPlugin::import(QString fileName, int flags)
{
    failed = false;
    errorText.clear();
    hasUnsupported = false;
    unsupportedNames.clear();
    leftOut.clear();
    canvas = QRectF();
    if (fileName.isEmpty())
        return true;
    bool ok = false;
    {
        // The worker lives for this one import. What a caller may ask for afterwards is copied
        // into the plug-in before the block ends and the worker's own lists go with it.
        SVGPlug plug(targetPage, flags);
        ok = plug.import(fileName, flags) && !plug.failed;
        failed = plug.failed || !ok;
        errorText = plug.errorText;
        hasUnsupported = plug.hasUnsupported;
        unsupportedNames = plug.unsupportedNames.keys();
        leftOut = plug.leftOut;
        canvas = plug.canvas;
    }
    return ok;
}

bool SVGImportPlugin::loadFileAsSymbols(const QString& fileName, int flags, int)
{
    const QString name = fileName;
    return importAsSymbols(name, flags);
}

bool SVGImportPlugin::importAsSymbols(QString fileName, int flags)
{
    failed = false;
    hasUnsupported = false;
    unsupportedNames.clear();
    leftOut.clear();
    libraryPath.clear();
    libraryError.clear();
    errorText.clear();
    if (fileName.isEmpty())
        return true;
    SVGPlug plug(targetPage, flags);
    const bool read = plug.importAsSymbols(fileName, flags);
    failed = !read || plug.failed;
    errorText = plug.errorText;
    hasUnsupported = plug.hasUnsupported;
    unsupportedNames = plug.unsupportedNames.keys();
    leftOut = plug.leftOut;
    libraryPath = plug.libraryPath;
    // When the file could not be read no library was attempted, so libraryError names the reading
    // as the cause. The details, such as line and column, remain in errorText.
    libraryError = read ? plug.libraryError : QStringLiteral("The SVG file %1 cannot be read.").arg(fileName);
    return !failed;
}

QImage SVGImportPlugin::readThumbnail(const QString& fileName)
{
    if (fileName.isEmpty())
        return QImage();
    // From here on the plug-in has no target page; it must be set again before an import that is
    // to reach one.
    targetPage = nullptr;
    SVGPlug plug(nullptr, 256);
    return plug.readThumbnail(fileName);
}

// ---------------------------------------------------------------------------

SvgStyle::SvgStyle() = default;

SVGPlug::SVGPlug(CGVPage* page, int flags)
    : targetPage(page)
    , interactiveImport((flags & 8) != 0)
    , importFlags(flags)
{
}

// parseTopLevel pushes a base context and at most one more for the scaling, and pops neither, so
// they are freed here. resultShapes is not touched: by now its shapes have gone to the page, a
// group or the library, or were deleted.
SVGPlug::~SVGPlug()
{
    qDeleteAll(styleStack);
    styleStack.clear();
    deleteShapes(m_aOwnedShapes);
}

// Empties the list as well, so that a second call on it finds no dangling pointers.
void SVGPlug::deleteShapes(QList<CGVDrawShape*>& shapes)
{
    qDeleteAll(shapes);
    shapes.clear();
}

namespace {

// Calls back with the name of every entity reference ("&name;") of the text
// from the given position; character references are passed over.
template <class Visit>
void ForEachReference(const QString& text, int from, Visit visit)
{
    const int size = text.size();
    for (int i = text.indexOf(QLatin1Char('&'), from); i >= 0; i = text.indexOf(QLatin1Char('&'), i + 1)) {
        int end = i + 1;
        // The search for the closing semicolon gives up after 256 characters, which keeps the cost
        // of a text full of bare ampersands within bounds.
        while (end < size && end - i <= 256) {
            const QChar c = text.at(end);
            if (c == QLatin1Char(';') || c.isSpace() || c == QLatin1Char('&') || c == QLatin1Char('<'))
                break;
            ++end;
        }
        // Only a complete, named reference counts. In "a &lt; b &#38; c & d" the visitor sees lt
        // alone: the second is a character reference and the third has no name.
        if (end < size && text.at(end) == QLatin1Char(';') && end > i + 1 && text.at(i + 1) != QLatin1Char('#'))
            visit(text.mid(i + 1, end - i - 1));
    }
}

} // namespace

bool SVGPlug::checkEntityTotal(const QXmlStreamReader& reader, const QByteArray& data)
{
    const QXmlStreamEntityDeclarations declarations = reader.entityDeclarations();
    if (declarations.isEmpty())
        return true;
    QHash<QString, QString> values;
    for (const QXmlStreamEntityDeclaration& d : declarations) {
        // External entities stay out of the table, because the reader does not fetch them and
        // their length is unknown here. They turn up later as EntityReference tokens.
        if (d.systemId().isEmpty() && d.publicId().isEmpty())
            values.insert(d.name().toString(), d.value().toString());
    }
    // Each entity's expanded length, nested references included, capped
    // just above the bound; one met again while it is measured is a cycle
    // and counts as over.
    const qint64 over = kMaxEntityTotal + 1;
    QHash<QString, qint64> sizes;
    std::function<qint64(const QString&)> expanded = [&](const QString& name) -> qint64 {
        const auto known = sizes.constFind(name);
        if (known != sizes.constEnd())
            return known.value();
        // Entered before the value is measured. An entity that reaches itself again then finds the
        // over value instead of recursing without end. The table also keeps every finished size,
        // so a chain in which each entity names the previous one several times is measured once
        // per entity.
        sizes.insert(name, over);
        const QString value = values.value(name);
        // Starts from the raw length and swaps each reference for its expansion. If a holds 10
        // characters and b is "&a;&a;", b starts at 6, and each reference adds 10 and takes off
        // its own 3, which makes 20.
        qint64 n = value.size();
        ForEachReference(value, 0, [&](const QString& ref) {
            if (values.contains(ref))
                n = std::min(over, n + expanded(ref) - (ref.size() + 2));
        });
        sizes.insert(name, n);
        return n;
    };
    // The references of the document after its DTD, each expanded.
    QTextCodec* codec = QTextCodec::codecForUtfText(data, QTextCodec::codecForName("UTF-8"));
    // characterOffset() counts characters, not bytes, so the data is decoded before the offset is
    // used as a position in it.
    const QString text = codec ? codec->toUnicode(data) : QString::fromUtf8(data);
    qint64 total = 0;
    // The count is purely textual: references inside comments and CDATA sections are added too,
    // although the reader does not expand them. The total can therefore come out too high for such
    // a file.
    ForEachReference(text, int(std::min<qint64>(reader.characterOffset(), text.size())), [&](const QString& ref) {
        if (values.contains(ref))
            total = std::min(over, total + expanded(ref));
    });
    if (total <= kMaxEntityTotal)
        return true;
    errorText = QStringLiteral("The SVG file %1 expands its entities to more than %2 characters.")
                    .arg(m_strFileName)
                    .arg(kMaxEntityTotal);
    return false;
}

// Reads the file into a DOM tree with a stream reader that is driven token by token.
// sourceDocument is set only at the very end, so a false return leaves it as it was, with the
// reason in errorText.
bool SVGPlug::loadData(const QString& fileName)
{
    m_strFileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = QStringLiteral("The SVG file %1 cannot be opened: %2.").arg(fileName, file.errorString());
        return false;
    }
    // The document is built from a stream reader: it reads no DTD and no
    // external entity, expands internal ones within a fixed total, and
    // drops elements nested deeper than the walk goes.
    const QByteArray data = file.readAll();
    QXmlStreamReader reader(data);
    // Names keep their prefixes this way, and the rest of the code relies on it: attributes are
    // looked up as "xlink:href" or "inkscape:groupmode", and parseElement strips "svg:" itself.
    reader.setNamespaceProcessing(false);
    reader.setEntityExpansionLimit(kMaxEntityExpansion);
    QDomDocument doc;
    // A QDomNode is a handle to a shared node, so appending to current changes the tree inside
    // doc.
    QDomNode current = doc;
    int depth = 0;
    int skipped = 0;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // Before any reference is expanded.
            if (!checkEntityTotal(reader, data))
                return false;
            break;
        case QXmlStreamReader::StartElement: {
            // skipped counts the open elements of a subtree that is being dropped. The first one
            // too deep sets it to 1 and a child raises it to 2; their end tags bring it back to 0.
            // Meanwhile current and depth stand still, so the siblings that follow attach to the
            // right parent.
            if (skipped || depth >= kMaxDepth) {
                ++skipped;
                break;
            }
            QDomElement e = doc.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.setAttribute(a.qualifiedName().toString(), a.value().toString());
            if (depth == 0)
                doc.appendChild(e);
            else
                current.appendChild(e);
            current = e;
            ++depth;
            sawRoot = true;
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped) {
                if (--skipped == 0)
                    noteCut(QStringLiteral("nesting deeper than %1").arg(kMaxDepth));
                break;
            }
            current = current.parentNode();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root element, such as line breaks between the prolog and the root,
            // has no element to belong to.
            if (!skipped && depth > 0)
                current.appendChild(doc.createTextNode(reader.text().toString()));
            break;
        case QXmlStreamReader::Comment:
            if (!skipped && depth > 0)
                current.appendChild(doc.createComment(reader.text().toString()));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                leaveOut(QStringLiteral("style sheets (<style> and class)"));
            break;
        case QXmlStreamReader::EntityReference:
            // An entity the reader did not expand (external or unknown).
            addUnsupported(QStringLiteral("entity"));
            leaveOut(QStringLiteral("external entities"));
            break;
        default:
            break;
        }
    }
    // One error anywhere rejects the whole file, even if many elements had been read before it.
    if (reader.hasError()) {
        errorText = QStringLiteral("The SVG file %1 is not a well-formed drawing: %2 (line %3, column %4).")
                        .arg(fileName, reader.errorString())
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber());
        return false;
    }
    if (!sawRoot) {
        errorText = QStringLiteral("The SVG file %1 holds no drawing.").arg(fileName);
        return false;
    }
    sourceDocument = doc;
    return true;
}

bool SVGPlug::import(const QString& fileName, int flags)
{
    if (!loadData(fileName)) {
        failed = true;
        return false;
    }
    // References resolve against the file's folder; the process keeps its
    // own current directory.
    m_strFolder = QFileInfo(fileName).absolutePath();
    convert(flags);
    return !failed;
}

// Remembers whether the entry was really added, so that restorePageTables takes back only a Black
// of its own and never one the page already had.
void SVGPlug::ensureBlack()
{
    if (!targetPage)
        return;
    if (!targetPage->m_aColorList.contains(QStringLiteral("Black"))) {
        targetPage->m_aColorList.insert(QStringLiteral("Black"), ScColor(0, 0, 0, 255));
        m_bAddedBlack = true;
    }
}

// The part common to both kinds of import: it walks the document, fills resultShapes, decides on
// failed and errorText and tidies the page's tables. The result only says whether a wait cursor
// was set, which the caller has to undo after it has placed the shapes.
bool SVGPlug::parseTopLevel(int flags)
{
    auto* gc = new SvgStyle;
    gc->fontFamily = QStringLiteral("Arial");
    // Override cursors need a QGuiApplication; under a plain QCoreApplication, or without an
    // application, the cast gives null and the cursor is left alone.
    const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (cursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ensureBlack();
    // This is the bottom of the style stack, from which every other context is copied. popContext
    // refuses to remove it.
    styleStack.append(gc);
    const QDomElement root = sourceDocument.documentElement();
    // The sheet the drawing is drawn on, where the root says how large it is.
    if (root.hasAttribute(QStringLiteral("viewBox"))
        || (root.hasAttribute(QStringLiteral("width")) && root.hasAttribute(QStringLiteral("height")))) {
        const QSizeF sheet = parseWidthHeight(root);
        if (sheet.width() > 0 && sheet.height() > 0)
            canvas = QRectF(QPointF(0, 0), sheet);
    }
    QString box = root.attribute(QStringLiteral("viewBox"));
    if (box.isEmpty() && canvas.isValid()) {
        // Without a view box the drawing's user units are pixels of its
        // width and height: they are mapped onto the sheet as a view box
        // of that size would map them, so both forms import alike.
        const double w = userUnits(root.attribute(QStringLiteral("width")));
        const double h = userUnits(root.attribute(QStringLiteral("height")));
        if (w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h)) {
            addGraphicContext();
            top()->matrix = QTransform::fromScale(canvas.width() / w, canvas.height() / h);
        }
    }
    if (!box.isEmpty()) {
        // Commas and runs of blanks both separate the numbers, so "0,0, 100 50" gives four parts.
        // replace() alters box in place, which is why the message below reads the attribute
        // afresh. Fewer than four parts leave the drawing unscaled.
        const QStringList parts = box.replace(QLatin1Char(','), QLatin1Char(' ')).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() > 3) {
            const QSizeF size = parseWidthHeight(root);
            const double vw = xtoDoubleC2(parts[2]), vh = xtoDoubleC2(parts[3]);
            // A box without area, or one of unreadable size, maps nothing.
            if (vw > 0 && vh > 0 && std::isfinite(vw) && std::isfinite(vh)) {
                addGraphicContext();
                const double x0 = xtoDoubleC2(parts[0]), y0 = xtoDoubleC2(parts[1]);
                // Stretches the box onto the sheet and moves its corner to the origin. With the
                // box "10 20 100 50" and a size of 200 by 100 both factors are 2 and the shift is
                // (-20, -40): the corner (10, 20) lands at (0, 0) and (110, 70) at (200, 100).
                const double sx = size.width() / vw, sy = size.height() / vh;
                QTransform m;
                // If an offset overflows, the matrix stays the identity, so no infinite
                // coordinates spread into the shapes.
                if (std::isfinite(x0 * sx) && std::isfinite(y0 * sy)) {
                    m.translate(-x0 * sx, -y0 * sy);
                    m.scale(sx, sy);
                }
                top()->matrix = m;
            } else {
                addUnsupported(QStringLiteral("viewBox"));
                leaveOut(QStringLiteral("the view box %1").arg(root.attribute(QStringLiteral("viewBox"))));
            }
        }
    }
    resultShapes.append(parseDoc(root));

    if (resultShapes.isEmpty()) {
        failed = true;
        // No shapes is not always a failure: with the matching flags, new colours, gradients or
        // patterns are a result in themselves. A file of nothing but gradients succeeds with flag
        // 64 or 128 and fails with 32 alone, unless it also brought colours.
        if (!newColourNames.isEmpty() && (flags & (32 | 64 | 128)))
            failed = false;
        if (!newGradientNames.isEmpty() && (flags & (64 | 128)))
            failed = false;
        if (!newPatternNames.isEmpty() && (flags & 128))
            failed = false;
        // What it left out the caller tells beside this; what a bound cut
        // off belongs to why nothing came.
        if (failed) {
            errorText = QStringLiteral("The SVG file %1 holds nothing that can be imported.").arg(m_strFileName);
            if (!m_aCuts.isEmpty())
                errorText += QStringLiteral(" Not read: %1.").arg(m_aCuts.join(QStringLiteral(", ")));
        }
    }
    // Shapes came, but a bound cut the document short: the user is told.
    if (!resultShapes.isEmpty() && !m_aCuts.isEmpty())
        errorText = QStringLiteral("The SVG file %1 was imported only in part, without: %2.")
                        .arg(m_strFileName, m_aCuts.join(QStringLiteral(", ")));
    // Has to run while resultShapes still lists the new shapes, because it collects from them the
    // names that must stay on the page.
    restorePageTables(!resultShapes.isEmpty());
    return cursor;
}

// Settles who owns the shapes. A single one goes to the page as it is, and several are put into
// one group so that the page receives one object. Without a page nobody takes them, and they are
// deleted here.
void SVGPlug::convert(int flags)
{
    const bool cursor = parseTopLevel(flags);
    if (targetPage && resultShapes.size() == 1) {
        targetPage->InsertObject(resultShapes.first(), 0xFFFF, nullptr);
    } else if (resultShapes.size() > 1) {
        auto* group = new CGVGroupShape;
        for (CGVDrawShape* s : qAsConst(resultShapes))
            group->AddShape(s);
        if (targetPage)
            targetPage->InsertObject(group, 0xFFFF, nullptr);
        else
            delete group;
    } else if (!targetPage) {
        deleteShapes(resultShapes);
    }
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

namespace {
SVGSymbolLibraryFactory s_symbolLibraryFactory = nullptr;
} // namespace

SVGSymbolLibrary::~SVGSymbolLibrary() = default;

// The factory is one for the whole process and has to be set before a symbol import that yields
// several shapes; without it that import fails with a message in libraryError.
void SVGPlug::setSymbolLibraryFactory(SVGSymbolLibraryFactory factory)
{
    s_symbolLibraryFactory = factory;
}

// The result tells only whether the file could be read. A library that could not be written shows
// in failed, so a caller has to look at both.
bool SVGPlug::importAsSymbols(const QString& fileName, int flags)
{
    if (!loadData(fileName)) {
        failed = true;
        return false;
    }
    // Names in the drawing resolve against its folder, as import resolves
    // them; the process keeps its current directory.
    const QFileInfo info(fileName);
    m_strFolder = info.absolutePath();
    convertToSymbols(flags, info.fileName());
    return true;
}

void SVGPlug::convertToSymbols(int flags, const QString& fileName)
{
    const bool cursor = parseTopLevel(flags);
    // A lone shape makes no library: it goes to the page like a normal import, or is deleted when
    // there is no page. Only two or more shapes are written out as symbols.
    if (resultShapes.size() == 1) {
        if (targetPage)
            targetPage->InsertObject(resultShapes.first(), 0xFFFF, nullptr);
        else
            deleteShapes(resultShapes);
    } else if (resultShapes.size() > 1) {
        // Fewer than four characters: the whole name (left of a negative count).
        const QString name = fileName.left(fileName.size() - 4);
        std::unique_ptr<SVGSymbolLibrary> library(s_symbolLibraryFactory ? s_symbolLibraryFactory() : nullptr);
        if (!library) {
            libraryError = QStringLiteral("No symbol library can be written by this program.");
            failed = true;
            deleteShapes(resultShapes);
        } else {
            // The parts are joined as they are, so folder() has to end with its separator.
            // "arrows.svg" loses its last four characters and becomes arrows.trs in that folder.
            const QString path = library->folder() + name + QStringLiteral(".trs");
            for (CGVDrawShape* shape : qAsConst(resultShapes))
                library->addSymbol(shape);
            // The library owns the shapes from here on. Leaving them in the list would invite a
            // second deletion.
            resultShapes.clear();
            QString why;
            if (library->write(path, name, why)) {
                libraryPath = path;
            } else {
                libraryError = QStringLiteral("The symbol library %1 cannot be written: %2").arg(path, why);
                failed = true;
            }
        }
        // The library freed its symbols with itself: with flag 8 nothing of
        // them is left to place on the page.
    }
    if (cursor) {
        QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
        QGuiApplication::restoreOverrideCursor();
    }
}

// Takes back what the import added to the page's tables and nobody needs. On success with
// gradients a and b of which only a is painted, b is removed, while flag 64 or 128 keeps both. New
// colours are removed only when no shape came and none of the flags 32, 64 and 128 is set.
void SVGPlug::restorePageTables(bool success)
{
    if (!targetPage)
        return;
    const int flags = importFlags;
    // Names the imported shapes use stay; so do all names the page had.
    QSet<QString> usedGradients, usedPatterns;
    if (success) {
        // Descends into groups, because a gradient or pattern may be used only by a shape deep
        // inside one.
        std::function<void(CGVDrawShape*)> collect = [&](CGVDrawShape* s) {
            if (const GVSvgPresentation* p = s->GetSvgPresentation()) {
                if (!p->gradientName.isEmpty())
                    usedGradients.insert(p->gradientName);
                if (!p->patternName.isEmpty())
                    usedPatterns.insert(p->patternName);
            }
            if (auto* g = dynamic_cast<CGVGroupShape*>(s))
                for (unsigned long i = 0; i < g->GetSubList()->count(); ++i)
                    collect(g->GetSubList()->GetObj(i));
        };
        for (CGVDrawShape* s : qAsConst(resultShapes))
            collect(s);
    }
    if (!success && !(flags & (32 | 64 | 128))) {
        for (const QString& name : qAsConst(newColourNames))
            targetPage->m_aColorList.remove(name);
        if (m_bAddedBlack)
            targetPage->m_aColorList.remove(QStringLiteral("Black"));
    }
    if (!(flags & (64 | 128))) {
        for (const QString& name : qAsConst(newGradientNames))
            if (!usedGradients.contains(name))
                targetPage->m_aGradients.remove(name);
    }
    // Tiles are the importer's shapes; the page keeps a pattern's size only.
    for (const QString& name : qAsConst(newPatternNames)) {
        if (!(flags & 128) && !usedPatterns.contains(name))
            targetPage->m_aPatterns.remove(name);
        else if (targetPage->m_aPatterns.contains(name))
            targetPage->m_aPatterns[name].items.clear();
    }
}

QImage SVGPlug::readThumbnail(const QString& fileName)
{
    if (!loadData(fileName))
        return QImage();
    m_strFolder = QFileInfo(fileName).absolutePath();
    styleStack.append(new SvgStyle);
    ensureBlack();
    QList<CGVDrawShape*> shapes = parseGroup(sourceDocument.documentElement());
    deleteShapes(shapes);
    deleteShapes(resultShapes);
    return QImage();
}

// ---------------------------------------------------------------------------
// The walk

void SVGPlug::addUnsupported(const QString& name)
{
    // This register holds bare names, one entry each; leaveOut below keeps the phrases meant for
    // the user. Names belonging to drawing editors are not worth a mention in either.
    if (isIgnorableNodeName(name) || unsupportedNames.contains(name))
        return;
    unsupportedNames.insert(name, name);
    hasUnsupported = true;
}

// An empty phrase is accepted and dropped. leaveOutProperty counts on that when a clip path or
// filter value refers to nothing.
void SVGPlug::leaveOut(const QString& what)
{
    if (!what.isEmpty() && !leftOut.contains(what))
        leftOut.append(what);
}

void SVGPlug::leaveOutElement(const QString& name)
{
    addUnsupported(name);
    if (name.isEmpty() || isIgnorableNodeName(name))
        return;
    if (name == QLatin1String("style"))
        leaveOut(QStringLiteral("style sheets (<style> and class)"));
    else if (name == QLatin1String("mask"))
        leaveOut(QStringLiteral("masks"));
    else if (name == QLatin1String("filter"))
        leaveOut(QStringLiteral("filters"));
    else
        leaveOut(QStringLiteral("the element <%1>").arg(name));
}

namespace {

// Properties whose values change nothing a viewer shows, or that only
// hint at how to render.
bool ChangesNothingSeen(const QString& name, const QString& value)
{
    static const QSet<QString> hints { QStringLiteral("shape-rendering"), QStringLiteral("color-rendering"),
                                       QStringLiteral("image-rendering"), QStringLiteral("text-rendering"),
                                       QStringLiteral("color-interpolation"), QStringLiteral("color-interpolation-filters"),
                                       QStringLiteral("color-profile"), QStringLiteral("enable-background"),
                                       QStringLiteral("solid-color"), QStringLiteral("solid-opacity"),
                                       QStringLiteral("stop-color"), QStringLiteral("stop-opacity"),
                                       QStringLiteral("line-height"), QStringLiteral("font-feature-settings"),
                                       QStringLiteral("font-variation-settings"), QStringLiteral("font-kerning"),
                                       QStringLiteral("inline-size"), QStringLiteral("white-space"),
                                       QStringLiteral("text-align"), QStringLiteral("shape-padding"),
                                       QStringLiteral("shape-margin"), QStringLiteral("pointer-events"),
                                       QStringLiteral("cursor"), QStringLiteral("clip-rule") };
    static const QSet<QString> defaults { QStringLiteral("normal"), QStringLiteral("auto"), QStringLiteral("visible"),
                                          QStringLiteral("none"), QStringLiteral("inherit"), QStringLiteral("initial"),
                                          QStringLiteral("baseline"), QStringLiteral("0"), QStringLiteral("ltr") };
    // A leading hyphen marks a vendor's own property, which is passed over whatever its value.
    if (name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1String("font-variant")) || hints.contains(name))
        return true;
    const QString v = value.trimmed();
    if (defaults.contains(v))
        return true;
    // A spacing of no length and the horizontal writing modes are what
    // every text has.
    static const QRegularExpression none(QStringLiteral("^[-+]?0*\\.?0*(px|pt|em|ex|mm|cm|in|%)?$"));
    // "0", "0.00px" and "-0em" match and are no spacing at all, while "0.5px" does not match and
    // is reported.
    if ((name == QLatin1String("letter-spacing") || name == QLatin1String("word-spacing")) && none.match(v).hasMatch())
        return true;
    if (name == QLatin1String("writing-mode")
        && (v == QLatin1String("lr-tb") || v == QLatin1String("lr") || v == QLatin1String("horizontal-tb")))
        return true;
    // 4 is the initial miter limit in SVG, so writing it out changes nothing.
    return name == QLatin1String("stroke-miterlimit") && SVGPlug::xtoDoubleC2(v) == 4;
}

// The declarations of an element's style attribute, name and value.
QList<QPair<QString, QString>> Declarations(const QDomElement& e)
{
    QList<QPair<QString, QString>> out;
    const QStringList parts = e.attribute(QStringLiteral("style")).simplified().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& d : parts) {
        // Only the first colon divides name from value, so a value may contain further colons.
        // "fill:red; stroke : blue;" gives fill with red and stroke with blue; a piece without a
        // name before its colon is dropped.
        const int colon = d.indexOf(QLatin1Char(':'));
        if (colon > 0)
            out.append({ d.left(colon).trimmed(), d.mid(colon + 1).trimmed() });
    }
    return out;
}

} // namespace

namespace {

// Properties that only texts show.
bool TextOnly(const QString& name)
{
    static const QSet<QString> names { QStringLiteral("letter-spacing"), QStringLiteral("word-spacing"),
                                       QStringLiteral("writing-mode"), QStringLiteral("baseline-shift"),
                                       QStringLiteral("dominant-baseline"), QStringLiteral("alignment-baseline"),
                                       QStringLiteral("direction"), QStringLiteral("unicode-bidi"),
                                       QStringLiteral("text-indent"), QStringLiteral("text-transform"),
                                       QStringLiteral("glyph-orientation-vertical"), QStringLiteral("font-size-adjust") };
    return names.contains(name);
}

// Whether the element is a text or holds one.
bool HoldsText(const QDomElement& e)
{
    const QString tag = e.tagName();
    if (tag == QLatin1String("text") || tag == QLatin1String("tspan") || tag == QLatin1String("textPath"))
        return true;
    // Only containers are searched further down. A shape cannot show text, whatever elements it
    // encloses.
    if (tag != QLatin1String("g") && tag != QLatin1String("svg") && tag != QLatin1String("a")
        && tag != QLatin1String("switch") && tag != QLatin1String("symbol"))
        return false;
    return !e.elementsByTagName(QStringLiteral("text")).isEmpty();
}

} // namespace

void SVGPlug::leaveOutProperty(const QString& name, const QString& value)
{
    if (name.isEmpty() || isIgnorableNodeName(name) || ChangesNothingSeen(name, value))
        return;
    // A text property of an element without text changes nothing seen.
    if (TextOnly(name) && !m_styled.isNull() && !HoldsText(m_styled))
        return;
    // A clip path or filter takes effect only through a url() reference, so other values of these
    // two are not reported. A mask is reported with any value that has got past the check above.
    const bool reference = value.trimmed().startsWith(QLatin1String("url("));
    if (name == QLatin1String("mask"))
        leaveOut(QStringLiteral("masks"));
    else if (name == QLatin1String("clip-path"))
        leaveOut(reference ? QStringLiteral("clip paths") : QString());
    else if (name == QLatin1String("filter"))
        leaveOut(reference ? QStringLiteral("filters") : QString());
    else
        leaveOut(QStringLiteral("the property %1").arg(name));
}

void SVGPlug::leaveOutPresentation(const QDomElement& e)
{
    // What the style contexts keep but no shape paints, and presentation
    // attributes the walk does not read.
    static const char* const attributes[] = { "clip-path", "mask", "filter", "visibility", "marker-mid", "marker",
                                              "stroke-miterlimit", "mix-blend-mode", "paint-order", "vector-effect",
                                              "letter-spacing", "word-spacing", "baseline-shift", "dominant-baseline",
                                              "alignment-baseline", "writing-mode", "direction", "unicode-bidi",
                                              "overflow", "isolation", "font-variant" };
    // Set before the loop, because leaveOutProperty asks this element whether it holds text.
    m_styled = e;
    for (const char* a : attributes) {
        const QString name = QLatin1String(a);
        if (e.hasAttribute(name))
            leaveOutProperty(name, e.attribute(name));
    }
    // Unknown declarations are told by parsePA; these it keeps unpainted.
    for (const auto& d : Declarations(e))
        if (d.first == QLatin1String("clip-path") || d.first == QLatin1String("filter"))
            leaveOutProperty(d.first, d.second);
}

bool SVGPlug::isIgnorableNodeName(const QString& name)
{
    return name.startsWith(QLatin1String("sodipodi")) || name.startsWith(QLatin1String("inkscape"))
        || name == QLatin1String("metadata");
}

bool SVGPlug::isIgnorableNode(const QDomElement& e)
{
    return isIgnorableNodeName(e.tagName());
}

QString SVGPlug::getLongPathName(const QString& fileName)
{
    QString result = fileName;
    // On other platforms, and for a path that does not exist, the name comes back unchanged.
    if (!GV_GLOBAL::IsWindowsForm() || !QFileInfo(fileName).exists())
        return result;
    const QString native = QDir::toNativeSeparators(fileName);
    WCHAR buffer[260];
    const DWORD n = GetLongPathNameW(reinterpret_cast<LPCWSTR>(native.utf16()), buffer, 260);
    // On success GetLongPathNameW returns the length without the terminator; 0 means failure, and
    // a number beyond the buffer is the size it would have needed. Only 1 to 259 therefore means
    // that the buffer holds a whole terminated name. In the other cases the given name is kept.
    if (n >= 1 && n <= 259)
        result = QString::fromUtf16(buffer, -1);
    return result;
}

QDomElement SVGPlug::getReferencedNode(const QDomElement& e) const
{
    // Drops the leading # of a local reference, so "#arrow" looks up arrow. An id that is not in
    // the table gives a null element.
    const QString href = e.attribute(QStringLiteral("xlink:href")).mid(1);
    return idTable.value(href);
}

// The new context is a copy of the current one, which is how properties are inherited. Opacity and
// filter act on an element as a whole and are reset: if a child inherited the 0.5 of its group, it
// would be faded twice, down to 0.25.
void SVGPlug::addGraphicContext()
{
    auto* gc = new SvgStyle;
    if (SvgStyle* t = top()) {
        *gc = *t;
        gc->opacity = 1.0;
        gc->filter = QString();
    }
    styleStack.append(gc);
}

// Must be matched by one popContext on every way out of the caller, or the transform and style of
// this element would leak into its siblings.
void SVGPlug::setupNode(const QDomElement& e)
{
    addGraphicContext();
    setupTransform(e);
    parseStyle(top(), e);
    leaveOutPresentation(e);
}

void SVGPlug::popContext()
{
    // The base context stays whatever happens, so that top() still has a style to return after a
    // pop too many.
    if (styleStack.size() > 1)
        delete styleStack.takeLast();
}

// Besides the unsupported names this fills m_aCuts, from which parseTopLevel builds the message
// about a partial import.
void SVGPlug::noteCut(const QString& what)
{
    addUnsupported(what);
    if (!m_aCuts.contains(what))
        m_aCuts.append(what);
}

bool SVGPlug::workLimitReached()
{
    // What use copies cost stops further copies only: the document's own
    // elements after them still come in.
    return m_nVisits > kMaxElementVisits || m_nShapes >= kMaxShapes || m_nTextPoints > kMaxTextPoints
        || (m_nUseDepth > 0 && (m_nUseVisits > kMaxUseVisits || m_nUsePoints > kMaxUsePoints));
}

bool SVGPlug::enterElement()
{
    // Depth and work bounds hold against nested references and fan-out.
    ++m_nVisits;
    if (m_nUseDepth > 0)
        ++m_nUseVisits;
    if (m_nDepth < kMaxDepth + kMaxReferenceDepth && !workLimitReached())
        return true;
    // Once a bound is hit, every further element may be refused in turn, so the message is noted a
    // single time.
    if (!m_bLimitReported) {
        m_bLimitReported = true;
        noteCut(QStringLiteral("document too large or too deep"));
    }
    return false;
}

bool SVGPlug::enterReference(const QString& id)
{
    // The set holds only references being followed at this moment. Two copies of one symbol side
    // by side are fine, since the first has left before the second enters; the same id met inside
    // itself is a cycle. A chain of too many different ids is refused the same way.
    if (m_aActiveRefs.contains(id) || m_aActiveRefs.size() >= kMaxReferenceDepth) {
        addUnsupported(QStringLiteral("reference cycle"));
        leaveOut(QStringLiteral("references to themselves"));
        return false;
    }
    // Call leaveReference only after a true result: after a refusal it would take out the entry of
    // the outer reference that is still running.
    m_aActiveRefs.insert(id);
    return true;
}

void SVGPlug::leaveReference(const QString& id)
{
    m_aActiveRefs.remove(id);
}

void SVGPlug::walkChildren(const QDomElement& e, QList<CGVDrawShape*>& out)
{
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement b = n.toElement();
        if (b.isNull() || isIgnorableNode(b))
            continue;
        // A throwaway style, parsed just to learn whether the child is displayed. The child's real
        // context is built when its own element is parsed.
        SvgStyle svgStyle;
        parseStyle(&svgStyle, b);
        if (!svgStyle.display)
            continue;
        out.append(parseElement(b));
    }
}

// Opens no context of its own, unlike parseA, so the children start from what parseTopLevel has
// pushed, including the scaling onto the sheet.
QList<CGVDrawShape*> SVGPlug::parseDoc(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    walkChildren(e, out);
    return out;
}

QList<CGVDrawShape*> SVGPlug::parseA(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    setupNode(e);
    walkChildren(e, out);
    popContext();
    return out;
}

QList<CGVDrawShape*> SVGPlug::parseElement(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    if (!enterElement())
        return out;
    ++m_nDepth;
    const QString id = e.attribute(QStringLiteral("id"));
    // Filed before the element is parsed, so that a use element met later in the walk can find it.
    if (!id.isEmpty())
        idTable[id] = e;
    QString name = parseTagName(e);
    if (name.startsWith(QLatin1String("svg:")))
        name.remove(0, 4);
    // Branches that do not assign out only record definitions for later references. Descriptions
    // and titles are passed over without a report, and a name not listed here ends in
    // leaveOutElement.
    if (name == QLatin1String("g"))
        out = parseGroup(e);
    else if (name == QLatin1String("defs"))
        parseDefs(e);
    else if (name == QLatin1String("a"))
        out = parseA(e);
    else if (name == QLatin1String("switch"))
        out = parseSwitch(e);
    else if (name == QLatin1String("symbol"))
        out = parseSymbol(e);
    else if (name == QLatin1String("use"))
        out = parseUse(e);
    else if (name == QLatin1String("linearGradient") || name == QLatin1String("radialGradient"))
        parseGradient(e);
    else if (name == QLatin1String("rect"))
        out = parseRect(e);
    else if (name == QLatin1String("ellipse"))
        out = parseEllipse(e);
    else if (name == QLatin1String("circle"))
        out = parseCircle(e);
    else if (name == QLatin1String("line"))
        out = parseLine(e);
    else if (name == QLatin1String("path"))
        out = parsePath(e);
    else if (name == QLatin1String("polyline") || name == QLatin1String("polygon"))
        out = parsePolyline(e);
    else if (name == QLatin1String("text"))
        out = parseText(e);
    else if (name == QLatin1String("clipPath"))
        parseClipPath(e);
    else if (name == QLatin1String("desc") || name == QLatin1String("title"))
        ;
    else if (name == QLatin1String("image"))
        out = parseImage(e);
    else
        leaveOutElement(name);
    // All branches meet here to keep the depth in balance. A return from within one of them would
    // leave it raised and refuse later elements too early.
    --m_nDepth;
    return out;
}

QList<CGVDrawShape*> SVGPlug::parseGroup(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    // With flag 1 a layer is dissolved: its children join the parent's list directly and no group
    // shape is made. The layer's transform and style still reach them through the context.
    if ((importFlags & 1) && e.attribute(QStringLiteral("inkscape:groupmode")) == QLatin1String("layer")) {
        setupNode(e);
        walkChildren(e, out);
        popContext();
        return out;
    }
    setupNode(e);
    YPLXPolygon clip;
    parseClipPathAttr(e, clip);
    QList<CGVDrawShape*> children;
    walkChildren(e, children);
    SvgStyle* gc = top();
    // The group's own clip attribute comes first; the outline kept in the style context is used
    // only when that gave nothing.
    if (clip.empty() && !gc->clipPath.empty())
        clip = gc->clipPath;
    // A group shape is built for two children or more. This early way out has to pop the context
    // too.
    if (children.size() < 2) {
        popContext();
        return children;
    }
    auto* group = new CGVGroupShape;
    parseFilterAttr(e, group);
    GVPRect bounds = children.first()->GetSnapRect();
    for (int i = 1; i < children.size(); ++i)
        bounds = CGVDrawHelper::GetMaxRectExt(bounds, children[i]->GetSnapRect());
    if (!clip.empty()) {
        // The clip is first brought into the children's coordinates by the matrix and then made
        // relative to the group's upper left corner. With bounds starting at (100, 50), a mapped
        // point (120, 80) is stored as (20, 30).
        YPLXPolygon mapped = clip;
        mapped.map(gc->matrix);
        mapped.Move(-bounds.left, -bounds.top);
        group->SvgPresentation().clipOutline = mapped;
    }
    const QString id = e.attribute(QStringLiteral("id"));
    if (!id.isEmpty())
        group->SetKeyId1(id);
    const double alpha = gc->opacity * 255.0;
    // Maps opacity to 0 to 255 and cuts off the fraction: 0.5 gives 127.5 and is stored as 127. A
    // value that is not finite cannot be converted to an int and counts as opaque.
    group->SetTransparentValue(static_cast<unsigned char>(std::isfinite(alpha) ? std::clamp(int(alpha), 0, 255) : 255));
    for (CGVDrawShape* s : qAsConst(children))
        group->AddShape(s);
    popContext();
    out.append(group);
    return out;
}

// Takes the first alternative that yields shapes. A child that yields none does not end the
// search, so a later one can still stand in for it.
QList<CGVDrawShape*> SVGPlug::parseSwitch(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    QStringList skipped;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement child = n.toElement();
        if (parseTagName(child) == QLatin1String("foreignObject")) {
            // What a foreignObject refers to, directly or through its children, is noted here, and
            // a later child of the switch with such an id is passed over.
            const QString href = child.attribute(QStringLiteral("xlink:href")).mid(1);
            if (!href.isEmpty())
                skipped.append(href);
            for (QDomNode c = child.firstChild(); !c.isNull(); c = c.nextSibling()) {
                const QString h = c.toElement().attribute(QStringLiteral("xlink:href")).mid(1);
                if (!h.isEmpty())
                    skipped.append(h);
            }
            continue;
        }
        // The mere presence of a requirement rules the child out; its value is not examined. Empty
        // names are never put into skipped, so a child without an id is not caught by that test.
        if (child.hasAttribute(QStringLiteral("requiredExtensions"))
            || child.hasAttribute(QStringLiteral("requiredFeatures"))
            || skipped.contains(child.attribute(QStringLiteral("id"))))
            continue;
        // Text and comments carry no shapes; they are passed over.
        if (child.isNull())
            continue;
        out = parseElement(child);
        if (!out.isEmpty())
            break;
    }
    return out;
}

QList<CGVDrawShape*> SVGPlug::parseUse(const QDomElement& e)
{
    QList<CGVDrawShape*> out;
    setupNode(e);
    if (e.hasAttribute(QStringLiteral("x")) || e.hasAttribute(QStringLiteral("y"))) {
        const double x = xtoDoubleC2(e.attribute(QStringLiteral("x"), QStringLiteral("0.0")));
        const double y = xtoDoubleC2(e.attribute(QStringLiteral("y"), QStringLiteral("0.0")));
        // With the translation on the left it acts first, in the element's own units, and the
        // existing matrix follows. Under a scale of 2 an x of 10 moves the copy by 20. Swapping
        // the factors would move it by 10.
        top()->matrix = QTransform::fromTranslate(x, y) * top()->matrix;
    }
    const QString href = e.attribute(QStringLiteral("xlink:href")).mid(1);
    // The order of the two tests matters: the reference is entered only for a known id, so each
    // successful entry is matched by the leaveReference below.
    if (idTable.contains(href) && enterReference(href)) {
        const QDomElement ref = idTable.value(href);
        // While this is above zero, workLimitReached also applies the separate bounds for copied
        // content.
        ++m_nUseDepth;
        // parseElement would draw nothing for a symbol, because parseSymbol returns no shapes. Its
        // content is therefore walked here as that of a group.
        if (parseTagName(ref) == QLatin1String("symbol"))
            out = parseGroup(ref);
        else
            out = parseElement(ref);
        --m_nUseDepth;
        leaveReference(href);
    }
    popContext();
    return out;
}

void SVGPlug::parseDefs(const QDomElement& e)
{
    // Nested groups call this function directly and do not pass enterElement, so the depth has to
    // be checked here as well.
    if (m_nDepth >= kMaxDepth + kMaxReferenceDepth)
        return;
    ++m_nDepth;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement b = n.toElement();
        if (b.isNull())
            continue;
        SvgStyle svgStyle;
        parseStyle(&svgStyle, b);
        if (!svgStyle.display)
            continue;
        const QString name = parseTagName(b);
        const QString id = b.attribute(QStringLiteral("id"));
        if (name == QLatin1String("g")) {
            if (!id.isEmpty())
                idTable[id] = b;
            // Goes into the group so that gradients, clip paths and shapes inside it can also be
            // referred to one by one.
            parseDefs(b);
        } else if (name == QLatin1String("linearGradient") || name == QLatin1String("radialGradient")) {
            parseGradient(b);
        } else if (name == QLatin1String("clipPath")) {
            parseClipPath(b);
        } else if (name == QLatin1String("pattern")) {
            parsePattern(b);
        } else if (name == QLatin1String("marker")) {
            parseMarker(b);
        } else if (name == QLatin1String("filter")) {
            parseFilter(b);
        } else {
            // Shapes among the definitions draw nothing here. They wait in the table until a use
            // element asks for them by id.
            if (!id.isEmpty())
                idTable[id] = b;
            // A style sheet or a mask among the definitions is not read.
            if (name == QLatin1String("style") || name == QLatin1String("mask"))
                leaveOutElement(name);
        }
    }
    --m_nDepth;
}

// A symbol is only recorded where it stands; its shapes appear where parseUse refers to it.
QList<CGVDrawShape*> SVGPlug::parseSymbol(const QDomElement& e)
{
    const QString id = e.attribute(QStringLiteral("id"));
    if (!id.isEmpty())
        idTable[id] = e;
    return {};
}

GVPPoint getMaxClipF(YPLXPolygon* polygon)
{
    // A null polygon gives the point (0, 0), so callers need no check of their own.
    return polygon ? polygon->getMaxClipF() : GVPPoint(0, 0);
}
