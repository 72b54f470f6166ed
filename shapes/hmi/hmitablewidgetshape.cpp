/*
 * Hosts a live QTableWidget for a table shape and fills it from history queries. CreateWnd builds
 * the table once, outside the designer, with 50 empty rows and styled headers; RunSQL then
 * replaces its columns and rows with those of a query result. Both read the shape's colours at the
 * time they run, and RunSQL does nothing until CreateWnd has made the table.
 */
#include "shapes/hmi/hmitablewidgetshape.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace {

QFont headerFont()
{
    QFont font;
    font.setPointSize(14);
    font.setWeight(75);
    return font;
}

} // namespace

CHMITableWidgetShape::CHMITableWidgetShape()
{
    SetDefaultSize(GVPSize(250, 250));
}

CHMITableWidgetShape::~CHMITableWidgetShape() = default;

void CHMITableWidgetShape::DoDraw(FXPainter& painter) const
{
    GVHmi::DrawAxisPlaceholder(*this, painter, 5);
}

QTableWidget* CHMITableWidgetShape::Table() const
{
    // Null while no widget exists or when the hosted one is not a table; RunSQL relies on this to
    // return early.
    return qobject_cast<QTableWidget*>(m_pWidget.data());
}

QStringList CHMITableWidgetShape::HeaderTexts() const
{
    // Splitting at either character and skipping empty parts makes "A\r\nB" two headers, not
    // three, and drops blank lines.
    QStringList texts = GetChoiceList().split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    if (texts.isEmpty())
        texts = QStringList{QStringLiteral("First"), QStringLiteral("Second")};
    return texts;
}

int CHMITableWidgetShape::CreateWnd(QWidget* host, unsigned long)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GVHmi::IsDesignerForm())
        return 0;
    if (!host)
        return 0;
    const QStringList headers = HeaderTexts();
    auto* table = new QTableWidget(50, headers.size(), host);
    m_pWidget = table;
    table->setColumnWidth(1, 150);
    // This creates the header items, so it must come before the loop below, which uses each
    // horizontalHeaderItem directly.
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    GVHmi::StyleTable(table, *this);
    const QFont font = headerFont();
    const QColor a = UToCr(GetBkColor());
    const QColor f = UToCr(GetFontColor());
    for (int c = 0; c < headers.size(); ++c) {
        QTableWidgetItem* item = table->horizontalHeaderItem(c);
        item->setData(Qt::FontRole, font);
        item->setData(Qt::BackgroundRole, a);
        item->setData(Qt::ForegroundRole, f);
    }
    return 1;
}

void CHMITableWidgetShape::RunSQL(const QString& statement, const QVariantList& values)
{
    QTableWidget* table = Table();
    if (!table)
        return;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);

    GVHmiQueryResult result;
    // Without a runtime host the result stays empty, and the table ends up with no columns and no
    // rows.
    if (GVHmiRuntimeHost* host = GVHmiGetRuntimeHost())
        result = host->QueryHistory(statement, values);

    table->clearContents();
    table->setColumnCount(result.columns.size());
    const QFont font = headerFont();
    GVHmi::StyleTable(table, *this);
    const QColor b = UToCr(GetPatternColor());
    const QColor f = UToCr(GetFontColor());
    for (int i = 0; i < result.columns.size(); ++i) {
        const QString name = result.columns.at(i);
        // The fallback name counts from 0: an unnamed third column reads "Column 2".
        auto* item = new QTableWidgetItem(name.isEmpty() ? QStringLiteral("Column %1").arg(i) : name);
        item->setData(Qt::FontRole, font);
        item->setData(Qt::ForegroundRole, f);
        item->setFlags(Qt::ItemIsEnabled);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setHorizontalHeaderItem(i, item);
    }
    // Each result replaces the last one from row 0, so no stale rows stay.
    table->setRowCount(result.rows.size());
    const QFont cellFont(QStringLiteral("Helvetica"));
    for (int k = 0; k < result.rows.size(); ++k) {
        const QStringList& row = result.rows.at(k);
        // A row shorter than the header leaves its last cells empty; values beyond the last column
        // are dropped.
        for (int j = 0; j < row.size() && j < result.columns.size(); ++j) {
            auto* item = new QTableWidgetItem(row.at(j));
            item->setData(Qt::BackgroundRole, b);
            item->setData(Qt::ForegroundRole, f);
            item->setData(Qt::FontRole, cellFont);
            // The table takes ownership of the item, and accepts it only inside the row and column
            // counts set above.
            table->setItem(k, j, item);
        }
    }
}
