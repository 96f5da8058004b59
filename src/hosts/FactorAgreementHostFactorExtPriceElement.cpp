#include "hosts/FactorAgreementHostFactorExtPriceElement.h"

QVariant TFactorAgreementHostFactorExtPriceElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString();
    case 1: return PriceHeadingName();
    case 2: return QVariant::fromValue(GetSignedAmount());
    case 3: return Record().Summary.left(10);
    default: return QVariant();
    }
}
