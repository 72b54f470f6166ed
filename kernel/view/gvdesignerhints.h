#pragma once

#include <QtGui/QPainter>

// The designer draws its grid, frames and help lines crisp whatever the view
// does: antialiasing off, text antialiasing on, smooth pixmaps off, for as
// long as the object lives. A null or inactive painter is left alone.
class GVDesignerHints
{
public:
    explicit GVDesignerHints(QPainter* dc)
        : m_dc(dc && dc->isActive() ? dc : nullptr)
    {
        if (!m_dc)
            return;
        m_dc->save();
        m_dc->setRenderHint(QPainter::Antialiasing, false);
        m_dc->setRenderHint(QPainter::TextAntialiasing, true);
        m_dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
    ~GVDesignerHints()
    {
        if (m_dc)
            m_dc->restore();
    }
    GVDesignerHints(const GVDesignerHints&) = delete;
    GVDesignerHints& operator=(const GVDesignerHints&) = delete;
    QPainter* dc() const { return m_dc; }

private:
    QPainter* m_dc;
};
