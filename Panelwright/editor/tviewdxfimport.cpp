// The page editor's DXF import.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/editorhost.h"
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>

#include <cmath>

namespace {

// Moves the drawing's top-left corner onto the page: a negative edge to
// 0, a positive one back by the margin.
int Shift(int edge, int margin)
{
    // With a margin of 6, an edge at -30 gives 30 and ends at 0, an edge at 100 gives -6 and ends
    // at 94, and an edge at 0 stays.
    return edge < 0 ? -edge : edge > 0 ? -margin : 0;
}

} // namespace

void TView::importDxfIntoPage()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    const QString path = GVChooseOpenFile(this, tr("Open File"), QString(), tr("DXF File(*.dxf)"));
    // A cancelled dialog gives an empty path, which ends here too, before the wait cursor is set.
    if (QFileInfo(path).baseName().isEmpty())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A message is shown with the normal cursor back; one per import.
    const auto tell = [&restore](const QString &text) {
        // The guard is dismissed before the cursor is restored by hand; otherwise it would pop a
        // second override cursor when the method returns.
        restore.dismiss();
        QGuiApplication::restoreOverrideCursor();
        AfxMessageBox1(text);
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        tell(tr("Failed to open this document!"));
        return;
    }
    const QString name = QDir::toNativeSeparators(path);
    CGVPDXFFile drawing;
    const int read = drawing.Read(&file, 0, 60);
    // Without an editor host the scale is 2.0. The same value drives the conversion and the margin
    // below.
    const double option = EditorHost::Get() ? EditorHost::Get()->DxfScale() : 2.0;
    CGVPDXFConverter converter;
    QString failure;
    // The converter runs only when the read succeeded, so a failed read reports the reader's error
    // and never the converter's.
    if (!read)
        failure = tr("The drawing %1 is damaged or cut short: nothing was imported.").arg(name)
                  + QLatin1Char('\n') + drawing.m_error;
    else if (!converter.Convert(&drawing, option))
        failure = tr("The drawing %1 was not imported.").arg(name) + QLatin1Char('\n') + converter.m_error;
    if (!failure.isEmpty()) {
        tell(failure);
        return;
    }
    const QList<CGVDrawShape *> shapes = converter.m_shapes.toList();
    // The page is about to be given these shapes, so the converter's list is emptied once the
    // pointers are copied out.
    converter.m_shapes.clear();
    const QString leftOut = converter.LeftOut();
    if (shapes.isEmpty()) {
        tell(tr("Nothing of the drawing %1 became a shape: nothing was imported.").arg(name)
             + (leftOut.isEmpty() ? QString() : QLatin1Char('\n') + leftOut));
        return;
    }

    const GVPRect bounds = UnionBoundRect(shapes);
    // At the fallback scale of 2.0 this is 144 / 25.4 = 5.67, rounded to 6.
    const int margin = int(std::lround(option * 72.0 / 25.4));
    // One shift is worked out from the bounds of all shapes together, so they keep their places
    // among each other.
    const int dx = Shift(bounds.left, margin);
    const int dy = Shift(bounds.top, margin);
    CGVDataModel *model = GetModel();
    // Black and white swap where they would vanish into the page, as
    // drawing programs show colour 7 dark on a light sheet: white on a
    // light page comes in black, black on a dark page white.
    const quint32 back = quint32(page->GetBackgroundColor()) & 0xFFFFFF;
    // qGray weighs the channels into a brightness from 0 to 255, so the page counts as light from
    // the middle upwards.
    const bool lightPage = qGray(QRgb(back)) >= 128;
    const quint32 vanishing = lightPage ? 0xFFFFFF : 0x000000;
    const GVPColor shown(lightPage ? 0x000000 : 0xFFFFFF);
    for (CGVDrawShape *shape : shapes) {
        // Only an exact match is swapped: on a light page 0xFFFFFF turns black while 0xFEFEFE
        // stays. Line and font are tested separately, so one may change without the other.
        if ((quint32(shape->GetLineColor()) & 0xFFFFFF) == vanishing)
            shape->SetLineColor(shown);
        if ((quint32(shape->GetFontColor()) & 0xFFFFFF) == vanishing)
            shape->SetFontColor(shown);
        // Unlike the two tests above, this one does not mask the value: any bit set in the top
        // byte keeps the fill as it is.
        if (quint32(shape->GetBkColor()) == 0) {
            shape->SetBrushType(0);
            shape->SetTransparent(0);
        }
        shape->SetModel(model);
        if (dx || dy)
            shape->Move(GVPSize(dx, dy));
        page->InsertObject(shape);
    }
    // The model may be null here. The change is flagged once, after the last shape is in, and no
    // undo group is opened for the import.
    if (model)
        model->SetModifiedFlag(1);
    UpdateObjectsTree();
    Redraw();
    if (!leftOut.isEmpty())
        tell(tr("The drawing %1 was imported without a part of it.").arg(name) + QLatin1Char('\n') + leftOut);
}
