// A document whose own row is its kind's declared table (data/KindTable.h):
// the record, the row reader, the insert and the update of that table, the
// select of its own row and how its void differs from the common one.
//
// Every document kind binds its table one way: TKindTableDocument names the
// table as its template argument; a class that several kinds of one record
// share (the two invoices received) derives from TKindTableDocumentOf, and
// each of its kinds declares the table in DeclaredTable, which it cannot
// leave out (the class stays abstract). The registration of a kind's classes
// does not compile for a class bound neither way (RegisterKindClasses), so no
// kind answers a question about its table with a default. A kind whose save
// writes more than its row adds to these statements.
#pragma once

#include <QString>
#include <QVariant>

#include "data/KindTable.h"

// The declared table a document is bound to, as the registry-walking checks see it.
class IKindTableBound {
public:
    virtual ~IKindTableBound() = default;
    virtual TKindTableShape BoundShape() = 0;
    virtual TDocumentVoid BoundVoid() = 0;
};

template <class TBase, class TRecord>
class TKindTableDocumentOf : public TBase, public IKindTableBound {
public:
    TRecord& Record() { return record_; }
    const TRecord& Record() const { return record_; }

    // Null values change nothing; the document fields first, then the record.
    void SetFieldFromRow(int column, const QVariant& value) override
    {
        DeclaredTable().SetFieldFromRow(*this, record_, column, value);
    }
    QString GetInsertSql() override
    {
        auto conn = this->GetDataConn();
        return conn ? DeclaredTable().InsertSql(*conn, *this, record_) : QString();
    }
    // What an edit may change, as the kind's table declares it.
    QString GetUpdateSql() override
    {
        auto conn = this->GetDataConn();
        return conn ? DeclaredTable().UpdateSql(*conn, *this, record_) : QString();
    }
    // A post stores its status through the edit where the table's edit writes it.
    bool UpdateWritesStatus() override { return DeclaredTable().UpdateWritesStatus(); }
    // The document's own row, read back by its IID.
    QString GetSelectSql() override
    {
        auto conn = this->GetDataConn();
        return conn ? DeclaredTable().SelectSql(*conn, this->GetIID()) : QString();
    }
    TDocumentVoid DeclaredVoid() override { return DeclaredTable().Void(); }

    TKindTableShape BoundShape() override { return DeclaredTable().Shape(); }
    TDocumentVoid BoundVoid() override { return DeclaredVoid(); }

protected:
    // The kind's declared table.
    virtual const TKindTable<TRecord>& DeclaredTable() = 0;

    TRecord record_;
};

template <class TBase, class TRecord, const TKindTable<TRecord>& (*Table)()>
class TKindTableDocument : public TKindTableDocumentOf<TBase, TRecord> {
protected:
    const TKindTable<TRecord>& DeclaredTable() final { return Table(); }
};
