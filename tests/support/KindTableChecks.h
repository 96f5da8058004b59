// What the tests of the declared kind tables share: a book on a recording
// connection, a document of a kind with its common columns filled, the
// registry's view and field list, and a row read by field names.
#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqlDataConn.h"
#include "product/TavAccountBookElement.h"
#include "product/TavDatabaseModel.h"
#include "support/RecordingConn.h"

class TKindTableBook : public TTavAccountBookElement {};

// A new document of kind T on `book`: the number, an IID, the comments (give
// them a quote to see it escaped), the date and the status.
template <class T, class TBook>
std::shared_ptr<T> NewKindDocument(const std::shared_ptr<TBook>& book, const QString& sn, const QString& comments,
                                   const QDateTime& date, int status)
{
    auto document = std::make_shared<T>();
    document->SetAccountBook(book);
    document->InitNew();
    document->SetSN(sn);
    document->SetIID(NewGUID());
    document->Prem().Comments = comments;
    document->Prem().VrDate = date;
    document->Prem().Status = status;
    return document;
}
// The same with a number and comments that both hold a quote, as a draft.
template <class T, class TBook>
std::shared_ptr<T> NewKindDocument(const std::shared_ptr<TBook>& book, const QDateTime& date)
{
    return NewKindDocument<T>(book, QStringLiteral("SK-0'1"), QStringLiteral("备注'一"), date, 0);
}

// A declared kind's registry row: its view and field list as the registry
// held them written out before (blanks kept).
struct TKindFieldListCase {
    QUuid kind;
    const char* view;
    const char* fields;
};

template <class TCases>
void ExpectRegistryFieldLists(const TCases& cases)
{
    auto model = std::make_shared<TTavDatabaseModel>();
    for (const TKindFieldListCase& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(model->GetViewName(c.kind), QLatin1String(c.view));
        EXPECT_EQ(model->GetFieldList(c.kind).toStdString(), c.fields);
    }
}
inline void ExpectRegistryFieldLists(std::initializer_list<TKindFieldListCase> cases)
{
    ExpectRegistryFieldLists<std::initializer_list<TKindFieldListCase>>(cases);
}

// A row of `fieldList` given by field names, read into `document` column by column.
template <class TDocument>
void ReadRowByNames(TDocument& document, const QString& fieldList, const QList<QPair<const char*, QVariant>>& row)
{
    const QStringList fields = fieldList.split(QLatin1Char(','));
    for (const auto& [name, value] : row) {
        const int column = fields.indexOf(QLatin1String(name));
        ASSERT_GE(column, 0) << name;
        document.SetFieldFromRow(column, value);
    }
}
