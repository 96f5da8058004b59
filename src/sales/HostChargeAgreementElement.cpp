/*
 * Implements the document that lists a host's charges. The lines are kept as XML in the record,
 * with the total, summary and line count derived from it by TakeChargeSet; GetChargeSet turns the
 * XML back into a set, which the hint, the card and the printout use. The document reaches the
 * customer agreement and the receipts through its host, and a recheck demands that the agreement's
 * charge price equals the total here. The static object at the end registers the kind's classes.
 */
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
#include "hosts/CustNavLinks.h"
#include "hosts/DocumentNavLinks.h"
#include "sales/FmHostChargeAgreement.h"
#include "sales/HostElementChargeReceiveMoneyListView.h"
#include "sales/SalesLog.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "hosts/KindRegistration.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostChargeAgreementManager.h"

const QUuid THostChargeAgreementElement::TypeIID = TavKinds::HostChargeAgreement;

// ---- The kind -------------------------------------------------------------------------------

QString THostChargeAgreementElement::GetHint()
{
    // The stored summary stands in when the XML gives no set.
    auto set = GetChargeSet();
    if (!set)
        return record_.ChargeSummary;
    QString hint;
    // Each row brings its own line break in front, so rows A and B give a text that itself starts
    // with a break.
    for (int i = 0; i < set->GetRowCount(); ++i)
        hint += QStringLiteral("\r\n") + set->GetRowText(i);
    return hint;
}

Ref<IHostCustAgreementElement> THostChargeAgreementElement::GetCustAgreement()
{
    // The result is null without a host or when the host has no such agreement, so callers have to
    // test it.
    auto host = GetHost();
    return query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
}

bool THostChargeAgreementElement::CanRecheck(QString& text)
{
    // The general rules come first; when they refuse, their text is kept.
    if (!TTavHostVoucher::CanRecheck(text))
        return false;
    // The agreement is required whatever the amount, even for charges of 0.
    auto agreement = GetCustAgreement();
    if (!agreement) {
        text = QStringLiteral("该主机费用为 %1 ,缺少主机客户合同,\r\n请录入主机客户合同").arg(FormatMoneyShort(record_.ChargeAmount));
        return false;
    }
    // The amounts must be exactly equal: 1200.00 in the agreement against 1200.50 here is refused,
    // and the message names both.
    if (agreement->GetChargePrice() != record_.ChargeAmount) {
        text = QStringLiteral("该合同费用金额 %1 不等于 费用明细单金额为 %2,\r\n请修改合同或费用单")
                   .arg(FormatMoneyShort(agreement->GetChargePrice()), FormatMoneyShort(record_.ChargeAmount));
        return false;
    }
    return true;
}

// ---- Statements -----------------------------------------------------------------------------

QString THostChargeAgreementElement::GetSNInUseSql(const QString& serial)
{
    auto conn = GetDataConn();
    const TNumberRule rule = NumberRule();
    // Without a connection or a number rule there is no statement, and the caller gets an empty
    // string.
    if (!conn || rule.IsEmpty())
        return QString();
    // The kind's own statement, over the statuses its rule declares.
    return QStringLiteral("select Count(1) From V_HostChargeAgreement where  status in (%1) and (SN=%2) and (IID<>%3);")
        .arg(rule.StatusList(), conn->QuotedStr(serial), conn->GuidToSql(GetIID()));
}

Ref<IInterface> THostChargeAgreementElement::GetEditor()
{
    auto form = new TFmHostChargeAgreement(nullptr);
    return form->EditUI();
}

// ---- The charge set -------------------------------------------------------------------------

Ref<IInterface> THostChargeAgreementElement::LoadChargeSet()
{
    // Parses the XML anew on each call and leaves the kept set alone; the result is null if the
    // account book lacks the interface or delivers no set.
    auto book = query<ITavAccountBookElement>(GetAccountBook());
    Ref<IHostChargeSet> set;
    if (book)
        book->GetHostChargeSetFromXml(record_.ChargeXml, set);
    return set;
}

Ref<IHostChargeSet> THostChargeAgreementElement::GetChargeSet()
{
    // The kept set is valid as long as the record's XML equals the text it was made from, so
    // changing ChargeXml is enough to have it rebuilt. Until then callers share one object. A
    // failed load is not kept as a result, and the next call tries again.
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
    // Everything is cleared first, so a null set, or one that gives no XML, leaves an empty record
    // and no old totals.
    r.ChargeXml.clear();
    r.ChargeAmount = Currency();
    r.ChargeSummary.clear();
    r.ChargeLineCnt = 0;
    auto xml = query<IXmlRowSetText>(set);
    if (!xml)
        return;
    r.ChargeXml = xml->GetXmlText();
    // Reads back the XML just written. Given lines of 300.00 and 50.00 with a kind and one of
    // 500.00 without, the record gets the amount 350.00 and the count 2.
    auto stored = query<IHostChargeSet>(LoadChargeSet());
    if (!stored)
        return;
    // This rounded total is what CanRecheck compares with the agreement.
    if (auto sum = query<ISumAble>(stored))
        r.ChargeAmount = sum->GetSum().Rounded(2);
    if (auto text = query<ITextAble>(stored))
        text->GetText(nullptr, r.ChargeSummary);
    r.ChargeLineCnt = stored->GetRowCount();
}

// ---- Looked-up elements ---------------------------------------------------------------------

QString THostChargeAgreementElement::SearchCompany()
{
    // Gives "customer(sale place)"; a missing part is left empty, but the brackets stay.
    auto cust = query<ICustElement>(GetCust());
    auto place = query<IElement>(GetSalePlace());
    return QStringLiteral("%1(%2)").arg(cust ? cust->GetCustomerName() : QString(), place ? place->GetCaption() : QString());
}

void THostChargeAgreementElement::PrepareFromAgreement(const THostAgreementDraft& draft)
{
    // The date lives in the common voucher part, the three references in this kind's record.
    // Nothing else is taken from the draft.
    Prem().VrDate = draft.VrDate;
    record_.Host_IID = draft.Host_IID;
    record_.SalePlace_IID = draft.SalePlace_IID;
    record_.Cust_IID = draft.Cust_IID;
}

QString THostChargeAgreementElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持省区组", "保持计划时间", "保持主机型号"};
    // Indexes 0 to 3 have a caption; any other gives an empty string.
    return index >= 0 && index < 4 ? QString::fromUtf8(captions[index]) : QString();
}

// ---- Card, relations, navigation ------------------------------------------------------------

QStringList THostChargeAgreementElement::CardValues()
{
    auto place = query<ISalePlaceElement>(GetSalePlace());
    auto cust = query<IOrganElement>(GetCust());
    auto agreement = GetCustAgreement();
    QString agreementLink;
    // The link ends in the segment that GetChild answers, so the two names must change together.
    // The agreement's number is the visible text, its host price the tooltip.
    if (agreement)
        agreementLink = FormatIndexed(QStringLiteral("<A title=\"%2:s\" href=\"zuride:%0:s\">%1:s</A>"),
                                      {QStringLiteral("self.viewhostCustAgreement"), FormatMoneyShort(agreement->GetHostPrice()),
                                       agreement->GetSN().toHtmlEscaped()});
    QString table;
    if (auto html = query<IHtmlAble>(GetChargeSet()))
        html->GetHtml(nullptr, table);
    QString status;
    GetStatusHtml(status);
    // The position in this list is the placeholder number in the card, from %0 for the number to
    // %9 for the status, so a new value may only be added at the end. Plain text is escaped here;
    // the links, the table and the status are already HTML and go in as they are.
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
    data = Guarded(lcSales(), QVariant(QString()), [&] {
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(QStringLiteral("HostChargeAgreement.htm"), card);
        // The built-in card is used when the resource could not be loaded. It takes the same
        // numbered values, and the attachments follow either card.
        if (card.isEmpty())
            card = QStringLiteral("<h3>主机费用明细单 %0:s</h3><p>日期:%1:s</p><p>%3:s</p><p>客户合同:%4:s %7:s</p>"
                                  "<p>主机:%5:s %6:s</p>%8:s<p>备注:%2:s</p><p>%9:s</p>");
        return QVariant(FormatIndexed(card, CardValues()) + GetAttachmentsHtml());
    });
}

HResult THostChargeAgreementElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    // The list is created in any case, so a document without an agreement answers S_OK with an
    // empty list.
    list = std::make_shared<TInterfaceList>();
    if (auto agreement = GetCustAgreement())
        list->Add(agreement);
    return S_OK;
}

HResult THostChargeAgreementElement::GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list)
{
    // The host's charge receipts.
    list = std::make_shared<TInterfaceList>();
    return Guarded(lcSales(), E_FAIL, [&]() -> HResult {
        auto host = GetHost();
        // No host means no receipts, which is a success with an empty list and not a failure.
        if (!host)
            return S_OK;
        // Borrows the list view of the host's receipts to do the loading; it needs the account
        // book before it is synchronised.
        auto receipts = std::make_shared<THostElementChargeReceiveMoneyListView>(host);
        receipts->SetAccountBook(GetAccountBook());
        auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(receipts));
        // Any answer but S_OK counts as a failure here, S_FALSE included.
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
    // Noted for every request, also for a segment that is not known.
    lastAccess_ = GetTickCount64();
    // The only segment known here, compared without regard to case; it leads to the view of the
    // agreement, not to the agreement itself.
    if (segment.compare(QLatin1String("viewhostCustAgreement"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto host = GetHost();
    return host ? host->GetDocumentView(TavKinds::HostCustAgreement) : nullptr;
}

void THostChargeAgreementElement::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    GuardedRun(lcSales(), [&] {
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = query<ITavAccountElement>(book ? book->GetAccount() : nullptr);
        TDocumentNavLinks<THostChargeAgreementElement> links(list, SelfRef());
        links.ClueView();
        links.HostDocument(QStringLiteral("交车"), TavKinds::HostToCust);
        links.HostDocument(QStringLiteral("客户合同"), TavKinds::HostCustAgreement);
        links.Caption(QStringLiteral("费用明细"));
        // The element comes in as a parameter, and the host is looked up when the function runs,
        // not when the bar is built.
        links.Link(QStringLiteral("收款明细"), [](THostChargeAgreementElement& self) -> Ref<IInterface> {
            auto host = self.GetHost();
            return host ? host->GetReceiveMoneyView2() : nullptr;
        });
        // The ledger link depends on both the customer and the current account.
        if (CustNavLinks::LedgerOffered(query<ICustElement>(GetCust()), account))
            links.CustLedger();
    });
}

// ---- Printing -------------------------------------------------------------------------------

QString THostChargeAgreementElement::GetPrintCaption()
{
    QString title;
    // A title set in the options takes precedence; without options or with an empty title the name
    // of the kind is printed.
    if (auto* option = GlobalOption())
        option->ReadPrintTitle(QStringLiteral("THostChargeAgreementElement"), title);
    return title.isEmpty() ? GetTypeName() : title;
}

HResult THostChargeAgreementElement::Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>&)
{
    return Guarded(lcSales(), E_FAIL, [&]() -> HResult {
        if (!printer || printer->BeginDoc() != S_OK)
            return E_FAIL;
        auto cells = query<ICellSet>(GetChargeSet());
        auto book = GetOrvikBook();
        // One number serves as the footer's font size and as its height in millimetres; 0 means no
        // footer.
        const int footer = book ? book->GetPrintHeaderFontSize() : 0;
        const int rowCount = cells && cells->GetRows() ? cells->GetRows()->Count() : 0;
        // Bottom before Top stands for an empty range. DrawCellsetMM moves Bottom to the last row
        // it drew, and the loop goes on from there. With 25 rows and 20 on the first page, Bottom
        // is 19, the next range starts as {20, 19}, and the loop ends once Bottom reaches 24.
        TPaperRowRange rows{0, -1};
        Ref<IPagePaper> paper;
        TPaperRect area;
        while (true) {
            // Fetched again in each round, since a new page follows NewPage; title, date and lead
            // line are therefore repeated on every page.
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
            // Measured after the body style is set, because the height depends on the font in use.
            const int line = paper->TextHeightMM(QStringLiteral("Aa"));
            TPaperRect head{area.Left, y, area.Right, y + line + 2};
            paper->DrawTextMM(QStringLiteral("日期:%1 单号:%2")
                                  .arg(GetVrDate().isValid() ? ShortDateText(GetVrDate().date()) : QString(), GetSN()),
                              head, PaperText::Right | PaperText::SingleLine);
            y += line + 2;
            TPaperRect lead{area.Left, y, area.Right, y + line + 2};
            paper->DrawTextMM(QStringLiteral("费用明细如下"), lead, PaperText::SingleLine);
            y += line + 2;
            // Without charge lines the page keeps its heading and the job still ends normally.
            if (rowCount == 0)
                break;
            // Leaves room at the bottom for the footer and 5 mm more.
            TPaperRect table{area.Left, y, area.Right, area.Bottom - footer - 5};
            // At least one row per page is asked for because the loop ends only when rows.Bottom
            // advances; a row too tall for the page would otherwise hold it up forever.
            paper->DrawCellsetMM(cells, table,
                                 CellsetLayout::PrintedTable | CellsetLayout::PageTotals | CellsetLayout::AtLeastOneRow,
                                 rows);
            area.Top = table.Bottom + 3;
            if (rows.Bottom + 1 >= rowCount)
                break;
            rows.Top = rows.Bottom + 1;
            // Makes the range empty again, so the next page decides for itself how many rows fit.
            rows.Bottom = rows.Top - 1;
            if (printer->NewPage() != S_OK)
                return E_FAIL;
        }
        // Runs after the loop, on the paper of the last page; that paper cannot be null, as the
        // loop returns without one.
        if (book && footer > 0) {
            const TPaperRect printable = paper->GetPrintRectMM();
            // PrintHeader draws straight on the canvas, so the rectangle is converted from
            // millimetres first.
            const TPaperRect foot =
                paper->RectMMToRect({printable.Left, printable.Bottom - footer, printable.Right, printable.Bottom});
            paper->SetFontSize(footer);
            book->PrintHeader(paper->GetCanvas(), QRectF(foot.Left, foot.Top, foot.Width(), foot.Height()));
        }
        return printer->EndDoc();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostChargeAgreementClasses(TKindClassSet::Sales, [] {
    // Ties the list-row class, the converter and the manager to this kind's IID. The enclosing
    // object is built with the program's other static objects, so no call elsewhere in this file
    // is needed.
    RegisterKind<TAdVHostChargeAgreementElement, THostChargeAgreementConvert, THostChargeAgreementManager>(TavKinds::HostChargeAgreement, 36, "THostChargeAgreementManager");
});
