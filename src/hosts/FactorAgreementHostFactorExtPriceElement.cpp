/*
 * Fills the four price columns from the adjustment, with a blank first cell and an invalid
 * QVariant for an index outside 0 to 3.
 */
#include "hosts/FactorAgreementHostFactorExtPriceElement.h"

#include "platform/TextCut.h"

QVariant TFactorAgreementHostFactorExtPriceElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString();
    case 1: return PriceHeadingName();
    case 2: return QVariant::fromValue(GetSignedAmount());
    case 3: return CutToLength(Record().Summary, 10);
    default: return QVariant();
    }
}
