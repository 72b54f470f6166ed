// The page editor's "import xml": the shapes of an XML master library put
// at the end of the page shown.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/masterlibraryreader.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

void TView::importMasterLibrary()
{
    const QString path = GVChooseOpenFile(this, QString(), QString(), QString());
    CGVPage *page = GetPage();
    if (page && !QFileInfo(path).baseName().isEmpty()) {
        // The page changes only once the whole file has been read.
        MasterLibraryReader reader(GetScene());
        const bool whole = reader.Read(path);
        for (CGVDrawShape *shape : qAsConst(reader.shapes)) {
            shape->SetKeyId1(page->GetUniqueName(shape));
            page->InsertObject(shape, 0xFFFF);
        }
        if (!whole) {
            QString text = tr("The master library %1 was not read to its end.").arg(QDir::toNativeSeparators(path));
            if (!reader.shapes.isEmpty())
                text += QLatin1Char('\n') + tr("%n shape(s) read before the fault were placed.", nullptr,
                                                reader.shapes.size());
            text += QLatin1Char('\n') + reader.error();
            AfxMessageBox1(text);
        }
    }
    Redraw();
}
