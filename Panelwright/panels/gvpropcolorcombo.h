#pragma once

#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>

#include "Panelwright/panels/property.h"

// The colour editor of the property editor: the named colours, then
// "Custom", which asks for any colour; colours set later come after it.
class GVPropColorCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit GVPropColorCombo(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &colour);
    void SetOwner(Property *owner) { m_pOwner = owner; }
    Property *Owner() const { return m_pOwner; }

public slots:
    void currentChanged(int index);

private:
    int IndexOf(const QColor &colour) const;
    int AddColor(const QColor &colour);

    QColor m_color;
    // Rows go with a model reset before the view deletes their editors.
    QPointer<Property> m_pOwner;
};
