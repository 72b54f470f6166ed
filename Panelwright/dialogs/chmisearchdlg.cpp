/*
 * Searches the shapes of one page editor view by text and marks those whose result rows are
 * selected. exec binds the view and shows the window; Find then flattens the page's groups into
 * single shapes, tests them against the checked scopes and adds a row per hit. The page can change
 * while the window stays open, so a row is no live link to its shape: a selection looks each row
 * up on the page again before marking.
 */
#include "Panelwright/dialogs/chmisearchdlg.h"

#include "Panelwright/dialogs/editorpage.h"
#include "Panelwright/forms/ui_chmisearchdlg.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpmarkview.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsView>

namespace {

// A result row keeps the address of its shape, only ever compared with the
// shapes on the page, never followed.
constexpr int ShapeRole = Qt::UserRole;

// The shapes of a list with every group replaced by its members, at any depth.
void CollectShapes(const GVPObjList &list, QList<CGVDrawShape *> &shapes)
{
    for (unsigned long i = 0; i < list.count(); ++i) {
        CGVDrawShape *shape = list.GetObj(i);
        if (!shape)
            continue;
        // A shape with a member list is not listed itself, only what it holds, so an empty group
        // adds nothing.
        if (const GVPObjList *members = shape->GetSubList())
            CollectShapes(*members, shapes);
        else
            shapes << shape;
    }
}

// The shape of a row if it is still on the page: a top-level one stands for
// the first top-level shape of its key id, a group member for itself.
CGVDrawShape *RowShape(const CGVPage &page, const QTreeWidgetItem &row)
{
    const quintptr address = row.data(0, ShapeRole).value<quintptr>();
    const QString key = row.text(0);
    // The address only tells whether the row's shape is at the top level; the key id then decides
    // which shape is returned.
    for (unsigned long i = 0; i < page.count(); ++i) {
        if (reinterpret_cast<quintptr>(page.GetObj(i)) == address)
            return page.FindShapeWithKey1(key);
    }
    // Reached when no top-level shape has the address: the shape is in a group, perhaps grouped
    // after the search, or it is gone.
    QList<CGVDrawShape *> shapes;
    CollectShapes(page, shapes);
    for (CGVDrawShape *shape : qAsConst(shapes)) {
        // A shape made since at the address of a deleted one has its own key.
        if (reinterpret_cast<quintptr>(shape) == address)
            return shape->GetKeyId1() == key ? shape : nullptr;
    }
    return nullptr;
}

} // namespace

CHMISearchDlg::CHMISearchDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_CHMISearchDlg)
{
    ui->setupUi(this);
    QFont font = QApplication::font();
    font.setPointSize(13);
    ui->Text->setFont(font);
    ui->Text->setFocus();
    connect(ui->Text, &QLineEdit::textChanged, this, &CHMISearchDlg::updateButtons);
    for (QCheckBox *scope : {ui->NamesScope, ui->AttrNamesScope, ui->AttrValuesScope})
        connect(scope, &QCheckBox::toggled, this, &CHMISearchDlg::updateButtons);
    setWindowTitle(tr("Searching..."));
}

CHMISearchDlg::~CHMISearchDlg() = default;

void CHMISearchDlg::exec(QGraphicsView &scene)
{
    m_pView = &scene;
    ui->Text->setFocus();
    ui->Text->selectAll();
    updateButtons();
    show();
}

void CHMISearchDlg::updateButtons()
{
    const bool scope =
        ui->NamesScope->isChecked() || ui->AttrNamesScope->isChecked() || ui->AttrValuesScope->isChecked();
    // Any field contains the empty string, so a search without text would list every shape the
    // filters let through.
    ui->Find->setEnabled(!ui->Text->text().isEmpty() && scope);
}

void CHMISearchDlg::on_Find_clicked()
{
    QTreeWidget *results = ui->Results;
    results->setUpdatesEnabled(false);
    results->clear();
    const bool names = ui->NamesScope->isChecked();
    const bool captions = ui->AttrNamesScope->isChecked();
    const bool texts = ui->AttrValuesScope->isChecked();
    const bool connectors = !ui->NodesOnly->isChecked();
    const bool others = !ui->EdgesOnly->isChecked();
    const QString wanted = ui->Text->text();
    const Qt::CaseSensitivity cs = ui->CaseSense->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const bool whole = ui->WholeWords->isChecked();
    const auto matches = [&](const QString &field) {
        // "Whole" means the entire field, not a word in it: "Pump" then finds the caption "Pump"
        // but not "Pump 1".
        return whole ? field.compare(wanted, cs) == 0 : field.contains(wanted, cs);
    };
    QList<CGVDrawShape *> shapes;
    // Without a page the list stays empty, and the search just leaves the cleared results.
    if (const CGVPage *page = GVEditorPage(m_pView))
        CollectShapes(*page, shapes);
    // Walks backwards, so the shapes last in the page's order come first in the results.
    for (int i = shapes.size() - 1; i >= 0; --i) {
        CGVDrawShape *shape = shapes.at(i);
        // Edges are dropped by NodesOnly and all other shapes by EdgesOnly; with both checked
        // nothing is found.
        if (shape->IsEdge() ? !connectors : !others)
            continue;
        const QString key = shape->GetKeyId1();
        const QString caption = shape->GetObjectCaption();
        const QString text = shape->GetEditText();
        // Also serves as the hit flag, since empty means no scope matched. Key "K1", caption
        // "Pump" and text "Run", hit by key and caption, give "ID:K1 | Pump: Run".
        QString match;
        if (names && matches(key))
            match = QStringLiteral("ID:") + key;
        if ((captions && matches(caption)) || (texts && matches(text))) {
            if (!match.isEmpty())
                match += QStringLiteral(" | ");
            match += caption + QStringLiteral(": ") + text;
        }
        if (match.isEmpty())
            continue;
        auto *row = new QTreeWidgetItem(results, {key, caption, match});
        row->setData(0, ShapeRole, QVariant::fromValue(reinterpret_cast<quintptr>(shape)));
    }
    results->setUpdatesEnabled(true);
}

void CHMISearchDlg::on_Results_itemSelectionChanged()
{
    GVPMarkView *view = GVEditorMarkView(m_pView);
    const CGVPage *page = GVEditorPage(m_pView);
    if (!view || !page)
        return;
    QList<CGVDrawShape *> found;
    for (const QTreeWidgetItem *item : ui->Results->selectedItems()) {
        // A row whose shape has left the page is skipped, and the other selected rows are still
        // marked.
        if (CGVDrawShape *shape = RowShape(*page, *item))
            found << shape;
    }
    view->MarkShapes(found);
    if (auto *editor = dynamic_cast<GVDesignerEditor *>(m_pView))
        editor->InvalidateScene(nullptr);
}
