#include "data/SrvProgram.h"

#include <QApplication>
#include <QFileInfo>

#include "core/AboutBox.h"
#include "core/OrvikDataView.h"
#include "data/DataLog.h"
#include "data/DbValueAccountBookInfo.h"
#include "data/FmLogin.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"

Ref<IAccountBookInfoElement> TSrvProgram::UNCToInfoElement(const QString& locator, const Ref<IProgressTaskCallback>& progress)
{
    const QString title = GetTitle();
    if (locator.contains(QStringLiteral("SRV:"))) {
        MessageBox(QStringLiteral("本程序尚不能连接SQL Server帐套\r\n%1").arg(locator), title, 48);
        return nullptr;
    }
    const QString file = TSqliteDataConn::FileOfLocator(locator).trimmed();
    if (file.isEmpty())
        return nullptr;
    if (!QFileInfo(file).isFile()) {
        MessageBox(QStringLiteral("帐套文件不存在\r\n%1").arg(file), title, 48);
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
        MessageBoxWithDetail(QStringLiteral("无法打开帐套文件\r\n%1").arg(file), why, title, 48);
        return nullptr;
    }
    auto info = std::make_shared<TDbValueAccountBookInfo>(conn);
    QUuid type;
    try {
        type = info->GetTypeIID();
    } catch (const TConversionError& e) {
        // A damaged type row is an error of the book, not a file of another kind.
        conn->Disconnect();
        MessageBoxWithDetail(QStringLiteral("无法打开帐套文件\r\n%1").arg(file), e.Message(), title, 48);
        return nullptr;
    }
    if (type.isNull()) {
        conn->Disconnect();
        MessageBox(QStringLiteral("该文件不是有效的帐套\r\n%1").arg(file), title, 48);
        return nullptr;
    }
    // A book of this program gets the schema files added since it was made.
    if (IsAccountBookSupported(info) && TSqliteBookCreator::Upgrade(*conn, &why) != S_OK) {
        MessageBoxWithDetail(QStringLiteral("帐套结构升级失败\r\n%1").arg(file), why, title, 48);
        return nullptr;
    }
    return info;
}

HResult TSrvProgram::ShowAbout()
{
    try {
        TFmAbout about(QApplication::activeWindow());
        about.exec();
        return S_OK;
    } catch (...) {
        LogCaughtException(lcData(), "TSrvProgram::ShowAbout");
        return E_FAIL;
    }
}

HResult TSrvProgram::Login(Ref<IAccountBookInfoElement>& book, Ref<IInterface>& loggedBook, Ref<IInterface>& account,
                           QString& userName)
{
    loggedBook.reset();
    account.reset();
    try {
        TFmLogin dialog;
        if (book)
            dialog.SetAccountBook(book);
        dialog.SetUserName(userName.isEmpty() && GetOption() ? GetOption()->GetLoginUserName() : userName);
        dialog.SetOptionsChecked(book != nullptr);
        dialog.ExecuteOptions();
        int failures = 0;
        while (failures < MaxLoginTries) {
            if (dialog.exec() != 1)
                break;
            auto info = dialog.AccountBook();
            if (!info)
                continue;
            if (!IsAccountBookSupported(info)) {
                MessageBox(QStringLiteral("账套不能被该程序解析，请使用其他软件登陆"), QStringLiteral("登陆"), 48);
                continue;
            }
            auto created = CreateAccountBook(info);
            auto orvik = query<IOrvikAccountBookElement>(created);
            Ref<IAccountElement> user;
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
            MessageBox(QStringLiteral("无效的用户名密码"), QStringLiteral("登陆"), 48);
            ++failures;
        }
    } catch (...) {
        LogCaughtException(lcData(), "TSrvProgram::Login");
        loggedBook.reset();
        account.reset();
        return E_FAIL;
    }
    return S_FALSE;
}
