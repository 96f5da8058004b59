// The product's account book: the user check against Audit, the login-log
// rows, the 50 rights, the module tree, the 15 register tables, the version
// check and the sale-place conditions of the document kinds.
#pragma once

#include "core/AuthoritySet.h"
#include "data/RvAccountBookElement.h"
#include "product/TavRegisterFolders.h"

class IAccountHeadingElement;
class IBankElement;
class ICapitalAccountElement;
class IRefOrganElement;
class IFeeSet;
class IPriceHeadingElement;
class IHostChargeElement;
class IHostChargeSet;
class IHostElement;
class IHostList;
class IHostVoucherElement;
class IInstallmentSet;
class IModelElement;
class IModelSet;
class IProviderElement;
class IWorkProcessElement;

class ITavAccountBookElement : public virtual IRvAccountBookElement {
public:
    // The register elements and hosts that row sets name; null for the null
    // GUID and when none is found. Names are looked up exactly; account
    // headings by name are those of direction 0.
    virtual Ref<IModelElement> GetModel(const QUuid& id) = 0;
    virtual Ref<IModelElement> FindModelByName(const QString& name) = 0;
    virtual Ref<IAccountHeadingElement> GetAccountHeading(const QUuid& id) = 0;
    virtual Ref<IAccountHeadingElement> FindAccountHeadingByName(const QString& name) = 0;
    virtual Ref<IAccountHeadingElement> FindAccountHeadingByNameAndDirection(const QString& name) = 0;
    virtual Ref<IPriceHeadingElement> GetPriceHeading(const QUuid& id) = 0;
    virtual Ref<IHostChargeElement> GetHostCharge(const QUuid& id) = 0;
    virtual Ref<IHostElement> GetHost(const QUuid& id) = 0;
    // Keeps the hosts of `ids` that are not kept yet, read a few hundred to a
    // statement: the next GetHost of each finds it kept.
    virtual void ReadHosts(const QList<QUuid>& ids) = 0;
    virtual Ref<IHostElement> FindHostByModelAndSerial(const QUuid& model, const QString& serial) = 0;

    // Row sets made from the text of a document column. `set` is always a
    // set: S_OK when the text was read; S_FALSE, without rows, when it is
    // empty, no XML or the text of another list; E_FAIL when a stored row
    // could not be read (the rows before it are kept). Fee, host, model and
    // charge sets are bound to this book.
    virtual HResult GetFeeSetFromXml(const QString& text, Ref<IFeeSet>& set) = 0;
    virtual HResult GetHostListFromXml(const QString& text, Ref<IHostList>& set) = 0;
    virtual HResult GetModelSetFromXml(const QString& text, Ref<IModelSet>& set) = 0;
    virtual HResult GetHostChargeSetFromXml(const QString& text, Ref<IHostChargeSet>& set) = 0;
    // Instalment schedules by kind GUID (the plain kind for any other GUID).
    virtual HResult GetInstalmentSetFromXml(const QString& text, const QUuid& kind, Ref<IInstallmentSet>& set) = 0;
    virtual HResult GetCommInstalmentSetFromXml(const QString& text, Ref<IInstallmentSet>& set) = 0;
    // The kinds whose periods show what the host was paid or charged.
    virtual HResult GetWithReceivedInstalmentSetFromXml(const QString& text, const QUuid& kind,
                                                        Ref<IInstallmentSet>& set, const Ref<IHostElement>& host) = 0;
    virtual HResult GetFactorInitalWithReceivedInstalmentSetFromXml(const QString& text, const QUuid& kind,
                                                                    Ref<IInstallmentSet>& set,
                                                                    const QDateTime& financingDate,
                                                                    Currency financingAmount,
                                                                    const Ref<IHostElement>& host) = 0;

    // Whether the book's version row names the data-base version of this program.
    virtual bool IsDataBaseVersionCurrent() = 0;
    // The link man (ILinkManElement) and the sale place (ISalePlaceElement)
    // of an identity, as their registers offer them; null when none.
    virtual Ref<IInterface> GetLinkMan(const QUuid& id) = 0;
    virtual Ref<IInterface> GetSalePlace(const QUuid& id) = 0;
    // GetSalePlace of many identities (a list's first rows) in one
    // statement: those found; none when the read fails.
    virtual std::optional<QHash<QUuid, Ref<IInterface>>> GetSalePlaces(const QList<QUuid>& ids) = 0;
    // The customer (ICustElement) of an identity, kept for the login; null when none.
    virtual Ref<IInterface> GetCust(const QUuid& id) = 0;
    // Keeps the customers of `ids` not kept yet, read together: the next
    // GetCust of each finds it kept.
    virtual void ReadCusts(const QList<QUuid>& ids) = 0;
    // The organisation (IOrganElement) of an identity and type code (101 sale
    // place, 102 provider, 103 customer, 104 bank, 106 business unit, 107
    // link man); null for other codes and when none is found.
    virtual Ref<IInterface> GetOrgan(const QUuid& id, int organType) = 0;
    // A folder of a register, asked by the register's GUID: the folder lookup
    // of customers, providers, banks, models, sale places, link men, work
    // processes or host charge kinds; null for any other register.
    virtual Ref<IInterface> GetRegisterFolder(const QUuid& type, const QUuid& folder, const Ref<IInterface>& parent) = 0;
    // The folder lookups: the register's folder with that IID, read and bound
    // to the book, the same object for the whole login; null when it cannot
    // be read.
    virtual Ref<IInterface> GetCustFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetModelFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetProviderFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetSalePlaceFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetBankFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetWorkProcessFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetLinkManFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetHostChargeFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetIncomeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<IInterface> GetChargeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;

    // Banks, business units and capital accounts by IID: banks and business
    // units kept for the login, capital accounts read at each look-up
    // unless their list holds them. Null for the null GUID and when none is found.
    virtual Ref<IBankElement> GetBank(const QUuid& id) = 0;
    virtual Ref<IRefOrganElement> GetRefOrgan(const QUuid& id) = 0;
    virtual Ref<IInterface> GetRefOrganFolder(const QUuid& folder, const Ref<IInterface>& parent) = 0;
    virtual Ref<ICapitalAccountElement> GetCapitalAccount(const QUuid& id) = 0;
    // Providers and work processes, kept for the login; null for the null
    // GUID and a row that cannot be read.
    virtual Ref<IProviderElement> GetProvider(const QUuid& id) = 0;
    virtual Ref<IWorkProcessElement> GetWorkProcess(const QUuid& id) = 0;

    // ---- Hosts and documents (the classes the folders register) ----
    // Hosts of any status with that serial number, of every model, that the
    // user's sale places let him see.
    virtual int CountHostsBySerial(const QString& serial) = 0;
    // The logged-in user's condition on rows of CHostObject in the lists and
    // searches of hosts: a host counts for the sale place of R_HostSalePlace
    // (where it stands, or out of storage the place it left). False when the
    // user sees every sale place; "(1=0)" when he has none.
    virtual bool GetHostSalePlaceCondition(QString& condition) = 0;
    // The pool of the hosts handed out during the login (IBuffPool).
    virtual Ref<IInterface> GetHeldInterface() = 0;
    // The documents of a kind that name the host, bound to the book, not read.
    virtual Ref<IInterface> GetHostVoucherCollection(const Ref<IVoucherConvert>& converter,
                                                     const Ref<IInterface>& host) = 0;
    // A receipt into storage (IHostInStorageElement), kept for the login and
    // read again when found kept; null when none.
    virtual Ref<IInterface> GetHostInStorage(const QUuid& id) = 0;
    // A document of a kind by its list-row class, read; null when none or
    // while the kind is not in the program.
    virtual Ref<IInterface> GetTypedVoucher(const QUuid& kind, const QUuid& id) = 0;
    // The host's loan-step and mortgage-repayment records of the financing
    // folder; null ("no record") while it is not in the program.
    virtual Ref<IInterface> GetHostLoanStep(const QUuid& host) = 0;
    virtual Ref<IInterface> GetHostMortgageBack(const QUuid& host) = 0;
    // GetHostMortgageBack of many hosts (a list's first rows) in one
    // statement: the hosts that have a record, each with it; none when the
    // read fails.
    virtual std::optional<QHash<QUuid, Ref<IInterface>>> GetHostMortgageBacks(const QList<QUuid>& hosts) = 0;
    // A relationship plan (ICRMRelationshipElement); while the plans are not
    // in the program, its row with the sale place, trade and business contact.
    virtual Ref<IInterface> GetCRMRelationship(const QUuid& id) = 0;
    // Documents of one kind by IID, read through the kind's list-row class;
    // null when none, or while the kind is not in the program. Customer
    // agreements are kept for the login like receipts.
    virtual Ref<IInterface> GetHostChargeAgreement(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostMortgageAgreement(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostCustAgreement(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostProviderAgreement(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostToCust(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostInVocieReceived(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostInVocieOut(const QUuid& id) = 0;
    virtual Ref<IInterface> GetFreightInVocieReceived(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostReceiveMoney(const QUuid& id) = 0;
    virtual Ref<IInterface> GetHostPayMoney(const QUuid& id) = 0;

    // ---- Lists of an owner (pattern C) and the flow of a kind ----
    // Each list is made with its owner and bound to the book; null, with a
    // log line, while its class is not in the program. The trace list of an
    // intention plan is also read (null when the read fails); the customer
    // agreements of an organisation exist only for a sale place (101) or a
    // customer (103).
    virtual Ref<IInterface> GetIntentionTraceList(const Ref<IInterface>& intention) = 0;
    virtual Ref<IInterface> GetOrganHostCustAgreementCollection(const Ref<IInterface>& organ) = 0;
    virtual Ref<IInterface> GetCustHostMortgageAgreementList(const Ref<IInterface>& cust) = 0;
    virtual Ref<IInterface> GetCustMortageKanBanCollection(const Ref<IInterface>& cust) = 0;
    virtual Ref<IInterface> GetCustHostLeasingReceived(const Ref<IInterface>& cust) = 0;
    virtual Ref<IInterface> GetCustHostMortgageReceiveMoney(const Ref<IInterface>& cust) = 0;
    // The approval process of the newest flow of a document kind at a sale
    // place and of a flow type; null when there is none.
    virtual Ref<IApprovalProcess> GetFlow(const QUuid& kind, const QUuid& salePlace, int flowType) = 0;

    // ---- Host search and the lists of one host ----
    // The hosts whose host serial number (column 0), guarantee number (1) or
    // engine serial number (2) equals the text, or contains it; bound to the
    // book and read at once with the progress sink (or none). The list is
    // answered whatever its read answered; null only while the host search
    // is not in the program.
    virtual Ref<IInterface> GetFilterHostCollection(const QString& text, int column,
                                                    const Ref<IProgressTaskCallback>& progress, bool contains) = 0;
    // The host's price adjustments, bound and read; null when the read fails
    // or while the adjustments are not in the program.
    virtual Ref<IInterface> GetFactorExtPriceByHostCollection(const Ref<IInterface>& host) = 0;
    // The host's monthly mortgage deductions, bound, not read; null while
    // the deductions are not in the program.
    virtual Ref<IInterface> GetHostMortgageReceiveMoneyByHost(const Ref<IInterface>& host) = 0;
    // ---- The host move log and hosts by serial number ----
    // The INSERT of one RHostMoveLog row for a move document (not run): the
    // document's host, number, type and IID, and the target's IID, type code
    // and location name. Empty without a connection or a document.
    virtual QString AddHostMoveLog(const Ref<IHostVoucherElement>& document, const QUuid& toIID, int toType,
                                   const QString& toLocation) = 0;
    // The document of the host's move after the move of that document (the
    // log row whose PriorIID is the document's row); none for the last move.
    virtual Ref<IHostVoucherElement> Query_NextHostMoveVElement(const QUuid& moveIID) = 0;
    // The hosts (IHostElement) whose serial number is the text, respectively
    // contains it (%, _ and quotes in the text match themselves), read under
    // the sink, in row order, not pooled; none when the read failed or was stopped.
    virtual Ref<IInterfaceList> Query_HostElementList(const QString& serial,
                                                      const Ref<IProgressTaskCallback>& progress) = 0;
    virtual Ref<IInterfaceList> Query_HostElementListByLike(const QString& serial,
                                                            const Ref<IProgressTaskCallback>& progress) = 0;
};

class TTavAccountBookElement : public TRvAccountBookElement,
                               public virtual ITavAccountBookElement,
                               public virtual IAuthorityBook {
public:
    // The data-base version this program works with.
    static const QUuid DataBaseVersionIID;

    // ISimpleAccountBookElement
    bool CheckBookVersion() override { return IsDataBaseVersionCurrent(); }
    // IOrvikAccountBookElement
    HResult GetAuthorityElements(Ref<IInterfaceList>& rights) override;
    Ref<IElement> CreateMyCompany() override;
    // IRvAccountBookElement
    bool GetSalePlaceCondition(const QUuid& kind, QString& condition) override;
    bool GetSalePlaceRangeText(const QUuid& kind, QString& text) override;
    bool MayEnterFor(const QUuid& salePlace, QString& caption) override;
    bool GetHostSalePlaceCondition(QString& condition) override;
    // ITavAccountBookElement: register elements and row sets
    Ref<IModelElement> GetModel(const QUuid& id) override;
    Ref<IModelElement> FindModelByName(const QString& name) override;
    // Account and price headings are kept for the login: two look-ups of one
    // IID give the same element.
    Ref<IAccountHeadingElement> GetAccountHeading(const QUuid& id) override;
    Ref<IAccountHeadingElement> FindAccountHeadingByName(const QString& name) override;
    Ref<IAccountHeadingElement> FindAccountHeadingByNameAndDirection(const QString& name) override;
    Ref<IPriceHeadingElement> GetPriceHeading(const QUuid& id) override;
    Ref<IHostChargeElement> GetHostCharge(const QUuid& id) override;
    // Hosts are kept for the login: two look-ups of one IID give the same host.
    Ref<IHostElement> GetHost(const QUuid& id) override;
    void ReadHosts(const QList<QUuid>& ids) override;
    Ref<IHostElement> FindHostByModelAndSerial(const QUuid& model, const QString& serial) override;
    HResult GetFeeSetFromXml(const QString& text, Ref<IFeeSet>& set) override;
    HResult GetHostListFromXml(const QString& text, Ref<IHostList>& set) override;
    HResult GetModelSetFromXml(const QString& text, Ref<IModelSet>& set) override;
    HResult GetHostChargeSetFromXml(const QString& text, Ref<IHostChargeSet>& set) override;
    HResult GetInstalmentSetFromXml(const QString& text, const QUuid& kind, Ref<IInstallmentSet>& set) override;
    HResult GetCommInstalmentSetFromXml(const QString& text, Ref<IInstallmentSet>& set) override;
    HResult GetWithReceivedInstalmentSetFromXml(const QString& text, const QUuid& kind, Ref<IInstallmentSet>& set,
                                                const Ref<IHostElement>& host) override;
    HResult GetFactorInitalWithReceivedInstalmentSetFromXml(const QString& text, const QUuid& kind,
                                                            Ref<IInstallmentSet>& set, const QDateTime& financingDate,
                                                            Currency financingAmount,
                                                            const Ref<IHostElement>& host) override;
    // ITavAccountBookElement
    bool IsDataBaseVersionCurrent() override;
    Ref<IInterface> GetLinkMan(const QUuid& id) override;
    Ref<IInterface> GetSalePlace(const QUuid& id) override;
    std::optional<QHash<QUuid, Ref<IInterface>>> GetSalePlaces(const QList<QUuid>& ids) override;
    Ref<IInterface> GetCust(const QUuid& id) override;
    void ReadCusts(const QList<QUuid>& ids) override;
    Ref<IInterface> GetOrgan(const QUuid& id, int organType) override;
    Ref<IInterface> GetRegisterFolder(const QUuid& type, const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetCustFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetModelFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetProviderFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetSalePlaceFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetBankFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetWorkProcessFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetLinkManFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetHostChargeFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetIncomeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<IInterface> GetChargeHeadingFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    // Banks, business units, capital accounts
    Ref<IBankElement> GetBank(const QUuid& id) override;
    Ref<IRefOrganElement> GetRefOrgan(const QUuid& id) override;
    Ref<IInterface> GetRefOrganFolder(const QUuid& folder, const Ref<IInterface>& parent) override;
    Ref<ICapitalAccountElement> GetCapitalAccount(const QUuid& id) override;
    Ref<IProviderElement> GetProvider(const QUuid& id) override;
    Ref<IWorkProcessElement> GetWorkProcess(const QUuid& id) override;
    // Hosts and documents
    int CountHostsBySerial(const QString& serial) override;
    Ref<IInterface> GetHeldInterface() override;
    Ref<IInterface> GetHostVoucherCollection(const Ref<IVoucherConvert>& converter,
                                             const Ref<IInterface>& host) override;
    Ref<IInterface> GetHostInStorage(const QUuid& id) override;
    Ref<IInterface> GetTypedVoucher(const QUuid& kind, const QUuid& id) override;
    Ref<IInterface> GetHostLoanStep(const QUuid& host) override;
    Ref<IInterface> GetHostMortgageBack(const QUuid& host) override;
    std::optional<QHash<QUuid, Ref<IInterface>>> GetHostMortgageBacks(const QList<QUuid>& hosts) override;
    Ref<IInterface> GetCRMRelationship(const QUuid& id) override;
    Ref<IInterface> GetHostChargeAgreement(const QUuid& id) override;
    Ref<IInterface> GetHostMortgageAgreement(const QUuid& id) override;
    Ref<IInterface> GetHostCustAgreement(const QUuid& id) override;
    Ref<IInterface> GetHostProviderAgreement(const QUuid& id) override;
    Ref<IInterface> GetHostToCust(const QUuid& id) override;
    Ref<IInterface> GetHostInVocieReceived(const QUuid& id) override;
    Ref<IInterface> GetHostInVocieOut(const QUuid& id) override;
    Ref<IInterface> GetFreightInVocieReceived(const QUuid& id) override;
    Ref<IInterface> GetHostReceiveMoney(const QUuid& id) override;
    Ref<IInterface> GetHostPayMoney(const QUuid& id) override;
    // Lists of an owner and the flow of a kind
    Ref<IInterface> GetIntentionTraceList(const Ref<IInterface>& intention) override;
    Ref<IInterface> GetOrganHostCustAgreementCollection(const Ref<IInterface>& organ) override;
    Ref<IInterface> GetCustHostMortgageAgreementList(const Ref<IInterface>& cust) override;
    Ref<IInterface> GetCustMortageKanBanCollection(const Ref<IInterface>& cust) override;
    Ref<IInterface> GetCustHostLeasingReceived(const Ref<IInterface>& cust) override;
    Ref<IInterface> GetCustHostMortgageReceiveMoney(const Ref<IInterface>& cust) override;
    Ref<IApprovalProcess> GetFlow(const QUuid& kind, const QUuid& salePlace, int flowType) override;
    // Host search and the lists of one host
    Ref<IInterface> GetFilterHostCollection(const QString& text, int column, const Ref<IProgressTaskCallback>& progress,
                                            bool contains) override;
    Ref<IInterface> GetFactorExtPriceByHostCollection(const Ref<IInterface>& host) override;
    Ref<IInterface> GetHostMortgageReceiveMoneyByHost(const Ref<IInterface>& host) override;

    // ---- Quick search ----
    // The modes of the quick search (the tags of its menu items).
    enum SearchMode { SearchCustomers = 0, SearchHostSerial = 5, SearchGuarantee = 6, SearchEngine = 7, SearchVouchers = 9 };
    // What the current mode finds for the word: customers whose texts
    // contain it, hosts by one of their numbers, or documents by number; null
    // for any other mode and when the mode's register cannot be resolved.
    Ref<IInterface> Search(const QString& word, const Ref<IProgressTaskCallback>& progress);
    // IOrvikAccountBookElement: ten items, tags 0 to 9 ("-" items are
    // separators), the current mode's checked; picking one sets the mode
    // and calls `picked`.
    HResult BuildSearchMenu(QMenu& menu, const std::function<void()>& picked) override;
    HResult SearchElements(const QString& text, const Ref<IProgressTaskCallback>& progress,
                           Ref<IInterface>& result) override;
    QString GetSearchCaption() override;
    int GetSearchMode() const { return searchMode_; }
    // The mode the quick search runs in for the logged-in user: the chosen
    // one, except that a user without the customers' "查阅" searches by host
    // number where customers would be searched.
    int SearchModeOfUser();
    void SetSearchMode(int mode) { searchMode_ = mode; }
    // The host move log and hosts by serial number
    QString AddHostMoveLog(const Ref<IHostVoucherElement>& document, const QUuid& toIID, int toType,
                           const QString& toLocation) override;
    Ref<IHostVoucherElement> Query_NextHostMoveVElement(const QUuid& moveIID) override;
    Ref<IInterfaceList> Query_HostElementList(const QString& serial,
                                              const Ref<IProgressTaskCallback>& progress) override;
    Ref<IInterfaceList> Query_HostElementListByLike(const QString& serial,
                                                    const Ref<IProgressTaskCallback>& progress) override;
    // IRvAccountBookElement: the kinds the product looks up by their own
    // look-ups (receipts kept for the login); any other by its path.
    Ref<IInterface> GetVoucher(const QUuid& kind, const QUuid& iid) override;
    // ISqlAccountBookElement: a register folder by its folder kind and IID text.
    HResult GetTypedElement(const QUuid& type, const QString& key, Ref<IInterface>& out,
                            const Ref<IInterface>& context) override;
    // The folders handed out are forgotten with the login.
    void Logout() override;
    // IAuthorityBook
    Ref<IInterfaceList> GetAuthorityItems() override;
    Ref<IInterfaceList> GetAuthoritySets() override;

    QUuid CheckUser(const QString& userName, const QString& password) override;
    void UnLoad() override;
    // The book's own pools (hosts, documents, register elements) and every
    // module's forget the elements.
    void ForgetPooled(const QList<QUuid>& ids) override;

    // Watches a list of this book (an ISqlReadAbleCollection) from now to the
    // logout: rows that another program adds are announced. 0 watched, 1 not
    // (nobody logged in, or no such list).
    HResult AdviseListWatch(const Ref<IInterface>& list);

    // The 15 register tables.
    static QList<TBTable> RegisterTables();
    // The product core's own modules of the module tree (the book registers
    // them before its first tree; once while the registrations stand).
    static void RegisterCoreModules();
    // A SQL Server login is online while its connection lives: the login
    // holds a session application lock named after its login row, which any
    // user of the data base can test (no server permission is needed, and
    // the lock goes with the connection, also when the program dies).
    static QString OnlineMarkSql(ISqlDataConn& conn, const QUuid& login);
    // One row: 1 while the login's connection holds its mark, else 0.
    static QString OnlineTestSql(ISqlDataConn& conn, const QUuid& login);

    // The LLoginLog row of this login, run alone: 1 (nothing written)
    // without a user, E_ACCESSDENIED (nothing written) when the account is
    // gone or may no longer log in (LoginRowSql).
    HResult WriteLoginRow(const Ref<IAccountElement>& account);
    // The logout row and the end of the login row, as one batch: 1 (nothing
    // written) while no user is logged in.
    HResult WriteLogoutRow();

protected:
    // The product's registry of its document kinds.
    Ref<IInterface> CreateDataBaseModel() override;
    Ref<IAccountElement> CreateAccount(const QUuid& userIID) override;
    // The login row (WriteLoginRow); on SQL Server the connection is then
    // marked with the login, by which the user list tells who is online.
    HResult WriteLoginLog(const Ref<IAccountElement>& account) override;
    // The login's task bars (navigator, search, new documents, feedback) for
    // the main window; none without a window.
    HResult BuildTaskBars(const Ref<IInterface>& window, const Ref<IAccountElement>& account) override;
    // WriteLogoutRow.
    HResult WriteLogoutLog() override { return WriteLogoutRow(); }
    HResult FillBTables(QList<TBTable>& tables) override;
    HResult BuildModuleTree(const Ref<IAccountElement>& account, ISyntaxManage& manager) override;

private:
    // The element a register offers under "<register>.items[<IID>]"; null when none.
    Ref<IInterface> RegisterElement(const QUuid& kind, const QUuid& id);
    // The same, kept in the register's pool for the login: the pool first,
    // then the elements the register's manager holds, then the path.
    Ref<IInterface> PooledRegisterElement(const QUuid& kind, const QUuid& id);
    // RegisterElement of many IIDs in one statement, through the register's
    // manager; none when it cannot read them so.
    std::optional<QHash<QUuid, Ref<IInterface>>> RegisterElements(const QUuid& kind, const QList<QUuid>& ids);
    // The pool of a kind for the login.
    Ref<TBuffPool> Pool(const QUuid& kind);
    // A new element (host or document) bound to this book, given the IID and read; null on failure.
    Ref<IInterface> LoadNew(const Ref<IInterface>& element, const QUuid& id);
    // A document of a kind kept for the login: read again when found kept.
    Ref<IInterface> PooledVoucher(const QUuid& kind, const QUuid& id);
    // A list of an owner by its class name, bound to this book and, when
    // asked, read; null for no owner, while the class is not in the program,
    // and when the read fails.
    Ref<IInterface> OwnedList(const QString& className, const Ref<IInterface>& owner, bool read);
    // Hosts read by a host-list statement, made by the registered host class.
    Ref<IInterfaceList> ReadHostList(const QString& sql, const Ref<IProgressTaskCallback>& progress);
    // A condition on CHostObject with the user's sale places added.
    QString HostWhere(const QString& condition);

    Ref<IInterfaceList> authoritySets_;
    TTavRegisterFolders folders_;
    QHash<QUuid, Ref<TBuffPool>> elementPools_;
    // The quick search's mode and the window's notification of a pick.
    int searchMode_ = SearchCustomers;
    std::function<void()> searchModeChanged_;
};
