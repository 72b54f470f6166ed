#pragma once

#include "shapes/hmi/gvhmipicturepair.h"
#include "shapes/hmi/gvhmiwidget.h"

// The members the image button and the image lamp share: two pictures
// loaded from three stored names.
template <class Self, class GeoData>
class CGVHmiPictureWidget : public CGVHmiWidget<CGVRectShape, Self, GeoData>
{
    using Widget = CGVHmiWidget<CGVRectShape, Self, GeoData>;

public:
    using CGVDrawShape::DoStartShowEdit;

    // Names the first picture and reloads; 1.
    int LoadImage(QString name)
    {
        m_pictures.m_strFirst = name;
        this->SetChanged();
        DoStartShowEdit(1);
        return 1;
    }
    // Names the second picture and reloads; 1.
    int LoadClickImage(QString name)
    {
        m_pictures.m_strSecond = name;
        this->SetChanged();
        DoStartShowEdit(1);
        return 1;
    }
    // Reloads both pictures from the names; the flag has no effect.
    virtual int DoStartShowEdit(const int&)
    {
        m_pictures.Reload();
        return 0;
    }

    void AssignOwn(const CGVDrawShape& src)
    {
        if (src.IsA(&Self::CreateType))
            m_pictures.CopyNames(static_cast<const Self&>(src).m_pictures);
        DoStartShowEdit(1);
    }
    void WriteData(QDataStream& s) override
    {
        Widget::WriteData(s);
        m_pictures.Write(s);
    }
    void ReadData(QDataStream& s) override
    {
        Widget::ReadData(s);
        m_pictures.Read(s);
    }
    void AfterRead() override
    {
        Widget::AfterRead();
        DoStartShowEdit(1);
    }

    GVHmiPicturePair m_pictures;
};
