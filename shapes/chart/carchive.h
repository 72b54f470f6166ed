#pragma once

#include <QtCore/QDataStream>

// A data stream with the direction a record was opened for. Records learn
// the direction from their own storing argument; the flag is for callers.
class CArchive
{
public:
    CArchive(QDataStream& stream, bool storing) : m_rStream(stream), m_bStoring(storing) {}
    QDataStream& GetStream() { return m_rStream; }
    bool IsStoring() const { return m_bStoring; }
    bool IsLoading() const { return !m_bStoring; }

private:
    QDataStream& m_rStream;
    bool m_bStoring;
};
