#pragma once

// Steps of a user in the trend chart's line dialogs and the pickers they
// open, shared by the dialog tests and the designer-to-runtime test. The
// modal runs are answered by the test's own dialog hook.

#include "../panels/colors/menusteps.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmitagfiltermodel.h"
#include "Panelwright/panels/colors/colorbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>

namespace RealTimeSteps {

template <class T = QWidget>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// "Select..." from the colour button's drop-down, opened by its arrow; the
// colour dialog it runs is answered by the hook (see answerColour).
inline void chooseColourFromMenu(QDialog &line)
{
    auto *button = child<ColorButton>(line, "btnBackColor");
    QMenu *menu = button->menu();
    whenShown(menu, [menu]() {
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Select...") && action->isVisible()) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    QTRY_VERIFY(!menu->isVisible());
}

// A colour dialog's answer: the colour chosen, or Rejected for another dialog.
inline int answerColour(QDialog &d, const QColor &colour)
{
    auto *colours = qobject_cast<QColorDialog *>(&d);
    if (!colours)
        return int(QDialog::Rejected);
    colours->setCurrentColor(colour);
    return int(QDialog::Accepted);
}

// The expression typed over whatever tagEdit holds.
inline void typeExpression(QDialog &line, const QString &text)
{
    auto *edit = child<QLineEdit>(line, "tagEdit");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

inline void click(QDialog &d, const char *name)
{
    QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
}

// OK of the dialog's button box; true when that closed the dialog.
inline bool pressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return !d.isVisible() || d.result() == QDialog::Accepted;
}

// The variable manager as a picker: the tag's row clicked and the window
// closed with its frame, which is how it hands back the name. An empty
// name closes it with Escape, nothing picked.
inline int answerPicker(QDialog &d, const QString &name)
{
    auto *manager = qobject_cast<CGVVarManagerDlg *>(&d);
    if (!manager)
        return int(QDialog::Rejected);
    auto *table = child<QTableView>(d, "listVars");
    if (name.isEmpty()) {
        QTest::keyClick(table, Qt::Key_Escape);
        return d.result();
    }
    for (int row = 0; row < manager->Filter()->rowCount(); ++row) {
        const QModelIndex index = manager->Filter()->index(row, 0);
        if (index.data().toString() == name) {
            table->scrollTo(index);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
            break;
        }
    }
    d.close();
    return d.result();
}

// The table's rows as "colour|expression".
inline QStringList rows(QDialog &list)
{
    auto *table = child<QTableWidget>(list, "condiList");
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text() + QLatin1Char('|') + table->item(r, 1)->text();
    return out;
}

// A double click on the row's expression cell, as the user opens a line.
inline void doubleClickRow(QDialog &list, int row)
{
    auto *table = child<QTableWidget>(list, "condiList");
    const QPoint at = table->visualItemRect(table->item(row, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

} // namespace RealTimeSteps
