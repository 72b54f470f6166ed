#pragma once

// Drives the designer's dialogs as a user does: keys into line edits, arrow
// keys through choices, clicks on buttons. Modal runs and message boxes are
// answered through the runner and message hooks, in the order a test queues
// the answers.

#include "Panelwright/kernel/designersettings.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <functional>
#include <memory>

struct DialogDriver
{
    using Answer = std::function<int(QDialog &)>;
    QList<Answer> answers;
    QStringList shown;
    QStringList messages;
    int messageAnswer = 0x00000400; // QMessageBox::Ok

    void install()
    {
        SetHMIDialogHook([this](QDialog &dialog) {
            shown << QLatin1String(dialog.metaObject()->className());
            if (answers.isEmpty())
                return int(QDialog::Rejected);
            const Answer answer = answers.takeFirst();
            return answer(dialog);
        });
        GVSetMessageBoxHook([this](const QString &text, int) {
            messages << text;
            return messageAnswer;
        });
    }
    void reset()
    {
        answers.clear();
        shown.clear();
        messages.clear();
        messageAnswer = 0x00000400;
    }

    // The designer's user settings kept under the folder, the answers
    // installed: a dialog test's start.
    void start(const QTemporaryDir &dir)
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
        install();
    }
    // Each case starts without answers, messages or remembered values.
    void next()
    {
        reset();
        QFile::remove(DesignerSettings::UserStorePath());
    }
    static void stop()
    {
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }
    // What the dialogs keep for the next time under the key.
    static QVariant stored(const char *key)
    {
        const std::unique_ptr<QSettings> s(DesignerSettings::NewUserStore());
        return s->value(QLatin1String(key));
    }

    template <class T = QWidget>
    static T *child(QWidget &w, const char *name)
    {
        T *c = w.findChild<T *>(QLatin1String(name));
        if (!c)
            qWarning("no child %s", name);
        return c;
    }

    // Replaces a line edit's text by typing.
    static void type(QWidget &w, const char *name, const QString &text)
    {
        auto *edit = child<QLineEdit>(w, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {
            if (c.unicode() < 128) {
                QTest::keyClick(edit, c.toLatin1());
            } else {
                // Keys beyond ASCII arrive as an input method would send them.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(edit, &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(edit, &release);
            }
        }
    }

    // Replaces the edit's text by typing, the focus left where it is.
    static void retype(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Steps a choice with the arrow keys to the entry; false when it has none.
    static bool choose(QWidget &w, const char *name, const QString &text)
    {
        auto *box = child<QComboBox>(w, name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i <= box->count(); ++i) {
            if (box->currentText() == text)
                return true;
            QTest::keyClick(box, Qt::Key_Down);
        }
        return box->currentText() == text;
    }

    static void click(QWidget &w, const char *name)
    {
        QAbstractButton *button = child<QAbstractButton>(w, name);
        if (auto *box = qobject_cast<QCheckBox *>(button)) {
            // On the box itself: the free width of a check box takes no click.
            QStyleOptionButton option;
            option.initFrom(box);
            const QRect r = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            QTest::mouseClick(box, Qt::LeftButton, {}, r.center());
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A command of the widget's menu bar: its menu opened by a click, then
    // the entry clicked. False, the menu closed, when the entry is not there
    // or is disabled.
    static bool command(QWidget &w, const QString &menuText, const QString &text)
    {
        auto *bar = w.findChild<QMenuBar *>();
        if (!bar)
            return false;
        for (QAction *top : bar->actions()) {
            if (top->text() != menuText)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
            QMenu *menu = top->menu();
            if (!QTest::qWaitForWindowExposed(menu))
                return false;
            for (QAction *a : menu->actions()) {
                if (a->text() == text) {
                    if (!a->isEnabled()) {
                        menu->close();
                        return false;
                    }
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return true;
                }
            }
            menu->close();
        }
        return false;
    }

    // OK pressed: the dialog's own answer (Rejected while a refused OK
    // keeps it open).
    static int ok(QDialog &d, const char *button = "btnOk")
    {
        click(d, button);
        return d.isVisible() ? int(QDialog::Rejected) : d.result();
    }
};

// A dialog whose folder chooser is answered without a modal dialog: it
// gives the answer and keeps the folder it was asked to start in.
template <class Dialog>
class FolderAnswered : public Dialog
{
public:
    using Dialog::Dialog;
    QString answer;
    QString asked;

protected:
    QString ChooseFolder(const QString &start) override
    {
        asked = start;
        return answer;
    }
};
