/*
 * Refuses operations for which the logged-in user lacks the right, and finds out who that user is.
 * The lookups go from an owner to its syntax, on to the account book and then to the account; a
 * link missing on the way ends in an empty name or a denied right. Both Refuse methods hand their
 * Controller() to the message as that owner.
 */
#include "core/NoPowerOp.h"

#include "core/AccountBookElement.h"
#include "core/CoreLog.h"
#include "core/Program.h"
#include "core/Syntax.h"

QString LoggedUserNameOf(IInterface* owner)
{
    auto syntax = query<IAccountBookSyntax>(owner);
    auto book = syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    auto account = book ? book->GetAccount() : nullptr;
    return account ? account->GetUserName() : QString();
}

bool LoggedUserHolds(IInterface* owner, const QUuid& right, int operation)
{
    auto syntax = query<IAccountBookSyntax>(owner);
    auto book = syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    auto account = book ? book->GetAccount() : nullptr;
    return account && account->CheckRight(right, operation);
}

void ShowNoRightMessage(IInterface* owner, const QString& operation)
{
    // The two-argument arg() fills both places in one pass, so a user name that contains "%2" is
    // not itself replaced.
    const QString text = QStringLiteral("用户 %1 没有权限进行 %2 操作,操作取消!\r\n\r\n请联系管理员调整权限或以其他用户登陆。")
                             .arg(LoggedUserNameOf(owner), operation);
    ProgramMessageBox(text, ProgramTitle(), MsgBox::IconInformation);
}

int TNoPowerVoucherOP::Refuse(const QString& operation, bool quiet)
{
    GuardedRun(lcCore(), [&] {
        if (!quiet)
            ShowNoRightMessage(Controller(), operation);
    });
    // The quiet flag decides only about the box; the answer is "not done" either way.
    return S_FALSE;
}

Ref<IInterface> TNoPowerVoucherOP::CreateNew()
{
    Refuse(QStringLiteral("新建"), false);
    return nullptr;
}

bool TNoPowerVoucherOP::CanDelete(QString& message)
{
    // The reason goes back to the caller as text; no box is shown here.
    message = QStringLiteral("没有权限进行删除操作");
    return false;
}

int TNoPowerBaseElementOP::Refuse(const QString& operation, bool quiet)
{
    GuardedRun(lcCore(), [&] {
        if (!quiet)
            ShowNoRightMessage(Controller(), operation);
    });
    return S_FALSE;
}

bool TNoPowerBaseElementOP::CanDelete(QString& message)
{
    message = QStringLiteral("没有权限进行删除操作");
    return false;
}

bool IsNoPowerOp(const IInterface* op)
{
    // Neither class derives from the other, so both are tried; a null op gives false.
    return dynamic_cast<const TNoPowerVoucherOP*>(op) != nullptr || dynamic_cast<const TNoPowerBaseElementOP*>(op) != nullptr;
}
