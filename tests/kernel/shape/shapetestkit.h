/*
 * Provides recording listeners, user data with preset answers and a pair of stream helpers. The
 * recorders append to public lists in call order, so a test acts on a shape and then compares the
 * lists. They never empty those lists themselves, so a test that checks in stages clears them in
 * between. The two stream helpers mirror each other: the bytes one returns are what the other
 * consumes.
 */
#pragma once

#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjusercall.h"
#include "kernel/shape/gvpobjuserdata.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QList>
#include <QtTest/QtTest>

// Test doubles and helpers shared by the shape tests.

struct UserCallRecord
{
    // Only the address is kept, so it can be compared but not followed once the shape is gone.
    const CGVDrawShape* pShape;
    int nKind;
    GVPRect rcOld;
};

// Records every change it is told of.
class RecordingUserCall : public GVPObjUserCall
{
public:
    void Changed(const CGVDrawShape& shape, GVPUserCallType kind, const GVPRect& oldBound) override
    {
        calls.append(UserCallRecord{ &shape, int(kind), oldBound });
    }
    QList<int> kinds() const
    {
        QList<int> out;
        for (const UserCallRecord& c : calls)
            out << c.nKind;
        return out;
    }
    QList<UserCallRecord> calls;
};

// Records the kind and repaint flag of every object hint it hears.
class HintRecorder : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        // The cast below is valid only after this check; hints of other types go unrecorded.
        if (hint.IsA(&CGVHint::CreateType)) {
            const auto& h = static_cast<const CGVHint&>(hint);
            kinds << h.m_nKind;
            repaint << h.m_bNeedRepaint;
        }
    }
    QList<int> kinds;
    QList<int> repaint;
};

// User data with a chosen macro answer; counts its calls.
class TestUserData : public GVPObjUserData
{
public:
    TestUserData(int macro, int tag, bool copyable = true)
        : GVPObjUserData(100, 7)
        , nMacro(macro)
        , nTag(tag)
        , bCopyable(copyable)
    {
    }
    GVPObjUserData* Clone(CGVDrawShape*) const override
    {
        // A clone starts with nAfterRead at 0, since the constructor does not carry the count
        // over.
        return bCopyable ? new TestUserData(nMacro, nTag, bCopyable) : nullptr;
    }
    void AfterRead() override { ++nAfterRead; }
    int HasMacro(const CGVDrawShape*) const override { return nMacro; }
    // The offset tells this answer from DoMacro's: tag 3 gives 43 here and 3 there.
    int GetMacroPointer(const GVPObjMacroHitRec&, const CGVDrawShape*) const override { return 40 + nTag; }
    int DoMacro(const GVPObjMacroHitRec&, CGVDrawShape*) override { return nTag; }
    QString GetMacroPopupComment(const GVPObjMacroHitRec&, const CGVDrawShape*) const override
    {
        return QStringLiteral("data %1").arg(nTag);
    }
    int nMacro;
    int nTag;
    bool bCopyable;
    int nAfterRead = 0;
};

inline QByteArray recordOf(CGVDrawShape& shape)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << shape;
    return bytes;
}

inline void readRecord(CGVDrawShape& shape, const QByteArray& bytes)
{
    QDataStream in(bytes);
    in >> shape;
    // A failed check returns from this helper only, and the calling test runs on.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
}
