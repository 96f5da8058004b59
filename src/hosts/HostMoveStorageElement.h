// The move note (主机调拨单): one host of the dealer's storage moves to
// another sale place (internal move), to an outside receiving unit
// (external move) or back to the provider's factory (return). Saving a new
// note writes the note and one row of the host move log in one batch; the
// data base then moves the host and links the row to the host's previous
// one, and refuses the row when the host no longer stands where the note
// says it comes from. Voiding removes the row, which the data base allows
// only while no later move of the host follows it. A note is never edited.
#pragma once

#include "product/TavDataViewDocuments.h"
#include "data/KindTableDocument.h"
#include "product/TavVoucher.h"
#include "product/HostKindTables.h"

class IHostToCustElement;

class THostMoveStorageElement
    : public TKindTableDocument<TTavHostVoucher, TTavDataView::HostMoveStorage, &HostKindTables::HostMoveStorage>,
      public virtual IHostMoveStorageElement {
    using TTableDocument =
        TKindTableDocument<TTavHostVoucher, TTavDataView::HostMoveStorage, &HostKindTables::HostMoveStorage>;

public:
    static const QUuid TypeIID;
    // MoveStyle of the three moves the form makes (ToLocType: an OrganTypeCode).
    enum MoveStyle { Internal = 0, External = 1, Return = 2 };

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    // After the base only the host is cleared; the other fields keep their values.
    void InitNew() override;

    // ---- Statements ----
    // The note and its move-log row.
    QString GetInsertSql() override;
    QString GetUpdateSql() override { return QString(); }
    QString GetRedSql() override { return QString(); }
    // The void takes the note's move-log row.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;

    // The base's status check, then no later move of the host.
    bool CanInValid(QString& text) override;

    Ref<IInterface> GetEditor() override;
    // The card from the template "HostMoveStorage.htm" (values escaped).
    void GetViewData(QVariant& data) override;
    // The fourteen arguments of the card, not yet escaped (13 is the status
    // block), then 14 the reason of the move.
    QStringList CardValues();
    // A place of the move as the card shows it: the organisation's caption
    // and the location text where it says more.
    QString PlaceText(const QUuid& organ, int type, const QString& location);

    // "内部调拨", "外部调拨", "退库调拨", else "其他调拨".
    static QString MoveStyleText(int style);
    // The receiving organisation (by ToLocIID and ToLocType), kept while they stay.
    Ref<IInterface> GetReceivingOrgan();
    // The receiving units of the external moves so far.
    HResult ReadReceivingUnits(QStringList& units);
    // The rows the pickers of the form offer (IID and name, by name): 0
    // providers, 1 models, 2 sale places; the active ones and the one the
    // note holds (its target, its host's model), even when disabled since.
    HResult ReadChoices(int which, QList<QPair<QUuid, QString>>& rows);

    // ---- The host check of the form ----
    // The host of that model and serial number, read again; none when not received.
    Ref<IHostElement> FindHost(const QUuid& model, const QString& serial);
    // Takes the host as the one moved, from where it stands now.
    void TakeHost(const Ref<IHostElement>& host);

    // The delivery note's move note: an internal move of the note's host from
    // where it stands to the note's sale place, completed by the user in the
    // form and saved, then shown in the main window. 0 when saved; 1 when the
    // move note cannot be made from another document; else the form's result.
    static HResult BuildMoveNote(const Ref<IHostToCustElement>& note);

private:
    // "<kind>:<number>" of the document whose move-log row follows this
    // note's, read even when the user's sale places do not show that
    // document; empty when none follows.
    QString FollowingMove();

    Ref<IInterface> organ_;
    QUuid organIID_;
    int organType_ = 0;
};
