// The receipt into storage (主机入库单): a host arrived at one of the dealer's
// storage places. Saving a new receipt inserts the host's CHostObject row and
// the receipt row in one batch; editing updates both; voiding deletes the
// host row, the host's move notes and their move-log rows. A host is unique
// by model and serial number: the form checks it, and inside the save batch
// the data base's unique index does, so two programs receiving the same host
// at once cannot both succeed.
#pragma once

#include "core/HoldMenuOp.h"
#include "data/KindTableDocument.h"
#include "product/HostKindTables.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"

class ISalePlaceElement;

class THostInStorageElement
    : public TKindTableDocument<TTavHostVoucher, TTavDataView::HostInStorage, &HostKindTables::HostInStorage>,
      public virtual IHostInStorageElement,
      public virtual IHoldApplyAble {
    using TTableDocument = TKindTableDocument<TTavHostVoucher, TTavDataView::HostInStorage, &HostKindTables::HostInStorage>;

public:
    static const QUuid TypeIID;

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    // Empty without a model; else model, serial, configuration and location.
    QString GetHint() override;
    // The own fields back to empty; sale place and location stay.
    void InitNew() override;

    // ---- Statements ----
    // The host row (CHostObject) beside the receipt.
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    QString GetRedSql() override { return QString(); }
    // The void takes the host row, its moves and their log.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;

    // The base's status check, then the later documents of the host.
    bool CanInValid(QString& text) override;

    Ref<IInterface> GetEditor() override;
    // After the receipt in the relation diagram: the host's delivery note as
    // this user may see it, when there is one. Before it: nothing.
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // The card from the template "HostInStorage" (values escaped).
    void GetViewData(QVariant& data) override;
    // The twelve arguments of the card, not yet escaped (3 is the provider
    // link), then 12 the receiving sale place's link and 13 the location.
    QStringList CardValues();
    // The receiving sale place as a link; the location text when it is gone.
    QString SalePlaceLink();

    // ---- Elements the receipt names ----
    Ref<IProviderElement> GetProvider() override;
    Ref<IModelElement> GetModel();
    Ref<IInterface> GetSalePlace();
    HResult CreateProviderAgreement() override;
    // The rows a picker of the form offers (IID and name, by name): 0
    // providers, 1 models, 2 sale places; the active ones and the one the
    // receipt holds, even when it was disabled since.
    HResult ReadChoices(int which, QList<QPair<QUuid, QString>>& rows);
    // The same rows read through a connection (the pickers of the other host
    // documents too; 3 price headings, 4 capital accounts), with the `held`
    // row whatever its status.
    static HResult ReadChoiceRows(const Ref<ISqlDataConn>& conn, int which, QList<QPair<QUuid, QString>>& rows,
                                  const QUuid& held = QUuid());
    // Whether a host of that model and serial number is in the book, whatever its status.
    bool HostExists(const QUuid& model, const QString& serial);
    // Whether the logged-in user may work for the sale place.
    bool MayUseSalePlace(const QUuid& salePlace);

    // ---- Hold flags ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepProvider = 1, KeepDate = 2, KeepLocation = 3 };
    QString GetHoldKey() override { return QStringLiteral("THostInStorageElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index >= KeepProvider && index <= KeepLocation; }
    int GetHoldCount() override { return 4; }
    // The receipt reset for the next new one, keeping what the flags hold.
    void ApplyHoldFlags(quint32 flags) override;
    // A new receipt of the "new" loop starts clean but for what the hold
    // flags keep of the one before (ApplyHoldFlags with the stored flags).
    void ResetLoad() override;

private:
    Ref<IProviderElement> provider_;
    Ref<IModelElement> model_;
    Ref<IInterface> salePlace_;
};
