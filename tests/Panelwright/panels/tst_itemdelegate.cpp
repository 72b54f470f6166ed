#include "Panelwright/panels/itemdelegate.h"

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>

// The card painter in a list view, driven by the mouse and judged by the
// view's pixels.
class tst_ItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cardsAreTheirSize();
    void statusDot_data();
    void statusDot();
    void clickSelectsAndFills();
    void hoverTurnsTheOutlineGreen();
    void textsInTheirRows();
    void invalidIndexPaintsNothing();

private:
    QImage grab() const { return m_list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QRect card(int row) const { return m_list->visualItemRect(m_list->item(row)); }

    QListWidget *m_list = nullptr;
};

void tst_ItemDelegate::init()
{
    m_list = new QListWidget;
    m_list->setItemDelegate(new ItemDelegate(m_list));
    // Wrapped, the view keeps each card at its size hint.
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
    const char *names[] = {"Pump", "Valve", ""};
    for (int status = 0; status < 4; ++status) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, status);
        item->setData(Qt::UserRole + 1,
                      QVariant::fromValue(ItemData{QString::fromLatin1(names[status % 3]),
                                                   status == 2 ? QString() : QStringLiteral("second line")}));
    }
    m_list->resize(220, 300);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list));
}

void tst_ItemDelegate::cleanup()
{
    delete m_list;
    m_list = nullptr;
}

void tst_ItemDelegate::cardsAreTheirSize()
{
    for (int row = 0; row < m_list->count(); ++row) {
        QCOMPARE(card(row).size(), QSize(160, 60));
        QCOMPARE(card(row).top(), row * 60);
    }
    // The outline runs along the card's edges, grey while nothing is marked.
    const QImage image = grab();
    const QRect r = card(1);
    QCOMPARE(QColor(image.pixel(r.center().x(), r.top())), QColor(Qt::gray));
    QCOMPARE(QColor(image.pixel(r.left(), r.center().y())), QColor(Qt::gray));
    QCOMPARE(QColor(image.pixel(r.right(), r.center().y())), QColor(Qt::gray));
    QCOMPARE(QColor(image.pixel(r.center().x(), r.bottom())), QColor(Qt::gray));
    // Rounded: the corner point itself stays blank.
    QCOMPARE(QColor(image.pixel(r.topLeft())), QColor(Qt::white));
}

void tst_ItemDelegate::statusDot_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("0 red") << 0 << QColor(Qt::red);
    QTest::newRow("1 blue") << 1 << QColor(Qt::blue);
    QTest::newRow("2 yellow") << 2 << QColor(Qt::yellow);
    // Another status keeps the brush of the outline: none on a card not marked.
    QTest::newRow("3 unfilled") << 3 << QColor(Qt::white);
}

void tst_ItemDelegate::statusDot()
{
    QFETCH(int, row);
    QFETCH(QColor, colour);
    const QImage image = grab();
    const QRect r = card(row);
    const int w = r.right() - r.left();
    // The dot's middle, 10 x 10 at (w - 21, 10).
    QCOMPARE(QColor(image.pixel(r.left() + w - 16, r.top() + 15)), colour);
    // Left of it the card is blank.
    QCOMPARE(QColor(image.pixel(r.left() + w - 24, r.top() + 15)), QColor(Qt::white));
}

void tst_ItemDelegate::clickSelectsAndFills()
{
    const QPoint inside(card(1).right() - 4, card(1).center().y());
    QCOMPARE(QColor(grab().pixel(inside)), QColor(Qt::white));
    QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(m_list->currentRow(), 1);
    const QImage image = grab();
    QCOMPARE(QColor(image.pixel(inside)), QColor(229, 241, 255));
    QCOMPARE(QColor(image.pixel(card(1).center().x(), card(1).top())), QColor(Qt::blue));
    // The card not marked keeps its grey outline and no fill.
    QCOMPARE(QColor(image.pixel(card(0).right() - 4, card(0).center().y())), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(card(0).center().x(), card(0).top())), QColor(Qt::gray));
    // The dot keeps its colour on the marked card.
    QCOMPARE(QColor(image.pixel(card(1).left() + card(1).width() - 17, card(1).top() + 15)), QColor(Qt::blue));
}

void tst_ItemDelegate::hoverTurnsTheOutlineGreen()
{
    QTest::mouseMove(m_list->viewport(), card(2).center());
    QTRY_COMPARE(QColor(grab().pixel(card(2).center().x(), card(2).top())), QColor(Qt::green));
    QCOMPARE(QColor(grab().pixel(card(0).center().x(), card(0).top())), QColor(Qt::gray));
}

void tst_ItemDelegate::textsInTheirRows()
{
    const QImage image = grab();
    // Black ink in the name's rows, grey in the second line's, each row
    // counted apart; the third card has neither text.
    auto ink = [&](int row, int top, int bottom, QRgb colour) {
        const QRect r = card(row);
        int n = 0;
        for (int y = r.top() + top; y < r.top() + bottom; ++y)
            for (int x = r.left() + 10; x < r.right() - 21; ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    const QRgb black = qRgb(0, 0, 0), grey = QColor(Qt::gray).rgb();
    const int h = card(0).bottom() - card(0).top();
    QVERIFY(ink(0, 10, 29, black) > 10);
    QCOMPARE(ink(0, h - 25, h - 6, black), 0);
    QVERIFY(ink(0, h - 25, h - 6, grey) > 10);
    QCOMPARE(ink(2, 10, 29, black), 0);
    QCOMPARE(ink(2, h - 25, h - 6, grey), 0);
}

void tst_ItemDelegate::invalidIndexPaintsNothing()
{
    ItemDelegate delegate;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 60);
    option.state = QStyle::State_Selected;
    QPainter painter(&image);
    delegate.paint(&painter, option, QModelIndex());
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(160, 60));
}

QTEST_MAIN(tst_ItemDelegate)
#include "tst_itemdelegate.moc"
