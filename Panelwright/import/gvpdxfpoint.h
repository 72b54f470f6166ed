#ifndef GVPDXFPOINT_H
#define GVPDXFPOINT_H

// A point or vector of a DXF record; w is carried along and stays 0.
struct CGVPDXFPoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

#endif // GVPDXFPOINT_H
