#pragma once

#include "kernel/geometry/gvpcolor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// The value table a chart shape is filled from: rows x columns values
// stored column by column, with row and column texts, a colour per column
// and the titles and value range of the axes.
class CGVPChartData
{
public:
    // Columns first.
    CGVPChartData(qint16 cols = 0, qint16 rows = 0);

    // An index past the end gives the last entry.
    GVPColor GetColColor(int i) const;
    QString GetRowText(short i) const;
    QString GetColText(short i) const;
    // Ignored for a column outside the table.
    void SetColColor(int col, const GVPColor& color);

    // The value of row r in column c is m_values[c * m_nRows + r].
    double Value(int row, int col) const;

    qint16 m_nRows = 0;
    qint16 m_nCols = 0;
    QString m_strTitle;
    QString m_strSubTitle;
    QString m_strXAxisTitle;
    QString m_strYAxisTitle;
    double m_dYMin = 0;
    double m_dYMax = 100;
    QVector<double> m_values;
    QVector<GVPColor> m_colColors;
    QStringList m_rowTexts;
    QStringList m_colTexts;
};
