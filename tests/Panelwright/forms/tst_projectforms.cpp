/*
 * Builds the project-level dialogs by name through formNamed(...).make() and probes the live
 * widgets, or in one case the generated ui header, against expected tables. A test that needs a
 * form makes its own and holds it in a unique_ptr, so no state passes between tests or data rows.
 * The functions ending in _data fill the rows that QtTest feeds to the test of the same name
 * through QFETCH. Checks run from the plain state of a fresh form to its state after typing,
 * clamping or a further Retranslate().
 */
#include "formkinds.h"

#include <QtTest/QtTest>

#include <memory>

// What the project-level forms promise beyond their tables: the stacking order
// of the project settings form, the ranges that hold project data, masked
// password fields, and lists that survive a second retranslateUi.
namespace {

// Searches the whole tree below the dialog and demands both the name and the type T. A miss ends
// the whole program through qFatal, so callers use the result without a null check.
template <typename T>
T *child(QDialog &dialog, const QString &name)
{
    T *found = dialog.findChild<T *>(name);
    if (!found)
        qFatal("no %s", qPrintable(name));
    return found;
}

// The field as the user sees it without focus (no blinking cursor).
QImage shown(QLineEdit *edit)
{
    // The focus change and the repaint it causes must be handled before the grab. Otherwise a
    // cursor or focus frame could differ between two pictures that the caller compares pixel by
    // pixel.
    edit->clearFocus();
    QApplication::processEvents();
    return edit->grab().toImage();
}

} // namespace

// QtTest runs the private slots in the order they are declared here and pairs each test with its
// _data slot by name. Renaming one of a pair without the other leaves the test without its rows.
class tst_ProjectForms : public QObject
{
    Q_OBJECT

private slots:
    void projectSettingsStacking();
    void ranges_data();
    void ranges();
    void passwordsMasked_data();
    void passwordsMasked();
    void uploadPasswordStaysNarrow();
    void retranslateKeepsEntries_data();
    void retranslateKeepsEntries();
    void projectRolesRestoredInPlace();
    void buttonBoxConnectedAfterTexts();
    void pageColourButtons();
};

void tst_ProjectForms::projectSettingsStacking()
{
    // Every widget raised once, in this order: the last one lies on top.
    const QStringList order = QString::fromLatin1(
        "buttonBox label startPage btnSelect label_2 label_3 label_4 label_5 label_6 label_7 label_8 label_9 "
        "label_10 label_11 label_12 ipEdit boxWidth boxHeight spinData spinScreen spinBlink label_13 label_14 "
        "label_15 spinRunW label_16 label_17 label_18 spinRunH label_19 label_20 label_21 label_22 comboType "
        "label_23 editMainName spinBackPort editBackName label_24 spinMainPort labelName label_26 labelIP "
        "checkFullScreen checkOnTop label_25 spinNumber checkSave checkAlarm checkHighSpeed btnStartScript "
        "btnTimerScript btnExitScript checkInit checkTimer checkExit btnInit btnTimer1 btnClose checkS1 checkT1 "
        "checkE1 checkRightMenu").split(QLatin1Char(' '));
    std::unique_ptr<BuiltForm> built(formNamed(QStringLiteral("CGVProjectSetDlg")).make());
    // raise() moves a widget to the end of its parent's child list, so children() read from front
    // to back is the stacking order from bottom to top. Children that are not widgets are skipped.
    // Comparing whole lists also catches a widget that was added, dropped or renamed.
    QStringList stack;
    for (QObject *o : built->dialog.children()) {
        if (o->isWidgetType())
            stack << o->objectName();
    }
    QCOMPARE(stack, order);
    // Where two widgets overlap, the later one is found on top.
    QDialog &d = built->dialog;
    // childAt() passes over hidden widgets, so the dialog has to be on screen first. The centre of
    // checkRightMenu can be used as a dialog position because the widget is a direct child of the
    // dialog, as the list above requires.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QWidget *box = child<QWidget>(d, QStringLiteral("checkRightMenu"));
    QCOMPARE(d.childAt(box->geometry().center()), box);
}

// The dialogs put stored values in with setValue and write value() back.
void tst_ProjectForms::ranges_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("spin");
    // Both numbers are doubles so that whole-number and decimal spin boxes can share one table.
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("saved");
    // Two forms with two port fields each get six rows, 24 in all. The four ports from 1 to 65535
    // must come back unchanged, while 65536 drops to 65535 and 0 rises to 1.
    for (const char *form : {"CGVProjectSetDlg", "CHMIOutputDlg"}) {
        for (const char *spin : {"spinMainPort", "spinBackPort"}) {
            for (double port : {1.0, 9999.0, 10000.0, 65535.0})
                QTest::addRow("%s/%s/%g", form, spin, port) << form << spin << port << port;
            QTest::addRow("%s/%s/65536", form, spin) << form << spin << 65536.0 << 65535.0;
            QTest::addRow("%s/%s/0", form, spin) << form << spin << 0.0 << 1.0;
        }
    }
    for (double scale : {0.5, 2.5, 99.0})
        QTest::addRow("dxf/%g", scale) << "CGVProjSetDlg" << "spinDXF" << scale << scale;
    QTest::newRow("dxf/0") << "CGVProjSetDlg" << "spinDXF" << 0.0 << 0.01;
    // The value is rounded to the two decimals of the field, so 2.346 reads back as 2.35. The row
    // above shows the smallest step, 0.01, as the lower limit.
    QTest::newRow("dxf/2.346") << "CGVProjSetDlg" << "spinDXF" << 2.346 << 2.35;
    // Ranges left as they are.
    QTest::newRow("autosave/100") << "CGVProjSetDlg" << "autoTime" << 100.0 << 99.0;
    QTest::newRow("portstyle/1") << "CGVProjSetDlg" << "spinType" << 1.0 << 2.0;
    QTest::newRow("portstyle/1000") << "CGVProjSetDlg" << "spinType" << 1000.0 << 999.0;
    QTest::newRow("screen/50") << "CHMIProjectScreenSetDlg" << "spinNewW" << 50.0 << 100.0;
    QTest::newRow("screen/100000") << "CHMIProjectScreenSetDlg" << "spinOldH" << 100000.0 << 99999.0;
    QTest::newRow("fontstep/0") << "CHMIProjectScreenSetDlg" << "spinBoxAdd" << 0.0 << 1.0;
    QTest::newRow("fontstep/100") << "CHMIProjectScreenSetDlg" << "spinBoxSub" << 100.0 << 99.0;
    QTest::newRow("export/50") << "CHMIExportDlg" << "spinNewW" << 50.0 << 100.0;
    QTest::newRow("export/100000") << "CHMIExportDlg" << "spinNewH" << 100000.0 << 99999.0;
    QTest::newRow("project/refresh/20000") << "CGVProjectSetDlg" << "spinScreen" << 20000.0 << 10000.0;
    // The height field takes six digits, while the width field in the next row stops at five:
    // 999999 stays in one and becomes 99999 in the other.
    QTest::newRow("project/runH/999999") << "CGVProjectSetDlg" << "spinRunH" << 999999.0 << 999999.0;
    QTest::newRow("project/runW/999999") << "CGVProjectSetDlg" << "spinRunW" << 999999.0 << 99999.0;
}

// Puts the stored number in with setValue, which clamps without any error, and compares what
// value() gives back. The two spin box classes share no base with a value(), so the cast picks the
// branch.
void tst_ProjectForms::ranges()
{
    QFETCH(QString, form);
    QFETCH(QString, spin);
    QFETCH(double, stored);
    QFETCH(double, saved);
    std::unique_ptr<BuiltForm> built(formNamed(form).make());
    QWidget *w = child<QWidget>(built->dialog, spin);
    if (auto *d = qobject_cast<QDoubleSpinBox *>(w)) {
        d->setValue(stored);
        QCOMPARE(d->value(), saved);
    } else {
        auto *s = qobject_cast<QSpinBox *>(w);
        QVERIFY(s);
        // The rows for whole-number fields hold whole numbers, so the conversion to int loses
        // nothing.
        s->setValue(int(stored));
        QCOMPARE(s->value(), int(saved));
    }
}

void tst_ProjectForms::passwordsMasked_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::newRow("user/password") << "CHMIUserSetDlg" << "editPass";
    QTest::newRow("user/again") << "CHMIUserSetDlg" << "editPassAgain";
    QTest::newRow("upload/password") << "CHMIProjectUploadDialog" << "editPassword";
}

// Compares pictures of the field instead of asking for its echo mode, so it tests what is really
// painted. The text itself must still read back as typed.
void tst_ProjectForms::passwordsMasked()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    std::unique_ptr<BuiltForm> built(formNamed(form).make());
    QDialog &d = built->dialog;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto *edit = child<QLineEdit>(d, field);
    const QImage empty = shown(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("Ab3$"));
    QCOMPARE(edit->text(), QStringLiteral("Ab3$"));
    const QImage typed = shown(edit);
    QVERIFY(typed != empty);
    // Any text of the same length looks the same: no glyph of it shows.
    edit->setText(QStringLiteral("wwww"));
    QCOMPARE(shown(edit), typed);
    // The same text unmasked would show.
    edit->setText(QStringLiteral("Ab3$"));
    // This is the counter-check: if the unmasked text gave the same picture too, the equality
    // above would prove nothing about masking.
    edit->setEchoMode(QLineEdit::Normal);
    QVERIFY(shown(edit) != typed);
}

void tst_ProjectForms::uploadPasswordStaysNarrow()
{
    std::unique_ptr<BuiltForm> built(formNamed(QStringLiteral("CHMIProjectUploadDialog")).make());
    auto *edit = child<QLineEdit>(built->dialog, QStringLiteral("editPassword"));
    // resize() is held within the widget's size limits, so the requested 300 comes back as 80.
    edit->resize(300, 25);
    QCOMPARE(edit->width(), 80);
}

void tst_ProjectForms::retranslateKeepsEntries_data()
{
    QTest::addColumn<QString>("form");
    for (const char *cls : {"CGVProjectSetDlg", "CGVPageSetDlg", "CHMIUserSetDlg", "CHMIOutputDlg"})
        QTest::newRow(cls) << QString::fromLatin1(cls);
}

void tst_ProjectForms::retranslateKeepsEntries()
{
    QFETCH(QString, form);
    std::unique_ptr<BuiltForm> built(formNamed(form).make());
    QMap<QString, QPair<int, QStringList>> before;
    for (QComboBox *c : built->dialog.findChildren<QComboBox *>()) {
        // Choosing the last entry makes a reset visible: a list that is cleared and refilled would
        // fall back to another index. For an empty list this is -1, which Qt takes as no
        // selection.
        c->setCurrentIndex(c->count() - 1);
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        before[c->objectName()] = {c->currentIndex(), texts};
    }
    // Without this, a form that has no combo box would pass with nothing compared.
    QVERIFY(!before.isEmpty());
    built->Retranslate();
    for (QComboBox *c : built->dialog.findChildren<QComboBox *>()) {
        QStringList texts;
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
        QCOMPARE(qMakePair(c->currentIndex(), texts), before.value(c->objectName()));
    }
}

void tst_ProjectForms::projectRolesRestoredInPlace()
{
    std::unique_ptr<BuiltForm> built(formNamed(QStringLiteral("CGVProjectSetDlg")).make());
    auto *combo = child<QComboBox>(built->dialog, QStringLiteral("comboType"));
    combo->setCurrentIndex(1);
    // The spy starts after index 1 is chosen, so that change is not counted. Overwriting the texts
    // with "x" then forces Retranslate() to write them again, and zero signals shows that the
    // entries were replaced in place, not removed and added.
    QSignalSpy changed(combo, QOverload<int>::of(&QComboBox::currentIndexChanged));
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemText(i, QStringLiteral("x"));
    built->Retranslate();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentText(), QStringLiteral("Master Server"));
    QCOMPARE(combo->itemText(0), QStringLiteral("Workstation"));
    QCOMPARE(combo->itemText(2), QStringLiteral("Backup Server"));
    QCOMPARE(changed.size(), 0);
}

// uic's own order: the button box is wired once the texts are set, then the
// dialog's slots by name.
void tst_ProjectForms::buttonBoxConnectedAfterTexts()
{
    QFile header(QStringLiteral(QT_TESTCASE_BUILDDIR "/gv_ui/Panelwright/forms/ui_cgvprojectsetdlg.h"));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString code = QString::fromUtf8(header.readAll());
    // The semicolon makes this match the call in setupUi and not the function's own definition.
    // indexOf gives -1 for a missing text, so requiring texts > 0 and then a rising chain also
    // proves that all four lines exist.
    const int texts = code.indexOf(QLatin1String("retranslateUi(CGVProjectSetDlg);"));
    const int accepted = code.indexOf(QLatin1String("QObject::connect(buttonBox, SIGNAL(accepted())"));
    const int rejected = code.indexOf(QLatin1String("QObject::connect(buttonBox, SIGNAL(rejected())"));
    const int byName = code.indexOf(QLatin1String("QMetaObject::connectSlotsByName(CGVProjectSetDlg);"));
    QVERIFY(texts > 0);
    QVERIFY(texts < accepted && accepted < rejected && rejected < byName);
    // With no explicit tab order, Qt follows the order in which the widgets were created.
    QVERIFY(!code.contains(QLatin1String("setTabOrder")));
}

void tst_ProjectForms::pageColourButtons()
{
    std::unique_ptr<BuiltForm> built(formNamed(QStringLiteral("CGVPageSetDlg")).make());
    const QList<ColorButton *> buttons = built->dialog.findChildren<ColorButton *>();
    // The search covers all levels, so two is the total for the form, and the loop then requires
    // both to sit directly on the dialog and not inside a group.
    QCOMPARE(buttons.size(), 2);
    for (ColorButton *b : buttons)
        QCOMPARE(b->parentWidget(), &built->dialog);
}

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ProjectForms)
#include "tst_projectforms.moc"
