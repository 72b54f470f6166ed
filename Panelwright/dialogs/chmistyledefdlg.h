#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class CGVPShapeDefaultStyle;

// "Style Setting": edits the designer's default shape styles in place.
class CHMIStyleDefDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIStyleDefDlg(QWidget *parent = nullptr);

    // The list the dialog shows and edits; the caller keeps it.
    void UpdateData(QList<CGVPShapeDefaultStyle *> *styles) { m_pStyles = styles; }
    QList<CGVPShapeDefaultStyle *> *Styles() const { return m_pStyles; }

private:
    QList<CGVPShapeDefaultStyle *> *m_pStyles = nullptr;
};
