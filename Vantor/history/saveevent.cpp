/*
 * Gives the class's virtual destructor its one definition, out of line.
 */
#include "Vantor/history/saveevent.h"

CSaveEvent::~CSaveEvent() = default;
