// The documents made from one pre-received money document, one kind per
// list: money received ("预收<number>转收款明细"), advance repayments
// ("<number> 分解的 代垫还款单") and host or general fund vouchers
// ("<number> 转移支付的 主机资金凭证|一般资金凭证"). The card's links open them.
// A kind whose documents are not in the program yet lists nothing.
#pragma once

#include "data/RvDbVoucherCollection.h"
#include "hosts/SplitOffList.h"

class TPreReceivedElement;

class TPreReceivedSplitList : public TSplitOffList<TRvDbVoucherCollection, TPreReceivedElement> {
public:
    struct TSpec {
        QUuid Kind;
        QUuid ListIID;
        QString View;
        // "%1" the pre-received money's number.
        QString CaptionFormat;
        // The live documents (Status>=0) rather than the valid ones (0, -3, -4, 1).
        bool LiveOnly = false;
        // The list column a fresh layout sorts by, newest first.
        int DateColumn = -1;
    };
    // The list settings of a target kind; a null kind for any other GUID.
    static TSpec SpecOf(const QUuid& kind);
    // The list of the kind for the pre-received money: the program's own
    // list class of the kind when one is registered, else this one.
    static Ref<IInterface> ForKind(const std::shared_ptr<TPreReceivedElement>& source, const QUuid& kind);

    TPreReceivedSplitList(const std::shared_ptr<TPreReceivedElement>& source, const TSpec& spec);

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    // The documents naming the source, of the user's sale places.
    QString ListWhere() override;
    // The kind's field list from the registry, even while its documents
    // are not in the program.
    QString ListFields() override;

private:
    TSpec spec_;
};

// The host fund vouchers made from one pre-received money document.
class TPreReceivedHostJournalAccount : public TPreReceivedSplitList {
public:
    explicit TPreReceivedHostJournalAccount(const std::shared_ptr<TPreReceivedElement>& source);
};

// The general fund vouchers made from one pre-received money document.
class TPreReceivedCommJournalAccount : public TPreReceivedSplitList {
public:
    explicit TPreReceivedCommJournalAccount(const std::shared_ptr<TPreReceivedElement>& source);
};
