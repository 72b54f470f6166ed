#pragma once

#include "Vantor/app/inputmethodpanel.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

class QKeyEvent;
class QLabel;
class Ui_InputMethodAlphabet;

// The runtime's on-screen letter keyboard: one frameless panel per process
// that types into the focused text or value widget and composes Chinese
// words from pinyin through the dictionary "py.db" beside the program.
class InputMethodAlphabet : public InputMethodPanel
{
    Q_OBJECT

public:
    static InputMethodAlphabet *instance();
    static void deleteInstance();
    // The dictionary's own database connection.
    static QString dictionaryConnection();
    // The dictionary a panel made from now on reads: "py.db" beside the
    // program, or the file a test gave (empty gives the program's again).
    static QString dictionaryPath();
    static void setDictionaryPathForTest(const QString &path);

    void init(const QString &position, const QString &style, int keyFontSize, int labelFontSize);

public slots:
    void btn_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void targetChanged(ImpInputTarget::Kind kind, QWidget *nowWidget) override;
    bool checkPress() const override;

private:
    InputMethodAlphabet();
    ~InputMethodAlphabet() override;

    void initForm();
    void initProperty();
    void changeType(const QString &mode);
    void changeLetter(bool upper);
    void changeFont();
    void selectChinese();
    void showChinese();
    void setChinese(int index);
    void clearChinese();
    void showPanel(QWidget *box);
    bool keyPressed(QKeyEvent *event);

    Ui_InputMethodAlphabet *ui;
    int screenWidth = 0;
    int screenHeight = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    QString panelPosition;
    int labelFontSize = 10;
    QString letterMode;
    QList<QLabel *> candidateLabels;
    QStringList allCandidates;
    QStringList pageCandidates;
    int nextCandidate = 0;
    int candidateCount = 0;
};
