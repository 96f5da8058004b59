// The charge agreement (主机费用明细单): the charges a customer pays for one
// host on top of the host price, one line per host charge kind with its
// name, amount and remark. The lines are kept as the XML of a charge set,
// with their total, count and summary in plain columns beside it. Its total
// must agree with the charge price of the host's customer agreement before
// either of them can be rechecked.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/PrintInterfaces.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "hosts/HostSaleDocument.h"
#include "product/AgreementKindTables.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/RowSetInterfaces.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"

class THostChargeAgreementElement
    : public THostSaleDocument<TTavHostVoucher, TTavDataView::HostChargeAgreement, IHostChargeAgreementElement,
                               &AgreementKindTables::HostChargeAgreement>,
                                    public virtual IPreparableFromAgreement,
                                    public virtual IHoldMenuAble,
                                    public virtual IPrintAble,
                                    public virtual ISyntax {
public:
    static const QUuid TypeIID;

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QString GetTypeName() override { return QStringLiteral("主机费用明细单"); }
    // Each charge line's text after a line break; the summary without a set.
    QString GetHint() override;
    bool CanRecheck(QString& text) override;

    // ---- Statements ----
    QString GetRedSql() override { return QString(); }
    // Only posted and rechecked charge agreements hold their number.
    QString GetSNInUseSql(const QString& serial) override;
    Ref<IInterface> GetEditor() override;
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    void Init_NavBars(const Ref<IInterfaceList>& list) override;
    // "viewhostCustAgreement" (letter case ignored): the host's customer agreement.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }

    // ---- The charge set ----
    // The kept set while it was made from the current ChargeXml; else a new one.
    Ref<IHostChargeSet> GetChargeSet();
    // Takes the set's XML, total, summary and line count into the record.
    void TakeChargeSet(const Ref<IHostChargeSet>& set);

    // ---- IHostChargeAgreementElement ----
    int GetChargeLineCnt() override { return record_.ChargeLineCnt; }
    Currency GetChargeAmount() override { return record_.ChargeAmount; }
    Ref<IInterface> LoadChargeSet() override;
    // The host's live customer agreement, read again.
    Ref<IHostCustAgreementElement> GetCustAgreement();

    // IPreparableFromAgreement: host, sale place, customer and date.
    void PrepareFromAgreement(const THostAgreementDraft& draft) override;

    // ---- Hold flags (stored, acting on nothing) ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepRegion = 1, KeepDate = 2, KeepModel = 3 };
    QString GetHoldKey() override { return QStringLiteral("THostChargeAgreementElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 4; }

    // ---- IPrintAble: the charge list ----
    QString GetPrintCaption() override;
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;

    // Search rows.
    QString SearchCompany();
    Currency SearchAmount() { return record_.ChargeAmount; }

private:
    QString keptText_;
    Ref<IHostChargeSet> kept_;
    std::int64_t lastAccess_ = 0;
};
