#pragma once

#include "Vantor/drivers/s7_200.h"
#include "Vantor/drivers/protocoldevice.h"

// An S7-200 controller on a PPI line, polled as master station 1.
class S7_200Device : public ProtocolDevice<S7_200>
{
public:
    S7_200Device();
};
