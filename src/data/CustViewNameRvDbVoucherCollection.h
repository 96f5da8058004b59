// Valid documents of a kind read from a view its creator names (the
// request-state views), and the three request queues built on it.
#pragma once

#include "data/RvDbVoucherCollection.h"

class TCustViewNameRvDbVoucherCollection : public TRvDbVoucherCollection {
public:
    TCustViewNameRvDbVoucherCollection(const Ref<IVoucherConvert>& converter, const QString& viewName,
                                       const QUuid& id = QUuid())
        : TRvDbVoucherCollection(converter, id), ViewName(viewName)
    {
    }

    // The view read instead of the kind's (it offers the kind's columns).
    QString ViewName;

    QString GetViewName() override { return ViewName; }
    QString GetSelectSql() override;
    QString GetCountSql() override;
};

// The request-state lists show the notice folder picture.
class TRvDbReqStateCollection : public TCustViewNameRvDbVoucherCollection {
public:
    using TCustViewNameRvDbVoucherCollection::TCustViewNameRvDbVoucherCollection;
    QString GetIconUrl() override;
};

// Requests waiting for their approval flow to be set.
class TTosetFlowRvDbReqCollection : public TRvDbReqStateCollection {
public:
    using TRvDbReqStateCollection::TRvDbReqStateCollection;
    QString GetCaption() override { return QStringLiteral("待设定审批流程") + GetItemTypeName(); }
};

// Requests in their approval flow.
class TOnHandingRvDbReqCollection : public TRvDbReqStateCollection {
public:
    using TRvDbReqStateCollection::TRvDbReqStateCollection;
    QString GetCaption() override { return QStringLiteral("正在审批流程中") + GetItemTypeName(); }
};

// Approved requests waiting to be closed.
class TAgreedNeedDoRvDbReqCollection : public TRvDbReqStateCollection {
public:
    using TRvDbReqStateCollection::TRvDbReqStateCollection;
    QString GetCaption() override { return QStringLiteral("审批同意待完结") + GetItemTypeName(); }
};
