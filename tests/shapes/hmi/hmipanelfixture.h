#pragma once

// Fixtures of the picture, list and text widget tests: a media folder with
// pictures made by PIL, and shapes painted into images.

#include "kernel/geometry/gvpagefolder.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvxpaintinforec.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <sys/inotify.h>
#include <unistd.h>

// A project's media folder in a temporary directory, registered while the
// fixture lives.
class MediaFolderFixture : public GVPageFolderProvider
{
public:
    MediaFolderFixture()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("project/resfiles"));
        m_strMedia = m_dir.path() + QStringLiteral("/project/resfiles/");
        GVPageFolderProvider::Register(this);
    }
    ~MediaFolderFixture() override { GVPageFolderProvider::Register(nullptr); }

    QString GetPvgPath() const override { return m_dir.path() + QStringLiteral("/project/pagefiles/"); }
    QString GetMediaPath() const override { return m_strMedia; }
    bool IsProjectLoaded() const override { return m_bLoaded; }

    // The folder above the media folder: files here are outside it.
    QString Outside() const { return m_dir.path() + QStringLiteral("/project/"); }

    // A w x h PNG of one colour made by PIL under the path; true on success.
    static bool MakePng(const QString& path, int w, int h, QRgb colour)
    {
        const QString script = QStringLiteral(
            "import sys\nfrom PIL import Image\n"
            "Image.new('RGB', (int(sys.argv[2]), int(sys.argv[3])), "
            "(int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]))).save(sys.argv[1])\n");
        const int rc = QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                         { QStringLiteral("-c"), script, path, QString::number(w), QString::number(h),
                                           QString::number(qRed(colour)), QString::number(qGreen(colour)),
                                           QString::number(qBlue(colour)) });
        return rc == 0 && QFile::exists(path);
    }
    // A PNG cut after its first 60 bytes: the header reads, the data does not.
    static bool MakeTruncatedPng(const QString& path, const QString& from)
    {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(in.read(60)) == 60;
    }

    QTemporaryDir m_dir;
    QString m_strMedia;
    bool m_bLoaded = true;
};

// The shape painted into a w x h white image through the shape painter,
// without anti-aliasing, after its attribute cache is filled.
inline QImage PaintShape(CGVDrawShape& shape, int w, int h, quint16 mode = 0)
{
    shape.DoPreProp();
    QImage image = Canvas(w, h);
    PaintOnShapePainter(image, [&](FXPainter& painter) {
        GVXPaintInfoRec info;
        info.nPaintMode = mode;
        shape.Paint(painter, info);
    });
    return image;
}

// The record a shape writes, as hex.
inline QByteArray RecordOf(CGVDrawShape& shape)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    shape.WriteData(s);
    return bytes;
}

// Counts the opens of one file name in a folder while it lives.
class OpenWatch
{
public:
    OpenWatch(const QString& folder, const QString& name)
        : m_name(name.toUtf8())
    {
        m_fd = inotify_init1(IN_NONBLOCK);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool valid() const { return m_fd >= 0; }
    int opens()
    {
        int n = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got = 0;
        while ((got = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                if (e->len && m_name == QByteArray(e->name))
                    ++n;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int m_fd = -1;
    QByteArray m_name;
};
