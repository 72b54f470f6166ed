#pragma once

class GVPRect;

// The part of a vessel's snap rectangle a level fills, for the water level
// and the tank. Minimum, maximum and value are truncated to whole numbers;
// the level is (value - minimum) / (maximum - minimum) of the height from
// the bottom edge, or of the width from the left edge when `fromLeft`.
// False when there is no level to show: an empty range, or a value within 1
// of the minimum.
bool GVHmiLevelRect(const GVPRect& snap, double minimum, double maximum, double value, bool fromLeft, GVPRect& level);
