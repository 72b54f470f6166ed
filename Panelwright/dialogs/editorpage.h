#pragma once

class CGVPage;
class GVPMarkView;
class QWidget;

// The page editor a dialog was opened over: the first page editor among
// the widget and its parents, its kernel view and the page that view shows.
// Null when the dialog has no page editor above it.
GVPMarkView *GVEditorMarkView(const QWidget *widget);
CGVPage *GVEditorPage(const QWidget *widget);
