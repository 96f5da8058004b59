/*
 * Chooses the row class for each kind of instalment schedule. Each factory passes the set itself
 * and its source to the new row and returns it as the common base type. Only the set with received
 * money also makes a row for what falls outside the periods.
 */
#include "product/HostCustAgreementInstalments.h"

#include "core/CellBits.h"

const TInstalmentLayout& THostCustAgreement_WithReceived_InstalmentElement::Layout()
{
    // Built once and shared, so the reference handed to each row's constructor stays valid until
    // the program ends.
    static const TInstalmentLayout layout{{TInstalmentColumn::Period, TInstalmentColumn::DueDate,
                                           TInstalmentColumn::Amount, TInstalmentColumn::Received,
                                           TInstalmentColumn::Comments},
                                          CellBit::Money | CellBit::Summed};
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
