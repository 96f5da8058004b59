/*
 * Turns the list kinds asked for by the account book into concrete list objects, and makes the
 * approval state of a request. Document lists of a period go through TVrCollectionBuilder, while
 * the request and element lists are constructed directly from the converter. RegisterApprovalFlow
 * has to run before the account book can get any of these, since RvElementFactory answers null
 * until then.
 */
#include "data/RvFlowElementFactory.h"

#include "data/FmUploadAnnex.h"

#include <QDebug>

#include "data/AllRvDbVoucherCollection.h"
#include "data/ApprovalProcess.h"
#include "data/BySNRvDbVoucherCollection.h"
#include "data/CustViewNameRvDbVoucherCollection.h"
#include "data/DataLog.h"
#include "data/ElementCollectionBuilder.h"
#include "data/QueryDateRangeRvParamElementView.h"
#include "data/RvDbElementCollection.h"
#include "data/VrCollectionBuilder.h"

Ref<IApprovalProcess> TRvFlowElementFactory::NewApprovalProcess(const QUuid& request)
{
    auto process = std::make_shared<TApprovalProcess>();
    // The process only learns which request it belongs to here; nothing is read yet.
    process->SetIID(request);
    return process;
}

Ref<IInterface> TRvFlowElementFactory::NewVoucherList(TRvVoucherListKind kind, const Ref<IVoucherConvert>& converter,
                                                      const QUuid& listIID, const Ref<IInterface>& book)
{
    // The builder takes the IID before the converter, the reverse of this method's own parameters.
    // The book goes in as well because the periods depend on its business date.
    TVrCollectionBuilder builder{listIID, converter, book};
    switch (kind) {
    // Drafts are chosen by status and not by period, so they need neither the builder nor the
    // book.
    case VoucherListDraft: return std::make_shared<TDraftRvDbVoucherCollection>(converter, listIID);
    case VoucherListToday: return builder.CreateToday();
    case VoucherListThisWeek: return builder.CreateThisWeek();
    case VoucherListThisMonth: return builder.CreateThisMonth();
    case VoucherListPriorMonth: return builder.CreatePriorMonth();
    case VoucherListThisYear: return builder.CreateThisYear();
    case VoucherListPriorYear: return builder.CreatePriorYear();
    case VoucherListQueryView: return builder.CreateQueryView();
    case VoucherListAll: return builder.CreateAll();
    }
    // Reached only by a value outside the enumeration, such as a cast integer. The switch has no
    // default, so compilers can warn when a new kind is added without a case.
    return nullptr;
}

Ref<IInterface> TRvFlowElementFactory::NewRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>& converter,
                                                      const QString& viewName, const QUuid& listIID)
{
    switch (kind) {
    // The three request lists differ in class only; each gets the view name exactly as the caller
    // gave it.
    case RequestListToSetFlow: return std::make_shared<TTosetFlowRvDbReqCollection>(converter, viewName, listIID);
    case RequestListOnHanding: return std::make_shared<TOnHandingRvDbReqCollection>(converter, viewName, listIID);
    case RequestListAgreedNeedDo: return std::make_shared<TAgreedNeedDoRvDbReqCollection>(converter, viewName, listIID);
    }
    return nullptr;
}

Ref<IInterface> TRvFlowElementFactory::NewBySNList(const Ref<IVoucherConvert>& converter, const QString& serial,
                                                   bool contains)
{
    auto list = std::make_shared<TBySNRvDbVoucherCollection>(converter);
    // The constructor knows only the converter, so the text and the match mode are set before the
    // list is handed out.
    list->SerialText = serial;
    list->Contains = contains;
    return list;
}

Ref<IInterface> TRvFlowElementFactory::NewElementList(TRvElementListKind kind, const Ref<IElementConvert>& converter,
                                                      const QUuid& listIID)
{
    switch (kind) {
    case ElementListToday: return std::make_shared<TTodayRvDbElementCollection>(converter, listIID);
    case ElementListThisWeek: return std::make_shared<TThisWeekRvDbElementCollection>(converter, listIID);
    case ElementListThisMonth: return std::make_shared<TThisMonthRvDbElementCollection>(converter, listIID);
    case ElementListPriorMonth: return std::make_shared<TPriorMonthRvDbElementCollection>(converter, listIID);
    case ElementListThisYear: return std::make_shared<TThisYearRvDbElementCollection>(converter, listIID);
    case ElementListPriorYear: return std::make_shared<TPriorYearRvDbElementCollection>(converter, listIID);
    // The query view is built from the converter alone, so listIID plays no part in this case.
    case ElementListQueryView: return std::make_shared<TQueryDateRangeRvParamElementView>(converter);
    case ElementListAll: return std::make_shared<TAllRvDbElementCollection>(converter, listIID);
    }
    return nullptr;
}

void RegisterApprovalFlow()
{
    // Registering replaces the factory held before, so the latest call decides which one the
    // account book uses.
    RegisterRvElementFactory(std::make_shared<TRvFlowElementFactory>());
    TFmUploadAnnex::Register();
}
