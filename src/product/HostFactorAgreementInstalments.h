// The schedules of a provider agreement: its instalments (the first period
// is the down payment, "首付款"), the same with the price adjustments and
// payments of the agreement's host per period, and the initial payment with
// its financing. Their HTML forms end with a row ("期外") of what the host
// was charged and paid after the last period.
#pragma once

#include "product/CommInstalmentSet.h"

class THostFactorAgreement_Normal_InstalmentElement : public TCommInstalmentElement {
public:
    THostFactorAgreement_Normal_InstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                                  const TInstalmentSource& source,
                                                  const TInstalmentLayout& layout = PlainLayout())
        : TCommInstalmentElement(owner, source, layout)
    {
    }

protected:
    QString PeriodCaption(int index) const override { return LeadCaption(index, QStringLiteral("首付款")); }
};

// "期数", "截至付款日", "金额", "调价", "付款", "备注".
class THostFactorAgreement_WithReceived_InstalmentElement : public THostFactorAgreement_Normal_InstalmentElement {
public:
    static const TInstalmentLayout& Layout();
    THostFactorAgreement_WithReceived_InstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                                        const TInstalmentSource& source,
                                                        const TInstalmentLayout& layout = Layout())
        : THostFactorAgreement_Normal_InstalmentElement(owner, source, layout)
    {
    }
};

// The row after the last period, in the columns of its schedule.
class THostFactorAgreement_Expired_InstalmentElement : public THostFactorAgreement_WithReceived_InstalmentElement {
public:
    using THostFactorAgreement_WithReceived_InstalmentElement::THostFactorAgreement_WithReceived_InstalmentElement;

protected:
    bool IsOutOfPeriod() const override { return true; }
};

// "期数", "截至付款日", "首付款", "融资款", "调价", "付款", "备注"; periods
// captioned "第1期" on.
class THostFactorAgreement_InitalWithReceived_InstalmentElement : public TCommInstalmentElement {
public:
    static const TInstalmentLayout& Layout();
    THostFactorAgreement_InitalWithReceived_InstalmentElement(const std::shared_ptr<TCommInstalmentSet>& owner,
                                                              const TInstalmentSource& source)
        : TCommInstalmentElement(owner, source, Layout())
    {
    }
};

class THostFactorAgreement_InitalExpire_InstalmentElement
    : public THostFactorAgreement_InitalWithReceived_InstalmentElement {
public:
    using THostFactorAgreement_InitalWithReceived_InstalmentElement::
        THostFactorAgreement_InitalWithReceived_InstalmentElement;

protected:
    bool IsOutOfPeriod() const override { return true; }
};

class THostFactorAgreement_Normal_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;

protected:
    std::shared_ptr<TCommInstalmentElement> CreateOutOfPeriodRow() override;
};

class THostFactorAgreement_WithReceived_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;

protected:
    std::shared_ptr<TCommInstalmentElement> CreateOutOfPeriodRow() override;
};

class THostFactorAgreement_InitalWithReceived_InstalmentSet : public TCommInstalmentSet {
public:
    std::shared_ptr<TCommInstalmentElement> CreateRow() override;

protected:
    std::shared_ptr<TCommInstalmentElement> CreateOutOfPeriodRow() override;
};
