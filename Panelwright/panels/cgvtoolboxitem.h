#pragma once

#include <QtWidgets/QListWidgetItem>

class CGVGroupShape;
class QDataStream;
class QStringList;
template <typename T> class QList;

// One symbol of a toolbox page: an icon, a caption and a group shape of its
// own that holds the symbol's shapes.
class CGVToolBoxItem : public QListWidgetItem
{
public:
    CGVToolBoxItem();
    CGVToolBoxItem(const QIcon &icon, const QString &text);
    ~CGVToolBoxItem() override;
    CGVToolBoxItem(const CGVToolBoxItem &) = delete;
    CGVToolBoxItem &operator=(const CGVToolBoxItem &) = delete;

    // Owned by the symbol.
    CGVGroupShape *GetGroupShape() const { return m_pGroup; }
    // Rebuilds the property indexes of the group and its members.
    void RefreshShape();
    // Type code, caption, description, icon, split flag, then the group's
    // record without type id or inventor.
    virtual void WriteData(QDataStream &s) const;

    // ---- toolbox file record ----
    // Reads a record of WriteData's form into this symbol's empty group. A
    // short or damaged record leaves the stream's status other than Ok.
    virtual void ReadData(QDataStream &s);
    // The text a caption shows: over 10 characters, its first 8 and "..".
    static QString DisplayCaption(const QString &caption);
    // ---- end of toolbox file record ----

    // Every new symbol's picture: a white square with a black frame from
    // (0, 0) to (49, 49) on a transparent 64 x 64 picture.
    static QIcon BlankIcon();

    // ---- caption and display ----
    // Sets the caption; the list shows a caption over 10 characters as its
    // first 8 and "..".
    void SetCaption(const QString &caption);
    // The decoration as an icon; empty when there is none.
    QIcon Icon() const;
    // ---- end of caption and display ----

    QString m_strCaption = QStringLiteral("Caption");
    QString m_strDescription;
    qint32 m_nType = 1000;
    qint32 m_nSplit = 0;

private:
    CGVGroupShape *m_pGroup = nullptr;
};

// A toolbox file: the property table the symbols' records refer to (then
// emptied), the symbol count, each symbol's record, then the five page texts
// (missing ones are written empty).
void WriteToolBoxFile(QDataStream &s, const QList<CGVToolBoxItem *> &items, const QStringList &pageTexts);
