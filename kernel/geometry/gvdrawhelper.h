#ifndef GVDRAWHELPER_H
#define GVDRAWHELPER_H

#include <QtCore/QtGlobal>

class QString;
class QStringList;
class QTextCodec;

// Static helpers of the kernel: rounding, text files and page files.
class CGVDrawHelper
{
public:
    // Half away from zero to a signed 32-bit integer.
    static int RoundValue(double v);

    // Replaces the file's contents; false when it cannot be opened or the
    // text is not written completely.
    static bool writeString(const QString& rFileName, const QString& rText, QTextCodec* pCodec);
    // The whole file, or the empty text when it cannot be opened.
    static QString readString(const QString& rFileName, QTextCodec* pCodec);

    // Appends the page names (file names without ".pvg") of the project.
    static void GetAllPages(QStringList& rNames);
    static int getMaxDrawPageNum(const QStringList& rNames, const QString& rPrefix);
};

#endif // GVDRAWHELPER_H
