#include "kernel/geometry/gvdrawhelper.h"

#include "kernel/geometry/gvpagefolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>

namespace {

GVPageFolderProvider*& ImpProvider()
{
    static GVPageFolderProvider* pProvider = nullptr;
    return pProvider;
}

} // namespace

void GVPageFolderProvider::Register(GVPageFolderProvider* pProvider)
{
    ImpProvider() = pProvider;
}

GVPageFolderProvider* GVPageFolderProvider::Get()
{
    return ImpProvider();
}

int CGVDrawHelper::RoundValue(double v)
{
    if (v > 0)
        return static_cast<int>(v + 0.5);
    return -static_cast<int>(0.5 - v);
}

bool CGVDrawHelper::writeString(const QString& rFileName, const QString& rText, QTextCodec* pCodec)
{
    QFile aFile(rFileName);
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream aStream(&aFile);
    if (pCodec)
        aStream.setCodec(pCodec);
    aStream << rText;
    aStream.flush();
    const bool bOk = aStream.status() == QTextStream::Ok && aFile.error() == QFileDevice::NoError;
    aFile.close();
    return bOk && aFile.error() == QFileDevice::NoError;
}

QString CGVDrawHelper::readString(const QString& rFileName, QTextCodec* pCodec)
{
    QFile aFile(rFileName);
    if (!aFile.open(QIODevice::ReadOnly))
        return QString();
    QTextStream aStream(&aFile);
    if (pCodec)
        aStream.setCodec(pCodec);
    return aStream.readAll();
}

void CGVDrawHelper::GetAllPages(QStringList& rNames)
{
    // Without a registered program there is no project to list.
    const GVPageFolderProvider* pProvider = GVPageFolderProvider::Get();
    if (!pProvider)
        return;
    const QDir aDir(pProvider->GetPvgPath());
    if (!aDir.exists())
        return;
    const QStringList aFiles = aDir.entryList(QStringList(QStringLiteral("*.pvg")));
    for (const QString& rFile : aFiles)
        rNames.append(rFile.left(rFile.size() - 4));
}

int CGVDrawHelper::getMaxDrawPageNum(const QStringList& rNames, const QString& rPrefix)
{
    int nMax = 0;
    bool bFound = false;
    for (const QString& rName : rNames) {
        if (!rName.contains(rPrefix, Qt::CaseSensitive))
            continue;
        const QString aTail = rName.size() > rPrefix.size() ? rName.right(rName.size() - rPrefix.size())
                                                            : QString();
        bool bOk = false;
        const int n = aTail.toInt(&bOk, 10);
        if (bOk && (!bFound || n > nMax)) {
            nMax = n;
            bFound = true;
        }
    }
    return bFound ? nMax + 1 : 1;
}
