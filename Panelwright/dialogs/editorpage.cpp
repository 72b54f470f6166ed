#include "Panelwright/dialogs/editorpage.h"

#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvpmarkview.h"

#include <QtWidgets/QWidget>

GVPMarkView *GVEditorMarkView(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *editor = dynamic_cast<const GVDesignerEditor *>(w))
            return dynamic_cast<GVPMarkView *>(editor->EditorKernelView());
    }
    return nullptr;
}

CGVPage *GVEditorPage(const QWidget *widget)
{
    const GVPMarkView *view = GVEditorMarkView(widget);
    CGVPageView *pageView = view ? view->GetPageViewPvNum(0) : nullptr;
    return pageView ? pageView->GetPage() : nullptr;
}
