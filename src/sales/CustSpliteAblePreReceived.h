// One customer's pre-received money still to be split ("<name> 待分解的客户预收款单"),
// with the customer's navigation bar: "客户维护", "预收余额", "总账", "应收明细".
#pragma once

#include "core/ViewElement.h"
#include "product/OrganInterfaces.h"
#include "sales/SpliteAblePreReceived.h"

class TCustSpliteAblePreReceived : public TSpliteAblePreReceived, public virtual IViewElement2 {
public:
    static const QUuid CustListIID;

    explicit TCustSpliteAblePreReceived(const Ref<ICustElement>& cust);

    QString GetCaption() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
    // The ledger and the receivables are offered when the customer's plan is
    // in the user's sale places, or, without a plan, to users of the agreements.
    bool MayShowCustomer();

protected:
    QString Where() override;

private:
    Ref<ICustElement> cust_;
};
