#pragma once

#include "Vantor/drivers/mitsubishi.h"
#include "Vantor/drivers/protocoldevice.h"

// An FX controller on its programming port.
class MitsubishiDevice : public ProtocolDevice<Mitsubishi>
{
public:
    MitsubishiDevice();
};
