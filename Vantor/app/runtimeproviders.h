#pragma once

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/shape/gvvaluetext.h"
#include "Vantor/core/workspacetagsource.h"

// The page and media folders of the running project, from the main window.
class RuntimePageFolder : public GVPageFolderProvider
{
public:
    QString GetPvgPath() const override;
    QString GetMediaPath() const override;
    // A project is open once the main window has read its data file name.
    bool IsProjectLoaded() const override;
};

// The runtime's drag mode, switched by the scripts.
class RuntimeDragMode : public GVDragModeProvider
{
public:
    bool IsDragMode() const override;
    static void SetDragMode(bool on);
};

// Display texts of tag expressions, from the main window; "0" while no
// main window runs.
class RuntimeValueText : public GVValueTextProvider
{
public:
    QString GenValueFromExpression(const QString &text) override;
};

// The running project's tags as the expression parser sees them.
class ProjectTagSource : public WorkspaceTagSource
{
public:
    ProjectTagSource();
};
