/*
 * Plays a GIF or a video in a widget over the shape, driven by one number: 0 stops, anything else
 * plays. The first paint with a host window creates widget and player through DoStartEdit and
 * CreateWnd; from then on SetCurrentValue steers the player through StartPlayer and StopPlayer. In
 * the designer CreateWnd makes nothing and the painted face remains. The players have no Qt
 * parent, so the shape deletes them itself.
 */
#include "shapes/controls/gvmediashapes.h"

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"

#include <QLabel>
#include <QMediaPlayer>
#include <QMovie>
#include <QPen>
#include <QUrl>
#include <QVideoWidget>

QString GVMediaShapeFile(const CGVDrawShape& shape)
{
    // Two dots are refused only as a whole path part: a/../b gives an empty result, while a..b
    // goes on to SafeMediaPath. Splitting at both kinds of slash catches either separator. Callers
    // must expect an empty string.
    QString name;
    shape.GetPropStringValue(name, P_ID_EXT_CHOICELIST);
    // The name comes from a page file: nothing outside the media folder.
    if (name.isEmpty() || name.split(QRegExp(QStringLiteral("[/\\\\]"))).contains(QStringLiteral("..")))
        return QString();
    return GVPageFolderProvider::SafeMediaPath(name);
}

CGVPlayerWidgetShape::~CGVPlayerWidgetShape() = default;

CGVDrawShape& CGVPlayerWidgetShape::operator=(const CGVDrawShape& src)
{
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    if (const auto* other = dynamic_cast<const CGVPlayerWidgetShape*>(&src))
        m_strCurrentText = other->m_strCurrentText;
    // Dropping the widget and player and clearing m_bStarted makes the next paint with a host
    // window build them again from the copied properties.
    DestroyWnd(nullptr);
    m_bStarted = 0;
    return *this;
}

int CGVPlayerWidgetShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // A live widget covers the shape, so nothing is painted under it. The paint that creates the
    // widget still draws the placeholder once.
    if (m_pWidget)
        return 1;
    if (!m_bStarted)
        const_cast<CGVPlayerWidgetShape*>(this)->DoStartEdit(m_pHostWnd);
    return PaintPlaceholder(painter, info);
}

void CGVPlayerWidgetShape::SetCurrentValue(const double& value)
{
    // Setting the same value again does nothing, except for NaN, which never equals itself and so
    // always goes through.
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    // Formats with six significant digits: 0.5 stays 0.5, but 1234567 becomes 1.23457e+06.
    m_strCurrentText = QStringLiteral("%1").arg(value);
    if (GV_GLOBAL::IsDesignerForm()) {
        // The designer keeps the value and its text; nothing plays or reports.
        NotifyValueChange(value);
        return;
    }
    m_strEditText.SetNumber(value);
    // NaN compares unequal to 0 and so plays.
    if (value != 0)
        StartPlayer();
    else
        StopPlayer();
    DoCurrentValueChange(value);
    NotifyValueChange(value);
}

// Stores the value and its text without touching the player or notifying. A following
// SetCurrentValue with the same number therefore returns at once.
void CGVPlayerWidgetShape::SetSimpleValue(const double& value)
{
    if (value == m_dCurrentValue)
        return;
    m_dCurrentValue = value;
    m_strCurrentText = QStringLiteral("%1").arg(value);
}

void CGVPlayerWidgetShape::DoDraw(FXPainter& painter) const
{
    painter.SetPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    GVPRect rect = GetSnapRect();
    painter.OnDrawRect(rect, 2, 2);
    rect.DeflateRect(10, 10, 10, 10);
    DrawCentredText(painter, rect);
}

void CGVPlayerWidgetShape::DestroyWnd(QWidget* host)
{
    // The widget goes before the player, so it never shows an object that is already deleted.
    CGVHostedWidgetShape::DestroyWnd(host);
    DeletePlayer();
}

CHMIGifWidgetShape::CHMIGifWidgetShape()
{
    SetObjType(199);
}

CHMIGifWidgetShape::~CHMIGifWidgetShape()
{
    // The label goes first: it may still show the movie.
    delete m_pWidget.data();
    m_pWidget = nullptr;
    delete m_pMovie;
}

int CHMIGifWidgetShape::CreateWnd(QWidget* parent, unsigned long)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GV_GLOBAL::IsDesignerForm())
        return 0;
    auto* label = new QLabel(parent);
    m_pWidget = label;
    if (!m_pMovie) {
        m_pMovie = new QMovie(GVMediaShapeFile(*this));
        // Keeps the decoded frames in memory, so replaying need not decode them again.
        m_pMovie->setCacheMode(QMovie::CacheAll);
        label->setMovie(m_pMovie);
        m_pMovie->start();
    }
    return 1;
}

void CHMIGifWidgetShape::StartPlayer()
{
    if (m_pMovie)
        m_pMovie->start();
}

void CHMIGifWidgetShape::StopPlayer()
{
    // A later start begins at the first frame again.
    if (m_pMovie)
        m_pMovie->stop();
}

void CHMIGifWidgetShape::DeletePlayer()
{
    delete m_pMovie;
    m_pMovie = nullptr;
}

CHMIMediaWidgetShape::CHMIMediaWidgetShape()
{
    SetObjType(200);
}

CHMIMediaWidgetShape::~CHMIMediaWidgetShape()
{
    // The base destructor deletes the video widget afterwards. By then a virtual call to
    // DeletePlayer would no longer reach this class, so the player has to go here.
    delete m_pPlayer;
    m_pPlayer = nullptr;
}

int CHMIMediaWidgetShape::CreateWnd(QWidget* parent, unsigned long)
{
    if (m_pWidget)
        return 1;
    // The designer shows the static look only: it never hosts a live widget.
    if (GV_GLOBAL::IsDesignerForm())
        return 0;
    auto* video = new QVideoWidget(parent);
    m_pWidget = video;
    if (!m_pPlayer) {
        m_pPlayer = new QMediaPlayer;
        // The output is connected before the media is set, so the first frames already have a
        // widget to appear in.
        m_pPlayer->setVideoOutput(video);
        m_pPlayer->setVolume(50);
        const QString file = GVMediaShapeFile(*this);
        // A refused name shows nothing.
        if (!file.isEmpty()) {
            m_pPlayer->setMedia(QUrl::fromLocalFile(file));
            m_pPlayer->play();
        }
    }
    return 1;
}

void CHMIMediaWidgetShape::StartPlayer()
{
    if (m_pPlayer)
        m_pPlayer->play();
}

void CHMIMediaWidgetShape::StopPlayer()
{
    if (m_pPlayer)
        m_pPlayer->stop();
}

void CHMIMediaWidgetShape::DeletePlayer()
{
    delete m_pPlayer;
    // Null tells StartPlayer and StopPlayer that there is nothing to drive, and CreateWnd that it
    // must make a new player.
    m_pPlayer = nullptr;
}
