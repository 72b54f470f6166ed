#ifndef PARSER_HMITOOLS_H
#define PARSER_HMITOOLS_H

#include <string>
#include <vector>

// Text and number helpers shared by the parts of the expression parser.
// Texts are 8-bit Latin-1; only ' ' counts as a space.
namespace HMITools
{
double generateNaN();
// The parser's NaN: the quiet NaN with every bit but the sign set. Each
// source unit holds its own copy, so it is set before that unit's statics.
static const double NaN = generateNaN();

void removeSpaces(const std::string &in, std::vector<unsigned> &positions, std::string &out);
void parseString(const std::string &text, const char &separator, std::vector<std::string> &pieces);
bool isOnlyNum(const std::string &text, const char &decimalPoint);
bool isStrBegin(const char *a, const char *b, unsigned lengthOfA, unsigned n);
bool findSubStr(const std::string &text, const std::string &sub, unsigned &pos);
void replaceSubStr(std::string &text, const std::string &what, const std::string &with);
bool findCharPos(const std::string &text, unsigned from, const char &ch, unsigned &pos);
std::string longToS(long value);
std::string doubleToS(double x, const char &decimalPoint, unsigned n);

int registerCOMObject(const char *);
int unregisterCOMObject(const char *);
int registerTypeLib(const char *);
int unregisterTypeLib(const char *);
}

char *myitoa(int value, char *buffer, int size);
std::string HMIUnicodeToANSI(const wchar_t *text);
std::wstring HMIANSIToUnicode(const char *text);

// Kept for the callers of the file search; it never finds a file.
class GVSearchFile
{
public:
    static void search(const std::vector<std::string> &dirs, const std::vector<std::string> &patterns,
                       std::vector<std::string> &result);
    static void search(const char *dir, const std::vector<std::string> &patterns,
                       std::vector<std::string> &result);
    static void search(const char *dir, const char *pattern, std::vector<std::string> &result);
};

#endif
