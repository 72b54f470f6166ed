#pragma once

#include <QtWidgets/QListWidget>

class QMainWindow;

// One page of the symbol toolbox: an icon list of symbols.
class CGVToolBoxWnd : public QListWidget
{
    Q_OBJECT
public:
    explicit CGVToolBoxWnd(QWidget *parent = nullptr);

    // Appends an empty symbol "New Symbol" with a blank 49 x 49 icon.
    void AddBlankSymbol();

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

    // Remembers the path as the page's file and reads it; a file that
    // cannot be opened empties the page, a damaged one shows a message.
    void LoadFile(const QString &path);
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
    // wins). Tests set the program's folder.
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

    QString m_strFilePath;
    QString m_strTexts[5] = { QStringLiteral("Title") };
    QString m_strLoadError;
    // The bytes last read or written, to tell whether the page changed.
    QByteArray m_aSavedBytes;
    bool m_bReadClean = true;
    // ---- end of toolbox file ----
};
