/*
 * Keeps a table's grid in step with its frame and carries it through creation, copying, undo and
 * the stream. init, SetTableKeyData and Serialize when reading each end the edit, drop the old
 * implementation object and build a new one. After a change of geometry, refit insets the snap
 * rectangle into m_aTableRect and has the grid laid out in it. Queries go through m_pImpl, which
 * is null until a grid exists; the counts are then 0 and the cell lookups null.
 */
#include "shapes/table/gvxnewtableshape.h"

#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "shapes/table/gvpcellrange.h"
#include "shapes/table/gvxnewtableshapeimpl.h"
#include "shapes/table/gvxtablelayouter.h"
#include "shapes/table/gvxtablemodel.h"

#include <QtCore/QDataStream>
#include <QtCore/QtGlobal>

#include <cstdlib>

namespace {
// Distance between the snap rectangle and the grid on each side: a snap rectangle from 0 to 100
// gives a grid from 4 to 96.
constexpr int kInset = 4;
}

GVPColor xxxxGetRandomColor()
{
    // Three separate statements keep the draws in order.
    const quint32 red = quint32(std::rand() % 255);
    const quint32 green = quint32(std::rand() % 255);
    const quint32 blue = quint32(std::rand() % 255);
    // Draws of 1, 2 and 3 for red, green and blue give 0x030201.
    return GVPColor(red | (green << 8) | (blue << 16));
}

GVPColor xxxxGetRandomColor1()
{
    return xxxxGetRandomColor();
}

GVXNewTableShape::GVXNewTableShape()
{
    // The unset right and bottom edges make AdjustTextFrameWidthAndHeight return 0 without a
    // layout until a real rectangle is stored.
    m_aTableRect = GVPRect(0, 0, GVP_RECT_EMPTY, GVP_RECT_EMPTY);
    m_nObjType = 172;
}

GVXNewTableShape::~GVXNewTableShape()
{
    // The base's end of edit would write into a grid that is gone by then.
    CGVDrawShape::WhenEndEdit(nullptr);
    dropImpl();
}

// Clears the cell pointers first, since they point into the model that goes with the
// implementation. With m_pImpl back at null the method can run again without harm, and the queries
// report an empty table until a new grid is stored.
void GVXNewTableShape::dropImpl()
{
    m_pCurrentCell = nullptr;
    m_pEditCell = nullptr;
    if (m_pImpl) {
        m_pImpl->dispose();
        delete m_pImpl;
        m_pImpl = nullptr;
    }
}

// Serves as a type tag: Type returns its address and IsOf compares against it. A call yields null
// and creates no shape.
CGVDrawShape* GVXNewTableShape::CreateType()
{
    return nullptr;
}

bool GVXNewTableShape::IsOf(GVPShapeType type)
{
    return type == &GVXNewTableShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType GVXNewTableShape::Type() const
{
    return &GVXNewTableShape::CreateType;
}

bool GVXNewTableShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString GVXNewTableShape::GetBaseName() const
{
    return QStringLiteral("table");
}

unsigned short GVXNewTableShape::GetObjIdentifier() const
{
    return 172;
}

yplx::properties::BaseProperties* GVXNewTableShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::RectangleProperties(*this);
}

// ---- creation ----

void GVXNewTableShape::Create(const GVPRect& rect, const QString& name)
{
    m_aTableRect = rect;
    CGVTextShape::Create(rect, name);
    m_nObjType = 172;
    SetRectsDirty(0);
    init(3, 3);
}

void GVXNewTableShape::Create(const GVPRect& rect, int columns, int rows, const QString& name)
{
    m_aTableRect = rect;
    m_rcText = rect;
    SetObjectCaption(name);
    SetMultiLine(1);
    SetLineWidth(1);
    CGVTextShape::Create(rect, name);
    m_nObjType = 172;
    SetRectsDirty(0);
    SetLineColor(GVPColor(0));
    init(columns, rows);
}

void GVXNewTableShape::init(int columns, int rows)
{
    // A table needs a cell; a script's count below 1 leaves the table as it is.
    if (columns < 1 || rows < 1)
        return;
    // An open editor and the current cells point into the old model.
    CGVDrawShape::WhenEndEdit(nullptr);
    dropImpl();
    // Stored before init, so the new cells link to the new model.
    m_pImpl = new GVXNewTableShapeImpl;
    m_pImpl->init(this, columns, rows);
}

void GVXNewTableShape::createGVPCell(GVPRef<GVPCell>& cell)
{
    cell = GVPCell::create(this);
}

// ---- queries ----

int GVXNewTableShape::GetRows() const
{
    return m_pImpl ? m_pImpl->getRowCount() : 0;
}

int GVXNewTableShape::GetColumns() const
{
    return m_pImpl ? m_pImpl->getColumnCount() : 0;
}

GVXTableModel* GVXNewTableShape::getTable() const
{
    return m_pImpl ? m_pImpl->getModel() : nullptr;
}

GVXTableLayouter* GVXNewTableShape::getGVXTableLayouter() const
{
    return m_pImpl ? m_pImpl->getLayouter() : nullptr;
}

GVPCell* GVXNewTableShape::getGVPCell(const GVPCellPos& pos) const
{
    return m_pImpl ? m_pImpl->getGVPCell(pos) : nullptr;
}

GVPCell* GVXNewTableShape::cell(int row, int column) const
{
    // The casts turn a negative index into a huge one, so one comparison covers both ends: row -1
    // becomes 4294967295. Without a grid both counts are 0 and every index is refused.
    if (unsigned(row) >= unsigned(GetRows()) || unsigned(column) >= unsigned(GetColumns()))
        return nullptr;
    // The order flips here: this method takes the row first, CellAt the column.
    return CellAt(column, row);
}

const GVPCell* GVXNewTableShape::GetCell(int col, int row) const
{
    return CellAt(col, row);
}

GVPCell* GVXNewTableShape::CellAt(int col, int row) const
{
    const GVXTableModel* model = getTable();
    return model ? model->getGVPCell(col, row) : nullptr;
}

GVPRect GVXNewTableShape::GetInsideRect() const
{
    GVPRect r = GetSnapRect();
    r.DeflateRect(kInset, kInset, kInset, kInset);
    return r;
}

// ---- frame and geometry ----

GVPHdl* GVXNewTableShape::GetHdl(quint16 index) const
{
    // The frame handles only: the rectangle's corner-radius handle is 0.
    return index < 8 ? CGVRectShape::GetHdl(quint16(index + 1)) : nullptr;
}

CGVDrawShape* GVXNewTableShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

void GVXNewTableShape::TakeObjInfo(quint8 (&info)[3]) const
{
    // Sets or clears a single bit and leaves the rest of the byte alone: put(0, 3, true) ORs 8
    // into byte 0.
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    // Set for multiples of 9000, 0 included: a rotation of 18000 sets the bit, 4500 clears it.
    put(0, 2, m_aGeo.rotation % 9000 == 0);
    put(0, 3, true);
    // Keeps only bits 5 and 6 of the caller's byte. It must come before the put below, whose bit 0
    // it would otherwise wipe out.
    info[1] = quint8(info[1] & 0x60);
    put(1, 0, !m_bReserved);
    put(2, 2, false);
    put(2, 3, false);
    if ((info[2] & 1) || LineGeometryUsageIsNecessary())
        put(2, 1, true);
}

// Takes the grid back to the inset snap rectangle, replacing whatever rectangle Create or
// NbcSetLogicRect stored. The two zeros reach LayoutTable as true flags. The snap rectangle has to
// be final before this runs, so callers change the geometry first.
void GVXNewTableShape::refit()
{
    m_aTableRect = GetInsideRect();
    NbcAdjustTextFrameWidthAndHeight(0, 0);
}

void GVXNewTableShape::NbcMove(const GVPSize& size)
{
    CGVTextShape::NbcMove(size);
    refit();
}

void GVXNewTableShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    // At run time the grid follows at EndDrag or updateTableObject.
    CGVRectShape::NbcResize(ref, xFact, yFact);
    ImpDesignerRelayout();
}

void GVXNewTableShape::NbcRotate(const GVPPoint& ref, long angle, double sn, double cs)
{
    CGVRectShape::NbcRotate(ref, angle, sn, cs);
    ImpDesignerRelayout();
}

void GVXNewTableShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVRectShape::NbcMirror(p1, p2);
    ImpDesignerRelayout();
}

void GVXNewTableShape::NbcShear(const GVPPoint& ref, long angle, double tn, int vertical)
{
    CGVRectShape::NbcShear(ref, angle, tn, vertical);
    ImpDesignerRelayout();
}

void GVXNewTableShape::NbcSetSnapRect(const GVPRect& rect)
{
    CGVRectShape::NbcSetSnapRect(rect);
    ImpDesignerRelayout();
}

void GVXNewTableShape::NbcSetLogicRect(const GVPRect& rect)
{
    // Stored whole, without the inset; the next refit replaces it with the inset snap rectangle.
    m_aTableRect = rect;
    CGVTextShape::NbcSetLogicRect(rect);
}

void GVXNewTableShape::AdjustToMaxRect(const GVPRect& rect, int)
{
    NbcSetLogicRect(GVPRect(rect));
}

int GVXNewTableShape::EndDrag(CGVDragStat& drag)
{
    const int result = CGVRectShape::EndDrag(drag);
    refit();
    return result;
}

int GVXNewTableShape::EndCreate(CGVDragStat& drag, gvpCreateCmd cmd)
{
    // Only a table without a grid gets one here; a table that already has its cells is just
    // refitted to the drawn frame.
    const int result = CGVTextShape::EndCreate(drag, cmd);
    if (!m_pImpl) {
        const bool designer = GV_GLOBAL::IsDesignerForm();
        // The designer asks only once the drawing has ended with a frame.
        if (designer && !result)
            return result;
        m_aTableRect = GetInsideRect();
        int rows = 3, columns = 3;
        if (designer && !ImpDesignerAskSize(rows, columns))
            rows = columns = 3;
        // init takes columns first, the size dialog rows first. Swapped, 2 rows by 5 columns would
        // come out as 5 rows by 2 columns.
        init(columns, rows);
    }
    // init builds nothing for a count below 1, so the grid can still be missing at this point.
    if (m_pImpl)
        refit();
    return result;
}

GVPObjGeoData* GVXNewTableShape::NewGeoData() const
{
    return new GVXNewTableShapeGeoData;
}

void GVXNewTableShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVRectShape::RestGeoData(geo);
    // The geometry snapshot holds the frame and no cells, so the present grid stays and is only
    // laid out again in the restored frame.
    refit();
}

void GVXNewTableShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
}

void GVXNewTableShape::SetChanged()
{
    // The writing mode never changes, so there is nothing to lay out again.
}

void GVXNewTableShape::AfterRead()
{
    CGVDrawShape::AfterRead();
}

int GVXNewTableShape::updateTableObject()
{
    if (m_pImpl)
        refit();
    return 1;
}

// Lays the grid out in a copy of rect and writes the copy back only when an edge moved, which the
// result 1 reports. An unset right or bottom edge, or a missing grid, gives 0 and leaves rect
// alone. Although const, it does run a layout on the cells.
int GVXNewTableShape::AdjustTextFrameWidthAndHeight(GVPRect& rect, int height, int width) const
{
    if (rect.right == GVP_RECT_EMPTY || rect.bottom == GVP_RECT_EMPTY || !m_pImpl || !getTable())
        return 0;
    GVPRect copy = rect;
    // The flags go over inverted and in the other order: height 0 with width 1 arrives as false,
    // true.
    m_pImpl->LayoutTable(copy, !width, !height);
    if (copy.left == rect.left && copy.top == rect.top && copy.right == rect.right && copy.bottom == rect.bottom)
        return 0;
    rect = copy;
    return 1;
}

int GVXNewTableShape::NbcAdjustTextFrameWidthAndHeight(int height, int width)
{
    // The layout's result lands in this copy, so m_aTableRect is not written here; a changed size
    // shows in the return value and the dirty rectangles.
    GVPRect copy = m_aTableRect;
    const int changed = AdjustTextFrameWidthAndHeight(copy, height, width);
    if (changed)
        SetRectsDirty(0);
    return changed;
}

int GVXNewTableShape::AdjustTextFrameWidthAndHeight(int height, int width)
{
    const int changed = NbcAdjustTextFrameWidthAndHeight(height, width);
    if (changed)
        SetChanged();
    return changed;
}

// ---- copy, undo snapshot, stream ----

CGVDrawShape& GVXNewTableShape::operator=(const CGVDrawShape& src)
{
    // Without this test, init below would drop the very grid that is to be copied.
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    m_bPressed = 0;
    m_bButtonDown = 0;
    m_bRepaintOnPress = 1;
    // A source of another type passes on only what the base copies; the grid here stays as it is.
    if (!src.IsA(&GVXNewTableShape::CreateType))
        return *this;
    const auto& other = static_cast<const GVXNewTableShape&>(src);
    m_aTableRect = other.m_aTableRect;
    // The lower limit of 1 makes init build a grid every time, which the assignment to *m_pImpl
    // below relies on. A source without a grid thus gives a table of 1 by 1.
    init(qMax(1, other.GetColumns()), qMax(1, other.GetRows()));
    // init laid the grid out near the origin; the copy takes the source's place.
    m_aTableRect = other.m_aTableRect;
    if (other.m_pImpl)
        *m_pImpl = *other.m_pImpl;
    m_bHorizontalLines = other.m_bHorizontalLines;
    m_bVerticalLines = other.m_bVerticalLines;
    return *this;
}

GVXTableModel* GVXNewTableShape::GetTableKeyData() const
{
    auto* copy = new GVXTableModel(const_cast<GVXNewTableShape*>(this), getTable());
    // The rectangle travels with the model, because SetTableKeyData restores m_aTableRect from it.
    copy->m_rcSnapshot = m_aTableRect;
    return copy;
}

void GVXNewTableShape::SetTableKeyData(const GVXTableModel* model)
{
    // Null leaves the table, its grid and any open edit untouched.
    if (!model)
        return;
    CGVDrawShape::WhenEndEdit(nullptr);
    dropImpl();
    m_aTableRect = model->m_rcSnapshot;
    m_pImpl = new GVXNewTableShapeImpl;
    m_pImpl->CreateWithModel(this, model);
    // Positions selected in the old grid may lie outside the restored one, for instance once an
    // inserted row has been undone.
    ResetAllSelection();
    m_pEditCell = nullptr;
    UpdateControl();
}

void GVXNewTableShape::WriteData(QDataStream& s)
{
    CGVRectShape::WriteData(s);
    Serialize(s, 1);
}

void GVXNewTableShape::ReadData(QDataStream& s)
{
    CGVRectShape::ReadData(s);
    Serialize(s, 0);
}

// The record is four edges, the grid, then the two line flags. The fields carry no tags, so the
// writing and reading branches must keep the same order. Reading replaces the present grid.
void GVXNewTableShape::Serialize(QDataStream& s, int storing)
{
    if (storing) {
        s << GVPStoredCoord(m_aTableRect.left) << GVPStoredCoord(m_aTableRect.top)
          << GVPStoredCoord(m_aTableRect.right) << GVPStoredCoord(m_aTableRect.bottom);
        if (m_pImpl) {
            m_pImpl->Serialize(s, 1);
        } else {
            // A table never created still writes a readable, empty grid.
            GVXNewTableShapeImpl empty;
            empty.setOwner(this);
            empty.Serialize(s, 1);
        }
        s << qint32(m_bHorizontalLines) << qint32(m_bVerticalLines);
        return;
    }
    CGVDrawShape::WhenEndEdit(nullptr);
    dropImpl();
    qint32 l = 0, t = 0, r = 0, b = 0;
    s >> l >> t >> r >> b;
    // One edge that fails the check zeroes all four, so good and bad edges never mix; reading then
    // goes on with the grid.
    if (!GVPCheckCoord(s, l) || !GVPCheckCoord(s, t) || !GVPCheckCoord(s, r) || !GVPCheckCoord(s, b))
        l = t = r = b = 0;
    m_aTableRect = GVPRect(l, t, r, b);
    m_pImpl = new GVXNewTableShapeImpl;
    m_pImpl->setOwner(this);
    m_pImpl->Serialize(s, 0);
    qint32 h = 1, v = 1;
    s >> h >> v;
    m_bHorizontalLines = h;
    m_bVerticalLines = v;
}

// The lock sits in the model, so uno_lock and uno_unlock must bracket work on one grid: init or
// SetTableKeyData in between swaps in another model. Without a grid this does nothing and
// uno_unlock returns false.
void GVXNewTableShape::uno_lock()
{
    if (GVXTableModel* model = getTable())
        model->lockBroadcasts();
}

bool GVXNewTableShape::uno_unlock()
{
    GVXTableModel* model = getTable();
    return model ? model->unlockBroadcasts() : false;
}
