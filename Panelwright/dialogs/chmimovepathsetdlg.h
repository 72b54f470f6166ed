#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <memory>

struct CHMIMovePathSetForm;

// The shape a move path (or rotation reference) drives and the value range
// that drives it.
class CHMIMovePathSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIMovePathSetDlg(QWidget *parent = nullptr);
    ~CHMIMovePathSetDlg() override;

    void UpdateData();
    void Save();

    double m_dMin = 0;
    double m_dMax = 0;
    // The key ids offered; the linked shape's key id, empty for none.
    QStringList m_listNames;
    QString m_strLinkShape;

private slots:
    void on_comboShapes_currentIndexChanged(int) {}

private:
    std::unique_ptr<CHMIMovePathSetForm> ui;
};
