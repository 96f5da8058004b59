/*
 * Answers three columns itself, the company straight from the record, and passes on the others.
 */
#include "hosts/SrchHostMoveStorageElement.h"

QVariant TSrchHostMoveStorageElement::GetValue(int index)
{
    switch (index) {
    case 6: return Record().ToLocation;
    case 7: return QVariant();
    case 9: return GetTypeName();
    default: return GetHostColumnValue(index);
    }
}
