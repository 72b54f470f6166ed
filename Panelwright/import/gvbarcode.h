/*
 * Declares a barcode model that keeps encoding apart from drawing. Concrete barcodes derive from
 * one of two bases, whose build methods run protected hooks in a fixed order; between encode and
 * layOut a linear code travels as a string and a matrix code as a ModuleMatrix. layOut records
 * shapes in the Barcode, which owns them, and a Renderer subclass turns them into output for its
 * own target. Rendering before a successful build draws an empty list.
 */
#ifndef GVBARCODE_H
#define GVBARCODE_H

#include <list>
#include <string>
#include <vector>

// Barcodes as ordered lists of vector primitives in points (1/72 inch),
// origin at the top-left corner of the symbol including its quiet zones.
namespace gvbarcode {

// Base of the shapes that a Barcode stores. The virtual destructor lets the list delete them
// through base pointers and makes the type polymorphic, which the dynamic_cast in Renderer::render
// requires.
class DrawingPrimitive
{
public:
    DrawingPrimitive(double x, double y) : m_x(x), m_y(y) {}
    virtual ~DrawingPrimitive() = default;
    double x() const { return m_x; }
    double y() const { return m_y; }

private:
    double m_x;
    double m_y;
};

// A bar: left edge at x, top at y.
class DrawingPrimitiveLine : public DrawingPrimitive
{
public:
    DrawingPrimitiveLine(double x, double y, double w, double h) : DrawingPrimitive(x, y), m_w(w), m_h(h) {}
    double w() const { return m_w; }
    double h() const { return m_h; }

private:
    double m_w;
    double m_h;
};

class DrawingPrimitiveBox : public DrawingPrimitive
{
public:
    DrawingPrimitiveBox(double x, double y, double w, double h) : DrawingPrimitive(x, y), m_w(w), m_h(h) {}
    double w() const { return m_w; }
    double h() const { return m_h; }

private:
    double m_w;
    double m_h;
};

// Text centred on x with its baseline on y.
class DrawingPrimitiveText : public DrawingPrimitive
{
public:
    DrawingPrimitiveText(double x, double y, double size, const std::string &text)
        : DrawingPrimitive(x, y), m_size(size), m_text(text) {}
    double size() const { return m_size; }
    const std::string &text() const { return m_text; }

private:
    double m_size;
    std::string m_text;
};

class DrawingPrimitiveRing : public DrawingPrimitive
{
public:
    DrawingPrimitiveRing(double x, double y, double r, double w) : DrawingPrimitive(x, y), m_r(r), m_w(w) {}
    double r() const { return m_r; }
    double w() const { return m_w; }

private:
    double m_r;
    double m_w;
};

// Filled hexagon with its top vertex at (x, y).
class DrawingPrimitiveHexagon : public DrawingPrimitive
{
public:
    DrawingPrimitiveHexagon(double x, double y, double h) : DrawingPrimitive(x, y), m_h(h) {}
    double h() const { return m_h; }

private:
    double m_h;
};

// A new output target implements the pure virtual methods. render is not virtual: it calls
// beginDrawing once, then the matching draw method for each known shape, then endDrawing.
class Renderer
{
public:
    virtual ~Renderer() = default;
    virtual void beginDrawing(double width, double height) = 0;
    virtual void endDrawing() = 0;
    virtual void drawLine(double x, double y, double w, double h) = 0;
    virtual void drawBox(double x, double y, double w, double h) = 0;
    virtual void drawText(double x, double y, double size, const std::string &text) = 0;
    virtual void drawRing(double x, double y, double r, double w) = 0;
    virtual void drawHexagon(double x, double y, double h) = 0;

    void render(double width, double height, const std::list<DrawingPrimitive *> &primitives);
};

// Module grid of a matrix symbol, row-major from the top row, nonzero = dark.
class ModuleMatrix
{
public:
    ModuleMatrix() = default;
    ModuleMatrix(int columns, int rows) { resize(columns, rows); }

    void resize(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // There is no range check, so column and row must lie inside the grid. With 10 columns, column
    // 3 of row 2 is cell 2 * 10 + 3 = 23.
    unsigned char at(int column, int row) const { return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)]; }
    void set(int column, int row, unsigned char value) { m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)] = value; }
    const std::vector<unsigned char> &cells() const { return m_cells; }

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<unsigned char> m_cells;
};

class Barcode
{
public:
    Barcode();
    // A copy would share d, and both destructors would then delete the same primitives.
    Barcode(const Barcode &) = delete;
    Barcode &operator=(const Barcode &) = delete;
    virtual ~Barcode();

    // Width and height of 0 ask for the natural size.
    virtual Barcode &build(const std::string &data, double w = 0, double h = 0) = 0;
    void render(Renderer &renderer) const;

    bool showText() const;
    // Returns the barcode so that setters and build can be chained. Shapes already stored do not
    // change; only a later build can reflect the new value.
    Barcode &setShowText(bool value);
    bool checksum() const;
    Barcode &setChecksum(bool value);

    bool isEmpty() const;
    // False before the first build and after a refused one; in both cases the size is 0 and there
    // are no primitives.
    bool isDataValid() const;
    double width() const;
    double height() const;
    // The barcode keeps ownership: the pointers dangle after the next build or after its
    // destruction.
    const std::list<DrawingPrimitive *> &primitives() const;

protected:
    void setIsEmpty(bool value);
    void setIsDataValid(bool value);
    void setWidth(double value);
    void setHeight(double value);
    void clearPrimitives();
    void addLine(double x, double y, double w, double h);
    void addBox(double x, double y, double w, double h);
    void addText(double x, double y, double size, const std::string &text);
    void addRing(double x, double y, double r, double w);
    void addHexagon(double x, double y, double h);

private:
    struct Private;
    Private *d;
};

class Barcode1dBase : public Barcode
{
public:
    Barcode1dBase();
    ~Barcode1dBase() override;
    Barcode &build(const std::string &data, double w = 0, double h = 0) override;

protected:
    // build calls the hooks in the order validate, prepareData, encode, makeDisplayText, layOut.
    // validate sees the raw text and is not asked about empty text, for which build returns
    // earlier.
    virtual bool validate(const std::string &rawData) = 0;
    virtual std::string prepareData(const std::string &rawData);
    virtual std::string encode(const std::string &preparedData) = 0;
    virtual std::string makeDisplayText(const std::string &rawData);
    // preparedData is the text that was really encoded and may be longer than the raw text, so
    // widths must be computed from it and not from displayText. w and h enter as the request and
    // must leave as the real size.
    virtual void layOut(const std::string &codedData, const std::string &displayText,
                        const std::string &preparedData, double &w, double &h) = 0;

private:
    struct Private;
    // Separate from the private d of Barcode, which this name hides; each class creates and
    // deletes its own.
    Private *d;
};

class Barcode2dBase : public Barcode
{
public:
    Barcode2dBase();
    ~Barcode2dBase() override;
    Barcode &build(const std::string &data, double w = 0, double h = 0) override;

protected:
    virtual bool validate(const std::string &rawData) = 0;
    virtual std::string prepareData(const std::string &rawData);
    // Returning false leaves the data marked invalid and ends build before layOut, for example
    // when no symbol is large enough.
    virtual bool encode(const std::string &preparedData, ModuleMatrix &matrix) = 0;
    virtual void layOut(const ModuleMatrix &matrix, double &w, double &h) = 0;

private:
    struct Private;
    Private *d;
};

} // namespace gvbarcode

#endif // GVBARCODE_H
