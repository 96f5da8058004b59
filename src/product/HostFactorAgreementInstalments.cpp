/*
 * Chooses the row classes and columns of three instalment schedules. Each set makes its ordinary
 * rows through CreateRow and the closing row through CreateOutOfPeriodRow, and hands both itself
 * as owner and its own source. The element classes differ in their column layout, their period
 * caption and their answer to IsOutOfPeriod, so a closing row must use the layout of the rows
 * above it.
 */
#include "product/HostFactorAgreementInstalments.h"

#include "core/CellBits.h"

const TInstalmentLayout& THostFactorAgreement_WithReceived_InstalmentElement::Layout()
{
    // Built once and shared by reference, so a row can use it for the rest of the program's run.
    // The order of the columns is the order of the headings listed at the class.
    static const TInstalmentLayout layout{{TInstalmentColumn::Period, TInstalmentColumn::DueDate,
                                           TInstalmentColumn::Amount, TInstalmentColumn::PriceAdjust,
                                           TInstalmentColumn::Paid, TInstalmentColumn::Comments},
                                          CellBit::Money | CellBit::Summed};
    return layout;
}

const TInstalmentLayout& THostFactorAgreement_InitalWithReceived_InstalmentElement::Layout()
{
    // InitialPayment and Financing stand here in place of the single Amount column, which gives
    // seven columns instead of six.
    static const TInstalmentLayout layout{{TInstalmentColumn::Period, TInstalmentColumn::DueDate,
                                           TInstalmentColumn::InitialPayment, TInstalmentColumn::Financing,
                                           TInstalmentColumn::PriceAdjust, TInstalmentColumn::Paid,
                                           TInstalmentColumn::Comments},
                                          CellBit::Money | CellBit::Summed};
    return layout;
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_Normal_InstalmentSet::CreateRow()
{
    return std::make_shared<THostFactorAgreement_Normal_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_Normal_InstalmentSet::CreateOutOfPeriodRow()
{
    // The layout is passed explicitly because the closing row's class defaults to the six columns
    // with price adjustment and payment, while this set's ordinary rows use the plain layout.
    return std::make_shared<THostFactorAgreement_Expired_InstalmentElement>(Self(), Source(),
                                                                            TCommInstalmentElement::PlainLayout());
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_WithReceived_InstalmentSet::CreateRow()
{
    return std::make_shared<THostFactorAgreement_WithReceived_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_WithReceived_InstalmentSet::CreateOutOfPeriodRow()
{
    // No layout argument is needed: the inherited default is the one CreateRow's rows use.
    return std::make_shared<THostFactorAgreement_Expired_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_InitalWithReceived_InstalmentSet::CreateRow()
{
    return std::make_shared<THostFactorAgreement_InitalWithReceived_InstalmentElement>(Self(), Source());
}

std::shared_ptr<TCommInstalmentElement> THostFactorAgreement_InitalWithReceived_InstalmentSet::CreateOutOfPeriodRow()
{
    return std::make_shared<THostFactorAgreement_InitalExpire_InstalmentElement>(Self(), Source());
}
