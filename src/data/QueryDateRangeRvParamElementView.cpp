/*
 * Offers one year of a kind's data as a two-step query. Execute asks the registered dialog for a
 * year and a display and stores the answer; GetResult then builds the year's row list or its
 * monthly chart from it. The dialog is a single function shared by the process, so
 * SetYearViewAsker has to run before Execute can succeed. GetResult depends on an Execute that
 * returned S_OK, and a cancelled dialog leaves the earlier choice as it was.
 */
#include "data/QueryDateRangeRvParamElementView.h"

#include <QtDebug>

#include "core/Guid.h"
#include "core/Program.h"
#include "data/RvDbElementCollection.h"
#include "data/YMRvChart.h"
#include "data/DataLog.h"
#include "platform/Registrations.h"

namespace {
TYearViewAsker& YearViewAsker()
{
    // Built on first use, so a registration made while other units are still starting up finds it
    // ready.
    static TYearViewAsker asker;
    return asker;
}

void BindViewResult(const Ref<IInterface>& element, const Ref<IInterface>& book)
{
    if (auto link = query<IAccountBookSyntax>(element))
        link->SetAccountBook(book);
}
}  // namespace

TQueryDateRangeRvParamElementView::TQueryDateRangeRvParamElementView(const Ref<IElementConvert>& converter)
    : converter_(converter), iid_(NewGUID())
{
}

void TQueryDateRangeRvParamElementView::SetYearViewAsker(TYearViewAsker asker)
{
    // Keep is handed the holder before the new asker is moved in, so it still sees the earlier
    // one.
    TRegistrations::Keep(YearViewAsker());
    YearViewAsker() = std::move(asker);
}

bool TQueryDateRangeRvParamElementView::HasYearViewAsker()
{
    return static_cast<bool>(YearViewAsker());
}

bool TQueryDateRangeRvParamElementView::AskYearView(int& year, int& view)
{
    const auto& asker = YearViewAsker();
    if (!asker) {
        qCWarning(lcData()) << "no year dialog is registered";
        ProgramMessageBox(QStringLiteral("选择年份的窗口尚未提供，暂不能按年份查询。"), QStringLiteral("按年份查询"),
                          MsgBox::IconInformation);
        return false;
    }
    return asker(year, view);
}

QString TQueryDateRangeRvParamElementView::GetCaption()
{
    return QStringLiteral("X 年") + (converter_ ? converter_->GetCaption() : QString());
}

QString TQueryDateRangeRvParamElementView::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(converter_ ? converter_->GetTypeIID() : QUuid()),
                                                GUIDToString(iid_));
}

QString TQueryDateRangeRvParamElementView::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

HResult TQueryDateRangeRvParamElementView::Execute()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        const auto& asker = YearViewAsker();
        if (!asker)
            return S_FALSE;
        // Presets last year: on 2024-03-15 twelve months back is 2023-03-15, which gives 2023.
        int year = QDate::currentDate().addMonths(-12).year();
        int view = 0;
        if (!asker(year, view))
            return S_FALSE;
        // The three fields change together and only after the dialog was accepted, so the prefix
        // cannot name another year than the range.
        view_ = view;
        prefix_ = QStringLiteral("%1 年 ").arg(year);
        range_ = YearRange(year);
        return S_OK;
    });
}

Ref<IInterface> TQueryDateRangeRvParamElementView::GetResult()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        Ref<IInterface> result;
        if (!range_.IsValid())
            return nullptr;
        // A display other than 0 or 1 leaves the result null.
        if (view_ == 0)
            result = std::make_shared<TDataRangeRvDbElementCollection>(converter_, range_, prefix_);
        else if (view_ == 1)
            result = std::make_shared<TYMRvChart>(converter_, range_.Start.date().year());
        // The book is held weakly; once it is gone, lock() gives null and the result is bound to
        // no book.
        BindViewResult(result, book_.lock());
        return result;
    });
}
