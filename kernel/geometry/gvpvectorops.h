#pragma once

class GVPRect;
class YPLPolygon;

// Whether the polygon touches the rectangle: it encloses the rectangle, or
// one of its edges or vertices meets it.
bool GVPIsRectTouchesPoly(const YPLPolygon& poly, const GVPRect& rect);

// The application's wait cursor around long commands; they nest as Qt's
// override cursors do, each Begin undone by one End.
void BeginWaitCursor();
void EndWaitCursor();
