// The program layer that opens account books from locators and runs the
// login loop. "LITE:<file>" opens an SQLite book (a plain file path, as the
// command line gives it, too); "SRV:<server>[,<port>][|<database>]" a SQL
// Server book through ODBC, after the maker's web service resolved a
// registered book name (".orvik") to an address.
#pragma once

#include "data/AdoProgram.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcDataConn.h"
#include "data/SrvLocator.h"

class TSrvProgram : public TAdoProgram {
public:
    // The login loop: at most three failed tries.
    HResult Login(Ref<IAccountBookInfoElement>& book, Ref<IInterface>& loggedBook, Ref<IInterface>& account,
                  QString& userName) override;

    static constexpr int MaxLoginTries = 3;

    // The options dialog with the default book's server address; answers 0.
    HResult ShowOptions() override;

    // How long opening a "SRV:" book waits for the server.
    void SetConnectTimeoutMs(int ms) { connectTimeoutMs_ = ms; }
    // The connection description of the server book `locator` names, at
    // `where` (its address resolved): the program's SQL login, or the one
    // the machine's settings give the book (TSrvBookLogin).
    TMsSqlTunnelBuilder TunnelFor(const QString& locator, const TSrvLocator& where);
    // An open connection to the server book `where` names, made with the
    // login of TunnelFor through FreeTDS; null with `why` when none could
    // be made.
    virtual Ref<ISqlDataConn> ConnectWithTimeout(const QString& locator, const TSrvLocator& where,
                                                 IProgressTaskCallback* progress, QString& why);

protected:
    Ref<IAccountBookInfoElement> UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>& progress) override;
    // The address the maker's web service gives for a registered book name;
    // false when it gives none. This layer has no web service to ask: the
    // product's program serves it.
    virtual bool ResolveDomainAddress(const QString& name, IProgressTaskCallback* progress, QString& address);

private:
    Ref<IAccountBookInfoElement> OpenServerBook(const QString& locator, const Ref<IProgressTaskCallback>& progress);
    Ref<IAccountBookInfoElement> OpenBookFile(const QString& locator, const Ref<IProgressTaskCallback>& progress);
    // The book on an open connection; null, after telling the user and
    // closing the connection, when its type row is damaged (`damaged` and
    // the reason) or missing (`notABook`).
    Ref<TDbValueAccountBookInfo> WrapConnection(const Ref<ISqlDataConn>& conn, const QString& damaged,
                                                const QString& notABook);

    int connectTimeoutMs_ = TOdbcDataConn::DefaultConnectTimeoutMs;
};
