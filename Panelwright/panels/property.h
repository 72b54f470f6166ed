#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class CGVDrawShape;
class FANY;
class QPropertyModel;
class QStyleOptionViewItem;
class QWidget;

// One row of the property editor: named by its property id in decimal
// ("Root" for the root, "Parent-" and the key id for the shape row).
class Property : public QObject
{
    Q_OBJECT
public:
    Property(const QString &name, CGVDrawShape *shape, QObject *parent);

    CGVDrawShape *Shape() const { return m_pShape; }
    // The object name read as a number, 0 when it is none.
    int Id() const;
    QString EditorHints() const { return m_strHints; }

    // The shape's value for the row's id; a default value without a shape.
    virtual FANY value(int role = 0) const;
    // The text read in the row's current kind, then written.
    virtual void setValueText(const FANY &value);
    // Written in the row's kind (an int for a bool row writes the bool).
    virtual void setPropValue(const FANY &value);
    virtual void setEditorHints(const QString &hints);
    virtual QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option);
    virtual FANY editorData(QWidget *editor);
    virtual bool setEditorData(QWidget *editor, const FANY &value);

public slots:
    void setValue(double value);
    void setValue(int value);
    void setText(const QString &text);

private:
    QPropertyModel *Model() const;

    CGVDrawShape *m_pShape = nullptr;
    QString m_strHints;
};
