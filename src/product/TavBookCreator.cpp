/*
 * Writes the rows that turn an empty data base into an account book of the product. Create does it
 * for a new SQLite file, handing the product's rows to the framework's creator as a completion
 * step; Seed does it for an existing connection, joining the framework's and the product's rows
 * into one batch. Both take those product rows from ProductRowsSql, and both turn exceptions into
 * a failure result with an error text.
 */
#include "product/TavBookCreator.h"

#include <QFileInfo>

#include "core/MD5.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "data/AccountBookInfo.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/VarFiled.h"
#include "data/SqliteBookCreator.h"
#include "product/MyCompanyElement.h"
#include "product/ProductLog.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavAuthority.h"
#include "data/WriteGate.h"

Ref<TSqliteDataConn> TTavBookCreator::Create(const QString& file, const QString& adminPassword, const QString& name,
                                             QString* error)
{
    try {
        // completeBaseName drops only the last suffix: "north.2024.db" gives the name
        // "north.2024".
        const QString bookName = name.isEmpty() ? QFileInfo(file).completeBaseName() : name;
        TSqliteBookSeed seed;
        seed.TypeIID = TTav11Program::AccountBookTypeIID;
        seed.BookName = bookName;
        seed.VersionIID = TTavAccountBookElement::DataBaseVersionIID;
        seed.VersionText = TTav11Program::VersionText();
        // The own company and the administrator go in before the book takes
        // its name: a book under the name can always be logged into.
        auto completion = [&](TSqliteDataConn& conn, QString* why) -> HResult {
            // The lambda holds references to this call's locals and parameters, so it may run only
            // while TSqliteBookCreator::Create is still executing.
            if (conn.ExecuteBatch(ProductRowsSql(conn, adminPassword, bookName)) == S_OK)
                return S_OK;
            if (why)
                *why = conn.GetLastError();
            return E_FAIL;
        };
        auto conn = TSqliteBookCreator::Create(file, seed, error, completion);
        return conn;
    } catch (...) {
        // Whatever was thrown goes to the log, while the caller gets only a general text and a
        // null connection.
        LogCaughtException(lcProduct());
        if (error)
            *error = QStringLiteral("the book could not be made");
        return nullptr;
    }
}

// Only builds SQL and executes nothing. The first statement is an update, which changes nothing
// and reports no error if the identity row is absent, so the framework's seed rows must be written
// before these.
QString TTavBookCreator::ProductRowsSql(ISqlDataConn& conn, const QString& adminPassword, const QString& name)
{
    auto company = std::make_shared<TMyCompanyElement>();
    company->SetField(TMyCompanyElement::CompanyName, name);
    // Both values go into a single arg call, which fills the places in one pass; a "%1" inside the
    // company's XML is therefore left as it is. %1 is the row's GUID although it stands second in
    // the text.
    const QString companySql = QStringLiteral("update DbValue set XmlValue=%2 where IID=%1;")
                                   .arg(conn.GuidToSql(DbValueRows::BookIdentity()), conn.QuotedStr(company->ToXml()));
    // Columns and values are matched by position, so the two lists must be changed together. The
    // password goes in only as its MD5 text, and AuthorityXML receives the full grant, built from
    // the catalogue at this moment.
    const QString adminSql = conn.InsertSql(
        QStringLiteral("Audit"),
        {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("NikeName"), QStringLiteral("MD5PassWrd"),
         QStringLiteral("Status"), QStringLiteral("AuthorityXML"), QStringLiteral("ARangeSet"),
         QStringLiteral("ARangeXML"), QStringLiteral("Comments")},
        {conn.GuidToSql(TTavAccountElement::AdministratorIID), conn.QuotedStr(QStringLiteral("Administrator")),
         conn.QuotedStr(QStringLiteral("系统管理员")), conn.QuotedStr(MD5OfText(adminPassword)), QStringLiteral("0"),
         conn.QuotedStr(FullTavAuthorityXml()), QStringLiteral("0"), conn.QuotedStr(QString()),
         conn.QuotedStr(QStringLiteral("Administrator"))});
    return conn.JoinSql({companySql, adminSql});
}

HResult TTavBookCreator::Seed(ISqlDataConn& conn, const QString& adminPassword, const QString& name, QString* error)
{
    // Gives every failure the same form: the text goes to `error` if the caller passed one, and
    // the result is E_FAIL.
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return E_FAIL;
    };
    try {
        QVariant rows;
        // The count itself is not used; the query only shows whether DbValue can be read, before
        // the next check relies on it.
        if (conn.QueryScalar(QStringLiteral("select count(*) from DbValue"), rows) != S_OK)
            return refuse(QStringLiteral("the data base has no book tables (apply the schema script first): %1")
                              .arg(conn.GetLastError()));
        // A non-null type GUID marks an existing book, which must not be overwritten.
        if (!DbValueGuid(conn.QueryValue(TDbValueAccountBookInfo::TypeSql(conn))).isNull())
            return refuse(QStringLiteral("the data base holds a book already"));
        TSqliteBookSeed seed;
        seed.TypeIID = TTav11Program::AccountBookTypeIID;
        seed.BookName = name;
        seed.VersionIID = TTavAccountBookElement::DataBaseVersionIID;
        seed.VersionText = TTav11Program::VersionText();
        // SeedSql stands first because ProductRowsSql updates a row instead of inserting it.
        const QString sql = conn.JoinSql(
            {TSqliteBookCreator::SeedSql(conn, seed, NewGUID()), ProductRowsSql(conn, adminPassword, name)});
        // Must stay a named variable: the scope lasts until the end of the try block and so covers
        // the batch below.
        TBookkeepingScope creating(conn, TBookkeeping::BookCreation);
        if (conn.ExecuteBatch(sql) != S_OK)
            return refuse(conn.GetLastError());
        return S_OK;
    } catch (const TConversionError& e) {
        // Caught ahead of the general handler so that the caller sees the conversion's own
        // message.
        return refuse(e.Message());
    } catch (...) {
        LogCaughtException(lcProduct());
        return refuse(QStringLiteral("the book could not be made"));
    }
}
