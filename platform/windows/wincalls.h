#pragma once

// Counts of the system calls this layer was asked for, so callers can be
// shown to make none; and the mapping handles and views a process holds.

enum GvWinCall : int
{
    GVWIN_CREATE_FILE_MAPPING,
    GVWIN_OPEN_FILE_MAPPING,
    GVWIN_MAP_VIEW_OF_FILE,
    GVWIN_UNMAP_VIEW_OF_FILE,
    GVWIN_CLOSE_HANDLE,
    GVWIN_GET_SYSTEM_TIME,
    GVWIN_SET_SYSTEM_TIME,
    GVWIN_GET_LONG_PATH_NAME,
    GVWIN_CALL_KINDS
};

unsigned long GvWinCallCount(GvWinCall call);
// The sum over every kind.
unsigned long GvWinCallCount();
void GvWinResetCallCounts();

// Handles not yet closed and views not yet unmapped in this process.
unsigned long GvWinOpenHandles();
unsigned long GvWinMappedViews();

// Counts one call; for the layer's own functions.
void GvWinCount(GvWinCall call);
