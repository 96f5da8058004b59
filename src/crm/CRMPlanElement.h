// What every CRM plan kind (relationship, intention, debt, host check)
// shares over its document base (a plan, or a host document for the host
// check), its record (`TPlanRecord`, the kind's columns) and its declared
// table (`Table`, product/CrmKindTables.h): the record with its new and
// copy; the insert, the update and the row reader of the declared table;
// the registers it names (sale place, customer, representative), read once
// and kept; the commands of its card, whose completion callback follows
// their answer; the requests it starts; its card drawn from the kind's
// template; the history of its entries with their write; and no columns of
// its own in the document lists.
#pragma once

#include <functional>
#include <type_traits>

#include "core/CellBits.h"
#include "core/Program.h"
#include "core/TextRoutines.h"
#include "core/ViewElement.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/CrmPlanDocuments.h"
#include "data/KindTableDocument.h"
#include "data/SQLVoucherOP.h"
#include "data/VoucherScope.h"
#include "grid/EntryDialog.h"
#include "hosts/LookedUpElement.h"
#include "platform/CaughtException.h"
#include "product/OrganInterfaces.h"
#include "product/PlanRequestInterfaces.h"
#include "product/TavDataViewCrm.h"
#include "product/TavVoucher.h"
#include "product/TavVoucherKinds.h"

template <class Base, class TPlanRecord, const TKindTable<TPlanRecord>& (*Table)()>
class TCRMPlanOf : public TKindTableDocument<Base, TPlanRecord, Table>, public virtual IRowPageReader {
    using TRow = TKindTableDocument<Base, TPlanRecord, Table>;

public:
    // The first screen's rows: their hosts (a host's plans), sale places and
    // customers, read together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override
    {
        if constexpr (std::is_base_of_v<IRowPageReader, Base>)
            Base::ReadForRows(rows);
        TLookedUpElement::ReadForRows<TCRMPlanOf>(
            rows, this->GetAccountBook(), [](TCRMPlanOf& p) { return std::pair{&p.salePlace_, p.record_.SalePlace_IID}; },
            [](TCRMPlanOf& p) { return std::pair{&p.cust_, p.record_.Cust_IID}; });
    }

    // A new plan: the document's fields and an empty record.
    void InitNew() override
    {
        Base::InitNew();
        record_ = TPlanRecord();
    }
    // The document fields, the record and the book of the other plan.
    void CopyFrom(TCRMPlanOf& other)
    {
        other.Assign(*this);
        record_ = other.record_;
    }
    QString GetRedSql() override { return QString(); }

    // The plan's sale place, customer and representative, read once.
    Ref<IInterface> GetSalePlace() { return Lookup(salePlace_, record_.SalePlace_IID, 1); }
    Ref<ICustElement> Customer() { return query<ICustElement>(Lookup(cust_, record_.Cust_IID, 2)); }
    Ref<IInterface> GetEmployee() { return Lookup(employee_, record_.Employee_IID, 0); }

    // Runs a command of the card; an exception answers a failure. The
    // completion callback gets the answer.
    HResult RunCommand(const std::function<HResult()>& command)
    {
        const HResult r = Guarded(lcCrm(), HResult(E_FAIL), command);
        this->MenuActionDone(nullptr, r);
        return r;
    }

    // The plan's card and its path children.
    virtual QString GetDocHtml() = 0;
    virtual Ref<IInterface> GetChild(const QString& segment) = 0;
    // The card as the view data; empty when it cannot be drawn.
    void GetViewData(QVariant& data) override
    {
        data = Guarded(lcCrm(), QString(), [this] { return this->GetDocHtml(); });
    }

protected:
    using TRow::record_;
    // The sale place's caption for the list rows; empty without one.
    QString SalePlaceCaption()
    {
        auto place = query<IElement>(this->GetSalePlace());
        return place ? place->GetCaption() : QString();
    }
    // The customer's name; `fallback` (the contact person) without a customer.
    QString CustNameOr(const QString& fallback)
    {
        auto cust = Customer();
        return cust ? cust->GetCustomerName() : fallback;
    }
    // Sale place, customer and trade from the customer's relationship plan.
    void SeedPlace(const TCRMPlanSeed& seed)
    {
        record_.SalePlace_IID = seed.SalePlace_IID;
        record_.Cust_IID = seed.Cust_IID;
        record_.WhatTrade = seed.WhatTrade;
    }

    // The history of the plan's entries (`TList` of `TPlan`), made once.
    template <class TList, class TPlan>
    Ref<IInterface> KeptTraceList()
    {
        if (!traces_) {
            auto list = std::make_shared<TList>(std::dynamic_pointer_cast<TPlan>(this->SelfRef()));
            list->SetAccountBook(this->GetAccountBook());
            traces_ = std::static_pointer_cast<IAccountBookSyntax>(list);
        }
        return traces_;
    }
    // A shown history reads its rows again.
    template <class TList>
    void RefreshTraceList()
    {
        if (auto list = std::dynamic_pointer_cast<TList>(traces_))
            list->RefreshAndNotify();
    }
    // Whether this copy of the plan takes entries: a draft or a live plan,
    // not a voided one.
    bool TakesEntries()
    {
        const int status = this->GetStatus();
        return status == VoucherStatus::Draft || status == VoucherStatus::Posted || status == VoucherStatus::Rechecked;
    }
    // "<kind> <number> 已作废,不能再<what>。", told; 1.
    HResult RefuseVoided(const QString& what)
    {
        ProgramMessageBox(QStringLiteral("%1 %2 已作废,不能再%3。").arg(this->GetTypeName(), this->GetSN(), what),
                          this->GetTypeName(), MsgBox::IconStop);
        return S_FALSE;
    }
    // Asked when the user asks for an entry of the plan (`what` says what he
    // asked for: "添加记录", "修改记录", "生成费用报销申请" …), before its form
    // opens: 0 when this copy takes it now; 1, told, for a voided copy, a
    // plan stored outside the user's sale places, or one another program
    // changed since this copy was read; E_FAIL when the plan cannot be read.
    // The entry's write checks the same again inside its transaction.
    HResult MayEnter(const QString& what)
    {
        if (!TakesEntries())
            return RefuseVoided(what);
        auto conn = this->GetDataConn();
        if (!conn)
            return E_FAIL;
        QString place;
        const HResult range = TVoucherScope(this->GetAccountBook(), *conn, this->GetTypeIID()).MayWrite(this->GetIID(), place);
        if (range == S_FALSE)
            TSQLVoucherOP::TellOutOfRange(place);
        if (range != S_OK)
            return range;
        bool changed = false;
        if (this->GetSQLVoucherOP().IsChangedByOther(changed) == E_FAIL)
            return E_FAIL;
        if (!changed)
            return S_OK;
        TSQLVoucherOP::TellChangedByOther();
        return S_FALSE;
    }
    // One entry through the plan's checked command, which `run` calls (one
    // of TSQLVoucherOP::RunCommand's forms): inside one write transaction the
    // stored plan must be the user's to write (its sale place), stand with
    // the status of this copy and pass its change probe, and its row is read
    // back, so that another user's entry in between is counted. A voided
    // plan takes no entry. A refusal is told; on any failure the plan in
    // memory stays as it was.
    HResult RunEntry(const std::function<HResult(TSQLVoucherOP&)>& run)
    {
        if (!TakesEntries())
            return RefuseVoided(QStringLiteral("添加记录"));
        const TPlanRecord before = record_;
        const HResult r = run(this->GetSQLVoucherOP());
        if (r != S_OK)
            record_ = before;
        return r;
    }
    // One entry's batch (with what it updates on the plan) as RunEntry
    // writes it; on success a shown history reads its rows again.
    template <class TList>
    HResult SaveTraceBatch(const std::function<QString()>& batch)
    {
        const HResult r = RunEntry([&](TSQLVoucherOP& op) -> HResult {
            const QString statements = batch();
            return statements.isEmpty() ? E_FAIL : op.RunCommand(QStringList{statements}, false);
        });
        if (r == S_OK)
            RefreshTraceList<TList>();
        return r;
    }
    // Runs an entry's form (`show`, its modal run) and writes the entry
    // (`store`) through its "确定" while it is open: a write that fails is
    // told ("<what>没有保存。" with the data base's reason) and keeps the
    // form open; a refusal is told by the entry. 1 when the form is cancelled.
    HResult StoreThroughForm(TEntryDialog& form, const std::function<int()>& show, const std::function<HResult()>& store,
                             const QString& what)
    {
        return RunStoringForm(form, show, store, what, [this] {
            auto conn = this->GetDataConn();
            return conn ? conn->GetLastError() : QString();
        });
    }

    // A request's fields from the plan: its sale place and representative.
    TPlanRequestFields PlanRequestFields()
    {
        TPlanRequestFields fields;
        fields.SalePlace_IID = record_.SalePlace_IID;
        fields.Employee_IID = record_.Employee_IID;
        fields.EmployeeName = record_.EmployeeName;
        return fields;
    }
    // The card's first values: number, date and remarks (escaped).
    QStringList CardHead()
    {
        return {this->GetSN().toHtmlEscaped(), ShortDateText(this->GetVrDate().date()).toHtmlEscaped(),
                this->GetComments().toHtmlEscaped()};
    }
    // "<sale place> <customer>" as links; `fallback` (escaped) without a customer.
    QString PlaceAndCustHtml(const QString& fallback)
    {
        auto cust = Customer();
        auto place = query<ISalePlaceElement>(GetSalePlace());
        return QStringLiteral("%1 %2").arg(place ? place->GetLinkHtml() : QString(),
                                           cust ? cust->GetLinkHtml() : fallback.toHtmlEscaped());
    }
    // A representative as a link; the kept name (escaped) without one.
    static QString RepLinkHtml(const Ref<IInterface>& rep, const QString& name)
    {
        auto man = query<ILinkManElement>(rep);
        return man ? man->GetLinkHtml() : name.toHtmlEscaped();
    }
    QString StatusHtml()
    {
        QString status;
        this->GetStatusHtml(status);
        return status;
    }

    // The register element `id` of the kind (0 link man, 1 sale place,
    // 2 customer, …), read once into `kept`.
    Ref<IInterface> Lookup(Ref<IInterface>& kept, const QUuid& id, int kind = 0)
    {
        return CrmLookup(this->GetAccountBook(), kept, id, kind);
    }
    // The state column of the grid row: grey text for a stopped plan, red for
    // one that reached its goal.
    static unsigned StateCellFlags(int traceStatus)
    {
        if (traceStatus == TraceStatusCode::Stopped)
            return CellBit::Text | CellBit::Grey;
        if (traceStatus == TraceStatusCode::Reached)
            return CellBit::Text | CellBit::Red;
        return CellBit::Text;
    }
    // The first four list columns of a plan with entries: the number, the
    // state, the entries counted (`count`) and the last entry's date (`last`).
    static constexpr int TraceHeadColumns = 4;
    QVariant TraceHeadValue(int column, int count, const QDateTime& last)
    {
        switch (column) {
        case 0: return this->GetSN();
        case 1: return record_.GetStatusText();
        case 2: return count;
        case 3: return last;
        default: return QVariant();
        }
    }
    unsigned TraceHeadFlags(int column)
    {
        switch (column) {
        case 1: return StateCellFlags(record_.TraceStatus);
        case 2: return CellBit::Number;
        case 3: return CellBit::DateTime;
        default: return CellBit::Text;
        }
    }
    // The grid row's second values: the state column records an entry
    // ("dotrace"), the count column opens `history`, the other own columns
    // (`ownCount` of them) give their captions.
    QVariant PlanRowDisplayValue(int column, int ownCount, const Ref<IInterface>& history)
    {
        if (column == 1)
            return InterfaceToVariant(this->GetChild(QStringLiteral("dotrace")));
        if (column == 2)
            return InterfaceToVariant(history);
        return column >= 0 && column < ownCount ? QVariant(this->GetOwnColumnCaption(column)) : this->GetFieldDisplayValue(column);
    }
    // The card: the kind's template `resource` from the resource library
    // (`plain` when the library lacks it) filled with `values`, then the
    // attachments and the replies.
    QString PlanCardHtml(const QString& resource, const QString& plain, const QStringList& values)
    {
        QString card;
        if (auto program = GetProgram())
            program->LoadHtmlResource(resource, card);
        if (card.isEmpty())
            card = plain;
        return FormatIndexed(card, values) + this->GetAttachmentsHtml() + this->GetVReplyHtml();
    }
    // The entry form of a customer contact (`TForm`) on the plan's customer,
    // representative and contact person, from `day`, whose "确定" writes
    // the entry the form fills (`save`) as StoreThroughForm does. 1 when
    // the user cancels it, or when the plan takes no entry now (MayEnter,
    // told before the form opens).
    template <class TForm, class TEntry>
    HResult RunContactForm(TForm& form, const QDate& day, const std::function<HResult(TEntry&)>& save, const QString& what)
    {
        if (const HResult may = MayEnter(QStringLiteral("添加记录")); may != S_OK)
            return may == E_FAIL ? E_FAIL : S_FALSE;
        form.SetAccountBook(this->GetAccountBook());
        form.SetCust(Customer());
        form.SetRepresentative(GetEmployee(), record_.EmployeeName);
        form.SetCustLinkMan(record_.Cust_LinkMan);
        form.SetDates(day);
        return StoreThroughForm(
            form, [&] { return form.RunModal(false); },
            [&] {
                TEntry entry;
                form.FillEntry(entry);
                return save(entry);
            },
            what);
    }
    // The book's business day, where a new entry starts.
    QDate BusinessDay() { return CrmBusinessDay(this->GetAccountBook()); }
    // A business-trip general request titled `title` (described by `desc`)
    // with the plan's sale place and representative.
    HResult BuildTripRequest(const QString& planName, const QString& title, const QString& desc = QString())
    {
        TPlanRequestFields fields = PlanRequestFields();
        fields.Catalog = QStringLiteral("出差");
        fields.ReqTitle = title;
        fields.ReqDesc = desc;
        return BuildPlanRequest(planName, TavKinds::CommRequest, QStringLiteral("一般事项申请"), fields);
    }
    // A request of `kind` (`caption`) filled with the plan's `fields`,
    // edited, saved and tied back to the plan (`planName` in the messages).
    HResult BuildPlanRequest(const QString& planName, const QUuid& kind, const QString& caption, const TPlanRequestFields& fields)
    {
        return BuildPlanDocument(planName, kind, caption, [&](const Ref<IInterface>& document) {
            auto fillable = query<IPlanRequestElement>(document);
            if (fillable)
                fillable->FillFromPlan(fields);
            return fillable != nullptr;
        });
    }
    // A document of `kind` (`caption`) made from the plan (CrmBuildDocument),
    // once the plan takes it (MayEnter, told before its form opens).
    HResult BuildPlanDocument(const QString& planName, const QUuid& kind, const QString& caption, const TCrmDocumentFill& fill)
    {
        if (const HResult may = MayEnter(QStringLiteral("生成") + caption); may != S_OK)
            return may;
        return CrmBuildDocument(*this, this->GetTypeIID(), planName, kind, caption, fill);
    }
    Ref<IInterface> salePlace_, cust_, employee_, traces_;
};
