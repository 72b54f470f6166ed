/*
 * Fills a combo box with the named colours and writes the picked one to the owning property. A
 * change of row, by the user or through setColor, ends in currentChanged, which sends the colour
 * on as a FANY. "Custom" is a detour: its colour is looked up or added as a row, and selecting
 * that row runs currentChanged again to do the write.
 */
#include "Panelwright/panels/gvpropcolorcombo.h"

#include "Panelwright/panels/property.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"

namespace {

const int kCustomItem = 1024;

} // namespace

GVPropColorCombo::GVPropColorCombo(QWidget *parent)
    : QComboBox(parent)
{
    for (const QString &name : QColor::colorNames())
        addItem(name, QVariant());
    // Done before "Custom" is added, so that row has no decoration colour and IndexOf skips it.
    for (int i = 0; i < count(); ++i)
        setItemData(i, QColor(itemText(i)), Qt::DecorationRole);
    addItem(tr("Custom"), kCustomItem);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &GVPropColorCombo::currentChanged);
}

QColor GVPropColorCombo::color() const
{
    return itemData(currentIndex(), Qt::DecorationRole).value<QColor>();
}

int GVPropColorCombo::IndexOf(const QColor &colour) const
{
    // The first match wins, as names such as aqua and cyan share a colour. QColor's == also
    // compares spec and alpha.
    for (int i = 0; i < count(); ++i) {
        const QVariant d = itemData(i, Qt::DecorationRole);
        if (d.isValid() && d.value<QColor>() == colour)
            return i;
    }
    return -1;
}

int GVPropColorCombo::AddColor(const QColor &colour)
{
    addItem(colour.name(), QVariant());
    const int index = count() - 1;
    setItemData(index, colour, Qt::DecorationRole);
    return index;
}

void GVPropColorCombo::setColor(const QColor &colour)
{
    m_color = colour;
    int index = IndexOf(colour);
    if (index < 0) {
        // Only the adding of the row is silent; setCurrentIndex below must still reach
        // currentChanged.
        const bool blocked = blockSignals(true);
        index = AddColor(colour);
        blockSignals(blocked);
    }
    setCurrentIndex(index);
}

void GVPropColorCombo::currentChanged(int index)
{
    if (index < 0)
        return;
    if (itemData(index, Qt::UserRole).toInt() == kCustomItem) {
        const QColor chosen = GVChooseColor(m_color, this, tr("Custom"));
        int target;
        if (!chosen.isValid()) {
            target = IndexOf(m_color);
        } else {
            target = IndexOf(chosen);
            if (target < 0) {
                const bool blocked = blockSignals(true);
                target = AddColor(chosen);
                blockSignals(blocked);
            }
        }
        // Nothing remembered to go back to: stay on "Custom", write nothing.
        if (target >= 0)
            setCurrentIndex(target);
        // When a row was selected, the nested currentChanged has already done the write.
        return;
    }
    if (!m_pOwner)
        return;
    const QColor c = color();
    if (!c.isValid())
        return;
    FANY v;
    v.nKind = 5;
    // Packed as 0xRRGGBB without alpha: red 255, green 128, blue 0 gives 0xFF8000.
    v.crVal = GVPColor(quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue()));
    m_pOwner->setPropValue(v);
}
