/*
 * Turns the digits of a UPC-A or EAN-13 code into element widths and lays out the bars and the
 * printed digits. The steps depend on their order: prepareData stores the leading digit that
 * encode reads, and encode stores the check digit that makeDisplayText appends before layOut
 * places the text. UPC-A is encoded as an EAN-13 with leading digit 0, so both kinds share the
 * encoder and differ in digit count, text grouping and the reach of the long outer bars. The coded
 * string holds bar and space widths in turn, starting with a bar.
 */
#include "gvbarcodeupc.h"

#include <algorithm>

namespace gvbarcode {

namespace {

// Number set A (odd parity): space, bar, space, bar; set B is set A reversed.
const char *const setA[10] = {"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
// In both sets the four widths of a digit add up to 7 modules, which layOut relies on when it
// computes the symbol width.
const char *const setB[10] = {"1123", "1222", "2212", "1141", "2311", "1321", "4111", "2131", "3121", "2113"};

// Number set of the six left digits, by the leading digit.
const char *const parity[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

const double moduleWidth = 0.72;
const int quietModules = 9;
const double textAreaHeight = 11;
const double largeTextSize = 7;

std::string digitsOf(const std::string &data)
{
    std::string digits;
    for (char c : data)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

} // namespace

// Spaces are skipped and not counted, so "0 12345 67890" passes for UPC-A with 11 digits; a hyphen
// or an already appended check digit makes the data invalid.
bool BarcodeUpcBase::validate(const std::string &rawData)
{
    int count = 0;
    for (char c : rawData) {
        if (c >= '0' && c <= '9')
            ++count;
        else if (c != ' ')
            return false;
    }
    return digitCountValid(count);
}

std::string BarcodeUpcBase::encode(const std::string &preparedData)
{
    std::string coded = "111";
    int d[11] = {};
    for (int i = 0; i < 11 && i < int(preparedData.size()); ++i)
        d[i] = preparedData[std::size_t(i)] - '0';
    const char *row = parity[m_firstDigitValue % 10];
    for (int i = 0; i < 6; ++i)
        coded += row[i] == 'A' ? setA[d[i]] : setB[d[i]];
    // The centre guard has five elements, an odd number, so the digits after it start with a bar
    // and the set A widths come out with bars and spaces swapped.
    coded += "11111";
    for (int i = 6; i < 11; ++i)
        coded += setA[d[i]];
    const int oddSum = m_firstDigitValue + d[1] + d[3] + d[5] + d[7] + d[9];
    const int evenSum = d[0] + d[2] + d[4] + d[6] + d[8] + d[10];
    const int c = (oddSum + 3 * evenSum) % 10;
    // For the EAN-13 data 123456789012 oddSum is 26 with the leading 1 included, evenSum is 22, 26
    // + 66 = 92 leaves 2, and the check digit is 8.
    m_checkDigitValue = c == 0 ? 0 : 10 - c;
    coded += setA[m_checkDigitValue];
    // the final zero-width space completes the last bar-and-space pair
    coded += "1110";
    return coded;
}

std::string BarcodeUpcBase::makeDisplayText(const std::string &rawData)
{
    if (!showText())
        return std::string();
    return digitsOf(rawData) + char('0' + m_checkDigitValue);
}

void BarcodeUpcBase::layOut(const std::string &codedData, const std::string &displayText,
                            const std::string &preparedData, double &w, double &h)
{
    const int n = int(preparedData.size());
    const int symbolModules = 7 * (n + 1) + 11;
    const int totalModules = symbolModules + 2 * quietModules;
    double scale = 1;
    double m = moduleWidth;
    double q = quietModules * moduleWidth;
    double width = totalModules * moduleWidth;
    // A requested width can enlarge the symbol but not shrink it: 11 prepared digits give 95 + 18
    // = 113 modules, 81.36 wide at scale 1, and a smaller w is ignored.
    if (w != 0 && w / (totalModules * moduleWidth) >= 1) {
        scale = w / (totalModules * moduleWidth);
        m = moduleWidth * scale;
        width = totalModules * m;
        q = quietModules * m;
    }
    const double textArea = showText() ? textAreaHeight * scale : 0;
    const double barHeight = std::max(width / 2, h - textArea);
    const double longHeight = barHeight + textArea / 2;

    const int half = symbolModules / 2;
    int p = 0;
    for (std::size_t i = 0; i + 1 < codedData.size(); i += 2) {
        const int bar = codedData[i] - '0';
        const int space = codedData[i + 1] - '0';
        // p is the module at which the bar starts. With 95 modules half is 47, so the centre
        // guard's bars at 46 and 48 are long.
        const bool isLong = p <= m_endBarModules || (p >= half - 1 && p <= half + 1)
            || p >= symbolModules - m_endBarModules;
        addLine(q + p * m, 0, bar * m, isLong ? longHeight : barHeight);
        p += bar + space;
    }
    if (showText()) {
        const double large = largeTextSize * scale;
        const double small = 0.75 * large;
        const double s = symbolModules;
        const double endHalf = m_endBarModules / 2.0;
        layOutText(displayText, large, small, q + m * (s / 4 + endHalf - 0.75), q + m * (3 * s / 4 - endHalf + 0.75),
                   longHeight + large / 4, q / 2, 1.5 * q + s * m, longHeight + small / 4);
    }
    w = width;
    h = textArea + barHeight;
}

Barcode *BarcodeUpcA::create() { return new BarcodeUpcA; }

bool BarcodeUpcA::digitCountValid(int count) { return count == 11; }

std::string BarcodeUpcA::prepareData(const std::string &rawData)
{
    m_firstDigitValue = 0;
    return digitsOf(rawData);
}

void BarcodeUpcA::layOutText(const std::string &displayText, double largeSize, double smallSize,
                             double leftGroupX, double rightGroupX, double groupY,
                             double leftSingleX, double rightSingleX, double singleY)
{
    // The text is cut into 1, 5, 5 and 1 digits, so a shorter one, such as the empty text, must
    // not reach substr.
    if (displayText.size() < 12)
        return;
    addText(leftSingleX, singleY, smallSize, displayText.substr(0, 1));
    addText(leftGroupX, groupY, largeSize, displayText.substr(1, 5));
    addText(rightGroupX, groupY, largeSize, displayText.substr(6, 5));
    addText(rightSingleX, singleY, smallSize, displayText.substr(11, 1));
}

Barcode *BarcodeEan13::create() { return new BarcodeEan13; }

bool BarcodeEan13::digitCountValid(int count) { return count == 12; }

// The leading digit gets no bars of its own: encode expresses it through the parity row it
// selects, and the remaining 11 digits are encoded.
std::string BarcodeEan13::prepareData(const std::string &rawData)
{
    const std::string digits = digitsOf(rawData);
    m_firstDigitValue = digits.empty() ? 0 : digits[0] - '0';
    return digits.empty() ? digits : digits.substr(1);
}

void BarcodeEan13::layOutText(const std::string &displayText, double largeSize, double smallSize,
                              double leftGroupX, double rightGroupX, double groupY,
                              double leftSingleX, double, double singleY)
{
    if (displayText.size() < 13)
        return;
    addText(leftSingleX, singleY, smallSize, displayText.substr(0, 1));
    addText(leftGroupX, groupY, largeSize, displayText.substr(1, 6));
    addText(rightGroupX, groupY, largeSize, displayText.substr(7, 6));
}

} // namespace gvbarcode
