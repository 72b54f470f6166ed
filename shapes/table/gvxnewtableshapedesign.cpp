// The designer's members of the table: the size asked for when a table has
// been drawn, its start values, the relayout after every geometric change and
// the cell editor laid over a cell in view pixels.
#include "shapes/table/gvxnewtableshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtCore/QEvent>
#include <QtCore/QStringList>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextOption>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

namespace {

GVXNewTableShape::SizeDialog s_sizeDialog = nullptr;

// Scene to view pixels of the shape's page editor; false without one.
bool MapToView(QWidget* host, GVPPoint* points, int count)
{
    GVDesignerHost* designer = GVDesignerHost::Get();
    if (!host || !designer)
        return false;
    designer->MapFromScene(host, points, count);
    return true;
}

// Enter (without Shift) ends the cell editing: the text goes into the cell.
class CellEditorKeys : public QObject
{
public:
    CellEditorKeys(GVXNewTableShape* table, QTextEdit* box)
        : QObject(box), m_pTable(table), m_pBox(box)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_pBox || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & Qt::ShiftModifier))
            return false;
        // The end of the editing deletes the box: not inside its own event.
        // A box still alive then is the table's open one.
        GVXNewTableShape* table = m_pTable;
        QTextEdit* box = m_pBox;
        QMetaObject::invokeMethod(
            box, [table, box]() { table->WhenEndEdit(box->parentWidget()); }, Qt::QueuedConnection);
        return true;
    }

private:
    GVXNewTableShape* m_pTable;
    QTextEdit* m_pBox;
};

} // namespace

void GVXNewTableShape::SetSizeDialog(SizeDialog dialog)
{
    s_sizeDialog = dialog;
}

bool GVXNewTableShape::ImpDesignerAskSize(int& rows, int& columns)
{
    return s_sizeDialog && s_sizeDialog(rows, columns);
}

void GVXNewTableShape::SetDefaultLook()
{
    SetPatternColor(GVPColor(0x85A446));
    SetBkColor(GVPColor(0xEEEEF4));
    SetBrushType(1);
    SetLineColor(GVPColor(0xADB7BC));
    SetLineWidth(1);
    SetTextHorzAlignment(1);
    SetTextVertAlignment(1);
}

void GVXNewTableShape::ImpDesignerRelayout()
{
    if (m_pImpl && GV_GLOBAL::IsDesignerForm())
        refit();
}

// ---- cell editor ----

QTextOption GVXNewTableShape::GetCellTextOption(const CGVPNewTableCell& cell)
{
    Qt::Alignment align;
    switch (cell.m_nHAlign) {
    case 1:
        align = Qt::AlignHCenter | Qt::AlignVCenter;
        break;
    case 2:
        align = Qt::AlignRight;
        break;
    default:
        align = Qt::AlignLeft;
        break;
    }
    switch (cell.m_nVAlign) {
    case 0:
        align |= Qt::AlignTop;
        break;
    case 1:
        align |= Qt::AlignVCenter;
        break;
    case 2:
        align |= Qt::AlignBottom;
        break;
    default:
        break;
    }
    QTextOption option(align);
    // The cell record has no word-wrap flag: a cell's text never wraps.
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

void GVXNewTableShape::ShowCellEditor(const GVPRect& rect, const QString& text, const QFont& font)
{
    QTextEdit* box = m_pEditBox;
    if (!box)
        return;
    box->hide();
    GVPPoint corners[2] = { GVPPoint(rect.left, rect.top), GVPPoint(rect.right, rect.bottom) };
    if (!MapToView(m_pHostWnd, corners, 2)) {
        corners[0] = GVPPoint(0, 0);
        corners[1] = GVPPoint(-1, -1);
    }
    box->setPlainText(text);
    box->move(corners[0].x + 23, corners[0].y + 23);
    box->resize(corners[1].x - corners[0].x + 1, corners[1].y - corners[0].y + 1);
    box->show();
    box->raise();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
    box->setFont(font);
    box->moveCursor(QTextCursor::End);
}

bool GVXNewTableShape::DoAutoEditLabel(QWidget* parent)
{
    return ImpDesignerEditCell(m_pCurrentCell, parent);
}

bool GVXNewTableShape::ImpDesignerEditCell(GVPCell* cell, QWidget* parent)
{
    if (!cell) {
        m_pEditCell = nullptr;
        return false;
    }
    // A box still open belongs to another cell; it closes without writing.
    CGVDrawShape::WhenEndEdit(nullptr);
    m_pEditCell = cell;
    auto* box = new QTextEdit(parent);
    m_pEditBox = box;
    QObject::connect(box, &QObject::destroyed, [this, box]() {
        if (m_pEditBox == box)
            m_pEditBox = nullptr;
    });
    box->installEventFilter(new CellEditorKeys(this, box));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setPlainText(cell->m_strText);
    box->show();
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);

    QFont font;
    font.setFamily(cell->m_strFaceName);
    int points = cell->m_nPointSize;
    GVPPoint size[2] = { GVPPoint(points, points), GVPPoint(2 * points, 2 * points) };
    if (MapToView(m_pHostWnd, size, 2))
        points = qMax(size[1].x - size[0].x, 3);
    if (points > 0)
        font.setPointSize(points);
    font.setWeight(cell->m_nWeight < 501 ? QFont::Normal : QFont::Bold);
    font.setItalic(cell->m_bItalic != 0);
    font.setUnderline(cell->m_bUnderline != 0);
    font.setStrikeOut(cell->m_bStrikeOut != 0);
    ShowCellEditor(cell->GetCurrentBoundRect(), cell->m_strText, font);

    const QTextOption option = GetCellTextOption(*cell);
    QStringList lines;
    CreateTextArray(lines, cell->m_strText, &option);
    const unsigned horizontal = GetTextHorzAlignment();
    const Qt::Alignment lineAlign = horizontal == 1 ? Qt::Alignment(Qt::AlignCenter)
                                                    : horizontal ? Qt::Alignment(Qt::AlignRight) : Qt::AlignLeft;
    box->clear();
    for (const QString& line : qAsConst(lines)) {
        box->append(line);
        box->moveCursor(QTextCursor::End);
        box->setAlignment(lineAlign);
    }
    // Typing goes on after the text.
    box->moveCursor(QTextCursor::End);
    return true;
}
