#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

class QCheckBox;
class Ui_CGVPageSetDlg;

// "Page Setting": edits one page and its view's grid and snap switches.
// The owner fills the members, runs the dialog and applies the members on
// OK; the dialog touches neither page nor view, so Cancel discards all.
class CGVPageSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVPageSetDlg(QWidget *parent = nullptr);
    ~CGVPageSetDlg() override;

    void SetPageSize(int width, int height);
    void SetShowGrid(int show);
    // Members to controls.
    void UpdateData();
    Ui_CGVPageSetDlg *Form() const { return m_ui; }

    int m_nWidth = 200;
    int m_nHeight = 200;
    int m_nX = 0;
    int m_nY = 0;
    int m_bShowGrid = 1;
    int m_bGridSnap = 0;
    int m_bBorderSnap = 0;
    int m_bAngleSnap = 0;
    int m_bOrtho = 0;
    int m_bBigOrtho = 0;
    int m_bHelpLineSnap = 0;
    int m_bVertexSnap = 0;
    int m_bCenterSnap = 0;
    QColor m_clrBack = Qt::white;
    QColor m_clrGrid = Qt::black;
    QString m_strOpenCondition;
    QString m_strTimer1Condition;
    int m_nTimer1 = 1000;
    QString m_strTimer2Condition;
    int m_nTimer2 = 2000;
    QString m_strCloseCondition;
    QString m_strTitle;
    QString m_strImage;
    int m_bAutoClose = 1;
    int m_bCloseFocus = 0;
    QString m_strOpenScript;
    QString m_strTimer1Script;
    QString m_strTimer2Script;
    QString m_strCloseScript;
    int m_nImageMode = 0;

private slots:
    // Refused, nothing stored, while a period is not a whole number of
    // milliseconds from 1 up.
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_btnSelect_clicked();
    void on_btnInit_clicked();
    void on_btnTimer1_clicked();
    void on_btnTimer2_clicked();
    void on_btnClose_clicked();
    void on_btnInitScript_clicked();
    void on_btnTimer1Script_clicked();
    void on_btnTimer2Script_clicked();
    void on_btnCloseScript_clicked();
    void on_showGrid_clicked();
    void on_gridSnap_clicked();
    void on_BorderSnap_clicked();
    void on_AngleSnap_clicked();
    void on_Ortho_clicked();
    void on_BigOrtho_clicked();
    void on_checkHelpLine_clicked();
    void on_checkSpot_clicked();
    void on_checkInit_clicked();
    void on_checkTimer1_clicked();
    void on_checkTimer2_clicked();
    void on_checkClose_clicked();

private:
    // The condition dialog over one of the four lists; its box shows
    // whether the list is left non-empty.
    void EditConditions(QString &conditions, const QString &title, QCheckBox *box);
    void EditScript(QString &script);

    Ui_CGVPageSetDlg *m_ui;
};
