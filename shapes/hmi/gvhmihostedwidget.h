#pragma once

#include "shapes/hmi/gvhmiwidget.h"

class QWidget;

namespace GVHmi {
// Clears the reference first, then destroys the widget it held.
void ReleaseWidget(QWidget*& widget);
} // namespace GVHmi

// A widget that shows a live Qt widget over its rectangle on a runtime page.
// The live widget belongs to this shape alone: copies start without one.
template <class Self, class Data>
class CGVHmiHostedWidget : public CGVHmiWidget<CGVRectShape, Self, Data>
{
public:
    static constexpr GVHmiMouse kMouse = GVHmiMouse::None;

    CGVHmiHostedWidget() = default;
    ~CGVHmiHostedWidget() override { GVHmi::ReleaseWidget(m_pWidget); }
    // Through the shape assignment: the live widget is never copied.
    CGVHmiHostedWidget& operator=(const CGVHmiHostedWidget& src)
    {
        static_cast<CGVDrawShape&>(*this) = src;
        return *this;
    }

    void AssignOwn(const CGVDrawShape& src)
    {
        if (src.IsA(&Self::CreateType))
            m_strCurrentText = static_cast<const Self&>(src).m_strCurrentText;
        GVHmi::ReleaseWidget(m_pWidget);
        m_bStarted = 0;
    }

    // The live widget, a child of the page widget; null until started.
    QWidget* m_pWidget = nullptr;
    // The shape's current value as text.
    QString m_strCurrentText;
    // 1 once the live widget has been started.
    qint32 m_bStarted = 0;
};
