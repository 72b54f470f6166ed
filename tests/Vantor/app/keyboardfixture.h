#pragma once

// Shared by the keyboard tests: a window of input widgets, a spy for the
// key presses an editor receives, and pixel helpers for the panel grabs.

#include "Vantor/app/inputmethodalphabet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QTimeEdit>

#include <functional>

namespace kbtest {

// The window the operator types into, laid out by hand so every field has a
// known global position.
struct InputWindow
{
    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QLineEdit *other = new QLineEdit(&window);
    QTextBrowser *browser = new QTextBrowser(&window);
    QPlainTextEdit *plain = new QPlainTextEdit(&window);
    QSpinBox *spin = new QSpinBox(&window);
    QDoubleSpinBox *doubleSpin = new QDoubleSpinBox(&window);
    QDateEdit *date = new QDateEdit(&window);
    QTimeEdit *time = new QTimeEdit(&window);
    QComboBox *fixedCombo = new QComboBox(&window);
    QComboBox *editCombo = new QComboBox(&window);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &window);

    InputWindow()
    {
        window.setWindowFlags(Qt::FramelessWindowHint);
        window.setGeometry(100, 200, 600, 400);
        field->setGeometry(0, 0, 200, 30);
        other->setGeometry(0, 40, 200, 30);
        browser->setGeometry(0, 80, 200, 60);
        plain->setGeometry(0, 150, 200, 60);
        spin->setGeometry(300, 0, 100, 40);
        doubleSpin->setGeometry(300, 50, 100, 30);
        date->setGeometry(300, 90, 120, 30);
        time->setGeometry(300, 130, 120, 30);
        fixedCombo->addItems({QStringLiteral("one"), QStringLiteral("two")});
        fixedCombo->setGeometry(300, 170, 120, 30);
        editCombo->setEditable(true);
        editCombo->setGeometry(300, 210, 120, 30);
        button->setGeometry(300, 250, 80, 30);
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // A press on the window's empty background, which takes no focus.
    void pressBackground()
    {
        QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(550, 350));
    }

    // Gives the widget the focus the way a press would, from the widget that
    // had it; the window is made active again first, as a keyboard panel that
    // has just been shown may have taken the activation.
    void focus(QWidget *w)
    {
        if (QApplication::activeWindow() != &window)
            QApplication::setActiveWindow(&window);
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
};

// Records the key presses an editor receives.
struct KeySpy : QObject
{
    QList<int> keys;
    QStringList texts;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append(key->key());
            texts.append(key->text());
        }
        return false;
    }
};

// The fixture dictionary, in a temporary folder of the test's own.
inline QString dictionaryPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("py.db"));
}

// Makes the fixture dictionary with the sqlite3 tool and points the panels
// made from now on at it.
inline bool makeFixtureDictionary()
{
    InputMethodAlphabet::setDictionaryPathForTest(dictionaryPath());
    QFile::remove(dictionaryPath());
    QProcess sqlite;
    sqlite.setStandardInputFile(QStringLiteral(GV_TEST_DATA_DIR "/pinyin_fixture.sql"));
    sqlite.start(QStringLiteral("sqlite3"), {dictionaryPath()});
    return sqlite.waitForFinished(30000) && sqlite.exitStatus() == QProcess::NormalExit
        && sqlite.exitCode() == 0;
}

inline bool near(QRgb a, QColor b, int tolerance = 14)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Pixels of an ink (the caption colour) inside a rectangle of the grab.
inline int inkPixels(const QImage &image, const QRect &rect, QColor ink)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (near(image.pixel(x, y), ink, 60))
                ++count;
    return count;
}

// True when a pixel lies between the two stops of the panel's vertical
// gradient.
inline bool onGradient(QRgb pixel, QColor top, QColor bottom)
{
    auto between = [](int v, int a, int b) { return v >= qMin(a, b) - 3 && v <= qMax(a, b) + 3; };
    return between(qRed(pixel), top.red(), bottom.red()) && between(qGreen(pixel), top.green(), bottom.green())
        && between(qBlue(pixel), top.blue(), bottom.blue());
}

} // namespace kbtest
