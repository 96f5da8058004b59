// The data-base base class of every business document: its status codes
// and the actions each status allows, the check texts shown before an
// action, the rights test that decides whether the user gets an action at
// all, its number, its log rows, its list columns and menus, and its link to
// the account book. The data-base work itself (statements, batches,
// confirmations) is done by its SQL operation object (TSQLVoucherOP); the
// statement texts come from the document kinds that derive from it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include <QHash>

#include "core/AccountBookElement.h"
#include "core/BaseElement.h"
#include "core/BookLink.h"
#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/NoPowerOp.h"
#include "core/RowPage.h"
#include "data/DataConn.h"
#include "data/VoucherInterfaces.h"

class ILogItem;
class THoldMenuOP;
class TInnerElementOp;
class TSQLVoucherOP;
class TVoucherTypedOp;

class TDBVoucher : public TVoucher,
                   public virtual ISQLVoucherElement,
                   public virtual IVoucherElement,
                   public virtual IAccountBookSyntax,
                   public virtual IViewElement,
                   public virtual IPriorityListItem,
                   public virtual IContextMenuAble,
                   public virtual IDelAble,
                   public virtual IADvEdit,
                   public virtual IRowPageReader {
public:
    TDBVoucher();
    ~TDBVoucher() override;

    // The capabilities of the document: the SQL operation object's, the
    // refusal object's, or none (see GetCapability).
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // ---- IElement, ISqlElement ----
    QString GetCaption() override { return TVoucher::GetCaption(); }
    QString GetHint() override { return TVoucher::GetHint(); }
    QString GetTypeName() override = 0;
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;

    // ---- IVoucherElement and the record ----
    int GetStatus() override { return Prem().Status; }
    // A new status also forgets the recheck row read for it.
    void SetStatus(int status) override;
    QString GetSN() override { return Prem().SN; }
    void SetSN(const QString& serial) override;
    QDateTime GetVrDate() override { return Prem().VrDate; }
    QString GetComments() override { return TVoucher::GetComments(); }
    QString GetMakerName() override;
    // The time of the making-log row; the record's EstablishTime without one.
    QDateTime GetEstablishTime();
    // The user of the making-log row; the null GUID without one.
    QUuid GetMakerIID();

    // ---- ISQLVoucherElement: statements of the kinds ----
    QString GetInsertSql() override = 0;
    QString GetUpdateSql() override = 0;
    QString GetRedSql() override = 0;
    QString GetDeleteSql() override = 0;
    QString GetSelectSql() override = 0;
    QString GetInValidSql() override = 0;
    QString GetRecheckSql() override = 0;
    QString GetUnCheckSql() override = 0;
    // Empty here: no change probe.
    QString GetUnchangedSql() override { return QString(); }
    // "select Count(1) from LNewLog where VIID=<IID> ".
    QString GetIsSavedSql() override;
    // The making-log row, not the document row, tells whether it is saved.
    bool IsSavedWhenRowExists() override { return false; }
    Ref<IInterface> GetEditor() override = 0;
    QUuid GetTypeIID() override = 0;
    // 0 while the IID is null, else the bits of the status.
    int GetAllowedActions() override;
    bool CanDoAction(int code, QString& text) override;
    Ref<IInterface> GetObject() override { return SelfRef(); }
    int BeforeSave() override { return 0; }
    void SetFieldFromRow(int column, const QVariant& value) override = 0;
    // A new document continues the numbers of its kind's table when its
    // number is the one GetNewSN proposed, or when it has none; the table is
    // GetSerialTable().
    bool TakesNewSerial(QString& table) override;
    // Empty here: a kind bound to its table checks its numbers.
    QString GetSNInUseSql(const QString&) override { return QString(); }
    // Whether a live document of the kind other than this one carries the
    // number: S_OK with the answer, E_FAIL when it cannot be read.
    HResult IsSNInUse(const QString& serial, bool& used);

    // ---- Life-cycle tables ----
    virtual int GetOperationIndex(int code);
    // StatusActions::Unnarrowed.
    virtual int GetActionsOfStatus(int status);
    // The checks: whether the status allows the action; `text` gets the
    // question to ask, or the reason of the refusal ("%s" the number).
    virtual bool CanDelete(QString& text) override;
    virtual bool CanInValid(QString& text);
    virtual bool CanPost(QString& text);
    virtual bool CanRecheck(QString& text);
    virtual bool CanUnCheck(QString& text);
    // The list text of a status ("草稿", "过账" ...); empty outside -6 .. 1.
    static QString StatusText(int status);

    // ---- Numbering and logs ----
    // The next number of the business date in the table (see
    // TSqlBookOp::NewDocumentSerial); remembered as the number this document
    // was proposed. E_FAIL, and no number, when the table cannot be read.
    HResult GetNewSN(const QString& table, QString& serial);
    // How many numbers of the day `prefix` ("yyyy-MM-dd") the view has
    // given: the largest "<prefix>-<n>" in its SN column, whatever the status
    // of its row (counting rows would give a number twice after a delete).
    // E_FAIL when the view cannot be read.
    HResult CountSNOfDay(const QString& prefix, const QString& view, qint64& count);
    // Where a new document draws its number from; empty: nowhere.
    virtual QString GetSerialTable() { return QString(); }
    // The statements of the log rows with the logged-in user's login name.
    virtual QString GetInValidLogSql();
    virtual QString GetRecheckLogSql();
    // Who made the document and who changed its state, as HTML lines.
    virtual void GetStatusHtml(QString& text);

    // ---- List columns: the kind's own columns, then five common ones ----
    // A kind without list columns of its own shows the five common ones only.
    virtual int GetOwnColumnCount() { return 0; }
    virtual QString GetOwnColumnCaption(int) { return QString(); }
    virtual QVariant GetOwnColumnValue(int) { return QVariant(); }
    virtual QVariant GetOwnColumnDisplayValue(int) { return QString(); }
    virtual int GetOwnColumnKind(int) { return 0; }
    virtual unsigned GetOwnColumnFlags(int column);
    int GetFieldCount() { return GetOwnColumnCount() + 5; }
    QString GetFieldCaption(int index);
    QVariant GetFieldValue(int index);
    // The column's kind or width for the grids: the own kind, -1 for the common columns.
    int GetFieldWidth(int index);
    // The column's flag word: the own flags, date or text for the common columns.
    unsigned GetFieldKind(int index);
    // IPriorityListItem, served by the five above.
    int GetColumnCount() override { return GetFieldCount(); }
    QString GetColumnCaption(int index) override { return GetFieldCaption(index); }
    QVariant GetValue(int index) override { return GetFieldValue(index); }
    int GetColumnKind(int index) override { return GetFieldWidth(index); }
    unsigned GetColumnFlags(int index) override { return GetFieldKind(index); }
    // The display value of IRichListItem for the kinds that answer it.
    QVariant GetFieldDisplayValue(int index);
    // The eleven columns of the search rows of some kinds.
    static int GetListFieldCount() { return 11; }
    static int GetPriority() { return 0; }
    static QString GetListFieldCaption(int index);
    QVariant GetListFieldValue(int index);
    static unsigned GetListFieldKind(int index);

    // ---- IRowPageReader ----
    // The rows handed together become one page (TRowPage): what a row
    // looks up only when a column asks for it (its making and recheck rows,
    // a kind's figures) is then read for every row of the page at once. A
    // kind that reads more for its rows at once calls this first.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

    // ---- IViewElement ----
    int GetViewKind() override { return 0; }
    void GetViewData(QVariant& data) override = 0;

    // ---- IAccountBookSyntax ----
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override;

    // ---- IContextMenuAble: the row menu and the page menu ----
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // Called with the clicked item after a menu action succeeded.
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }

    // ---- IDelAble: deletion through the operation object ----
    int Delete(bool quiet) override;

    // ---- IADvEdit ----
    void ResetLoad() override { InitNew(); }
    Ref<IInterface> CreateEditor() override { return GetEditor(); }
    HResult EditAndSave(bool& another, const Ref<IInterface>& editor) override;

    // A new document: no number, the business date, status 0.
    void InitNew() override;
    // Copies the record fields (TVoucher::Assign) and the account book.
    void Assign(TDBVoucher& destination);

    // ---- Connection helpers, all through the account book ----
    Ref<ISqlDataConn> GetDataConn();
    QString GuidToSql(const QUuid& id);
    QString DateTimeToSql(const QDateTime& value);
    QString BoolToSql(bool value);
    QString JoinSql(const QStringList& texts);
    // The text of the book's data-base kind (the SQLite text when given).
    QString PickSqlDialect(const QString& accessText, const QString& sqlServerText,
                           const QString& sqliteText = QString());
    // The logged-in user; null while nobody is logged in.
    Ref<IAccountElement> GetLoggedAccount();
    Ref<IOrvikAccountBookElement> GetOrvikBook();

    // ---- Operation objects ----
    TSQLVoucherOP& GetSQLVoucherOP();
    TNoPowerVoucherOP& GetNoPowerVoucherOP();
    THoldMenuOP& GetHoldMenuOP();
    // The hold menu when the document answers IHoldMenuAble; null otherwise.
    Ref<IContextMenuAble> GetHoldContextMenu();
    // The capability of `id` (IEditable, IPostAble, IRecheckAble,
    // IUnCheckAble, IInValidAble, IRedable, INewOneAble, and the operation
    // object's IDelAble), or null.
    Ref<IInterface> GetCapability(const InterfaceId& id);

    // The new-document capability (INewOneAble): the document's own, or the
    // refusal when the user lacks the right to create documents of the kind.
    Ref<IInterface> GetNewOneAble();

protected:
    void IIDChanged() override;
    // The log row of a kind (NewLogKind ...), read now; null without one.
    Ref<ILogItem> ReadLog(const QUuid& kind);
    // Runs `read` over the rows of class T of the page this row was handed
    // on, the first time one of them asks for `what` (the tag of the
    // look-up, MethodTag); nothing for a row handed on no page, which looks
    // up alone.
    // Whether the row was handed on a page (ReadForRows).
    bool OnPage() const { return page_ != nullptr; }
    // A figure a column shows of what the row names by a key (its host, its
    // customer), kept in the member `Kept` of T (a std::optional<V>): read
    // for the keys (`keyOf`) of every row of T of the page together by
    // `together` (a key it leaves out, and a null key, have `none`), else
    // for this row alone by `alone`.
    template <auto Kept, class T, class V = typename std::remove_cvref_t<decltype(std::declval<T&>().*Kept)>::value_type>
    const V& PageFigure(const std::function<QUuid(T&)>& keyOf, const std::type_identity_t<V>& none,
                        const std::function<std::optional<QHash<QUuid, std::type_identity_t<V>>>(const QList<QUuid>&)>& together,
                        const std::function<std::type_identity_t<V>()>& alone)
    {
        ReadWithPage<T>(MethodTag<Kept>(), [&](const QList<std::shared_ptr<T>>& rows) {
            QList<std::shared_ptr<T>> asking;
            QList<QUuid> keys;
            for (const auto& row : rows)
                if (!((*row).*Kept)) {
                    asking << row;
                    keys << keyOf(*row);
                }
            const auto values = together(keys);
            for (qsizetype i = 0; values && i < asking.size(); ++i)
                (*asking[i]).*Kept = keys[i].isNull() ? none : values->value(keys[i], none);
        });
        auto& kept = dynamic_cast<T&>(*this).*Kept;
        if (!kept)
            kept = alone();
        return *kept;
    }
    template <class T>
    void ReadWithPage(const void* what, const std::function<void(const QList<std::shared_ptr<T>>&)>& read)
    {
        if (!page_)
            return;
        page_->ReadOnce(what, [&read](const QList<Ref<IInterface>>& rows) {
            QList<std::shared_ptr<T>> typed;
            typed.reserve(rows.size());
            for (const auto& row : rows)
                if (auto t = std::dynamic_pointer_cast<T>(row))
                    typed << t;
            read(typed);
        });
    }
    // A menu action succeeded: the stored click handler is told.
    void MenuActionDone(QAction* item, int result);
    // Adds an item that runs `action` and is enabled when `enabled`.
    QAction* AddMenuAction(QMenu& menu, const QString& caption, bool enabled, std::function<int()> action);

private:
    // Whether the logged-in user may do the operation of `code`; true when
    // the document is not guarded by a right.
    bool Permits(int code);
    Ref<IInterface> UnCheckCapability();
    void LoadMakerLog();
    void LoadRecheckerLog();
    // The making-log row, read with the page's rows where the row has one.
    void ReadMakerLog();
    // The log rows of a kind of the rows of this row's page, read together,
    // each kept by its row as `load` keeps it.
    template <auto Load>
    void ReadLogsWithPage(const QUuid& kind, Ref<ILogItem> TDBVoucher::* kept);
    QString LogSql(const QString& table);
    void AddRowMenu(QMenu& menu);
    void AddPageMenu(QMenu& menu);

    Ref<IInterface> book_;
    TBookLink link_;
    TMenuCallback clickHandler_;
    std::unique_ptr<TSQLVoucherOP> sqlOp_;
    std::unique_ptr<TNoPowerVoucherOP> noPowerOp_;
    std::unique_ptr<TInnerElementOp> innerOp_;
    std::unique_ptr<THoldMenuOP> holdOp_;
    std::unique_ptr<TVoucherTypedOp> typedOp_;
    Ref<ILogItem> makerLog_, recheckerLog_, recheckLogForRights_;
    std::shared_ptr<TRowPage> page_;
    QString proposedSN_;
    // The last save was one of the "continue" loop: the next new document starts clean.
    bool continues_ = false;
};
