/*
 * Passes ProtocolDevice a new ComPort and the text for a failed open.
 */
#include "Vantor/drivers/s7_200device.h"

#include "Vantor/drivers/comport.h"

S7_200Device::S7_200Device()
    : ProtocolDevice(new ComPort, 10, "s7 200 ComPort open fail!")
{
}
