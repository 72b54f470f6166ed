#pragma once

// Adds the table shape (type 172) to the shape factory.
void GVTableRegisterShapes();
