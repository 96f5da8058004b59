// The converters that turn a data-base row into an element: every list of a
// kind of basic data or log reads its table, columns and date column from
// its kind's converter and hands each row to it.
#pragma once

#include <QString>
#include <QUuid>

#include "data/SqlCollectionOp.h"

class IMarshalConvert : public virtual IInterface {
public:
    // The element of one row (values in the order of the kind's column
    // list); a non-zero flag asks for the kind's search variant. 0 made.
    virtual HResult CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element) = 0;
};

// The converter of one kind of basic data or log.
class IElementConvert : public virtual IMarshalConvert {
public:
    // The column list of the selects.
    virtual QString GetFieldList() = 0;
    // The table or view the rows come from.
    virtual QString GetTableName() = 0;
    // The date-time column of date ranges, order and monthly counts.
    virtual QString GetDateField() = 0;
    // The kind's caption, the item type name of every list.
    virtual QString GetCaption() = 0;
    // The kind's type GUID: links and the key of the column options.
    virtual QUuid GetTypeIID() = 0;
};
