/*
 * Keeps the process's shape factory, builds shapes from numeric type ids, groups those ids into
 * families and supplies the property description texts. The static pointer is the shared state: a
 * constructor fills it when it is empty, and GetInstance builds a plain factory on first demand.
 * Creation looks the id up in a sorted table and then attaches the new shape to a page or model.
 * The family tests are comparisons on the id and store nothing. A replacement factory has to be
 * constructed after the old one is dropped and before the instance is next requested.
 */
#include "kernel/items/gvvisualproxy.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvshapefactorytable.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QMutex>

#include <algorithm>

// Null means that no factory is registered, as at program start and after DestroyInstance. The
// pointer also implies ownership: DestroyInstance deletes the object it refers to, so a factory
// that registers itself has to be created with new, not as a local or static object.
CGVVisualProxy* CGVVisualProxy::m_pVisProxy = nullptr;

CGVVisualProxy::CGVVisualProxy()
{
    // The first factory wins. With A registered, constructing B leaves the pointer at A, and
    // PVDraw goes on returning A. A subclass registers through this line too, and as base
    // constructors run first, the pointer is already set before the subclass's own constructor
    // body starts.
    if (!m_pVisProxy)
        m_pVisProxy = this;
}

CGVVisualProxy::~CGVVisualProxy()
{
    // Just the registered factory may clear the pointer. With A registered and B constructed
    // later, deleting B must leave A in place; without the comparison the next GetInstance would
    // build another factory while A is still alive.
    if (m_pVisProxy == this)
        m_pVisProxy = nullptr;
}

// Creates a plain CGVVisualProxy when none is registered, so the result is not null and callers
// need no check. A subclass takes effect only if it was constructed before this call; otherwise
// the base class is registered here and the subclass's constructor leaves that choice alone.
CGVVisualProxy* CGVVisualProxy::GetInstance()
{
    static QBasicMutex mutex;
    // Makes the null test and the creation one step among callers of this function; without it two
    // threads could both see null and both construct a factory. The mutex is not recursive, so
    // code reached from the constructor must not call GetInstance or PVDraw, or the thread would
    // wait for itself.
    QMutexLocker lock(&mutex);
    if (!m_pVisProxy)
        new CGVVisualProxy; // registers itself
    return m_pVisProxy;
}

// Without a registered factory this has no effect, since deleting null is allowed. Pointers
// obtained earlier from GetInstance or PVDraw dangle afterwards, so callers should ask again
// instead of storing one across this call.
void CGVVisualProxy::DestroyInstance()
{
    CGVVisualProxy* p = m_pVisProxy;
    // Cleared before the delete, so that code running during destruction does not find a
    // half-destroyed factory through the pointer. The destructor's comparison then fails and
    // leaves the pointer as it is, even if another factory has registered in the meantime.
    m_pVisProxy = nullptr;
    delete p;
}

// Goes through GetInstance, so even a simple id query made through this function can construct the
// factory.
CGVVisualProxy* PVDraw()
{
    return CGVVisualProxy::GetInstance();
}

// To put a subclass in place, call this with null, construct the subclass with new, and only then
// let drawing code call PVDraw. A PVDraw call between the first two steps would register the base
// class, and the subclass would stay unregistered.
bool CGVVisualProxy::ChangeVisualProxy(CGVVisualProxy* proxy)
{
    // Refused before anything is destroyed, so the current factory stays valid and the argument is
    // neither registered nor deleted; the caller still has to dispose of it.
    if (proxy)
        return false;
    DestroyInstance();
    return true;
}

// Hands the new shape to the caller and keeps no pointer to it in the factory. Being virtual, it
// lets a subclass build its own shapes for some ids and pass the rest to this version. Callers
// must handle a null result, which is the answer for an id that the table does not list.
CGVDrawShape* CGVVisualProxy::MakeNewObject(unsigned int, unsigned short identifier, CGVPage* page,
                                            CGVDataModel* model)
{
    int count = 0;
    const GVShapeFactoryRow* rows = GVShapeFactoryRows(count);
    const GVShapeFactoryRow* end = rows + count;
    // The binary search needs the rows in ascending order of nIdentifier; a row added out of order
    // could make itself or other ids impossible to find. If an id occurs twice, the first of its
    // rows is used. With a count of 0 the range is empty and the search yields end.
    const GVShapeFactoryRow* row = std::lower_bound(
        rows, end, identifier, [](const GVShapeFactoryRow& r, unsigned short id) { return r.nIdentifier < id; });
    // The search returns the first row whose id is not smaller, which need not be a match. In a
    // table holding 8, 9 and 11, asking for 10 lands on 11 and is rejected here, and asking for 12
    // lands on end. The end test must come first, because end may not be dereferenced.
    if (row == end || row->nIdentifier != identifier)
        return nullptr;
    CGVDrawShape* shape = row->pMake();
    // The maker takes no arguments, so the requested id is written in here. This comes before the
    // shape is attached, so that whatever SetPage or SetModel does already finds the id set.
    shape->SetObjType(identifier);
    // The page takes precedence: when both are given, the model argument is ignored. When both are
    // null the shape is returned unattached, and attaching it is left to the caller.
    if (page)
        shape->SetPage(page);
    else if (model)
        shape->SetModel(model);
    return shape;
}

// Like the other family tests, returns 1 or 0 converted from a bool, and gives 0 for an unknown id
// instead of failing. The test does not consult the factory table, so a new type id has to be
// added to both where it belongs to a family.
int CGVVisualProxy::IsEdgeTool(unsigned short id)
{
    return id == 20 || id == 29 || id == 30 || id == 31;
}

int CGVVisualProxy::IsTextTool(unsigned short id)
{
    return id == 16 || id == 17;
}

// Covers the single id 2, which IsPolyType does not include; code that wants lines and poly shapes
// together has to ask both.
int CGVVisualProxy::IsLineType(unsigned short id)
{
    return id == 2;
}

// Shares no id with IsPolygonType, so an id answers to one of the two at most. A new id added here
// is picked up by IsPolyType without a change there.
int CGVVisualProxy::IsPolyLineType(unsigned short id)
{
    return id == 9 || id == 123 || id == 124 || id == 141;
}

int CGVVisualProxy::IsPolygonType(unsigned short id)
{
    return id == 8 || id == 125;
}

// The union of the two narrower families plus 10 to 13, which neither of them accepts. For 125 the
// polygon test gives the 1; for 12 both calls give 0 and the range decides; for 2 all three parts
// fail and the result is 0. The narrower tests are virtual, so a subclass that overrides one
// changes this answer too.
int CGVVisualProxy::IsPolyType(unsigned short id)
{
    return IsPolyLineType(id) || IsPolygonType(id) || (id >= 10 && id <= 13);
}

// Accepts scattered low ids from a list and higher ids from ranges. Of the ids that IsPolyType
// accepts, 10 to 13 pass here, while 8, 9, 123, 124, 125 and 141 do not. The gaps between the
// ranges are therefore significant: merging 120 to 122 with 126 to 133, for example, would let in
// 123 to 125.
int CGVVisualProxy::IsCacheShape(unsigned short id)
{
    static const unsigned short singles[] = { 1, 10, 11, 12, 13, 18, 19, 22, 23, 27, 28 };
    if (std::find(std::begin(singles), std::end(singles), id) != std::end(singles))
        return 1;
    // Has to stand before the ranges, because 174 lies within 171 to 202 and would be accepted
    // there. The form query runs for this one id only, so the answer for 174 can change with the
    // designer state while the answers for other ids are fixed.
    if (id == 174 && GV_GLOBAL::IsDesignerForm())
        return 0;
    // Both ends of each range belong to it. Thus 108 gives 1 and 109 gives 0, and 134 falls
    // between two ranges and gives 0.
    return (id >= 100 && id <= 108) || (id >= 120 && id <= 122) || (id >= 126 && id <= 133)
        || (id >= 135 && id <= 140) || id == 160 || id == 161 || (id >= 171 && id <= 202);
}

// The table is static, so its strings are set up on the first call and reused by later ones. Its
// rows are not in ascending id order: 1118 to 1121 come before 1100, and 1805 follows 1318. A
// reader of the list must therefore search it row by row or sort it first. Nothing checks for ids
// already present, so calling this twice on the same list adds the whole set twice.
void CGVVisualProxy::DoInitDefaultPropDescription(QList<GVP_PROP_DESC>& list)
{
    // The texts are stored as they stand, spelling included: editors show them.
    static const struct { quint32 id; QString text; } rows[] = {
        { 1000, QStringLiteral("P_ID_NAME: Shape Name : CString") },
        { 1001, QStringLiteral("P_ID_CAPTION: Shape Caption : CString") },
        { 1002, QStringLiteral("P_ID_ID1: Key Id1 : CString") },
        { 1003, QStringLiteral("P_ID_ID2: Key Id2 : CString") },
        { 1004, QStringLiteral("P_ID_ID3: Key Id3 : CString") },
        { 1005, QStringLiteral("P_ID_HOTSPOT: HotSpot Style : BOOL") },
        { 1006, QStringLiteral("P_ID_ALLOW_HIT_CHILD: Allow Hit Children : BOOL") },
        { 1118, QStringLiteral("P_ID_PIN_HORZ: Pin shape with horizontal showing : BOOL") },
        { 1119, QStringLiteral("P_ID_PIN_LABEL: Pin shape 's label : CString") },
        { 1120, QStringLiteral("P_ID_PIN_INVERT: Pin shape with invert showing : BOOL") },
        { 1121, QStringLiteral("P_ID_LINE_SHOW: Pin shape with line style showing : BOOL") },
        { 1100, QStringLiteral("P_ID_EXT_CHOICELIST: Choice List Text : CString") },
        { 1101, QStringLiteral("P_ID_EXT_LEFTBORDER: Left border : BOOL") },
        { 1102, QStringLiteral("P_ID_EXT_TOPBORDER: Top border : BOOL") },
        { 1103, QStringLiteral("P_ID_EXT_RIGHTBORDER: Right border : BOOL") },
        { 1104, QStringLiteral("P_ID_EXT_BOTTOMBORDER: Bottom border : BOOL") },
        { 1105, QStringLiteral("P_ID_EXT_MINVALUE: Minimize value : INT") },
        { 1106, QStringLiteral("P_ID_EXT_MAXVALUE: Maximize value : INT") },
        { 1108, QStringLiteral("P_ID_EXT_PRINTWITHBORDER: Print with border line : BOOL") },
        { 1109, QStringLiteral("P_ID_EXT_NEEDFORDB: Need for database : BOOL") },
        { 1110, QStringLiteral("P_ID_EXT_DBNAME: Database field name : CString") },
        { 1112, QStringLiteral("P_ID_CHECKBOX_BUTTONRIGHT: Check box button at right : BOOL") },
        { 1113, QStringLiteral("P_ID_CHECKBOX_SIZE: Size of check box : INT") },
        { 1114, QStringLiteral("P_ID_CHECKBOX_STYLE: Check box style from 1 - 4: INT") },
        { 1115, QStringLiteral("P_ID_COMPOSITE_ALLOWLABEL_SELECT: Composite shape with label select : BOOL") },
        { 1116, QStringLiteral("P_ID_COMPOSITE_HITLABEL_VISIBLE: Composite shape with hit label visible style : BOOL") },
        { 1117, QStringLiteral("P_ID_CORNER_LINK_CORNER_SIZE: Link line corner size, default 20: INT") },
        { 1200, QStringLiteral("P_ID_PORTWIDTH: Port width : INT") },
        { 1201, QStringLiteral("P_ID_PORTHEIGHT: Port height : INT") },
        { 1202, QStringLiteral("P_ID_PORTTYPE: Port style, it is from -1 to 9, -1 not show, 0 rect, 1 ellipse,etc: INT") },
        { 1203, QStringLiteral("P_ID_PORTSIDE: Port connect side, PortCenter = 1,\tPortTop,\tPortRight,\tPortBottom,\tPortLeft: INT") },
        { 1300, QStringLiteral("P_ID_RESIZEPROTECT: Resize protected : BOOL") },
        { 1301, QStringLiteral("P_ID_SELECTPROTECT: Select protected : BOOL") },
        { 1302, QStringLiteral("P_ID_MOVEPROTECT: Move protected : BOOL") },
        { 1303, QStringLiteral("P_ID_ROTATEPROTECT: Rotate protected : BOOL") },
        { 1304, QStringLiteral("P_ID_PRINTPROTECT: Print protected : BOOL") },
        { 1305, QStringLiteral("P_ID_COPYPROTECT: Copy protected : BOOL") },
        { 1306, QStringLiteral("P_ID_DELETEPROTECT: Delete protected : BOOL") },
        { 1307, QStringLiteral("P_ID_ASPECTRATIO: Resize with aspect ratio : BOOL") },
        { 1308, QStringLiteral("P_ID_EXPANDEDITCENTER: Text expand from center : BOOL") },
        { 1309, QStringLiteral("P_ID_VISIBLE: Visible : BOOL") },
        { 1310, QStringLiteral("P_ID_LOCK: Lock : BOOL") },
        { 1311, QStringLiteral("P_ID_TABORDERPROTECT: Tab order protected : BOOL") },
        { 1312, QStringLiteral("P_ID_XPOSPROTECT: X position protected : BOOL") },
        { 1313, QStringLiteral("P_ID_YPOSPROTECT: Y position protected : BOOL") },
        { 1314, QStringLiteral("P_ID_WIDTHPROTECT: Width protected : BOOL") },
        { 1315, QStringLiteral("P_ID_HEIGHTPROTECT: Height protected : BOOL") },
        { 1316, QStringLiteral("P_ID_AUTO_RESIZE: Automatic resize text size : BOOL") },
        { 1317, QStringLiteral("P_ID_WITH_TEXT_ROTATE: Allow text rotate : BOOL") },
        { 1318, QStringLiteral("P_ID_FONT_INT_ROTATE_ANGLE: Font initial rotate angle, from 0 - 3600: INT") },
        { 1805, QStringLiteral("P_ID_WITH_SVG_EXPORT: Support SVG output : BOOL") },
        { 1319, QStringLiteral("P_ID_PATHSHAPE_SMOOTHEDIT: Path shape smooth edit : BOOL") },
        { 1320, QStringLiteral("P_ID_SUBGRAPH_CONSIDER_CHILD: Subgraph ontain children : BOOL") },
        { 1321, QStringLiteral("P_ID_SUBGRAPH_SCALEALL: Sub - graph shape is resizing, all of it's children also resized : BOOL") },
        { 1322, QStringLiteral("P_ID_SHOW_CENTERLINE: Show center line : BOOL") },
        { 1323, QStringLiteral("P_ID_DIM_SHOW_INSIDE: Dimension line show inside : BOOL") },
        { 1324, QStringLiteral("P_ID_LINE_UPRIGHT_MODE: Line with up - right mode : BOOL") },
        { 1325, QStringLiteral("P_ID_LINK_LOCK_START: Lock link start : BOOL") },
        { 1326, QStringLiteral("P_ID_LINK_LOCK_END: Lock link end : BOOL") },
        { 1327, QStringLiteral("P_ID_LINK_WITH_LABEL_BORDER: Link with label border : BOOL") },
        { 1328, QStringLiteral("P_ID_LINK_WITH_BRIDGE: Link with bridge : BOOL") },
        { 1329, QStringLiteral("P_ID_RADIO_HORIZ_SHOW: Radio showing with horizontal : BOOL") },
        { 1330, QStringLiteral("P_ID_RADIO_BUTTON_RIGHT: Showing radio button at right : BOOL") },
        { 1331, QStringLiteral("P_ID_LABEL_EDITING: Allow label editing : BOOL") },
        { 1332, QStringLiteral("P_ID_LABEL_POSITION: Default label position, from 0 - 4, center, top, bottom, left, right : INT") },
        { 1333, QStringLiteral("P_ID_FONT_ART_TYPE: Default font art type, from 0 - 4: INT") },
        { 1610, QStringLiteral("GV_UML_ARROW_TYPE: Default uml arrow type, from 0 - 5: INT") },
        { 1611, QStringLiteral("GV_UML_LABEL_TYPE: Default uml label showing type, from 0 - 5: INT") },
        { 1612, QStringLiteral("GV_UML_LABEL1: Default UML lable1 : CString") },
        { 1613, QStringLiteral("GV_UML_LABEL2: Default UML lable2: CString") },
        { 1350, QStringLiteral("P_ID_CLICK_SCRIPT: Click script text : CString") },
        { 1351, QStringLiteral("P_ID_LD_SCRIPT: Mouse left button down script : CString") },
        { 1352, QStringLiteral("P_ID_LU_SCRIPT: Mouse left button up script : CString") },
        { 1353, QStringLiteral("P_ID_WITH_TWO_STATUS: Composite support two click status or not : BOOL") },
        { 1354, QStringLiteral("P_ID_HIGH_SHAPE_STYLE: High shape style, from 0 -3, up, down, left, right: INT") },
        { 1400, QStringLiteral("P_ID_STARTARROW: Start arrow type, from 0 to 39: INT") },
        { 1401, QStringLiteral("P_ID_ENDARROW: End arrow type, from 0 to 39 : INT") },
        { 1402, QStringLiteral("P_ID_ARROWLENGTH: Arrow Length, from 6 to 39 : INT") },
        { 1501, QStringLiteral("P_ID_TEXT_HORZ: Text horizontal alignment, from 0 -2, left, middle, right: INT") },
        { 1502, QStringLiteral("P_ID_TEXT_VERT: Text vertical alignment, from 0 -2, top, center, bottom : INT") },
        { 1503, QStringLiteral("P_ID_TEXT_MULTILINE: Text with multiple line : BOOL") },
        { 1504, QStringLiteral("P_ID_FONT_FACENAME: Font face name : CString") },
        { 1505, QStringLiteral("P_ID_FONT_POINTSIZE: Font point size : INT") },
        { 1506, QStringLiteral("P_ID_FONT_HEIGHT: Font height : INT") },
        { 1507, QStringLiteral("P_ID_FONT_COLOR: Font color : Color") },
        { 1508, QStringLiteral("P_ID_FONT_WEIGHT: Font weight : INT") },
        { 1509, QStringLiteral("P_ID_FONT_ITALIC: Font with italic : BOOL") },
        { 1510, QStringLiteral("P_ID_FONT_UNDERLINE: Font with underline : BOOL") },
        { 1511, QStringLiteral("P_ID_FONT_STRIKEOUT: Font with strikeout : BOOL") },
        { 1512, QStringLiteral("P_ID_BULLET_COLOR: Text bullet color : Color") },
        { 1513, QStringLiteral("P_ID_BULLET_TYPE: Text bullet type, from 0 -7, 0 -- none: INT") },
        { 1530, QStringLiteral("P_ID_WITH_TWO_BUTTONCLICK: Composite shape that supports button click style or not : BOOL") },
        { 1533, QStringLiteral("P_ID_WITH_CYCLE_ANIMATE: Composite shape that supports cycle animate or not : BOOL") },
        { 1531, QStringLiteral("P_ID_ENABLE_GAUGE_STEP: Gauge shape enable step or not : BOOL") },
        { 1532, QStringLiteral("P_ID_GAUGE_STEP_VALUE: Guage shape step values : Double") },
        { 1600, QStringLiteral("ID_GVP_PROP_BLUE: Image blue value : INT") },
        { 1601, QStringLiteral("ID_GVP_PROP_RED: Image red value : INT") },
        { 1602, QStringLiteral("ID_GVP_PROP_GREEN: Image green value : INT") },
        { 1603, QStringLiteral("ID_GVP_PROP_BRIGHT: Image bright value : INT") },
        { 1604, QStringLiteral("ID_GVP_PROP_CONT: Image cont value : INT") },
        { 1605, QStringLiteral("ID_GVP_PROP_GAMMA: Image gamma value : INT") },
        { 1606, QStringLiteral("P_ID_PIPE_LINE_WIDTH: Pipe line width : INT") },
        { 1607, QStringLiteral("GV_PIPE_OPEN_END: Open end or not : BOOL") },
        { 1608, QStringLiteral("GV_PIPE_COLOR: Pipe center line color : Color") },
        { 1609, QStringLiteral("GV_WITH_ANIMATE: Animate start or stop mode : BOOL") },
        { 1700, QStringLiteral("P_ID_FLAT: Flat : BOOL") },
        { 1701, QStringLiteral("P_ID_LINE_WIDTH: Line width : INT") },
        { 1702, QStringLiteral("P_ID_LINE_COLOR: Line color : Color") },
        { 1703, QStringLiteral("P_ID_PEN_STYLE: Line style, PS_SOLID,PS_DOT...etc: INT") },
        { 1704, QStringLiteral("P_ID_NULL_PEN: Line null pen : BOOL") },
        { 1705, QStringLiteral("P_ID_SHADOW_COLOR: Shadow color : Color") },
        { 1706, QStringLiteral("P_ID_SHADOW_PATTERN_COLOR: Shadow pattern color : Color") },
        { 1707, QStringLiteral("P_ID_SHADOW_OFFSETX: Shadow x offset value : INT") },
        { 1708, QStringLiteral("P_ID_SHADOW_OFFSETY: Shadow y offset value : INT") },
        { 1709, QStringLiteral("P_ID_SHADOW_BRUSHTYPE: Shadow fill style, 0 -- Null.1 -- fill color. 2 -- fill pattern color. 3-41 -- hatch pattern. 42 - 61 gradient. 62- 91 bitmap: INT") },
        { 1710, QStringLiteral("P_ID_SHADOW_BRUSHHATCH: Shadow fill hatch : INT") },
        { 1711, QStringLiteral("P_ID_SHADOW: With shadow : BOOL") },
        { 1712, QStringLiteral("P_ID_BK_COLOR: Background color : Color") },
        { 1713, QStringLiteral("P_ID_PATTERNCOLOR: Fill pattern color : Color") },
        { 1714, QStringLiteral("P_ID_TRANSPARENT: No fill : BOOL") },
        { 1715, QStringLiteral("P_ID_BURSHTYPE: Fill brush type, 0 -- Null.1 -- fill color. 2 -- fill pattern color. 3-41 -- hatch pattern. 42 - 61 gradient. 62- 91 bitmap: INT") },
        { 1716, QStringLiteral("P_ID_BRUSHHATCH: Fill brush hatch : INT") },
        { 1717, QStringLiteral("P_ID_TRANSPARENTVALUE: Transparent value : INT") },
        { 1718, QStringLiteral("P_ID_LAYER_ID: Layer id : INT") },
        { 1719, QStringLiteral("P_ID_LABEL_SHOW: With layer show : BOOL") },
        { 1720, QStringLiteral("P_ID_GRADIENT_TYPE: Gradient type : INT") },
        { 1721, QStringLiteral("P_ID_GRADIENT_ANGLE: Gradient angle : INT") },
        { 1722, QStringLiteral("P_ID_GRADIENT_BORDER: Gradient border : INT") },
        { 1723, QStringLiteral("P_ID_GRADIENT_CENTERX: Gradient center point x : INT") },
        { 1724, QStringLiteral("P_ID_GRADIENT_CENTERY: Gradient center point y : INT") },
        { 1725, QStringLiteral("P_ID_IMAGE_FILE: Fill with image file : CString") },
        { 1730, QStringLiteral("P_ID_SHOW_UPRIGHTLINK_CENTER_ARROW: Show upright link center arrow : BOOL") },
        { 1731, QStringLiteral("P_ID_SHOW_UPRIGHTLINK_CORNER_DOT: Show upright link corner dot : BOOL") },
        { 1732, QStringLiteral("P_ID_BORDER_TYPE: Frame border type, from 0 to 16: INT") },
        { 1733, QStringLiteral("P_ID_DISABLED: Disable : BOOL") },
        { 1734, QStringLiteral("P_ID_PAN_SHOW: Pan showing : BOOL") },
        { 1800, QStringLiteral("P_ID_LABEL: Label : CString") },
        { 1801, QStringLiteral("P_ID_FACENAME: Font face name : CString") },
        { 1802, QStringLiteral("P_ID_FONTSIZE: Font point size : INT") },
        { 1803, QStringLiteral("P_ID_BOLD: Font bold : BOOL") },
        { 1804, QStringLiteral("P_ID_ITALIC: Font italic : BOOL") },
        { 1900, QStringLiteral("P_ID_EVENT_TYPE: Event type, from 0 - 5: INT") },
        { 1901, QStringLiteral("P_ID_CURSOR_TYPE: Cursor type : INT") },
        { 1902, QStringLiteral("P_ID_EVENT_STRING: Event strText : CString") },
        { 1903, QStringLiteral("P_ID_TOOPTIP: Tooptip : CString") },
        { 1904, QStringLiteral("P_ID_VALUECHANGE_SCRIPT: Value change script : CString") },
        { 1535, QStringLiteral("P_ID_VISIBLE_CONDITION: Visible condition : CString") },
        { 1546, QStringLiteral("P_ID_DISABLE_CONDITION: Disable condition : CString") },
        { 1534, QStringLiteral("P_ID_WITH_VISIBLE_SET: With visible feature : BOOL") },
        { 1545, QStringLiteral("P_ID_WITH_DISABLE_SET: with disable feature : BOOL") },
        { 1547, QStringLiteral("P_ID_REVERSE_FLOW: With reverse flow or not : BOOL") },
        { 1541, QStringLiteral("P_ID_BLINK_CONDITION: Blinking condition : CString") },
        { 1540, QStringLiteral("P_ID_WITH_BLINK_SET: With blinking feature : BOOL") },
        { 1548, QStringLiteral("P_ID_BLINK_TYPE: Blinking type, 0 -- slow, 1 - middle, 2 - quick : BOOL") },
        { 1543, QStringLiteral("P_ID_WITH_VALUE_SET: Value change animate feature : BOOL") },
        { 1542, QStringLiteral("P_ID_BLINK_COLOR: Blinking color : Color") },
        { 1544, QStringLiteral("P_ID_VALUE_CONDITION: Value change condition : CString") },
        { 1539, QStringLiteral("P_ID_ENABLE_DRAG: Enable mouse drag : BOOL") },
        { 1735, QStringLiteral("P_ID_ALLOW_CLICKONPATH: Enable click on path line : BOOL") },
        { 1537, QStringLiteral("P_ID_SCALE_TYPE: Scale vertical or horizontal or all, 0 -- scale with height, 1 -- scale with width, 2 -- scale both width and height. : INT") },
        { 1538, QStringLiteral("P_ID_SCALE_ORIGIN: Scale origin 0 -- Top, left, 1 -- Bottom, Right, 2 -- center: INT") },
        { 1908, QStringLiteral("P_ID_GAUGE_MAJOR_TICK_WIDTH: Gauge's major tick width : INT") },
        { 1909, QStringLiteral("P_ID_GAUGE_TICK_WIDTH: Gauge's tick width : INT") },
        { 1910, QStringLiteral("P_ID_GAUGE_SIMPLE_TEXT: Gauge's number with simple style : BOOL") },
        { 1911, QStringLiteral("P_ID_GAUGE_LABEL_STYLE: Gauge's label style, from 0 -3 : INT") },
        { 1912, QStringLiteral("P_ID_GAUGE_MAJOR_MARK_STYLE: Gauge's major mark style, from 0 - 4 : INT") },
        { 1913, QStringLiteral("P_ID_GAUGE_MARK_STYLE: Gauge's mark style, from 0 - 4 : INT") },
        { 1914, QStringLiteral("P_ID_GAUGE_MAJOR_TICK_COLOR: Gauge's major tick color : Color") },
        { 1915, QStringLiteral("P_ID_GAUGE_TICK_COLOR: Gauge's minor tick color : Color") },
        { 1916, QStringLiteral("P_ID_GAUGE_NEEDLE_COLOR: Gauge's needle color : Color") },
        { 1917, QStringLiteral("P_ID_GAUGE_NEEDLE_TYPE: Gauge's needle style, from 0 - 7, fpLine 0, fpKite, fpBar, fpCoolLine, fpLargeCircle, fpUserStyle1, fpUserStyle2, fpUserStyle3: INT") },
        { 1918, QStringLiteral("P_ID_GAUGE_ARCLINE_SHOW: Show gauge ellipse scale arcline or not : BOOL") },
        { 1919, QStringLiteral("P_ID_GAUGE_BORDER_SHOW: Show gauge ellipse border or not : BOOL") },
        { 1920, QStringLiteral("P_ID_GAUGE_START_ANGLE: Gauge start angle : INT") },
        { 1921, QStringLiteral("P_ID_GAUGE_SWEEP_ANGLE: Gauge sweep angle : INT") },
        { 1927, QStringLiteral("P_ID_GAUGE_INDICATOR_LEN: Gauge indicator length : INT") },
        { 1924, QStringLiteral("P_ID_GAUGE_AUTO_START: Automatic running : BOOL") },
        { 1931, QStringLiteral("P_ID_GAUGE_SCALE_BORDER_COLOR1: Gauge's ellipse scale border color 1: Color") },
        { 1934, QStringLiteral("P_ID_GAUGE_TICK_UNIT: Gauge's Ticket UNIT : INT") },
        { 1935, QStringLiteral("P_ID_GAUGE_INDICATOR_ORIGIN: Gauge's indicator origin, from 0-8, topleft,topmiddle, topright, sideright, bottom right etc: INT") },
        { 1936, QStringLiteral("P_ID_GAUGE_METER_POSITION: Gauge's meter scale position: INT") },
        { 1937, QStringLiteral("P_ID_GAUGE_DRAW_TYPE: Gauge's backgroud drawing type, 0 -- ellipse, 1 -- rect, 2 -- none drawing: INT") },
        { 1932, QStringLiteral("P_ID_GAUGE_SCALE_BORDER_COLOR2: Gauge's ellipse scale border color 2 : Color") },
        { 1925, QStringLiteral("P_ID_STATE_VALUE: Shape state type : INT") },
        { 1926, QStringLiteral("P_ID_STATE_STRING: Shape state text : CString") },
        { 1933, QStringLiteral("P_ID_LINK_MOVE_PATH_SHAPE: Animate linked shape : CString") },
        { 1928, QStringLiteral("P_ID_PORT_CONNECT_TYPE: Port connect type, 0 -- in and out, 1--in, 2-- out: INT") },
        { 1929, QStringLiteral("P_ID_SIGN_LINK_MARK_TYPE: Sign style link line mark type, Pin from 0 - 5, center arrow link 0 -2, SignLink 0 - 10: INT") },
        { 1930, QStringLiteral("P_ID_PORT_CONNECT_NUMBER: Port connect type : INT") },
        { 1940, QStringLiteral("ID_GVP_DOTS: Line Dash line dots : INT") },
        { 1941, QStringLiteral("ID_GVP_DOTLENGTH: Line Dash line dot length : INT") },
        { 1942, QStringLiteral("ID_GVP_DASHES: Line Dash number : INT") },
        { 1943, QStringLiteral("ID_GVP_DASHLENGTH: Line Dash length : INT") },
        { 1944, QStringLiteral("ID_GVP_DISTANCE: Line Dash line distance : INT") },
        { 1945, QStringLiteral("ID_PROP_NNEWLINEWIDTH: Line Dash line new line width : INT") },
        { 1946, QStringLiteral("ID_PROP_DROPARROW_SHOW: Button shape's drop arrow showing : BOOL") },
        { 1947, QStringLiteral("ID_PROP_DROPMENU_SHOW: Button shape's drop menu showing : BOOL") },
        { 1948, QStringLiteral("ID_TABLE_BORDER_LINE_WIDTH: Table shape's border line width : INT") },
        { 1949, QStringLiteral("ID_TABLE_BORDER_LINE_COLOR: Table shape's border line color : Color") },
        { 1950, QStringLiteral("ID_IMAGE_RESIZE_TYPE: Image resize type, 0 -- no resize, 1 - resize freely, 2 resize ratio: INT") },
    };
    // Makes room for the old and new rows together, which spares the list repeated growth in the
    // loop. The number of rows is taken from the array's size, so adding or deleting a row needs
    // no other change here. The cast turns the unsigned sizeof result into the signed type used
    // for the sum.
    list.reserve(list.size() + int(sizeof rows / sizeof rows[0]));
    // Appends in table order. Each QString copy shares its text data with the table's string, so
    // filling several lists does not duplicate the characters.
    for (const auto& r : rows)
        list.append(GVP_PROP_DESC{ r.id, r.text });
}
