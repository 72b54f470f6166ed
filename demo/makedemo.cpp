// Regenerates the demo projects: makedemo <repository>/demo
#include "demo/demoproject.h"

#include <QtWidgets/QApplication>
#include <QtCore/QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Shapes measure their texts and charts build their scenes; no screen is
    // needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedemo <demo folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString modbus = folder + QStringLiteral("/modbus");
    if (!WriteDemoProject(folder, false) || !WriteDemoProject(modbus, true) || !WriteDemoPages(folder)
        || !WriteDemoPages(modbus)) {
        std::fprintf(stderr, "makedemo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
