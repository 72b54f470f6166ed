#pragma once

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyledItemDelegate>

class CGVDrawShape;
class CGVToolBoxItem;
class GVPRect;
class QAction;
class QMainWindow;
class QMenu;
class QMimeData;
struct ToolBoxPortRequest;

// One page of the symbol toolbox: an icon list of symbols.
class CGVToolBoxWnd : public QListWidget
{
    Q_OBJECT
public:
    explicit CGVToolBoxWnd(QWidget *parent = nullptr);

    // Appends an empty symbol "New Symbol" with the blank icon.
    void AddBlankSymbol();

    // ---- symbols, menu and drag ----
    // The symbol last pressed (the list's current item), or null.
    CGVToolBoxItem *CurrentSymbol() const;
    // A symbol as "New Element" makes it: blank icon, "New Symbol", 100 x 90.
    CGVToolBoxItem *MakeBlankSymbol() const;
    // What a drag of the symbol carries under DragMimeType(): the property
    // table of its shapes, type code, caption, description, split flag and
    // the shape count, then one member's type id, inventor and record, or
    // the group's record for several. The table is emptied again.
    static QByteArray DragPayload(CGVToolBoxItem *symbol);
    QMimeData *MakeDragData(CGVToolBoxItem *symbol) const;
    static const char *DragMimeType() { return "CGVToolBoxWnd/text-icon"; }
    // The shape the states and ports work on: the group, or its only
    // member when that is a group (states) or when there is one (ports).
    static CGVDrawShape *StateShape(CGVToolBoxItem *symbol);
    static CGVDrawShape *PortShape(CGVToolBoxItem *symbol);

    // One generated port: position, kind, direction (1 out, 2 in) and side
    // (1 left, 2 right, 4 top, 8 bottom).
    struct PortSpec
    {
        QPoint pos;
        int type = 0;
        int direction = 0;
        int side = 0;
    };
    // The ports the request puts on a snap rectangle, sides left, right,
    // top, bottom in that order.
    static QList<PortSpec> PortsFor(const GVPRect &snap, const ToolBoxPortRequest &request);

    // Icon view of 50 x 50 icons, the spacing, internal moves, the page
    // colour and the item delegate, as every page of the toolbox has them.
    void ConfigurePage(int spacing);

    QAction *m_pCopy = nullptr;
    QAction *m_pPaste = nullptr;
    QAction *m_pDelete = nullptr;
    QAction *m_pDeleteAll = nullptr;
    QAction *m_pNewElement = nullptr;
    QAction *m_pPropEditor = nullptr;
    QAction *m_pStates = nullptr;
    QAction *m_pPort = nullptr;
    QAction *m_pLoadImage = nullptr;
    QAction *m_pProperties = nullptr;
    // The menu of the last right press; it lives until the next one, so it
    // outlives the handling of its own click.
    QPointer<QMenu> m_pMenu;

public slots:
    void XLoadIcon();
    void NewItem();
    void Cut() {}
    void Delete();
    void PropSet();
    void DeleteAll();
    void DoStates();
    void PropEditor();
    void NewPort();
    void slot_show_groupname(QAction *action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    bool AskDelete(const QString &text);
    void AddStateMenu(QMenu *menu, CGVToolBoxItem *symbol);
    // ---- end of symbols, menu and drag ----

public:
    // Not owned.
    QMainWindow *m_pOwner = nullptr;

    // ---- clipboard ----
public slots:
    // The current symbol's icon onto the clipboard as a picture.
    void Copy();
    // A picture on the clipboard becomes the current symbol's icon; shapes
    // copied in the page editor become a new symbol at the end.
    void Paste();
    // ---- end of clipboard ----

    // ---- toolbox file ----
public:
    // A page read from a file writes itself back when destroyed: only when
    // it changed since it was read or saved and was read cleanly.
    ~CGVToolBoxWnd() override;

    // The property table, the count, the first count symbols, the five page
    // texts. Callers pass count().
    virtual void WriteData(QDataStream &out, int count);
    // Replaces the symbols and page texts with a file's. The whole file is
    // read first; a damaged one sets the stream's status and LoadError()
    // and leaves the page as it was.
    virtual void ReadData(QDataStream &in);

    // Remembers the path as the page's file and reads it; a missing file
    // empties the page, one that cannot be opened or is damaged shows a
    // message, leaves the page as it was and is never written back.
    void LoadFile(const QString &path);
    // The page as it is now counts as unchanged: it is not written when it
    // goes unless it changes again.
    void MarkUnchanged();
    // A page without a file takes the path as its file, written when the
    // page goes if it changed; false when the page already has a file.
    bool AdoptFile(const QString &path);
    // Writes the page to the path in one step (the old file stays whole
    // when writing fails); false with LoadError() set on failure.
    bool SaveToFile(const QString &path);

    // Where the page reads and writes itself; empty for a new page.
    QString FilePath() const { return m_strFilePath; }
    // The file a save goes to: a shipped file's name in the user's own
    // toolbox folder, else the page's file.
    QString SaveTarget() const;
    QString LoadError() const { return m_strLoadError; }
    QString PageText(int i) const { return m_strTexts[qBound(0, i, 4)]; }

    // Folders of the toolbox files: the shipped ones beside the program,
    // the user's own under the data folder (whose file of the same name
    // wins). Tests set the program's folder, which the designer's other
    // shipped files are read from too.
    static QString ProgramFolder();
    static QString ShippedFolder();
    static QString UserFolder();
    static QString ResolveFile(const QString &name);
    static void SetAppDirForTest(const QString &dir);

public slots:
    void Save();
    void SaveAs();
    void OpenFile();

private:
    QByteArray CurrentBytes();
    void KeepAfterFailedRead(const QString &previous);

    QString m_strFilePath;
    QString m_strTexts[5] = { QStringLiteral("Title") };
    QString m_strLoadError;
    // The bytes last read or written, to tell whether the page changed.
    QByteArray m_aSavedBytes;
    bool m_bReadClean = true;
    // ---- end of toolbox file ----
};

// Paints items as its base does; an editor covers the item's rectangle.
class CVideoScreenShotDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
};
