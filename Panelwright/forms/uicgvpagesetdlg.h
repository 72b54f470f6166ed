/*
 * Gives the class behind a dialog named access to its widgets and layouts through plain pointers,
 * which setupUi is there to fill. Forward declarations are enough because only pointers are stored
 * and passed; a source file that calls into a widget must include that widget's own header.
 */
#pragma once

class ColorButton;
class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// The widget tree of the page settings dialog.
class Ui_CGVPageSetDlg
{
public:
    // These pointers have no initial value, so none may be read before it is assigned, by uic
    // convention in setupUi.
    QGridLayout *gridLayout;
    QLineEdit *time1Edit;
    QVBoxLayout *verticalLayout_3;
    QCheckBox *checkInit;
    QCheckBox *checkTimer1;
    QCheckBox *checkTimer2;
    QCheckBox *checkClose;
    QSpinBox *spinW;
    QPushButton *btnInitScript;
    QSpinBox *spinX;
    QCheckBox *checkAutoClose;
    QPushButton *btnOK;
    QLabel *label_9;
    QComboBox *comboType;
    QSpinBox *spinH;
    QVBoxLayout *verticalLayout_2;
    QCheckBox *showGrid;
    QCheckBox *gridSnap;
    QCheckBox *checkSpot;
    QCheckBox *BorderSnap;
    QCheckBox *checkCenterSnap;
    QPushButton *btnCancel;
    QLineEdit *editImage;
    QPushButton *btnTimer1Script;
    QPushButton *btnCloseScript;
    QLabel *label_8;
    QFrame *line;
    QLineEdit *editTitle;
    QLabel *label_6;
    ColorButton *btnCanvasColor;
    QLabel *label_12;
    QLabel *label_13;
    QLabel *label_7;
    QFrame *line_2;
    QLabel *label_10;
    QLabel *label_4;
    QLabel *label_3;
    QPushButton *btnTimer2Script;
    QSpinBox *spinY;
    QVBoxLayout *verticalLayout_4;
    QPushButton *btnInit;
    QPushButton *btnTimer1;
    QPushButton *btnTimer2;
    QPushButton *btnClose;
    QLineEdit *time2Edit;
    QLabel *label_5;
    QLabel *label_11;
    QPushButton *btnSelect;
    QLabel *label_2;
    QLabel *label;
    ColorButton *btnGridColor;
    QCheckBox *closeFocus;
    QVBoxLayout *verticalLayout;
    QCheckBox *AngleSnap;
    QCheckBox *Ortho;
    QCheckBox *BigOrtho;
    QCheckBox *checkHelpLine;

    void setupUi(QDialog *dialog);
    // By uic convention this sets texts only, so it can run again after a language change but
    // needs the widgets to exist.
    void retranslateUi(QDialog *dialog);
};
