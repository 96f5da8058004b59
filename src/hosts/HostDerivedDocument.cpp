/*
 * Runs a document's new-one capability behind an exception guard and, once it has saved, adds the
 * document to the current route of the login window.
 */
#include "hosts/HostDerivedDocument.h"

#include "core/History.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/DBVoucher.h"
#include "data/SQLVoucherOP.h"
#include "data/VoucherInterfaces.h"
#include "hosts/HostsLog.h"

HResult SaveDerivedAndShow(const Ref<IInterface>& document, const Ref<IInterface>& book, const Ref<IInterface>& source)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        // A source that is a stored document is checked by the save.
        if (auto voucher = std::dynamic_pointer_cast<TDBVoucher>(document); voucher && query<ISQLVoucherElement>(source))
            voucher->GetSQLVoucherOP().DeriveFrom(source);
        auto newOne = query<INewOneAble>(document);
        if (!newOne) {
            ProgramMessageBox(QStringLiteral("不支持引入建立"), QStringLiteral("不支持引入建立"), MsgBox::IconInformation);
            return S_FALSE;
        }
        // The save runs inside this call, so DeriveFrom has to come before it.
        const HResult result = newOne->NewOne();
        if (result != S_OK)
            return result;
        auto login = query<IOrvikAccountBookElement>(book);
        auto window = query<IViewWindow>(login ? login->GetLoginWindow() : nullptr);
        // The document is already stored here, so a missing login, window or route only leaves it
        // unshown and the answer stays S_OK.
        if (auto route = window ? window->GetCurrent() : nullptr)
            route->Add(document);
        return S_OK;
    });
}
