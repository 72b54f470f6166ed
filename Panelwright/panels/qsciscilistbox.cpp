#include "Panelwright/panels/qsciscilistbox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QTextCursor>
#include <QtWidgets/QTextEdit>

static void initListBoxResources()
{
    Q_INIT_RESOURCE(scriptstyle);
}

QsciSciListBox::QsciSciListBox(QTextEdit *editor)
    : QListWidget(editor)
    , m_editor(editor)
{
    initListBoxResources();
    setAttribute(Qt::WA_StaticContents);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFocusPolicy(Qt::NoFocus);
    // Shown beside the editor, never in its place as the keyboard's target.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    connect(this, &QListWidget::itemDoubleClicked, this, &QsciSciListBox::handleSelection);
    // A tool window stays up when its parent's window hides; the list goes
    // with its editor instead.
    if (m_editor)
        m_editor->installEventFilter(this);
}

const QStringList &QsciSciListBox::variableMembers()
{
    static const QStringList list = {QStringLiteral("name"), QStringLiteral("text"), QStringLiteral("value")};
    return list;
}

const QStringList &QsciSciListBox::applicationMembers()
{
    static const QStringList list = {
        QStringLiteral("void Test();"),
        QStringLiteral("double GetVarValue(QString varName);"),
        QStringLiteral("QString GetVarValue2(QString varName);"),
        QStringLiteral("void CloseApp();"),
        QStringLiteral("double GetGVarValue(QString strVarName);"),
        QStringLiteral("void SetGVarValue(QString strVarName, double dNewValue);"),
        QStringLiteral("short GetCurTimerStep();"),
        QStringLiteral("void SetCurTimerStep(short nStep);"),
        QStringLiteral("double EvaluateExp(QString strExp);"),
        QStringLiteral("void TrackNumber(long dValue);"),
        QStringLiteral("void TraceText(QString strText);"),
        QStringLiteral("short GetAppTimerCount();"),
        QStringLiteral("void SetAppTimerCount(short nTime);"),
        QStringLiteral("QString GetAppPath();"),
        QStringLiteral("QString GetMediaPath();"),
        QStringLiteral("QString GetPvgPath();"),
        QStringLiteral("void SetAppPath(QString lpstrPath);"),
        QStringLiteral("BOOL InitAppData();"),
        QStringLiteral("void SetDRTag(QString strTag, double dValue);"),
        QStringLiteral("void SetDRTagExt(long nID, double dValue);"),
        QStringLiteral("void SetSRTag(QString strTag, QString strText);"),
        QStringLiteral("void SetSRTagExt(long nID, QString strText);"),
        QStringLiteral("void SetDGTag(QString strTag, double dValue);"),
        QStringLiteral("void SetDGTagExt(long nID, double dValue);"),
        QStringLiteral("void SetSGTag(QString strTag, QString strText);"),
        QStringLiteral("void SetSGTagExt(long nID, QString strText);"),
        QStringLiteral("double GetDTag(QString strTag);"),
        QStringLiteral("double GetDTagExt(long nTagID);"),
        QStringLiteral("QString GetSTag(QString strTag);"),
        QStringLiteral("QString GetSTagExt(long nTagID);"),
        QStringLiteral("void SetResDValue(QString strShapeName, double dValue);"),
        QStringLiteral("void SetResDValueExt(long nShapeID, double dValue);"),
        QStringLiteral("void SetResSValue(QString strShapeName, QString strText);"),
        QStringLiteral("void SetResSValueExt(long nShapeID, QString strText);"),
        QStringLiteral("long GetTagSize();"),
        QStringLiteral("long GetTagAt(long nIndex);"),
        QStringLiteral("QString GetTagName(long aTag);"),
        QStringLiteral("double GetTagValue(long aTag);"),
        QStringLiteral("void UpdateVarChange();"),
        QStringLiteral("BOOL AddGTag(QString tagname, long tagid, short valuetype, double dinitvalue);"),
        QStringLiteral("BOOL AddRTag(QString tagname, long tagid, short valuetype, double dinitvalue);"),
        QStringLiteral("BOOL DeleteTagWithName(QString tagname);"),
        QStringLiteral("BOOL DeleteTagWithId(long nid);"),
        QStringLiteral("void MsgBox(QString strMsg, short nType);"),
        QStringLiteral("void RunCode(QString lpszCode);"),
        QStringLiteral("void OpenPvg(QString strPage);"),
        QStringLiteral("void ClosePvg(QString strPage);"),
        QStringLiteral("void WriteVar(QString lpszVar, double dValue);"),
        QStringLiteral("bool SQLConnectLite(const QString &strName, const QString &strFile);"),
        QStringLiteral("bool SQLDisconnect();"),
        QStringLiteral("bool SQLIsOpen();"),
        QStringLiteral("int SQLExec(const QString& sql );"),
        QStringLiteral("int SQLGenDB();"),
        QStringLiteral("int SQLOpenTable(QString strTable);"),
        QStringLiteral("int SQLCols();"),
        QStringLiteral("int SQLRows();"),
        QStringLiteral("bool SQLRemoveDB(QString strName);"),
        QStringLiteral("QString SQLGetValue(int nRow, int nCol);"),
        QStringLiteral("double SQLGetValue2(int nRow, int nCol);"),
        QStringLiteral("void SQLMoveToFirst();"),
        QStringLiteral("void SQLMoveToLast();"),
        QStringLiteral("void SQLMoveToPrev();"),
        QStringLiteral("void SQLMoveToNext();"),
        QStringLiteral("void SQLGotoRecord(long nRecord);"),
        QStringLiteral("QString SQLGetColName(long nCol);"),
        QStringLiteral("BOOL SQLDSNExist(QString lpszDSN);"),
        QStringLiteral("void AddEvent(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, QString strEvent, QString strDesc);"),
        QStringLiteral("void AddAlarm(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, QString strEvent, QString strDesc);"),
        QStringLiteral("void AddEvent2(QString strEvent, QString strDesc);"),
        QStringLiteral("void AddAlarm2(QString strEvent, QString strDesc);"),
        QStringLiteral("void AddAlarm3(QString strEvent, QString strDesc, const int &nType);"),
        QStringLiteral("long IRand(long nMin, long nMax);"),
        QStringLiteral("double DRand(double dMin, double dMax);"),
        QStringLiteral("QString GetCurDate();"),
        QStringLiteral("QString GetCurTime();"),
        QStringLiteral("long GetRunTimeCount();"),
        QStringLiteral("void OpenPrevForm();"),
        QStringLiteral("void OpenNextForm();"),
        QStringLiteral("double GetStringDouble(const QString &str);"),
        QStringLiteral("void SetTemp1(long shape);"),
        QStringLiteral("long Temp1();"),
        QStringLiteral("void SetTemp2(long shape);"),
        QStringLiteral("long Temp2();"),
        QStringLiteral("void StartDrag();"),
        QStringLiteral("void StopDrag();"),
        QStringLiteral("void UpdateAllScreens();"),
    };
    return list;
}

const QStringList &QsciSciListBox::pageMembers()
{
    static const QStringList list = {
        QStringLiteral("void ShowMsg(QString str);"),
        QStringLiteral("long FindShapeWithKey1(CString strKey);"),
        QStringLiteral("long FindShapeWithKey2(CString strKey);"),
        QStringLiteral("long FindShapeWithKey3(CString strKey);"),
        QStringLiteral("long FindShapeWithKeyInComp1(long compshape, CString strKey);"),
        QStringLiteral("void RotateFromCenter(long shape, short angle);"),
        QStringLiteral("void MoveCenterTo(long shape, long xNew, long yNew);"),
        QStringLiteral("void ScaleFromCenter(long shape, double dX, double dY);"),
        QStringLiteral("BOOL AddBoolUserProperty(long shape, long nPropID, BOOL bValue);"),
        QStringLiteral("BOOL AddStringUserProperty(long shape, long nPropID, CString strValue);"),
        QStringLiteral("BOOL AddIntUserProperty(long shape, long nPropID, long nValue);"),
        QStringLiteral("BOOL AddFloatUserProperty(long shape, long nPropID, float fValue);"),
        QStringLiteral("BOOL AddDoubleUserProperty(long shape, long nPropID, double dValue);"),
        QStringLiteral("BOOL AddColorUserProperty(long shape, long nPropID, long crColor);"),
        QStringLiteral("void ShapeBool(long shape, long nPropID, BOOL bValue);"),
        QStringLiteral("void ShapeString(long shape, long nPropID, CString strValue);"),
        QStringLiteral("void ShapeInt(long shape, long nPropID, long nValue);"),
        QStringLiteral("void ShapeFloat(long shape, long nPropID, float fValue);"),
        QStringLiteral("void ShapeDouble(long shape, long nPropID, double dValue);"),
        QStringLiteral("void ShapeColor(long shape, long nPropID, long crColor);"),
        QStringLiteral("long GetFocusShape();"),
        QStringLiteral("void PositionShape(long shape, long xLeft, long yTop, long xRight, long yBottom);"),
        QStringLiteral("void UpdateCanvas();"),
        QStringLiteral("BOOL  BoolProp(long shape, long nPropID);"),
        QStringLiteral("CString  StringProp(long shape, long nPropID);"),
        QStringLiteral("long  IntProp(long shape, long nPropID);"),
        QStringLiteral("float  FloatProp(long shape, long nPropID);"),
        QStringLiteral("double  DoubleProp(long shape, long nPropID);"),
        QStringLiteral("long  ColorProp(long shape, long nPropID);"),
        QStringLiteral("long XPos(long shape);"),
        QStringLiteral("long YPos(long shape);"),
        QStringLiteral("long XWidth(long shape);"),
        QStringLiteral("long XHeight(long shape);"),
        QStringLiteral("double GetCurrentValue(long shape);"),
        QStringLiteral("void SetCurrentValue(long shape, double dValue);"),
        QStringLiteral("long HitTest(int x, int y);"),
        QStringLiteral("void UpdateControl(long shape);"),
        QStringLiteral("long GetHit();"),
        QStringLiteral("long GetCanvasWidth();"),
        QStringLiteral("long GetCanvasHeight();"),
        QStringLiteral("QString GetCurrentText(long shape);"),
        QStringLiteral("void SetCurrentText(long shape, QString sText);"),
        QStringLiteral("long CreateShape(int nType, int x, int y, int w, int h);"),
        QStringLiteral("void MoveShape(long shape, int nxOffset, int nyOffset);"),
        QStringLiteral("void RemoveShape(long shape);"),
        QStringLiteral("void ClosePage();"),
        QStringLiteral("void RunScript(QString strCode);"),
        QStringLiteral("void MsgNumber(int number);"),
        QStringLiteral("void SetGridX(int nValue);"),
        QStringLiteral("void SetGridY(int nValue);"),
        QStringLiteral("long Clone(long shape);"),
        QStringLiteral("void InsertObj(long shape);"),
    };
    return list;
}

QStringList QsciSciListBox::entriesFor(const QString &word, bool isVariable, const QStringList &wordList)
{
    const QStringList &source = isVariable                        ? variableMembers()
                                : word == QLatin1String("app")  ? applicationMembers()
                                : word == QLatin1String("form") ? pageMembers()
                                                                : wordList;
    QStringList names;
    for (const QString &entry : source) {
        const QString name = scriptName(entry);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

QString QsciSciListBox::scriptName(const QString &entry)
{
    QString name = insertionText(entry);
    const int paren = name.indexOf(QLatin1Char('('));
    if (paren >= 0)
        name.truncate(paren);
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(';')))
        name.chop(1);
    return name.trimmed();
}

QString QsciSciListBox::wordAtCursor(const QTextEdit *editor)
{
    QTextCursor cursor = editor->textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

QString QsciSciListBox::insertionText(const QString &rowText)
{
    const int space = rowText.indexOf(QLatin1Char(' '));
    if (space < 0)
        return rowText;
    static const QRegularExpression leadingBlanks(QStringLiteral("^ +\\s*"));
    return rowText.mid(space).remove(leadingBlanks);
}

QPoint QsciSciListBox::placement(const QPoint &anchor, const QRect &available)
{
    // The whole width stays on the screen, not only its first half.
    QPoint pos = anchor;
    if (pos.x() + ListWidth - 1 >= available.right() + 1)
        pos.setX(available.right() - (ListWidth - 1));
    if (pos.x() < available.left())
        pos.setX(available.left());
    return pos;
}

QsciSciListBox *QsciSciListBox::openFor(QTextEdit *editor, const QStringList &entries)
{
    const QRect cursorRect = editor->cursorRect();
    auto *list = new QsciSciListBox(editor);
    list->m_opening = true;
    // The point is typed right after the list opens; the name follows it.
    list->m_start = editor->textCursor().selectionStart() + 1;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            list->m_entries << entry;
    }
    for (const QString &entry : qAsConst(list->m_entries))
        list->addItem(QIcon(QStringLiteral(":/images/pj_var.png")), entry);
    list->setCurrentRow(list->count() ? 0 : -1);

    // The cursor rectangle is the viewport's; the list opens below the cursor.
    QPoint anchor;
    if (!cursorRect.isValid())
        anchor = editor->mapToGlobal(QPoint(0, editor->height() - 1));
    else
        anchor = editor->viewport()->mapToGlobal(editor->layoutDirection() == Qt::RightToLeft
                                                     ? cursorRect.bottomRight()
                                                     : cursorRect.bottomLeft());
    QScreen *screen = editor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint pos = screen ? placement(anchor, screen->availableGeometry()) : anchor;

    list->move(pos);
    list->resize(ListWidth, ListHeight);
    // With nothing to offer it never shows; the typed point closes it.
    if (list->count())
        list->show();
    list->raise();
    list->setEnabled(true);
    list->m_opening = false;
    connect(editor, &QTextEdit::cursorPositionChanged, list, &QsciSciListBox::followCursor);
    return list;
}

QString QsciSciListBox::typedPrefix() const
{
    if (!m_editor)
        return QString();
    QTextCursor cursor = m_editor->textCursor();
    const int end = cursor.position();
    if (end <= m_start)
        return QString();
    cursor.setPosition(m_start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

void QsciSciListBox::followCursor()
{
    if (m_closing || !m_editor)
        return;
    const QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection() || cursor.position() < m_start) {
        closeList();
        return;
    }
    const QString prefix = typedPrefix();
    for (const QChar c : prefix) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) {
            closeList();
            return;
        }
    }
    const QString current = currentItem() ? currentItem()->text() : QString();
    clear();
    for (const QString &entry : qAsConst(m_entries)) {
        if (entry.startsWith(prefix, Qt::CaseInsensitive))
            addItem(QIcon(QStringLiteral(":/images/pj_var.png")), entry);
    }
    if (!count()) {
        closeList();
        return;
    }
    const QList<QListWidgetItem *> same = findItems(current, Qt::MatchExactly);
    setCurrentItem(same.isEmpty() || !current.startsWith(prefix, Qt::CaseInsensitive) ? item(0) : same.first());
}

void QsciSciListBox::addItem(const QIcon &icon, const QString &text)
{
    addItem(new QListWidgetItem(icon, text));
}

QString QsciSciListBox::text(int index) const
{
    const QListWidgetItem *row = item(index);
    return row ? row->text() : QString();
}

void QsciSciListBox::insertCurrentEntry()
{
    if (m_closing)
        return;
    const QListWidgetItem *row = currentItem();
    if (row && m_editor) {
        QTextCursor cursor = m_editor->textCursor();
        if (cursor.position() >= m_start && !cursor.hasSelection())
            cursor.setPosition(m_start, QTextCursor::KeepAnchor);
        const QString text = row->text();
        // Closed first: the insertion moves the cursor.
        closeList();
        cursor.insertText(text);
        m_editor->setTextCursor(cursor);
        return;
    }
    closeList();
}

void QsciSciListBox::closeList()
{
    if (m_closing)
        return;
    m_closing = true;
    hide();
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
    emit closed();
    deleteLater();
}

bool QsciSciListBox::editorKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        insertCurrentEntry();
        return true;
    case Qt::Key_Escape:
        closeList();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QListWidget::keyPressEvent(event);
        return true;
    default:
        // Typed on in the editor; the list follows its cursor.
        return false;
    }
}

void QsciSciListBox::keyPressEvent(QKeyEvent *event)
{
    if (m_closing)
        return;
    // The list holds no focus of its own; a key that reaches it anyway
    // belongs to the editor.
    if (!editorKey(event) && m_editor)
        QCoreApplication::sendEvent(m_editor, event);
    event->accept();
}

void QsciSciListBox::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    // The press has made the row under the pointer current.
    insertCurrentEntry();
}

void QsciSciListBox::hideEvent(QHideEvent *event)
{
    QListWidget::hideEvent(event);
    // However it gets hidden, a hidden list must not keep the keyboard, or no
    // window of the program would get a key. The rest of the closing waits
    // for the event loop: the editor may be on its way out.
    if (m_closing || m_opening)
        return;
    QMetaObject::invokeMethod(this, &QsciSciListBox::closeList, Qt::QueuedConnection);
}

void QsciSciListBox::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    // A window system that activates every window shown gets the editor's
    // window back in front of the keyboard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_editor)
        m_editor->window()->activateWindow();
}

bool QsciSciListBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && !m_closing) {
        if (event->type() == QEvent::Hide)
            hide();
        else if (event->type() == QEvent::KeyPress && editorKey(static_cast<QKeyEvent *>(event)))
            return true;
        else if (event->type() == QEvent::ShortcutOverride) {
            // The keys the list takes are not the window's shortcuts meanwhile.
            auto *key = static_cast<QKeyEvent *>(event);
            switch (key->key()) {
            case Qt::Key_Tab: case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape:
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
                key->accept();
                return true;
            default:
                break;
            }
        }
    }
    return QListWidget::eventFilter(watched, event);
}

void QsciSciListBox::handleSelection()
{
    // A double click only makes the row current; the release inserts it.
}
