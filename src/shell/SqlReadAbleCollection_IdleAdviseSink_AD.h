// The watch of one list read from an account book: at idle time it asks the
// list's change stamp (a statement whose single value grows when rows are
// added, for example the largest establish time) and, when the stamp grows,
// announces new data: the list is shown again when it is the window's
// current element, otherwise it is read again at its next visit, and a
// notice tells the user. A Null stamp counts as no data yet.
#pragma once

#include "core/IdleQueue.h"

class ISqlDataConn;
class ISqlReadAbleCollection;

class TSqlReadAbleCollection_IdleAdviseSink_AD : public TIdleAdviseSink {
public:
    // Keeps `collection` (an ISqlReadAbleCollection) while the task lives.
    explicit TSqlReadAbleCollection_IdleAdviseSink_AD(const Ref<IInterface>& collection);

    std::uint8_t GetKind() override { return 3; }
    double Stamp() const { return stamp_; }

    // A stamp value as a number: numbers as they are, date-times (also as
    // text) as day numbers; false for Null.
    static bool StampValue(const QVariant& value, double& number);

protected:
    std::int32_t DoIdle(std::int32_t state) override;

private:
    Ref<ISqlDataConn> Connection() const;
    void Announce();

    Ref<IInterface> collection_;
    double stamp_ = 0;
};
