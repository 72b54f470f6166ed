/*
 * Reads, edits and writes one shape property, with FANY's nKind choosing the field and the editor:
 * 0 bool, 1 text, 2 int, 3 float, 4 double, 5 colour. Reads go straight to the shape through
 * value(). Writes from the editors' signals and from setValueText meet in setPropValue, which
 * hands them to the model found among the parents and not to the shape itself. A row without a
 * shape or a model drops its writes.
 */
#include "Panelwright/panels/property.h"

#include "Panelwright/panels/gvpropcolorcombo.h"
#include "Panelwright/panels/qpropertymodel.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

Property::Property(const QString &name, CGVDrawShape *shape, QObject *parent)
    : QObject(parent)
    , m_pShape(shape)
{
    setObjectName(name);
}

int Property::Id() const
{
    bool ok = false;
    const int id = objectName().toInt(&ok);
    // A name such as "Root" does not parse and gives 0.
    return ok ? id : 0;
}

QPropertyModel *Property::Model() const
{
    // Rows may be nested under other rows, so the search climbs through the parents until it meets
    // the model.
    for (QObject *o = parent(); o; o = o->parent())
        if (auto *model = qobject_cast<QPropertyModel *>(o))
            return model;
    return nullptr;
}

FANY Property::value(int) const
{
    FANY v;
    if (m_pShape)
        m_pShape->GetPropValue(v, Id());
    return v;
}

void Property::setValueText(const FANY &value)
{
    if (!m_pShape)
        return;
    const QString text = value.strVal;
    // The current value is fetched for its kind, which decides how the text is read. Text that is
    // no number reads as 0, so a bool row becomes false.
    FANY v = this->value();
    switch (v.nKind) {
    case 0:
        v.bVal = text.toInt() != 0;
        break;
    case 2:
        v.nVal = text.toInt();
        break;
    case 3:
        v.fVal = text.toFloat();
        break;
    case 4:
        v.dVal = text.toDouble();
        break;
    case 5:
        // Hex digits in red, green, blue order: "FF8000" gives 0xFF8000, and the mask drops
        // anything above 24 bits.
        v.crVal = GVPColor(text.toUInt(nullptr, 16) & 0xFFFFFF);
        break;
    default:
        v.strVal = text;
        break;
    }
    setPropValue(v);
}

void Property::setPropValue(const FANY &value)
{
    if (!m_pShape)
        return;
    QPropertyModel *model = Model();
    if (!model)
        return;
    FANY v = value;
    // A bool row stores a bool as the shapes' own setters do, whatever
    // kind its editor hands over.
    if (v.nKind == 2 && this->value().nKind == 0) {
        // The bool row's combo sends its index through setValue(int): index 1 arrives as kind 2
        // with nVal 1 and leaves as kind 0 with bVal true.
        v.nKind = 0;
        v.bVal = value.nVal != 0;
    }
    model->Write(v, Id());
}

void Property::setEditorHints(const QString &hints)
{
    m_strHints = hints;
}

QWidget *Property::createEditor(QWidget *parent, const QStyleOptionViewItem &)
{
    switch (value().nKind) {
    case 0: {
        auto *combo = new QComboBox(parent);
        combo->addItem(QStringLiteral("否"), false);
        combo->addItem(QStringLiteral("是"), true);
        // Connected after the items are added, because the first addItem moves the index from -1
        // to 0 and would write false to the shape. The index itself is the value sent, so the item
        // order must stay no, yes.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                QOverload<int>::of(&Property::setValue));
        return combo;
    }
    case 1: {
        auto *edit = new QLineEdit(parent);
        // Writes on every change of the text, not just when editing ends.
        connect(edit, &QLineEdit::textChanged, this, &Property::setText);
        return edit;
    }
    case 2: {
        auto *spin = new QSpinBox(parent);
        // Qt's default range of 0 to 99 would clamp larger or negative values. It is widened
        // before the connection, so that setting it up writes nothing.
        spin->setProperty("minimum", -1000000000);
        spin->setProperty("maximum", 1000000000);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, QOverload<int>::of(&Property::setValue));
        return spin;
    }
    case 3:
    case 4: {
        auto *spin = new QDoubleSpinBox(parent);
        spin->setProperty("minimum", -1e9);
        spin->setProperty("maximum", 1e9);
        connect(spin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                QOverload<double>::of(&Property::setValue));
        return spin;
    }
    case 5: {
        auto *combo = new GVPropColorCombo(parent);
        // No signal is connected here; the colour combo is given the row itself.
        combo->SetOwner(this);
        return combo;
    }
    default:
        return nullptr;
    }
}

FANY Property::editorData(QWidget *editor)
{
    FANY v;
    v.nKind = value().nKind;
    switch (v.nKind) {
    case 0:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            v.bVal = combo->currentIndex();
        break;
    case 1:
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            v.strVal = edit->text();
        break;
    case 2:
        if (auto *spin = qobject_cast<QSpinBox *>(editor))
            v.nVal = spin->value();
        break;
    case 3:
    case 4:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor)) {
            v.dVal = spin->value();
            // Both fields are filled, so the result can be read as kind 3 or kind 4.
            v.fVal = float(v.dVal);
        }
        break;
    case 5:
        if (auto *combo = qobject_cast<GVPropColorCombo *>(editor)) {
            const QColor c = combo->color();
            // Packed as 0xRRGGBB, the layout setValueText parses: red 255, green 128, blue 0 give
            // 0xFF8000.
            v.crVal = GVPColor(quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue()));
        }
        break;
    default:
        return FANY();
    }
    return v;
}

bool Property::setEditorData(QWidget *editor, const FANY &value)
{
    if (value.nKind < 0 || value.nKind > 5 || !editor)
        return false;
    // Loading a value would otherwise fire the editor's change signal and write the value straight
    // back. The earlier blocking state is restored afterwards.
    const bool blocked = editor->blockSignals(true);
    switch (value.nKind) {
    case 0:
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(value.bVal ? 1 : 0);
        break;
    case 1:
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(value.strVal);
        break;
    case 2:
        if (auto *spin = qobject_cast<QSpinBox *>(editor))
            spin->setValue(value.nVal);
        break;
    case 3:
    case 4:
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(editor))
            spin->setValue(value.nKind == 3 ? double(value.fVal) : value.dVal);
        break;
    case 5:
        if (auto *combo = qobject_cast<GVPropColorCombo *>(editor))
            combo->setColor(UToCr(value.crVal));
        break;
    }
    editor->blockSignals(blocked);
    return true;
}

void Property::setValue(double value)
{
    FANY v;
    v.nKind = 4;
    v.dVal = value;
    setPropValue(v);
}

void Property::setValue(int value)
{
    FANY v;
    v.nKind = 2;
    v.nVal = value;
    setPropValue(v);
}

void Property::setText(const QString &text)
{
    FANY v;
    v.nKind = 1;
    v.strVal = text;
    setPropValue(v);
}
