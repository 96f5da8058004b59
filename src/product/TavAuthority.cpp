/*
 * Builds the product's rights from one static table and renders the text that grants all of them.
 * A table row either spells out a right of its own or only points at a document kind, whose class
 * name, caption and group are then looked up in the kind registry. NewTavAuthorityList walks the
 * table in order, then inserts a right for each registered kind the table did not yield.
 * FullTavAuthorityXml builds a fresh list that way and wraps each right's full grant in an element
 * named by its GUID. Table order therefore decides the order of both the list and the text.
 */
#include "product/TavAuthority.h"

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "data/RvBeAuthorityElement.h"
#include "data/RvVrAuthorityElement.h"
#include "product/TavKindRegistry.h"

namespace {

// One line of the catalogue, in one of two shapes. With Kind null, the text members describe the
// right completely; with Kind set, they are null or empty and must not be read, because the
// registry supplies the values.
struct TRightRow {
    const char* ClassName;
    const char* IID;
    const char* Caption;
    const char* Group;
    TAuthorityFamily Family;
    // Read only for the Direct family; the other families take a fixed set of names in the
    // element's constructor, so their rows leave this empty.
    const char* Operations; // direct rights: comma separated
    // A document kind's right: class, GUID, caption and group from the kind's row.
    const QUuid* Kind = nullptr;
};

using F = TAuthorityFamily;

// Keeps the address of its argument, not a copy, so it must be given a GUID that outlives the
// table, such as the TavKinds constants. A temporary would leave Kind dangling.
TRightRow KindRight(const QUuid& kind)
{
    // The members are filled by position, so a member added to TRightRow ahead of Kind has to be
    // added here as well.
    return {nullptr, nullptr, nullptr, nullptr, F::Document, "", &kind};
}

// The catalogue in its fixed order; a document kind it does not name yet
// follows the last right of its group.
const TRightRow kRights[] = {
    {"TToDo1AuthorityElement", "{F75C161B-CCE5-4F5B-BC5F-02F8609C0414}", "待办事宜", "报表管理", F::Direct,
     "待补客户关系,待补客户合同,待补费用明细,待补融资合同,待补结算合同"},
    {"TToDo2AuthorityElement", "{AD2FBE3E-8BF7-4055-9B9A-92FD814450EE}", "待办事宜", "报表管理", F::Direct,
     "待补主机交车,待补调拨单,待补销项发票,待补进项发票,待补运费发票"},
    {"TToCheckAuthorityElement", "{989A4C5D-40BA-4A15-B007-10E3968183CE}", "待查事宜", "报表管理", F::Direct,
     "融资不当,网点不当,款项不当"},
    KindRight(TavKinds::HostToCustRequest),
    {"THostToCustRequestFlowAuthorityElement", "{DFA00916-E728-48F3-B4A9-B5EFC0558373}", "主机交车流程", "申请管理",
     F::Direct, "流程设定,退回申请,撤销审批,生成交车,生成合同"},
    KindRight(TavKinds::FeesRequest),
    {"TFeesRequestFlowAuthorityElement", "{273A0B96-E6EB-443B-B1C3-9C5910563B20}", "费用报销流程", "申请管理", F::Direct,
     "流程设定,退回申请,撤销审批,费用支付"},
    KindRight(TavKinds::CommRequest),
    {"TCommRequestFlowAuthorityElement", "{1245C3A6-E280-48BC-845B-DE5DC2F3F44A}", "一般申请流程", "申请管理", F::Direct,
     "流程设定,退回申请,撤销审批,报销申请"},
    KindRight(TavKinds::HostInStorage),
    KindRight(TavKinds::HostMoveStorage),
    KindRight(TavKinds::HostToCust),
    KindRight(TavKinds::CRMRelationship),
    KindRight(TavKinds::CRMIntention),
    KindRight(TavKinds::CRMDebt),
    KindRight(TavKinds::CRMHostCheck),
    KindRight(TavKinds::PreReceived),
    KindRight(TavKinds::HostCustAgreement),
    KindRight(TavKinds::HostChargeAgreement),
    KindRight(TavKinds::HostReceiveMoney),
    KindRight(TavKinds::HostInVocieOut),
    KindRight(TavKinds::HostMortgageAgreement),
    KindRight(TavKinds::HostLoanStepLog),
    KindRight(TavKinds::HostLeasingReceived),
    KindRight(TavKinds::HostMortgageReceiveMoney),
    KindRight(TavKinds::Prepaid),
    KindRight(TavKinds::HostProviderAgreement),
    KindRight(TavKinds::HostFactorExtPrice),
    KindRight(TavKinds::HostPayMoney),
    KindRight(TavKinds::HostInVocieReceived),
    KindRight(TavKinds::FreightInVocieReceived),
    KindRight(TavKinds::HostJournalAccount),
    KindRight(TavKinds::CommJournalAccount),
    {"TStorageReportAuthorityElement", "{80D0F53D-300A-4DF8-A06B-4B8954D4DD4F}", "库存报表", "报表管理", F::Direct, "本区域,全公司"},
    {"TReceiveAbleAuthorityElement", "{E557D67F-03A9-46A5-80D6-B3BE9E3C560A}", "应收报表", "报表管理", F::Direct, "本区域,全公司"},
    {"TPayAbleAuthorityElement", "{05D009FE-7787-471A-9CDB-994F295E52D4}", "应付报表", "报表管理", F::Direct, "应付明细,应付图表"},
    {"TBizReportAuthorityElement", "{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}", "总体报表", "报表管理", F::Direct,
     "经营月报,经营年报,分析图表"},
    {"TDoxLogManangerAuthorityElement", "{F1514A57-A4A9-4F90-949F-5D050C4092D8}", "日志", "帐户管理", F::Direct, "登陆日志"},
    {"TMD5AccountAuthorityElement", "{FD00657F-ADA2-4C4F-B0F2-7E5BC749AB35}", "账户", "权限管理", F::Direct,
     "查阅,新增,修改权限(停启用),修改密码,删除"},
    {"TLinkmanAuthorityElement", "{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}", "联系人", "业务部", F::BasicData, ""},
    {"TModelAuthorityElement", "{9AA366A9-6B25-4FFB-8C14-29D28B19F8D1}", "主机型号", "业务部", F::BasicData, ""},
    {"TProviderAuthorityElement", "{CDE41DB1-0CA4-4CA9-B812-6B77AE8A5DBB}", "供货商", "业务部", F::BasicData, ""},
    {"TCustAuthorityElement", "{A875479A-A9A5-435D-AF5A-035B662ABFCF}", "客户", "业务部", F::BasicData, ""},
    {"TSalePlaceAuthorityElement", "{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}", "销售网点", "业务部", F::BasicData, ""},
    {"TBankAuthorityElement", "{A5448F4C-8669-420D-BB7E-7FE219903EE2}", "金融机构", "业务部", F::BasicData, ""},
    {"TCapitalAccountAuthorityElement", "{5F174869-4891-48DE-BFF9-D505D6EC8EF7}", "资金账户", "业务部", F::BasicData, ""},
    {"TPriceHeadingAuthorityElement", "{DC840D7C-2078-42A3-90A4-42A9D575BAC8}", "价格科目", "业务部", F::BasicData, ""},
    {"TAccountHeadingAuthorityElement", "{71BC63AD-E287-448D-B45B-74E0BDCD23B1}", "资金科目", "业务部", F::BasicData, ""},
    {"THostChargeAuthorityElement", "{8E3AEBBD-D604-4505-B47B-190F343E28BB}", "费用目录", "业务部", F::BasicData, ""},
    {"TWorkProcessAuthorityElement", "{43F34AFC-A5CB-4624-94BC-11F06D9C4048}", "流程名称", "业务部", F::BasicData, ""},
};

} // namespace

// The family, not the caller, decides the operation names: `operations` counts only for Direct and
// is ignored for the other two.
TTavAuthorityElement::TTavAuthorityElement(const QString& className, const QUuid& iid, const QString& caption,
                                           const QString& group, TAuthorityFamily family, const QStringList& operations)
    : className_(className), family_(family)
{
    SetIID(iid);
    SetCaption(caption);
    SetGroup(group);
    // There is no default branch, so a family added to the enum needs a case here, or its rights
    // would get no operations from this constructor.
    switch (family) {
    case TAuthorityFamily::Document:
        SetOperations(DocumentOperations());
        break;
    case TAuthorityFamily::BasicData:
        SetOperations(BasicDataOperations());
        break;
    case TAuthorityFamily::Direct:
        SetOperations(operations);
        break;
    }
}

// Basic data answers true whatever has been granted, which keeps its modules on offer; the other
// families leave the answer to the base class.
bool TTavAuthorityElement::HasRights()
{
    return family_ == TAuthorityFamily::BasicData || TAuthorityElement::HasRights();
}

// Borrowed from the framework's element rather than listed again, so the product's document rights
// carry the same names in the same order.
QStringList TTavAuthorityElement::DocumentOperations()
{
    return TRvVrAuthorityElement::OperationNames();
}

QStringList TTavAuthorityElement::BasicDataOperations()
{
    return TRvBeAuthorityElement::OperationNames();
}

namespace {

// The right takes the document kind's type GUID as its own IID, so the same GUID identifies both
// the kind and the right to it. Being of the Document family, it needs no operation list.
Ref<TTavAuthorityElement> NewKindRight(const TTavKindRow& kind)
{
    return std::make_shared<TTavAuthorityElement>(kind.RightClassName(), kind.Table.TypeIID, kind.Table.Caption,
                                                  kind.Group, TAuthorityFamily::Document);
}

// Where the right of a kind the catalogue does not name goes: after the last
// document right of its group, else after the last document right.
qsizetype PlaceOfNewKindRight(const QList<Ref<TTavAuthorityElement>>& rights, const QString& group)
{
    // Starting at the last index means that a list without document rights yields its size, so the
    // new right is appended; an empty list yields 0.
    qsizetype lastDocument = rights.size() - 1, lastOfGroup = -1;
    for (qsizetype i = 0; i < rights.size(); ++i) {
        if (rights[i]->Family() != TAuthorityFamily::Document)
            continue;
        // Both indexes are overwritten on each match, so the last one wins. With Direct, Document
        // of group A, Document of group B, Direct, a new kind of group A gets 1 + 1 = 2, and one
        // of an unlisted group gets 2 + 1 = 3.
        lastDocument = i;
        if (rights[i]->GetGroup() == group)
            lastOfGroup = i;
    }
    return (lastOfGroup >= 0 ? lastOfGroup : lastDocument) + 1;
}

} // namespace

// Each call creates new elements, so changes made to one list's rights do not reach another's.
Ref<IInterfaceList> NewTavAuthorityList()
{
    QList<Ref<TTavAuthorityElement>> rights;
    QSet<QUuid> named;
    for (const auto& row : kRights) {
        if (row.Kind) {
            // A kind the table names but the registry does not know is left out without an error,
            // so the list can be shorter than the table.
            if (const TTavKindRow* kind = TavKindRegistry::Find(*row.Kind)) {
                rights.append(NewKindRight(*kind));
                // Remembered so that the second pass over the registry does not add the same right
                // again.
                named.insert(*row.Kind);
            }
            continue;
        }
        // Splitting an empty string would give a list holding one empty name, hence the explicit
        // empty list below. "本区域,全公司" becomes two operations, in that order.
        const QString ops = QString::fromUtf8(row.Operations);
        rights.append(std::make_shared<TTavAuthorityElement>(
            QString::fromLatin1(row.ClassName), QUuid(QString::fromLatin1(row.IID)), QString::fromUtf8(row.Caption),
            QString::fromUtf8(row.Group), row.Family, ops.isEmpty() ? QStringList() : ops.split(QLatin1Char(','))));
    }
    // Runs after the table is done because the place of a new right depends on the document rights
    // already listed. Each insertion counts for the next, so two new kinds of one group keep their
    // registry order.
    for (const TTavKindRow& kind : TavKindRegistry::Rows()) {
        if (named.contains(kind.Table.TypeIID))
            continue;
        rights.insert(PlaceOfNewKindRight(rights, kind.Group), NewKindRight(kind));
    }
    auto list = std::make_shared<TInterfaceList>();
    for (const auto& right : rights)
        list->Add(right);
    return list;
}

QString FullTavAuthorityXml()
{
    auto list = NewTavAuthorityList();
    QString content;
    for (int i = 0; i < list->Count(); ++i) {
        // The cast relies on NewTavAuthorityList putting nothing but TTavAuthorityElement into the
        // list; its result is used without a null check.
        auto right = std::dynamic_pointer_cast<TTavAuthorityElement>(list->Get(i));
        content += QStringLiteral("<%1>%2</%1>").arg(GUIDToString(right->GetIID())).arg(right->AllRights());
    }
    return QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(content);
}
