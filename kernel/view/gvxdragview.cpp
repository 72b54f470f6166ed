/*
 * Supplies the one shared settings object for a gesture without a view, answering the three
 * questions GVXDragView leaves pure virtual.
 */
#include "kernel/view/gvxdragview.h"

namespace {

class DefaultDragView : public GVXDragView
{
public:
    int IsOrtho() const override { return 0; }
    int IsBigOrtho() const override { return 1; }
    int IsCreate1stPointAsCenter() const override { return 0; }
};

} // namespace

const GVXDragView& GVXDragView::Defaults()
{
    static const DefaultDragView defaults;
    return defaults;
}
