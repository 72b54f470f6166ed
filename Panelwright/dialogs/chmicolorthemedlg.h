#pragma once

#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIColorThemeDlg;

// "Color Theme": edits a copy of one default shape style and its name; the
// caller copies both back after OK.
class CHMIColorThemeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIColorThemeDlg(QWidget *parent = nullptr);
    ~CHMIColorThemeDlg() override;

    // The style into the controls; the pickers keep their own choice, the
    // spin boxes show the values.
    void UpdateData();
    // The controls back into the style and the name.
    void Save();

    QString m_strName = QStringLiteral("Theme");
    CGVPShapeDefaultStyle m_style;

    // Start and end arrow of an arrow code of the arrow picker.
    static void ArrowPair(int code, int &start, int &end);

public slots:
    void lineWidthChanged(int width);
    void lineWidth2Changed(int width);
    void lineTypeChanged(int style);
    void fillTypeChanged(int type);
    void arrowTypeChanged(int code);
    void arrowTypeChanged2(int code);
    void on_checkBold_clicked();
    void on_checkItalic_clicked();

private:
    std::unique_ptr<Ui_CHMIColorThemeDlg> ui;
    // What UpdateData showed, to tell a user's change from an untouched box.
    bool m_bBoldShown = false;
    QString m_strFontShown;
};
