/*
 * Gives tests the rows of one kind from a table of blank-separated fields, with the leading kind
 * word taken off.
 */
#ifndef YPLORACLE_H
#define YPLORACLE_H

// Reads the exact-arithmetic table written by yplfraction_oracle.py.

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

inline QList<QStringList> ReadOracle(const QString& rKind)
{
    QList<QStringList> aRows;
    QFile aFile(QStringLiteral(GV_TEST_DATA_DIR "/yplfraction_oracle.txt"));
    // A table that cannot be opened gives an empty list, just like a kind that has no rows.
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return aRows;
    QTextStream aIn(&aFile);
    while (!aIn.atEnd()) {
        const QStringList aFields = aIn.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (aFields.size() > 1 && aFields.first() == rKind)
            aRows.append(aFields.mid(1));
    }
    return aRows;
}

#endif // YPLORACLE_H
