#pragma once

// The whole portable Windows layer.
#include "Vantor/windows/wincalls.h"
#include "Vantor/windows/winclock.h"
#include "Vantor/windows/winmapping.h"
#include "Vantor/windows/winpath.h"
#include "Vantor/windows/wintypes.h"
