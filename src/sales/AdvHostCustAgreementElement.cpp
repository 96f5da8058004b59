/*
 * Fills a customer agreement's row, taking plain columns from the record and the costlier ones
 * through two stores. Received, receivable and due dates pass through Computed, which keeps them
 * by column number; the invoice and the two last-document dates pass through HostFigure, each with
 * an optional field of its own. The caption, value, kind and flag methods agree by column index
 * alone.
 */
#include "sales/AdvHostCustAgreementElement.h"

#include "core/CellBits.h"
#include "hosts/HostPageReads.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

QString TAdVHostCustAgreementElement::GetOwnColumnCaption(int column)
{
    static const char* const captions[] = {"合同号",   "销售网点", "客户名称", "主机型号",   "主机号",
                                           "主机价格", "主机费用", "已收款",   "应收款",     "销售类型",
                                           "付款约定", "担保方式", "我签人",   "到期日",     "最后到期日",
                                           "销项发票", "签订日期", "交车日期", "开票日期",   "备注"};
    return column >= 0 && column < 20 ? QString::fromUtf8(captions[column]) : QString();
}

// HostFigure is handed two ways to the same answer: one query over a list of hosts, and a question
// to a single host. Both have to name the same document kind, or a row's invoice would depend on
// the way it was read.
Ref<IInterface> TAdVHostCustAgreementElement::Invoice()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    return HostFigure<&TAdVHostCustAgreementElement::invoice_, TAdVHostCustAgreementElement>(
        nullptr,
        [&book](const QList<QUuid>& hosts) {
            // With no account book there is nothing to query, so the joint read gives nullopt and
            // not an empty result.
            return book ? THostPageReads::NewestDocuments(*book, TavKinds::HostInVocieOut, hosts) : std::nullopt;
        },
        [](IHostElement& host) { return host.GetDocument(TavKinds::HostInVocieOut); });
}

QDateTime TAdVHostCustAgreementElement::LastDate(const QUuid& kind)
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    // Both lambdas capture locals by reference, so HostFigure may call them during this call but
    // must not keep them.
    const auto together = [&book, &kind](const QList<QUuid>& hosts) {
        return book ? THostPageReads::LastDocuments(*book, kind, hosts) : std::nullopt;
    };
    const auto alone = [&kind](IHostElement& host) {
        QDateTime date;
        // The flag decides, not the content of date: on false the result is an invalid QDateTime.
        return host.GetLastDocDate(kind, date) ? date : QDateTime();
    };
    // The field is chosen by kind, and whatever isn't HostToCust lands in invoiced_. A third kind
    // would share the invoice date's field, so it needs a field and a branch of its own.
    if (kind == TavKinds::HostToCust)
        return HostFigure<&TAdVHostCustAgreementElement::delivered_, TAdVHostCustAgreementElement>(QDateTime(), together, alone);
    return HostFigure<&TAdVHostCustAgreementElement::invoiced_, TAdVHostCustAgreementElement>(QDateTime(), together, alone);
}

QVariant TAdVHostCustAgreementElement::Computed(int column)
{
    // The test is for the key, not for a valid value, so a column whose result came out invalid
    // isn't worked out again.
    if (auto it = kept_.find(column); it != kept_.end())
        return it->second;
    QVariant value;
    switch (column) {
    case 7: value = QVariant::fromValue(ReceivedAll()); break;
    case 8: value = QVariant::fromValue(GetReceivable()); break;
    case 13: value = GetCurrentDueDate(); break;
    case 14: value = GetLastDueDate(); break;
    default: break;
    }
    kept_[column] = value;
    return value;
}

QVariant TAdVHostCustAgreementElement::GetOwnColumnValue(int column)
{
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto place = query<IElement>(GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    case 2: return GetCustName();
    case 3: return GetModelName();
    case 4: return GetHostNo();
    case 5: return QVariant::fromValue(Record().HostPrice);
    case 6: return QVariant::fromValue(Record().ChargePrice);
    case 7:
    case 8:
    case 13:
    case 14: return Computed(column);
    case 9: return GetPayStyleText();
    case 10: return GetPayDescription();
    case 11: return Record().WayofSecurity;
    case 12: return Record().EmployeeName;
    case 15: {
        // A missing invoice, or one that offers no ISumAble, shows a zero amount and not an empty
        // cell.
        auto sum = query<ISumAble>(Invoice());
        return QVariant::fromValue(sum ? sum->GetSum() : Currency());
    }
    case 16: return GetVrDate();
    case 17:
    case 18: {
        const QDateTime date = LastDate(column == 17 ? TavKinds::HostToCust : TavKinds::HostInVocieOut);
        // An invalid date goes out as an invalid QVariant, because a QVariant wrapped round an
        // invalid QDateTime would still count as valid.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case 19: return GetComments();
    default: return QVariant();
    }
}

int TAdVHostCustAgreementElement::GetOwnColumnKind(int column)
{
    switch (column) {
    case 7:
    case 8:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18: return -1;
    default: return 0;
    }
}

unsigned TAdVHostCustAgreementElement::GetOwnColumnFlags(int column)
{
    switch (column) {
    case 5:
    case 6:
    case 7:
    case 8: return CellBit::Money | CellBit::Summed;
    // The invoice sum is money but not Summed, unlike the four amounts above.
    case 15: return CellBit::Money;
    case 13:
    case 14:
    case 16:
    case 17:
    case 18: return CellBit::DateTime;
    default: return CellBit::Text;
    }
}
