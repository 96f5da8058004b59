#include "data/RvFlowElementFactory.h"

#include "data/FmUploadAnnex.h"

#include <QDebug>

#include "data/ApprovalProcess.h"
#include "data/DataLog.h"

namespace {

Ref<IInterface> ListNotThereYet(const char* what)
{
    qCWarning(lcData()) << what << "cannot be made yet: the lists of the document framework are not there";
    return nullptr;
}

} // namespace

Ref<IApprovalProcess> TRvFlowElementFactory::NewApprovalProcess(const QUuid& request)
{
    auto process = std::make_shared<TApprovalProcess>();
    process->SetIID(request);
    return process;
}

Ref<IInterface> TRvFlowElementFactory::NewVoucherList(TRvVoucherListKind, const Ref<IVoucherConvert>&, const QUuid&)
{
    return ListNotThereYet("a document list");
}

Ref<IInterface> TRvFlowElementFactory::NewRequestList(TRvRequestListKind, const Ref<IVoucherConvert>&, const QString&,
                                                      const QUuid&)
{
    return ListNotThereYet("a request list");
}

Ref<IInterface> TRvFlowElementFactory::NewBySNList(const Ref<IVoucherConvert>&, const QString&, bool)
{
    return ListNotThereYet("a document search list");
}

Ref<IInterface> TRvFlowElementFactory::NewElementList(TRvElementListKind, const Ref<IElementConvert>&, const QUuid&)
{
    return ListNotThereYet("an element list");
}

void RegisterApprovalFlow()
{
    RegisterRvElementFactory(std::make_shared<TRvFlowElementFactory>());
    TFmUploadAnnex::Register();
}
