#include "product/HostCustAgreementInstalments.h"

const TInstalmentLayout& THostCustAgreement_WithReceived_InstalmentElement::Layout()
{
    static const TInstalmentLayout layout{{TInstalmentColumn::Period, TInstalmentColumn::DueDate,
                                           TInstalmentColumn::Amount, TInstalmentColumn::Received,
                                           TInstalmentColumn::Comments},
                                          0x24000000u};
    return layout;
}

std::shared_ptr<TCommInstalmentElement> THostCustAgreement_Normal_InstalmentSet::CreateRow()
{
    return std::make_shared<THostCustAgreement_Normal_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostCustAgreement_WithReceived_InstalmentSet::CreateRow()
{
    return std::make_shared<THostCustAgreement_WithReceived_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostCustAgreement_WithReceived_InstalmentSet::CreateOutOfPeriodRow()
{
    return std::make_shared<THostCustAgreement_Expired_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostCustAgreement_Init_InstalmentSet::CreateRow()
{
    return std::make_shared<THostCustAgreement_Init_InstalmentElement>(Self(), Source());
}
