/*
 * Paints a block of HTML at the shape's top-left corner, turned by the shape's and the font's
 * angles. Paint has a text document lay the HTML out to the shape's width, and the document asks
 * loadResource for the pictures it meets, which answers from the media folder or with a blank
 * image. The document is built anew whenever the text is drawn, so no layout is kept between
 * paints.
 */
#include "shapes/hmi/hmirichtextshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/hmianimatetextshape.h"

#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QTextDocument>

namespace {

// A document that serves pictures from the media folder alone: a page
// file's HTML must not reach other files through <img src>.
class MediaTextDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::ImageResource)
            return QVariant();
        QImage image;
        // Relative names and local file names go to the media folder's loader. A name with another
        // scheme, such as http, leaves the image null and gets the blank one below.
        if (name.isRelative() || name.isLocalFile())
            image = GVPageFolderProvider::LoadMediaImage(name.isLocalFile() ? name.toLocalFile()
                                                                            : name.toString(QUrl::PreferLocalFile));
        // A refused or broken picture still answers with an image: given
        // none, the document's image handler would open the name itself.
        if (image.isNull()) {
            image = QImage(1, 1, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        return QVariant(image);
    }
};

} // namespace

CHMIRichTextShape::CHMIRichTextShape()
{
    m_szPreferred = GVPSize(200, 80);
}

CHMIRichTextShape::~CHMIRichTextShape() = default;

int CHMIRichTextShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    if ((info.nPaintMode & GVX_PAINTMODE_MASTERPAGE) && m_bPlaceholder)
        return 1;
    if (m_pEditBox)
        return 1;
    QPainter* dc = painter.GetDC();
    if (!dc)
        return 1;
    const GVPRect& s = GetSnapRect();
    const int w = s.right - s.left;
    const int h = s.bottom - s.top;
    dc->save();
    dc->setPen(CHMIAnimateTextShape::TextPen(*this));
    dc->setFont(GetDrawFont());
    if (GetWithLabelShow() && IsVisible()) {
        dc->translate(s.left, s.top);
        // Angles count hundredths of a degree, 9000 for a quarter turn. QPainter turns clockwise
        // for positive angles, hence the minus.
        dc->rotate(-double((GetRotateAngle() + GetInitFontAngle()) / 100));
        MediaTextDocument document;
        document.setHtml(GetChoiceList());
        document.setTextWidth(w);
        QAbstractTextDocumentLayout::PaintContext context;
        // A position of -1 draws no text cursor.
        context.cursorPosition = -1;
        // Text to which the HTML gives no colour takes this palette's text colour.
        context.palette = QPalette();
        context.clip = QRectF(0, 0, w, h);
        document.documentLayout()->draw(dc, context);
        dc->translate(-s.left, -s.top);
    }
    dc->restore();
    return 1;
}
