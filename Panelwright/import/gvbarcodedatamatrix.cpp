/*
 * Encodes text as a square Data Matrix symbol and lays module grids out as boxes. The text becomes
 * ASCII codewords, padded to the capacity of the smallest symbol that holds them; Reed-Solomon
 * codewords computed over GF(256) are appended; Placement then spreads all their bits over one
 * mapping matrix. Finally encode cuts that matrix into regions and puts a finder and timing border
 * round each. The order matters, since padding fixes the data that the error correction covers and
 * placement needs the complete codeword list.
 */
#include "gvbarcodedatamatrix.h"

#include <algorithm>
#include <vector>

namespace gvbarcode {

namespace {

// Two relations tie the fields together. size is regionsAcross * (regionSize + 2), the 2 being the
// region's border, and the mapping matrix must have room for data and error correction: size 10
// maps 8 * 8 = 64 bits, which are 3 + 5 codewords.
struct SymbolAttributes
{
    int size;
    int dataCapacity;
    int blocks1;
    int blocks2;
    int dataPerBlock1;
    int dataPerBlock2;
    int eccPerBlock;
    int regionsAcross; // also down: the sizes are square
    int regionSize;
};

// The square ECC200 sizes.
const SymbolAttributes symbols[] = {
    {10, 3, 1, 0, 3, 0, 5, 1, 8},
    {12, 5, 1, 0, 5, 0, 7, 1, 10},
    {14, 8, 1, 0, 8, 0, 10, 1, 12},
    {16, 12, 1, 0, 12, 0, 12, 1, 14},
    {18, 18, 1, 0, 18, 0, 14, 1, 16},
    {20, 22, 1, 0, 22, 0, 18, 1, 18},
    {22, 30, 1, 0, 30, 0, 20, 1, 20},
    {24, 36, 1, 0, 36, 0, 24, 1, 22},
    {26, 44, 1, 0, 44, 0, 28, 1, 24},
    {32, 62, 1, 0, 62, 0, 36, 2, 14},
    {36, 86, 1, 0, 86, 0, 42, 2, 16},
    {40, 114, 1, 0, 114, 0, 48, 2, 18},
    {44, 144, 1, 0, 144, 0, 56, 2, 20},
    {48, 174, 1, 0, 174, 0, 68, 2, 22},
    {52, 204, 2, 0, 102, 0, 42, 2, 24},
    {64, 280, 2, 0, 140, 0, 56, 4, 14},
    {72, 368, 4, 0, 92, 0, 36, 4, 16},
    {80, 456, 4, 0, 114, 0, 48, 4, 18},
    {88, 576, 4, 0, 144, 0, 56, 4, 20},
    {96, 696, 4, 0, 174, 0, 68, 4, 22},
    {104, 816, 6, 0, 136, 0, 56, 4, 24},
    {120, 1050, 6, 0, 175, 0, 68, 6, 18},
    {132, 1304, 8, 0, 163, 0, 62, 6, 20},
    {144, 1558, 8, 2, 156, 155, 62, 6, 22},
};

// Must equal the capacity in the last row of symbols, because encode relies on it to end its
// search inside the table.
const int maxCodewords = 1558;
const double moduleSize = 1.125;

// GF(256) with the field polynomial x^8 + x^5 + x^3 + x^2 + 1.
struct Field
{
    // Twice the needed length, so that mul can add two logarithms, at most 254 + 254 = 508,
    // without reducing them modulo 255.
    int exp[512];
    int log[256];
    Field()
    {
        // Steps through the powers of 2. The first reduction comes after 128: the shift gives 256,
        // and 256 ^ 301 = 45, so exp[8] is 45.
        int v = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = v;
            log[v] = i;
            v <<= 1;
            if (v & 0x100)
                v ^= 301;
        }
        for (int i = 255; i < 512; ++i)
            exp[i] = exp[i - 255];
        // Zero has no logarithm; this entry is only a filler, and mul tests for zero before it
        // looks anything up.
        log[0] = 0;
    }
    int mul(int a, int b) const { return (a && b) ? exp[log[a] + log[b]] : 0; }
};

const Field &field()
{
    // Built on the first call and shared by later ones.
    static const Field f;
    return f;
}

// Generator polynomial (x - a^1)...(x - a^n), coefficients from the highest
// power down, the leading 1 left out.
std::vector<int> generator(int n)
{
    const Field &f = field();
    std::vector<int> g(std::size_t(n) + 1, 0);
    g[0] = 1;
    // The inner loop runs downwards so that g[j - 1] still belongs to the previous product. For n
    // = 2 the array goes from {1, 0, 0] to {1, 2, 0} and then {1, 6, 8}, and {6, 8} is returned.
    for (int i = 1; i <= n; ++i) {
        // multiply by (x + a^i)
        for (int j = i; j >= 1; --j)
            g[std::size_t(j)] = g[std::size_t(j)] ^ f.mul(g[std::size_t(j - 1)], f.exp[i]);
    }
    return std::vector<int>(g.begin() + 1, g.end());
}

std::vector<int> remainder(const std::vector<int> &data, const std::vector<int> &gen)
{
    const Field &f = field();
    const std::size_t n = gen.size();
    std::vector<int> ecc(n, 0);
    // Long division done as a shift register: each data codeword is combined with the leading
    // remainder term, and that multiple of the generator is added while the register moves up one
    // place. With gen {6, 8}, the single codeword 1 leaves {6, 8}. gen must not be empty, since
    // ecc[0] is read.
    for (int d : data) {
        const int factor = d ^ ecc[0];
        for (std::size_t j = 0; j + 1 < n; ++j)
            ecc[j] = ecc[j + 1] ^ f.mul(factor, gen[j]);
        ecc[n - 1] = f.mul(factor, gen[n - 1]);
    }
    return ecc;
}

// The ECC200 placement of the codewords into the mapping matrix.
class Placement
{
public:
    Placement(int rows, int columns, const std::vector<int> &codewords)
        : m_rows(rows), m_columns(columns), m_codewords(codewords),
          m_bits(std::size_t(rows) * std::size_t(columns), 0), m_placed(m_bits.size(), 0)
    {
        int chr = 0;
        int row = 4;
        int col = 0;
        do {
            // The corner shapes replace the usual one where a sweep starts at certain positions
            // beside the matrix edge. The conditions for corner2 and corner3 exclude each other,
            // because a width with remainder 4 modulo 8 is divisible by 4. chr advances once per
            // shape, so the order of these tests decides which codeword goes where.
            if (row == m_rows && col == 0)
                corner1(chr++);
            if (row == m_rows - 2 && col == 0 && m_columns % 4)
                corner2(chr++);
            if (row == m_rows - 2 && col == 0 && m_columns % 8 == 4)
                corner3(chr++);
            if (row == m_rows + 4 && col == 2 && !(m_columns % 8))
                corner4(chr++);
            // Sweeps up and to the right. Positions may lie outside the matrix, hence the bounds
            // test before isPlaced, which would otherwise index outside the array.
            do {
                if (row < m_rows && col >= 0 && !isPlaced(row, col))
                    utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < m_columns);
            row += 1;
            col += 3;
            // Sweeps back down and to the left, on a diagonal moved by the step above. Modules
            // already taken by a corner shape or a wrapped one are passed over.
            do {
                if (row >= 0 && col < m_columns && !isPlaced(row, col))
                    utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < m_rows && col >= 0);
            row += 3;
            col += 1;
        } while (row < m_rows || col < m_columns);
        // Some sizes leave a 2 by 2 corner that no codeword reaches: a 10 by 10 mapping has 100
        // modules, while its 12 codewords fill 96. Two diagonal modules turn dark and the other
        // two stay light.
        if (!isPlaced(m_rows - 1, m_columns - 1)) {
            set(m_rows - 1, m_columns - 1, 1);
            set(m_rows - 2, m_columns - 2, 1);
        }
    }

    bool bit(int row, int col) const { return m_bits[std::size_t(row) * std::size_t(m_columns) + std::size_t(col)]; }

private:
    bool isPlaced(int row, int col) const { return m_placed[std::size_t(row) * std::size_t(m_columns) + std::size_t(col)]; }
    void set(int row, int col, int value)
    {
        const std::size_t i = std::size_t(row) * std::size_t(m_columns) + std::size_t(col);
        m_bits[i] = (unsigned char)value;
        m_placed[i] = 1;
    }

    // bit 1 is the codeword's most significant bit
    void module(int row, int col, int chr, int bit)
    {
        // A module above the top edge re-enters at the bottom, shifted sideways by an amount that
        // depends on the size. With 10 rows, (-2, 2) becomes row 8, column 2 + 4 - 6 = 0. This
        // shift can make the column negative, so the column test has to come second.
        if (row < 0) {
            row += m_rows;
            col += 4 - ((m_rows + 4) % 8);
        }
        if (col < 0) {
            col += m_columns;
            row += 4 - ((m_columns + 4) % 8);
        }
        // A codeword index past the end reads as zero instead of running off the vector.
        const int codeword = chr < int(m_codewords.size()) ? m_codewords[std::size_t(chr)] : 0;
        set(row, col, (codeword >> (8 - bit)) & 1);
    }

    // Places one codeword in the usual eight-module shape, a 3 by 3 block without its top right
    // module. (row, col) is the bottom right module and takes the least significant bit; parts
    // outside the matrix are wrapped by module.
    void utah(int row, int col, int chr)
    {
        module(row - 2, col - 2, chr, 1);
        module(row - 2, col - 1, chr, 2);
        module(row - 1, col - 2, chr, 3);
        module(row - 1, col - 1, chr, 4);
        module(row - 1, col, chr, 5);
        module(row, col - 2, chr, 6);
        module(row, col - 1, chr, 7);
        module(row, col, chr, 8);
    }

    // Like the other corner shapes, this splits one codeword between separate edges of the matrix,
    // using absolute positions that need no wrapping.
    void corner1(int chr)
    {
        module(m_rows - 1, 0, chr, 1);
        module(m_rows - 1, 1, chr, 2);
        module(m_rows - 1, 2, chr, 3);
        module(0, m_columns - 2, chr, 4);
        module(0, m_columns - 1, chr, 5);
        module(1, m_columns - 1, chr, 6);
        module(2, m_columns - 1, chr, 7);
        module(3, m_columns - 1, chr, 8);
    }

    void corner2(int chr)
    {
        module(m_rows - 3, 0, chr, 1);
        module(m_rows - 2, 0, chr, 2);
        module(m_rows - 1, 0, chr, 3);
        module(0, m_columns - 4, chr, 4);
        module(0, m_columns - 3, chr, 5);
        module(0, m_columns - 2, chr, 6);
        module(0, m_columns - 1, chr, 7);
        module(1, m_columns - 1, chr, 8);
    }

    void corner3(int chr)
    {
        module(m_rows - 3, 0, chr, 1);
        module(m_rows - 2, 0, chr, 2);
        module(m_rows - 1, 0, chr, 3);
        module(0, m_columns - 2, chr, 4);
        module(0, m_columns - 1, chr, 5);
        module(1, m_columns - 1, chr, 6);
        module(2, m_columns - 1, chr, 7);
        module(3, m_columns - 1, chr, 8);
    }

    void corner4(int chr)
    {
        module(m_rows - 1, 0, chr, 1);
        module(m_rows - 1, m_columns - 1, chr, 2);
        module(0, m_columns - 3, chr, 3);
        module(0, m_columns - 2, chr, 4);
        module(0, m_columns - 1, chr, 5);
        module(1, m_columns - 3, chr, 6);
        module(1, m_columns - 2, chr, 7);
        module(1, m_columns - 1, chr, 8);
    }

    int m_rows;
    int m_columns;
    // Only a reference, so the vector must outlive the constructor, which does all the reading;
    // bit uses m_bits alone.
    const std::vector<int> &m_codewords;
    // Must stay declared before m_placed, whose initializer takes its size from this vector.
    std::vector<unsigned char> m_bits;
    std::vector<unsigned char> m_placed;
};

std::vector<int> asciiEncodation(const std::string &data)
{
    std::vector<int> codewords;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const int c = (unsigned char)data[i];
        if (c >= 128) {
            // 235 announces one character from the upper half, which follows as its value less
            // 128, plus 1: byte 200 gives 235, 73.
            codewords.push_back(235);
            codewords.push_back(c - 127);
        } else if (c >= '0' && c <= '9' && i + 1 < data.size() && data[i + 1] >= '0' && data[i + 1] <= '9') {
            // Two digits share one codeword, so "12A" becomes 142, 66. Pairs are taken from the
            // left, and a digit without a partner is encoded like any other character.
            codewords.push_back(130 + (c - '0') * 10 + (data[i + 1] - '0'));
            ++i;
        } else {
            codewords.push_back(c + 1);
        }
        // Stops as soon as the limit is exceeded. The result is then still longer than
        // maxCodewords, which is how encode recognises text that does not fit.
        if (codewords.size() > std::size_t(maxCodewords))
            break;
    }
    return codewords;
}

struct Box
{
    double x, y, w, h;
};

// The layout every matrix type shares: modules of 1.125 with a one-module
// quiet zone, scaled up (never down) to fit the requested size.
std::vector<Box> matrixBoxes(const ModuleMatrix &matrix, double &w, double &h)
{
    const double naturalWidth = matrix.columns() * moduleSize + 2 * moduleSize;
    const double naturalHeight = matrix.rows() * moduleSize + 2 * moduleSize;
    double module = moduleSize;
    // Scaling needs both requested sides to exceed the natural ones, so the default of 0, or only
    // one side given, yields the natural size.
    if (naturalWidth >= w || naturalHeight >= h) {
        w = naturalWidth;
        h = naturalHeight;
    } else {
        // The smaller ratio keeps modules square. A 10 by 10 matrix is naturally 12 * 1.125 = 13.5
        // wide; a request of 27 by 40 gives scale 2, modules of 2.25 and a final size of 27 by 27.
        const double scale = std::min(w / naturalWidth, h / naturalHeight);
        w = naturalWidth * scale;
        h = naturalHeight * scale;
        module = moduleSize * scale;
    }
    std::vector<Box> boxes;
    for (int i = 0; i < matrix.rows(); ++i)
        for (int j = 0; j < matrix.columns(); ++j)
            if (matrix.at(j, i))
                boxes.push_back({module * (j + 1), module * (i + 1), module, module});
    return boxes;
}

} // namespace

Barcode *BarcodeDataMatrix::create() { return new BarcodeDataMatrix; }

bool BarcodeDataMatrix::validate(const std::string &) { return true; }

bool BarcodeDataMatrix::encode(const std::string &preparedData, ModuleMatrix &matrix)
{
    std::vector<int> codewords = asciiEncodation(preparedData);
    if (codewords.size() > std::size_t(maxCodewords))
        return false;
    const SymbolAttributes *symbol = symbols;
    // Rows are in ascending capacity, so the first match is the smallest symbol. The length check
    // above guarantees that a row matches.
    while (symbol->dataCapacity < int(codewords.size()))
        ++symbol;

    // The first pad codeword is a plain 129 that marks the end of the data; data that exactly
    // fills the symbol gets none.
    if (int(codewords.size()) < symbol->dataCapacity)
        codewords.push_back(129);
    while (int(codewords.size()) < symbol->dataCapacity) {
        // Further pads are varied by their position, counted from 1, to avoid a regular pattern.
        // "A" encodes as 66, then 129; at position 3, 447 % 253 = 194 gives 324, less 254 is 70.
        const int position = int(codewords.size()) + 1;
        int pad = 129 + ((149 * position) % 253) + 1;
        if (pad > 254)
            pad -= 254;
        codewords.push_back(pad);
    }

    const int blocks = symbol->blocks1 + symbol->blocks2;
    const std::vector<int> gen = generator(symbol->eccPerBlock);
    std::vector<int> ecc(std::size_t(blocks * symbol->eccPerBlock), 0);
    for (int b = 0; b < blocks; ++b) {
        std::vector<int> block;
        // Blocks are interleaved, block b taking every blocks-th codeword from b on. In size 52
        // each of two blocks gets 102 of the 204; in size 144 the first eight of ten get 156 and
        // the last two 155.
        for (int i = b; i < symbol->dataCapacity; i += blocks)
            block.push_back(codewords[std::size_t(i)]);
        const std::vector<int> r = remainder(block, gen);
        // Check codewords are interleaved in the same way, so they can be appended to the data as
        // one run.
        for (int k = 0; k < symbol->eccPerBlock; ++k)
            ecc[std::size_t(b + k * blocks)] = r[std::size_t(k)];
    }
    codewords.insert(codewords.end(), ecc.begin(), ecc.end());

    const int regions = symbol->regionsAcross;
    const int regionSize = symbol->regionSize;
    // Placement works on the regions joined without their borders, since a codeword's modules may
    // fall in neighbouring regions.
    const int mappingSize = regions * regionSize;
    const Placement placement(mappingSize, mappingSize, codewords);

    matrix.resize(symbol->size, symbol->size);
    const int blockSize = regionSize + 2;
    for (int rr = 0; rr < regions; ++rr) {
        for (int rc = 0; rc < regions; ++rc) {
            const int top = rr * blockSize;
            const int left = rc * blockSize;
            // blockSize is even, so the alternating top row ends light where the right column
            // starts light, and the two edges agree at their shared corner.
            for (int i = 0; i < blockSize; ++i) {
                matrix.set(left, top + i, 1);                           // left column
                matrix.set(left + i, top + blockSize - 1, 1);           // bottom row
                matrix.set(left + i, top, (i % 2 == 0) ? 1 : 0);        // top row, from dark
                if (i < blockSize - 1)
                    matrix.set(left + blockSize - 1, top + i, (i % 2 == 1) ? 1 : 0); // right column, from light
            }
            // Region coordinates are offset by 1 in the symbol to step over the border, while the
            // mapping matrix is read without any offset for borders.
            for (int i = 0; i < regionSize; ++i)
                for (int j = 0; j < regionSize; ++j)
                    matrix.set(left + 1 + j, top + 1 + i,
                               placement.bit(rr * regionSize + i, rc * regionSize + j) ? 1 : 0);
        }
    }
    return true;
}

void BarcodeDataMatrix::layOut(const ModuleMatrix &matrix, double &w, double &h)
{
    // matrixBoxes also replaces w and h with the final size, which build stores after this
    // returns.
    for (const Box &box : matrixBoxes(matrix, w, h))
        addBox(box.x, box.y, box.w, box.h);
}

Barcode *BarcodeQrcode::create() { return new BarcodeQrcode; }

bool BarcodeQrcode::validate(const std::string &rawData) { return !rawData.empty(); }

bool BarcodeQrcode::encode(const std::string &, ModuleMatrix &) { return true; }

void BarcodeQrcode::layOut(const ModuleMatrix &matrix, double &w, double &h)
{
    for (const Box &box : matrixBoxes(matrix, w, h))
        addBox(box.x, box.y, box.w, box.h);
}

} // namespace gvbarcode
