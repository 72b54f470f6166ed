/*
 * Holds a table's model together with the layouter built over it, and passes layout, edge
 * dragging, cell lookup and storing on to them. Initialising, copying and loading share one path:
 * drop the old pair, make the new model, build a layouter on it, then lay out. A fresh table hands
 * its resulting rectangle to the owner, while copied and loaded tables are laid out in the
 * rectangle the owner already has. The active cell points into the model, so it is reset whenever
 * the model goes.
 */
#include "shapes/table/gvxnewtableshapeimpl.h"

#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QDataStream>

GVXNewTableShapeImpl::GVXNewTableShapeImpl() = default;

GVXNewTableShapeImpl::~GVXNewTableShapeImpl()
{
    dropPair();
}

// The layouter goes first because it was built on the model. The raw model pointer is kept aside
// since clearing the reference empties it, while disposing and deleting still need the object.
void GVXNewTableShapeImpl::dropPair()
{
    delete m_pLayouter;
    m_pLayouter = nullptr;
    if (GVXTableModel* model = m_xModel) {
        m_xModel.clear();
        model->dispose();
        delete model;
    }
    // The cell belonged to the deleted model. With null here, the shape's getActiveGVPCell picks
    // the cell at (0, 0) on its next call.
    m_pActiveCell = nullptr;
}

// The rectangle is a local copy, so changes the layouter makes to it do not reach the owner.
void GVXNewTableShapeImpl::layoutInOwnerRect()
{
    GVPRect rect = m_pOwner ? m_pOwner->GetTableRect() : GVPRect();
    LayoutTable(rect, false, false);
}

// The owner is not taken over: the copied model is made for this object's own shape. Assigning to
// itself must return early, or dropPair would delete the very model to be copied.
GVXNewTableShapeImpl& GVXNewTableShapeImpl::operator=(const GVXNewTableShapeImpl& other)
{
    if (&other == this)
        return *this;
    dropPair();
    auto* model = new GVXTableModel(m_pOwner, other.m_xModel);
    m_xModel = model;
    m_pLayouter = new GVXTableLayouter(model);
    UpdateWritingMode();
    ApplyGVPCellStyles();
    layoutInOwnerRect();
    return *this;
}

void GVXNewTableShapeImpl::init(GVXNewTableShape* owner, qint32 columns, qint32 rows)
{
    dropPair();
    m_pOwner = owner;
    // Set before the cells are made, so they link to this model.
    auto* model = new GVXTableModel(owner);
    m_xModel = model;
    model->init(columns, rows);
    m_pLayouter = new GVXTableLayouter(model);
    UpdateWritingMode();
    GVPRect rect(0, 0, 100, 100);
    LayoutTable(rect, true, true);
    if (owner)
        owner->SetTableRect(rect);
}

// The model passed in must not be the one held here, because dropPair deletes that one before the
// copy is made.
void GVXNewTableShapeImpl::CreateWithModel(GVXNewTableShape* owner, const GVXTableModel* model)
{
    dropPair();
    m_pOwner = owner;
    auto* copy = new GVXTableModel(owner, model);
    m_xModel = copy;
    m_pLayouter = new GVXTableLayouter(copy);
    UpdateWritingMode();
    ApplyGVPCellStyles();
    layoutInOwnerRect();
}

void GVXNewTableShapeImpl::LayoutTable(GVPRect& rect, bool fitWidth, bool fitHeight)
{
    if (m_pLayouter)
        m_pLayouter->LayoutTable(rect, fitWidth, fitHeight);
}

void GVXNewTableShapeImpl::UpdateGVPCells(const GVPRect& rect)
{
    if (m_pLayouter && m_xModel) {
        m_pLayouter->updateGVPCells(rect);
        m_xModel->setModified(true);
    }
}

// Starts from the laid-out sizes and writes the new ones into the model, so a relayout has to
// follow. Moving column edge 2 by 5 with widths 40 and 30 around it gives 45 and 25; by 50 it
// gives 90 and 0. Edge 0 is refused, and the last edge has no line after it to shrink, so the sum
// of the sizes changes.
void GVXNewTableShapeImpl::DragEdge(bool horizontal, qint32 edge, qint32 offset)
{
    if (edge <= 0 || !m_xModel || !m_pLayouter)
        return;
    GVXTableModel* model = m_xModel;
    if (horizontal) {
        if (edge - 1 < model->getRowCount()) {
            model->getRow(edge - 1)->m_nHeight = m_pLayouter->getRowHeight(edge - 1) + offset;
            if (edge < model->getRowCount())
                model->getRow(edge)->m_nHeight = qMax(0, m_pLayouter->getRowHeight(edge) - offset);
        }
    } else if (edge - 1 < model->getColumnCount()) {
        model->getColumn(edge - 1)->m_nWidth = m_pLayouter->getColumnWidth(edge - 1) + offset;
        if (edge < model->getColumnCount())
            model->getColumn(edge)->m_nWidth = qMax(0, m_pLayouter->getColumnWidth(edge) - offset);
    }
}

GVPCell* GVXNewTableShapeImpl::getGVPCell(const GVPCellPos& pos) const
{
    return m_xModel ? m_xModel->getGVPCell(pos.nCol, pos.nRow) : nullptr;
}

qint32 GVXNewTableShapeImpl::getColumnCount() const
{
    return m_xModel ? m_xModel->getColumnCount() : 0;
}

qint32 GVXNewTableShapeImpl::getRowCount() const
{
    return m_xModel ? m_xModel->getRowCount() : 0;
}

void GVXNewTableShapeImpl::dispose()
{
    if (m_xModel)
        m_xModel->dispose();
    m_pActiveCell = nullptr;
}

// Unlike dropPair, this lets go of the model without disposing or deleting it, and forgets the
// owner too.
void GVXNewTableShapeImpl::disposing()
{
    m_xModel.clear();
    delete m_pLayouter;
    m_pLayouter = nullptr;
    m_pOwner = nullptr;
    m_pActiveCell = nullptr;
}

bool GVXNewTableShapeImpl::Serialize(QDataStream& s, int storing)
{
    if (storing) {
        if (m_xModel)
            return m_xModel->Serialize(s, 1);
        // Without a model the record still holds an empty table.
        GVXTableModel empty(m_pOwner);
        return empty.Serialize(s, 1);
    }
    dropPair();
    auto* model = new GVXTableModel(m_pOwner);
    m_xModel = model;
    // The result is kept until the end, so that a failed read also gets its layouter and the pair
    // stays complete.
    const bool ok = model->Serialize(s, 0);
    m_pLayouter = new GVXTableLayouter(model);
    UpdateWritingMode();
    ApplyGVPCellStyles();
    layoutInOwnerRect();
    return ok;
}

QString GVXNewTableShapeImpl::GetLoadError() const
{
    return m_xModel ? m_xModel->GetLoadError() : QString();
}
