#pragma once

// Adds the factory rows of the input, value-text, time-text and moving-text
// shapes. The programs call it at start-up, before a page is read; calling
// it again changes nothing.
void GVControlsRegisterShapes();
