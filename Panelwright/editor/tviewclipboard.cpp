// The page editor's Copy, Cut, Delete and Paste through the system
// clipboard: marked shapes in their own form, and pictures and text that
// other programs put there.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/kernel/gvshapeclipboard.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvundoobjlist.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/yplclonelist.h"
#include "shapes/hmi/hmichartshape.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <memory>

namespace {

// One title for all three kinds of paste, so the undo step reads the same whatever was on the
// clipboard.
const QString kPasteTitle = QStringLiteral("Undo Paste");

GVXInsertReason PasteReason()
{
    GVXInsertReason reason;
    reason.eReason = 5;
    return reason;
}

} // namespace

void TView::Copy()
{
    EndInPlaceEdit();
    CGVDrawView *view = GetDrawView();
    // With nothing marked, and also when the writer gives no bytes, the clipboard keeps what it
    // had.
    if (!view || !view->GetMarkedObjCount())
        return;
    QList<CGVDrawShape *> shapes;
    for (quint32 i = 0; i < view->GetMarkedObjCount(); ++i)
        shapes << view->GetMarkedObjByIndex(i);
    const QByteArray bytes = GVShapeClipboard::Write(shapes, GetModel());
    if (bytes.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(QLatin1String(GVShapeClipboard::MimeType()), bytes);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

// Copying has to come first, as it reads the marked shapes that DeleteObj then removes.
void TView::Cut()
{
    EndInPlaceEdit();
    Copy();
    DeleteObj();
}

void TView::DeleteObj()
{
    StopDragScroll();
    if (CGVDrawView *view = GetDrawView())
        view->DeleteMarked();
    Redraw();
    UpdateUndoActions();
}

// Tries a picture, then text, then the shapes' own form, and goes on to the next when one gives
// nothing. Copy stores the own form alone, so shapes copied here are not taken for a picture or
// text.
void TView::Paste()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The page, the model and the view are tested here once; the helpers below use them without
    // testing again.
    if (!data || !GetPage() || !GetModel() || !GetDrawView())
        return;
    bool pasted = false;
    if (data->hasImage())
        pasted = PasteImage(qvariant_cast<QImage>(data->imageData()));
    if (!pasted && data->hasText())
        pasted = PasteText(data->text());
    if (!pasted && data->hasFormat(QLatin1String(GVShapeClipboard::MimeType())))
        pasted = PasteShapes(data->data(QLatin1String(GVShapeClipboard::MimeType())));
    if (!pasted)
        return;
    // Moves the next paste 20 units right and down, so repeated pastes do not cover each other. A
    // paste that gave nothing returns before this and leaves the offset alone.
    m_pasteOffset = CPoint(m_pasteOffset.x + 20, m_pasteOffset.y + 20);
    Redraw();
    UpdateUndoActions();
}

// Must run between BegUndo and EndUndo, since it adds a record to the open step. The unique name
// is set before the shape joins the page, and the record is made once the shape is in it.
void TView::InsertPasted(CGVDrawShape *shape)
{
    CGVPage *page = GetPage();
    shape->SetKeyId1(page->GetUniqueName(shape));
    const GVXInsertReason reason = PasteReason();
    page->InsertObject(shape, 0xFFFF, &reason);
    GetModel()->AddUndo(new CGVUndoNewObj(*shape));
}

bool TView::PasteImage(const QImage &image)
{
    // An image that could not be converted arrives as a null image. Returning false before the
    // undo step is opened lets Paste try the text next.
    if (image.isNull())
        return false;
    CGVDataModel *model = GetModel();
    const CPoint at(m_pasteAnchor.x + m_pasteOffset.x, m_pasteAnchor.y + m_pasteOffset.y);
    model->BegUndo(kPasteTitle);
    auto *shape = new CGVImageShape(image, GVPRect(at.x, at.y, at.x + 480, at.y + 400));
    shape->SetModel(model);
    // The picture at its own size, not at the frame it was made with.
    shape->SetLogicRect(shape->GetTrueImageRect());
    InsertPasted(shape);
    GetDrawView()->EndUndo();
    return true;
}

bool TView::PasteText(const QString &text)
{
    if (text.isEmpty())
        return false;
    QString lines = text;
    // Line breaks become single carriage returns. Those of a Windows line end are removed first,
    // so "a\r\nb" turns into "a\nb" and then "a\rb", with one break and not two.
    lines.remove(QLatin1Char('\r'));
    lines.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    CGVDataModel *model = GetModel();
    const CPoint at(m_pasteAnchor.x + m_pasteOffset.x, m_pasteAnchor.y + m_pasteOffset.y);
    const GVPRect frame(at.x, at.y, at.x + 80, at.y + 40);
    model->BegUndo(kPasteTitle);
    auto *shape = new CGVRectShape(frame);
    shape->SetModel(model);
    shape->NbcSetText(lines);
    shape->SetLogicRect(frame);
    shape->SetLineWidth(0);
    InsertPasted(shape);
    GetDrawView()->EndUndo();
    return true;
}

bool TView::PasteShapes(const QByteArray &bytes)
{
    EndInPlaceEdit();
    CGVDataModel *model = GetModel();
    CGVDrawView *view = GetDrawView();
    CGVPage *page = GetPage();

    // The shapes are read onto a page of their own first: connectors find
    // their ends there, and a payload that gives nothing changes nothing.
    std::unique_ptr<CGVPage> scratch(model->AllocPage(0));
    scratch->SetSize(GetPageSize());
    scratch->SetBorder(0, 0, 0, 0);
    QString why;
    // The reader can return shapes and a message together. No shapes ends the paste with the page
    // and the marking untouched; a message beside shapes is merely logged further down.
    if (GVShapeClipboard::Read(bytes, scratch.get(), &why) == 0) {
        if (!why.isEmpty())
            qWarning("Paste: %s", qPrintable(why));
        return false;
    }
    if (!why.isEmpty())
        qWarning("Paste: %s", qPrintable(why));
    // Object 0 exists, because a count of 0 has already returned above.
    GVPRect united = scratch->GetObj(0)->GetSnapRect();
    for (unsigned long i = 1; i < scratch->count(); ++i)
        united.Union(scratch->GetObj(i)->GetSnapRect());

    model->BegUndo(kPasteTitle);
    // Unmarked first: the marked shapes are watched through every change.
    view->UnmarkAllObj(nullptr);
    YPLCloneList pairs;
    QList<CGVDrawShape *> clones;
    for (unsigned long i = 0; i < scratch->count(); ++i) {
        CGVDrawShape *source = scratch->GetObj(i);
        CGVDrawShape *clone = source->Clone(page, model);
        // A source that cannot be cloned is left out and the others are still pasted.
        if (!clone)
            continue;
        InsertPasted(clone);
        pairs.AddPair(source, clone);
        clones << clone;
    }
    // Runs after the loop, when all pairs are known, because a connector may come before the
    // shapes it is tied to. The sources must still exist at this point; the scratch page keeps
    // them until the method returns.
    pairs.CopyConnections();

    // The united rectangle's top-left corner lands on the paste point.
    const GVPSize by(m_pasteAnchor.x - united.left + m_pasteOffset.x, m_pasteAnchor.y - united.top + m_pasteOffset.y);
    // All clones move by the same distance and keep their arrangement. With the anchor at x 100,
    // an offset of 20 and the united left edge at 40, the distance is 80, and the left edge lands
    // on 120.
    for (CGVDrawShape *clone : qAsConst(clones)) {
        model->AddUndo(new CGVUndoGeoObj(*clone));
        clone->Move(by);
        if (auto *chart = dynamic_cast<CHMIChartShape *>(clone))
            chart->adjustSize(0, 0);
    }
    view->MarkShapes(clones);
    view->EndUndo();
    // Without a single clone the paste counts as not done, so Paste does not advance its offset.
    return !clones.isEmpty();
}
