/*
 * Turns postal digit strings into rows of bars that differ in height rather than width. In both
 * families validate() checks the digits, encode() produces one letter or digit per bar, and
 * layOut() turns each of those into a line at a fixed pitch. The POSTNET classes share all of this
 * and differ only in the digit count they accept. The Intelligent Mail class instead packs its
 * digits into one large integer, derives a checksum from it and spreads the resulting bits over 65
 * bars.
 */
#include "gvbarcodepostal.h"

namespace gvbarcode {

namespace {

// Each digit has two tall bars out of five. Read with the weights 7, 4, 2, 1, 0 the tall bars add
// up to the digit, so 5 is "01010" (4 + 1); 0 is the exception, with 7 + 4.
const char *const postnetPatterns[10] = {"11000", "00011", "00101", "00110", "01001",
                                         "01010", "01100", "10001", "10010", "10100"};

const double firstBarX = 9;
const double barWidth = 1.44;
const double postnetPitch = 3.2724;
const double postnetHeight = 14.76;
const double onecodePitch = 3.2976;
const double onecodeHeight = 14.472;

// Bar-to-character table: descender character and bit, ascender character and bit.
const unsigned char barTable[65][4] = {
    {7, 2, 4, 3},   {1, 10, 0, 0},  {9, 12, 2, 8},  {5, 5, 6, 11},  {8, 9, 3, 1},
    {0, 1, 5, 12},  {2, 5, 1, 8},   {4, 4, 9, 11},  {6, 3, 8, 10},  {3, 9, 7, 6},
    {5, 11, 1, 4},  {8, 5, 2, 12},  {9, 10, 0, 2},  {7, 1, 6, 7},   {3, 6, 4, 9},
    {0, 3, 8, 6},   {6, 4, 2, 7},   {1, 1, 9, 9},   {7, 10, 5, 2},  {4, 0, 3, 8},
    {6, 2, 0, 4},   {8, 11, 1, 0},  {9, 8, 3, 12},  {2, 6, 7, 7},   {5, 1, 4, 10},
    {1, 12, 6, 9},  {7, 3, 8, 0},   {5, 8, 9, 7},   {4, 6, 2, 10},  {3, 4, 0, 5},
    {8, 4, 5, 7},   {7, 11, 1, 9},  {6, 0, 9, 6},   {0, 6, 4, 8},   {2, 1, 3, 2},
    {5, 9, 8, 12},  {4, 11, 6, 1},  {9, 5, 7, 4},   {3, 3, 1, 2},   {0, 7, 2, 0},
    {1, 3, 4, 1},   {6, 10, 3, 5},  {8, 7, 9, 4},   {2, 11, 5, 6},  {0, 8, 7, 12},
    {4, 2, 8, 1},   {5, 10, 3, 0},  {9, 3, 0, 9},   {6, 5, 2, 4},   {7, 8, 1, 7},
    {5, 0, 4, 5},   {2, 3, 0, 10},  {6, 12, 9, 2},  {3, 11, 1, 6},  {8, 8, 7, 9},
    {5, 4, 0, 11},  {1, 5, 2, 2},   {9, 1, 4, 12},  {8, 3, 6, 6},   {7, 0, 3, 7},
    {4, 7, 7, 5},   {0, 12, 1, 11}, {2, 9, 9, 0},   {6, 8, 5, 3},   {3, 10, 8, 2},
};

// Mirrors a 13-bit value: bit 0 moves to bit 12, so 1 becomes 4096.
int reverse13(int v)
{
    int r = 0;
    for (int i = 0; i < 13; ++i)
        if (v & (1 << i))
            r |= 1 << (12 - i);
    return r;
}

int bitCount(int v)
{
    int n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per set bit.
    for (; v; v &= v - 1)
        ++n;
    return n;
}

// The codeword-to-character table of the 13-bit characters with n bits set:
// pairs of a character and its mirror from the front, palindromes from the back.
void fillCharacterTable(int *table, int bits, int size)
{
    // The size must be the number of 13-bit values with that many bits set, 1287 for five and 78
    // for two; then the two ends meet with no gap or overlap.
    int low = 0;
    int high = size - 1;
    for (int count = 0; count < 8192; ++count) {
        if (bitCount(count) != bits)
            continue;
        const int reverse = reverse13(count);
        // The pair was already stored when its smaller member came up. For five bits, 31 stores
        // itself and 7936 in the first two slots, and 7936 is skipped later.
        if (reverse < count)
            continue;
        if (reverse == count) {
            table[high--] = count;
        } else {
            table[low++] = count;
            table[low++] = reverse;
        }
    }
}

// Filled on the first call. Indexes 0 to 1286 hold characters with five bits set, 1287 to 1364
// those with two.
const int *characterTable()
{
    static int table[1365];
    static bool filled = false;
    if (!filled) {
        fillCharacterTable(table, 5, 1287);
        fillCharacterTable(table + 1287, 2, 78);
        filled = true;
    }
    return table;
}

using Uint128 = unsigned __int128;

// CRC-11 over the 102 low bits of the value, most significant bit first.
int frameCheckSequence(Uint128 value)
{
    // Thirteen bytes hold 104 bits, most significant byte first, so the top two bits of the first
    // byte lie outside the 102-bit value.
    unsigned char bytes[13];
    for (int i = 12; i >= 0; --i) {
        bytes[i] = (unsigned char)(value & 0xFF);
        value >>= 8;
    }
    const int generator = 0x0F35;
    int fcs = 0x07FF;
    // Shifting by 5 brings bit 5 of the byte to 0x400, the bit tested below, which skips the two
    // unused bits. The later bytes use all eight bits and so shift by 3.
    int data = bytes[0] << 5;
    for (int bit = 2; bit < 8; ++bit) {
        fcs = ((fcs ^ data) & 0x400) ? (fcs << 1) ^ generator : fcs << 1;
        // Keeps the remainder at 11 bits after the shift and XOR.
        fcs &= 0x7FF;
        data <<= 1;
    }
    for (int i = 1; i < 13; ++i) {
        data = bytes[i] << 3;
        for (int bit = 0; bit < 8; ++bit) {
            fcs = ((fcs ^ data) & 0x400) ? (fcs << 1) ^ generator : fcs << 1;
            fcs &= 0x7FF;
            data <<= 1;
        }
    }
    return fcs;
}

} // namespace

Barcode *BarcodePostnet::create() { return new BarcodePostnet; }

// Spaces and hyphens may stand anywhere and are not counted; "12345-6789" counts as 9. The virtual
// digitCountValid() then decides, which is how the subclasses narrow the accepted lengths.
bool BarcodePostnet::validate(const std::string &rawData)
{
    int count = 0;
    for (char c : rawData) {
        if (c >= '0' && c <= '9')
            ++count;
        else if (c != ' ' && c != '-')
            return false;
    }
    return digitCountValid(count);
}

bool BarcodePostnet::digitCountValid(int count) { return count == 5 || count == 9 || count == 11; }

std::string BarcodePostnet::encode(const std::string &preparedData)
{
    std::string coded = "1";
    int sum = 0;
    for (char c : preparedData) {
        if (c < '0' || c > '9')
            continue;
        coded += postnetPatterns[c - '0'];
        sum += c - '0';
    }
    // The check digit brings the digit sum to a multiple of 10: 12345 sums to 15 and gets 5. The
    // outer modulo turns 10 into 0 when the sum already is a multiple.
    coded += postnetPatterns[(10 - sum % 10) % 10];
    coded += '1';
    return coded;
}

// Tall and short bars both end at 11.88 (2.88 + 9 and 8.28 + 3.6), so they share one edge. A
// five-digit code has 32 bars: two frame bars and six groups of five.
void BarcodePostnet::layOut(const std::string &codedData, const std::string &, const std::string &,
                            double &w, double &h)
{
    double x = firstBarX;
    for (char c : codedData) {
        if (c == '1')
            addLine(x, 2.88, barWidth, 9);
        else
            addLine(x, 8.28, barWidth, 3.6);
        x += postnetPitch;
    }
    w = x + firstBarX;
    h = postnetHeight;
}

Barcode *BarcodePostnet5::create() { return new BarcodePostnet5; }
bool BarcodePostnet5::digitCountValid(int count) { return count == 5; }

Barcode *BarcodePostnet9::create() { return new BarcodePostnet9; }
bool BarcodePostnet9::digitCountValid(int count) { return count == 9; }

Barcode *BarcodePostnet11::create() { return new BarcodePostnet11; }
bool BarcodePostnet11::digitCountValid(int count) { return count == 11; }

Barcode *BarcodeCepnet::create() { return new BarcodeCepnet; }
bool BarcodeCepnet::digitCountValid(int count) { return count == 8; }

Barcode *BarcodeOnecode::create() { return new BarcodeOnecode; }

bool BarcodeOnecode::validate(const std::string &rawData)
{
    const std::size_t n = rawData.size();
    if (n != 20 && n != 25 && n != 29 && n != 31)
        return false;
    for (char c : rawData)
        if (c < '0' || c > '9')
            return false;
    // The second digit is packed in base 5 by encode(), so a value above 4 would run into the
    // digit before it.
    return rawData[1] <= '4';
}

// Checks only the minimum length and otherwise relies on the rules of validate(): digits only,
// second digit at most 4, and a known routing length.
std::string BarcodeOnecode::encode(const std::string &preparedData)
{
    if (preparedData.size() < 20)
        return std::string();
    const std::string tracking = preparedData.substr(0, 20);
    const std::string routing = preparedData.substr(20);

    Uint128 value = 0;
    for (char c : routing)
        value = value * 10 + Uint128(c - '0');
    // The offsets give each routing length its own range, so leading zeros are not lost: no
    // routing is 0, "00000" becomes 1, nine digits start at 100001 and eleven at 1000100001.
    if (routing.size() == 5)
        value += 1;
    else if (routing.size() == 9)
        value += 1 + 100000;
    else if (routing.size() == 11)
        value += 1 + 100000 + 1000000000ULL;

    value = value * 10 + Uint128(tracking[0] - '0');
    value = value * 5 + Uint128(tracking[1] - '0');
    for (int i = 2; i < 20; ++i)
        value = value * 10 + Uint128(tracking[std::size_t(i)] - '0');

    // Must be computed before the divisions below consume the value.
    const int fcs = frameCheckSequence(value);

    int codewords[10];
    codewords[9] = int(value % 636);
    value /= 636;
    for (int i = 8; i >= 1; --i) {
        codewords[i] = int(value % 1365);
        value /= 1365;
    }
    codewords[0] = int(value);
    // Doubling gives even numbers up to 1270, still inside the 1365-entry table.
    codewords[9] *= 2;
    // The first codeword is at most 658 before this step, so adding 659 marks checksum bit 10
    // without ambiguity and stays within the table.
    if (fcs & 0x400)
        codewords[0] += 659;

    const int *table = characterTable();
    int characters[10];
    for (int i = 0; i < 10; ++i) {
        characters[i] = table[codewords[i]];
        // Checksum bits 0 to 9 each invert one character. The mask drops the high bits that ~
        // sets, leaving 13.
        if (fcs & (1 << i))
            characters[i] = ~characters[i] & 0x1FFF;
    }

    std::string coded;
    for (const auto &bar : barTable) {
        const bool descender = characters[bar[0]] & (1 << bar[1]);
        const bool ascender = characters[bar[2]] & (1 << bar[3]);
        coded += descender ? (ascender ? 'F' : 'D') : (ascender ? 'A' : 'T');
    }
    return coded;
}

// Four bar shapes come from two tops and two bottoms: F spans 2.016 to 12.456, A stops at 8.964, D
// starts at 5.508, and the default bar covers only the shared middle.
void BarcodeOnecode::layOut(const std::string &codedData, const std::string &, const std::string &,
                            double &w, double &h)
{
    double x = firstBarX;
    for (char c : codedData) {
        switch (c) {
        case 'F': addLine(x, 2.016, barWidth, 10.44); break;
        case 'A': addLine(x, 2.016, barWidth, 6.948); break;
        case 'D': addLine(x, 5.508, barWidth, 6.948); break;
        default: addLine(x, 5.508, barWidth, 3.456); break;
        }
        x += onecodePitch;
    }
    w = x + firstBarX;
    h = onecodeHeight;
}

} // namespace gvbarcode
