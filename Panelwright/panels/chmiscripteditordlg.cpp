/*
 * Builds a dialog for editing a script, with the code editor on the left and two lists on the
 * right whose rows can be added to the script by a double click. The constructor does the filling:
 * it takes page names, the current page's shapes and the active project's tags once, so later
 * changes to them do not show in an open dialog. The text lives in two places, m_strScript and the
 * editor. UpdateData() carries it from the first to the second and Save() carries it back, while
 * LoadFile() and SaveFile() work on the editor alone. The source of the current page is shared by
 * all dialogs and has to be set before a dialog is constructed to have an effect on it.
 */
#include "Panelwright/panels/chmiscripteditordlg.h"

#include "Panelwright/panels/chmicodeeditor.h"
#include "Panelwright/panels/qstylesyntaxhighlighter.h"
#include "Panelwright/panels/qsyntaxstyle.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmishapecomphost.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QFile>
#include <QtCore/QTextCodec>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

namespace
{
// Empty until SetCurrentPageSource() runs. Calling an empty std::function throws, so it is tested
// before each use.
std::function<CGVPage *()> g_currentPage;

// A tag the scripts see as an object of its own: Global, with the
// expression option set.
bool IsScriptVisibleTag(const CGVParamObj *tag)
{
    // The null test comes first, so the constructor can pass the project's entries without
    // checking them.
    return tag && tag->m_nKind == CGVParamObj::KindGlobal && tag->m_nNumber58 != 0;
}
}

// The first fourteen entries are bare property names, the others whole signatures ending in a
// semicolon. The constructor copies the strings as they stand into the editor's word list, so a
// change of spelling here changes the words the editor holds.
const QStringList &CHMIScriptEditorDlg::ShapeMembers()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller shares one list.
    static const QStringList members = {
        QStringLiteral("name"),
        QStringLiteral("caption"),
        QStringLiteral("width"),
        QStringLiteral("height"),
        QStringLiteral("top"),
        QStringLiteral("left"),
        QStringLiteral("angle"),
        QStringLiteral("visible"),
        QStringLiteral("fontColor"),
        QStringLiteral("backColor"),
        QStringLiteral("patColor"),
        QStringLiteral("lineColor"),
        QStringLiteral("lineType"),
        QStringLiteral("fillType"),
        QStringLiteral("void ShowMsg(QString str);"),
        QStringLiteral("int left();"),
        QStringLiteral("int right();"),
        QStringLiteral("int width();"),
        QStringLiteral("int height();"),
        QStringLiteral("void position(int nleft, int ntop, int nwidth, int nheight);"),
        QStringLiteral("long type();"),
        QStringLiteral("BOOL IsVisible();"),
        QStringLiteral("void SetVisible(BOOL bNewValue);"),
        QStringLiteral("CString GetCaption();"),
        QStringLiteral("void SetCaption(CString lpszNewValue);"),
        QStringLiteral("CString GetKeyId1();"),
        QStringLiteral("void SetKeyId1(CString lpszNewValue);"),
        QStringLiteral("CString GetKeyId2();"),
        QStringLiteral("void SetKeyId2(CString lpszNewValue);"),
        QStringLiteral("CString GetKeyId3();"),
        QStringLiteral("void SetKeyId3(CString lpszNewValue);"),
        QStringLiteral("long GetLineWidth();"),
        QStringLiteral("void SetLineWidth(long nNewValue);"),
        QStringLiteral("QColor GetLineColor();"),
        QStringLiteral("void SetLineColor(QColor nNewValue);"),
        QStringLiteral("BOOL GetNullPen();"),
        QStringLiteral("void SetNullPen(BOOL bNewValue);"),
        QStringLiteral("long GetPenStyle();"),
        QStringLiteral("void SetPenStyle(long nNewValue);"),
        QStringLiteral("CString GetFaceName();"),
        QStringLiteral("void SetFaceName(CString lpszNewValue);"),
        QStringLiteral("long GetPointSize();"),
        QStringLiteral("void SetPointSize(long nNewValue);"),
        QStringLiteral("long GetFontHeight();"),
        QStringLiteral("void SetFontHeight(long nNewValue);"),
        QStringLiteral("QColor GetFontColor();"),
        QStringLiteral("void SetFontColor(QColor nNewValue);"),
        QStringLiteral("long GetFontWeight();"),
        QStringLiteral("void SetFontWeight(long nNewValue);"),
        QStringLiteral("BOOL GetItalic();"),
        QStringLiteral("void SetItalic(BOOL bNewValue);"),
        QStringLiteral("BOOL GetUnderline();"),
        QStringLiteral("void SetUnderline(BOOL bNewValue);"),
        QStringLiteral("QColor GetBkColor();"),
        QStringLiteral("void SetBkColor(QColor nNewValue);"),
        QStringLiteral("BOOL GetTransparent();"),
        QStringLiteral("void SetTransparent(BOOL bNewValue);"),
        QStringLiteral("long GetBrushType();"),
        QStringLiteral("void SetBrushType(long nNewValue);"),
        QStringLiteral("QColor GetPatternColor();"),
        QStringLiteral("void SetPatternColor(QColor nNewValue);"),
        QStringLiteral("BOOL GetShadow();"),
        QStringLiteral("void SetShadow(BOOL bNewValue);"),
        QStringLiteral("void Move(long lX, long lY);"),
        QStringLiteral("void RotateAround(long lAngle, long lX, long lY);"),
        QStringLiteral("void Position(long Left, long Top, long Right, long Bottom);"),
        QStringLiteral("void UpdateControl();"),
        QStringLiteral("void MoveTo(long newX, long newY);"),
        QStringLiteral("void MoveCenterTo(long newCenterX, long newCenterY);"),
        QStringLiteral("void ScaleShape(double dX, double dY, double dOX, double dOY);"),
        QStringLiteral("void ScaleFromCenter(double dX, double dY);"),
        QStringLiteral("void RotateShape(double nAngle, double dOX, double dOY);"),
        QStringLiteral("void RotateFromCenter(long nAngle);"),
        QStringLiteral("BOOL AddBoolUserProperty(long nPropID, BOOL bValue, CString strPropName);"),
        QStringLiteral("BOOL AddStringUserProperty(long nPropID, CString strValue, CString strPropName);"),
        QStringLiteral("BOOL AddIntUserProperty(long nPropID, long nValue, CString strPropName);"),
        QStringLiteral("BOOL AddFloatUserProperty(long nPropID, float fValue, CString strPropName);"),
        QStringLiteral("BOOL AddDoubleUserProperty(long nPropID, double dValue, CString strPropName);"),
        QStringLiteral("BOOL AddColorUserProperty(long nPropID, long crColor, CString strPropName);"),
        QStringLiteral("BOOL PutPropBoolValue(long nPropId, BOOL Value);"),
        QStringLiteral("BOOL PutPropStringValue(long nPropId, CString Value);"),
        QStringLiteral("BOOL PutPropIntValue(long nPropId, long Value);"),
        QStringLiteral("BOOL PutPropFloatValue(long nPropId, float Value);"),
        QStringLiteral("BOOL PutPropDoubleValue(long nPropId, double Value);"),
        QStringLiteral("BOOL PutPropColorValue(long nPropId, QColor Value);"),
        QStringLiteral("long GetRotateAngle();"),
        QStringLiteral("double GetCurrentValue();"),
        QStringLiteral("void SetCurrentValue(double nValue);"),
        QStringLiteral("double GetMinValue();"),
        QStringLiteral("void SetMinValue(double nMin);"),
        QStringLiteral("double GetMaxValue();"),
        QStringLiteral("void SetMaxValue(double nMax);"),
        QStringLiteral("BOOL GetPropBoolValue(long nPropId);"),
        QStringLiteral("CString GetPropStringValue(long nPropId);"),
        QStringLiteral("long GetPropIntValue(long nPropId);"),
        QStringLiteral("float GetPropFloatValue(long nPropId);"),
        QStringLiteral("double GetPropDoubleValue(long nPropId);"),
        QStringLiteral("QColor GetPropColorValue(long nPropId);"),
        QStringLiteral("void TableMergeRange(short FirstCol, short FirstRow, short LastCol, short LastRow);"),
        QStringLiteral("void TableInit(short nColumns, short nRows);"),
        QStringLiteral("short TableGetRowCount();"),
        QStringLiteral("short TableGetColCount();"),
        QStringLiteral("void TableInsertRowCol(short nCol, short nRow, short nNumber, BOOL bInsertRow);"),
        QStringLiteral("void TableDeleteRowCol(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, BOOL bDelRow);"),
        QStringLiteral("void TableChangeCellBackColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, OLE_COLOR crBack);"),
        QStringLiteral("void TableChangeCellPatternColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, OLE_COLOR crPattern);"),
        QStringLiteral("void TableChangeCellFillType(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nFill);"),
        QStringLiteral("void TableChangeCellFontSize(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, short nFontSize);"),
        QStringLiteral("void TableChangeCellFontColor(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, OLE_COLOR crFont);"),
        QStringLiteral("void TableChangeCellFontFaceName(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, LPCTSTR strFont);"),
        QStringLiteral("void TableChangeCellFontBold(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, BOOL bBold);"),
        QStringLiteral("void TableChangeCellFontItalic(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, BOOL bItalic);"),
        QStringLiteral("BSTR TableGetCellText(short nCol, short nRow);"),
        QStringLiteral("void TableSetCellText(short nCol, short nRow, LPCTSTR strText);"),
        QStringLiteral("BSTR TableGetChoiceText(short nCol, short nRow);"),
        QStringLiteral("void TableSetChoiceText(short nCol, short nRow, LPCTSTR strText);"),
        QStringLiteral("void TableSetCellImage(short nCol, short nRow, LPCTSTR strImage);"),
        QStringLiteral("void TableSetTextHorzAlign(short nFIrstCol, short nFirstRow, short nLastCol, short nLastRow, short nAlign);"),
        QStringLiteral("void TableSetTextVertAlign(short nFIrstCol, short nFirstRow, short nLastCol, short nLastRow, short nAlign);"),
        QStringLiteral("void TableSetCellEditing(short nFirstCol, short nFirstRow, short nLastCol, short nLastRow, BOOL bAllow);"),
        QStringLiteral("long ToPort();"),
        QStringLiteral("long FromPort();"),
        QStringLiteral("long FromNode();"),
        QStringLiteral("long ToNode();"),
        QStringLiteral("long GetCompCount();"),
        QStringLiteral("long AddShape(long pShape);"),
        QStringLiteral("void RemoveShape(long pShape);"),
        QStringLiteral("BOOL RemoveShape2(long nIndexRemove);"),
        QStringLiteral("void RemoveAllShapes();"),
        QStringLiteral("long GetShapeIndex(long pShape);"),
        QStringLiteral("long GetShapeAt(long nIndex);"),
        QStringLiteral("long FindShapeWithKey1InAllDepth(LPCTSTR strKey);"),
        QStringLiteral("void ListDeleteAllItems();"),
        QStringLiteral("void ListDeleteColumn(long nCol);"),
        QStringLiteral("void ListDeleteItem(long nItem);"),
        QStringLiteral("long ListGetItemCount();"),
        QStringLiteral("BSTR ListGetItemText(long nItem, long nSubItem);"),
        QStringLiteral("void ListInsertColumn(long nCol, LPCTSTR lpszColumnHeading);"),
        QStringLiteral("long ListInsertItem(long nItem, LPCTSTR lpszItem);"),
        QStringLiteral("long ListAddRow(LPCTSTR lpszItem);"),
        QStringLiteral("void ListSetItemText(long nItem, long nSubItem, LPCTSTR lpszText);"),
        QStringLiteral("long ListGetCurSel();"),
        QStringLiteral("void DefineData(short nRows, short nCols);"),
        QStringLiteral("void SetData(short nRow, short nCol, double dData);"),
        QStringLiteral("void SetMainTitle(QString str);"),
        QStringLiteral("void SetSubTitle(QString str);"),
        QStringLiteral("void SetColText(int nCol, QString str);"),
        QStringLiteral("void SetRowText(int nRow, QString str);"),
        QStringLiteral("void UpdateSimpleChart();"),
        QStringLiteral("void SetXAxisTitle(QString str);"),
        QStringLiteral("void SetYAxisTitle(QString str);"),
        QStringLiteral("void SetYRange(double nMin, double nMax);"),
        QStringLiteral("void SetColColor(int nCol, QColor cr);"),
        QStringLiteral("void RunSql(const QString &strSql);"),
        QStringLiteral("void SetReportType(int nType);"),
        QStringLiteral("void SetNormalImage(QString str);"),
        QStringLiteral("void SetClickImage(QString str);"),
        QStringLiteral("void Play();"),
        QStringLiteral("void Stop();"),
        QStringLiteral("void Paused();"),
        QStringLiteral("void JumpToFrame(int nFrame);"),
        QStringLiteral("void SetFileName(QString strFile);"),
        QStringLiteral("void NextFrame();"),
        QStringLiteral("int CurrentFrame();")
    };
    return members;
}

// Replaces the source for dialogs constructed from now on; an open dialog has already read its
// page. Whatever the function captures must outlive its stay here, since it is called each time a
// dialog is built. An empty function leaves out the shape rows and the shape names for the check.
void CHMIScriptEditorDlg::SetCurrentPageSource(std::function<CGVPage *()> source)
{
    g_currentPage = std::move(source);
}

// The order matters in places: the widgets need their object names before the slots are connected
// by name, and the editor must exist before the highlighter, word list and page shapes are handed
// to it.
CHMIScriptEditorDlg::CHMIScriptEditorDlg(QWidget *parent) : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CHMIScriptEditorDlg"));
    resize(802, 398);
    setMaximumSize(1400, 800);
    setSizeGripEnabled(false);
    setWindowTitle(tr("Dialog"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_pEditor = new CHMICodeEditor(this);
    m_pEditor->setObjectName(QStringLiteral("widgetEditor"));
    m_pEditor->setMinimumSize(0, 260);
    // With this policy Qt emits a signal instead of opening QTextEdit's standard context menu,
    // which would otherwise compete with the editor's own right-button menu.
    m_pEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pEditor->setAcceptDrops(true);
    // The grid has four rows and four columns. The editor takes rows 0 to 2 of column 0, the lists
    // share columns 2 and 3 beside it, and row 3 holds the buttons. Column 1 is used by the OK
    // button alone, which spans columns 1 and 2.
    grid->addWidget(m_pEditor, 0, 0, 3, 1);
    m_listInfo = new QListWidget(this);
    m_listInfo->setObjectName(QStringLiteral("listInfo"));
    m_listInfo->setResizeMode(QListView::Adjust);
    grid->addWidget(m_listInfo, 0, 2, 2, 2);
    m_listVar = new QListWidget(this);
    m_listVar->setObjectName(QStringLiteral("listVar"));
    m_listVar->setResizeMode(QListView::Adjust);
    grid->addWidget(m_listVar, 2, 2, 1, 2);
    // Sits under the editor in the button row and takes up spare width there, which keeps the
    // buttons to the right.
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0, 1, 1);
    m_btnSave = new QPushButton(tr("OK"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnSave->setDefault(true);
    grid->addWidget(m_btnSave, 3, 1, 1, 2);
    m_btnNot = new QPushButton(tr("Cancel"), this);
    m_btnNot->setObjectName(QStringLiteral("btnNot"));
    grid->addWidget(m_btnNot, 3, 3, 1, 1);
    // Connects slots named on_<object name>_<signal> to the children created above, for example
    // "listInfo" and its doubleClicked signal to on_listInfo_doubleClicked. Renaming a widget or a
    // slot silently breaks its connection, and a child created after this call would not be
    // connected.
    QMetaObject::connectSlotsByName(this);

    // Overrides the title given above, so this is the one the user sees.
    setWindowTitle(tr("JavaScript"));
    m_strScript = QStringLiteral("");

    m_pEditor->setFont(QFont(QStringLiteral("Arial"), 12));
    m_pEditor->setContextMenuPolicy(Qt::CustomContextMenu);

    // Created without a parent, so Qt does not delete it; the dialog owns it and frees it in its
    // destructor.
    m_pHighlighter = new QStyleSyntaxHighlighter(nullptr);
    m_pEditor->attachHighlighter(m_pHighlighter);
    m_pEditor->setStyleScheme(QSyntaxStyle::defaultSyntaxStyle());

    // An empty string would act as an end mark: the copy stops there and leaves out whatever
    // follows. No entry is empty at present, so the whole list is copied.
    for (const QString &member : ShapeMembers()) {
        if (member.isEmpty())
            break;
        m_pEditor->m_wordList.append(member);
    }

    // Pages are listed with their file extension, so a page "Main" becomes the row "Main.pvg", and
    // that full text is what a double click adds to the script.
    QStringList pages;
    CGVDrawHelper::GetAllPages(pages);
    for (const QString &page : qAsConst(pages))
        m_listInfo->addItem(page + QStringLiteral(".pvg"));
    // Both the function and the page it returns may be missing. In either case the list holds page
    // names only and the editor's set of page shapes stays empty.
    if (g_currentPage) {
        if (CGVPage *page = g_currentPage()) {
            const QIcon icon(QStringLiteral(":/images/pj_var.png"));
            for (unsigned long i = 0; i < page->count(); ++i) {
                const CGVDrawShape *shape = page->GetObj(i);
                // Shapes without a caption get no row. Captions are not compared with each other,
                // so two shapes captioned "Pump" give two equal rows.
                if (shape && !shape->GetObjectCaption().isEmpty())
                    m_listInfo->addItem(new QListWidgetItem(icon, shape->GetObjectCaption()));
            }
            // A page script reaches these shapes by name; the check declares them.
            QStringList names;
            // These names come from ScriptShapes() and not from the captions listed above, so a
            // row in the list does not by itself mean that the check declares that name. Only the
            // name of each pair is needed here.
            for (const auto &named : CHMIShapeCompHost::ScriptShapes(page))
                names << named.first;
            m_pEditor->setPageShapes(names);
        }
    }

    // Without an active project the tag list simply stays empty.
    if (const CWorkSpaceObj *project = CWorkSpaceObj::Active()) {
        const QIcon icon(QStringLiteral(":/images/pj_var.png"));
        // Names are trimmed for display, so a tag stored as " Level1 " is shown, and later
        // inserted, as "Level1".
        for (const CGVParamObj *tag : project->Params())
            if (IsScriptVisibleTag(tag))
                m_listVar->addItem(new QListWidgetItem(icon, tag->m_strName.trimmed()));
    }
}

CHMIScriptEditorDlg::~CHMIScriptEditorDlg()
{
    // The editor is a child widget and is destroyed only after this body has run. Detaching first
    // keeps it from holding a pointer to the deleted highlighter in the meantime.
    m_pEditor->attachHighlighter(nullptr);
    delete m_pHighlighter;
}

// Decides how the editor's syntax check wraps the text: as the body of main() for a project
// script, otherwise as a page or shape script. The text itself is not touched.
void CHMIScriptEditorDlg::SetProjectScript(bool project)
{
    m_pEditor->setProjectScript(project);
}

// Replaces the editor's content with m_strScript, so edits not yet taken over by Save() are lost.
// Assigning m_strScript shows nothing until this is called.
void CHMIScriptEditorDlg::UpdateData()
{
    m_pEditor->setText(m_strScript);
}

void CHMIScriptEditorDlg::Save()
{
    // scriptText() leaves out the markers the editor puts around occurrences of the selected word,
    // which must not end up in the stored script. Trimming removes white space at both ends only:
    // "\n a = 1;\n\n" is kept as "a = 1;", while inner blank lines and indentation stay.
    m_strScript = m_pEditor->scriptText().trimmed();
}

// Changes the editor only; m_strScript keeps its former text until Save() runs.
bool CHMIScriptEditorDlg::LoadFile(const QString &fileName)
{
    // A file that cannot be read leaves the editor as it is.
    QFile file(fileName);
    // Opened just to find out whether the file can be read. The handle is closed again at once,
    // and readString() then reads the file by its name.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    const QString text = CGVDrawHelper::readString(fileName, codec);
    m_pEditor->setPlainText(text);
    return true;
}

// Writes what the editor shows now, not m_strScript, and without the trimming Save() does. UTF-8
// is used here as in LoadFile(), so a written script can be loaded again. The result is that of
// writeString().
bool CHMIScriptEditorDlg::SaveFile(const QString &fileName) const
{
    return CGVDrawHelper::writeString(fileName, m_pEditor->scriptText(), QTextCodec::codecForName("UTF-8"));
}

// Adds the text of the list's current row and a line break to the end of the script, wherever the
// cursor is. The index only serves to reject a click outside the rows; the text comes from the
// current item.
void CHMIScriptEditorDlg::AppendRow(QListWidget *list, const QModelIndex &index)
{
    // An invalid index reports row -1.
    if (index.row() < 0)
        return;
    const QListWidgetItem *row = list->currentItem();
    if (!row)
        return;
    // The script is read without markers, extended and set anew as a whole. No line break goes in
    // front, so "x = " and the row "Level1" give "x = Level1" plus a line break. The arg() call
    // applies to the short pattern alone, so a "%1" inside the script is left as it is.
    m_pEditor->setText(m_pEditor->scriptText() + QStringLiteral("%1\n").arg(row->text()));
}

// Closes the dialog as accepted without calling Save() here, so m_strScript has the edited text
// only once Save() has been called.
void CHMIScriptEditorDlg::on_btnSave_clicked()
{
    accept();
}

// Closes the dialog as rejected; m_strScript is left as it was.
void CHMIScriptEditorDlg::on_btnNot_clicked()
{
    reject();
}

// Takes the view's index-based signal; the row's text is looked up in AppendRow().
void CHMIScriptEditorDlg::on_listInfo_doubleClicked(const QModelIndex &index)
{
    AppendRow(m_listInfo, index);
}

void CHMIScriptEditorDlg::on_listVar_doubleClicked(const QModelIndex &index)
{
    AppendRow(m_listVar, index);
}

// Stays empty because the same double click also reaches on_listInfo_doubleClicked(); adding the
// row here too would insert it twice.
void CHMIScriptEditorDlg::on_listInfo_itemDoubleClicked(QListWidgetItem *)
{
}

// A single click selects a row and leaves the script alone.
void CHMIScriptEditorDlg::on_listInfo_itemClicked(QListWidgetItem *)
{
}

// Needs no action, since AppendRow() asks the list for its current item at the moment of the
// double click.
void CHMIScriptEditorDlg::on_listVar_currentItemChanged(QListWidgetItem *, QListWidgetItem *)
{
}

// No modified state is kept, and Cancel closes without asking about changes.
void CHMIScriptEditorDlg::documentWasModified()
{
}
