#pragma once

#include "Panelwright/dialogs/comboboxdelegate3.h"

// The condition type's cell editor: entry 0 "=True", entry 1 "=False",
// stored as the entry's position like every numbered choice.
class ComboBoxDelegate2 : public ComboBoxDelegate3
{
    Q_OBJECT
public:
    using ComboBoxDelegate3::ComboBoxDelegate3;
};
