#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class CGVDrawShape;
class Ui_CHMIFillColorStateDlg;

// One member of a group and a colour: a colour row of one of the group's
// states, kept as "member,colour".
class CHMIFillColorStateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIFillColorStateDlg(QWidget *parent = nullptr);
    ~CHMIFillColorStateDlg() override;

    // Members to controls (the group's members listed), and back.
    void UpdateData();
    void Save();

    QString m_sValue;
    QString m_sShapeName;
    QString m_sColor = QStringLiteral("ffff00ff");
    QString m_sTitle = QStringLiteral("Color");
    // The group whose states are designed, handed down by the state
    // designer; its members are the choice. Not owned.
    CGVDrawShape *m_pShape = nullptr;

private slots:
    void on_btnColor_clicked();

private:
    std::unique_ptr<Ui_CHMIFillColorStateDlg> ui;
};
