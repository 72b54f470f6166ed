#pragma once

#include "Vantor/app/inputmethodtarget.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QKeyEvent;
class QLabel;
class QTimer;
class Ui_InputMethodAlphabet;

// The runtime's on-screen letter keyboard: one frameless panel per process
// that types into the focused text or value widget and composes Chinese
// words from pinyin through the dictionary "py.db" beside the program.
class InputMethodAlphabet : public QWidget
{
    Q_OBJECT

public:
    static InputMethodAlphabet *instance();
    static void deleteInstance();
    // The dictionary's own database connection.
    static QString dictionaryConnection();

    void init(const QString &position, const QString &style, int keyFontSize, int labelFontSize);
    void installInputMethod();
    void unInstallInputMethod();

signals:
    void enterPressed();
    void closePressed();

public slots:
    void focusChanged(QWidget *oldWidget, QWidget *nowWidget);
    void btn_clicked();
    void changeStyle(const QString &topColor, const QString &bottomColor,
                     const QString &borderColor, const QString &textColor);
    void reClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputMethodAlphabet();
    ~InputMethodAlphabet() override;

    void initForm();
    void initProperty();
    void changeType(const QString &mode);
    void changeLetter(bool upper);
    void changeStyle();
    void changeFont();
    void selectChinese();
    void showChinese();
    void setChinese(int index);
    void clearChinese();
    void insertValue(const QString &value);
    void deleteValue();
    void showPanel();
    bool checkPress() const;
    bool keyPressed(QKeyEvent *event);

    Ui_InputMethodAlphabet *ui;
    ImpPanelDrag drag;
    int screenWidth = 0;
    int screenHeight = 0;
    int panelWidth = 0;
    int panelHeight = 0;
    QPointer<QObject> pressedKey;
    bool repeating = false;
    QTimer *repeatTimer = nullptr;
    bool firstFocus = true;
    ImpInputTarget target;
    QString panelPosition;
    QString panelStyle;
    int keyFontSize = 10;
    int labelFontSize = 10;
    QString letterMode;
    QList<QLabel *> candidateLabels;
    QStringList allCandidates;
    QStringList pageCandidates;
    int nextCandidate = 0;
    int candidateCount = 0;
};
