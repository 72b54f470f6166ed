/*
 * Builds toolbox symbols and writes them out. A symbol pairs a list item with one group of shapes
 * that is deleted with it, and SetCaption keeps the full caption apart from the text the list
 * shows. Before a toolbox file is written, RefreshShape has to run on its symbols, so that the
 * shared gfxCache holds the properties their records refer to; WriteToolBoxFile then writes that
 * table ahead of the records.
 */
#include "Panelwright/panels/cgvtoolboxitem.h"

#include "kernel/items/gvppropertycache.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QDataStream>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

CGVToolBoxItem::CGVToolBoxItem()
    : m_pGroup(new CGVGroupShape)
{
}

CGVToolBoxItem::CGVToolBoxItem(const QIcon &icon, const QString &text)
    : QListWidgetItem(icon, text)
    , m_strCaption(text)
    , m_pGroup(new CGVGroupShape)
{
}

CGVToolBoxItem::~CGVToolBoxItem()
{
    delete m_pGroup;
}

void CGVToolBoxItem::RefreshShape()
{
    m_pGroup->BuildIndexForProp();
}

void CGVToolBoxItem::WriteData(QDataStream &s) const
{
    const QVariant decoration = data(Qt::DecorationRole);
    QIcon icon;
    if (decoration.canConvert<QIcon>())
        icon = qvariant_cast<QIcon>(decoration);
    else if (decoration.canConvert<QPixmap>())
        icon = QIcon(qvariant_cast<QPixmap>(decoration));
    // ReadData takes the fields in this same order, so a change here needs one there.
    s << m_nType << m_strCaption << m_strDescription << icon << m_nSplit;
    m_pGroup->WriteData(s);
}

QIcon CGVToolBoxItem::BlankIcon()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black));
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(49, 49)));
    painter.end();
    return QIcon(picture);
}

void WriteToolBoxFile(QDataStream &s, const QList<CGVToolBoxItem *> &items, const QStringList &pageTexts)
{
    // An error the stream already has is kept; this reports a table that failed on a healthy
    // stream.
    if (!gfxCache.Serialize(s, 1) && s.status() == QDataStream::Ok)
        s.setStatus(QDataStream::WriteFailed);
    gfxCache.ClearAll();
    s << qint32(items.size());
    for (const CGVToolBoxItem *item : items)
        item->WriteData(s);
    // value() gives an empty string past the end, so five texts follow even a shorter list.
    for (int i = 0; i < 5; ++i)
        s << pageTexts.value(i);
}

void CGVToolBoxItem::SetCaption(const QString &caption)
{
    m_strCaption = caption;
    setText(DisplayCaption(caption));
}

QIcon CGVToolBoxItem::Icon() const
{
    const QVariant decoration = data(Qt::DecorationRole);
    if (decoration.canConvert<QIcon>())
        return qvariant_cast<QIcon>(decoration);
    if (decoration.canConvert<QPixmap>())
        return QIcon(qvariant_cast<QPixmap>(decoration));
    return QIcon();
}
