#include "product/IdleSmartHelp.h"

#include <QRandomGenerator>
#include <QtDebug>

#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/SqlAccountBookElement.h"
#include "product/TavAccountElement.h"

TIdleSmartHelp::TIdleSmartHelp(IInterface* program, int delayMs, bool oneShot)
    : TIdleAdviseSink(program), oneShot_(oneShot)
{
    delay_ = delayMs < 0 ? 60000 + static_cast<int>(QRandomGenerator::global()->bounded(5)) * 60000 : delayMs;
}

QString TIdleSmartHelp::GetCaption()
{
    switch (State()) {
    case 0:
    case 1:
        return QStringLiteral("设置时延");
    case 2:
        return QStringLiteral("检查是否有默认帐套信息");
    case 3:
        return QStringLiteral("检查登录用户名是否需要更改密码");
    default:
        return QStringLiteral("退出");
    }
}

Ref<IProgram> TIdleSmartHelp::Program() const
{
    if (auto program = query<IProgram>(Controller()))
        return program;
    return GetProgram();
}

Ref<ITavAccountElement> TIdleSmartHelp::LoggedInUser(IProgram& program)
{
    auto window = query<IAccountBookWindow>(program.GetMainWindow());
    auto book = window ? window->GetAccountBook() : nullptr;
    return query<ITavAccountElement>(book ? book->GetAccount() : nullptr);
}

std::int32_t TIdleSmartHelp::DoIdle(std::int32_t state)
{
    const std::uint32_t now = IdleTick();
    auto program = Program();
    if (!program)
        return -1;
    switch (state) {
    case 0:
        startTick2_ = now;
        wait_ = static_cast<std::uint32_t>(delay_);
        return 1;
    case 1:
        return now - startTick2_ > wait_ ? 2 : 1;
    case 2:
        return LoggedInUser(*program) ? 3 : 2;
    case 3:
        Remind();
        return 4;
    case 4:
        finishTick_ = now;
        return 5;
    case 5:
        return 6;
    case 6:
        if (oneShot_)
            return -1;
        return now - finishTick_ > RestMs ? 0 : 6;
    default:
        return -1;
    }
}

void TIdleSmartHelp::Remind()
{
    auto program = Program();
    if (!program)
        return;
    auto window = query<IAccountBookWindow>(program->GetMainWindow());
    auto book = query<ISqlAccountBookElement>(window ? window->GetAccountBook() : nullptr);
    auto conn = book ? book->GetDataConn() : nullptr;
    auto user = LoggedInUser(*program);
    if (!conn || !conn->IsAvailable() || !user)
        return;
    QString reason;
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
    notice.Links[0].OnClick = [weak] {
        try {
            auto p = weak.lock();
            if (auto current = p ? LoggedInUser(*p) : nullptr)
                current->ChangePasswordDialog();
        } catch (...) {
            qWarning() << "Opening the password change from a notice failed";
        }
    };
    program->PopupMessage2(notice);
}
