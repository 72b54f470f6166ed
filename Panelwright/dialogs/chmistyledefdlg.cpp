/*
 * Lists the default shape styles of a table kept by the caller and edits that table directly. Each
 * row carries a pointer to its style, which the painter draws from and the Edit, Delete and Save
 * steps read back, so a style must live as long as its row. UpdateData binds the table and has to
 * run before Add can do anything. Adding and editing go through a second dialog that works on a
 * copy, and the table changes only when that one is accepted.
 */
#include "Panelwright/dialogs/chmistyledefdlg.h"

#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/hmistylepainter.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QSet>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

// Rectangles are given by their inclusive corners.
QRect Span(int left, int top, int right, int bottom)
{
    // QRect counts both corners in: left 10 and right 440 make a width of 431, not 430.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// "Style<n>" with the lowest n that no style of the table is named by, so
// that a name left by a deletion is offered again and never a taken one.
QString FreeStyleName(const QList<CGVPShapeDefaultStyle *> &styles)
{
    QSet<QString> taken;
    for (const CGVPShapeDefaultStyle *style : styles) {
        // The table may hold null entries, which name nothing.
        if (style)
            taken.insert(style->m_strStyleName);
    }
    // Ends at the latest one past the number of taken names. With "Style1" and "Style3" taken, n =
    // 2 gives "Style2".
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Style%1").arg(n);
        if (!taken.contains(name))
            return name;
    }
}

} // namespace

CHMIStyleDefDlg::CHMIStyleDefDlg(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Style Setting"));
    resize(567, 606);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listStyle"));
    m_list->setGeometry(Span(10, 10, 440, 590));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget::Item:hover{background-color:rgb(0,125,255);}"));
    m_list->setItemDelegate(new HMIStylePainter(m_list));
    const struct
    {
        const char *name;
        const char *text;
        QRect rect;
    } buttons[] = {
        {"btnAdd", QT_TR_NOOP("Add"), Span(450, 20, 542, 47)},
        {"btnEdit", QT_TR_NOOP("Edit"), Span(450, 50, 542, 77)},
        {"btnDel", QT_TR_NOOP("Delete"), Span(450, 80, 542, 107)},
        {"btnOK", QT_TR_NOOP("OK"), Span(450, 520, 542, 547)},
        {"btnCancel", QT_TR_NOOP("Cancel"), Span(450, 550, 542, 577)},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(tr(b.text), this);
        // The slots are found by these names, so a renamed button loses its on_..._clicked slot.
        button->setObjectName(QLatin1String(b.name));
        button->setGeometry(b.rect);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the list would
        // then press one of them.
        button->setAutoDefault(false);
    }
    // Needs the list and the buttons named above; called earlier, it would find none of them.
    QMetaObject::connectSlotsByName(this);
}

CHMIStyleDefDlg::~CHMIStyleDefDlg() = default;

QListWidgetItem *CHMIStyleDefDlg::AddItem(CGVPShapeDefaultStyle *style)
{
    // Passing the list to the constructor appends the item at once, so the new row is always the
    // last one.
    auto *item = new QListWidgetItem(QIcon(QStringLiteral(":/images/pushbutton.png")), style->m_strStyleName, m_list);
    item->setData(Qt::UserRole, HMIStylePainter::StyleData(style));
    return item;
}

void CHMIStyleDefDlg::UpdateData(QList<CGVPShapeDefaultStyle *> *styles)
{
    m_pStyles = styles;
    m_list->clear();
    if (!m_pStyles)
        return;
    // Counts list rows, not table indexes, because null entries get no row: in {null, A, B} style
    // B is row 1.
    int current = 0;
    for (int i = 0; i < m_pStyles->size(); ++i) {
        CGVPShapeDefaultStyle *style = m_pStyles->at(i);
        if (!style)
            continue;
        AddItem(style);
        if (*style == m_style)
            current = m_list->count() - 1;
    }
    if (m_list->count())
        m_list->setCurrentRow(current);
}

void CHMIStyleDefDlg::Save()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    // Copies the style by value, so m_style stays valid when the table changes later.
    if (CGVPShapeDefaultStyle *style = HMIStylePainter::StyleOf(item->data(Qt::UserRole)))
        m_style = *style;
}

void CHMIStyleDefDlg::on_btnAdd_clicked()
{
    if (!m_pStyles)
        return;
    CHMIColorThemeDlg editor(this);
    editor.m_style = CGVPShapeDefaultStyle();
    // The name is only a proposal; the one the editor returns is used without another look at the
    // table.
    editor.m_strName = FreeStyleName(*m_pStyles);
    editor.UpdateData();
    if (RunHMIDialog(editor) != QDialog::Accepted)
        return;
    editor.Save();
    // The table takes over this heap copy; the row only points at it, and the deletion below frees
    // it.
    auto *style = new CGVPShapeDefaultStyle(editor.m_style);
    // Set after the copy, since the editor hands back the name apart from the style.
    style->m_strStyleName = editor.m_strName;
    m_pStyles->append(style);
    AddItem(style);
}

void CHMIStyleDefDlg::on_btnEdit_clicked()
{
    QListWidgetItem *item = m_list->currentItem();
    CGVPShapeDefaultStyle *style = item ? HMIStylePainter::StyleOf(item->data(Qt::UserRole)) : nullptr;
    if (!style)
        return;
    CHMIColorThemeDlg editor(this);
    // The editor gets a copy, so cancelling it leaves the table's style untouched.
    editor.m_style = *style;
    editor.m_strName = style->m_strStyleName;
    editor.UpdateData();
    if (RunHMIDialog(editor) != QDialog::Accepted)
        return;
    // The result is assigned into the existing object, which keeps the pointers in the table and
    // in the row valid.
    editor.Save();
    *style = editor.m_style;
    style->m_strStyleName = editor.m_strName;
    // The entry keeps its text; its preview shows the new name.
    m_list->viewport()->update();
}

void CHMIStyleDefDlg::on_btnDel_clicked()
{
    const int answer = GVMessageBox(this, QMessageBox::Warning, tr("Orvane"),
                                    tr("Do you really need to delete all selected options? Deleted options cannot "
                                       "be recovered!"),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes)
        return;
    QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    CGVPShapeDefaultStyle *style = HMIStylePainter::StyleOf(item->data(Qt::UserRole));
    // The table owned the style and nothing else points at it.
    if (style && m_pStyles && m_pStyles->removeAll(style) > 0)
        delete style;
    m_list->removeItemWidget(item);
    // Deleting an item also takes it out of its list. It goes right after its style, as its data
    // would otherwise point at freed memory.
    delete item;
}

void CHMIStyleDefDlg::on_btnOK_clicked()
{
    // Has to come before accept, so that m_style is ready when the caller sees the dialog
    // accepted.
    Save();
    accept();
}

void CHMIStyleDefDlg::on_btnCancel_clicked()
{
    // Leaves m_style alone but takes nothing back: styles added, edited or deleted before stay so
    // in the table.
    reject();
}

void CHMIStyleDefDlg::on_listStyle_itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    if (m_bPick) {
        // Save reads the current row, so the row clicked is made current first.
        m_list->setCurrentItem(item);
        Save();
        accept();
        return;
    }
    on_btnEdit_clicked();
}
