/*
 * Turns a locator into an open account book and runs the login dialog on it. A locator goes either
 * to a server, where a registered name is first resolved and the login is looked up, or to an
 * SQLite file, which is upgraded and checked for missing objects. Both ways pass through
 * WrapConnection, which accepts a connection by its type IID. Failures are mostly told to the user
 * where they occur and reach the caller as null. Login works on the book chosen in its dialog and
 * hands out its results after a user was accepted.
 */
#include "data/SrvProgram.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>

#include "core/OrvikDataView.h"
#include "data/AdoMsSqlDataConnBuilder.h"
#include "data/DataLog.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/FmLogin.h"
#include "data/FmOption.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/SqlAccountBookElement.h"
#include "data/SrvBookLogin.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"

Ref<IAccountBookInfoElement> TSrvProgram::UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>& progress)
{
    // The tag counts anywhere in the text, as in TextAfterTag; a locator without it is treated as
    // a file.
    if (locator.contains(QStringLiteral("SRV:")))
        return OpenServerBook(locator, progress);
    return OpenBookFile(locator, progress);
}

bool TSrvProgram::ResolveDomainAddress(const QString& name, IProgressTaskCallback*, QString&)
{
    // With this answer OpenServerBook stops at a registered name with a message; a derived class
    // has to override the method for such names to open.
    qCWarning(lcData()) << "No web service to resolve the account-book name" << name;
    return false;
}

TMsSqlTunnelBuilder TSrvProgram::TunnelFor(const QString& locator, const TSrvLocator& where)
{
    TMsSqlTunnelBuilder tunnel;
    tunnel.Server = where.Server;
    tunnel.Port = where.Port;
    tunnel.Database = where.Database;
    tunnel.ApplicationName = GetTitle();
    tunnel.Mode = 0;
    // The login is kept under the book's address as the user wrote it (a
    // registered name before it is resolved).
    QString rest;
    // Server, port and database of the settings key come from the locator text, so a port added by
    // name resolution is not part of the key. A locator without the tag falls back to `where`.
    const TSrvLocator book = TSrvLocator::TextAfterTag(locator, rest) ? TSrvLocator::Split(rest, Constants().DefaultDbName)
                                                                      : where;
    TSrvBookLogin::Read(GetRegistryKey(), book, Constants().SqlLoginName, Constants().SqlLoginPassword).ApplyTo(tunnel);
    return tunnel;
}

Ref<ISqlDataConn> TSrvProgram::ConnectWithTimeout(const QString& locator, const TSrvLocator& where,
                                                  IProgressTaskCallback* progress, QString& why)
{
    // The locator goes along with the resolved address because TunnelFor looks the login up by it.
    return TAdoMsSqlDataConnBuilder::Open(locator, TunnelFor(locator, where), connectTimeoutMs_, progress, why);
}

Ref<IAccountBookInfoElement> TSrvProgram::OpenServerBook(const QString& locator, const Ref<IProgressTaskCallback>& progress)
{
    const QString title = GetTitle();
    QString rest;
    if (!TSrvLocator::TextAfterTag(locator, rest))
        return nullptr;
    TSrvLocator where = TSrvLocator::Split(rest, Constants().DefaultDbName);
    // Kept in a variable because where.Server is overwritten below, and the later EndTask must
    // still match the BeginTask made for a registered name.
    const bool named = where.IsRegisteredName();
    if (named) {
        if (progress)
            progress->BeginTask(QStringLiteral("帐套"));
        QString address;
        // A blank address counts as a failure even when the call answers true. The progress task
        // is ended before the message box appears.
        if (!ResolveDomainAddress(where.Server, progress.get(), address) || address.trimmed().isEmpty()) {
            if (progress)
                progress->EndTask();
            MessageBox(QStringLiteral("无法解析帐套名称\r\n%1").arg(where.Server), title, MsgBox::IconWarning);
            return nullptr;
        }
        // An answer "<address>,<port>" gives the port when the locator has none.
        const TSrvLocator resolved = TSrvLocator::Split(address, where.Database);
        where.Server = resolved.Server;
        // A port in the locator wins: "x.orvik,1500|Main" answered by "db1,1433" connects to db1
        // on port 1500, while "x.orvik|Main" uses 1433. The database stays "Main" in both cases.
        if (where.Port.isEmpty())
            where.Port = resolved.Port;
    }
    QString why;
    auto conn = ConnectWithTimeout(locator, where, progress.get(), why);
    // Ended before the result is looked at, so success and failure both close the task.
    if (named && progress)
        progress->EndTask();
    if (!conn) {
        // Both texts go in with a single arg call, so a "%2" inside the locator is not taken for a
        // place marker.
        MessageBox(QStringLiteral("无法连接帐套服务器\r\n%1\r\n%2").arg(locator, why), title, MsgBox::IconWarning);
        return nullptr;
    }
    // Another program's data base, or one without the book's tables, is no book.
    return WrapConnection(conn, QStringLiteral("无法打开帐套\r\n") + locator,
                            QStringLiteral("该数据库不是有效的帐套\r\n") + locator);
}

Ref<TDbValueAccountBookInfo> TSrvProgram::WrapConnection(const Ref<ISqlDataConn>& conn, const QString& damaged,
                                                         const QString& notABook)
{
    auto info = std::make_shared<TDbValueAccountBookInfo>(conn);
    QString problem, detail;
    try {
        // A null IID falls through to `notABook` with no detail; a TConversionError leads to
        // `damaged` with its message as the detail. Both then share the closing steps below.
        if (!info->GetTypeIID().isNull())
            return info;
        problem = notABook;
    } catch (const TConversionError& e) {
        // A damaged type row is an error of the book, not a data base of another kind.
        problem = damaged;
        detail = e.Message();
    }
    // The callers return at once on null, so the connection has to be closed here.
    conn->Disconnect();
    MessageBoxWithDetail(problem, detail, GetTitle(), MsgBox::IconWarning);
    return nullptr;
}

Ref<IAccountBookInfoElement> TSrvProgram::OpenBookFile(const QString& locator, const Ref<IProgressTaskCallback>& progress)
{
    const QString title = GetTitle();
    const QString file = TSqliteDataConn::FileOfLocator(locator).trimmed();
    if (file.isEmpty())
        return nullptr;
    // False for a folder as well as for a missing path, so neither reaches OpenBook.
    if (!QFileInfo(file).isFile()) {
        MessageBox(QStringLiteral("帐套文件不存在\r\n%1").arg(file), title, MsgBox::IconWarning);
        return nullptr;
    }
    if (progress)
        progress->BeginTask(QStringLiteral("帐套"));
    QString why;
    // A file that is no book of this program (or of a newer one) is refused
    // before anything is written to it.
    auto conn = TSqliteBookCreator::OpenBook(file, &why);
    if (progress)
        progress->EndTask();
    if (!conn) {
        MessageBoxWithDetail(QStringLiteral("无法打开帐套文件\r\n%1").arg(file), why, title, MsgBox::IconWarning);
        return nullptr;
    }
    auto info = WrapConnection(conn, QStringLiteral("无法打开帐套文件\r\n") + file,
                                 QStringLiteral("该文件不是有效的帐套\r\n") + file);
    // WrapConnection has already told the user and closed the connection.
    if (!info)
        return nullptr;
    // A book of this program gets the schema files added since it was made.
    if (IsAccountBookSupported(info)) {
        if (TSqliteBookCreator::Upgrade(*conn, &why) != S_OK) {
            MessageBoxWithDetail(QStringLiteral("帐套结构升级失败\r\n%1").arg(file), why, title, MsgBox::IconWarning);
            return nullptr;
        }
        // Every table, view and trigger of its schema version must be there:
        // a damaged book is refused now, not at its first list.
        const QStringList missing = TSqliteBookCreator::MissingObjects(*conn);
        if (!missing.isEmpty()) {
            conn->Disconnect();
            MessageBoxWithDetail(QStringLiteral("帐套文件已损坏,缺少%1\r\n%2")
                                     .arg(TSqliteBookCreator::MissingObjectsText(missing), file),
                                 TSqliteBookCreator::MissingObjectsText(missing, static_cast<int>(missing.size())),
                                 title, MsgBox::IconWarning);
            return nullptr;
        }
    }
    // A book of an unsupported type also gets here, without upgrade or object check; Login refuses
    // it with its own message.
    return info;
}

HResult TSrvProgram::ShowOptions()
{
    return Guarded(lcData(), E_FAIL, [&] {
        QString address;
        // Without options, or with a default locator that has no "SRV:" tag, `address` stays empty
        // and the dialog starts blank. Otherwise it holds the whole rest, port and database
        // included.
        if (auto option = GetOption())
            TSrvLocator::TextAfterTag(option->GetDefaultUNC(), address);
        TFmOption dialog(QApplication::activeWindow());
        dialog.SetAddress(address);
        dialog.exec();
        return S_OK;
    });
}

HResult TSrvProgram::Login(Ref<IAccountBookInfoElement>& book, Ref<IInterface>& loggedBook, Ref<IInterface>& account,
                           QString& userName)
{
    // Cleared first, so a cancelled login leaves both null. `book` and `userName` also carry the
    // caller's suggestions in and change only on success.
    loggedBook.reset();
    account.reset();
    auto failed = [&] {
        loggedBook.reset();
        account.reset();
        return E_FAIL;
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        TFmLogin dialog;
        if (book)
            dialog.SetAccountBook(book);
        // A name given by the caller comes first; the one from the options fills in for an empty
        // name.
        dialog.SetUserName(userName.isEmpty() && GetOption() ? GetOption()->GetLoginUserName() : userName);
        dialog.SetOptionsChecked(book != nullptr);
        dialog.ExecuteOptions();
        int failures = 0;
        // Only a refused login counts as a try. A missing or unsupported book shows the same
        // dialog again without raising `failures`, and closing the dialog with another result than
        // 1 leaves the loop.
        while (failures < MaxLoginTries) {
            if (dialog.exec() != 1)
                break;
            auto info = dialog.AccountBook();
            if (!info)
                continue;
            if (!IsAccountBookSupported(info)) {
                MessageBox(QStringLiteral("账套不能被该程序解析，请使用其他软件登陆"), QStringLiteral("登陆"), MsgBox::IconWarning);
                continue;
            }
            auto created = CreateAccountBook(info);
            auto orvik = query<IOrvikAccountBookElement>(created);
            Ref<IAccountElement> user;
            // The created book must offer IOrvikAccountBookElement, LoginUser must answer S_OK and
            // a user must come back. If one of these fails, the try counts as refused, with the
            // same message for each cause.
            if (orvik && orvik->LoginUser(dialog.UserName(), dialog.Password(), user) == S_OK && user) {
                book = info;
                userName = dialog.UserName();
                loggedBook = created;
                account = user;
                return S_OK;
            }
            // A book that was made for this try is not kept.
            if (auto sql = std::dynamic_pointer_cast<TOrvikAccountBookElement>(created))
                sql->UnLoad();
            MessageBox(QStringLiteral("无效的用户名密码"), QStringLiteral("登陆"), MsgBox::IconWarning);
            ++failures;
        }
        // Reached by cancelling or after the third refused try, so S_FALSE does not tell the two
        // apart.
        return S_FALSE;
    });
}
