// The shape host's operations on particular kinds of shape: tables, list
// widgets, business charts, the history report, pictures and players.
#include "Vantor/script/hmishapecomphost.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "kernel/shapes/gvimageshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/controls/gvmediashapes.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/hmiareachartshape.h"
#include "shapes/hmi/hmichartshape.h"
#include "shapes/hmi/hmihorizchartshape.h"
#include "shapes/hmi/hmihorzbarchartshape.h"
#include "shapes/hmi/hmihorzpercentchartshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmilinechartshape.h"
#include "shapes/hmi/hmipiechartshape.h"
#include "shapes/hmi/hmisplinechartshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "shapes/hmi/hmivertbarchartshape.h"
#include "shapes/hmi/hmivertpercentchartshape.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QHeaderView>
#include <QMediaPlayer>
#include <QMovie>
#include <QScrollBar>
#include <QTableWidget>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace
{
// Gives the shape as the asked kind, or null when there is no shape or it is of another kind.
// Callers pass Shape() straight in and test just the result, so the null check here covers them.
// The static_cast is valid only because IsA has matched the class first.
template <class Shape>
Shape *As(CGVDrawShape *shape)
{
    return shape && shape->IsA(&Shape::CreateType) ? static_cast<Shape *>(shape) : nullptr;
}

QTableWidget *ListOf(CGVDrawShape *shape)
{
    CHMITableWidgetShape *list = As<CHMITableWidgetShape>(shape);
    return list ? list->Table() : nullptr;
}

// Row and column count from zero, so a table of 3 rows accepts 0 to 2. The test runs on the
// script's long values, before callers narrow them to int; narrowing first could turn a huge
// number into a valid index.
bool InTable(const QTableWidget *table, long row, long col)
{
    return row >= 0 && row < table->rowCount() && col >= 0 && col < table->columnCount();
}

template <class Chart>
bool GenChartAs(CGVDrawShape *shape, CGVPChartData *data)
{
    Chart *chart = As<Chart>(shape);
    if (chart)
        chart->GenChart(data);
    return chart != nullptr;
}

// The ten business charts rebuild themselves from the table.
bool GenBusinessChart(CGVDrawShape *shape, CGVPChartData *data)
{
    // The chain stops at the first kind that matches, so at most one GenChart runs. A new kind of
    // chart that none of these matches is passed over by UpdateSimpleChart until it gets its own
    // link here.
    return GenChartAs<CHMIChartShape>(shape, data) || GenChartAs<CHMIHorizChartShape>(shape, data) ||
           GenChartAs<CHMIHorzBarChartShape>(shape, data) || GenChartAs<CHMIVertPercentChartShape>(shape, data) ||
           GenChartAs<CHMIVertBarChartShape>(shape, data) || GenChartAs<CHMIHorzPercentChartShape>(shape, data) ||
           GenChartAs<CHMILineChartShape>(shape, data) || GenChartAs<CHMISplineChartShape>(shape, data) ||
           GenChartAs<CHMIPieChartShape>(shape, data) || GenChartAs<CHMIAreaChartShape>(shape, data);
}

QString Rgb(const QColor &c)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// The C library's two-decimal form, whatever the locale.
QString TwoDecimals(double value)
{
    // The largest double prints 309 digits before the point; with sign, point, two decimals and
    // the end mark that makes 314 characters, so 512 holds every value.
    char buffer[512];
    // snprintf takes its decimal mark from the C locale in force, so 3.14159 may come out as 3,14.
    // The replace below turns that into 3.14 and leaves a point as it is.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return QString::fromLatin1(buffer).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Shows the chart data in the list: headings first, then colours, then one cell per value. The
// shape's background colour goes to headers and scroll bars, its pattern colour to the cells, its
// font colour to the text. Old cells are dropped on each call, so text a script wrote with
// ListSetItemText is lost.
void FillList(QTableWidget *table, const CGVDrawShape &shape, const CGVPChartData &data)
{
    const int rows = data.m_nRows;
    const int cols = data.m_nCols;
    table->clearContents();
    table->setColumnCount(cols);
    QFont headerFont;
    headerFont.setPointSize(14);
    headerFont.setWeight(75);
    const QColor back = UToCr(shape.GetBkColor());
    const QColor font = UToCr(shape.GetFontColor());
    const QColor pattern = UToCr(shape.GetPatternColor());
    for (int c = 0; c < cols; ++c) {
        // value() gives an empty string past the end of the list, so a short m_colTexts is no
        // error. Untitled columns are numbered from zero: the first reads Column 0.
        QString text = data.m_colTexts.value(c);
        if (text.isEmpty())
            text = QStringLiteral("Column ") + QString::number(c);
        auto *item = new QTableWidgetItem(text);
        item->setData(Qt::FontRole, headerFont);
        item->setData(Qt::ForegroundRole, font);
        item->setFlags(Qt::ItemIsEnabled);
        // The table takes ownership of the item and deletes the heading it replaces, so nothing is
        // freed here.
        table->setHorizontalHeaderItem(c, item);
        table->horizontalHeader()->setStretchLastSection(true);
    }
    if (rows < 1)
        return;
    const QString b = Rgb(back);
    const QString p = Rgb(pattern);
    table->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:") + b + QStringLiteral(";}"));
    table->verticalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:") + b + QStringLiteral(";}"));
    table->horizontalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::horizontal{background:") + b +
                                                QStringLiteral(";}"));
    table->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar::vertical{background:") + b +
                                              QStringLiteral(";}"));
    table->setStyleSheet(QStringLiteral("QTableWidget{background-color:") + p +
                         QStringLiteral(";border:none;} QTableCornerButton::section{background:") + b +
                         QStringLiteral(";}"));
    // The rows must exist before the cells are set, because setItem does not add any.
    table->setRowCount(rows);
    const QFont cellFont(QStringLiteral("Helvetica"));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            auto *item = new QTableWidgetItem(TwoDecimals(data.Value(r, c)));
            item->setData(Qt::BackgroundRole, pattern);
            item->setData(Qt::ForegroundRole, font);
            item->setData(Qt::FontRole, cellFont);
            table->setItem(r, c, item);
        }
    }
}

CHMIGifWidgetShape *AsGif(CGVDrawShape *shape)
{
    return As<CHMIGifWidgetShape>(shape);
}

CHMIMediaWidgetShape *AsVideo(CGVDrawShape *shape)
{
    return As<CHMIMediaWidgetShape>(shape);
}
}

// ---- table shapes ----

#define GV_TABLE_OR_RETURN(...)                                \
    GVXNewTableShape *table = As<GVXNewTableShape>(Shape());   \
    if (!table)                                                \
        return __VA_ARGS__;

// Columns come before rows in these table calls, while the list and chart calls take the row
// first. The arguments are passed on unchecked, so the range rules are those of the table shape.
void CHMIShapeCompHost::TableMergeRange(short FirstCol, short FirstRow, short LastCol, short LastRow)
{
    // Declares table from the current shape and leaves the method if it is another kind, so such a
    // call has no effect. Methods with a result pass their empty answer to the macro: 0 for
    // counts, an empty string for text.
    GV_TABLE_OR_RETURN()
    table->MergeRange(FirstCol, FirstRow, LastCol, LastRow);
    // Merging and TableInit refresh the control here; the insert, delete and cell methods below
    // pass on the change without an UpdateControl of their own.
    table->UpdateControl();
}

void CHMIShapeCompHost::TableInit(short nColumns, short nRows)
{
    GV_TABLE_OR_RETURN()
    table->init(nColumns, nRows);
    table->UpdateControl();
}

short CHMIShapeCompHost::TableGetRowCount()
{
    GV_TABLE_OR_RETURN(0)
    return short(table->GetRows());
}

short CHMIShapeCompHost::TableGetColCount()
{
    GV_TABLE_OR_RETURN(0)
    return short(table->GetColumns());
}

void CHMIShapeCompHost::TableInsertRowCol(short nCol, short nRow, short nNumber, bool bInsertRow)
{
    GV_TABLE_OR_RETURN()
    table->InsertRowCol(nCol, nRow, nNumber, bInsertRow ? 1 : 0);
}

void CHMIShapeCompHost::TableDeleteRowCol(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bDelRow)
{
    GV_TABLE_OR_RETURN()
    table->DeleteRowCol(nFirstCol, nFirstRow, nLastCol, nLastRow, bDelRow ? 1 : 0);
}

void CHMIShapeCompHost::TableChangeCellBackColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                 const QColor &crBack)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellBackColor(nFirstCol, nFirstRow, nLastCol, nLastRow, ScriptColor(crBack));
}

void CHMIShapeCompHost::TableChangeCellPatternColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                    const QColor &crPattern)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellPatternColor(nFirstCol, nFirstRow, nLastCol, nLastRow, ScriptColor(crPattern));
}

void CHMIShapeCompHost::TableChangeCellFillType(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                short nFill)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFillType(nFirstCol, nFirstRow, nLastCol, nLastRow, nFill);
}

void CHMIShapeCompHost::TableChangeCellFontSize(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                short nFontSize)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFontSize(nFirstCol, nFirstRow, nLastCol, nLastRow, nFontSize);
}

void CHMIShapeCompHost::TableChangeCellFontColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                 const QColor &crFont)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFontColor(nFirstCol, nFirstRow, nLastCol, nLastRow, ScriptColor(crFont));
}

void CHMIShapeCompHost::TableChangeCellFontFaceName(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                    const QString &strFont)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFontFaceName(nFirstCol, nFirstRow, nLastCol, nLastRow, strFont);
}

void CHMIShapeCompHost::TableChangeCellFontBold(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                bool bBold)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFontBold(nFirstCol, nFirstRow, nLastCol, nLastRow, bBold ? 1 : 0);
}

void CHMIShapeCompHost::TableChangeCellFontItalic(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                                  bool bItalic)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellFontItalic(nFirstCol, nFirstRow, nLastCol, nLastRow, bItalic ? 1 : 0);
}

QString CHMIShapeCompHost::TableGetCellText(short nCol, short nRow)
{
    GV_TABLE_OR_RETURN(QString())
    return table->GetCellText(nCol, nRow);
}

void CHMIShapeCompHost::TableSetCellText(short nCol, short nRow, const QString &strText)
{
    GV_TABLE_OR_RETURN()
    table->SetCellText(nCol, nRow, strText);
}

QString CHMIShapeCompHost::TableGetChoiceText(short nCol, short nRow)
{
    GV_TABLE_OR_RETURN(QString())
    return table->GetChoiceText(nCol, nRow);
}

void CHMIShapeCompHost::TableSetChoiceText(short nCol, short nRow, const QString &strText)
{
    GV_TABLE_OR_RETURN()
    table->SetChoiceText(nCol, nRow, strText);
}

void CHMIShapeCompHost::TableSetCellImage(short nCol, short nRow, const QString &strImage)
{
    GV_TABLE_OR_RETURN()
    table->SetCellImage(nCol, nRow, strImage);
}

void CHMIShapeCompHost::TableSetTextHorzAlign(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                              short nAlign)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellTextHAlign(nFirstCol, nFirstRow, nLastCol, nLastRow, nAlign);
}

void CHMIShapeCompHost::TableSetTextVertAlign(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow,
                                              short nAlign)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellTextVAlign(nFirstCol, nFirstRow, nLastCol, nLastRow, nAlign);
}

void CHMIShapeCompHost::TableSetCellEditing(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, bool bAllow)
{
    GV_TABLE_OR_RETURN()
    table->ChangeCellTextEditing(nFirstCol, nFirstRow, nLastCol, nLastRow, bAllow ? 1 : 0);
}

#undef GV_TABLE_OR_RETURN

// ---- list (table widget) shapes ----

void CHMIShapeCompHost::RunSql(const QString &strSql)
{
    // The list reads through the history's read-only connection.
    if (CHMITableWidgetShape *list = As<CHMITableWidgetShape>(Shape()))
        list->RunSQL(strSql);
}

// Empties the cells but keeps the rows, so ListGetItemCount gives the same number afterwards.
// ListDeleteItem is the call that removes a row.
void CHMIShapeCompHost::ListDeleteAllItems()
{
    if (QTableWidget *table = ListOf(Shape()))
        table->clearContents();
}

void CHMIShapeCompHost::ListDeleteItem(long nItem)
{
    QTableWidget *table = ListOf(Shape());
    // Rows below move up by one, so a script that deletes several should go from the last to the
    // first: once row 2 is gone, the old row 3 is row 2.
    if (table && nItem >= 0 && nItem < table->rowCount())
        table->removeRow(int(nItem));
}

long CHMIShapeCompHost::ListGetItemCount()
{
    QTableWidget *table = ListOf(Shape());
    return table ? table->rowCount() : 0;
}

QString CHMIShapeCompHost::ListGetItemText(long nItem, long nSubItem)
{
    QTableWidget *table = ListOf(Shape());
    if (!table || !InTable(table, nItem, nSubItem))
        return QString();
    QTableWidgetItem *item = table->item(int(nItem), int(nSubItem));
    return item ? item->text() : QString();
}

void CHMIShapeCompHost::ListSetItemText(long nItem, long nSubItem, const QString &lpszText)
{
    QTableWidget *table = ListOf(Shape());
    if (!table || !InTable(table, nItem, nSubItem))
        return;
    // An existing item keeps its colours and font because just its text changes. A cell without
    // one gets a new item, which the table then owns.
    if (QTableWidgetItem *item = table->item(int(nItem), int(nSubItem)))
        item->setText(lpszText);
    else
        table->setItem(int(nItem), int(nSubItem), new QTableWidgetItem(lpszText));
}

long CHMIShapeCompHost::ListAddRow(const QString &lpszItem)
{
    QTableWidget *table = ListOf(Shape());
    if (!table)
        return 0;
    // The old count is the index of the new last row: with 3 rows, the text goes to index 3 and
    // the result is 4.
    const int row = table->rowCount();
    table->insertRow(row);
    if (table->columnCount() > 0)
        table->setItem(row, 0, new QTableWidgetItem(lpszItem));
    return table->rowCount();
}

long CHMIShapeCompHost::ListInsertItem(long nItem, const QString &lpszItem)
{
    QTableWidget *table = ListOf(Shape());
    // nItem may equal the row count, which appends. The result is the one-based place of the new
    // row, so inserting at 2 gives 3, and 0 is free to mean that nothing was inserted.
    if (!table || nItem < 0 || nItem > table->rowCount())
        return 0;
    table->insertRow(int(nItem));
    if (table->columnCount() > 0)
        table->setItem(int(nItem), 0, new QTableWidgetItem(lpszItem));
    return nItem + 1;
}

long CHMIShapeCompHost::ListGetCurSel()
{
    QTableWidget *table = ListOf(Shape());
    // Qt gives -1 when the list has no current row; 0 means the first row or a shape that is no
    // list.
    return table ? table->currentRow() : 0;
}

void CHMIShapeCompHost::ListInsertColumn(long, const QString &)
{
}

void CHMIShapeCompHost::ListDeleteColumn(long)
{
}

// ---- chart data ----

namespace
{
// The chart data belongs to the class, not to one host: ChartData() is static, so the setters
// below and UpdateSimpleChart work on the same table whichever host is called. Scripts fill it
// first and draw it last. It may be null, so each user tests it.
CGVPChartData *Buffer()
{
    return CHMIShapeCompHost::ChartData();
}

// Row and column have to be tested apart, because a row that is too large could still give an
// offset inside the array and land in the next column.
bool InBuffer(const CGVPChartData *data, int row, int col)
{
    return row >= 0 && row < data->m_nRows && col >= 0 && col < data->m_nCols;
}
}

void CHMIShapeCompHost::SetData(short nRow, short nCol, double dData)
{
    CGVPChartData *data = Buffer();
    // Values lie column after column. With 4 rows, row 1 of column 2 is at 2 * 4 + 1 = 9.
    if (data && InBuffer(data, nRow, nCol))
        data->m_values[nCol * data->m_nRows + nRow] = dData;
}

void CHMIShapeCompHost::SetMainTitle(const QString &str)
{
    if (CGVPChartData *data = Buffer())
        data->m_strTitle = str;
}

void CHMIShapeCompHost::SetSubTitle(const QString &str)
{
    if (CGVPChartData *data = Buffer())
        data->m_strSubTitle = str;
}

void CHMIShapeCompHost::SetColText(short nCol, const QString &str)
{
    CGVPChartData *data = Buffer();
    if (data && nCol >= 0 && nCol < data->m_colTexts.size())
        data->m_colTexts[nCol] = str;
}

void CHMIShapeCompHost::SetRowText(short nRow, const QString &str)
{
    CGVPChartData *data = Buffer();
    if (data && nRow >= 0 && nRow < data->m_rowTexts.size())
        data->m_rowTexts[nRow] = str;
}

void CHMIShapeCompHost::SetXAxisTitle(const QString &str)
{
    if (CGVPChartData *data = Buffer())
        data->m_strXAxisTitle = str;
}

void CHMIShapeCompHost::SetYAxisTitle(const QString &str)
{
    if (CGVPChartData *data = Buffer())
        data->m_strYAxisTitle = str;
}

void CHMIShapeCompHost::SetYRange(double nMin, double nMax)
{
    if (CGVPChartData *data = Buffer()) {
        data->m_dYMin = nMin;
        data->m_dYMax = nMax;
    }
}

void CHMIShapeCompHost::SetColColor(short nCol, const QColor &cr)
{
    if (CGVPChartData *data = Buffer())
        data->SetColColor(nCol, ScriptColor(cr));
}

void CHMIShapeCompHost::UpdateSimpleChart()
{
    CGVPChartData *data = Buffer();
    CGVDrawShape *shape = Shape();
    if (!data || !shape)
        return;
    // A chart is tried first; if one took the data, the control is refreshed and the list is left
    // out. A list is filled cell by cell and Qt repaints it, so no UpdateControl follows. Any
    // other shape ignores the call.
    if (GenBusinessChart(shape, data)) {
        shape->UpdateControl();
        return;
    }
    if (QTableWidget *table = ListOf(shape))
        FillList(table, *shape, *data);
}

// ---- report, pictures and media ----

void CHMIShapeCompHost::SetReportType(short nType)
{
    if (CHMIReportShape *report = As<CHMIReportShape>(Shape()))
        report->DoShow(nType);
}

// Shared by SetNormalImage and SetClickImage, with second choosing the click image. The kinds are
// tried in turn, and a shape that is none of them returns before the refresh.
void CHMIShapeCompHost::LoadPicture(const QString &name, bool second)
{
    CGVDrawShape *shape = Shape();
    // Each shape resolves the name inside the media folder and refuses the rest.
    if (CGVImageButtonShape *button = As<CGVImageButtonShape>(shape)) {
        second ? button->LoadClickImage(name) : button->LoadImage(name);
    } else if (CHMIImageLedShape *lamp = As<CHMIImageLedShape>(shape)) {
        second ? lamp->LoadClickImage(name) : lamp->LoadImage(name);
    } else if (CGVImageShape *picture = As<CGVImageShape>(shape)) {
        // A plain picture has one image, so second is ignored and both script calls set the same
        // file.
        picture->SetFileName(name);
    } else {
        return;
    }
    shape->UpdateControl();
}

void CHMIShapeCompHost::SetNormalImage(const QString &str)
{
    LoadPicture(str, false);
}

void CHMIShapeCompHost::SetClickImage(const QString &str)
{
    LoadPicture(str, true);
}

// Play, Stop, Paused and JumpToFrame share one pattern: an animation is tried first, then a video,
// and any other shape is ignored. The movie or player may be null even when the shape matches,
// hence the inner tests. Play also resumes after Paused.
void CHMIShapeCompHost::Play()
{
    CGVDrawShape *shape = Shape();
    if (CHMIGifWidgetShape *gif = AsGif(shape)) {
        if (QMovie *movie = gif->GetMovie())
            movie->start();
    } else if (CHMIMediaWidgetShape *video = AsVideo(shape)) {
        if (QMediaPlayer *player = video->GetMediaPlayer())
            player->play();
    }
}

void CHMIShapeCompHost::Stop()
{
    CGVDrawShape *shape = Shape();
    if (CHMIGifWidgetShape *gif = AsGif(shape)) {
        if (QMovie *movie = gif->GetMovie())
            movie->stop();
    } else if (CHMIMediaWidgetShape *video = AsVideo(shape)) {
        if (QMediaPlayer *player = video->GetMediaPlayer())
            player->stop();
    }
}

void CHMIShapeCompHost::Paused()
{
    CGVDrawShape *shape = Shape();
    if (CHMIGifWidgetShape *gif = AsGif(shape)) {
        if (QMovie *movie = gif->GetMovie())
            movie->setPaused(true);
    } else if (CHMIMediaWidgetShape *video = AsVideo(shape)) {
        if (QMediaPlayer *player = video->GetMediaPlayer())
            player->pause();
    }
}

void CHMIShapeCompHost::JumpToFrame(long nFrame)
{
    CGVDrawShape *shape = Shape();
    if (CHMIGifWidgetShape *gif = AsGif(shape)) {
        if (QMovie *movie = gif->GetMovie())
            movie->jumpToFrame(int(nFrame));
    } else if (CHMIMediaWidgetShape *video = AsVideo(shape)) {
        // For a video the number is a position in milliseconds, not a frame: 1500 jumps to one and
        // a half seconds.
        if (QMediaPlayer *player = video->GetMediaPlayer())
            player->setPosition(qint64(nFrame));
    }
}

void CHMIShapeCompHost::SetFileName(const QString &strFile)
{
    CGVDrawShape *shape = Shape();
    CHMIGifWidgetShape *gif = AsGif(shape);
    CHMIMediaWidgetShape *video = AsVideo(shape);
    if (!gif && !video)
        return;
    // Only a file inside the media folder.
    if (strFile.isEmpty() || strFile.split(QRegExp(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
        return;
    // By now no part of the name between slashes is two dots: a/../b.gif has been turned away,
    // while a..b.gif comes this far. SafeMediaPath gives the path to open; an empty answer leaves
    // the present file in place.
    const QString file = GVPageFolderProvider::SafeMediaPath(strFile);
    if (file.isEmpty())
        return;
    if (gif) {
        if (QMovie *movie = gif->GetMovie()) {
            // The state is read before stop, which would change it. A running animation goes on
            // with the new file; a paused or stopped one stays stopped until Play.
            const bool running = movie->state() == QMovie::Running;
            movie->stop();
            movie->setFileName(file);
            if (running)
                movie->start();
        }
    } else if (QMediaPlayer *player = video->GetMediaPlayer()) {
        // Setting the media does not start it, so a script has to call Play afterwards.
        player->setMedia(QUrl::fromLocalFile(file));
    }
}

void CHMIShapeCompHost::NextFrame()
{
    if (CHMIGifWidgetShape *gif = AsGif(Shape()))
        if (QMovie *movie = gif->GetMovie())
            movie->jumpToNextFrame();
}

long CHMIShapeCompHost::CurrentFrame()
{
    CHMIGifWidgetShape *gif = AsGif(Shape());
    QMovie *movie = gif ? gif->GetMovie() : nullptr;
    // 0 is both the number of the first frame and the answer when there is no animation.
    return movie ? movie->currentFrameNumber() : 0;
}
