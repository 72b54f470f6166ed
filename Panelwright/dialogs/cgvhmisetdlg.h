#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class CGVDrawShape;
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

    // The opener's whole edit: loads the members from the first shape, runs
    // the dialog over the view and, when accepted, writes the members into
    // every shape in list order. True when the shapes were written.
    static bool EditShapes(QGraphicsView *view, const QList<CGVDrawShape *> &shapes);
    void LoadFrom(const CGVDrawShape &shape);
    // Several shapes keep their own names: the name goes only to a single one.
    void StoreInto(CGVDrawShape &shape, bool withName) const;

public slots:
    // Refuses unreadable numbers and colours, naming the field.
    void accept() override;

public:
    QString m_sText;
    // False for a shape that shows no title: the field is not offered.
    bool m_bTitle = true;
    QString m_sInputTag;
    // False for a shape the runtime takes no entry on: Input is not offered.
    bool m_bInput = true;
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
    void on_checkInput_stateChanged(int) {}
    void on_checkDChangeScript_clicked() {}
    void on_btnInput_clicked();
    void on_btnValue_clicked();
    void on_btnVisible_clicked();
    void on_btnDisable_clicked();
    void on_btnBlink_clicked();
    void on_btnRotate_clicked();
    void on_btnLeftDown_clicked();
    void on_btnLeftUp_clicked();
    void on_btnRightDown_clicked();
    void on_btnRightUp_clicked();
    void on_btnBoubleClick_clicked();
    void on_btnDataChange_clicked();
    void on_leftMenu_clicked();
    void on_rightMenu_clicked();
    void on_btnDownScript_clicked() { EditScript(0); }
    void on_btnUpScript_clicked() { EditScript(1); }
    void on_btnDClickScript_clicked() { EditScript(2); }
    void on_btnRDownScript_clicked() { EditScript(3); }
    void on_btnMoveInScript_clicked() { EditScript(4); }
    void on_btnMoveOutScript_clicked() { EditScript(5); }
    void on_btnChangeScript_clicked() { EditScript(6); }

private:
    // Unticking the box empties the text.
    void ClearWhenUnticked(const char *box, QString &text);
    // The expression dialog over the text; true when it was accepted.
    bool EditExpression(QString &text, const QString &title, const QString &prompt);
    bool EditConditions(QString &text, const QString &title);
    void EditMenu(QString &text, const QString &title);
    void EditScript(int index);

    Ui_CGVHMISetDlg *ui = nullptr;
};
