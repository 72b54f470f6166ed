#pragma once

#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>

// Helpers of the table tests: a grid written as text, and a small command
// language that changes a model.
namespace tablegrid {

// Rows joined by '|', cells by ' ': '.' a plain cell, 'm' a merged one,
// "CxR" an origin spanning C columns and R rows, '-' a missing cell.
inline QString render(const GVXTableModel& m)
{
    QStringList rows;
    for (int r = 0; r < m.getRowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m.getColumnCount(); ++c) {
            const GVPCell* cell = m.getGVPCell(c, r);
            if (!cell)
                cells << QStringLiteral("-");
            else if (cell->isMerged())
                cells << QStringLiteral("m");
            else if (cell->getColumnSpan() == 1 && cell->getRowSpan() == 1)
                cells << QStringLiteral(".");
            else
                cells << QStringLiteral("%1x%2").arg(cell->getColumnSpan()).arg(cell->getRowSpan());
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows.join(QLatin1Char('|'));
}

// Commands separated by ';': "m c r cs rs" model merge, "M l t r b" cursor
// merge, "s l t r b cols rows" cursor split, "ir i n", "ic i n", "rr i n",
// "rc i n", "o" optimize.
inline void run(GVXTableModel& m, const QString& commands)
{
    for (const QString& command : commands.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList w = command.simplified().split(QLatin1Char(' '));
        auto n = [&w](int i) { return w.value(i).toInt(); };
        const QString op = w.value(0);
        if (op == QLatin1String("m")) {
            m.merge(n(1), n(2), n(3), n(4));
        } else if (op == QLatin1String("M")) {
            std::unique_ptr<GVPCellCursor> cursor(m.createCursorByRangeNew(n(1), n(2), n(3), n(4)));
            if (cursor->isMergeable())
                cursor->merge();
        } else if (op == QLatin1String("s")) {
            std::unique_ptr<GVPCellCursor> cursor(m.createCursorByRangeNew(n(1), n(2), n(3), n(4)));
            cursor->split(n(5), n(6));
        } else if (op == QLatin1String("ir")) {
            m.insertRows(n(1), n(2));
        } else if (op == QLatin1String("ic")) {
            m.insertColumns(n(1), n(2));
        } else if (op == QLatin1String("rr")) {
            m.removeRows(n(1), n(2));
        } else if (op == QLatin1String("rc")) {
            m.removeColumns(n(1), n(2));
        } else if (op == QLatin1String("o")) {
            m.optimize();
        }
    }
}

// Empty when every grid position holds its own cell and every merged cell
// lies in exactly one origin's area; else what is wrong.
inline QString checkGrid(const GVXTableModel& m)
{
    QSet<const GVPCell*> seen;
    QVector<QVector<int>> cover(m.getRowCount(), QVector<int>(m.getColumnCount(), 0));
    for (int r = 0; r < m.getRowCount(); ++r) {
        for (int c = 0; c < m.getColumnCount(); ++c) {
            const GVPCell* cell = m.getGVPCell(c, r);
            if (!cell)
                return QStringLiteral("no cell at %1,%2").arg(c).arg(r);
            if (seen.contains(cell))
                return QStringLiteral("cell at %1,%2 also elsewhere").arg(c).arg(r);
            seen.insert(cell);
            if (cell->isMerged())
                continue;
            if (cell->getColumnSpan() < 1 || cell->getRowSpan() < 1)
                return QStringLiteral("origin %1,%2 has span %3x%4")
                    .arg(c).arg(r).arg(cell->getColumnSpan()).arg(cell->getRowSpan());
            for (int y = r; y < r + cell->getRowSpan() && y < m.getRowCount(); ++y)
                for (int x = c; x < c + cell->getColumnSpan() && x < m.getColumnCount(); ++x)
                    if (x != c || y != r)
                        ++cover[y][x];
        }
    }
    for (int r = 0; r < m.getRowCount(); ++r) {
        for (int c = 0; c < m.getColumnCount(); ++c) {
            const bool merged = m.getGVPCell(c, r)->isMerged();
            if (merged && cover[r][c] != 1)
                return QStringLiteral("merged cell %1,%2 lies in %3 areas").arg(c).arg(r).arg(cover[r][c]);
            if (!merged && cover[r][c] != 0)
                return QStringLiteral("plain cell %1,%2 lies in an area").arg(c).arg(r);
        }
    }
    return QString();
}

} // namespace tablegrid
