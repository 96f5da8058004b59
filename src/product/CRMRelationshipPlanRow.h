// A customer's relationship plan as the documents that name a customer read
// it while the relationship plans themselves are not in the program: one
// row of V_CRMRelationship with its sale place, trade and business contact,
// read once. The plans' own class replaces it once registered.
#pragma once

#include <QString>
#include <QUuid>
#include <memory>

#include "core/Interface.h"
#include "product/HostInterfaces.h"

class ITavAccountBookElement;

class TCRMRelationshipPlanRow : public TInterfacedObject, public virtual ICRMRelationshipElement {
public:
    // The plan of that IID, read now; none when no row has it or the read fails.
    static Ref<ICRMRelationshipElement> Read(const Ref<ITavAccountBookElement>& book, const QUuid& id);

    QUuid GetIID() override { return iid_; }
    QUuid GetSalePlaceIID() override { return salePlace_; }
    QString GetWhatTrade() override { return whatTrade_; }
    // Through the book's look-ups, asked at each call.
    Ref<IInterface> GetSalePlace() override;
    Ref<IInterface> GetBusinessRep() override;

private:
    std::weak_ptr<ITavAccountBookElement> book_;
    QUuid iid_, salePlace_, business_;
    QString whatTrade_;
};
