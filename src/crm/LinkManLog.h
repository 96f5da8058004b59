// The contact persons of a customer (客户通讯录, LCustLinkManLog): one row
// element per person and the read-only list of one customer's persons,
// newest first (see crm/CustomerLog.h). A row is edited or deleted from its
// menu; the list adds persons from its own menu as the relationship plan
// does. The statements live here for both; the number of a new person is
// its customer prefix, a hyphen and the largest number of the customer so
// far plus one (a deleted person never frees its number), settled inside
// the saving transaction so that two users adding at once get two numbers.
#pragma once

#include "crm/CustomerLog.h"
#include "data/RvInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewCrm.h"

class IAccountElement;
class ICustElement;
class TFmCRMRelationShipLinkMan;

class TLinkManLog : public TCustLogRowOf<TTavDataView::CRMRelationship::LinkMan>,
                    public virtual ICustLinkManElement,
                    public virtual IInnerHtmlElement,
                    public virtual IPriorityListItem {
public:
    using TRecord = TTavDataView::CRMRelationship::LinkMan;

    explicit TLinkManLog(const Ref<IInterface>& book) : TCustLogRowOf(book, QStringLiteral("LCustLinkManLog")) {}

    // ITypedElement: the kind of its picture.
    QUuid GetTypeIID() override;
    // ICustLinkManElement
    QUuid GetIID() override { return record_.IID; }
    QString GetLinkName() override { return record_.LinkName; }
    QString GetPhone() override { return record_.Phone; }
    QString GetMobile() override { return record_.Mobile; }
    HResult GetInnerHtml(QString& text) override
    {
        text.clear();
        return S_OK;
    }
    // 13 columns: 0 to 10 shown, the recorder and the time hidden.
    int GetColumnCount() override { return 13; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override { return index >= 11 ? -1 : 0; }
    unsigned GetColumnFlags(int index) override;

    // The form loaded with the row; the person's eleven columns it gives
    // back are written over the stored row (TCustLogRow).
    HResult Edit() override;

    // ---- Statements and numbers ----
    static QString InsertSql(ISqlDataConn& conn, const TRecord& record, const Ref<IAccountElement>& user);
    // The next number of the customer: "<prefix>-<n+1>" with n the largest
    // number after "<prefix>-" its persons have or it ever handed out (0
    // without one); empty when the persons cannot be read.
    static QString NextNumber(ISqlDataConn& conn, const QUuid& cust, const QString& prefix);
    // The statements that keep `number` as the customer's highest number
    // handed out (empty when it is not "<prefix>-<n>"); deleting persons
    // never lowers it.
    static QString MarkNumberSql(ISqlDataConn& conn, const QUuid& cust, const QString& prefix, const QString& number);
    // The number prefix of a customer: the first three characters of its name.
    static QString PrefixOf(const Ref<ICustElement>& cust);
    // Writes a new person inside the caller's write transaction (the
    // relationship plan's checked entry, which counts him on the plan). When
    // the record's number is `proposed` and another person took it
    // meanwhile, the record gets the next free number.
    static HResult WriteNew(ISqlDataConn& conn, TRecord& record, const QString& prefix, const QString& proposed,
                            const Ref<IAccountElement>& user);
    // How the add loop saves a person taken from the form (with the number
    // prefix and the number the form proposed): 0 saved, 1 refused (the
    // refusal told), E_FAIL failed.
    using TSave = std::function<HResult(TRecord& record, const QString& prefix, const QString& proposed)>;
    // The add loop of the plan and of the list: the form for each person
    // while "保存后,继续新增联系人" is ticked, each saved by `save`; a
    // failure is told. `saved` runs after each saved person. The result of
    // the last save (0 when the first form is cancelled).
    static HResult AddLoop(const Ref<IInterface>& book, const Ref<ICustElement>& cust, const TSave& save,
                           const std::function<void()>& saved);
};

class TLinkManList : public TCustLogList {
public:
    static const QUuid ListIID;

    // The persons of `cust`; `save` saves a new one and `entry` asks for and
    // writes the rows through the plan that made the list.
    TLinkManList(const Ref<ICustElement>& cust, TLinkManLog::TSave save, TCustRowEntry entry);

    void SetCompletion(TMenuCallback callback) { completion_ = std::move(callback); }
    QString GetCaption() override { return QStringLiteral("客户通讯录"); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // The read-only list menu, then "-" and "新建 联系人(&N)...".
    void AddOwnMenuItems(QMenu& menu) override;
    // "新建 联系人(&N)...": the add loop; the list is read again and its
    // views refreshed after each person saved.
    HResult AddLinkMen();

private:
    TLinkManLog::TSave save_;
    TMenuCallback completion_;
};
