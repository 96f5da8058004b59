/*
 * Execute asks for a year and stores its range and prefix, and GetResult builds a new list from
 * them on each call. Until one Execute has succeeded, GetResult gives null. The asker is one
 * setting shared by all instances, so replacing it affects every later Execute.
 */
#include "hosts/QueryDateRangeParamFreightInVocieReceived.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "hosts/FreightInVocieReceivedCollection.h"
#include "hosts/HostsClock.h"
#include "hosts/HostsLog.h"
#include "platform/Registrations.h"
#include "product/TavVoucherKinds.h"
#include "shell/SelectYear.h"

const QUuid TQueryDateRangeParamFreightInVocieReceived::ListIID{QStringLiteral("{AC0AE370-7C35-4301-9BF4-7B31D4A15F7B}")};

namespace {
TQueryDateRangeParamFreightInVocieReceived::TYearAsker& FreightYearAsker()
{
    static TQueryDateRangeParamFreightInVocieReceived::TYearAsker asker;
    return asker;
}
} // namespace

void TQueryDateRangeParamFreightInVocieReceived::SetYearAsker(TYearAsker asker)
{
    // Keep gets the asker before the assignment, while it still holds the earlier one.
    TRegistrations::Keep(FreightYearAsker());
    FreightYearAsker() = std::move(asker);
}

QString TQueryDateRangeParamFreightInVocieReceived::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(TavKinds::FreightInVocieReceived), GUIDToString(ListIID));
}

QString TQueryDateRangeParamFreightInVocieReceived::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

HResult TQueryDateRangeParamFreightInVocieReceived::Execute()
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        // Twelve months back from 2024-03-15 is 2023-03-15, so the preset is 2023.
        const int preset = THostsClock::Today().addMonths(-12).year();
        const auto& asker = FreightYearAsker();
        const std::optional<int> year = asker ? asker(preset) : TFmSelectYear::Ask(nullptr, preset);
        // A cancel leaves before the range and prefix are touched, so an earlier choice still
        // stands.
        if (!year)
            return S_FALSE;
        prefix_ = QStringLiteral("%1 年").arg(*year);
        range_ = YearRange(*year);
        return S_OK;
    });
}

Ref<IInterface> TQueryDateRangeParamFreightInVocieReceived::GetResult()
{
    if (!range_.IsValid())
        return nullptr;
    auto list = std::make_shared<TDateRangeFreightInVocieReceived>(range_, prefix_);
    // The book is held weakly, so it may be gone by now and the list then gets null.
    list->SetAccountBook(book_.lock());
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}
