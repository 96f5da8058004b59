#include "hosts/InvoiceReceivedElement.h"

#include "core/CellBits.h"
#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "hosts/HostCard.h"
#include "hosts/HostVoucherRow.h"

void TInvoiceReceivedElement::InitNew()
{
    TTavHostVoucher::InitNew();
    record_.Host_IID = QUuid();
    record_.Provider_IID = QUuid();
    ClearParty();
}

void TInvoiceReceivedElement::SetFieldFromRow(int column, const QVariant& value)
{
    SetHostVoucherRowField(*this, record_, column, value);
}

TColumnValues TInvoiceReceivedElement::InsertValues(ISqlDataConn& conn)
{
    const auto& r = record_;
    return DocumentColumns(conn, *this, true)
        + TColumnValues{{QStringLiteral("Host_IID"), conn.GuidToSql(r.Host_IID)},
                        {QStringLiteral("Provider_IID"), conn.GuidToSql(r.Provider_IID)}}
        + InvoicePartyColumns(conn, r);
}

QString TInvoiceReceivedElement::GetInsertSql()
{
    auto conn = GetDataConn();
    return conn ? InsertColumns(*conn, GetViewName(), InsertValues(*conn)) : QString();
}

QString TInvoiceReceivedElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return UpdateColumns(*conn, GetViewName(), UpdatedColumns(InsertValues(*conn)),
                         QStringLiteral(" IID=%1").arg(conn->GuidToSql(GetIID())));
}

QString TInvoiceReceivedElement::GetRedSql()
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    const QUuid copyIID = ::NewGUID();
    const QString copy = conn->GuidToSql(copyIID);
    // The copy's columns: the invoice's, then the differences of a reversal.
    TColumnValues values = InsertValues(*conn);
    const auto set = [&values](const QString& column, const QString& value) {
        for (auto& pair : values)
            if (pair.first == column)
                pair.second = value;
    };
    auto book = GetOrvikBook();
    set(QStringLiteral("IID"), copy);
    set(QStringLiteral("Status"), conn->IntToSql(-4));
    set(QStringLiteral("PurePrice"), conn->CurrencyToSql(-record_.PurePrice));
    set(QStringLiteral("Tax"), conn->CurrencyToSql(-record_.Tax));
    set(QStringLiteral("Amount"), conn->CurrencyToSql(-InvoiceAmount()));
    set(QStringLiteral("VrDate"), conn->DateTimeToSql((book ? book->GetOpNow() : QDate::currentDate()).startOfDay()));
    set(QStringLiteral("Comments"), conn->QuotedStr(QStringLiteral("红字反冲")));
    return RedReversalSql(*conn, GetViewName(), copy, values);
}

QStringList TInvoiceReceivedElement::CardValues()
{
    auto provider = GetProvider();
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            GetModelName(),
            GetHostNo(),
            provider ? provider->GetLinkHtml() : QString(),
            CardKindText(),
            PriceTaxText(InvoiceAmount()),
            InvoiceTypeText(record_.InvoiceType),
            status};
}

void TInvoiceReceivedElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), "TInvoiceReceivedElement::GetViewData", QVariant(QString()), [&] {
        return QVariant(FillHostCard(CardTemplate(), CardValues(), {5, 9},
                                     QStringLiteral("<h3>%0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%6:s %7:s %8:s</p><p>%9:s</p>"))
                        + GetAttachmentsHtml());
    });
}

QString TInvoiceReceivedElement::InvoiceColumnCaption(int column)
{
    static const char* const captions[] = {"发票号", "出票单位", "主机型号", "主机号", "价税合计", "价", "税",
                                           "收票单位", "地址",   "税号",     "账号",   "开户行",   "开票日期", "备注"};
    return column >= 0 && column < 14 ? QString::fromUtf8(captions[column]) : QString();
}

QVariant TInvoiceReceivedElement::InvoiceColumnValue(int column)
{
    const auto& r = record_;
    switch (column) {
    case 0: return GetSN();
    case 1: {
        auto provider = GetProvider();
        return provider ? provider->GetProviderName() : QString();
    }
    case 2: return GetModelName();
    case 3: return GetHostNo();
    case 4: return QVariant::fromValue(InvoiceAmount());
    case 5: return QVariant::fromValue(r.PurePrice);
    case 6: return QVariant::fromValue(r.Tax);
    case 7: return r.Cust_Name;
    case 8: return r.Cust_Address;
    case 9: return r.Cust_taxCode;
    case 10: return r.Cust_Acount;
    case 11: return r.Cust_Bankofdeposit;
    case 12: return GetVrDate();
    case 13: return GetComments();
    default: return QVariant();
    }
}

unsigned TInvoiceReceivedElement::InvoiceColumnFlags(int column)
{
    if (column >= 4 && column <= 6)
        return CellBit::Money;
    return column == 12 ? CellBit::DateTime : CellBit::Text;
}
