/*
 * Defines the virtual destructors of the entry classes out of line, all defaulted.
 */
#include "kernel/items/xpropertyentry.h"

XPropertyEntry::~XPropertyEntry() = default;
XColorEntry::~XColorEntry() = default;
XLineEndEntry::~XLineEndEntry() = default;
XDashEntry::~XDashEntry() = default;
XHatchEntry::~XHatchEntry() = default;
XGradientEntry::~XGradientEntry() = default;
