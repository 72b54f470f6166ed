#pragma once

#include <QtCore/QString>

class CGVParamObj;
class QWidget;

// What a numeric project tag takes from the operator: every way a value is
// changed on a panel asks here before anything is written.

// Why the tag refuses the number; empty when it takes it. The number must
// be finite and within what the tag's register type, its value type, its
// own minimum and maximum and, when given, the spin box it is typed into
// hold, and whole where any of them is whole.
QString TagNumberRefusal(const CGVParamObj *tag, double value, QWidget *box = nullptr);

// The number nearest value that the tag holds: for a whole tag the nearer
// whole number, the one inside its range where value lies inside it;
// value itself for the others and for a value that is not finite.
double TagNearestNumber(const CGVParamObj *tag, double value);

// Whether the tag holds the number already, as its value type keeps it: a
// float tag to a float's precision.
bool TagHoldsNumber(const CGVParamObj *tag, double value);

// A number as the operator would type it: whole numbers without a fraction.
QString TagNumberText(double value);
