/*
 * Keeps a chart as a group shape whose numeric style decides, through range tests, how a
 * reference-counted data table is read and drawn. Chart rows and columns pass through
 * EffectiveSwitch before they reach the table, so counts, values and texts agree on orientation.
 * Child shapes are found by ids held in m_objIds under each shape's address, and that map has to
 * be kept in step with the child list. MakeParts builds the owned helpers and DropParts frees
 * them; assignment runs the two in turn and then copies values across, so a copy has its own
 * table, colours and pie offsets.
 */
#include "shapes/chart/gvpchartshape.h"

#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/chart/gvpchartdata.h"
#include "shapes/chart/gvpdatalogbook.h"
#include "shapes/controls/gvvaluetextshape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The order matters, because GetDefaultColor picks by position. Each chart gets its own copies in
// CreateDefaultColors, so nothing a chart does to its list reaches this table.
const quint32 kDefaultColors[12] = { 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
                                     0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0x00FFFF, 0xFFFF00 };

bool oneOf(int style, std::initializer_list<int> styles)
{
    for (int s : styles)
        if (s == style)
            return true;
    return false;
}

// Both bounds are included, so inRange(s, 6, 8) accepts 6, 7 and 8. The style tests below rely on
// this.
bool inRange(int style, int lo, int hi)
{
    return style >= lo && style <= hi;
}

// C's formatting: Qt's own reads "%.f" as six decimals.
QString numberText(double v)
{
    // The largest finite double printed without decimals needs 309 digits, so 512 bytes hold it
    // with sign and terminator.
    char buffer[512];
    // A lone "." in the format means precision zero, so values are rounded to whole numbers: 12.7
    // becomes "13" and 0.1 becomes "0".
    std::snprintf(buffer, sizeof buffer, "%.f", v);
    return QString::fromLatin1(buffer);
}

int widthOf(const GVPRect& r)
{
    return r.GetSize().cx;
}

int heightOf(const GVPRect& r)
{
    return r.GetSize().cy;
}

} // namespace

// ---- free functions ----

void GVPAdjustRect(GVPRect& rect, GVPChartAdjust anchor)
{
    // The size is taken before anything moves, since the anchor offsets are fractions of it. With
    // a rect 100 wide and 22 high, anchor 5 gives dx = -50 and dy = -11, which centres the rect on
    // its former top left corner; anchor 0 leaves it in place.
    const int w = widthOf(rect);
    const int h = heightOf(rect);
    int dx = 0;
    int dy = 0;
    switch (int(anchor)) {
    case 1: dx = -w; break;
    case 2: dx = -(w / 2); break;
    case 3: dy = -(h / 2); break;
    case 4: dx = -w; dy = -(h / 2); break;
    case 5: dx = -(w / 2); dy = -(h / 2); break;
    case 6: dy = -h; break;
    case 7: dx = -(w / 2); dy = -h; break;
    case 8: dx = -w; dy = -h; break;
    default: break;
    }
    rect.left += dx;
    rect.top += dy;
    // GVP_RECT_EMPTY is a marker in right and bottom, not a coordinate. Shifting it would turn an
    // empty rect into one with a bogus extent.
    if (rect.right != GVP_RECT_EMPTY)
        rect.right += dx;
    if (rect.bottom != GVP_RECT_EMPTY)
        rect.bottom += dy;
}

// Angles are in hundredths of a degree, the unit GVPGetRotatedTextSize converts from: 9000 is a
// quarter turn and 27000 three quarters. Other orientations count as unrotated.
int GVPGetTextRotation(GVPChartTextOrient orientation)
{
    if (orientation == GVP_TEXT_ORIENT_UP)
        return 9000;
    if (orientation == GVP_TEXT_ORIENT_DOWN)
        return 27000;
    return 0;
}

// Returns the upright box that encloses the turned text. For 100 by 22, an angle of 9000 swaps the
// sides to 22 by 100, while 4500 gives (100 + 22) * 0.7071, cut to 86, for both sides. The
// absolute values keep the result positive in all quadrants.
GVPSize GVPGetRotatedTextSize(const GVPSize& size, int angle)
{
    if (angle == 0)
        return size;
    const double a = angle * M_PI / 18000.0;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    return GVPSize(int(size.cx * c + size.cy * s), int(size.cx * s + size.cy * c));
}

CGVGroupShape* GVPNewChartGroup()
{
    return new CGVGroupShape;
}

// The new group is handed back without being added to a list, so the caller has to place or delete
// it. The returned list belongs to the group and lives only as long as the group does.
void GVPCreateChartGroup(CGVGroupShape*& group, GVPObjList*& list, const GVPRect&)
{
    group = GVPNewChartGroup();
    list = group->GetSubList();
}

CGVGroupShape* XCreateSimpleGroup(int, int, int resizeProtect)
{
    CGVGroupShape* group = GVPNewChartGroup();
    group->SetResizeProtect(resizeProtect);
    return group;
}

// The result is the new group's own sublist: shapes added to it become children of the group,
// which itself already sits in the list passed in.
GVPObjList* GVPCreateGroupList(GVPObjList& list, int objectId)
{
    CGVGroupShape* group = XCreateSimpleGroup(objectId, 1, 1);
    list.AddShape(group);
    return group->GetSubList();
}

GVPObjList* GVPCreateGroup(GVPObjList& list, int, const GVPRect&)
{
    CGVGroupShape* group = GVPNewChartGroup();
    group->SetResizeProtect(1);
    list.AddShape(group);
    return group->GetSubList();
}

// Returns the first match in list order, or null. With a chart the ids come from its address map,
// where an unregistered shape reads as -1; without one the shape's own identifier is used.
CGVDrawShape* GVPGetObjWithId(int id, const GVPObjList& list, const CGVPChartShape* chart)
{
    for (unsigned long i = 0; i < list.count(); ++i) {
        CGVDrawShape* s = list.GetObj(i);
        const int own = chart ? chart->GetObjId(s) : int(s->GetObjIdentifier());
        // Only the low 16 bits take part, so 65547 (65536 + 11) matches id 11. Ids must therefore
        // differ within 16 bits.
        if (qint16(own) == qint16(id))
            return s;
    }
    return nullptr;
}

quint32 GVPXGetRandomColor()
{
    // The three calls are separate statements so that their order is fixed and a given seed
    // repeats the same colour. The remainder by 255 yields 0 to 254 per channel, so full white
    // cannot come up.
    const quint32 a = quint32(std::rand() % 255);
    const quint32 b = quint32(std::rand() % 255);
    const quint32 c = quint32(std::rand() % 255);
    return a | (b << 8) | (c << 16);
}

// ---- construction ----

CGVPChartShape::CGVPChartShape()
{
    MakeParts();
}

// Delegating to the default constructor first gives operator= a complete set of parts to drop and
// rebuild. The cast selects the overload taking a CGVDrawShape, which does the deep copy.
CGVPChartShape::CGVPChartShape(const CGVPChartShape& other)
    : CGVPChartShape()
{
    operator=(static_cast<const CGVDrawShape&>(other));
}

CGVPChartShape::~CGVPChartShape()
{
    DropParts();
    // DropParts leaves the pending table alone, so it survives ClearAll and assignment and is
    // freed only here.
    delete m_pPendingTable;
}

// Overwrites the owned pointers without freeing what they held, so it may run only in a
// constructor or straight after DropParts.
void CGVPChartShape::MakeParts()
{
    CreateDefaultColors();
    std::fill(std::begin(m_nSmall), std::end(m_nSmall), 0);
    CGVDrawShape* text = PVDraw()->MakeNewObject(0, 27, nullptr, nullptr);
    // The cast is unchecked: object kind 27 has to stay a CGVValueTextShape here and in
    // CreateTextObj.
    m_pMeasureText = static_cast<CGVValueTextShape*>(text);
    if (m_pMeasureText) {
        m_pMeasureText->Create(GVPRect(0, 0, 10, 10), QString());
        m_pMeasureText->NbcSetText(QString());
    }
    // The last argument is the axis uid that GetAxisByUID looks up, 1 to 5. The middle one is
    // shared by both X axes (0) and by both Y axes (1).
    m_pAxisX = new CGVPChartAxis(this, 0, 1);
    m_pAxisY = new CGVPChartAxis(this, 1, 2);
    m_pAxisZ = new CGVPChartAxis(this, 2, 3);
    m_pAxis2Y = new CGVPChartAxis(this, 1, 4);
    m_pAxis2X = new CGVPChartAxis(this, 0, 5);
    // The two Y axes name each other by uid: the first is 2, the second is 4.
    m_pAxisY->m_nPartnerId = 4;
    m_pAxis2Y->m_nPartnerId = 2;
    // The bar groups are given the axes just created, so this has to follow the axis construction
    // and be repeated whenever the axes are rebuilt.
    m_aBarPrimary.Assign(this, m_pAxisY);
    m_aBarSecondary.Assign(this, m_pAxis2Y);
    // The second X and Y axes exist from the start but stay hidden, so code can follow their
    // pointers without first asking whether they are in use.
    m_pAxis2Y->ShowAxis(0);
    m_pAxis2Y->ShowDescr(0);
    m_pAxis2X->ShowAxis(0);
    m_pAxis2X->ShowDescr(0);
    m_pSymbolList = new GVPObjList;
}

// Each pointer is cleared after its delete, so a second call does nothing harmful; the destructor
// depends on this after ClearAll.
void CGVPChartShape::DropParts()
{
    m_bInitialized = 0;
    for (CGVPChartAxis** axis : { &m_pAxisX, &m_pAxisY, &m_pAxisZ, &m_pAxis2X, &m_pAxis2Y }) {
        delete *axis;
        *axis = nullptr;
    }
    delete[] m_pPieSegOfs;
    m_pPieSegOfs = nullptr;
    m_nPieSegCount = 0;
    DestroyDefaultColors();
    // The table may be shared with other holders, so it is deleted only when DecreaseRefCount
    // reports that this was the last reference.
    if (m_pTable && m_pTable->DecreaseRefCount())
        delete m_pTable;
    m_pTable = nullptr;
    delete m_pMeasureText;
    m_pMeasureText = nullptr;
    if (m_pSymbolList) {
        // The list is emptied first because the symbols are deleted one by one here. Taking the
        // last entry each time leaves the remaining indexes unchanged.
        while (m_pSymbolList->count() > 0)
            delete m_pSymbolList->NbcRemoveObject(m_pSymbolList->count() - 1);
        delete m_pSymbolList;
        m_pSymbolList = nullptr;
    }
    delete m_pLogBook;
    m_pLogBook = nullptr;
}

// Afterwards the axis pointers are null, so methods that follow them, such as HasAxis, need
// MakeParts to have run again.
void CGVPChartShape::ClearAll()
{
    DropParts();
}

CGVDrawShape& CGVPChartShape::operator=(const CGVDrawShape& src)
{
    // Without this test a self-assignment would drop the very parts it is about to copy.
    if (&src == this)
        return *this;
    // The group part goes first because it brings over the children whose ids are matched up at
    // the end. A source that is no chart stops after this step, and the chart's own parts stay as
    // they were.
    CGVGroupShape::operator=(src);
    const auto* other = dynamic_cast<const CGVPChartShape*>(&src);
    if (!other)
        return *this;
    DropParts();
    MakeParts();
    if (other->m_pTable) {
        m_pTable = new CGVPChartData(*other->m_pTable);
        // The copy has a single owner, this chart, whatever count the source table had.
        m_pTable->m_nRefCount = 1;
    }
    if (other->m_nPieSegCount > 0 && other->m_pPieSegOfs) {
        m_pPieSegOfs = new qint32[size_t(other->m_nPieSegCount)];
        std::copy(other->m_pPieSegOfs, other->m_pPieSegOfs + other->m_nPieSegCount, m_pPieSegOfs);
    }
    CopyOtherData(*other);
    // The copied children keep their ids under their new addresses.
    m_objIds.clear();
    // Children are paired by position, which needs the group assignment to keep their order.
    // Shapes without an id read as -1 and get no entry.
    for (unsigned long i = 0; i < other->GetCompCount() && i < GetCompCount(); ++i) {
        const int id = other->GetObjId(other->GetObj(i));
        if (id >= 0)
            m_objIds.insert(GetObj(i), id);
    }
    return *this;
}

// Copies settings by value. Of the owned objects it handles just the pie offsets and the colour
// list.
void CGVPChartShape::CopyOtherData(const CGVPChartShape& o)
{
    // Only the numbers are taken from the bar groups. Copying the whole objects would carry over
    // the links to the other chart and its axes that Assign set up in MakeParts.
    m_aBarPrimary.m_nOverlap = o.m_aBarPrimary.m_nOverlap;
    m_aBarPrimary.m_nGap = o.m_aBarPrimary.m_nGap;
    m_aBarSecondary.m_nOverlap = o.m_aBarSecondary.m_nOverlap;
    m_aBarSecondary.m_nGap = o.m_aBarSecondary.m_nGap;
    m_lstRowAttrs = o.m_lstRowAttrs;
    m_bSwitchChanged = o.m_bSwitchChanged;
    m_nReserved1 = o.m_nReserved1;
    m_nReserved2 = o.m_nReserved2;
    m_nReservedWord = o.m_nReservedWord;
    m_nXYOptions = o.m_nXYOptions;
    m_bStyleChanged = o.m_bStyleChanged;
    m_nPieRadius = o.m_nPieRadius;
    m_nBarPercentWidth = o.m_nBarPercentWidth;
    m_nLineRowCount = o.m_nLineRowCount;
    m_nDefaultColorSet = o.m_nDefaultColorSet;
    m_rcChart = o.m_rcChart;
    m_szBuild = o.m_szBuild;
    std::copy(std::begin(o.m_dSetting), std::end(o.m_dSetting), std::begin(m_dSetting));
    m_crColor1 = o.m_crColor1;
    m_dSetting4 = o.m_dSetting4;
    m_crColor2 = o.m_crColor2;
    m_nStyle = o.m_nStyle;
    m_nPrevStyle = o.m_nPrevStyle;
    std::copy(std::begin(o.m_nSmall), std::end(o.m_nSmall), std::begin(m_nSmall));
    m_nSetting30 = o.m_nSetting30;
    m_nSetting31 = o.m_nSetting31;
    m_bShowLegend = o.m_bShowLegend;
    m_nSetting33 = o.m_nSetting33;
    std::copy(std::begin(o.m_dSettings34), std::end(o.m_dSettings34), std::begin(m_dSettings34));
    m_nSplineOrder = o.m_nSplineOrder;
    m_nSplineResolution = o.m_nSplineResolution;
    m_nNetSetting = o.m_nNetSetting;
    m_nPieHeight = o.m_nPieHeight;
    std::copy(std::begin(o.m_nAngle), std::end(o.m_nAngle), std::begin(m_nAngle));
    m_nSetting47 = o.m_nSetting47;
    std::copy(std::begin(o.m_bShowTitle), std::end(o.m_bShowTitle), std::begin(m_bShowTitle));
    std::copy(std::begin(o.m_strTitle), std::end(o.m_strTitle), std::begin(m_strTitle));
    std::copy(std::begin(o.m_bGrid), std::end(o.m_bGrid), std::begin(m_bGrid));
    m_nDataDescrMode = o.m_nDataDescrMode;
    m_nDataDescr = o.m_nDataDescr;
    m_bShowSymbols = o.m_bShowSymbols;
    m_bSwitch = o.m_bSwitch;
    m_bBuildLock = o.m_bBuildLock;
    m_bRebuildPending = o.m_bRebuildPending;
    m_nReserved75 = o.m_nReserved75;
    std::copy(std::begin(o.m_nLayout), std::end(o.m_nLayout), std::begin(m_nLayout));
    m_nFirstDescrWidth = o.m_nFirstDescrWidth;
    m_nLastDescrWidth = o.m_nLastDescrWidth;
    m_ptMainTitle = o.m_ptMainTitle;
    m_ptSubTitle = o.m_ptSubTitle;
    m_rcLastChart = o.m_rcLastChart;
    m_rcPrevChart = o.m_rcPrevChart;
    m_ptLegend = o.m_ptLegend;
    m_ptXTitle = o.m_ptXTitle;
    m_ptYTitle = o.m_ptYTitle;
    m_ptFourth = o.m_ptFourth;
    std::copy(std::begin(o.m_nTitleAnchor), std::end(o.m_nTitleAnchor), std::begin(m_nTitleAnchor));
    m_bUseRelativePositions = o.m_bUseRelativePositions;
    std::copy(std::begin(o.m_nLayoutFlags), std::end(o.m_nLayoutFlags), std::begin(m_nLayoutFlags));
    std::copy(std::begin(o.m_bMoved), std::end(o.m_bMoved), std::begin(m_bMoved));
    m_szSize = o.m_szSize;
    std::copy(std::begin(o.m_nSettings112), std::end(o.m_nSettings112), std::begin(m_nSettings112));
    m_nSetting115 = o.m_nSetting115;
    m_nSetting116 = o.m_nSetting116;
    // The array and its count have to change together, since the accessors check indexes against
    // the count. Comparing the addresses keeps a chart from freeing the array it is reading.
    if (o.m_pPieSegOfs && o.m_nPieSegCount > 0 && m_pPieSegOfs != o.m_pPieSegOfs) {
        delete[] m_pPieSegOfs;
        m_pPieSegOfs = new qint32[size_t(o.m_nPieSegCount)];
        std::copy(o.m_pPieSegOfs, o.m_pPieSegOfs + o.m_nPieSegCount, m_pPieSegOfs);
        m_nPieSegCount = o.m_nPieSegCount;
    }
    CopyDefaultColors(o.m_pDefaultColors);
}

void CGVPChartShape::CreateSimple(const GVPRect&, const QString& text)
{
    // Only the text: the text base's Create would make the chart a text
    // frame that pages store as text. A group's frame follows its children.
    NbcSetText(text);
}

QString CGVPChartShape::GetBaseName() const
{
    return QStringLiteral("chart");
}

void CGVPChartShape::DoAddCustProp()
{
    CGVGroupShape::DoAddCustProp();
    GVP_CUST_PROP prop;
    prop.nId = P_ID_EXT_CHOICELIST;
    prop.defValue = FANY(QString());
    m_lstCustProps.append(prop);
}

// ---- table ----

void CGVPChartShape::SetChartData(CGVPChartData* table, int copyTitles)
{
    // Setting the current table again must not release it: if this chart held the last reference,
    // the table would be gone before being stored again.
    if (table == m_pTable)
        return;
    // The old size has to be read before the table is swapped, because GetRowCount and GetColCount
    // look at the current one.
    const int oldRows = GetRowCount();
    const int oldCols = GetColCount();
    const bool hadTable = m_pTable != nullptr;
    if (m_pTable && m_pTable->DecreaseRefCount())
        delete m_pTable;
    m_pTable = table;
    // A null table just detaches the old one; titles and pie offsets stay.
    if (!m_pTable)
        return;
    ++m_pTable->m_nRefCount;
    // The first table a chart receives always brings its titles, whatever the caller asked for.
    if (!hadTable)
        copyTitles = 1;
    if (copyTitles) {
        m_strTitle[0] = table->m_strTitle;
        m_strTitle[1] = table->m_strSubTitle;
        m_strTitle[2] = table->m_strXAxisTitle;
        m_strTitle[3] = table->m_strYAxisTitle;
        m_strTitle[4] = table->m_strZAxisTitle;
    }
    // The pie offsets are brought to the new size before DataRangeChanged is told. Sizes are
    // compared as the chart sees them, after switching, so a first table counts as a change from 0
    // by 0.
    InitDataAttrs();
    if (GetRowCount() != oldRows || GetColCount() != oldCols)
        DataRangeChanged(oldRows, oldCols);
}

// Supplies sample data of 3 columns and 4 rows, and only if there is no table yet. For that reason
// SetChartData copies the titles here even when copyTitles is 0.
void CGVPChartShape::InitChartData(int copyTitles)
{
    if (m_pTable)
        return;
    auto* table = new CGVPChartData(3, 4);
    table->m_strTitle = QStringLiteral("IDS_GVP_MSG5");
    table->m_strSubTitle = QStringLiteral("IDS_GVP_MSG6");
    table->m_strXAxisTitle = QStringLiteral("IDS_GVP_MSG7");
    table->m_strYAxisTitle = QStringLiteral("IDS_GVP_MSG8");
    table->m_strZAxisTitle = QStringLiteral("IDS_GVP_MSG6");
    for (int c = 0; c < 3; ++c)
        table->m_colTexts[c] = CGVPChartData::GetDefaultColumnText(short(c));
    for (int r = 0; r < 4; ++r)
        table->m_rowTexts[r] = CGVPChartData::GetDefaultRowText(short(r));
    const double values[4][3] = { { 9.1, 3.2, 4.54 }, { 2.4, 8.8, 9.65 }, { 3.1, 1.5, 3.7 }, { 4.3, 9.02, 6.2 } };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            table->m_values[c * table->m_nRows + r] = values[r][c];
    SetChartData(table, copyTitles);
}

// Resizes the pie offsets while keeping those that still fit: going from 3 to 5 keeps three and
// adds two zeros.
void CGVPChartShape::InitDataAttrs()
{
    // A pie takes the larger dimension, so switching rows and columns does not change the count: 4
    // rows by 3 columns needs 4 either way.
    const int n = IsPieChart() ? std::max(GetRowCount(), GetColCount()) : GetRowCount();
    if (n == m_nPieSegCount)
        return;
    // The trailing parentheses zero the array, which gives new segments no offset. At least one
    // element is allocated, even for an empty table.
    auto* offsets = new qint32[size_t(std::max(n, 1))]();
    for (int i = 0; i < std::min<int>(n, m_nPieSegCount); ++i)
        offsets[i] = m_pPieSegOfs[i];
    delete[] m_pPieSegOfs;
    m_pPieSegOfs = offsets;
    m_nPieSegCount = qint16(n);
}

// m_bSwitchChanged is raised only by a real change, and this method never lowers it.
void CGVPChartShape::SetSwitchData(int on)
{
    if (on != m_bSwitch) {
        m_bSwitchChanged = 1;
        m_bSwitch = on;
    }
}

// Swaps two neighbours in the table's translation, so the order in which data is read changes
// while the stored values stay where they are.
void CGVPChartShape::MoveRow(int row, int toPrevious)
{
    if (!m_pTable)
        return;
    const int other = toPrevious ? row - 1 : row + 1;
    if (m_bSwitch)
        m_pTable->SwapColTranslation(short(row), short(other));
    else
        m_pTable->SwapRowTranslation(short(row), short(other));
}

// The chart takes ownership of the book and deletes the previous one. Passing the current book
// again is ignored, as it would otherwise be deleted and then kept.
void CGVPChartShape::SetDataLogBook(CGVPDataLogBook* book)
{
    if (book == m_pLogBook)
        return;
    delete m_pLogBook;
    m_pLogBook = book;
}

// Builds a fresh list on each call and deletes the previous one with its symbols, so a pointer
// from an earlier call is no longer valid. The chart keeps ownership; callers must not delete the
// result.
GVPObjList* CGVPChartShape::GetChartShapeList()
{
    if (m_pSymbolList) {
        while (m_pSymbolList->count() > 0)
            delete m_pSymbolList->NbcRemoveObject(m_pSymbolList->count() - 1);
        delete m_pSymbolList;
    }
    m_pSymbolList = new GVPObjList;
    // Eight entries cover the full set, since CreateSymbol repeats its outlines after row 7.
    for (int i = 0; i < 8; ++i)
        if (CGVPathShape* symbol = CreateSymbol(GVPPoint(0, 0), i, 0, 6, 0))
            m_pSymbolList->AddShape(symbol);
    return m_pSymbolList;
}

// ---- accessors ----

void CGVPChartShape::SetTitle(int id, const QString& text)
{
    // Ids 11 and 12 are the main and sub title, 16 to 18 the X, Y and Z axis titles, in the slot
    // order SetChartData fills. Other ids are ignored, and GetTitle must keep the same mapping.
    switch (id) {
    case 11: m_strTitle[0] = text; break;
    case 12: m_strTitle[1] = text; break;
    case 16: m_strTitle[2] = text; break;
    case 17: m_strTitle[3] = text; break;
    case 18: m_strTitle[4] = text; break;
    default: break;
    }
}

QString CGVPChartShape::GetTitle(int id) const
{
    switch (id) {
    case 11: return m_strTitle[0];
    case 12: return m_strTitle[1];
    case 16: return m_strTitle[2];
    case 17: return m_strTitle[3];
    case 18: return m_strTitle[4];
    default: return QString();
    }
}

void CGVPChartShape::SetAngles(qint16 a, qint16 b, qint16 c)
{
    m_nAngle[0] = a;
    m_nAngle[1] = b;
    m_nAngle[2] = c;
}

void CGVPChartShape::GetAngles(qint16& a, qint16& b, qint16& c) const
{
    a = m_nAngle[0];
    b = m_nAngle[1];
    c = m_nAngle[2];
}

// The offset is stored whatever the current style is, but PieSegOfs reports it only for pie
// styles. Changing the style away and back therefore does not lose it, as long as the count stays
// the same.
void CGVPChartShape::SetPieSegOfs(int segment, int offset)
{
    if (segment >= 0 && segment < m_nPieSegCount && m_pPieSegOfs)
        m_pPieSegOfs[segment] = offset;
}

int CGVPChartShape::PieSegOfs(int segment) const
{
    if (IsPieChart() && segment >= 0 && segment < m_nPieSegCount && m_pPieSegOfs)
        return m_pPieSegOfs[segment];
    return 0;
}

// Values outside 1 to 100 are ignored and the previous width stays.
void CGVPChartShape::SetBarPercentWidth(int percent)
{
    if (percent >= 1 && percent <= 100)
        m_nBarPercentWidth = percent;
}

// Overlap and gap belong to an axis, not to a row: the row only selects the group, secondary for
// axis uid 4 and primary otherwise. A change thus affects all rows on that axis.
void CGVPChartShape::SetOverlap(int value, int row)
{
    (GetAxisUID(row) == 4 ? m_aBarSecondary : m_aBarPrimary).SetOverlap(value);
}

void CGVPChartShape::SetGap(int value, int row)
{
    (GetAxisUID(row) == 4 ? m_aBarSecondary : m_aBarPrimary).SetGap(value);
}

int CGVPChartShape::GetOverlap(int row) const
{
    return (GetAxisUID(row) == 4 ? m_aBarSecondary : m_aBarPrimary).GetOverlap();
}

int CGVPChartShape::GetGap(int row) const
{
    return (GetAxisUID(row) == 4 ? m_aBarSecondary : m_aBarPrimary).GetGap();
}

// Takes object ids, unlike GetAxisByUID, which takes the uids from MakeParts. Both fall back to
// the first Y axis for an unknown value, so an unknown id is not reported. The axis remains the
// chart's property.
CGVPChartAxis* CGVPChartShape::GetAxis(int id) const
{
    switch (id) {
    case 19: return m_pAxisX;
    case 21: return m_pAxisZ;
    case 65: return m_pAxis2X;
    case 66: return m_pAxis2Y;
    default: return m_pAxisY;
    }
}

CGVPChartAxis* CGVPChartShape::GetAxisByUID(int uid) const
{
    switch (uid) {
    case 1: return m_pAxisX;
    case 3: return m_pAxisZ;
    case 4: return m_pAxis2Y;
    case 5: return m_pAxis2X;
    default: return m_pAxisY;
    }
}

int CGVPChartShape::GetDataRowAttr(int row) const
{
    return row == 0 && IsXYChart() ? 1 : 2;
}

void CGVPChartShape::SetHasBeenMoved(int id, int moved)
{
    switch (id) {
    case 11: m_bMoved[1] = moved; break;
    case 12: m_bMoved[2] = moved; break;
    case 34: m_bMoved[3] = moved; break;
    case 16: m_bMoved[4] = moved; break;
    case 17: m_bMoved[5] = moved; break;
    default: break;
    }
}

// Switching relative positions off also forgets which titles were moved; switching them on leaves
// those flags alone.
void CGVPChartShape::SetUseRelativePositions(int on)
{
    if (!on)
        std::fill(std::begin(m_bMoved), std::end(m_bMoved), 0);
    m_bUseRelativePositions = on;
}

// The donut styles 18 and 19 read the table the other way round, so the user's switch is inverted
// for them. With a table of 3 columns and 4 rows and no switch, a column chart has 4 rows, a donut
// 3.
int CGVPChartShape::EffectiveSwitch() const
{
    const bool donut = m_nStyle == 18 || m_nStyle == 19;
    return donut ? !m_bSwitch : m_bSwitch != 0;
}

int CGVPChartShape::GetColCount() const
{
    if (!m_pTable)
        return 0;
    return EffectiveSwitch() ? m_pTable->m_nRows : m_pTable->m_nCols;
}

int CGVPChartShape::GetRowCount() const
{
    if (!m_pTable)
        return 0;
    return EffectiveSwitch() ? m_pTable->m_nCols : m_pTable->m_nRows;
}

// The column and row are the chart's; they are exchanged for the table's own order when the switch
// is in effect.
double CGVPChartShape::GetData(int column, int row, int percent, int sum) const
{
    if (!m_pTable)
        return CGVPChartData::kMissing;
    const bool sw = EffectiveSwitch();
    const short a = short(sw ? row : column);
    const short b = short(sw ? column : row);
    const double v = m_pTable->GetTransData(a, b);
    // A missing value is returned unchanged even when a percentage is wanted, so callers can test
    // for kMissing in both modes.
    if (v == CGVPChartData::kMissing || !percent)
        return v;
    // The direction of the sum is given in chart terms, so it has to flip together with the
    // indexes.
    return m_pTable->GetTransDataInPercent(a, b, sw ? !sum : sum != 0);
}

void CGVPChartShape::SetObjId(const CGVDrawShape* shape, int id)
{
    if (shape)
        m_objIds.insert(shape, id);
}

int CGVPChartShape::GetObjId(const CGVDrawShape* shape) const
{
    return m_objIds.value(shape, -1);
}

// Entries are keyed by address, so one left behind for a deleted shape would pass its id to a
// later shape allocated at the same place.
void CGVPChartShape::ForgetObjId(const CGVDrawShape* shape)
{
    m_objIds.remove(shape);
}

CGVDrawShape* CGVPChartShape::GetChartObj(int id) const
{
    return GVPGetObjWithId(id, *GetSubList(), this);
}

void CGVPChartShape::DeleteChartObjects()
{
    RemoveAllShapes();
    // The removed shapes' addresses are useless as keys, so the map is emptied along with the
    // list.
    m_objIds.clear();
}

// ---- predicates ----

int CGVPChartShape::GetBaseType(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    // Both donut styles are answered here with 9 and do not reach CGVPChartType.
    if (s == 18 || s == 19)
        return 9;
    return CGVPChartType::GetBaseType(s);
}

int CGVPChartShape::IsBar(const GVP_CHART_STYLE* style) const
{
    return inRange(Style(style), 6, 8);
}

int CGVPChartShape::IsArea(int) const
{
    return inRange(m_nStyle, 9, 11);
}

int CGVPChartShape::IsStackedChart(const GVP_CHART_STYLE* style) const
{
    return oneOf(Style(style), { 1, 2, 4, 5, 7, 8, 10, 11, 38 });
}

int CGVPChartShape::IsPercent(const GVP_CHART_STYLE* style) const
{
    return oneOf(Style(style), { 2, 5, 8, 11 });
}

// Wider than IsStackedChart: it accepts the same styles and adds 15, 24 and 25.
int CGVPChartShape::IsStacked(const GVP_CHART_STYLE* style) const
{
    return IsPercent(style) || oneOf(Style(style), { 1, 4, 7, 10, 15, 24, 25, 38 });
}

// The opposite of IsPieOrDonutChart for styles from 0 up; a negative style is neither.
int CGVPChartShape::IsAxisChart(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return !(s == 12 || inRange(s, 18, 21)) && s >= 0;
}

int CGVPChartShape::IsPieOrDonutChart(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return s == 12 || inRange(s, 18, 21);
}

// Leaves out the donuts 18 and 19, so they get no segment offsets from PieSegOfs.
int CGVPChartShape::IsPieChart(const GVP_CHART_STYLE* style) const
{
    return oneOf(Style(style), { 12, 20, 21 });
}

int CGVPChartShape::IsXYChart(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return oneOf(s, { 13, 17, 43 }) || inRange(s, 32, 36);
}

int CGVPChartShape::IsNetChart(const GVP_CHART_STYLE* style) const
{
    return inRange(Style(style), 22, 27);
}

int CGVPChartShape::IsSplineChart(const GVP_CHART_STYLE* style) const
{
    return inRange(Style(style), 28, 35);
}

int CGVPChartShape::IsStatisticChart(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return oneOf(s, { 0, 3, 6, 13, 14, 17 }) || inRange(s, 28, 36) || inRange(s, 39, 42);
}

// Below 22 this leaves out the percent styles 2, 5, 8 and 11 and the pies and donuts 12 and 18 to
// 21.
int CGVPChartShape::IsSignedChart(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return oneOf(s, { 0, 1, 3, 4, 6, 7, 9, 10 }) || inRange(s, 13, 17) || s >= 22;
}

// Styles 39 to 42 combine the stock parts: 39 has lines only, 40 adds rects, 41 adds bars, and 42
// has all three.
int CGVPChartShape::HasStockLines(const GVP_CHART_STYLE* style) const
{
    return inRange(Style(style), 39, 42);
}

int CGVPChartShape::HasStockRects(const GVP_CHART_STYLE* style) const
{
    return oneOf(Style(style), { 40, 42 });
}

int CGVPChartShape::HasStockBars(const GVP_CHART_STYLE* style) const
{
    return oneOf(Style(style), { 41, 42 });
}

int CGVPChartShape::HasDefaultGrayArea(const GVP_CHART_STYLE* style) const
{
    return inRange(Style(style), 22, 27);
}

int CGVPChartShape::HasDefaultGrayWall(const GVP_CHART_STYLE* style) const
{
    const int s = Style(style);
    return inRange(s, 0, 2) || inRange(s, 13, 17) || inRange(s, 28, 36);
}

// Works per row because some styles mix lines and columns.
int CGVPChartShape::IsLine(int row) const
{
    const int s = m_nStyle;
    if (inRange(s, 0, 2) || inRange(s, 13, 16) || inRange(s, 22, 36) || s == 39 || s == 40)
        return 1;
    // In the mixed styles the last m_nLineRowCount rows are lines: with 5 rows and a count of 2,
    // rows 3 and 4 are lines and rows 0 to 2 columns. A chart of one row has no line row.
    if (s == 37 || s == 38)
        return row >= GetRowCount() - m_nLineRowCount && GetRowCount() > 1;
    // In styles 41 and 42 row 0 is drawn as columns and the later rows as lines; IsCol splits them
    // at the same place.
    if (s == 41 || s == 42)
        return row != 0;
    return 0;
}

int CGVPChartShape::IsCol(int row) const
{
    const int s = m_nStyle;
    if (inRange(s, 3, 5))
        return 1;
    if (s == 37 || s == 38)
        return row < GetRowCount() - m_nLineRowCount;
    if (s == 41 || s == 42)
        return row == 0;
    return 0;
}

int CGVPChartShape::HasSymbols(int row) const
{
    const int s = m_nStyle;
    if (inRange(s, 13, 17) || oneOf(s, { 23, 25, 27, 29, 31, 33, 35, 39, 40 }))
        return 1;
    if (s == 37 || s == 38)
        return row >= GetRowCount() - m_nLineRowCount;
    if (s == 41 || s == 42)
        return row != 0;
    return 0;
}

// Resolves the mixed styles 37 and 38 to the plain style of one row; for other styles all rows
// share the chart's style.
GVP_CHART_STYLE CGVPChartShape::GetRowChartStyle(int row) const
{
    if (m_nStyle == 37)
        return IsLine(row) ? GVP_CS_LINE_SYMBOLS : GVP_CS_COLUMN;
    if (m_nStyle == 38)
        return IsLine(row) ? GVP_CS_LINE_SYMBOLS : GVP_CS_COLUMN_STACKED;
    return m_nStyle;
}

int CGVPChartShape::HasTitle() const
{
    if (m_bShowTitle[0] || m_bShowTitle[1])
        return 1;
    // Axis titles count only where the style has axes, so flags left over from an earlier style
    // have no effect on a pie.
    return IsAxisChart() && (m_bShowTitle[2] || m_bShowTitle[3]);
}

int CGVPChartShape::HasAxis(int id) const
{
    switch (id) {
    // Id 0 asks whether any of the X and Y axes is shown. The other ids ask about one axis and
    // look at its flag alone, without testing the style.
    case 0:
        return IsAxisChart()
            && (m_pAxisX->m_bShowAxis || m_pAxisY->m_bShowAxis || m_pAxis2X->m_bShowAxis || m_pAxis2Y->m_bShowAxis);
    case 19:
    case 20:
    case 65:
    case 66:
        return GetAxis(id)->m_bShowAxis;
    default:
        return 0;
    }
}

int CGVPChartShape::HasGrid() const
{
    return IsAxisChart() && (m_bGrid[0] || m_bGrid[1] || m_bGrid[2] || m_bGrid[3]);
}

int CGVPChartShape::HasGrid(int id) const
{
    switch (id) {
    // The flag slots do not follow the id order: 22 and 25 use slots 0 and 1 and depend on axis 1,
    // while 23 and 26 use slots 2 and 3 and depend on axis 2.
    case 22: return CanAxis(1) && m_bGrid[0];
    case 23: return CanAxis(2) && m_bGrid[2];
    case 25: return CanAxis(1) && m_bGrid[1];
    case 26: return CanAxis(2) && m_bGrid[3];
    default: return 0;
    }
}

// Tells by axis uid whether the style permits the axis, not whether it is shown. Net styles 22 to
// 27 have axis 2 but not axis 1; pies and donuts have neither.
int CGVPChartShape::CanAxis(int axis) const
{
    const int s = m_nStyle;
    switch (axis) {
    case 1:
        if (IsPieChart() || s == 18 || s == 19)
            return 0;
        return !IsNetChart();
    case 2:
        return !(IsPieChart() || s == 18 || s == 19);
    case 4:
    case 5:
        return inRange(s, 0, 11) || inRange(s, 14, 17) || inRange(s, 29, 43);
    default:
        return 0;
    }
}

int CGVPChartShape::HasSecondYAxis() const
{
    // These two styles need the second Y axis even while it is set to hidden.
    if (m_nStyle == 41 || m_nStyle == 42)
        return 1;
    return CanAxis(4) && m_pAxis2Y->m_bShowAxis;
}

// ---- colours ----

void CGVPChartShape::CreateDefaultColors()
{
    m_pDefaultColors = new YPLContainer(1024, 16, 16);
    // The container holds plain pointers, so each colour gets its own allocation, which
    // DestroyDefaultColors casts back and frees.
    for (quint32 c : kDefaultColors)
        m_pDefaultColors->Insert(new quint32(c), 0xFFFFFFFFul);
}

void CGVPChartShape::DestroyDefaultColors()
{
    if (!m_pDefaultColors)
        return;
    while (m_pDefaultColors->Count() > 0)
        delete static_cast<quint32*>(m_pDefaultColors->Remove(m_pDefaultColors->Count() - 1));
    delete m_pDefaultColors;
    m_pDefaultColors = nullptr;
}

void CGVPChartShape::CopyDefaultColors(const YPLContainer* list)
{
    // Copying the list onto itself would free the entries before they are read.
    if (list == m_pDefaultColors)
        return;
    DestroyDefaultColors();
    m_pDefaultColors = new YPLContainer(1024, 16, 16);
    // A null source leaves an empty list, not the built-in colours; GetDefaultColor then returns
    // 0.
    if (!list)
        return;
    for (unsigned long i = 0; i < list->Count(); ++i)
        m_pDefaultColors->Insert(new quint32(*static_cast<quint32*>(list->GetObject(i))), 0xFFFFFFFFul);
}

int CGVPChartShape::GetDefaultColorCount() const
{
    return m_pDefaultColors ? int(m_pDefaultColors->Count()) : 0;
}

quint32 CGVPChartShape::GetDefaultColor(int index) const
{
    const int n = GetDefaultColorCount();
    if (n == 0 || index < 0)
        return 0;
    // Indexes wrap around, so with the 12 built-in colours index 14 gives entry 2, 0xFFFFCC.
    return *static_cast<quint32*>(m_pDefaultColors->GetObject(unsigned(index % n)));
}

// ---- texts ----

GVPSize CGVPChartShape::CalcTextSizeOfOneText(GVPChartTextOrient, const QString& text, int, int, int) const
{
    // Uses a fixed cell of 10 by 22 per character, so "abcde" measures 50 by 22. An empty text
    // counts as one character, which keeps the width above zero.
    return GVPSize(10 * std::max(1, int(text.size())), 22);
}

// The point is where the anchor lies, not always the top left corner. Five characters at x = 100
// with anchor 2 span 100 to 150 and move left by 25, to 75 to 125. The shape is registered under
// its id but not added to a list, so that is left to the caller, who also has to expect null.
CGVValueTextShape* CGVPChartShape::CreateTextObj(int objectId, const GVPPoint& point, const QString& text, int,
                                                 GVPChartAdjust anchor, int)
{
    const GVPSize size = CalcTextSizeOfOneText(GVP_TEXT_ORIENT_STANDARD, text, 0, 0, 0);
    GVPRect rect(point.x, point.y, point.x + size.cx, point.y + size.cy);
    GVPAdjustRect(rect, anchor);
    CGVDrawShape* shape = PVDraw()->MakeNewObject(0, 27, nullptr, nullptr);
    if (!shape)
        return nullptr;
    auto* t = static_cast<CGVValueTextShape*>(shape);
    t->Create(rect, QString());
    t->NbcSetText(text.isEmpty() ? QStringLiteral("Test") : text);
    SetObjId(t, objectId);
    return t;
}

QString CGVPChartShape::ColText(int i) const
{
    // Without a table the main title stands in, so callers get a text to measure.
    if (!m_pTable)
        return m_strTitle[0];
    return EffectiveSwitch() ? m_pTable->GetTransRowText(short(i)) : m_pTable->GetTransColText(short(i));
}

QString CGVPChartShape::RowText(int i) const
{
    if (!m_pTable)
        return m_strTitle[0];
    return EffectiveSwitch() ? m_pTable->GetTransColText(short(i)) : m_pTable->GetTransRowText(short(i));
}

int CGVPChartShape::IsDescriptionCenteredUnderDataPoint() const
{
    return inRange(m_nStyle, 3, 5) ? 0 : 1;
}

// Finds the largest width and height among the axis texts and also keeps the widths of the first
// and last text.
GVPSize CGVPChartShape::CalcMaxDescrSize(int rows, GVPChartTextOrient, int, int axisId, int,
                                         std::pair<int, int>* firstLast)
{
    GVPSize result(0, 0);
    int first = 0;
    int last = 0;
    // Widens the running maximum and passes the width back, so one call serves both the maximum
    // and the first or last width.
    auto keep = [&result](const GVPSize& s) {
        result.cx = std::max(result.cx, s.cx);
        result.cy = std::max(result.cy, s.cy);
        return s.cx;
    };
    if (IsXYChart()) {
        const CGVPChartAxis* axis = axisId == 5 ? m_pAxis2X : m_pAxisX;
        // An axis without a range has nothing to measure. The stored widths and firstLast are not
        // written in this case.
        if (axis->m_dMin == axis->m_dMax)
            return result;
        const double step = axis->m_dMainStep == 0 ? 0.1 : axis->m_dMainStep;
        // A step that cannot move on measures the first text only.
        const bool moves = axis->m_bLogarithmic ? step > 1 && axis->m_dMin > 0 : step > 0;
        bool isFirst = true;
        for (double v = axis->m_dMin; v <= axis->m_dMax;) {
            const int w = keep(CalcTextSizeOfOneText(GVP_TEXT_ORIENT_AUTO, numberText(v), 0, 0, 0));
            if (isFirst)
                first = w;
            isFirst = false;
            double next = v;
            GVPIncValue(next, step, axis->m_bLogarithmic);
            // Set whenever the next step reaches the maximum, and overwritten if one more text
            // follows. On a linear axis from 0 to 10 in steps of 5 it is set at 5 and again at 10,
            // so the width of "10" remains.
            if (!moves || next >= axis->m_dMax)
                last = w;
            if (!moves)
                break;
            v = next;
        }
    } else {
        const int n = rows ? GetRowCount() : GetColCount();
        auto text = [this, rows](int i) { return rows ? RowText(i) : ColText(i); };
        // Measured before the loop so that a chart without rows or columns still yields the size
        // of one text; the last width is then 0.
        first = keep(CalcTextSizeOfOneText(GVP_TEXT_ORIENT_AUTO, text(0), 0, 0, 0));
        for (int i = 0; i < n; ++i) {
            const int w = keep(CalcTextSizeOfOneText(GVP_TEXT_ORIENT_AUTO, text(i), 0, 0, 0));
            if (i == 0)
                first = w;
            if (i == n - 1)
                last = w;
        }
    }
    m_nFirstDescrWidth = first;
    m_nLastDescrWidth = last;
    if (firstLast)
        *firstLast = { first, last };
    return result;
}

// ---- symbols ----

CGVPathShape* CGVPChartShape::CreateSymbol(const GVPPoint& point, int row, int, int size, int) const
{
    if (row < 0)
        return nullptr;
    const int x = point.x;
    const int y = point.y;
    YPLXPolygon outline(16, 16);
    if (HasStockLines()) {
        // Stock styles use a short horizontal tick to the right of the point instead of a symbol.
        // For size 40 it is 10 long for row 2 of style 39 and row 3 of style 41, and 5 for other
        // rows.
        const bool longTick = (m_nStyle == 39 && row == 2) || (m_nStyle == 41 && row == 3);
        const int L = longTick ? size / 4 : size / 8;
        outline.Insert(XPOLY_MAXPOINTS, GVPPoint(x, y), XPOLY_NORMAL);
        outline.Insert(XPOLY_MAXPOINTS, GVPPoint(x + L, y), XPOLY_NORMAL);
    } else {
        // Half the size in whole units, so sizes 6 and 7 both reach 3 units to each side of the
        // point.
        const int r = size / 2;
        std::vector<GVPPoint> p;
        switch (row % 8) {
        case 0: p = { { x - r, y - r }, { x - r, y + r }, { x + r, y + r }, { x + r, y - r } }; break;
        case 1: p = { { x, y - r }, { x + r, y }, { x, y + r }, { x - r, y } }; break;
        case 2: p = { { x - r, y - r }, { x + r, y - r }, { x, y + r } }; break;
        case 3: p = { { x - r, y + r }, { x + r, y + r }, { x, y - r } }; break;
        case 4: p = { { x - r, y - r }, { x + r, y }, { x - r, y + r } }; break;
        case 5: p = { { x + r, y - r }, { x - r, y }, { x + r, y + r } }; break;
        // The point order makes the outline cross itself: here two triangles lie left and right of
        // the centre, in the default case above and below it.
        case 6: p = { { x - r, y - r }, { x + r, y + r }, { x + r, y - r }, { x - r, y + r } }; break;
        default: p = { { x - r, y - r }, { x + r, y + r }, { x - r, y + r }, { x + r, y - r } }; break;
        }
        // Repeating the first point closes the outline.
        p.push_back(p.front());
        for (const GVPPoint& q : p)
            outline.Insert(XPOLY_MAXPOINTS, q, XPOLY_NORMAL);
    }
    // The caller owns the new shape. It gets no id here, so GetObjId returns -1 for it until
    // SetObjId is called.
    return new CGVPathShape(11, YPLXPolyPolygon(outline));
}
