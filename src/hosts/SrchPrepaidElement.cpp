/*
 * Answers three of the shared document columns for a prepayment and passes on the others.
 */
#include "hosts/SrchPrepaidElement.h"

QVariant TSrchPrepaidElement::GetValue(int index)
{
    switch (index) {
    case 1: {
        auto provider = GetProvider();
        // No provider gives an empty text.
        return provider ? provider->GetProviderName() : QString();
    }
    case 4: return QVariant::fromValue(Record().RemainAmount);
    case 6: return GetTypeName();
    default: return GetListFieldValue(index);
    }
}
