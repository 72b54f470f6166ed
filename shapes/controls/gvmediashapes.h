#pragma once

#include "shapes/controls/gvhostedwidgetshape.h"

class QMediaPlayer;
class QMovie;

class CHMIGifWidgetShapeData : public CGVHostedWidgetShapeGeoData
{
};

class CHMIMediaWidgetShapeData : public CGVHostedWidgetShapeGeoData
{
};

// The media file named by property 1100, inside the media folder; empty
// when the name is absolute, holds "..", or leads out of the folder.
QString GVMediaShapeFile(const CGVDrawShape& shape);

// What the animated picture and the media player share: a player created
// with the widget, started by any value but 0 and stopped by 0.
class CGVPlayerWidgetShape : public CGVHostedWidgetShape
{
public:
    ~CGVPlayerWidgetShape() override;

    CGVDrawShape& operator=(const CGVDrawShape& src) override;
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override;
    void SetCurrentValue(const double& value) override;
    void SetSimpleValue(const double& value) override;
    void DoDraw(FXPainter& painter) const override;
    void DestroyWnd(QWidget* host) override;

protected:
    virtual void StartPlayer() = 0;
    virtual void StopPlayer() = 0;
    virtual void DeletePlayer() = 0;
};

// A label showing an animated picture from the media folder.
class CHMIGifWidgetShape : public CGVPlayerWidgetShape
{
public:
    CHMIGifWidgetShape();
    ~CHMIGifWidgetShape() override;
    // The designer's shape declares property 1951, true, as the combo box does.
    void DoAddCustProp() override;
    using CGVPlayerWidgetShape::operator=;
    CHMIGifWidgetShape& operator=(const CHMIGifWidgetShape& src)
    {
        CGVPlayerWidgetShape::operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    static CGVDrawShape* CreateType() { return new CHMIGifWidgetShape; }
    static bool IsOf(GVPShapeType type) { return type == &CreateType || CGVRectShape::IsOf(type); }
    GVPShapeType Type() const override { return &CreateType; }
    bool IsA(GVPShapeType type) const override { return IsOf(type); }
    unsigned short GetObjIdentifier() const override { return 199; }
    QString GetBaseName() const override { return QStringLiteral("hmigif"); }
    GVPObjGeoData* NewGeoData() const override { return new CHMIGifWidgetShapeData; }

    int CreateWnd(QWidget* parent, unsigned long style) override;
    QMovie* GetMovie() const { return m_pMovie; }

protected:
    void StartPlayer() override;
    void StopPlayer() override;
    void DeletePlayer() override;

private:
    QMovie* m_pMovie = nullptr;
};

// A video area playing a file from the media folder once.
class CHMIMediaWidgetShape : public CGVPlayerWidgetShape
{
public:
    CHMIMediaWidgetShape();
    ~CHMIMediaWidgetShape() override;
    // The designer's shape declares property 1951, true, as the combo box does.
    void DoAddCustProp() override;
    using CGVPlayerWidgetShape::operator=;
    CHMIMediaWidgetShape& operator=(const CHMIMediaWidgetShape& src)
    {
        CGVPlayerWidgetShape::operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    static CGVDrawShape* CreateType() { return new CHMIMediaWidgetShape; }
    static bool IsOf(GVPShapeType type) { return type == &CreateType || CGVRectShape::IsOf(type); }
    GVPShapeType Type() const override { return &CreateType; }
    bool IsA(GVPShapeType type) const override { return IsOf(type); }
    unsigned short GetObjIdentifier() const override { return 200; }
    QString GetBaseName() const override { return QStringLiteral("hmimedia"); }
    GVPObjGeoData* NewGeoData() const override { return new CHMIMediaWidgetShapeData; }

    int CreateWnd(QWidget* parent, unsigned long style) override;
    QMediaPlayer* GetMediaPlayer() const { return m_pPlayer; }

protected:
    void StartPlayer() override;
    void StopPlayer() override;
    void DeletePlayer() override;

private:
    QMediaPlayer* m_pPlayer = nullptr;
};
