#pragma once

// Adds the factory rows of every HMI widget class. The programs call it at
// start-up, before a page is read; calling it again changes nothing.
void GVHmiRegisterShapes();
