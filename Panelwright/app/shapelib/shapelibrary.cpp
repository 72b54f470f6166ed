#include "Panelwright/app/shapelib/shapelibrary.h"

#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <initializer_list>

namespace {

struct Part
{
    unsigned short type; // 3 frame, 4 ellipse
    GVPRect frame;
    quint32 fill;
};

void AddSymbol(CGVToolBoxWnd &page, const QString &caption, const QString &description,
               std::initializer_list<Part> parts)
{
    auto *symbol = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(), CGVToolBoxItem::DisplayCaption(caption));
    symbol->m_strCaption = caption;
    symbol->m_strDescription = description;
    symbol->setSizeHint(QSize(100, 90));
    CGVGroupShape *group = symbol->GetGroupShape();
    for (const Part &part : parts) {
        CGVDrawShape *shape = PVDraw()->MakeNewObject(100, part.type, nullptr, nullptr);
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
    control->m_nType = type;
    control->m_strCaption = caption;
    control->m_strDescription = description;
    control->setSizeHint(QSize(100, 90));
    QPixmap picture(50, 50);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(1, 13, 48, 24), 4, 4);
    painter.setPen(QColor(0xFF, 0xFF, 0x00));
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRectF(1, 13, 48, 24), Qt::AlignCenter, face);
    painter.end();
    control->setData(Qt::DecorationRole, QIcon(picture));
    page.addItem(control);
}

} // namespace

void FillHmiControlPage(CGVToolBoxWnd &page)
{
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
    AddSymbol(page, QStringLiteral("Horizontal pipe"), QStringLiteral("Pipe run with two flanges"),
              { { 3, GVPRect(0, 10, 120, 30), 0xC0C0C0 }, { 3, GVPRect(0, 4, 8, 36), 0x808080 },
                { 3, GVPRect(112, 4, 120, 36), 0x808080 } });
    AddSymbol(page, QStringLiteral("Motor"), QStringLiteral("Motor with a fan hood"),
              { { 3, GVPRect(0, 10, 70, 60), 0x2E8B57 }, { 4, GVPRect(60, 15, 90, 55), 0x3CB371 },
                { 3, GVPRect(-15, 30, 0, 40), 0x696969 } });
    AddControl(page, 27, QStringLiteral("Value text"), QStringLiteral("Shows the value of a tag or an expression"),
               QStringLiteral("12.3"));
}

bool WriteShippedShapes(const QString &folder, QString &why)
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
    if (!QDir().mkpath(folder)) {
        why = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    {
        CGVToolBoxWnd page;
        FillHmiControlPage(page);
        if (!page.SaveToFile(folder + QStringLiteral("/HMI Control.trs"))) {
            why = page.LoadError();
            return false;
        }
    }
    QSaveFile index(folder + QStringLiteral("/index.dat"));
    if (!index.open(QIODevice::WriteOnly) || index.write("HMI Control.trs\n") < 0 || !index.commit()) {
        why = index.errorString();
        return false;
    }
    return true;
}
