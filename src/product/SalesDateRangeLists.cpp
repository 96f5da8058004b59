/*
 * Keeps a map from list kind to maker and creates sales lists through it. Register fills or clears
 * an entry, and New looks the kind up, calls its maker and then binds the result to the account
 * book. A kind without a maker leaves a warning with its class name in the log, shows the user a
 * message with its Chinese caption, and yields null.
 */
#include "product/SalesDateRangeLists.h"

#include <map>

#include "core/Syntax.h"
#include "core/Program.h"
#include "platform/CaughtException.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"

namespace {

std::map<TSalesDateRangeLists::TKind, TSalesDateRangeLists::TMaker>& SalesListMakers()
{
    static std::map<TSalesDateRangeLists::TKind, TSalesDateRangeLists::TMaker> makers;
    return makers;
}

QString SalesListCaption(TSalesDateRangeLists::TKind kind)
{
    // There is no default case, so compilers can warn when a new kind is not handled; the empty
    // string after the switch covers values outside the enumeration.
    switch (kind) {
    case TSalesDateRangeLists::TKind::CustHostReceiveMoney: return QStringLiteral("客户收款清单");
    case TSalesDateRangeLists::TKind::SalePlaceCustHostReceiveMoney: return QStringLiteral("网点客户收款清单");
    case TSalesDateRangeLists::TKind::HostCustAgreement: return QStringLiteral("销售合同清单");
    }
    return QString();
}

} // namespace

void TSalesDateRangeLists::Register(TKind kind, const TMaker& maker)
{
    TRegistrations::Keep(SalesListMakers());
    // An empty maker removes the entry instead of being stored. The map therefore holds callable
    // makers only, which lets IsRegistered just count and New call what it finds without a test.
    if (maker)
        SalesListMakers()[kind] = maker;
    else
        SalesListMakers().erase(kind);
}

bool TSalesDateRangeLists::IsRegistered(TKind kind)
{
    return SalesListMakers().count(kind) > 0;
}

QString TSalesDateRangeLists::ClassName(TKind kind)
{
    switch (kind) {
    case TKind::CustHostReceiveMoney: return QStringLiteral("TDateRangeCustHostReceiveMoney");
    case TKind::SalePlaceCustHostReceiveMoney: return QStringLiteral("TDateRangeSalePlaceCustHostReceiveMoney");
    case TKind::HostCustAgreement: return QStringLiteral("TDateRangeHostCustAgreement");
    }
    return QString();
}

Ref<IInterface> TSalesDateRangeLists::New(TKind kind, const TDateRange& range, const QString& caption,
                                          const Ref<IInterface>& salePlace, const Ref<IInterface>& book)
{
    // The return type is spelled out because the lambda returns nullptr on one path and a list on
    // the other, from which no common type can be deduced.
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        const auto found = SalesListMakers().find(kind);
        if (found == SalesListMakers().end()) {
            qCWarning(lcProduct()) << ClassName(kind) << "is not there yet: no maker is registered";
            ProgramMessageBox(QStringLiteral("%1尚未提供,暂不能打开。").arg(SalesListCaption(kind)), ProgramTitle(),
                              MsgBox::IconInformation);
            return nullptr;
        }
        // A maker gets no book, so it cannot use one while building the list. The book follows
        // only if the list offers IAccountBookSyntax; other lists are returned unbound.
        auto list = found->second(range, caption, salePlace);
        if (auto syntax = query<IAccountBookSyntax>(list))
            syntax->SetAccountBook(book);
        return list;
    });
}
