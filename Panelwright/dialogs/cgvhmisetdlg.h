#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QGraphicsView;
class Ui_CGVHMISetDlg;

// The operator-panel behaviour of the marked shapes: name, text, input
// variable, expressions, event conditions, menus, scripts, keyboards and
// range. It works on its members only; the opener loads and stores them.
class CGVHMISetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVHMISetDlg(QWidget *parent = nullptr);
    ~CGVHMISetDlg() override;

    // Members to controls, and back.
    void UpdateData();
    void Save();

    QString m_sText;
    QString m_sInputTag;
    QString m_sValueExpr;
    QString m_sAnimation;
    QString m_sVisibleExpr;
    int m_bSvg = 1;
    QString m_sDisableExpr;
    QString m_sBlinkExpr;
    // Eight hexadecimal digits, alpha first.
    QString m_sBlinkColor;
    QString m_sRotateExpr;
    QString m_sStartAngle;
    QString m_sEndAngle;
    QString m_sRotateCenter;
    QString m_sLeftDown;
    QString m_sLeftUp;
    QString m_sLeftMenu;
    QString m_sMouseMove;
    QString m_sRightUp;
    QString m_sRightMenu;
    QString m_sDoubleClick;
    QString m_sDataChange;
    // Left down, left up, double click, right up, enter, leave, data change.
    QString m_sScripts[7];
    QString m_sName;
    int m_bVisible = 1;
    QString m_sMin = QStringLiteral("0");
    QString m_sMax = QStringLiteral("100");
    QString m_sMask;
    // The page editor that opened the dialog; not owned.
    QGraphicsView *m_pView = nullptr;
    bool m_bNumPad = false;
    bool m_bTextPad = false;
    // Values the dialog carries through unchanged.
    int m_bFlat = 0;
    int m_bNeedForDb = 0;
    QString m_sKeyId3;
    QString m_sValueScript;
    QString m_s2181;
    QString m_s2182 = QStringLiteral("0");
    QString m_s2183 = QStringLiteral("3600");
    QString m_s2184;
    // Mouse action lists 2191-2193 and 2195-2199, in id order.
    QString m_sActions[8];
    QString m_sChoiceList;

private slots:
    void on_checkInput_clicked();
    void on_checkValue_clicked();
    void on_checkVisible_clicked();
    void on_checkDisable_clicked();
    void on_checkBlink_clicked();
    void on_checkRotate_clicked();
    void on_checkLeftDown_clicked();
    void on_checkLeftUp_clicked();
    void on_checkRightDown_clicked();
    void on_checkRightUp_clicked();
    void on_checkDoubleClick_clicked();
    void on_checkDataChange_clicked();
    void on_checkNum_clicked();
    void on_checkText_clicked();
    void on_chkVisible_clicked();
    void on_checkSVG_clicked();
    void on_btnVisible_clicked();
    void on_btnDisable_clicked();

private:
    // Unticking the box empties the text.
    void ClearWhenUnticked(const char *box, QString &text);
    // The expression dialog over the text; true when it was accepted.
    bool EditExpression(QString &text, const QString &title, const QString &prompt);

    Ui_CGVHMISetDlg *ui = nullptr;
};
