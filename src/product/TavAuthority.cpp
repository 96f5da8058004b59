#include "product/TavAuthority.h"

#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "data/RvBeAuthorityElement.h"
#include "data/RvVrAuthorityElement.h"

namespace {

struct TRightRow {
    const char* ClassName;
    const char* IID;
    const char* Caption;
    const char* Group;
    TAuthorityFamily Family;
    const char* Operations; // direct rights: comma separated
};

using F = TAuthorityFamily;

const TRightRow kRights[] = {
    {"TToDo1AuthorityElement", "{F75C161B-CCE5-4F5B-BC5F-02F8609C0414}", "待办事宜", "报表管理", F::Direct,
     "待补客户关系,待补客户合同,待补费用明细,待补融资合同,待补结算合同"},
    {"TToDo2AuthorityElement", "{AD2FBE3E-8BF7-4055-9B9A-92FD814450EE}", "待办事宜", "报表管理", F::Direct,
     "待补主机交车,待补调拨单,待补销项发票,待补进项发票,待补运费发票"},
    {"TToCheckAuthorityElement", "{989A4C5D-40BA-4A15-B007-10E3968183CE}", "待查事宜", "报表管理", F::Direct,
     "融资不当,网点不当,款项不当"},
    {"THostToCustRequestAuthorityElement", "{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", "主机交车申请", "申请管理", F::Document, ""},
    {"THostToCustRequestFlowAuthorityElement", "{DFA00916-E728-48F3-B4A9-B5EFC0558373}", "主机交车流程", "申请管理",
     F::Direct, "流程设定,退回申请,撤销审批,生成交车,生成合同"},
    {"TFeesRequestAuthorityElement", "{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}", "费用报销申请", "申请管理", F::Document, ""},
    {"TFeesRequestFlowAuthorityElement", "{273A0B96-E6EB-443B-B1C3-9C5910563B20}", "费用报销流程", "申请管理", F::Direct,
     "流程设定,退回申请,撤销审批,费用支付"},
    {"TCommRequestAuthorityElement", "{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", "一般事项申请", "申请管理", F::Document, ""},
    {"TCommRequestFlowAuthorityElement", "{1245C3A6-E280-48BC-845B-DE5DC2F3F44A}", "一般申请流程", "申请管理", F::Direct,
     "流程设定,退回申请,撤销审批,报销申请"},
    {"THostInStorageAuthorityElement", "{E70A6F42-6941-41F0-B3D3-04236103191E}", "主机入库单", "物流管理", F::Document, ""},
    {"THostMoveStorageAuthorityElement", "{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}", "主机调拨单", "物流管理", F::Document, ""},
    {"THostToCustAuthorityElement", "{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}", "主机交车单", "物流管理", F::Document, ""},
    {"TCRMRelationshipAuthorityElement", "{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}", "客户关系维护", "客户关系", F::Document, ""},
    {"TCRMIntentionAuthorityElement", "{A15A83C9-3931-47A6-80BF-8DB72998BF38}", "客户业务意向", "客户关系", F::Document, ""},
    {"TCRMDebtAuthorityElement", "{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}", "客户债权催收", "客户关系", F::Document, ""},
    {"TCRMHostCheckAuthorityElement", "{E1B6D30D-10EA-4B3D-8A53-2151A6614144}", "主机点检计划", "客户关系", F::Document, ""},
    {"TPreReceivedAuthorityElement", "{1F492B35-9FF2-47C0-81F2-55099CC360A1}", "客户预收款单", "客户关系", F::Document, ""},
    {"THostCustAgreementAuthorityElement", "{871492D4-C25F-4384-9D0B-0E730D556BE5}", "主机客户合同", "销售管理", F::Document, ""},
    {"THostChargeAgreementAuthorityElement", "{C65759BA-BA13-43AD-8369-622A4402BCE7}", "主机费用明细", "销售管理", F::Document, ""},
    {"THostReceiveMoneyAuthorityElement", "{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}", "主机收款单", "销售管理", F::Document, ""},
    {"THostInVocieOutAuthorityElement", "{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}", "主机销项发票", "销售管理", F::Document, ""},
    {"THostMortgageAgreementAuthorityElement", "{042D169E-58E6-45B5-8F45-BCCFB7335BB1}", "主机融资合同", "融资管理", F::Document, ""},
    {"THostLoanStepLogAuthorityElement", "{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}", "主机融资进度", "融资管理", F::Document, ""},
    {"THostLeasingReceivedAuthorityElement", "{E5D35836-A88F-4ADE-AA72-CE290928BA71}", "代垫还款单", "融资管理", F::Document, ""},
    {"THostMortgageReceiveMoneyAuthorityElement", "{CA6CF96A-6527-4141-8F78-94C153E0D1BB}", "融资扣款单", "销售管理", F::Document, ""},
    {"TPrepaidAuthorityElement", "{8A0D685C-836C-4BA8-8C19-F52ECB65053F}", "预付主机款单", "结算管理", F::Document, ""},
    {"THostProviderAgreementAuthorityElement", "{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}", "主机结算合同", "结算管理", F::Document, ""},
    {"THostFactorExtPriceAuthorityElement", "{656A19D9-C8F7-44D3-94A8-FE83106F60EE}", "主机结算调价单", "结算管理", F::Document, ""},
    {"THostPayMoneyAuthorityElement", "{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}", "主机付款单", "结算管理", F::Document, ""},
    {"THostInVocieReceivedAuthorityElement", "{E2E575E8-E8FD-4368-8874-B2B983A46B1E}", "主机进项发票", "结算管理", F::Document, ""},
    {"TFreightInVocieReceivedAuthorityElement", "{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}", "运费进项发票", "结算管理", F::Document, ""},
    {"THostJournalAccountAuthorityElement", "{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}", "主机资金凭证", "资金管理", F::Document, ""},
    {"TCommJournalAccountAuthorityElement", "{C95B2E89-5EA4-4991-9D31-9112DD31B182}", "一般资金凭证", "资金管理", F::Document, ""},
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

TTavAuthorityElement::TTavAuthorityElement(const QString& className, const QUuid& iid, const QString& caption,
                                           const QString& group, TAuthorityFamily family, const QStringList& operations)
    : className_(className), family_(family)
{
    SetIID(iid);
    SetCaption(caption);
    SetGroup(group);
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

bool TTavAuthorityElement::HasRights()
{
    return family_ == TAuthorityFamily::BasicData || TAuthorityElement::HasRights();
}

QStringList TTavAuthorityElement::DocumentOperations()
{
    return TRvVrAuthorityElement::OperationNames();
}

QStringList TTavAuthorityElement::BasicDataOperations()
{
    return TRvBeAuthorityElement::OperationNames();
}

Ref<IInterfaceList> NewTavAuthorityList()
{
    auto list = std::make_shared<TInterfaceList>();
    for (const auto& row : kRights) {
        const QString ops = QString::fromUtf8(row.Operations);
        list->Add(std::make_shared<TTavAuthorityElement>(
            QString::fromLatin1(row.ClassName), QUuid(QString::fromLatin1(row.IID)), QString::fromUtf8(row.Caption),
            QString::fromUtf8(row.Group), row.Family, ops.isEmpty() ? QStringList() : ops.split(QLatin1Char(','))));
    }
    return list;
}

QString FullTavAuthorityXml()
{
    auto list = NewTavAuthorityList();
    QString content;
    for (int i = 0; i < list->Count(); ++i) {
        auto right = std::dynamic_pointer_cast<TTavAuthorityElement>(list->Get(i));
        content += QStringLiteral("<%1>%2</%1>").arg(GUIDToString(right->GetIID())).arg(right->AllRights());
    }
    return QStringLiteral("<__AuthorityElements>%1</__AuthorityElements>").arg(content);
}
