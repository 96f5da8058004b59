// What the fund voucher forms read of the book: the customer of a host's
// live agreement, which the host check takes as the counterpart.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"

class ISqlDataConn;

class TJournalAccountChoices {
public:
    // The customer of the host's newest posted or rechecked agreement; the null GUID without one.
    static QUuid AgreementCust(const Ref<ISqlDataConn>& conn, const QUuid& host);
};
