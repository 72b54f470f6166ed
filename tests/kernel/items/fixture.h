#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

// Bytes of a hex fixture written by fixtures/gen_fixtures.py.
inline QByteArray hexFixture(const char* name)
{
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/%1.hex").arg(QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return QByteArray::fromHex(f.readAll());
}
