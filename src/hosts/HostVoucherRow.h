// One column of a row read from a host document kind's view: 0 the IID,
// 1 to 6 the common document fields, from 7 on the kind's own record (by
// its index after the common columns, or by the row column for the records
// that take only that).
#pragma once

#include <QVariant>

#include "core/OrvikDataView.h"

template <class TDocument, class TRecord>
void SetHostVoucherRowField(TDocument& document, TRecord& record, int column, const QVariant& value)
{
    if (value.isNull())
        return;
    if (column == 0)
        document.SetIID(FieldValue::ToGuid(value));
    else if (column <= 6)
        SetVoucherPremField(document.Prem(), column, value);
    else if constexpr (requires { record.SetValue(column - 7, value); })
        record.SetValue(column - 7, value);
    else
        record.SetRowColumn(column, value);
}
