#ifndef VANTOR_HISTORY_HMIFILTEREDIT_H
#define VANTOR_HISTORY_HMIFILTEREDIT_H

#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>

class QAbstractItemView;

// A filter field above a list: Escape empties it, and the keys that move
// through a list go to its navigation view while the focus stays here.
class CHMIFilterEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CHMIFilterEdit(QWidget *parent = nullptr);

    void setNavigationView(QAbstractItemView *view);
    QAbstractItemView *navigationView() const;
    void setClearOnEscape(bool clear) { m_bClearOnEscape = clear; }
    bool clearOnEscape() const { return m_bClearOnEscape; }

protected:
    bool event(QEvent *event) override;

private:
    QPointer<QAbstractItemView> m_pNavigationView;
    bool m_bClearOnEscape = true;
};

#endif
