/*
 * Offers one year of a document kind as a two-step query. Execute obtains the year and the display
 * through the dialog shared with the element lists and stores them; GetResult turns them into a
 * voucher list or a monthly chart and binds that to the book. The book must be set beforehand for
 * the caption to name the kind and for the result to have a book.
 */
#include "data/QueryDateRangeRvParamVoucherView.h"

#include "core/Guid.h"
#include "core/Program.h"
#include "data/BetweenAndRvDbVoucherCollection.h"
#include "data/DataLog.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/RvVoucherChart.h"
#include "data/SqlAccountBookElement.h"

TQueryDateRangeRvParamVoucherView::TQueryDateRangeRvParamVoucherView(const Ref<IVoucherConvert>& converter)
    : converter_(converter), iid_(NewGUID())
{
}

QString TQueryDateRangeRvParamVoucherView::GetCaption()
{
    QString kind;
    auto book = query<ISqlAccountBookElement>(book_.lock());
    // The caption comes by way of the book and its data base model; if either is absent, the kind
    // stays empty and only "X 年" and its blank remain.
    if (auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr)
        kind = registry->GetCaption(converter_ ? converter_->GetTypeIID() : QUuid());
    return QStringLiteral("X 年") + kind;
}

QString TQueryDateRangeRvParamVoucherView::GetHref()
{
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(converter_ ? converter_->GetTypeIID() : QUuid()),
                                                GUIDToString(iid_));
}

QString TQueryDateRangeRvParamVoucherView::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER.BMP").arg(program ? program->GetResourceDllName() : QString());
}

HResult TQueryDateRangeRvParamVoucherView::Execute()
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        int year = QDate::currentDate().addMonths(-12).year();
        int view = 0;
        // AskYearView itself tells the user when no dialog is registered, so a missing dialog and
        // a cancel both end here as S_FALSE.
        if (!TQueryDateRangeRvParamElementView::AskYearView(year, view))
            return S_FALSE;
        viewType_ = view;
        prefix_ = QStringLiteral("%1 年 ").arg(year);
        range_ = YearRange(year);
        return S_OK;
    });
}

Ref<IInterface> TQueryDateRangeRvParamVoucherView::GetResult()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        if (!range_.IsValid())
            return nullptr;
        Ref<IInterface> result;
        if (viewType_ == 0) {
            auto list = std::make_shared<TYearRangeRvDbVoucherCollection>(converter_);
            list->Range = range_;
            list->CaptionPrefix = prefix_;
            result = list;
        } else if (viewType_ == 1) {
            // The chart is given the year number alone, taken from the start of the range; the
            // list gets the whole range and the prefix.
            auto chart = std::make_shared<TRvYMChart>(range_.Start.date().year());
            chart->SetConverter(converter_);
            result = chart;
        }
        if (auto link = query<IAccountBookSyntax>(result))
            link->SetAccountBook(book_.lock());
        return result;
    });
}
