/*
 * Builds the list of documents of one target kind that were made from one pre-received money
 * document. ForKind is the entry: it prefers a list class registered for the kind and otherwise
 * creates one of the classes here from the settings SpecOf gives. Those settings stay in spec_,
 * and the converter, the field list and the condition are later all derived from the same
 * spec_.Kind.
 */
#include "sales/PreReceivedSplitList.h"

#include "core/CollectionOp.h"
#include "data/SqlAccountBookElement.h"
#include "data/VoucherScope.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedLog.h"

// Matches the kind against four fixed rows. Any other kind gets a default TSpec, whose null Kind
// is what ForKind tests.
TPreReceivedSplitList::TSpec TPreReceivedSplitList::SpecOf(const QUuid& kind)
{
    if (kind == TavKinds::HostReceiveMoney)
        return {kind, QUuid(QStringLiteral("{3FDF2E49-728D-44C1-9A8B-73FF85B9BFB8}")), QStringLiteral("V_HostReceiveMoney"),
                QStringLiteral("预收%1转收款明细"), false, 15};
    // The one row with LiveOnly set: its list tests status>=0, so a document at status 2 is shown
    // and one at -3 is not.
    if (kind == TavKinds::HostLeasingReceived)
        return {kind, QUuid(QStringLiteral("{3D656DB8-68A6-4E66-8554-286399E88890}")), QStringLiteral("V_HostLeasingReceived"),
                QStringLiteral("%1 分解的 代垫还款单"), true, 12};
    if (kind == TavKinds::HostJournalAccount)
        return {kind, QUuid(QStringLiteral("{D0901DF5-8FDA-41AD-B8D4-266A48331172}")), QStringLiteral("V_HostJournalAccount"),
                QStringLiteral("%1 转移支付的 主机资金凭证"), false, 14};
    if (kind == TavKinds::CommJournalAccount)
        return {kind, QUuid(QStringLiteral("{FA87E7E3-580F-4C86-B2EA-BCBA9867D9FC}")), QStringLiteral("V_CommJournalAccount"),
                QStringLiteral("%1 转移支付的 一般资金凭证"), false, 12};
    return {};
}

Ref<IInterface> TPreReceivedSplitList::ForKind(const std::shared_ptr<TPreReceivedElement>& source, const QUuid& kind)
{
    static const QList<QPair<QUuid, QString>> classes{
        {TavKinds::HostReceiveMoney, QStringLiteral("TPreReceivedHostReceiveMoney")},
        {TavKinds::HostLeasingReceived, QStringLiteral("TPreReceivedLeasingReceived")}};
    // A registered class is used only when the kind is built and NewList returns an object; if
    // either fails, the code goes on to the list made from the settings.
    for (const auto& [listKind, name] : classes)
        if (listKind == kind && TTavVoucherClasses::IsBuilt(kind))
            if (auto own = TTavVoucherClasses::NewList(name, std::static_pointer_cast<IPreReceivedElement>(source))) {
                // NewList is handed the source but no book, so the source's book is set here on a
                // list that accepts one.
                if (auto bound = query<IAccountBookSyntax>(own))
                    bound->SetAccountBook(source->GetAccountBook());
                return own;
            }
    const TSpec spec = SpecOf(kind);
    // An unknown kind ends as null, so callers must test the result.
    if (spec.Kind.isNull())
        return nullptr;
    std::shared_ptr<TPreReceivedSplitList> list;
    if (kind == TavKinds::HostJournalAccount)
        list = std::make_shared<TPreReceivedHostJournalAccount>(source);
    else if (kind == TavKinds::CommJournalAccount)
        list = std::make_shared<TPreReceivedCommJournalAccount>(source);
    else
        list = std::make_shared<TPreReceivedSplitList>(source, spec);
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}

// The base is constructed before spec_, so its arguments are read from the parameter and not from
// the member.
TPreReceivedSplitList::TPreReceivedSplitList(const std::shared_ptr<TPreReceivedElement>& source, const TSpec& spec)
    : TSplitOffList(source, spec.CaptionFormat, QStringLiteral("VPreReceiveIID"), {spec.Kind, spec.View}, nullptr,
                    spec.ListIID),
      spec_(spec)
{
    GetListItemOP().SetInitialSort(spec_.DateColumn, 2);
}

Ref<IVoucherConvert> TPreReceivedSplitList::CreateConverter()
{
    auto converter = TTavVoucherClasses::NewConverter(spec_.Kind, GetAccountBook());
    // A missing converter is logged as information and passed on as null, not treated as an error.
    if (!converter)
        qCInfo(lcPreReceived()) << "the documents of kind" << spec_.Kind << "are not in the program yet";
    return converter;
}

QString TPreReceivedSplitList::ListFields()
{
    auto book = query<ISqlAccountBookElement>(GetAccountBook());
    auto registry = book ? query<IDataBaseModel>(book->GetDataBaseModel()) : nullptr;
    // Without an SQL book, a registry or registered fields the result falls back to IID, so the
    // column list is not left empty.
    const QString fields = registry ? registry->GetFieldList(spec_.Kind) : QString();
    return fields.isEmpty() ? QStringLiteral("IID") : fields;
}

QString TPreReceivedSplitList::ListWhere()
{
    // The link to the source and the status test go in as one condition, which TVoucherScope
    // combines with its own for this book and kind.
    return TVoucherScope::Where(GetAccountBook(), spec_.Kind,
                                {LinkWhere(spec_.LiveOnly ? QStringLiteral("(status>=0)") : KindListValidStatus())});
}

TPreReceivedHostJournalAccount::TPreReceivedHostJournalAccount(const std::shared_ptr<TPreReceivedElement>& source)
    : TPreReceivedSplitList(source, SpecOf(TavKinds::HostJournalAccount))
{
}

TPreReceivedCommJournalAccount::TPreReceivedCommJournalAccount(const std::shared_ptr<TPreReceivedElement>& source)
    : TPreReceivedSplitList(source, SpecOf(TavKinds::CommJournalAccount))
{
}
