/*
 * Turns text into the bars of Code 39 and its full-ASCII variant. A character's index in the
 * alphabet selects a nine-element pattern; encode joins the patterns into one string of element
 * letters, and layOut walks it, drawing bars and stepping over spaces. The extended class reuses
 * both and changes only the stages around them: it rewrites each character as one or two plain
 * Code 39 characters and displays the text as typed. Text must have passed validate, because
 * layOut derives the width from the character count while encode skips unknown characters.
 */
#include "gvbarcodecode39.h"

#include <algorithm>
#include <cstring>

namespace gvbarcode {

namespace {

// A character's position is its value: it indexes patterns and feeds the check sum, so the two
// tables must keep the same order.
const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Bars and spaces from the left: N/n narrow bar/space, W/w wide bar/space.
const char *const patterns[43] = {
    "NnNwWnWnN", "WnNwNnNnW", "NnWwNnNnW", "WnWwNnNnN", "NnNwWnNnW", // 0-4
    "WnNwWnNnN", "NnWwWnNnN", "NnNwNnWnW", "WnNwNnWnN", "NnWwNnWnN", // 5-9
    "WnNnNwNnW", "NnWnNwNnW", "WnWnNwNnN", "NnNnWwNnW", "WnNnWwNnN", // A-E
    "NnWnWwNnN", "NnNnNwWnW", "WnNnNwWnN", "NnWnNwWnN", "NnNnWwWnN", // F-J
    "WnNnNnNwW", "NnWnNnNwW", "WnWnNnNwN", "NnNnWnNwW", "WnNnWnNwN", // K-O
    "NnWnWnNwN", "NnNnNnWwW", "WnNnNnWwN", "NnWnNnWwN", "NnNnWnWwN", // P-T
    "WwNnNnNnW", "NwWnNnNnW", "WwWnNnNnN", "NwNnWnNnW", "WwNnWnNnN", // U-Y
    "NwWnWnNnN", "NwNnNnWnW", "WwNnNnWnN", "NwWnNnWnN", "NwNwNwNnN", // Z - . space $
    "NwNwNnNwN", "NwNnNwNwN", "NnNwNwNwN",                          // / + %
};
// Frames the symbol at both ends and is conventionally written as an asterisk. The asterisk is not
// in the alphabet, so data cannot contain it.
const char startStop[] = "NwNnWnWnN";

// Full-ASCII texts of the codes 0 to 127. The signs that shift ($ % + /)
// take pairs of their own, so that "$A" is not read back as a control code.
const char *const fullAscii[128] = {
    "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N", "$O",
    "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C", "%D", "%E",
    " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L", "-",  ".",  "/O",
    "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F", "%G", "%H", "%I", "%J",
    "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",  "K",  "L",  "M",  "N",  "O",
    "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",  "Z",  "%K", "%L", "%M", "%N", "%O",
    "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H", "+I", "+J", "+K", "+L", "+M", "+N", "+O",
    "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W", "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
};

const double narrowWidth = 0.54;
const double wideFactor = 2.5;
// Each character has six narrow and three wide elements, 6 + 3 * 2.5 = 13.5, so a change of
// wideFactor must be carried over here.
const double charWidth = 13.5; // narrow widths
const double quietZone = 10 * narrowWidth;
const double textAreaHeight = 12;
const double textSize = 8;
const double minBarHeight = 14.1732;

char toUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int valueOf(char c)
{
    c = toUpper(c);
    // strchr also finds the terminating zero and would give index 43, one past the last pattern.
    if (c == 0)
        return -1;
    const char *p = std::strchr(alphabet, c);
    return p ? int(p - alphabet) : -1;
}

} // namespace

Barcode *BarcodeCode39::create() { return new BarcodeCode39; }

bool BarcodeCode39::validate(const std::string &rawData)
{
    return std::all_of(rawData.begin(), rawData.end(), [](char c) { return valueOf(c) >= 0; });
}

std::string BarcodeCode39::encode(const std::string &preparedData)
{
    std::string coded = startStop;
    // 'i' is the narrow gap that separates characters; none follows the final stop pattern.
    coded += 'i';
    int sum = 0;
    for (char c : preparedData) {
        const int v = valueOf(c);
        if (v < 0)
            continue;
        coded += patterns[v];
        coded += 'i';
        sum += v;
    }
    if (checksum()) {
        // The remainder is itself a character value: "AB" sums to 10 + 11 = 21, which adds an L.
        coded += patterns[sum % 43];
        coded += 'i';
    }
    coded += startStop;
    return coded;
}

std::string BarcodeCode39::makeDisplayText(const std::string &rawData)
{
    std::string text = rawData;
    // valueOf folds lower case into capitals, so the printed text does the same to match the bars.
    std::transform(text.begin(), text.end(), text.begin(), toUpper);
    return text;
}

void BarcodeCode39::layOut(const std::string &codedData, const std::string &displayText,
                           const std::string &preparedData, double &w, double &h)
{
    const double n = double(preparedData.size());
    // Counts the data characters plus start, stop and any check character, with one gap between
    // neighbours. "A" without a check takes 3 * 13.5 * 0.54 + 2 * 0.54 = 22.95 points.
    double dataWidth = checksum() ? (n + 3) * charWidth * narrowWidth + (n + 2) * narrowWidth
                                  : (n + 2) * charWidth * narrowWidth + (n + 1) * narrowWidth;
    double scale = 1;
    double quiet = quietZone;
    double textArea = textAreaHeight;
    double size = textSize;
    // never narrower than the natural width
    if (w != 0 && w / (dataWidth + 2 * quietZone) >= 1) {
        // Quiet zones, text and bars grow together. "A" is naturally 22.95 + 2 * 5.4 = 33.75 wide,
        // so a request of 67.5 gives a scale of 2.
        scale = w / (dataWidth + 2 * quietZone);
        dataWidth *= scale;
        quiet = quietZone * scale;
        textArea = textAreaHeight * scale;
        size = textSize * scale;
    }
    double barHeight = showText() ? h - textArea : h;
    // With the default h of 0 the line above yields zero or less, so this floor sets the height:
    // 15% of the bar width, but at least minBarHeight.
    barHeight = std::max(barHeight, std::max(0.15 * dataWidth, minBarHeight));
    quiet = std::max(quiet, quietZone);

    const double narrow = narrowWidth * scale;
    const double wide = wideFactor * narrowWidth * scale;
    double x = quiet;
    for (char c : codedData) {
        switch (c) {
        case 'N': addLine(x, 0, narrow, barHeight); x += narrow; break;
        case 'W': addLine(x, 0, wide, barHeight); x += wide; break;
        case 'n': case 'i': x += narrow; break;
        case 'w': x += wide; break;
        default: break;
        }
    }
    if (showText())
        addText(quiet + dataWidth / 2, barHeight + (0.7 * size + textArea) / 2, size, "*" + displayText + "*");
    w = 2 * quiet + dataWidth;
    h = showText() ? barHeight + textArea : barHeight;
}

Barcode *BarcodeCode39Ext::create() { return new BarcodeCode39Ext; }

bool BarcodeCode39Ext::validate(const std::string &rawData)
{
    // Where char is signed, bytes from 128 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(rawData.begin(), rawData.end(), [](char c) { return (unsigned char)c < 128; });
}

std::string BarcodeCode39Ext::prepareData(const std::string &rawData)
{
    // The result can be longer than the input: "a$" becomes "+A/D".
    std::string prepared;
    for (char c : rawData)
        prepared += fullAscii[(unsigned char)c & 0x7F];
    return prepared;
}

// Replaces the parent's capitalising version, because the pairs preserve lower case.
std::string BarcodeCode39Ext::makeDisplayText(const std::string &rawData) { return rawData; }

} // namespace gvbarcode
