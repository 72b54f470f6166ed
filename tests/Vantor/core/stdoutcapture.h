#pragma once

#include <QtCore/QString>
#include <QtCore/QTemporaryFile>

#include <cstdio>

#include <unistd.h>

// Captures what the code under test prints on the standard output.
class StdoutCapture
{
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        m_file.open();
        m_saved = dup(1);
        dup2(m_file.handle(), 1);
    }
    QString finish()
    {
        std::fflush(stdout);
        dup2(m_saved, 1);
        ::close(m_saved);
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll()).trimmed();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};
