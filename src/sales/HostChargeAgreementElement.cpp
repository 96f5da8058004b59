#include "sales/HostChargeAgreementElement.h"

#include "sales/HostElementChargeReceiveMoneyListView.h"

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/Option.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "core/TextRoutines.h"
#include "core/TickCount.h"
#include "data/SqlAccountBookElement.h"
#include "product/AgreementKindTables.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmHostChargeAgreement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/SalesLog.h"

const QUuid THostChargeAgreementElement::TypeIID = TavKinds::HostChargeAgreement;

// ---- The kind -------------------------------------------------------------------------------

QString THostChargeAgreementElement::GetHint()
{
    auto set = GetChargeSet();
    if (!set)
        return record_.ChargeSummary;
    QString hint;
    for (int i = 0; i < set->GetRowCount(); ++i)
        hint += QStringLiteral("\r\n") + set->GetRowText(i);
    return hint;
}

int THostChargeAgreementElement::GetActionsOfStatus(int status)
{
    namespace A = VoucherAction;
    switch (status) {
    case VoucherStatus::Draft: return A::Edit | A::Post;
    case VoucherStatus::Posted: return A::Edit | A::InValid | A::Recheck;
    case VoucherStatus::Rechecked: return A::UnCheck;
    case VoucherStatus::InvalidDraft: return A::Delete;
    default: return 0;
    }
}

void THostChargeAgreementElement::SetFieldFromRow(int column, const QVariant& value)
{
    AgreementKindTables::HostChargeAgreement().SetFieldFromRow(*this, record_, column, value);
}

Ref<IHostCustAgreementElement> THostChargeAgreementElement::GetCustAgreement()
{
    auto host = GetHost();
    return query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
}

bool THostChargeAgreementElement::CanRecheck(QString& text)
{
    if (!TTavHostVoucher::CanRecheck(text))
        return false;
    auto agreement = GetCustAgreement();
    if (!agreement) {
        text = QStringLiteral("该主机费用为 %1 ,缺少主机客户合同,\r\n请录入主机客户合同").arg(FormatMoneyShort(record_.ChargeAmount));
        return false;
    }
    if (agreement->GetChargePrice() != record_.ChargeAmount) {
        text = QStringLiteral("该合同费用金额 %1 不等于 费用明细单金额为 %2,\r\n请修改合同或费用单")
                   .arg(FormatMoneyShort(agreement->GetChargePrice()), FormatMoneyShort(record_.ChargeAmount));
        return false;
    }
    return true;
}

// ---- Statements -----------------------------------------------------------------------------

QString THostChargeAgreementElement::GetInsertSql()
{
    auto conn = GetDataConn();
    return conn ? AgreementKindTables::HostChargeAgreement().InsertSql(*conn, *this, record_) : QString();
}

QString THostChargeAgreementElement::GetUpdateSql()
{
    auto conn = GetDataConn();
    return conn ? AgreementKindTables::HostChargeAgreement().UpdateSql(*conn, *this, record_) : QString();
}

bool THostChargeAgreementElement::UpdateWritesStatus()
{
    return AgreementKindTables::HostChargeAgreement().UpdateWritesStatus();
}

QString THostChargeAgreementElement::GetSelectSql()
{
    return QStringLiteral("select ") + GetFieldList()
        + QStringLiteral(" From V_HostChargeAgreement where IID= %1;").arg(GuidToSql(GetIID()));
}

QString THostChargeAgreementElement::GetSNInUseSql(const QString& serial)
{
    auto conn = GetDataConn();
    if (!conn)
        return QString();
    return QStringLiteral("select Count(1) From V_HostChargeAgreement where  status in (%1) and (SN=%2) and (IID<>%3);")
        .arg(QStringLiteral("%1,%2").arg(VoucherStatus::Posted).arg(VoucherStatus::Rechecked), conn->QuotedStr(serial),
             conn->GuidToSql(GetIID()));
}

Ref<IInterface> THostChargeAgreementElement::GetEditor()
{
    auto form = new TFmHostChargeAgreement(nullptr);
    return form->EditUI();
}

// ---- The charge set -------------------------------------------------------------------------

Ref<IInterface> THostChargeAgreementElement::LoadChargeSet()
{
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    Ref<IHostChargeSet> set;
    if (book)
        book->GetHostChargeSetFromXml(record_.ChargeXml, set);
    return set;
}

Ref<IHostChargeSet> THostChargeAgreementElement::GetChargeSet()
{
    if (kept_ && keptText_ == record_.ChargeXml)
        return kept_;
    kept_ = query<IHostChargeSet>(LoadChargeSet());
    keptText_ = record_.ChargeXml;
    return kept_;
}

// Only the lines with a charge kind go into the XML; the total, count and
// summary are those of the set read back from it, so a line without a kind
// is neither counted, summed nor summarised.
void THostChargeAgreementElement::TakeChargeSet(const Ref<IHostChargeSet>& set)
{
    auto& r = record_;
    r.ChargeXml.clear();
    r.ChargeAmount = Currency();
    r.ChargeSummary.clear();
    r.ChargeLineCnt = 0;
    auto xml = query<IXmlRowSetText>(set);
    if (!xml)
        return;
    r.ChargeXml = xml->GetXmlText();
    auto stored = query<IHostChargeSet>(LoadChargeSet());
    if (!stored)
        return;
    if (auto sum = query<ISumAble>(stored))
        r.ChargeAmount = sum->GetSum().Rounded(2);
    if (auto text = query<ITextAble>(stored))
        text->GetText(nullptr, r.ChargeSummary);
    r.ChargeLineCnt = stored->GetRowCount();
}

// ---- Looked-up elements ---------------------------------------------------------------------

Ref<IInterface> THostChargeAgreementElement::GetSalePlace()
{
    auto unique = query<IUniqueObject>(salePlace_);
    if (unique && unique->GetIID() == record_.SalePlace_IID)
        return salePlace_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    salePlace_ = book && !record_.SalePlace_IID.isNull() ? book->GetSalePlace(record_.SalePlace_IID) : nullptr;
    return salePlace_;
}

Ref<IInterface> THostChargeAgreementElement::GetCust()
{
    auto unique = query<IUniqueObject>(cust_);
    if (unique && unique->GetIID() == record_.Cust_IID)
        return cust_;
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    cust_ = book && !record_.Cust_IID.isNull() ? book->GetCust(record_.Cust_IID) : nullptr;
    return cust_;
}

QString THostChargeAgreementElement::SearchCompany()
{
    auto cust = query<ICustElement>(GetCust());
    auto place = query<IElement>(GetSalePlace());
    return QStringLiteral("%1(%2)").arg(cust ? cust->GetCustomerName() : QString(), place ? place->GetCaption() : QString());
}

void THostChargeAgreementElement::PrepareFromAgreement(const THostAgreementDraft& draft)
{
    Prem().VrDate = draft.VrDate;
    record_.Host_IID = draft.Host_IID;
    record_.SalePlace_IID = draft.SalePlace_IID;
    record_.Cust_IID = draft.Cust_IID;
}

QString THostChargeAgreementElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持省区组", "保持计划时间", "保持主机型号"};
    return index >= 0 && index < 4 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Card, relations, navigation ------------------------------------------------------------

QStringList THostChargeAgreementElement::CardValues()
{
    auto place = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    auto agreement = GetCustAgreement();
    QString agreementLink;
    if (agreement)
        agreementLink = FormatIndexed(QStringLiteral("<A title=\"%2:s\" href=\"zuride:%0:s\">%1:s</A>"),
                                      {QStringLiteral("self.viewhostCustAgreement"), FormatMoneyShort(agreement->GetHostPrice()),
                                       agreement->GetSN().toHtmlEscaped()});
    QString table;
    if (auto html = query<IHtmlAble>(GetChargeSet()))
        html->GetHtml(nullptr, table);
    QString status;
    GetStatusHtml(status);
    return {GetSN().toHtmlEscaped(),
            GetVrDate().isValid() ? ShortDateText(GetVrDate().date()) : QString(),
            GetComments().toHtmlEscaped(),
            QStringLiteral("%1: %2").arg(place ? place->GetLinkHtml() : QString(), cust ? cust->GetLinkHtml() : QString()),
            agreementLink,
            GetModelName().toHtmlEscaped(),
            GetHostNo().toHtmlEscaped(),
            agreement ? agreement->GetPayDescription().toHtmlEscaped() : QString(),
            table,
            status};
}

void THostChargeAgreementElement::GetViewData(QVariant& data)
{
    try {
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostChargeAgreement.htm"), card);
        if (card.isEmpty())
            card = QStringLiteral("<h3>主机费用明细单 %0:s</h3><p>日期:%1:s</p><p>%3:s</p><p>客户合同:%4:s %7:s</p>"
                                  "<p>主机:%5:s %6:s</p>%8:s<p>备注:%2:s</p><p>%9:s</p>");
        data = FormatIndexed(card, CardValues()) + GetAttachmentsHtml();
    } catch (...) {
        LogCaughtException(lcSales(), "THostChargeAgreementElement::GetViewData");
        data = QString();
    }
}

HResult THostChargeAgreementElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    list = std::make_shared<TInterfaceList>();
    if (auto agreement = GetCustAgreement())
        list->Add(agreement);
    return S_OK;
}

HResult THostChargeAgreementElement::GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    // The host's charge receipts.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcSales(), "THostChargeAgreementElement::GetDestElements", E_FAIL, [&]() -> HResult {
        auto host = GetHost();
        if (!host)
            return S_OK;
        auto receipts = std::make_shared<THostElementChargeReceiveMoneyListView>(host);
        receipts->SetAccountBook(GetAccountBook());
        auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(receipts));
        if (!sync || sync->Synchronize(0, progress) != S_OK)
            return E_FAIL;
        auto items = query<ICollection>(sync)->GetItems();
        for (int i = 0; items && i < items->Count(); ++i)
            list->Add(items->Get(i));
        return S_OK;
    });
}

Ref<IInterface> THostChargeAgreementElement::GetChild(const QString& segment)
{
    lastAccess_ = GetTickCount64();
    if (segment.compare(QLatin1String("viewhostCustAgreement"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto host = GetHost();
    return host ? host->GetDocumentView(TavKinds::HostCustAgreement) : nullptr;
}

void THostChargeAgreementElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcSales(), "THostChargeAgreementElement::Init_NavBars", [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = query<ITavAccountElement>(book ? book->GetAccount() : nullptr);
        std::weak_ptr<IInterface> weakSelf = SelfRef();
        auto link = [&](const QString& caption, std::function<Ref<IInterface>(THostChargeAgreementElement&)> target) {
            TShortCutBuilder builder;
            builder.Caption = caption;
            builder.Target = [weakSelf, target]() -> Ref<IInterface> {
                auto self = std::dynamic_pointer_cast<THostChargeAgreementElement>(weakSelf.lock());
                return self ? target(*self) : nullptr;
            };
            list->Add(builder.Build());
        };
        link(QStringLiteral("关系图"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
            auto sqlBook = query<ISqlAccountBookElement>(self.GetAccountBook());
            return sqlBook ? sqlBook->GetClueView(self.SelfRef()) : nullptr;
        });
        link(QStringLiteral("交车"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
            auto host = self.GetHost();
            return host ? host->GetDocumentView(TavKinds::HostToCust) : nullptr;
        });
        link(QStringLiteral("客户合同"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
            auto host = self.GetHost();
            return host ? host->GetDocumentView(TavKinds::HostCustAgreement) : nullptr;
        });
        TShortCutBuilder own;
        own.Caption = QStringLiteral("费用明细");
        list->Add(own.BuildText());
        link(QStringLiteral("收款明细"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
            auto host = self.GetHost();
            return host ? host->GetReceiveMoneyView2() : nullptr;
        });
        if (auto cust = query<ICustElement>(GetCust())) {
            Ref<IInterface> plan;
            cust->GetCRMRelationship(plan);
            auto relationship = query<ICRMRelationshipElement>(plan);
            const bool offer = relationship ? account && account->InSalePlaceRange(relationship->GetSalePlaceIID())
                                            : account && account->HasAnyRight(TavKinds::HostCustAgreement);
            if (offer)
                link(QStringLiteral("总账"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
                    auto c = query<ICustElement>(self.GetCust());
                    Ref<IInterface> ledger;
                    if (c)
                        c->GetCustLedger(ledger);
                    return ledger;
                });
        }
    });
}

// ---- Printing -------------------------------------------------------------------------------

QString THostChargeAgreementElement::GetPrintCaption()
{
    QString title;
    if (auto* option = GlobalOption())
        option->ReadPrintTitle(QStringLiteral("THostChargeAgreementElement"), title);
    return title.isEmpty() ? GetTypeName() : title;
}

HResult THostChargeAgreementElement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>&)
{
    try {
        if (!printer || printer->BeginDoc() != S_OK)
            return E_FAIL;
        auto cells = query<ICellSet>(GetChargeSet());
        auto book = GetOrvikBook();
        const int footer = book ? book->GetPrintHeaderFontSize() : 0;
        const int rowCount = cells && cells->GetRows() ? cells->GetRows()->Count() : 0;
        TPaperRowRange rows{0, -1};
        Ref<IPagePaper> paper;
        TPaperRect area;
        while (true) {
            paper = printer->GetPaper();
            if (!paper)
                return E_FAIL;
            paper->SetFontSize(11);
            area = paper->GetPrintRectMM();
            int y = area.Top + 2;
            paper->SetFontStyle(PaperStyle::Title);
            const QString title = GetPrintCaption();
            TPaperRect titleRect{area.Left, y, area.Right, y + 30};
            paper->DrawTextMM(title, titleRect, PaperText::Centre | PaperText::SingleLine);
            y += 10;
            paper->SetFontStyle(PaperStyle::Body);
            const int line = paper->TextHeightMM(QStringLiteral("Aa"));
            TPaperRect head{area.Left, y, area.Right, y + line + 2};
            paper->DrawTextMM(QStringLiteral("日期:%1 单号:%2")
                                  .arg(GetVrDate().isValid() ? ShortDateText(GetVrDate().date()) : QString(), GetSN()),
                              head, PaperText::Right | PaperText::SingleLine);
            y += line + 2;
            TPaperRect lead{area.Left, y, area.Right, y + line + 2};
            paper->DrawTextMM(QStringLiteral("费用明细如下"), lead, PaperText::SingleLine);
            y += line + 2;
            if (rowCount == 0)
                break;
            TPaperRect table{area.Left, y, area.Right, area.Bottom - footer - 5};
            paper->DrawCellsetMM(cells, table, 0x3111 | CellsetLayout::AtLeastOneRow, rows);
            area.Top = table.Bottom + 3;
            if (rows.Bottom + 1 >= rowCount)
                break;
            rows.Top = rows.Bottom + 1;
            rows.Bottom = rows.Top - 1;
            if (printer->NewPage() != S_OK)
                return E_FAIL;
        }
        if (book && footer > 0) {
            const TPaperRect printable = paper->GetPrintRectMM();
            const TPaperRect foot =
                paper->RectMMToRect({printable.Left, printable.Bottom - footer, printable.Right, printable.Bottom});
            paper->SetFontSize(footer);
            book->PrintHeader(paper->GetCanvas(), QRectF(foot.Left, foot.Top, foot.Width(), foot.Height()));
        }
        return printer->EndDoc();
    } catch (...) {
        LogCaughtException(lcSales(), "THostChargeAgreementElement::Print");
        return E_FAIL;
    }
}
