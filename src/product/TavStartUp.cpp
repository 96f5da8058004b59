/*
 * Takes a run of the program from its command line to a logged-in account book, or to a newly made
 * one. ParseArguments sorts the words into a TStartUpArgs and leaves a problem in its Error field,
 * which CreateBook tests before it touches a file or server. The splash pointer from ShowSplash
 * goes to PostStartUp, which frees the window on the event loop before the main window starts.
 * OpenAndLogin gives out a book only after the version check and the book's own login, and Close
 * undoes that login.
 */
#include "product/TavStartUp.h"

#include <QTimer>

#include "core/SplashWindow.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcDataConn.h"
#include "data/SqliteDataConn.h"
#include "data/SrvBookLogin.h"
#include "data/SrvLocator.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "product/ProductLog.h"
#include "shell/FmMain.h"

QPointer<TFmCopyRight> TTavStartUp::ShowSplash()
{
    auto* splash = new TFmCopyRight;
    // Closing the window also deletes it. The QPointer then turns null, so the later delete in
    // PostStartUp does nothing.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // show() alone leaves the drawing to the event loop; repaint() draws before this function
    // returns.
    splash->repaint();
    return splash;
}

void TTavStartUp::PostStartUp(TFmMain& window, const QStringList& arguments, QPointer<TFmCopyRight> splash,
                              std::function<void()> then)
{
    QPointer<TFmMain> target(&window);
    // A zero timer fires once the event loop has control. With the window as its context, the call
    // is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window, [target, arguments, splash, then]() {
        delete splash.data();
        if (!target)
            return;
        target->HandleStartUp(arguments);
        // The default `then` is an empty function, and calling that would throw.
        if (then)
            then();
    });
}

TStartUpArgs TTavStartUp::ParseArguments(const QStringList& arguments)
{
    TStartUpArgs args;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Takes the next word as the value and moves `i` past it, so the loop does not read it
        // again. For {"--new-book", "a.db", "--name", "Shop"}, `i` goes 0 to 1 and 2 to 3, giving
        // File "a.db" and Name "Shop". `a` still refers to the option, so the message names it.
        auto value = [&](QString& out) {
            if (i + 1 < arguments.size())
                out = arguments[++i];
            else
                args.Error = QStringLiteral("%1 后面缺少参数值").arg(a);
        };
        if (a == QLatin1String("--new-book")) {
            args.NewBook = true;
            value(args.File);
        } else if (a == QLatin1String("--password")) {
            value(args.Password);
        } else if (a == QLatin1String("--name")) {
            value(args.Name);
        } else if (a.startsWith(QLatin1String("--"))) {
            // Parsing goes on after an error, so a later error replaces this text.
            args.Error = QStringLiteral("无法识别的选项 %1(可用的选项: --new-book 文件 [--password 密码] [--name 帐套名称])").arg(a);
        } else if (args.Locator.isEmpty()) {
            args.Locator = a.trimmed();
        }
    }
    // Catches an empty value, as in --new-book "". A value missing altogether has already set
    // Error.
    if (args.NewBook && args.File.isEmpty() && args.Error.isEmpty())
        args.Error = QStringLiteral("--new-book 后面缺少帐套文件名");
    return args;
}

QString TTavStartUp::LocatorOfArgument(IProgram& program, const QString& text)
{
    const QString t = text.trimmed();
    // The tags are looked for anywhere in the text and with exact case. Empty text stays empty,
    // which OpenAndLogin takes as no book chosen yet.
    if (t.isEmpty() || t.contains(QLatin1String("LITE:")) || t.contains(QLatin1String("SRV:")))
        return t;
    return program.FormatUNC(t, 3);
}

// Answers 2 for an unusable command line, 1 when the book could not be made and 0 when it was;
// `message` is set in all three cases.
int TTavStartUp::CreateBook(const TStartUpArgs& args, QString& message)
{
    if (!args.Error.isEmpty()) {
        message = args.Error;
        return 2;
    }
    QString error;
    QString rest;
    bool made = false;
    if (TSrvLocator::TextAfterTag(args.File, rest)) {
        const TSrvLocator where = TSrvLocator::Split(rest, TTav11Program::DefaultDbName());
        TMsSqlTunnelBuilder tunnel{where.Server, where.Port, where.Database, TTav11Program::Title(),
                                   TTav11Program::SqlLoginPassword(), TTav11Program::SqlLoginName(), 0};
        // The tunnel starts with the program's own SQL login, and what is read for this locator is
        // applied to it. This has to come before OpenSqlServer uses the tunnel.
        TSrvBookLogin::Read(TTav11Program::RegistryKeyText(), where, TTav11Program::SqlLoginName(),
                            TTav11Program::SqlLoginPassword())
            .ApplyTo(tunnel);
        auto server = TOdbcDataConn::OpenSqlServer(args.File, tunnel, TOdbcDataConn::DefaultConnectTimeoutMs, nullptr,
                                                   error);
        // Seed runs only on an open connection. An empty name falls back to the data base's name.
        made = server
            && TTavBookCreator::Seed(*server, args.Password, args.Name.isEmpty() ? where.Database : args.Name, &error)
                == S_OK;
    } else if (auto conn = TTavBookCreator::Create(args.File, args.Password, args.Name, &error)) {
        conn->Disconnect();
        made = true;
    }
    if (!made) {
        // The two-argument form of arg() replaces both places in one pass, so a "%2" inside the
        // file name is left alone.
        message = QStringLiteral("不能建立帐套 %1: %2").arg(args.File, error);
        return 1;
    }
    message = QStringLiteral("帐套 %1 已建立;用户 Administrator%2")
                  .arg(args.File, args.Password.isEmpty() ? QStringLiteral(",密码为空(登录后请设置密码)") : QString());
    return 0;
}

Ref<ISqlAccountBookElement> TTavStartUp::OpenAndLogin(IProgram& program, const QString& locator,
                                                      Ref<IAccountElement>& account)
{
    // Cleared first, so that a null book never comes with an account from an earlier call.
    account.reset();
    using TBook = Ref<ISqlAccountBookElement>;
    return Guarded<TBook>(lcProduct(), nullptr, [&]() -> TBook {
        Ref<IAccountBookInfoElement> info;
        if (!locator.isEmpty()) {
            info = program.OpenAccountBook(locator, program.NewProgressCallback());
            if (!info)
                return nullptr;  // the program object told why
            if (!program.IsAccountBookSupported(info)) {
                program.MessageBox(QStringLiteral("账套不能被该程序解析，请使用其他软件登陆"), QStringLiteral("登陆"), MsgBox::IconWarning);
                return nullptr;
            }
        }
        // The options may be missing; the login then starts with an empty user name.
        auto option = program.GetOption();
        QString userName = option ? option->GetLoginUserName() : QString();
        Ref<IInterface> logged, user;
        if (program.Login(info, logged, user, userName) != S_OK)
            return nullptr;
        auto book = query<ISqlAccountBookElement>(logged);
        auto accountElement = query<IAccountElement>(user);
        if (!book || !accountElement)
            return nullptr;
        // The name is stored only after a login that gave both a book and an account, so a failed
        // attempt leaves the remembered one as it was.
        if (option)
            option->SetLoginUserName(userName);
        // An available upgrade takes precedence over a plain version mismatch in the choice of
        // text. In both cases the book is closed and null returned, whichever button is pressed.
        const bool newer = program.IsUpgradeAvailable() || book->MustUpgradeProgram();
        if (newer || !book->IsVersionMatched()) {
            const QString text = newer
                                     ? QStringLiteral("系统有重大更新，请在线升级到新版本以继续使用系统\r\n现在就在线升级!")
                                     : QStringLiteral("帐套文件版本与系统版本不匹配，请在线升级到新版本继续使用系统\r\n现在就在线升级!");
            if (program.MessageBox(text, QStringLiteral("在线升级提示"),
                                   MsgBox::OKCancel | MsgBox::IconInformation) == MsgBox::IdOK)
                program.ShowUpgradeWizard();
            Close(book);
            return nullptr;
        }
        book->Login(accountElement, program.GetMainWindow());
        if (!book->GetAccount()) {
            // The account went (another program deleted or disabled it)
            // between the check of its password and its login.
            program.MessageBox(QStringLiteral("无效的用户名密码"), QStringLiteral("登陆"), MsgBox::IconWarning);
            Close(book);
            return nullptr;
        }
        // Set only on the way to success, together with the returned book.
        account = accountElement;
        return book;
    });
}

void TTavStartUp::Close(const Ref<ISqlAccountBookElement>& book)
{
    if (!book)
        return;
    GuardedRun(lcProduct(), [&] {
        // The login ends before the book's content is unloaded. UnLoad is called only on a
        // TOrvikAccountBookElement; other books are just logged out.
        book->Logout();
        if (auto orvik = std::dynamic_pointer_cast<TOrvikAccountBookElement>(book))
            orvik->UnLoad();
    });
}
