/*
 * Edits a fund voucher, either a general one or one tied to a host; withHost_, fixed at
 * construction, decides the layout, the voucher class accepted and the checks. The form holds the
 * voucher itself and not a copy: ReadFromElement sets voucher_ and points record_ and hostVoucher_
 * into it. Reading has to come first, because the pickers, the host check and the writing all work
 * through these pointers. Whatever is stored through them, such as the host found by CheckHost, is
 * in the caller's voucher at once, before WriteToElement runs.
 */
#include "sales/FmJournalAccount.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/Guid.h"
#include "grid/RegisterChoiceBox.h"
#include "grid/ElementEdit.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/TavRegisterFolders.h"
#include "basic/OrganManager.h"
#include "sales/CommJournalAccountElement.h"
#include "sales/HostJournalAccountElement.h"
#include "sales/JournalAccountChoices.h"
#include "sales/PreReceivedLog.h"

namespace {

QString VoucherRequired(const QString& caption)
{
    return QStringLiteral("[%1]不能为空。").arg(caption);
}

// A select function over `source` that answers only what `accepted` takes;
// none without a source.
Ref<IInterface> PickOrNone(const TElementTextFunc& pick)
{
    // An unset picker gives null, like a choice of nothing, and the button handlers then empty
    // their box. Guarded is given null as its fallback, so a failed pick has the same effect.
    return Guarded<Ref<IInterface>>(lcPreReceived(), nullptr, [&] {
        return pick ? pick(QString()) : nullptr;
    });
}

// Wraps the program's picker for the source and turns a pick that is not a TKind into null, so a
// box never receives an element of the wrong kind from it. Without a source the function returned
// is itself empty, which callers must test before calling, as PickOrNone does.
template <class TKind>
TElementTextFunc PickerOf(const Ref<IInterface>& source)
{
    if (!source)
        return {};
    const TElementTextFunc select = TElementEdit::ProgramPicker(source);
    // The picker is captured by value because the returned function outlives this call.
    return [select](const QString& text) -> Ref<IInterface> {
        auto picked = select(text);
        return query<TKind>(picked) ? picked : nullptr;
    };
}

} // namespace

TFmJournalAccount::TFmJournalAccount(QWidget* parent, const QString& caption, bool withHost)
    : TProviderForm(parent, caption, QStringLiteral("保存后,继续新增资金凭证")), withHost_(withHost)
{
    BuildNumberRow(QStringLiteral("日期"));
    BuildPartyArea(withHost);
    BuildButtonRow();
    // Puts the form's middle on the screen's middle. On an available area of 1920 by 1080 at the
    // origin, a form of 600 by 400 gets its corner at (959 - 299, 539 - 199) = (660, 340).
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmJournalAccount::~TFmJournalAccount() = default;

void TFmJournalAccount::BuildPartyArea(bool withHost)
{
    organ_ = new TElementEdit(this);
    organ_->setObjectName(QStringLiteral("EOrganElement"));
    organName_ = new QLineEdit(this);
    organName_->setObjectName(QStringLiteral("EOrganName"));
    organName_->setMaxLength(200);
    heading_ = new TElementEdit(this);
    heading_->setObjectName(QStringLiteral("EAccountHeadingElement"));
    account_ = new TElementEdit(this);
    account_->setObjectName(QStringLiteral("ECapitalAccountElement"));
    organButton_ = new QPushButton(QStringLiteral("往来单位..."), this);
    headingButton_ = new QPushButton(QStringLiteral("资金科目..."), this);
    accountButton_ = new QPushButton(QStringLiteral("资金账户..."), this);
    summaryButton_ = new QPushButton(QStringLiteral("摘要  >>   "), this);
    summary_ = new QPlainTextEdit(this);
    summary_->setObjectName(QStringLiteral("ESummary"));
    summary_->setFixedHeight(44);
    amount_ = new TMoneyEdit(this);
    amount_->setObjectName(QStringLiteral("EAmount"));
    amount_->SetShowMoneyUnit(true);
    payStyle_ = new TPayStylePages(this);
    bankdraft_ = new QLineEdit(this);
    bankdraft_->setObjectName(QStringLiteral("EBankdraftSN"));
    bankdraft_->setMaxLength(200);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    QGridLayout* grid = Grid();
    grid->addWidget(organButton_, 1, 0);
    grid->addWidget(organ_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("单位名称"), this), 1, 2);
    grid->addWidget(organName_, 1, 3);
    grid->addWidget(headingButton_, 2, 0);
    grid->addWidget(heading_, 2, 1);
    grid->addWidget(accountButton_, 2, 2);
    grid->addWidget(account_, 2, 3);
    // From here the two layouts differ. With a host, its boxes take rows 3 and 4, and summary to
    // comments fill rows 5 to 9. Without one, the clerk takes row 3 and the same boxes fill rows 4
    // to 8.
    int row = 3;
    if (withHost) {
        // The book is asked for when it is needed, since voucher_ is still null while the form is
        // being built.
        BuildHostBoxes(row, [this]() { return query<ITavAccountBookElement>(voucher_ ? voucher_->GetAccountBook() : nullptr); });
        row += 2;
    } else {
        // Made for the general voucher alone; with a host employee_ stays null, which is why
        // reading and writing test it.
        employee_ = new QComboBox(this);
        employee_->setObjectName(QStringLiteral("EEmployeeName"));
        employee_->setEditable(true);
        employee_->lineEdit()->setMaxLength(50);
        grid->addWidget(new QLabel(QStringLiteral("经办人"), this), row, 0);
        grid->addWidget(employee_, row, 1);
        ++row;
    }
    grid->addWidget(summaryButton_, row, 0);
    grid->addWidget(summary_, row, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("金额"), this), row + 1, 0);
    grid->addWidget(amount_, row + 1, 1);
    grid->addWidget(payStyle_, row + 2, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("票号"), this), row + 3, 0);
    grid->addWidget(bankdraft_, row + 3, 1, 1, 3);
    grid->addWidget(comments_, row + 4, 0, 1, 4);
    // Replaces the whole summary and does not append to it.
    connect(summaryButton_, &QPushButton::clicked, this, [this] {
        // The heading by its name (its caption also tells the direction).
        auto heading = query<IAccountHeadingElement>(heading_->Element());
        // Both texts go into one arg call, so a "%1" or "%2" inside the counterpart's name is not
        // taken for a placeholder.
        summary_->setPlainText(QStringLiteral("%1 %2").arg(organ_->text(), heading ? heading->GetHeadingName() : heading_->text()));
    });
    // The counterpart changes only when an organisation comes back; the
    // heading and the account are emptied when nothing of their kind does.
    connect(organButton_, &QPushButton::clicked, organ_, &TElementEdit::SelectElement);
    // The picker members are looked up at the click, because SetPickers assigns them later and
    // again on every read.
    connect(headingButton_, &QPushButton::clicked, this, [this] { heading_->SetElement(PickOrNone(headingPick_)); });
    connect(accountButton_, &QPushButton::clicked, this, [this] { account_->SetElement(PickOrNone(accountPick_)); });
    // Copies the name of a newly chosen counterpart. Clearing the counterpart leaves the name box
    // as it is.
    connect(organ_, &TElementEdit::ElementChanged, this, [this] {
        if (auto organ = query<IOrganElement>(organ_->Element()))
            organName_->setText(organ->GetOrganName());
    });
}

// Needs voucher_ and expenseOnly_ to be set already, so ReadFromElement calls it after both. A
// missing book or register gives a null source and thereby an empty picker.
void TFmJournalAccount::SetPickers()
{
    auto book = query<IOrvikAccountBookElement>(voucher_->GetAccountBook());
    const auto source = [&book](const QUuid& iid) {
        Ref<IInterface> found;
        if (book)
            book->GetSyntax(GUIDToString(iid), found);
        return found;
    };
    // Choosing and finding use two different registers, and both accept organisations only.
    organ_->SetSelectFunction(PickerOf<IOrganElement>(source(TOrganWithLinkManManager::ManagerIID)));
    organ_->SetFindFunction(PickerOf<IOrganElement>(source(TOrganManager::ManagerIID)));
    // Kept in a member as well, so that the button and the box offer the same headings.
    headingPick_ =
        PickerOf<IAccountHeadingElement>(source(expenseOnly_ ? TavRegisters::ChargeHeadings : TavRegisters::AccountHeadings));
    heading_->SetSelectFunction(headingPick_);
    // The general voucher's heading is picked by its button only.
    heading_->SetFindFunction(withHost_ ? PickerOf<IAccountHeadingElement>(source(TavRegisters::AccountHeadings))
                                        : TElementTextFunc());
    accountPick_ = PickerOf<ICapitalAccountElement>(source(TavRegisters::CapitalAccounts));
    account_->SetSelectFunction(accountPick_);
    // No find function is set, so the account comes from the picker and not from a lookup of typed
    // text.
    account_->SetFindFunction({});
}

void TFmJournalAccount::FillChoices()
{
    // The model box is built with the host boxes only, so there is nothing to fill on the general
    // form.
    if (withHost_)
        FillRegisterBoxes(voucher_->GetAccountBook(), {{ModelBox(), HostChoice::Models, QUuid()}});
}

HResult TFmJournalAccount::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcPreReceived(), E_FAIL, [&]() -> HResult {
        auto host = std::dynamic_pointer_cast<THostJournalAccountElement>(element);
        auto comm = std::dynamic_pointer_cast<TCommJournalAccountElement>(element);
        // The voucher must fit the form's layout. A wrong kind is refused here, before a member or
        // a box has changed.
        if (withHost_ ? !host : !comm)
            return E_FAIL;
        if (host) {
            voucher_ = host;
            // Points into the voucher and stays valid because voucher_ keeps that object alive;
            // the two must always be replaced together.
            record_ = &host->Record();
            hostVoucher_ = host.get();
            // Once set, the restriction to expense headings stays for later vouchers read into the
            // same form.
            expenseOnly_ = expenseOnly_ || host->ExpenseHeadingsOnly();
            // A null id marks a voucher that is still new. The hold flags are applied before the
            // boxes are filled, so that the boxes show their effect.
            if (host->GetIID().isNull())
                host->ApplyHoldFlags(host->GetHoldMenuOP().LoadHoldFlags());
        } else {
            voucher_ = comm;
            record_ = &comm->Record();
            expenseOnly_ = expenseOnly_ || comm->ExpenseHeadingsOnly();
            if (comm->GetIID().isNull())
                comm->ApplyHoldFlags(comm->GetHoldMenuOP().LoadHoldFlags());
        }
        SetPickers();
        FillChoices();
        const auto& r = *record_;
        NumberBox()->setText(voucher_->GetSN());
        DateBox()->setDate(voucher_->GetVrDate().date());
        comments_->setPlainText(voucher_->GetComments());
        summary_->setPlainText(r.Summary);
        bankdraft_->setText(r.BankdraftSN);
        {
            // Keeps the ElementChanged handler from running while the stored counterpart is put
            // back; the name box gets the name from the record below.
            const QSignalBlocker block(organ_);
            auto book = query<ITavAccountBookElement>(voucher_->GetAccountBook());
            // The id alone is not enough to find a counterpart: the lookup takes its type too,
            // which is why WriteToElement stores both.
            organ_->SetElement(book && !r.Organ_IID.isNull() ? book->GetOrgan(r.Organ_IID, r.OrganType) : nullptr);
            account_->SetElement(book && !r.CapitalAccount_IID.isNull() ? book->GetCapitalAccount(r.CapitalAccount_IID) : nullptr);
            heading_->SetElement(book && !r.AccountHeadIID.isNull() ? book->GetAccountHeading(r.AccountHeadIID) : nullptr);
        }
        organName_->setText(r.OrganName);
        auto book = voucher_->GetOrvikBook();
        // The book's own clock is preferred, and the computer's date is used only when there is no
        // book.
        payStyle_->Read(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo,
                        book ? book->GetOpNow() : QDate::currentDate());
        amount_->SetValue(r.Amount);
        if (hostVoucher_) {
            auto model = hostVoucher_->GetHostModel();
            ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
            SerialBox()->setText(hostVoucher_->GetHostNo());
        }
        if (employee_)
            employee_->setCurrentText(r.EmployeeName);
        return S_OK;
    });
}

HResult TFmJournalAccount::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcPreReceived(), E_FAIL, [&]() -> HResult {
        // Both sides are compared as IInterface pointers, since one object can have different
        // addresses under different base classes. A voucher other than the one held is read first,
        // so that record_ points into it; this refills the boxes as well.
        if (!voucher_ || element.get() != std::static_pointer_cast<IInterface>(voucher_).get()) {
            if (ReadFromElement(element) != S_OK)
                return E_FAIL;
        }
        auto& r = *record_;
        voucher_->SetSN(NumberBox()->text().trimmed());
        // The time is set to midnight, as the form offers a day only.
        voucher_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.BankdraftSN = bankdraft_->text().trimmed();
        payStyle_->Write(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo);
        r.CapitalAccount_IID = account_->GetElementIID();
        // Id, type and name are taken from the same organisation, so they cannot disagree in the
        // record.
        if (auto organ = query<IOrganElement>(organ_->Element())) {
            r.Organ_IID = organ_->GetElementIID();
            r.OrganType = organ->GetOrganType();
            r.OrganName = organ->GetOrganName();
        }
        // The direction is not entered by the user: it follows from the heading and has to change
        // together with its id.
        if (auto heading = query<IAccountHeadingElement>(heading_->Element())) {
            r.Direction = heading->GetDirection();
            r.AccountHeadIID = heading->GetIID();
        }
        r.Amount = amount_->Value().Rounded(4);
        voucher_->Prem().Comments = comments_->toPlainText();
        r.Summary = summary_->toPlainText().trimmed();
        if (employee_)
            r.EmployeeName = employee_->currentText().trimmed();
        return S_OK;
    });
}

// Looks up the host with this form's own message texts and stores its id in the voucher. The flag
// tells the verify button from the check on OK: only the button may also fill in the counterpart.
bool TFmJournalAccount::CheckHost(bool fromButton)
{
    THostCheckTexts texts = THostLookupBoxes::RequiredTexts();
    texts.NoModelTitle = QStringLiteral("必录项");
    texts.NoModelText = VoucherRequired(QStringLiteral("主机型号")) + QStringLiteral("\r\n")
        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("主机型号"));
    texts.NoSerialTitle = QStringLiteral("必录项");
    texts.NoSerialText = VoucherRequired(QStringLiteral("主机号"));
    texts.NotFoundTitle = QStringLiteral("数据无效");
    texts.NotFoundFormat = QStringLiteral("主机%1 %2  没有入库");
    auto host = HostLookup().Find(texts);
    if (!host || !hostVoucher_)
        return false;
    // WriteToElement does not set the host, so this is where a newly typed one reaches the record.
    hostVoucher_->Record().Host_IID = host->GetIID();
    if (fromButton && !organ_->HasElement()) {
        auto book = query<ITavAccountBookElement>(voucher_->GetAccountBook());
        // The customer of the host's agreement is proposed as counterpart, but just for an empty
        // box, so a choice the user has made is not overwritten. A null id means there is nobody
        // to propose.
        const QUuid cust = TJournalAccountChoices::AgreementCust(voucher_->GetDataConn(), host->GetIID());
        if (auto found = book && !cust.isNull() ? book->GetCust(cust) : nullptr) {
            organ_->SetElement(found);
            if (auto organ = query<IOrganElement>(found))
                organName_->setText(organ->GetOrganName());
        }
    }
    return true;
}

void TFmJournalAccount::VerifyHost()
{
    TellHostChecked(*this, [this] { return CheckHost(true); });
}

int TFmJournalAccount::EditModal()
{
    // Must come before RunModal, because CheckFields tests the mode this sets.
    SetEditMode(true);
    return RunModal(false);
}

void TFmJournalAccount::SetEditMode(bool on)
{
    editMode_ = on;
    // Called with false, the same loop opens the boxes again. Counterpart, heading, account and
    // summary are not in the list and stay as they are.
    for (QWidget* locked : std::initializer_list<QWidget*>{NumberBox(), NumberButton(), DateBox(), amount_, comments_})
        locked->setEnabled(!on);
    payStyle_->setEnabled(true);
    OkButton()->setText(on ? QStringLiteral("编辑") : QStringLiteral("确定"));
}

bool TFmJournalAccount::CheckFields()
{
    // An edit is accepted at once. A rule that has to hold for edits too must stand above this
    // line.
    if (editMode_)
        return true;
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("必录项"),
                    VoucherRequired(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    // The host voucher asks for counterpart and name first and for the summary near the end, so
    // VerifyHost and the summary button can help to fill them. The general voucher demands a
    // summary but no counterpart.
    if (withHost_) {
        if (!organ_->HasElement())
            return Fail(organ_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("往来单位")));
        if (organName_->text().trimmed().isEmpty())
            return Fail(organName_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("单位名称")));
    } else if (summary_->toPlainText().trimmed().isEmpty()) {
        return Fail(summary_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("摘要")));
    }
    if (!account_->HasElement())
        return Fail(account_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("资金账户")));
    if (!heading_->HasElement())
        return Fail(heading_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("资金科目")));
    // Only zero and an empty box are refused: -50 passes here, 0 does not.
    if (!amount_->HasAmountText() || amount_->Value() == Currency())
        return Fail(amount_, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 不等于零").arg(QStringLiteral("金额")));
    if (withHost_) {
        // Passing false leaves the counterpart alone; it was demanded above in any case.
        if (!CheckHost(false))
            return false;
        if (summary_->toPlainText().trimmed().isEmpty())
            return Fail(summary_, QStringLiteral("必录项"), VoucherRequired(QStringLiteral("摘要")));
    }
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    // The payment comes last and reports through this form's Fail, like the checks before it.
    return payStyle_->Check(fail);
}

void TFmJournalAccount::ProposeNumber()
{
    // voucher_ is null until a voucher has been read, and that null is passed on as it is.
    ProposeNumberInto(NumberBox(), voucher_.get());
}

void TFmJournalAccount::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), voucher_.get());
}

#include "moc_FmJournalAccount.cpp"
// The two journal forms that live in their headers only.
#include "moc_FmCommJournalAccount.cpp"
#include "moc_FmHostJournalAccount.cpp"
