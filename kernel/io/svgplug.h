#pragma once

// Import of SVG files into page shapes.

#include "kernel/geometry/fpoint.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/vgradient.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QSizeF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QTransform>
#include <QtXml/QDomDocument>

#include <vector>

class CGVDrawShape;
class CGVPage;
class QFile;
class QIODevice;
class QXmlStreamReader;
class ScColor;

// Root of the plug-in objects.
class ScPlugin
{
public:
    explicit ScPlugin(QObject* parent = nullptr);
    virtual ~ScPlugin();

    QString m_strUnused;
};

class LoadSavePlugin : public ScPlugin
{
public:
    using ScPlugin::ScPlugin;
};

// The symbol library an SVG drawing of several top-level shapes becomes.
// The importer knows no toolbox: the designer registers the kind of
// library it writes (SVGPlug::setSymbolLibraryFactory).
class SVGSymbolLibrary
{
public:
    virtual ~SVGSymbolLibrary();
    // Where libraries are written, ending in '/'.
    virtual QString folder() const = 0;
    // One symbol of the shape; the library owns it from now on and frees it
    // with itself.
    virtual void addSymbol(CGVDrawShape* shape) = 0;
    // Writes the symbols under the name to the path, replacing a file of
    // that name only when the new one was written whole; false, with the
    // reason, otherwise.
    virtual bool write(const QString& path, const QString& name, QString& error) = 0;
};
using SVGSymbolLibraryFactory = SVGSymbolLibrary* (*)();

// What the page editor creates to import one SVG file into a page.
class SVGImportPlugin : public LoadSavePlugin
{
public:
    explicit SVGImportPlugin(QObject* parent = nullptr);
    ~SVGImportPlugin() override;

    bool fileSupported(QIODevice* device, const QString& fileName = QString()) const;
    bool loadFile(const QString& fileName, int flags, int index = 0);
    // True when the file gave shapes, which are then at the end of the page;
    // a failed import leaves the page as it was.
    virtual bool import(QString fileName, int flags);
    // The symbol road: a drawing of one top-level shape is placed as import
    // places it; one of several becomes a symbol library "<name>.trs" of one
    // symbol per shape. True when the shape was placed or the library
    // written; false when the file gave nothing or the library could not be
    // written (libraryError says why). An empty name does nothing (true).
    virtual bool importAsSymbols(QString fileName, int flags);
    bool loadFileAsSymbols(const QString& fileName, int flags, int index = 0);
    QImage readThumbnail(const QString& fileName);

    CGVPage* targetPage = nullptr;
    void* context = nullptr;

    // The outcome of the last import; for the user why it gave nothing,
    // or what a bound of the reader cut off what it gave.
    bool failed = false;
    QString errorText;
    bool hasUnsupported = false;
    QStringList unsupportedNames;
    // What of the drawing the last import left out, each in words for the
    // user (what and why), in the order met.
    QStringList leftOut;
    // The drawing's own sheet (its root's width and height) on the page as
    // imported, before anyone moves it; empty when the file gives no size.
    QRectF canvas;
    // The library the last symbol import wrote, or why it wrote none.
    QString libraryPath;
    QString libraryError;
};

// Style context of one element while the document is walked.
class SvgStyle
{
public:
    SvgStyle();

    bool display = true;
    bool fillGradientUserSpace = false;
    bool strokeGradientUserSpace = false;
    QString currentColor = QStringLiteral("Black");
    QVector<double> dashArray;
    double dashOffset = 0;
    QString fontFamily = QStringLiteral("");
    QString fontStyle = QStringLiteral("normal");
    QString fontWeight = QStringLiteral("normal");
    QString fontStretch = QStringLiteral("normal");
    double fontSize = 12.0;
    QString fillColor = QStringLiteral("Black");
    QString fillRule = QStringLiteral("nonzero");
    QString fillGradientName = QStringLiteral("Black");
    QString strokeGradientName = QStringLiteral("Black");
    VGradient fillGradient;
    VGradient strokeGradient;
    qint32 fillGradientType = 0;
    qint32 strokeGradientType = 0;
    double fillX1 = 0, fillX2 = 0, fillY1 = 0, fillY2 = 0, fillFX = 0, fillFY = 0;
    double strokeX1 = 0, strokeX2 = 0, strokeY1 = 0, strokeY2 = 0, strokeFX = 0, strokeFY = 0;
    bool inheritColor = false;
    double strokeWidth = 1.0;
    // The width was given in a unit the import does not read.
    bool strokeWidthUnread = false;
    QTransform matrix;
    QTransform fillGradientMatrix;
    QTransform strokeGradientMatrix;
    qint32 penStyle = 1;
    qint32 capStyle = 0;
    qint32 joinStyle = 0;
    QString strokeColor = QStringLiteral("None");
    double opacity = 1.0;
    double fillOpacity = 1.0;
    double strokeOpacity = 1.0;
    QString textAnchor = QStringLiteral("start");
    QString textDecoration;
    YPLXPolygon clipPath;
    QString filter;
    QString markerEnd = QStringLiteral("");
    QString markerStart = QStringLiteral("");
};

// One record of the gradient table: a gradient or a pattern.
class FPGradientHelper
{
public:
    bool userSpace = false;
    bool userSpaceValid = true;
    VGradient gradient;
    bool gradientValid = false;
    QTransform matrix;
    bool matrixValid = false;
    QString reference = QStringLiteral("");
    qint32 type = 1;
    bool typeValid = false;
    double x1 = 0;
    bool x1Valid = true;
    double x2 = 1.0;
    bool x2Valid = true;
    double y1 = 0;
    bool y1Valid = true;
    double y2 = 0;
    bool y2Valid = true;
    double fx = 0;
    bool fxValid = true;
    double fy = 0;
    bool fyValid = true;
};

// The importer of one file.
class SVGPlug
{
public:
    struct markerDesc
    {
        double refX = 0;
        double refY = 0;
        double markerWidth = 3;
        double markerHeight = 3;
    };
    struct filterSpec
    {
        qint32 blendMode = 0;
    };

    // Limits against hostile files.
    static constexpr int kMaxDepth = 256;
    static constexpr int kMaxReferenceDepth = 64;
    static constexpr int kMaxEntityExpansion = 65536;
    // Characters all entity references of a document add together.
    static constexpr qint64 kMaxEntityTotal = 1 << 20;
    static constexpr long kMaxElementVisits = 2000000;
    // Elements made again through use references, and the points of what
    // they make: one long path copied many times costs by its points.
    static constexpr long kMaxUseVisits = 100000;
    static constexpr qint64 kMaxUsePoints = 1000000;
    // Shapes of one import (each costs some kilobytes), and decoded pixels
    // of all its pictures (two of the largest picture a record holds).
    static constexpr long kMaxShapes = 100000;
    // Points of the glyph outlines of all text runs (a short run takes some
    // hundred).
    static constexpr qint64 kMaxTextPoints = 4000000;
    static constexpr qint64 kMaxPicturePixels = qint64(2) * 8192 * 8192;
    // Bytes of one picture file and of all picture files of an import.
    static constexpr qint64 kMaxPictureBytes = qint64(64) << 20;
    static constexpr qint64 kMaxPictureBytesTotal = qint64(256) << 20;

    SVGPlug(CGVPage* page, int flags);
    ~SVGPlug();
    SVGPlug(const SVGPlug&) = delete;
    SVGPlug& operator=(const SVGPlug&) = delete;

    bool loadData(const QString& fileName);
    bool import(const QString& fileName, int flags);
    void convert(int flags);
    // Whether the file was read; what became of it is in failed,
    // libraryPath and libraryError.
    bool importAsSymbols(const QString& fileName, int flags);
    // As convert, but several top-level shapes become a symbol library
    // named after the file (without its last four characters) instead of a
    // group on the page. With flag 8 only a single shape is placed.
    void convertToSymbols(int flags, const QString& fileName);
    static void setSymbolLibraryFactory(SVGSymbolLibraryFactory factory);
    QImage readThumbnail(const QString& fileName);

    // ---- document walk ----
    QList<CGVDrawShape*> parseDoc(const QDomElement& e);
    QList<CGVDrawShape*> parseElement(const QDomElement& e);
    QList<CGVDrawShape*> parseGroup(const QDomElement& e);
    QList<CGVDrawShape*> parseA(const QDomElement& e);
    QList<CGVDrawShape*> parseSwitch(const QDomElement& e);
    QList<CGVDrawShape*> parseUse(const QDomElement& e);
    QList<CGVDrawShape*> parseSymbol(const QDomElement& e);
    void parseDefs(const QDomElement& e);
    QDomElement getReferencedNode(const QDomElement& e) const;
    static bool isIgnorableNodeName(const QString& name);
    static bool isIgnorableNode(const QDomElement& e);
    // The Windows forms expand a short name through GetLongPathNameW; a
    // missing file, a failed call or a long form of 260 characters or more
    // gives the name as passed. The Linux runtime returns it unchanged.
    static QString getLongPathName(const QString& fileName);

    // ---- shape elements ----
    QList<CGVDrawShape*> parseRect(const QDomElement& e);
    QList<CGVDrawShape*> parseEllipse(const QDomElement& e);
    QList<CGVDrawShape*> parseCircle(const QDomElement& e);
    QList<CGVDrawShape*> parseLine(const QDomElement& e);
    QList<CGVDrawShape*> parsePath(const QDomElement& e);
    QList<CGVDrawShape*> parsePolyline(const QDomElement& e);
    QList<CGVDrawShape*> parseImage(const QDomElement& e);
    CGVDrawShape* finishNode(const QDomNode& node, CGVDrawShape* shape);
    // The picture an href names: a data URL, or a file inside the folder
    // of the SVG file; else a null image and an unsupported entry. An href
    // met again gives the picture read the first time.
    QImage loadPicture(const QString& href);

    // ---- style contexts ----
    void addGraphicContext();
    void setupNode(const QDomElement& e);
    void parseStyle(SvgStyle* style, const QDomElement& e);
    void parsePA(SvgStyle* style, const QString& name, const QString& value);
    QFont getFontFromStyle(const SvgStyle& style) const;
    double parseFontSize(const QString& text) const;

    // ---- values ----
    static bool XisDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    static double xtoDoubleC(const QChar*& p, const QChar* end);
    static double xtoDoubleC2(const QString& text);
    static QVector<double> parseNumbersList(const QString& text);
    static const char* getCoord(const char* p, double& value);
    static double fromPercentage(const QString& text);
    static double parseUnit(const QString& text);
    // A length of the root's width or height in user units (CSS pixels);
    // 0 for a percentage, an empty or an unreadable one.
    static double userUnits(const QString& text);
    static QString parseTagName(const QDomElement& e);
    static QRectF parseViewBox(const QDomElement& e);
    static QSizeF parseWidthHeight(const QDomElement& e);
    QString parseColor(const QString& text);
    QString parseIccColor(const QString& text);
    static QTransform parseTransform(const QString& text);
    void setupTransform(const QDomElement& e);

    // ---- definitions ----
    void parseGradient(const QDomElement& e);
    void parseColorStops(FPGradientHelper* r, const QDomElement& e);
    void parsePattern(const QDomElement& e);
    void parseMarker(const QDomElement& e);
    void parseClipPath(const QDomElement& e);
    void parseClipPathAttr(const QDomElement& e, YPLXPolygon& outline);
    void parseFilter(const QDomElement& e);
    void parseFilterAttr(const QDomElement& e, CGVDrawShape* shape);

    // ---- text ----
    QList<CGVDrawShape*> parseText(const QDomElement& e);
    QList<CGVDrawShape*> parseTextSpan(const QDomElement& e, FPoint& p, double chunk);
    QList<CGVDrawShape*> parseTextNode(const QDomText& node, FPoint& p, double chunk);
    FPoint parseTextPosition(const QDomElement& e, const FPoint* start = nullptr);
    bool getTextChunkWidth(const QDomElement& e, double& width);

    // The colour of a key of the page's colour table (added when missing).
    QColor colorOfKey(const QString& key);
    // Takes a name among the colours the import added.
    void noteNewColour(const QString& name);
    void addUnsupported(const QString& name);
    // What of the drawing does not come in, said once to the user.
    void leaveOut(const QString& what);
    // An element, a property, or the presentation of an element being made
    // that the import does not carry into shapes.
    void leaveOutElement(const QString& name);
    void leaveOutProperty(const QString& name, const QString& value);
    void leaveOutPresentation(const QDomElement& e);
    // A picture not taken, and why.
    void refusePicture(const QString& what, const QString& why);

    QDomDocument sourceDocument;
    CGVPage* targetPage = nullptr;
    QList<SvgStyle*> styleStack;
    QMap<QString, FPGradientHelper> gradientTable;
    QMap<QString, QDomElement> idTable;
    QMap<QString, YPLXPolygon> clipPathTable;
    QMap<QString, QString> unsupportedNames;
    // What the import left out, in words for the user, in the order met.
    QStringList leftOut;
    bool interactiveImport = false;
    bool hasUnsupported = false;
    bool failed = false;
    QStringList newColourNames;
    QSet<QString> newColourNameSet; // the names of newColourNames
    QStringList newGradientNames;
    QMap<QString, QString> gradientNameMap;
    QStringList newPatternNames;
    QMap<QString, QString> patternNameMap;
    qint32 importFlags = 0;
    QMap<QString, filterSpec> filterTable;
    QMap<QString, markerDesc> markerTable;
    QList<CGVDrawShape*> resultShapes;
    QString libraryPath;
    QString libraryError;
    // Why loading or importing gave nothing, or what a bound cut off.
    QString errorText;
    // The root's sheet on the page; empty when the root gives no size.
    QRectF canvas;
    double shapeMinX = 999999;
    double shapeMinY = 999999;

private:
    SvgStyle* top() const { return styleStack.isEmpty() ? nullptr : styleStack.last(); }
    void popContext();
    void walkChildren(const QDomElement& e, QList<CGVDrawShape*>& out);
    void paintStep(CGVDrawShape* shape, bool isPath);
    // The frame of a box element under the current transform: a mapped
    // frame for axis-aligned transforms, else a closed path of the box.
    CGVDrawShape* makeBoxShape(const QDomElement& e, int kind, double x, double y, double w, double h,
                               double radius);
    void gradientPoints(CGVDrawShape* shape, bool userSpace, const QTransform& gm, const double* in,
                        double* out, double* scale) const;
    void makeMarker(CGVDrawShape* shape, const QString& name, bool atEnd);
    // The shape with its line of the given transparency: the shape itself,
    // or a group of its fill and its line where the two differ.
    CGVDrawShape* splitByOpacity(CGVDrawShape* shape, unsigned char strokeAlpha);
    // A gradient fill as the kernel paints and saves one: a single stop a
    // plain fill of its colour, a ramp the kernel's gradient row nearest to
    // it over the shape (a plain fill where none comes nearer); a text run
    // takes a colour for its glyphs.
    void carryGradientFill(CGVDrawShape* shape, const SvgStyle& gc, const VGradient& ramp);
    // A two-colour ramp as the shape's own gradient (linear or radial, its
    // angle, border and centre); false where that cannot hold it.
    bool carryOwnGradient(CGVDrawShape* shape, const SvgStyle& gc, const VGradient& ramp, const QTransform& toPage,
                          double alpha);
    // A line has one colour: a ramp's middle.
    void carryGradientStroke(CGVDrawShape* shape, const VGradient& ramp);
    void resolvePaint(SvgStyle* style, const QString& ref, bool fill);
    QImage decodePicture(QIODevice* device, const QString& what);
    // loadPicture without the memory of pictures already read.
    QImage readPicture(const QString& href);
    // Opens a regular file of at most kMaxPictureBytes; else false and why.
    static bool openPictureFile(const QString& path, QFile& file, QString& why);
    static void deleteShapes(QList<CGVDrawShape*>& shapes);
    void restorePageTables(bool success);
    // What convert and convertToSymbols share: root style, wait cursor, view
    // box, the walk into resultShapes and the page's tables. True when the
    // override cursor was set.
    bool parseTopLevel(int flags);
    void ensureBlack();
    bool enterReference(const QString& id);
    void leaveReference(const QString& id);
    // Whether a bound on the whole document's work is reached.
    bool workLimitReached();
    // Counts one more element or text part made; false, with the document
    // marked cut, once a depth or work bound is reached.
    bool enterElement();
    // A part of the document left out because a bound was reached.
    void noteCut(const QString& what);
    // At the DTD of the whole file's data: false, with errorText, when its
    // entity references would expand beyond kMaxEntityTotal together.
    bool checkEntityTotal(const QXmlStreamReader& reader, const QByteArray& data);

    QString m_strFolder;
    // The element whose style is being read, for what its properties show.
    QDomElement m_styled;
    int m_nDepth = 0;
    long m_nVisits = 0;
    long m_nUseVisits = 0;
    int m_nUseDepth = 0;
    long m_nShapes = 0;
    qint64 m_nUsePoints = 0;
    qint64 m_nTextPoints = 0;
    qint64 m_nPicturePixels = 0;
    qint64 m_nPictureBytes = 0;
    // Pictures by href: one picture used many times is decoded once.
    QHash<QString, QImage> m_aPictures;
    QString m_strFileName;
    QStringList m_aCuts;
    QSet<QString> m_aActiveRefs;
    // Shapes the importer keeps: marker contents and pattern tiles.
    QList<CGVDrawShape*> m_aOwnedShapes;
    bool m_bAddedBlack = false;
    bool m_bLimitReported = false;
};

// Largest x and y over the points of the polygon.
GVPPoint getMaxClipF(YPLXPolygon* polygon);

// Matrix helpers of the style applier.
double getRotationFromMatrix(const QTransform& m, double def);
void getScaleFromMatrix(const QTransform& m, double& sx, double& sy);
double getRotationDFromMatrix(const QTransform& m);
void getTransformValuesFromMatrix(const QTransform& m, double& scaleX, double& scaleY, double& rotation,
                                  double& dx, double& dy);
bool compareDouble(double a, double b);
double constrainAngle(double angle, double step);

struct RGBColor;
void xgetRGBValues(const ScColor& color, CGVPage* page, RGBColor& rgb);
QColor xgetRGBColor(const ScColor& color, CGVPage* page);
