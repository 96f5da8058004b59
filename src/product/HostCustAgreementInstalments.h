// The schedules of a customer agreement: its instalment terms (the first
// period is the down payment, "首付款"), the same with the money received
// for the agreement's host per period, and the head-money schedule of the
// low down-payment styles ("头金"). The HTML form of the terms with money
// received ends with a row ("期外") of what came in after the last period.
#pragma once

#include "product/CommInstalmentSet.h"

class THostCustAgreement_Normal_InstalmentElement : public TCommInstalmentElement {
public:
    THostCustAgreement_Normal_InstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                                const TInstalmentSource& source,
                                                const TInstalmentLayout& layout = PlainLayout())
        : TCommInstalmentElement(owner, source, layout)
    {
    }

protected:
    QString PeriodCaption(int index) const override { return LeadCaption(index, QStringLiteral("首付款")); }
};

// "期数", "截至付款日", "金额", "收款", "备注".
class THostCustAgreement_WithReceived_InstalmentElement : public THostCustAgreement_Normal_InstalmentElement {
public:
    static const TInstalmentLayout& Layout();
    THostCustAgreement_WithReceived_InstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                                      const TInstalmentSource& source)
        : THostCustAgreement_Normal_InstalmentElement(owner, source, Layout())
    {
    }
};

class THostCustAgreement_Expired_InstalmentElement : public THostCustAgreement_WithReceived_InstalmentElement {
public:
    using THostCustAgreement_WithReceived_InstalmentElement::THostCustAgreement_WithReceived_InstalmentElement;

protected:
    bool IsOutOfPeriod() const override { return true; }
};

class THostCustAgreement_Init_InstalmentElement : public TCommInstalmentElement {
public:
    using TCommInstalmentElement::TCommInstalmentElement;

protected:
    QString PeriodCaption(int index) const override { return LeadCaption(index, QStringLiteral("头金")); }
};

class THostCustAgreement_Normal_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;
};

class THostCustAgreement_WithReceived_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;

protected:
    std::shared_ptr<TCommInstalmentElement> CreateOutOfPeriodRow() override;
};

class THostCustAgreement_Init_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;
};
