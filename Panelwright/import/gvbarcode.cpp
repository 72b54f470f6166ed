/*
 * Carries a barcode from text to drawing. A build call on either base class drops the previous
 * result, checks the raw text and passes it through the subclass hooks that prepare, encode and
 * lay it out; the last of these fills the list of owned primitives and settles the final size.
 * Rendering replays that list in order and encodes nothing again. Options such as the checksum are
 * only stored here for the hooks to read, so they must be set before the build.
 */
#include "gvbarcode.h"

namespace gvbarcode {

void Renderer::render(double width, double height, const std::list<DrawingPrimitive *> &primitives)
{
    beginDrawing(width, height);
    for (const DrawingPrimitive *p : primitives) {
        // The primitive classes derive separately from the common base, so at most one cast
        // succeeds, and an entry of another type is skipped silently. A new primitive needs a
        // branch here as well as a draw method.
        if (auto line = dynamic_cast<const DrawingPrimitiveLine *>(p))
            drawLine(line->x(), line->y(), line->w(), line->h());
        else if (auto box = dynamic_cast<const DrawingPrimitiveBox *>(p))
            drawBox(box->x(), box->y(), box->w(), box->h());
        else if (auto text = dynamic_cast<const DrawingPrimitiveText *>(p))
            drawText(text->x(), text->y(), text->size(), text->text());
        else if (auto ring = dynamic_cast<const DrawingPrimitiveRing *>(p))
            drawRing(ring->x(), ring->y(), ring->r(), ring->w());
        else if (auto hex = dynamic_cast<const DrawingPrimitiveHexagon *>(p))
            drawHexagon(hex->x(), hex->y(), hex->h());
    }
    endDrawing();
}

void ModuleMatrix::resize(int columns, int rows)
{
    // One bad dimension empties both, so the counts never describe cells that do not exist:
    // resize(5, -1) gives 0 by 0.
    if (columns <= 0 || rows <= 0) {
        columns = 0;
        rows = 0;
    }
    m_columns = columns;
    m_rows = rows;
    // assign overwrites old cells too, so every resize leaves an all-light grid.
    m_cells.assign(std::size_t(columns) * std::size_t(rows), 0);
}

struct Barcode::Private
{
    bool showText = false;
    bool checksum = false;
    double width = 0;
    double height = 0;
    bool empty = true;
    bool dataValid = false;
    std::list<DrawingPrimitive *> primitives;
};

Barcode::Barcode() : d(new Private) {}

Barcode::~Barcode()
{
    // The list holds plain pointers, and destroying it alone would leak the primitives, so they
    // are deleted while d still exists.
    clearPrimitives();
    delete d;
}

void Barcode::render(Renderer &renderer) const { renderer.render(d->width, d->height, d->primitives); }

bool Barcode::showText() const { return d->showText; }
Barcode &Barcode::setShowText(bool value) { d->showText = value; return *this; }
bool Barcode::checksum() const { return d->checksum; }
Barcode &Barcode::setChecksum(bool value) { d->checksum = value; return *this; }
bool Barcode::isEmpty() const { return d->empty; }
bool Barcode::isDataValid() const { return d->dataValid; }
double Barcode::width() const { return d->width; }
double Barcode::height() const { return d->height; }
const std::list<DrawingPrimitive *> &Barcode::primitives() const { return d->primitives; }

void Barcode::setIsEmpty(bool value) { d->empty = value; }
void Barcode::setIsDataValid(bool value) { d->dataValid = value; }
void Barcode::setWidth(double value) { d->width = value; }
void Barcode::setHeight(double value) { d->height = value; }

void Barcode::clearPrimitives()
{
    for (DrawingPrimitive *p : d->primitives)
        delete p;
    d->primitives.clear();
}

void Barcode::addLine(double x, double y, double w, double h) { d->primitives.push_back(new DrawingPrimitiveLine(x, y, w, h)); }
void Barcode::addBox(double x, double y, double w, double h) { d->primitives.push_back(new DrawingPrimitiveBox(x, y, w, h)); }
void Barcode::addText(double x, double y, double size, const std::string &text) { d->primitives.push_back(new DrawingPrimitiveText(x, y, size, text)); }
void Barcode::addRing(double x, double y, double r, double w) { d->primitives.push_back(new DrawingPrimitiveRing(x, y, r, w)); }
void Barcode::addHexagon(double x, double y, double h) { d->primitives.push_back(new DrawingPrimitiveHexagon(x, y, h)); }

struct Barcode1dBase::Private {};

Barcode1dBase::Barcode1dBase() : d(new Private) {}
Barcode1dBase::~Barcode1dBase() { delete d; }

std::string Barcode1dBase::prepareData(const std::string &rawData) { return rawData; }
std::string Barcode1dBase::makeDisplayText(const std::string &rawData) { return rawData; }

Barcode &Barcode1dBase::build(const std::string &data, double w, double h)
{
    // Resetting first means that an early return leaves no primitives and a 0 by 0 size instead of
    // the previous symbol.
    clearPrimitives();
    setIsDataValid(false);
    setWidth(0);
    setHeight(0);
    setIsEmpty(data.empty());
    if (data.empty() || !validate(data))
        return *this;
    setIsDataValid(true);
    // encode may store a check digit that makeDisplayText prints
    const std::string prepared = prepareData(data);
    const std::string coded = encode(prepared);
    const std::string text = makeDisplayText(data);
    // w and h are this call's own copies: layOut receives the requested size in them and leaves
    // the final one, which is stored below.
    layOut(coded, text, prepared, w, h);
    setWidth(w);
    setHeight(h);
    return *this;
}

struct Barcode2dBase::Private {};

Barcode2dBase::Barcode2dBase() : d(new Private) {}
Barcode2dBase::~Barcode2dBase() { delete d; }

std::string Barcode2dBase::prepareData(const std::string &rawData) { return rawData; }

Barcode &Barcode2dBase::build(const std::string &data, double w, double h)
{
    clearPrimitives();
    setIsDataValid(false);
    setWidth(0);
    setHeight(0);
    setIsEmpty(data.empty());
    if (data.empty() || !validate(data))
        return *this;
    const std::string prepared = prepareData(data);
    ModuleMatrix matrix;
    // Validity is settled only after encoding here, because text that passes validate can still be
    // too long for a symbol.
    if (!encode(prepared, matrix))
        return *this;
    setIsDataValid(true);
    layOut(matrix, w, h);
    setWidth(w);
    setHeight(h);
    return *this;
}

} // namespace gvbarcode
