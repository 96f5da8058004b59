// What a document kind's registration is written with: the row builder
// (`TKindRow`) and the rules and limits several kinds share. Each business
// folder writes its kinds' rows in its own `<Folder>KindRows.cpp`, one
// `TTavKindRegistration` each (product/TavKindRegistry.h). The one-live
// rules are held by the data base too (16_provider, 17_delivery,
// 19_money_in, 20_mortgage and 40_one_live.sql, and their T-SQL twins).
#pragma once

#include <cstdint>

#include "product/TavKindRegistry.h"

namespace KindRows {

using TTest = TKindLimit::TTest;

// Draft, posted and rechecked documents keep their numbers unique (held by
// an index on each kind's table too, 41_document_numbers.sql).
TNumberRule LiveNumbers();
// The common sale-place column ("SalePlace_IID").
QStringList SalePlaceColumn();
// The common amount column ("Amount") and its caption ("金额").
QString AmountColumn();
QString AmountCaption();

// One live document of the kind per host, refused with the kind's own
// message ("%1 %2": the host's model and number); `marks` are what the data
// base says when it refuses the row itself.
TOneLiveRule OnePerHost(const char* title, const char* text, QStringList marks);

TKindLimit Limit(QStringList columns, TTest test, std::int64_t bound, const QString& title, const QString& text);
// "金额 不是合法的数值。": the amount is 0 (or, where the kind says so, not above 0).
TKindLimit NotValidAmount(QStringList columns, TTest test, const QString& caption,
                          const QString& hint = QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
// "\r\n\r\n提示:在本系统中,金额>0", the hint of the kinds whose amounts are above 0.
QString Above0Hint();
// "为限制误录,金额 金额不能大于1000万。" and its like.
TKindLimit AtMostTenThousands(const QString& column, int tenThousands);
// The same slip of the keyboard on the negative side, for kinds whose
// amounts may be negative: not below minus the bound, and the message names
// that bound ("为限制误录,金额不能小于-1000万。").
TKindLimit AtLeastMinusTenThousands(const QString& column, int tenThousands);
// The message of an amount below minus the bound, which names its field once:
// "为限制误录,金额不能小于-1000万。" for "金额", "为限制误录,税金不能小于-1000万。".
QString BelowMinusTenThousandsText(const QString& caption, int tenThousands);
// "必录项" / "[%s]不能为空。": a term of the mortgage that must be above 0.
TKindLimit RequiredAbove0(const QString& column, const QString& caption);
// "数据无效" / "请确认 %1 大于或等于零": an amount that is never negative.
TKindLimit NotNegative(const QString& column, const QString& caption);
// An invoice's total (price without tax plus tax) above 0.
QList<TKindLimit> InvoiceLimits();
// A fund voucher's amount not 0.
QList<TKindLimit> JournalLimits();
// "coalesce(a,0)+coalesce(b,0)…": money columns added up as a row reads
// them (a column without a value counts 0), for a kind's list sum.
QString MoneyTerms(const QStringList& columns);
// A fund voucher's amount signed by its direction ("Direction": in +, out -).
QString AmountSignedByDirection();

// The register rows a document names (data/RegisterRefs.h): its customer
// (Cust_IID), its bank (Bank_IID), its sale place (SalePlace_IID), its
// provider (Provider_IID), its host's model (Host_model_IID), its capital
// account (CapitalAccount_IID), its fund heading (AccountHeadIID), a fund
// voucher's counterpart (Organ_IID of the register its OrganType says), the
// places a move takes a host from and to (FromLocIID, ToLocIID by their
// types), a loan step (WorkProcessIID), a price heading (PriceHeadingIID),
// the charge kinds of a charge list (HostChargeIID of the rows of
// ChargeXml), the fund headings of a fee list (AccountHeadingIID of the rows
// of FeeSetXML) and the link men a plan or request names beside their names.
// A register's delete counts the documents naming its row through each of
// them (TRegisterRef::KeepsRow) but for those said here.
TRegisterRef NamesCust();
TRegisterRef NamesBank();
TRegisterRef NamesSalePlace();
// Not counted: the provider and the model registers count the hosts.
TRegisterRef NamesProvider();
TRegisterRef NamesModel();
// Not counted unless the kind says so with KeepingRow: the capital accounts
// count the money received, the fund headings the general fund vouchers.
TRegisterRef NamesCapitalAccount();
TRegisterRef NamesAccountHeading();
TRegisterRef KeepingRow(TRegisterRef ref);
// A counterpart keeps its name as text (OrganName): of its registers only
// the banks count the vouchers; a business unit, named by no other
// document, may be deleted whatever names it.
QList<TRegisterRef> NamesCounterpart();
// A move's ends count for the sale places: the hosts' places come from them.
QList<TRegisterRef> NamesMovePlaces();
TRegisterRef NamesWorkProcess();
TRegisterRef NamesPriceHeading();
TRegisterRef NamesHostCharges();
// Not counted, as NamesAccountHeading.
TRegisterRef NamesFeeHeadings();
// Columns naming link men whose names the document keeps beside them: a
// link man may be deleted while they name him.
QList<TRegisterRef> NamesLinkMen(const QStringList& columns);

} // namespace KindRows

// One kind's row as it is written: what every kind states first, then only
// what the kind has.
class TKindRow {
public:
    TKindRow(const QUuid& type, const char* caption, const char* className, const char* group);
    // The view and the field list of the kind's declared table.
    template <class TTable>
    TKindRow& Declared(const TTable& table)
    {
        table.ViewAndFields(row_.Table.ViewName, row_.Table.FieldList);
        row_.Shape = table.Shape();
        DeclareListOrders();
        return *this;
    }
    // A user limited to some sale places sees the kind's documents by these columns.
    TKindRow& SalePlace(QStringList columns);
    TKindRow& OneLive(TOneLiveRule rule);
    TKindRow& Limits(QList<TKindLimit> limits);
    TKindRow& Numbers(TNumberRule rule);
    // The register rows its documents name.
    TKindRow& Names(QList<TRegisterRef> refs);
    TKindRow& Actions(const TStatusActions& actions);
    // What a list of the kind totals: the money expression over a list row's
    // columns and figures that the kind's list rows sum to (their ISumAble).
    TKindRow& ListSum(QString expression);
    // A figure of another table the kind's lists read with their rows.
    TKindRow& ListFigure(TListFigure figure);
    // The manager's place in the navigator folder of the right's group, or of `folder`.
    TKindRow& Navigator(int order, const char* folder = nullptr);
    // The task-panel button, which shows the right's caption.
    TKindRow& Task(const char* action, const char* shortcut = "");
    // A task-panel button with a caption of its own (the kind's caption unless given).
    TKindRow& TaskCaptioned(const char* action, const char* caption = nullptr);
    // The link on the host's bar: a list of the host's documents of the kind,
    // or its newest live one; `needsRight`: shown only to a user with a right on the kind.
    TKindRow& HostLink(int order, const char* caption, bool list, bool needsRight = false);
    // The form's caption and heading, where it is not the kind's caption
    // ("融资代垫还款单" for "代垫还款单").
    TKindRow& FormCaption(const char* caption);
    // What the form's "保存后,继续新增…" names, where it is not the kind's
    // caption ("收款单" for "主机收款单").
    TKindRow& ContinueCaption(const char* caption);
    // The registers the kind's form picks rows from (TTavKindRow::FormPicks).
    TKindRow& FormPicks(QList<QUuid> registers);
    // The caption the kind's lists show the document's number under, where
    // it is not "单据编号" ("合同号", "发票号").
    TKindRow& NumberCaption(const char* caption);
    operator TTavKindRow() const { return row_; }

private:
    // The columns the kind's lists are ordered by in the data base: the
    // common times every document shows (修改日期, 制单日期), its number
    // (单据编号), the amount (金额) of a kind whose table has one, and the
    // host's number (主机号) of a kind whose documents name a host.
    void DeclareListOrders();

    TTavKindRow row_;
};
