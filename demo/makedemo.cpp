// Regenerates the demo projects: makedemo <repository>/demo
#include "demo/demoproject.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedemo <demo folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!WriteDemoProject(folder, false) || !WriteDemoProject(folder + QStringLiteral("/modbus"), true)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
