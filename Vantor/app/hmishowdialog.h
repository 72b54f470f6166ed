#pragma once

#include <QtWidgets/QDialog>

class GraphPage;

// A plain dialog around an empty page widget.
class CHMIShowDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIShowDialog(QWidget *parent = nullptr);
    GraphPage *Page() const { return m_pPage; }

private:
    GraphPage *m_pPage = nullptr;
};
