/*
 * Collects shapes from the SVG import and writes them as a toolbox file. Register hands the import
 * a factory for these libraries; addSymbol wraps what it is given in a symbol that the library
 * owns until it is destroyed, and write turns the collected symbols into bytes and stores them.
 * The property table in gfxCache is shared, so write empties and refills it before the symbols'
 * records are made.
 */
#include "Panelwright/panels/cgvtoolboxsvglibrary.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>

namespace {

SVGSymbolLibrary *MakeLibrary()
{
    return new CGVToolBoxSvgLibrary;
}

} // namespace

CGVToolBoxSvgLibrary::~CGVToolBoxSvgLibrary()
{
    qDeleteAll(m_lstItems);
}

void CGVToolBoxSvgLibrary::Register()
{
    SVGPlug::setSymbolLibraryFactory(&MakeLibrary);
}

QString CGVToolBoxSvgLibrary::folder() const
{
    return DesignerSettings::UserShapesFolder();
}

void CGVToolBoxSvgLibrary::addSymbol(CGVDrawShape *shape)
{
    if (!shape)
        return;
    auto *item = new CGVToolBoxItem(CGVToolBoxItem::BlankIcon(),
                                    QCoreApplication::translate("CGVToolBoxWnd", "New Symbol"));
    item->setData(Qt::SizeHintRole, QSize(100, 90));
    CGVGroupShape *symbol = item->GetGroupShape();
    if (auto *group = dynamic_cast<CGVGroupShape *>(shape)) {
        // Members are moved out one by one from the front, so the group is empty when it is
        // deleted and they live on in the symbol.
        while (group->GetCompCount() > 0) {
            CGVDrawShape *member = group->RemoveObject(0);
            symbol->AddShape(member);
            member->AfterRead();
        }
        delete group;
    } else {
        symbol->AddShape(shape);
        shape->AfterRead();
    }
    // The picture is taken once the shapes are in place, and replaces the blank icon.
    item->setData(Qt::DecorationRole, QIcon(symbol->image(50, 50)));
    item->RefreshShape();
    m_lstItems << item;
}

bool CGVToolBoxSvgLibrary::write(const QString &path, const QString &name, QString &error)
{
    // The bytes are complete before the folder or the file is touched, so a failure in serializing
    // leaves the disk as it was.
    QByteArray bytes;
    {
        // The table holds the symbols' properties alone, in symbol order.
        gfxCache.ClearAll();
        for (CGVToolBoxItem *item : qAsConst(m_lstItems))
            item->RefreshShape();
        QDataStream s(&bytes, QIODevice::WriteOnly);
        WriteToolBoxFile(s, m_lstItems,
                         { name, QStringLiteral("None"), QStringLiteral("Orvane"), QStringLiteral("Orvane Software"),
                           QStringLiteral("Description") });
        if (s.status() != QDataStream::Ok) {
            error = QStringLiteral("the symbols could not be written into memory");
            return false;
        }
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    return CGVDataModel::ImpWriteFile(path, bytes, error);
}
