/*
 * Builds the pages of the symbol toolbox and writes them to a folder, one file per page plus an
 * index that names the files. A page is chosen by its title: three are filled from tables of
 * widgets made by the shape factory, the fourth from symbols composed of rectangles and ellipses
 * plus one control known only by its type id. Each entry becomes a toolbox item with caption,
 * description and a 50 by 50 picture. The writer sets the form, initialises the kernel and
 * registers the shape types before it fills a page, because the entries are made through that
 * factory.
 */
#include "Panelwright/app/shapelib/shapelibrary.h"

#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <cstddef>
#include <initializer_list>

namespace {

// One piece of a composed symbol. The frames of a symbol share one coordinate space, so they fix
// how its pieces lie to each other; they may start below zero.
struct Part
{
    unsigned short type; // 3 frame, 4 ellipse
    GVPRect frame;
    quint32 fill;
};

void AddSymbol(CGVToolBoxWnd &page, const QString &caption, const QString &description,
               std::initializer_list<Part> parts)
{
    // The item starts with a blank icon because its real picture can only be drawn once the group
    // has its shapes. The caption is kept twice: in display form on the item and unchanged in
    // m_strCaption.
    auto *symbol = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), CGVToolBoxItem::DisplayCaption(caption));
    symbol->m_strCaption = caption;
    symbol->m_strDescription = description;
    symbol->setSizeHint(QSize(100, 90));
    CGVGroupShape *group = symbol->GetGroupShape();
    for (const Part &part : parts) {
        // The plain pieces are asked for under 100 with their kind as second argument, whereas
        // MakeWidget passes the widget's type id for both.
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, part.type, nullptr, nullptr);
        // A piece the factory does not make is left out, and the symbol is built from the others.
        if (!shape)
            continue;
        shape->NbcSetLogicRect(part.frame);
        shape->SetBkColor(GVPColor(part.fill));
        shape->SetBrushType(1);
        shape->SetLineColor(GVPColor(0x202020));
        group->AddShape(shape);
    }
    symbol->setData(Qt::DecorationRole, QIcon(group->image(50, 50)));
    page.addItem(symbol);
}

// A control of its own type id: dropped, the page makes one at its default
// size and look.
void AddControl(CGVToolBoxWnd &page, qint32 type, const QString &caption, const QString &description,
                const QString &face)
{
    auto *control = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), CGVToolBoxItem::DisplayCaption(caption));
    // The type id alone stands for the control: no shape is put into the item's group here, unlike
    // in AddSymbol and AddWidget.
    control->m_nType = type;
    control->m_strCaption = caption;
    control->m_strDescription = description;
    control->setSizeHint(QSize(100, 90));
    QPixmap picture(50, 50);
    // A new pixmap has undefined contents, so it is cleared before the plate is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The 48 by 24 plate leaves 1 pixel at the sides and 13 above and below, which centres it in
    // the 50 by 50 picture.
    painter.drawRoundedRect(QRectF(1, 13, 48, 24), 4, 4);
    painter.setPen(QColor(0xFF, 0xFF, 0x00));
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRectF(1, 13, 48, 24), Qt::AlignCenter, face);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    control->setData(Qt::DecorationRole, QIcon(picture));
    page.addItem(control);
}

// A widget made by the factory from its type id, as a new shape of the
// page editor starts: the class's start values and its first style, the
// name its class gives new shapes, and a size that shows it whole.
struct Widget
{
    // The id the factory is asked for. It also decides in PathOutline whether a path is a closed
    // vessel or an open run.
    quint16 type;
    const char *caption;
    const char *description;
    // For a path widget, width and height are the box its outline spans; for the others they are
    // the frame's size.
    int width;
    int height;
};

// The outline a path widget is drawn along: a pipe run for the lines and
// references, a closed vessel for the water level.
YPLXPolyPolygon PathOutline(quint16 type, int width, int height)
{
    YPLXPolygon poly;
    // The vessel repeats its first corner as fifth point, which closes the outline.
    if (type == 125) {
        const GVPPoint corners[] = { { 0, 0 }, { width, 0 }, { width, height }, { 0, height }, { 0, 0 } };
        for (const GVPPoint &p : corners)
            poly.Insert(0xFFFF, p, XPolyFlags::XPOLY_NORMAL);
    } else {
        // The run zigzags between bottom and top with whole-number thirds: 200 by 60 gives (0,
        // 60), (66, 0), (133, 60) and (200, 0).
        const GVPPoint run[] = { { 0, height }, { width / 3, 0 }, { width * 2 / 3, height }, { width, 0 } };
        for (const GVPPoint &p : run)
            poly.Insert(0xFFFF, p, XPolyFlags::XPOLY_NORMAL);
    }
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    return outlines;
}

CGVDrawShape *MakeWidget(const Widget &widget)
{
    // Returns null without a factory or for a type it does not make; AddWidget then adds no item.
    CGVVisualProxy *factory = PVDraw();
    CGVDrawShape *shape = factory ? factory->MakeNewObject(widget.type, widget.type, nullptr, nullptr) : nullptr;
    if (!shape)
        return nullptr;
    // The start values come first so that the style chosen below is laid over them and not
    // overwritten by them.
    shape->DoInit();
    QList<tagGVP_STATE> styles;
    // A shape with an empty state string has no styles to ask for and keeps its start values.
    if (!shape->GetStateString().isEmpty())
        shape->GetStateListEx(&styles);
    if (!styles.isEmpty())
        shape->ApplyStyleChoice(0, styles.first().strCondition);
    // A path takes its geometry from its points, so it gets an outline where other shapes get a
    // rectangle.
    if (auto *path = dynamic_cast<CGVPathShape *>(shape))
        path->NbcSetPathPoly(PathOutline(widget.type, widget.width, widget.height));
    else
        shape->NbcSetLogicRect(GVPRect(0, 0, widget.width, widget.height));
    // The number makes the caption look like that of a first shape on a page: a base name of Pump
    // would give Pump1.
    shape->SetObjectCaption(shape->GetBaseName() + QLatin1Char('1'));
    // Runs last, when style, geometry and caption are all in place.
    shape->AfterRead();
    return shape;
}

void AddWidget(CGVToolBoxWnd &page, const Widget &widget)
{
    // The shape is made before the item, so a type that cannot be made leaves no empty entry in
    // the toolbox.
    CGVDrawShape *shape = MakeWidget(widget);
    if (!shape)
        return;
    const QString caption = QString::fromLatin1(widget.caption);
    auto *symbol = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), CGVToolBoxItem::DisplayCaption(caption));
    symbol->m_strCaption = caption;
    symbol->m_strDescription = QString::fromLatin1(widget.description);
    symbol->setSizeHint(QSize(100, 90));
    // The group receives the finished shape, while the picture below is taken from the shape
    // itself.
    symbol->GetGroupShape()->AddShape(shape);
    symbol->setData(Qt::DecorationRole, QIcon(shape->image(50, 50)));
    page.addItem(symbol);
}

// The rows are added to the page in this order. A row whose type the factory does not make is
// skipped without a message, so a new row needs a type registered before the page is filled. Texts
// are read as Latin-1.
const Widget kControls[] = {
    { 134, "Gauge", "Round gauge with a needle over its scale", 160, 160 },
    { 131, "Mini gauge", "Small round gauge; the needle follows a drag", 120, 120 },
    { 132, "Car gauge", "Speedometer-style round gauge", 160, 160 },
    { 133, "Panel gauge", "Round panel meter", 160, 160 },
    { 135, "Arc gauge", "Gauge drawn as a coloured arc", 160, 160 },
    { 136, "Dial gauge", "Dial with a knob; the value follows a drag", 160, 160 },
    { 174, "Clock", "Round clock gauge", 150, 150 },
    { 175, "Railway", "Railway station clock", 150, 150 },
    { 137, "Pie", "Pie showing the value as a slice", 120, 120 },
    { 138, "Ring", "Ring showing the value as an arc", 120, 120 },
    { 127, "Prog. ring", "Progress ring with the value in its middle", 120, 120 },
    { 130, "Prog. tip", "Progress bar with a tip showing the value", 200, 50 },
    { 128, "Ruler bar", "Progress bar along a ruler", 220, 60 },
    { 176, "Wave bar", "Progress bar filled with a water wave", 120, 120 },
    { 177, "Color bar", "Progress bar in colour bands", 200, 40 },
    { 129, "Thermomet.", "Thermometer with a scale", 130, 280 },
    { 124, "Water line", "Pipe whose water runs while the tag is on", 200, 60 },
    { 125, "Water lvl", "Vessel filled to the tag's level", 100, 140 },
    { 126, "Round tank", "Round tank filled to the tag's level", 140, 140 },
    { 180, "LCD", "Seven-segment digits", 180, 60 },
    { 122, "Image LED", "Lamp of two pictures, off and on", 60, 60 },
    { 140, "Light btn", "Button with a signal light", 100, 100 },
    { 178, "Nav bar", "Navigation bar of buttons", 160, 150 },
    { 121, "Image btn", "Button of two pictures, up and pressed", 100, 60 },
    { 100, "Switch", "On/off switch or check box", 100, 50 },
    { 185, "Slider", "Slider that moves a linked shape", 200, 50 },
    { 139, "Frame", "Frame with a title band", 240, 160 },
    { 179, "Image list", "Shows one picture of a list by the value", 100, 100 },
    { 27, "Value text", "Shows the value of a tag or an expression", 120, 35 },
    { 201, "Time text", "Shows the date and time", 180, 35 },
    { 202, "Move text", "Text running across its frame", 200, 35 },
    { 196, "Rich text", "Text with formatting", 200, 80 },
    { 183, "Anim. text", "Text that changes with the value", 160, 40 },
    { 123, "Move path", "Path a linked shape moves along", 200, 80 },
    { 186, "Rotate ref", "Rotates a linked shape by the value", 80, 80 },
    { 184, "Scale ref", "Resizes a linked shape by the value", 80, 80 },
    { 141, "Spline", "Smooth curve through its points", 200, 80 },
    { 160, "Flow node", "Flow-chart process box", 140, 70 },
    { 161, "Flow text", "Flow-chart box of numbered rows", 160, 130 },
};

// One-line fields are 30 high; the list, the multi-line text box and the picture and media widgets
// get more room.
const Widget kInput[] = {
    { 102, "Edit box", "Operator types a value or text into a tag", 140, 30 },
    { 103, "Combo box", "Operator picks an entry of a list", 140, 30 },
    { 104, "List", "List of entries to pick from", 140, 120 },
    { 105, "Spin box", "Number stepped up and down", 120, 30 },
    { 106, "Time box", "Time of day typed or stepped", 120, 30 },
    { 107, "Date box", "Date typed or picked", 140, 30 },
    { 108, "Date time", "Date and time typed or picked", 180, 30 },
    { 101, "Input box", "Plain input box", 140, 30 },
    { 120, "Control", "Multi-line text box", 160, 100 },
    { 199, "Anim. pic.", "Animated picture (GIF)", 160, 120 },
    { 200, "Media", "Media player", 200, 150 },
};

// The charts from the stacked bar to the area chart share 300 by 250, while the trend, the table
// and the lists are wider to hold time or columns.
const Widget kCharts[] = {
    { 173, "Trend", "Real-time trend of up to eight tags", 320, 200 },
    { 171, "Stack bar", "Stacked bar chart", 300, 250 },
    { 187, "HStack bar", "Horizontal stacked bar chart", 300, 250 },
    { 188, "Bar chart", "Vertical bar chart", 300, 250 },
    { 189, "HBar chart", "Horizontal bar chart", 300, 250 },
    { 190, "Percent", "Vertical percent bar chart", 300, 250 },
    { 191, "HPercent", "Horizontal percent bar chart", 300, 250 },
    { 192, "Line chart", "Line chart", 300, 250 },
    { 193, "Spline ch.", "Spline chart", 300, 250 },
    { 194, "Pie chart", "Pie chart", 300, 250 },
    { 195, "Area chart", "Area chart", 300, 250 },
    { 181, "Table", "Table of database records", 320, 200 },
    { 182, "Alarm list", "List of the current alarms", 400, 200 },
    { 197, "Event list", "List of the logged events", 400, 200 },
    { 198, "Report", "History report of tags", 400, 200 },
};

// The table is taken by reference to an array, so its length is deduced and rows can be added or
// removed without keeping a count.
template <std::size_t N>
void AddWidgets(CGVToolBoxWnd &page, const Widget (&widgets)[N])
{
    for (const Widget &widget : widgets)
        AddWidget(page, widget);
}

void FillSymbolsPage(CGVToolBoxWnd &page)
{
    // The pieces are added in the order listed, so a piece lying over another is named after it:
    // the window (20, 20) to (40, 80) follows the body it sits in, 20 units from each edge.
    AddSymbol(page, QStringLiteral("Tank"), QStringLiteral("Upright tank with a level window"),
              { { 3, GVPRect(0, 0, 60, 100), 0xB0C4DE }, { 3, GVPRect(20, 20, 40, 80), 0x4682B4 } });
    AddSymbol(page, QStringLiteral("Pump"), QStringLiteral("Centrifugal pump with its outlet"),
              { { 4, GVPRect(0, 20, 60, 80), 0x708090 }, { 3, GVPRect(30, 0, 50, 22), 0x708090 },
                { 4, GVPRect(20, 40, 40, 60), 0xDCDCDC } });
    AddSymbol(page, QStringLiteral("Valve"), QStringLiteral("Hand valve on a pipe"),
              { { 3, GVPRect(0, 30, 80, 50), 0xA9A9A9 }, { 3, GVPRect(30, 10, 50, 70), 0xCD5C5C },
                { 4, GVPRect(32, 0, 48, 16), 0x8B0000 } });
    AddSymbol(page, QStringLiteral("Lamp"), QStringLiteral("Signal lamp on its base"),
              { { 4, GVPRect(0, 0, 50, 50), 0xFFD700 }, { 3, GVPRect(10, 50, 40, 62), 0x404040 } });
    // Each flange is 8 wide and stands 6 units out above and below the pipe, since it spans 4 to
    // 36 against the pipe's 10 to 30.
    AddSymbol(page, QStringLiteral("Horizontal pipe"), QStringLiteral("Pipe run with two flanges"),
              { { 3, GVPRect(0, 10, 120, 30), 0xC0C0C0 }, { 3, GVPRect(0, 4, 8, 36), 0x808080 },
                { 3, GVPRect(112, 4, 120, 36), 0x808080 } });
    // The last piece reaches left of the origin, so the whole symbol spans -15 to 90 across. The
    // ellipse overlaps the body by 10 units.
    AddSymbol(page, QStringLiteral("Motor"), QStringLiteral("Motor with a fan hood"),
              { { 3, GVPRect(0, 10, 70, 60), 0x2E8B57 }, { 4, GVPRect(60, 15, 90, 55), 0x3CB371 },
                { 3, GVPRect(-15, 30, 0, 40), 0x696969 } });
    // The same type is also in kControls, but there the item holds a ready shape and here only the
    // type id. The number is just the sample text of the picture.
    AddControl(page, 27, QStringLiteral("Value text"), QStringLiteral("Shows the value of a tag or an expression"),
               QStringLiteral("12.3"));
}

// The order is binding: the case numbers in FillShippedPage are positions in this list. The titles
// also become the file names and set their order in the index.
const char *const kTitles[] = { "HMI Control", "HMI Input", "HMI Charts", "HMI Symbols" };

} // namespace

QStringList ShippedPageTitles()
{
    QStringList titles;
    for (const char *title : kTitles)
        titles << QString::fromLatin1(title);
    return titles;
}

bool FillShippedPage(CGVToolBoxWnd &page, const QString &title)
{
    // The title must match exactly: "HMI Charts" is at position 2 and fills the charts, while an
    // unknown title gives -1, adds nothing and returns false. True means the title is known, not
    // that each row could be made.
    switch (ShippedPageTitles().indexOf(title)) {
    case 0: AddWidgets(page, kControls); return true;
    case 1: AddWidgets(page, kInput); return true;
    case 2: AddWidgets(page, kCharts); return true;
    case 3: FillSymbolsPage(page); return true;
    default: return false;
    }
}

void FillHmiControlPage(CGVToolBoxWnd &page)
{
    // The title has to stay equal to the first entry of kTitles, otherwise the page stays empty
    // and the ignored result hides it.
    FillShippedPage(page, QStringLiteral("HMI Control"));
}

bool WriteShippedShapes(const QString &folder, QString &why)
{
    // These four calls precede the first page because MakeNewObject depends on what they set up.
    // On a later failure the function stops with the reason in why, and page files already saved
    // stay in the folder.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
    // Missing parent folders are made too, and a folder that already exists counts as success.
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    QByteArray names;
    for (const QString &title : ShippedPageTitles()) {
        // A fresh page for each title keeps the items of one page out of the next file.
        CGVToolBoxWnd page;
        FillShippedPage(page, title);
        const QString file = title + QStringLiteral(".trs");
        if (!page.SaveToFile(folder + QLatin1Char('/') + file)) {
            why = page.LoadError();
            return false;
        }
        // A name is noted only after its file was saved. The index holds one name per line, such
        // as "HMI Control.trs", with a line end after the last one too.
        names += file.toLatin1() + '\n';
    }
    // The index is written last, so it names only saved files. QSaveFile replaces the old index
    // only on commit, so a failed write leaves the previous one in place.
    QSaveFile index(folder + QStringLiteral("/index.dat"));
    if (!index.open(QIODevice::WriteOnly) || index.write(names) < 0 || !index.commit()) {
        why = index.errorString();
        return false;
    }
    return true;
}
