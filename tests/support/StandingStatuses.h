// Every status a document row may be stored with, and whether the document
// then stands in the books: posted, rechecked and both halves of a red pair
// stand; a draft and the three voided statuses do not.
#pragma once

#include <QList>

#include "core/BaseElement.h"

struct TStatusStanding {
    int status;
    bool stands;
};

inline const QList<TStatusStanding>& EveryStoredStatus()
{
    static const QList<TStatusStanding> statuses{
        {VoucherStatus::Draft, false},         {VoucherStatus::Posted, true},         {VoucherStatus::Rechecked, true},
        {VoucherStatus::RedSource, true},      {VoucherStatus::RedCopy, true},        {VoucherStatus::InvalidDraft, false},
        {VoucherStatus::InvalidPosted, false}, {VoucherStatus::InvalidRechecked, false},
    };
    return statuses;
}
