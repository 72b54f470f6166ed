// The page view's shape settings and content editors: the runtime settings
// of the marked shapes, one undo step for each change, and the editor that
// fits a shape's kind.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/cgvhmisetdlg.h"
#include "Panelwright/dialogs/chmiexpresssetdlg.h"
#include "Panelwright/dialogs/chmiimagechoosedlg.h"
#include "Panelwright/dialogs/chmiimageselectdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmimovepathsetdlg.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Panelwright/dialogs/chmirichtextdlg.h"
#include "Panelwright/dialogs/chmiscalerefdlg.h"
#include "Panelwright/dialogs/chmreportdlg.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvppoolitem.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvreportshape.h"
#include "shapes/hmi/gvimagebuttonshape.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/hmiimageledshape.h"
#include "shapes/hmi/hmirichtextshape.h"
#include "shapes/hmi/hmirotaterefshape.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtWidgets/QDialog>

#include <memory>

namespace {

// Edits shapes through dialogs: values are copied from the shape into the dialog, and only an
// accepted result is written back. ChangeText takes the marked shapes, clones them before the
// dialog and turns each real difference into an HmiSettingsAction inside one undo group.
// EditContent picks an editor by the shape's class; double click and ChangeImage share it and
// differ in whether other kinds get the list editor. Its branches set the model's modified flag
// themselves, and the picture branch also records its resize for undo. InsertImageFile adds a
// picture to the page without a dialog.
int IntProp(const CGVDrawShape *shape, int id)
{
    int value = 0;
    shape->GetPropIntValue(value, id);
    return value;
}

// The linked shape of a move path: by key id among the page's top-level
// shapes. An empty name links nothing.
CGVDrawShape *PageShapeNamed(CGVPage *page, const QString &name)
{
    // Trimming serves the blank test alone: a name of spaces gives null, while " P1" is looked up
    // with its leading space. A null page gives null too, so the caller tests just the result.
    if (!page || name.trimmed().isEmpty())
        return nullptr;
    return page->FindShapeWithKey1(name);
}

QStringList PageShapeNames(CGVPage *page)
{
    QStringList names;
    if (page)
        page->GetAllKeys(names);
    return names;
}

// The normal and pressed pictures of an image button or lamp.
template <class Widget>
void EditPictures(TView *view, Widget *shape)
{
    // The dialog's members are filled before UpdateData and read back after Save; the dialogs in
    // EditContent keep the same order. Widget can be any class with an m_pictures pair, SetChanged
    // and DoStartShowEdit.
    CHMIImageChooseDlg dlg(view);
    dlg.m_strNormal = shape->m_pictures.m_strFirst;
    dlg.m_strClick = shape->m_pictures.m_strSecond;
    dlg.UpdateData();
    // Leaving here on cancel comes before any write, so neither the pictures nor the modified flag
    // change.
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    shape->m_pictures.m_strFirst = dlg.m_strNormal;
    shape->m_pictures.m_strSecond = dlg.m_strClick;
    shape->SetChanged();
    shape->DoStartShowEdit(1);
    if (CGVDataModel *model = view->GetModel())
        model->SetModifiedFlag(1);
}

// The texts HMI settings keep outside the property list.
QString *SettingText(CGVDrawShape &shape, int i)
{
    // The pointers lead into the shape itself, so the result can be assigned through and lasts as
    // long as the shape. Differs and Apply both go through this table, which keeps what is
    // compared equal to what is restored. The index is not checked and must lie between 0 and
    // kSettingTexts - 1.
    QString *texts[] = {&shape.m_strLDownScript,      &shape.m_strLUpScript,      &shape.m_strDblClickScript,
                        &shape.m_strRUpScript,        &shape.m_strEnterScript,    &shape.m_strLeaveScript,
                        &shape.m_strDataChangeScript, &shape.m_strValueCondition, &shape.m_strKeyId1,
                        &shape.m_strName};
    return texts[i];
}
// Must equal the number of entries in SettingText's array: a larger value would read past its end,
// a smaller one would leave the last texts out of both compare and restore.
const int kSettingTexts = 10;

QSet<int> PropIds(CGVDrawShape &shape)
{
    // The ids are copied out, so a caller can remove properties from the shape while it walks the
    // set.
    QSet<int> ids;
    YPLContainer &list = shape.GetPropList();
    for (unsigned long i = 0; i < list.Count(); ++i)
        ids.insert(static_cast<GVPPoolItem *>(list.GetObject(i))->GetPropId());
    return ids;
}

// One shape's HMI settings before and after the dialog, kept as copies of
// the shape; undo and redo put the settings of one copy back on the shape
// itself, which keeps its place, marks and links.
class HmiSettingsAction : public CGVUndoObj
{
public:
    // Construct this after the dialog has written to the shape, because m_after is cloned here
    // from its present state. The action takes ownership of the before copy.
    HmiSettingsAction(CGVDrawShape &shape, CGVDrawShape *before)
        : CGVUndoObj(shape)
        , m_before(before)
        , m_after(shape.Clone())
    {
    }
    bool IsChange() const
    {
        // A failed clone counts as no change. Undo and Redo use the copies without a null test, so
        // an action may be recorded only after this has returned true.
        return m_before && m_after && Differs(*m_before, *m_after);
    }
    void Undo() override
    {
        ImpShowPageOfThisObject();
        Apply(*m_before);
    }
    void Redo() override
    {
        Apply(*m_after);
        ImpShowPageOfThisObject();
    }
    QString GetComment() const override { return QStringLiteral("HMI Settings"); }

private:
    static bool Differs(CGVDrawShape &a, CGVDrawShape &b)
    {
        if (a.GetEditText() != b.GetEditText())
            return true;
        for (int i = 0; i < kSettingTexts; ++i) {
            if (*SettingText(a, i) != *SettingText(b, i))
                return true;
        }
        // The union also finds a property that one copy alone holds: ids {1, 2} and {2, 3} give 1,
        // 2 and 3. Fresh values in each round keep a read that yields nothing from comparing the
        // previous property's value.
        for (const int id : PropIds(a) | PropIds(b)) {
            FANY x, y;
            a.GetPropValue(x, id);
            b.GetPropValue(y, id);
            if (!(x == y))
                return true;
        }
        return false;
    }
    void Apply(CGVDrawShape &from)
    {
        // A setting the copy does not store goes, so the record is the
        // copy's again.
        const QSet<int> kept = PropIds(from);
        // With {1, 2} on the shape and {2, 3} in the copy, 1 is removed while 2 and 3 are written.
        // A property that cannot be read from the copy is left as it stands on the shape.
        for (const int id : PropIds(*m_pShape) | kept) {
            FANY value;
            if (!kept.contains(id))
                m_pShape->RemoveProperty(id);
            else if (from.GetPropValue(value, id))
                m_pShape->PutPropValue(id, value);
        }
        // These texts include the key id and the name, so undo also takes back a renaming.
        for (int i = 0; i < kSettingTexts; ++i)
            *SettingText(*m_pShape, i) = *SettingText(from, i);
        // SetEditText runs only for a text that differs, so restoring other settings does not set
        // the text anew.
        if (m_pShape->GetEditText() != from.GetEditText())
            m_pShape->SetEditText(from.GetEditText());
        // Both calls come last, when the properties and texts are all in place, so that the
        // control is not updated from a half restored shape.
        CGVDrawShape::NotePropertyEdit();
        m_pShape->UpdateControl();
    }

    // Both clones belong to the action and are deleted with it; the live shape is reached through
    // m_pShape instead.
    std::unique_ptr<CGVDrawShape> m_before;
    std::unique_ptr<CGVDrawShape> m_after;
};

} // namespace

void TView::ChangeText()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() < 1)
        return;
    // The marked shapes are gathered once, so the dialog and the comparison after it work on the
    // same list even if the marking changes meanwhile.
    QList<CGVDrawShape *> targets;
    for (quint32 i = 0; i < view->GetMarkedObjCount(); ++i) {
        if (CGVDrawShape *shape = view->GetMarkedObjByIndex(i))
            targets << shape;
    }
    if (targets.isEmpty())
        return;
    // The dialog loads from the first marked shape and writes every one;
    // what it changed is one undo step.
    QList<CGVDrawShape *> before;
    // The copies must exist before EditShapes, which writes to the shapes directly. A null clone
    // still takes its place in the list, so index i means the same shape in both lists.
    for (CGVDrawShape *shape : targets)
        before << shape->Clone();
    const bool accepted = CGVHMISetDlg::EditShapes(this, targets);
    CGVDataModel *model = GetModel();
    std::vector<std::unique_ptr<HmiSettingsAction>> changes;
    for (int i = 0; i < targets.size(); ++i) {
        // Ownership is taken before the test for acceptance, so the copies are freed after a
        // cancelled dialog as well.
        std::unique_ptr<CGVDrawShape> copy(before.at(i));
        if (!accepted || !copy)
            continue;
        auto change = std::make_unique<HmiSettingsAction>(*targets.at(i), copy.release());
        // An action without a difference is dropped here together with its two copies. If three
        // shapes are marked and one really changed, the step holds one action; if none changed, no
        // step is opened.
        if (change->IsChange())
            changes.push_back(std::move(change));
    }
    if (model && view && !changes.empty()) {
        model->BegUndo(QStringLiteral("HMI Settings"));
        // release hands each action over to the model, leaving the vector with null pointers to
        // destroy. The group opened on the model is closed through the view.
        for (auto &change : changes)
            model->AddUndo(change.release());
        view->EndUndo();
    }
    Redraw();
    UpdateUndoActions();
}

void TView::EditShapeOnDoubleClick(CGVDrawShape *shape)
{
    // The result is ignored: a shape without an editor of its own simply does not react to the
    // double click.
    if (shape)
        EditContent(shape, false);
}

void TView::ChangeImage()
{
    // With the fallback on, a shape that matches none of the special kinds gets the list and style
    // editor.
    if (CGVDrawShape *shape = OneMarkedShape())
        EditContent(shape, true);
}

bool TView::EditContent(CGVDrawShape *shape, bool fallback)
{
    // The shape must not be null; both callers test it. The first matching cast decides the
    // editor. The result is true once a dialog was shown, even if it was cancelled, and false if
    // none was. A missing model is tolerated and just skips the modified flag.
    CGVDataModel *model = GetModel();
    CGVPage *page = GetPage();

    if (auto *picture = dynamic_cast<CGVImageShape *>(shape)) {
        CHMIImageSelectDlg dlg(this);
        dlg.m_strTitle = tr("Image File");
        if (EditorHost *host = EditorHost::Get())
            dlg.m_strFolder = host->MediaFolder();
        dlg.m_listFilters = QStringList{QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"),
                                        QStringLiteral("*.gif"), QStringLiteral("*.jpeg"), QStringLiteral("*.*")};
        dlg.m_strValue = picture->GetFileName();
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            // Accepting with an empty name leaves the picture as it was.
            if (!dlg.m_strValue.isEmpty()) {
                // The name is set first so that GetTrueImageRect measures the newly chosen
                // picture, not the one before.
                picture->SetFileName(dlg.m_strValue);
                const GVPRect trueRect = picture->GetTrueImageRect();
                // An unreadable file keeps the shape's size, so it stays in reach.
                const bool read = trueRect.right > trueRect.left && trueRect.bottom > trueRect.top;
                if (model && read && !(picture->GetLogicRect() == trueRect)) {
                    model->BegUndo(QStringLiteral("Undo Geo"));
                    // The undo object is made before SetLogicRect because it has to record the old
                    // rectangle. A picture whose true rectangle equals the present one opens no
                    // undo step.
                    model->AddUndo(new CGVUndoGeoObj(*picture));
                    picture->SetLogicRect(trueRect);
                    GetDrawView()->EndUndo();
                }
                // Set outside the size test, since a new file of the same size is a change too.
                if (model)
                    model->SetModifiedFlag(1);
            }
        }
        Redraw();
        return true;
    }

    if (auto *button = dynamic_cast<CGVImageButtonShape *>(shape)) {
        EditPictures(this, button);
        Redraw();
        return true;
    }
    if (auto *led = dynamic_cast<CHMIImageLedShape *>(shape)) {
        EditPictures(this, led);
        Redraw();
        return true;
    }

    auto *movePath = dynamic_cast<CGVPMovePathShape *>(shape);
    auto *rotateRef = dynamic_cast<CHMIRotateRefShape *>(shape);
    // Both kinds share one dialog. At least one cast has succeeded inside this block, so a null
    // movePath means that rotateRef is set.
    if (movePath || rotateRef) {
        CHMIMovePathSetDlg dlg(this);
        dlg.m_listNames = PageShapeNames(page);
        dlg.m_dMin = shape->GetMinValue();
        dlg.m_dMax = shape->GetMaxValue();
        dlg.m_strLinkShape = movePath ? movePath->GetLinkPathShape() : rotateRef->GetLinkPathShape();
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            if (movePath)
                movePath->SetLinkPathShape(dlg.m_strLinkShape);
            else
                rotateRef->SetLinkPathShape(dlg.m_strLinkShape);
            shape->SetMinValue(dlg.m_dMin);
            shape->SetMaxValue(dlg.m_dMax);
            // The link is stored on both sides: this shape holds the other's name, and the linked
            // shape holds this one's key id. The linked shape is then moved to the path's point 0
            // or to the centre of the rotation shape.
            if (CGVDrawShape *linked = PageShapeNamed(page, dlg.m_strLinkShape)) {
                linked->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, shape->GetKeyId1());
                const GVPPoint at = movePath ? movePath->GetPointAt(0) : shape->GetSnapRect().Center();
                linked->MoveCenterTo(at.x, at.y);
            }
            if (model)
                model->SetModifiedFlag(1);
        }
        Redraw();
        return true;
    }

    if (auto *scaleRef = dynamic_cast<CGVPScaleRefShape *>(shape)) {
        CHMIScaleRefDlg dlg(this);
        // This dialog offers captions where the move path dialog offers key ids, so the target is
        // later searched by caption.
        if (page)
            page->GetAllCaptions(dlg.m_listNames);
        dlg.m_dMin = shape->GetMinValue();
        dlg.m_dMax = shape->GetMaxValue();
        dlg.m_strTarget = scaleRef->GetLinkPathShape();
        dlg.m_nScaleType = IntProp(shape, P_ID_SCALE_TYPE);
        dlg.m_nScaleOrigin = IntProp(shape, P_ID_SCALE_ORIGIN);
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            scaleRef->SetLinkPathShape(dlg.m_strTarget);
            shape->SetMinValue(dlg.m_dMin);
            shape->SetMaxValue(dlg.m_dMax);
            shape->PutPropIntValue(P_ID_SCALE_TYPE, dlg.m_nScaleType);
            shape->PutPropIntValue(P_ID_SCALE_ORIGIN, dlg.m_nScaleOrigin);
            // Linked by caption; the empty choice links and moves nothing.
            CGVDrawShape *linked =
                page && !dlg.m_strTarget.trimmed().isEmpty() ? page->FindByCaption(dlg.m_strTarget) : nullptr;
            if (linked) {
                // The back link holds the caption here, not the key id that the move path branch
                // writes into the same property.
                linked->PutPropStringValue(P_ID_LINK_MOVE_PATH_SHAPE, shape->GetObjectCaption());
                const GVPPoint at = shape->GetSnapRect().Center();
                linked->MoveCenterTo(at.x, at.y);
            }
            if (model)
                model->SetModifiedFlag(1);
        }
        Redraw();
        return true;
    }

    if (auto *table = dynamic_cast<GVXNewTableShape *>(shape)) {
        QList<GVPCell *> cells;
        table->GetSelectCells(cells);
        // The editor works on exactly one cell. With none or several selected the method ends
        // here, so ChangeImage does not reach the list editor for a table either.
        if (cells.size() != 1 || !cells.first())
            return false;
        GVPCell *cell = cells.first();
        CHMIExpressSetDlg dlg(this);
        dlg.m_sTitle = tr("Table Cell");
        dlg.m_sTips = tr("Math Expression.");
        dlg.m_sTag = cell->m_strText;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            // The one entry is stored both as the cell's text and as its expression.
            cell->m_strText = dlg.m_sTag;
            cell->m_strExpression = dlg.m_sTag;
            if (!dlg.m_sTag.isEmpty())
                cell->m_bExpression = 1;
            table->SetChanged();
            table->UpdateControl();
            if (model)
                model->SetModifiedFlag(1);
        }
        Redraw();
        return true;
    }

    // The cast serves as a test of the kind alone; the choice list is read and written through
    // CGVDrawShape.
    if (dynamic_cast<CGVRealTimeChartShape *>(shape)) {
        CHMIRealTimeDlg dlg(this);
        dlg.m_strLines = shape->GetChoiceList();
        if (EditorHost *host = EditorHost::Get())
            dlg.m_pProject = host->Project();
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            shape->SetChoiceList(dlg.m_strLines);
            if (model)
                model->SetModifiedFlag(1);
        }
        Redraw();
        return true;
    }

    if (auto *report = dynamic_cast<CHMIReportShape *>(shape)) {
        CHMReportDlg dlg(this);
        dlg.m_nType = report->reportType;
        // The report keeps these switches as numbers. Any value other than 0 shows as on and is
        // written back as 1 after acceptance.
        dlg.m_bShowAve = report->showAverage != 0;
        dlg.m_bShowMax = report->showMax != 0;
        dlg.m_bShowMin = report->showMin != 0;
        dlg.m_bShowFix = report->showFixed != 0;
        dlg.m_bShowTotal = report->showTotal != 0;
        dlg.m_bSimple = report->basicForm != 0;
        dlg.m_nOption = report->dayStatistic;
        dlg.m_bFullMonth = report->wholeMonth != 0;
        dlg.m_bNot24 = report->non24Hour != 0;
        dlg.m_strTags = report->ColumnText();
        dlg.m_strTags.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            report->reportType = dlg.m_nType;
            report->showAverage = dlg.m_bShowAve ? 1 : 0;
            report->showMax = dlg.m_bShowMax ? 1 : 0;
            report->showMin = dlg.m_bShowMin ? 1 : 0;
            report->showFixed = dlg.m_bShowFix ? 1 : 0;
            report->showTotal = dlg.m_bShowTotal ? 1 : 0;
            report->basicForm = dlg.m_bSimple ? 1 : 0;
            report->dayStatistic = dlg.m_nOption;
            report->wholeMonth = dlg.m_bFullMonth ? 1 : 0;
            report->non24Hour = dlg.m_bNot24 ? 1 : 0;
            // The report reads its data points one a line, lines ended by CR LF.
            QString tags = dlg.m_strTags;
            // Line ends are first brought to LF, then to CR LF, so mixed input comes out even:
            // "a\r\nb\nc" becomes "a\r\nb\r\nc". Without the first step "a\r\nb" would turn into
            // "a\r\r\nb".
            tags.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            tags.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            report->PutPropStringValue(P_ID_EXT_CHOICELIST, tags);
            // InitVars gets the same text that was just stored, which keeps the report's variables
            // in step with the property.
            report->InitVars(tags);
            // As a report read back with data points holds it.
            if (!tags.isEmpty())
                report->PutPropBoolValue(P_ID_WITH_VALUE_SET, 1);
            report->SetChanged();
            if (model)
                model->SetModifiedFlag(1);
            report->UpdateControl();
        }
        Redraw();
        return true;
    }

    if (dynamic_cast<CHMIRichTextShape *>(shape)) {
        CHMIRichTextDlg dlg(this);
        // The rich text is kept under the property id that the report uses for its data points, so
        // the shape's class decides what the value means.
        shape->GetPropStringValue(dlg.m_strHtml, P_ID_EXT_CHOICELIST);
        dlg.UpdateData();
        if (RunHMIDialog(dlg) == QDialog::Accepted) {
            dlg.Save();
            shape->PutPropStringValue(P_ID_EXT_CHOICELIST, dlg.m_strHtml);
            shape->SetChanged();
            if (model)
                model->SetModifiedFlag(1);
        }
        Redraw();
        return true;
    }

    if (!fallback)
        return false;
    CHMIListChoiceDlg dlg(this);
    dlg.m_strOptions = shape->GetChoiceList();
    dlg.m_strStyles = shape->GetStateString();
    dlg.m_strStyleName = shape->GetStateType();
    dlg.UpdateData();
    if (RunHMIDialog(dlg) == QDialog::Accepted) {
        dlg.Save();
        // The options are stored in either case; the style further down depends on a chosen row.
        shape->SetChoiceList(dlg.m_strOptions);
        // Without a style chosen the shape keeps its own.
        if (dlg.m_nStyleRow >= 0) {
            shape->SetStateType(dlg.m_strStyleName);
            shape->ApplyStyleChoice(dlg.m_nStyleRow, dlg.m_strStyleName);
        }
        shape->SetChanged();
        if (model)
            model->SetModifiedFlag(1);
    }
    Redraw();
    return true;
}

void TView::InsertImageFile(const QString &path)
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    // Pictures are kept by their name in the media folder; a file outside
    // it is not read.
    QString name = path;
    EditorHost *host = EditorHost::Get();
    // canonicalFilePath resolves links and ".." and returns an empty string for a path that does
    // not exist. Without a host or an existing folder the name therefore stays as it was passed
    // in.
    const QString media = host ? QFileInfo(host->MediaFolder()).canonicalFilePath() : QString();
    if (QDir::isAbsolutePath(path) && !media.isEmpty()) {
        const QString file = QFileInfo(path).canonicalFilePath();
        // The added slash keeps a sibling folder from matching: with media "/data/media", the file
        // "/data/media/p/a.png" becomes "p/a.png", while "/data/media2/a.png" keeps its full path.
        if (file.startsWith(media + QLatin1Char('/')))
            name = QDir(media).relativeFilePath(file);
    }
    auto *picture = new CGVImageShape(QImage(), GVPRect(40, 40, 600, 600));
    picture->SetModel(GetModel());
    picture->SetFileName(name);
    // An unreadable file leaves an empty picture of the first size, still in reach.
    const GVPRect trueRect = picture->GetTrueImageRect();
    if (trueRect.right > trueRect.left && trueRect.bottom > trueRect.top)
        picture->SetLogicRect(trueRect);
    // The key is settled before the insert, so the page never holds this shape without its unique
    // name.
    picture->SetKeyId1(page->GetUniqueName(picture));
    page->NbcInsertObject(picture);
    if (CGVDataModel *model = GetModel())
        model->SetModifiedFlag(1);
    Redraw();
}
