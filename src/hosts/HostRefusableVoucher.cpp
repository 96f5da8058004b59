#include "hosts/HostRefusableVoucher.h"

#include "core/Program.h"
#include "hosts/HostsLog.h"

int THostRefusableVoucher::BeforeSave()
{
    saving_ = true;
    return TTavHostVoucher::BeforeSave();
}

HResult THostRefusableVoucher::EditAndSave(bool& another, const Ref<IInterface>& editor)
{
    WatchSave();
    const HResult r = TTavHostVoucher::EditAndSave(another, editor);
    // A refusal of the data base; a refused place or a stale copy was told by the save.
    if (r == E_FAIL && saving_)
        TellSaveRefused();
    saving_ = false;
    return r;
}

void THostRefusableVoucher::TellSaveRefused()
{
    GuardedRun(lcHosts(), [&] {
        auto conn = GetDataConn();
        const QString reason = conn ? conn->GetLastError() : QString();
        ProgramMessageBox(QStringLiteral("%1%2没有保存。").arg(GetTypeName(), GetSN()), GetTypeName(), MsgBox::IconStop, reason);
    });
}
