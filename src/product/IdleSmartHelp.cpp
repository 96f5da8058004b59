/*
 * Waits in idle time until a user is logged in, then warns about the password if the account's
 * check calls for it. DoIdle is a state machine: each call does one small step and returns the
 * next state, with -1 when there is no program or the state is unknown. States 0 and 1 make up the
 * delay, 2 waits for the login, 3 calls Remind, and 4 to 6 finish and rest through pacing_.
 */
#include "product/IdleSmartHelp.h"

#include <QtDebug>

#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/SqlAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/ProductLog.h"

TIdleSmartHelp::TIdleSmartHelp(IInterface* program, int delayMs, bool oneShot)
    : TIdleAdviseSink(program), pacing_(delayMs, oneShot)
{
}

QString TIdleSmartHelp::GetCaption()
{
    static const QStringList captions{QStringLiteral("设置时延"), QStringLiteral("设置时延"),
                                      QStringLiteral("检查是否有默认帐套信息"),
                                      QStringLiteral("检查登录用户名是否需要更改密码")};
    return StepCaption(captions, QStringLiteral("退出"));
}

Ref<ITavAccountElement> TIdleSmartHelp::LoggedInUser(IProgram& program)
{
    auto window = query<IAccountBookWindow>(program.GetMainWindow());
    // A missing window, book or account each ends in null, which callers take as nobody logged in.
    auto book = window ? window->GetAccountBook() : nullptr;
    return query<ITavAccountElement>(book ? book->GetAccount() : nullptr);
}

std::int32_t TIdleSmartHelp::DoIdle(std::int32_t state)
{
    const std::uint32_t now = IdleTick();
    auto program = ControllerProgram();
    if (!program)
        return -1;
    switch (state) {
    case 0:
        pacing_.StartWait(now);
        return 1;
    case 1:
        return pacing_.WaitOver(now) ? 2 : 1;
    case 2:
        // State 2 repeats for as long as nobody is logged in, so the reminder is not used up
        // before there is a user to check.
        return LoggedInUser(*program) ? 3 : 2;
    case 3:
        Remind();
        // The step moves on whether or not Remind showed a notice.
        return 4;
    case 4:
        pacing_.Finish(now);
        return 5;
    case 5:
        return 6;
    case 6:
        return pacing_.Rest(now, 0, 6);
    default:
        return -1;
    }
}

void TIdleSmartHelp::Remind()
{
    auto program = ControllerProgram();
    if (!program)
        return;
    auto window = query<IAccountBookWindow>(program->GetMainWindow());
    auto book = query<ISqlAccountBookElement>(window ? window->GetAccountBook() : nullptr);
    auto conn = book ? book->GetDataConn() : nullptr;
    auto user = LoggedInUser(*program);
    if (!conn || !conn->IsAvailable() || !user)
        return;
    QString reason;
    // True is the result that leads to the warning, and reason then supplies its wording; false
    // ends quietly.
    if (!user->CheckPasswordSafe(reason))
        return;
    TMSNMSG notice;
    notice.Kind = NoticeKind::Warning;
    notice.Title = QStringLiteral("砚舟消息: 密码安全提醒");
    notice.Text = DisplayText(QStringLiteral("尊敬的 %1 :\r\n\r\n您%2 \r\n为保障您系统安全,请及时修改密码")
                                  .arg(user->GetDisplayName(), reason));
    notice.LinkCount = 1;
    notice.Links[0].Caption = QStringLiteral("更改密码");
    // The click walks the chain again: the user may have changed meanwhile.
    std::weak_ptr<IProgram> weak = program;
    // A weak reference keeps the notice from holding the program alive; a click after the program
    // is gone, or with nobody logged in, does nothing.
    notice.Links[0].OnClick = [weak] {
        GuardedRun(lcProduct(), [&] {
            auto p = weak.lock();
            if (auto current = p ? LoggedInUser(*p) : nullptr)
                current->ChangePasswordDialog();
        });
    };
    program->PopupMessage2(notice);
}
