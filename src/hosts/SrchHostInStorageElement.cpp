/*
 * Answers three columns itself and leaves the others to the shared host-document code.
 */
#include "hosts/SrchHostInStorageElement.h"

QVariant TSrchHostInStorageElement::GetValue(int index)
{
    switch (index) {
    case 6: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    // An invalid value, not a zero amount.
    case 7: return QVariant();
    case 9: return GetTypeName();
    default: return GetHostColumnValue(index);
    }
}
