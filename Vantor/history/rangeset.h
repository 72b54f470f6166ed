/*
 * Collects single values into a sorted map of closed ranges that neither overlap nor touch. The
 * map changes only in insert(), which joins a value to the range ending just below it, the range
 * starting just above it, or both.
 */
#ifndef VANTOR_HISTORY_RANGESET_H
#define VANTOR_HISTORY_RANGESET_H

#include <QtCore/QMap>

// Disjoint closed ranges of values, built by inserting single values and
// kept as a map from each range's first value to its last.
template <typename T>
class RangeSet
{
public:
    using Map = QMap<T, T>;
    using const_iterator = typename Map::const_iterator;

    void insert(T value)
    {
        if (m_ranges.isEmpty()) {
            m_ranges.insert(value, value);
            return;
        }
        // With ranges 1-3 and 5-7, inserting 4 puts next at 5 and previous at 1; 5 is erased and 1
        // then ends at 7.
        auto next = m_ranges.lowerBound(value);
        const bool hasPrevious = next != m_ranges.begin();
        auto previous = hasPrevious ? std::prev(next) : m_ranges.end();
        // A value inserted again changes nothing.
        if (hasPrevious && previous.value() >= value)
            return;
        const bool joinsPrevious = hasPrevious && previous.value() == value - 1;
        if (next == m_ranges.end()) {
            if (joinsPrevious)
                previous.value() = value;
            else
                m_ranges.insert(value, value);
            return;
        }
        if (next.key() == value)
            return;
        if (next.key() == value + 1) {
            // Read before the erase, which invalidates next.
            const T last = next.value();
            m_ranges.erase(next);
            if (joinsPrevious)
                previous.value() = last;
            else
                m_ranges.insert(value, last);
            return;
        }
        if (joinsPrevious)
            previous.value() = value;
        else
            m_ranges.insert(value, value);
    }

    bool isEmpty() const { return m_ranges.isEmpty(); }
    // Counts ranges, not values: 1, 2, 3 and 7 give 2.
    int size() const { return m_ranges.size(); }
    const_iterator begin() const { return m_ranges.cbegin(); }
    const_iterator end() const { return m_ranges.cend(); }
    const Map &ranges() const { return m_ranges; }

private:
    Map m_ranges;
};

#endif
