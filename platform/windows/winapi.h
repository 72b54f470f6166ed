#pragma once

// The whole portable Windows layer.
#include "platform/windows/wincalls.h"
#include "platform/windows/winclock.h"
#include "platform/windows/winmapping.h"
#include "platform/windows/winpath.h"
#include "platform/windows/wintypes.h"
