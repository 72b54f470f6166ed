#ifndef VANTOR_HISTORY_FILTEREDIT_H
#define VANTOR_HISTORY_FILTEREDIT_H

#include "Vantor/history/hmifilteredit.h"

// The issues dock's filter field; it behaves as the alarm widget's.
class FilterEdit : public CHMIFilterEdit
{
    Q_OBJECT
public:
    using CHMIFilterEdit::CHMIFilterEdit;
};

#endif
