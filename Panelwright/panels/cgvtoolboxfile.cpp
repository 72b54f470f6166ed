// A toolbox page's file: read, written, saved under another name and
// written back when the page goes.
#include "Panelwright/panels/cgvtoolboxwnd.h"

#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/panels/cgvtoolboxio.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvppropertycache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>
#include <QtWidgets/QToolBox>

#include <memory>
#include <vector>

namespace {

// Holds the folder set by SetAppDirForTest; while it is empty, ProgramFolder uses the
// application's real folder.
QString &AppDirForTest()
{
    static QString dir;
    return dir;
}

// A type code, two texts, an icon key and a split flag at least, and the
// smallest group record (a shape head, its name, flag, point and count).
constexpr qint64 kMinSymbolBytes = 5 * 4 + 16;

// The count limits the items looked at, not the symbols returned: with a count of 5 and one plain
// item among the first five, four symbols come back.
QList<CGVToolBoxItem *> Symbols(const QListWidget *page, int count)
{
    QList<CGVToolBoxItem *> items;
    for (int i = 0; i < page->count() && i < count; ++i)
        if (auto *symbol = dynamic_cast<CGVToolBoxItem *>(page->item(i)))
            items << symbol;
    return items;
}

// Makes the folder if needed and writes through QSaveFile, which replaces the target only on
// commit, so a failed write leaves an earlier file whole. On failure, why holds the reason.
bool WriteBytes(const QString &path, const QByteArray &bytes, QString &why)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        why = QCoreApplication::translate("CGVToolBoxWnd", "The folder %1 cannot be made.").arg(folder);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString CGVToolBoxWnd::ProgramFolder()
{
    return AppDirForTest().isEmpty() ? QCoreApplication::applicationDirPath() : AppDirForTest();
}

QString CGVToolBoxWnd::ShippedFolder()
{
    return ProgramFolder() + QStringLiteral("/Shapes/");
}

QString CGVToolBoxWnd::UserFolder()
{
    return DesignerSettings::UserShapesFolder();
}

// A user's copy hides the shipped file of the same name. The shipped path is returned without a
// check that it exists, and the name is appended directly, so both folders must end in a
// separator.
QString CGVToolBoxWnd::ResolveFile(const QString &name)
{
    const QString own = UserFolder() + name;
    return QFileInfo::exists(own) ? own : ShippedFolder() + name;
}

void CGVToolBoxWnd::SetAppDirForTest(const QString &dir)
{
    AppDirForTest() = dir;
}

CGVToolBoxWnd::~CGVToolBoxWnd()
{
    // A page without a file, or one whose file could not be read, is not written back.
    if (m_strFilePath.isEmpty() || !m_bReadClean)
        return;
    const QByteArray bytes = CurrentBytes();
    // The change test compares whole serialized contents, so an edit that was taken back causes no
    // write.
    if (bytes == m_aSavedBytes)
        return;
    QString why;
    const QString target = SaveTarget();
    if (!WriteBytes(target, bytes, why))
        GVWarningBox(tr("The toolbox page could not be written to %1.").arg(target), why);
}

void CGVToolBoxWnd::WriteData(QDataStream &out, int count)
{
    QStringList texts;
    for (const QString &text : m_strTexts)
        texts << text;
    WriteToolBoxFile(out, Symbols(this, count), texts);
}

// Reads the property table, the symbols and the five page texts into local storage first, and only
// then replaces the page. On failure the items and texts on the page stay as they were and
// m_strLoadError gives the reason.
void CGVToolBoxWnd::ReadData(QDataStream &in)
{
    m_strLoadError.clear();
    std::vector<std::unique_ptr<CGVToolBoxItem>> read;
    QString texts[5];
    // Marks the stream as failed too, so LoadFile can see the failure in the status as well as in
    // the text. The symbols read so far are freed with the local vector.
    auto fail = [this, &in](const QString &why) {
        m_strLoadError = why;
        ToolBoxIO::Fail(in);
        gfxCache.ClearAndClean();
    };
    if (!gfxCache.Serialize(in, 0) || in.status() != QDataStream::Ok)
        return fail(tr("The property table of the toolbox file is damaged."));
    qint32 n = 0;
    if (!ToolBoxIO::ReadCount(in, n, kMinSymbolBytes))
        return fail(tr("The toolbox file holds an impossible number of symbols."));
    for (qint32 i = 0; i < n; ++i) {
        auto symbol = std::make_unique<CGVToolBoxItem>(CGVToolBoxItem::BlankIcon(), tr("New Symbol"));
        symbol->setSizeHint(QSize(100, 90));
        symbol->ReadData(in);
        if (in.status() != QDataStream::Ok)
            return fail(tr("Symbol %1 of the toolbox file is damaged or the file ends early.").arg(i + 1));
        read.push_back(std::move(symbol));
    }
    for (QString &text : texts)
        if (!ToolBoxIO::ReadText(in, text))
            return fail(tr("The page texts of the toolbox file are damaged or missing."));
    gfxCache.ClearAndClean();

    // Nothing below can fail on the input any more, so the old items may go now.
    clear();
    // The list widget takes ownership of an added item, hence the release.
    for (auto &symbol : read)
        addItem(symbol.release());
    for (int i = 0; i < 5; ++i)
        m_strTexts[i] = texts[i];
}

// Loads a page and sets the state that decides about writing back. A missing file counts as an
// empty page, while an unreadable or damaged one leaves the content alone and goes through
// KeepAfterFailedRead.
void CGVToolBoxWnd::LoadFile(const QString &path)
{
    const QString previous = m_strFilePath;
    m_strFilePath = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (QFileInfo::exists(path)) {
            // A file that is there but cannot be read is kept whole: the
            // page is never written back over it (nor, for a shipped
            // file, into an empty user copy that would hide it).
            KeepAfterFailedRead(previous);
            m_strLoadError = file.errorString();
            GVWarningBox(tr("The toolbox file %1 cannot be read.").arg(path), m_strLoadError);
            return;
        }
        // As a file without content: the page is emptied, and written
        // when it goes once it holds something.
        clear();
        for (QString &text : m_strTexts)
            text.clear();
        m_bReadClean = true;
        // Taken after the page is emptied, so a page that stays empty equals its baseline and
        // creates no file.
        m_aSavedBytes = CurrentBytes();
        return;
    }
    QDataStream in(&file);
    ReadData(in);
    if (in.status() != QDataStream::Ok || !m_strLoadError.isEmpty()) {
        KeepAfterFailedRead(previous);
        if (m_strLoadError.isEmpty())
            m_strLoadError = tr("The toolbox file is damaged.");
        GVWarningBox(tr("The toolbox file %1 cannot be read.").arg(path), m_strLoadError);
        return;
    }
    m_bReadClean = true;
    // The baseline is the page written out again, not the bytes of the file, so a mere difference
    // in how the file was written does not count as a change.
    m_aSavedBytes = CurrentBytes();
}

// With an earlier file, m_bReadClean keeps its value, because the page still shows that file's
// content.
void CGVToolBoxWnd::KeepAfterFailedRead(const QString &previous)
{
    // A page that had a file keeps it; a new one keeps the name but is not
    // written back over the file it could not read.
    if (previous.isEmpty())
        m_bReadClean = false;
    else
        m_strFilePath = previous;
}

void CGVToolBoxWnd::MarkUnchanged()
{
    m_aSavedBytes = CurrentBytes();
}

// Gives a page without a file its path, reading nothing. The saved bytes are left alone, so
// content that differs from them is written when the page goes; MarkUnchanged sets a new baseline
// where that is not wanted. Returns false if the page already has a file or the path is empty.
bool CGVToolBoxWnd::AdoptFile(const QString &path)
{
    if (!m_strFilePath.isEmpty() || path.isEmpty())
        return false;
    m_strFilePath = path;
    m_bReadClean = true;
    return true;
}

// Serializes the page for saving and for comparing. It clears the shared gfxCache each time, so
// even a plain comparison alters the cache. An empty array means that writing failed.
QByteArray CGVToolBoxWnd::CurrentBytes()
{
    // The table holds this page's properties alone, as in a page file.
    gfxCache.ClearAll();
    for (int i = count() - 1; i >= 0; --i)
        if (auto *symbol = dynamic_cast<CGVToolBoxItem *>(item(i)))
            symbol->RefreshShape();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteData(out, count());
    if (out.status() != QDataStream::Ok)
        return QByteArray();
    return bytes;
}

// Updates the baseline only after the write succeeded, so a failed save still counts as unsaved.
// Success also lifts the block a failed read had put on writing back. The page's path is left to
// the caller.
bool CGVToolBoxWnd::SaveToFile(const QString &path)
{
    m_strLoadError.clear();
    const QByteArray bytes = CurrentBytes();
    if (bytes.isEmpty()) {
        m_strLoadError = tr("The symbols could not be written.");
        return false;
    }
    if (!WriteBytes(path, bytes, m_strLoadError))
        return false;
    m_aSavedBytes = bytes;
    m_bReadClean = true;
    return true;
}

// Sends a file from the shipped folder to the user folder under the same name, and any other file
// to its own path. For example, Basic.trs in the program's Shapes folder is saved as Basic.trs in
// the user folder.
QString CGVToolBoxWnd::SaveTarget() const
{
    if (m_strFilePath.isEmpty())
        return QString();
    const QFileInfo info(m_strFilePath);
    const QString shipped = QDir::cleanPath(QFileInfo(ShippedFolder()).absoluteFilePath());
    const QString folder = QDir::cleanPath(info.absolutePath());
    const QString shippedReal = QFileInfo(shipped).canonicalFilePath();
    const QString folderReal = QFileInfo(folder).canonicalFilePath();
    // Canonical paths catch a folder reached through a link. They are empty for a folder that does
    // not exist, so without the check two missing folders would count as the same.
    const bool besideProgram = folder == shipped || (!folderReal.isEmpty() && folderReal == shippedReal);
    return besideProgram ? UserFolder() + info.fileName() : m_strFilePath;
}

void CGVToolBoxWnd::Save()
{
    // A path of fewer than two characters is treated as no file name.
    if (m_strFilePath.size() < 2) {
        SaveAs();
        return;
    }
    const QString target = SaveTarget();
    if (!SaveToFile(target)) {
        GVWarningBox(tr("The toolbox page could not be saved to %1.").arg(target), m_strLoadError);
        return;
    }
    // From here on the page belongs to the file actually written, which may be the user's copy
    // rather than the shipped file.
    m_strFilePath = target;
}

void CGVToolBoxWnd::SaveAs()
{
    const QString chosen = GVChooseSaveFile(this, tr("Save File"), QString(), tr("Trs File(*.trs)"));
    if (chosen.isEmpty())
        return;
    const QString previous = m_strFilePath;
    // SaveTarget works from m_strFilePath, so the chosen name has to be set before asking, and is
    // taken back if the save fails.
    m_strFilePath = chosen;
    const QString target = SaveTarget();
    if (!SaveToFile(target)) {
        m_strFilePath = previous;
        GVWarningBox(tr("The toolbox page could not be saved to %1.").arg(target), m_strLoadError);
        return;
    }
    m_strFilePath = target;
    // QToolBox wraps its pages in scroll areas, so the box is not the direct parent; the search
    // climbs and stops at the nearest one.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *box = qobject_cast<QToolBox *>(w)) {
            const int index = box->indexOf(this);
            if (index >= 0)
                box->setItemText(index, QFileInfo(target).baseName());
            break;
        }
    }
}

void CGVToolBoxWnd::OpenFile()
{
    const QString path = GVChooseOpenFile(this, tr("Open File"), QString(), tr("ToolBox File(*.trs)"));
    // A cancelled dialog gives an empty name and loads nothing; neither does a file called just
    // .trs, whose base name is empty.
    if (!QFileInfo(path).baseName().isEmpty())
        LoadFile(path);
}
