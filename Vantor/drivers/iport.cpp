#include "Vantor/drivers/iport.h"

IPort::~IPort() = default;

bool IPort::reOpen()
{
    return true;
}

int IPort::getPortType()
{
    return PortUnknown;
}
