/*
 * Sets up the Mitsubishi protocol on a newly created serial port.
 */
#include "Vantor/drivers/mitsubishidevice.h"

#include "Vantor/drivers/comport.h"

MitsubishiDevice::MitsubishiDevice()
    : ProtocolDevice(new ComPort, 10, "Mitsubishi ComPort open fail!")
{
}
