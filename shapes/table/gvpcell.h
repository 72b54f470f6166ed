#pragma once

#include "shapes/table/gvpnewtablecell.h"

class GVXTableModel;

// Position of a table cell: column first, then row.
struct GVPCellPos
{
    GVPCellPos() = default;
    GVPCellPos(qint32 col, qint32 row) : nCol(col), nRow(row) {}
    bool operator==(const GVPCellPos& o) const { return nCol == o.nCol && nRow == o.nRow; }
    bool operator!=(const GVPCellPos& o) const { return !(*this == o); }

    qint32 nCol = 0;
    qint32 nRow = 0;
};

// A plain pointer to a table object; it neither owns nor counts.
template <typename T>
class GVPRef
{
public:
    GVPRef(T* p = nullptr) : m_p(p) {}
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    operator T*() const { return m_p; }
    bool is() const { return m_p != nullptr; }
    void clear() { m_p = nullptr; }

private:
    T* m_p;
};

// The cell the table model holds: the cell format plus a link to the model.
class GVPCell : public CGVPNewTableCell
{
public:
    GVPCell() = default;
    // A cell for the table shape, linked to the shape's current model.
    explicit GVPCell(GVXNewTableShape* shape);
    GVPCell(const GVPCell& other);
    ~GVPCell() override;
    // Format and content plus string, value, spare, merged flag and spans;
    // the model link stays.
    GVPCell& operator=(const GVPCell& other);

    static GVPCell* create(GVXNewTableShape* shape) { return new GVPCell(shape); }

    CGVPNewTableCell* Copy() const override;
    bool Serialize(QDataStream& s, int storing) override;

    int AddRef() { return 0; }
    int Release() { return 0; }
    virtual CSize getMinimumSize() const;
    virtual CSize getPreferredSize() const { return getMinimumSize(); }
    virtual CSize calcAdjustedSize(const CSize& size) const { return size; }
    virtual qint32 getRowSpan() const { return m_nRowSpan; }
    virtual qint32 getColumnSpan() const { return m_nColSpan; }
    virtual bool isMerged() const { return m_bMerged != 0; }
    virtual QString getFormula() const { return m_strString; }
    virtual void setFormula(const QString& text);
    virtual double getValue() const { return m_dValue; }
    virtual void setValue(double value);
    virtual qint32 getError() const { return 0; }
    virtual QString getString() const { return m_strString; }
    virtual void setString(const QString& text) { m_strString = text; }
    virtual void disposing();

    // A merge origin when not merged and one span exceeds 1.
    bool isMergeOrigin() const { return !m_bMerged && (m_nRowSpan > 1 || m_nColSpan > 1); }
    void merge(qint32 columnSpan, qint32 rowSpan);
    void setMerged();
    void notifyModified();
    void mergeContent(const GVPCell& other);
    void replaceContentAndFormating(const GVPCell*) {}
    void cloneFrom(const GVPCell* other);

    qint32 getMinimumWidth() const { return GetTextLeftDistance() + GetTextRightDistance() + 5; }
    qint32 getMinimumHeight() const { return 5; }
    qint32 GetTextLeftDistance() const { return 2; }
    qint32 GetTextRightDistance() const { return 2; }
    qint32 GetTextUpperDistance() const { return 2; }
    qint32 GetTextLowerDistance() const { return 2; }
    void TakeTextAnchorRect(GVPRect& rect) const;
    bool hasText() const { return false; }
    bool IsTextEditActive() const { return false; }
    QString getName() const { return QString(); }
    void AddUndo() {}
    void dispose() { m_pModel = nullptr; }

    GVXTableModel* getModel() const { return m_pModel; }

private:
    GVXTableModel* m_pModel = nullptr;
};
