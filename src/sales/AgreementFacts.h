// What the money documents show of a host's customer agreement, read once
// per document: its sale place, customer name, total, pay style, employee,
// prices and the due date current at a given day. A host without an
// agreement gives Exists false and nothing else.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/Interface.h"

struct TAgreementFacts {
    bool Exists = false;
    QUuid SalePlaceIID;
    QString SalePlaceCaption;
    QString CustName;
    QUuid CustIID;
    Currency HostPrice;
    Currency ChargePrice;
    QString PayStyleText;
    QString EmployeeName;
    // The due date current at the day asked; invalid (0) when there is none.
    QDateTime DueDate;

    Currency TotalPrice() const { return HostPrice + ChargePrice; }
    // The facts of `agreement` (an IHostCustAgreementElement), the due date at `at`.
    static TAgreementFacts Read(const Ref<IInterface>& agreement, const QDateTime& at);
};
