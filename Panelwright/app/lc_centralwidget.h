#pragma once

#include <QtWidgets/QFrame>

class QMdiArea;

// The main window's central widget: a sunken frame around the
// multiple-document area of the page windows.
class LC_CentralWidget : public QFrame
{
    Q_OBJECT
public:
    explicit LC_CentralWidget(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_pMdiArea; }

private:
    QMdiArea *m_pMdiArea = nullptr;
};
