// A document whose own row is its kind's declared table (data/KindTable.h):
// the record, the row reader, and the insert and the update of that table.
// A kind whose save writes more than its row adds to these statements.
#pragma once

#include <QString>
#include <QVariant>

#include "data/KindTable.h"

template <class TBase, class TRecord, const TKindTable<TRecord>& (*Table)()>
class TKindTableDocument : public TBase {
public:
    TRecord& Record() { return record_; }

    // Null values change nothing; the document fields first, then the record.
    void SetFieldFromRow(int column, const QVariant& value) override
    {
        Table().SetFieldFromRow(*this, record_, column, value);
    }
    QString GetInsertSql() override
    {
        auto conn = this->GetDataConn();
        return conn ? Table().InsertSql(*conn, *this, record_) : QString();
    }
    // What an edit may change, as the kind's table declares it.
    QString GetUpdateSql() override
    {
        auto conn = this->GetDataConn();
        return conn ? Table().UpdateSql(*conn, *this, record_) : QString();
    }
    // A post stores its status through the edit where the table's edit writes it.
    bool UpdateWritesStatus() override { return Table().UpdateWritesStatus(); }

protected:
    TRecord record_;
};
