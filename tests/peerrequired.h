#pragma once

// A test that checks the tree against a peer (a program, a Python module,
// a file of a Debian package) asks for it here. Where CI is set (CI=true) a
// missing peer fails the test and names it, so a CI run never passes by
// leaving a check out; elsewhere the test skips with one line that says
// which peer is missing and what is therefore not tested.
//
//     GV_REQUIRE_PROGRAMS("the SVG read back by rsvg", "rsvg-convert");
//     GV_REQUIRE_PEER(PythonHas("ezdxf"), "python3-ezdxf", "the DXF read back by ezdxf");
//
// scripts/install-deps.sh --tests installs every peer named this way.

#include <QtCore/QByteArray>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <initializer_list>

namespace PeerRequired {

// True where a missing peer must fail: CI set to anything but "", "0" or
// "false".
inline bool InCi()
{
    const QByteArray ci = qgetenv("CI").trimmed().toLower();
    return !ci.isEmpty() && ci != "0" && ci != "false";
}

// The Debian package that gives a program the tests run, for the message.
inline QString PackageOf(const QString &program)
{
    static const char *const table[][2] = {
        {"xvfb-run", "xvfb"},
        {"xdotool", "xdotool"},
        {"import", "imagemagick"},
        {"rsvg-convert", "librsvg2-bin"},
        {"xmllint", "libxml2-utils"},
        {"pdfinfo", "poppler-utils"},
        {"pdftoppm", "poppler-utils"},
        {"pdftotext", "poppler-utils"},
        {"mbpoll", "mbpoll"},
        {"socat", "socat"},
        {"zbarimg", "zbar-tools"},
        {"chromium", "chromium"},
        {"gst-launch-1.0", "gstreamer1.0-tools"},
        {"xclip", "xclip"},
        {"sqlite3", "sqlite3"},
        {"openbox", "openbox"},
        {"x86_64-w64-mingw32-g++", "g++-mingw-w64-x86-64"},
        {"wine", "wine and wine64"},
        {"mariadbd", "mariadb-server"},
        {"setpriv", "util-linux"},
        {"unshare", "util-linux"},
    };
    for (const auto &row : table) {
        if (program == QLatin1String(row[0]))
            return QLatin1String(row[1]);
    }
    return QString();
}

// The programs of the list that are not on the PATH (nor in the extra
// folders), each with its package: "xdotool (xdotool), import (imagemagick)".
inline QString MissingPrograms(std::initializer_list<const char *> programs, const QStringList &extra = {})
{
    QStringList missing;
    for (const char *program : programs) {
        const QString name = QLatin1String(program);
        if (!QStandardPaths::findExecutable(name).isEmpty()
            || (!extra.isEmpty() && !QStandardPaths::findExecutable(name, extra).isEmpty()))
            continue;
        const QString package = PackageOf(name);
        missing << (package.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, package));
    }
    return missing.join(QStringLiteral(", "));
}

inline bool HavePrograms(std::initializer_list<const char *> programs)
{
    return MissingPrograms(programs).isEmpty();
}

// True when /usr/bin/python3 imports the module.
inline bool PythonHas(const char *module)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import %1").arg(QLatin1String(module))});
    return python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
}

// The line a missing peer gives.
inline QByteArray Line(const QString &peer, const QString &untested)
{
    return (QStringLiteral("peer missing: %1 (scripts/install-deps.sh --tests installs it); not tested: %2")
                .arg(peer, untested)
            + (InCi() ? QStringLiteral(" [CI: a missing peer fails]") : QString()))
        .toLocal8Bit();
}

} // namespace PeerRequired

// Fails (CI) or skips the test function when present is false; peer names
// what is missing, untested what the function then leaves out.
#define GV_REQUIRE_PEER(present, peer, untested)                                                  \
    do {                                                                                          \
        if (!(present)) {                                                                         \
            const QByteArray gvPeerLine = PeerRequired::Line(QString(peer), QString(untested));   \
            if (PeerRequired::InCi())                                                             \
                QFAIL(gvPeerLine.constData());                                                    \
            QSKIP(gvPeerLine.constData());                                                        \
        }                                                                                         \
    } while (false)

// The same for programs looked up on the PATH, named after what is then
// not tested; the message names the ones missing and their packages.
#define GV_REQUIRE_PROGRAMS(untested, ...)                                                        \
    do {                                                                                          \
        const QString gvMissing = PeerRequired::MissingPrograms({__VA_ARGS__});                   \
        GV_REQUIRE_PEER(gvMissing.isEmpty(), gvMissing, untested);                                \
    } while (false)
