#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>

class GraphPage;
struct GVP_WARNINGDATA;
struct tagEventData;

// The runtime's one list of open page widgets, in the order they opened.
// GUI thread only.
class GraphPageManager : public QObject
{
    Q_OBJECT
public:
    static GraphPageManager *getInstance();
    // Deletes every listed page; the manager stays.
    static void releaseInstance();

    void addGraphPage(GraphPage *page);
    void removeGraphPage(GraphPage *page);
    int getIndexByGraphPage(GraphPage *page) const;
    QList<GraphPage *> getGraphPageList() const { return graphPageList_; }
    // Exact, case-sensitive match of the page id.
    GraphPage *getGraphPageById(const QString &id) const;

    void UpdateAllPages();
    void UpdateAlarmPages(const GVP_WARNINGDATA &alarm);
    void UpdateEventPages(const tagEventData &event);
    void HideAllNeeds();
    void HideAllFocus(const QString &fileName);

private:
    GraphPageManager() = default;
    template <typename Test>
    void HideMarked(Test test);

    static GraphPageManager *instance_;
    static QList<GraphPage *> graphPageList_;
};
