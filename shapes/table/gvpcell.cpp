/*
 * Implements a table cell that keeps its text, value and spans and reports changes of merging to
 * the table model. Copies go through operator=, which leaves m_pModel alone, so a cell keeps its
 * own model whatever content it receives. Once disposing has cleared that pointer, later changes
 * are no longer reported.
 */
#include "shapes/table/gvpcell.h"

#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtablemodel.h"

GVPCell::GVPCell(GVXNewTableShape* shape) : m_pModel(shape ? shape->getTable() : nullptr)
{
}

GVPCell::GVPCell(const GVPCell& other) : CGVPNewTableCell()
{
    *this = other;
}

GVPCell::~GVPCell()
{
    dispose();
}

GVPCell& GVPCell::operator=(const GVPCell& other)
{
    CGVPNewTableCell::operator=(other);
    m_strString = other.m_strString;
    m_dValue = other.m_dValue;
    m_nSpare = other.m_nSpare;
    m_bMerged = other.m_bMerged;
    m_nRowSpan = other.m_nRowSpan;
    m_nColSpan = other.m_nColSpan;
    return *this;
}

CGVPNewTableCell* GVPCell::Copy() const
{
    return new GVPCell(*this);
}

bool GVPCell::Serialize(QDataStream& s, int storing)
{
    return CGVPNewTableCell::Serialize(s, storing);
}

CSize GVPCell::getMinimumSize() const
{
    return CSize(getMinimumWidth(), getMinimumHeight());
}

// Stores the text without notifying the model, unlike merge; setValue does the same.
void GVPCell::setFormula(const QString& text)
{
    if (text != m_strString)
        m_strString = text;
}

void GVPCell::setValue(double value)
{
    if (value != m_dValue)
        m_dValue = value;
}

void GVPCell::disposing()
{
    // Cleared before dispose so that nothing from here on reaches the model. The destructor calls
    // dispose again, which must therefore bear a second call.
    m_pModel = nullptr;
    dispose();
}

// Takes columns before rows. It also turns a cell covered by setMerged back into a normal one,
// even when the spans stay the same.
void GVPCell::merge(qint32 columnSpan, qint32 rowSpan)
{
    if (columnSpan != m_nColSpan || rowSpan != m_nRowSpan || m_bMerged) {
        m_nColSpan = columnSpan;
        m_nRowSpan = rowSpan;
        m_bMerged = 0;
        notifyModified();
    }
}

void GVPCell::setMerged()
{
    if (!m_bMerged) {
        m_bMerged = 1;
        notifyModified();
    }
}

void GVPCell::notifyModified()
{
    if (m_pModel)
        m_pModel->setModified(true);
}

void GVPCell::mergeContent(const GVPCell& other)
{
    if (!other.m_strText.isEmpty())
        m_strText = m_strText + QLatin1Char('\n') + other.m_strText;
}

void GVPCell::cloneFrom(const GVPCell* other)
{
    if (other && other != this)
        *this = *other;
    // Runs even when other is null or this very cell, so the model is marked modified although
    // nothing was copied.
    notifyModified();
}

void GVPCell::TakeTextAnchorRect(GVPRect& rect) const
{
    rect = m_rcBound;
    rect.DeflateRect(2, 2, 2, 2);
}
