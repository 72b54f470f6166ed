#pragma once

class IOTag;
class IPort;
class Vendor;

// The protocol work behind a Vendor: set-up and closing steps, and one read
// or write of a tag on the port. The exchanges answer 1 for success.
class IVendorProtocol
{
public:
    virtual ~IVendorProtocol() = default;

    virtual bool initialize(Vendor *vendor) = 0;
    virtual bool initializeDone(Vendor *vendor) = 0;
    virtual bool close(Vendor *vendor) = 0;
    virtual bool closeDone(Vendor *vendor) = 0;
    virtual bool beforeWriteIOTag(Vendor *vendor, IOTag *tag) = 0;
    virtual int writeIOTag(Vendor *vendor, IPort *port, IOTag *tag) = 0;
    virtual bool afterWriteIOTag(Vendor *vendor, IOTag *tag) = 0;
    virtual bool beforeReadIOTag(Vendor *vendor, IOTag *tag) = 0;
    virtual int readIOTag(Vendor *vendor, IPort *port, IOTag *tag) = 0;
    virtual bool afterReadIOTag(Vendor *vendor, IOTag *tag) = 0;
};
