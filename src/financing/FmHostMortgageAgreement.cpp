/*
 * Lets a user enter or edit the financing contract of a host and helps to work out its loan
 * figures. The form works on a private copy of the agreement: ReadFromElement fills the copy and
 * the boxes, CheckHost puts the chosen host into the copy, and WriteToElement gathers the boxes
 * into it and assigns it to the target. Until that write the copy holds the figures as they were
 * read, and ChangedTerms relies on this to tell which terms the user altered. The computing
 * buttons change boxes only, so their results pass through the same checks as typed figures.
 */
#include "financing/FmHostMortgageAgreement.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "core/Guid.h"
#include "core/OrvikAccountBookElement.h"
#include "core/Program.h"
#include "data/KindRules.h"
#include "financing/FinancingLog.h"
#include "financing/HostMortgageAgreementElement.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/ProviderForm.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/LoanComputations.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavKindRegistry.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"

namespace {

const QUuid kFmHostMortgageAgreementIID{QStringLiteral("{E93D8B39-7A04-44FB-A7E2-A44313463B77}")};

QString Required(const QString& caption)
{
    return QStringLiteral("[%1]不能为空。").arg(caption);
}

// The call to arg binds tighter than the plus signs, so it fills only the last literal; Required
// has already put the caption into its own part.
QString ChoiceRequired(const QString& caption)
{
    return Required(caption) + QStringLiteral("\r\n") + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(caption);
}

// One flag sets both the unit and whether it is shown: true for the large amounts in 万元, false for
// plain figures such as the number of months and the rate.
TMoneyEdit* NewMoneyEdit(QWidget* parent, bool tenThousands)
{
    auto* edit = new TMoneyEdit(parent);
    edit->SetMoneyUnit(tenThousands ? Mu_Ten_thousand : Mu_Default);
    edit->SetShowMoneyUnit(tenThousands);
    return edit;
}

} // namespace

// The areas are built before the lookup and the signal connections, because those need boxes that
// the Build methods create.
TFmHostMortgageAgreement::TFmHostMortgageAgreement(QWidget* parent)
    : TFinancingForm(parent), work_(std::make_shared<THostMortgageAgreementElement>())
{
    setWindowTitle(TavKindRegistry::FormCaption(TavKinds::HostMortgageAgreement));
    auto* layout = new QVBoxLayout(this);
    AddTitle(layout, windowTitle(), true);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    BuildPartyArea(grid);
    BuildHostArea(grid);
    BuildLoanArea(grid);
    comments_ = AddComments(layout);
    BuildButtons();
    // Takes the model and serial boxes made by BuildHostArea. The book is passed as a function and
    // not as a value, since the working agreement receives it only in ReadFromElement, after the
    // form is built.
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return query<ITavAccountBookElement>(Book()); },
        [this](QWidget* box, const QString& t, const QString& text) { return Fail(box, t, text); });
    lookup_->VerifyOn(verify_, [this] { VerifyHost(); });
    BuildSettings();
    connect(cust_, &TElementEdit::ElementChanged, this, &TFmHostMortgageAgreement::CustomerTaken);
    MoveWithKeys();
}

void TFmHostMortgageAgreement::BuildSettings()
{
    // The document settings (category "单据设定"): checked by the user, with
    // no menu or button of their own; a new agreement reads the first two.
    const struct {
        // Points at the form's member, so the loop can store each new action in the member that
        // belongs to its row.
        QAction** action;
        const char* name;
        const char* caption;
        bool checked;
    } settings[] = {
        {&acAutoSN_, "AcAutoSN", "自动编号", false},
        {&acHoldVrDate_, "AcHoldVrDate", "保持上一次时间", true},
        {&acHoldHostModel_, "AcHoldHostModel", "保持上一次主机型号", false},
        {&acHoldBranch_, "acHoldBranch", "保持上一次省区组", false},
        {&acHoldReceiver_, "acHoldReceiver", "保持上一次收货单位", false},
    };
    for (const auto& setting : settings) {
        // The captions contain Chinese and are read as UTF-8, while the object names are plain
        // Latin-1.
        auto* action = new QAction(QString::fromUtf8(setting.caption), this);
        action->setObjectName(QString::fromLatin1(setting.name));
        action->setCheckable(true);
        action->setChecked(setting.checked);
        addAction(action);
        *setting.action = action;
    }
}

// Fills in what follows from the chosen customer: the sale place of the customer's relationship
// record if that box is still empty, and the latest host if the customer has exactly one
// agreement. With two agreements the host is not certain, so the user has to pick it.
void TFmHostMortgageAgreement::CustomerTaken()
{
    // Runs as a slot, and Qt does not support exceptions passing through signal delivery, so they
    // are caught and logged here.
    GuardedRun(lcFinancing(), [&] {
        auto cust = query<ICustElement>(cust_->Element());
        // The flag is up while ReadFromElement fills the boxes. Without this test, showing a
        // stored agreement could replace its host by the customer's latest one.
        if (!cust || reading_)
            return;
        auto book = query<ITavAccountBookElement>(Book());
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan))
            if (!salePlace_->HasElement() && book)
                salePlace_->SetElement(book->GetSalePlace(relationship->GetSalePlaceIID()));
        // An agreement being edited keeps its host: the model and serial are locked.
        if (mode_ == Mode::Edit || cust->GetAgreementCount() != 1)
            return;
        Ref<IHostElement> host;
        // Only shows the host; the agreement gets its id later, when CheckHost finds the host
        // again from the boxes.
        if (cust->GetLatestHost(host) == S_OK && host)
            lookup_->Show(host);
    });
}

// Gives the lookup the chosen customer together with the typed word. If that throws, the exception
// is logged and the result is null.
Ref<IInterface> TFmHostMortgageAgreement::PickModel(const QString& word)
{
    return Guarded<Ref<IInterface>>(lcFinancing(), nullptr, [&]() -> Ref<IInterface> {
        return lookup_->PickModel(query<ICustElement>(cust_->Element()), word);
    });
}

QPushButton* TFmHostMortgageAgreement::ModelButton() const
{
    return model_->Button();
}

// Stands in the source file, where THostLookupBoxes is a complete type, as a unique_ptr to it
// needs when it is destroyed.
TFmHostMortgageAgreement::~TFmHostMortgageAgreement() = default;

// The three areas share one grid with fixed row numbers: 0 to 3 here, 4 and 5 for the host, 6 to 9
// for the loan. A new row here means renumbering the two areas below it.
void TFmHostMortgageAgreement::BuildPartyArea(QGridLayout* grid)
{
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    snButton_->setFlat(true);
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    connect(snButton_, &QPushButton::clicked, this, [this] {
        QString serial;
        work_->SetAccountBook(Book());
        // The box is changed only when a number was obtained; otherwise it keeps what the user
        // typed.
        if (work_->GetNewSN(serial) == S_OK)
            sn_->setText(serial);
    });
    loanSN_ = new QLineEdit(this);
    loanSN_->setObjectName(QStringLiteral("ELoanSN"));
    vrDate_ = new QDateTimeEdit(this);
    vrDate_->setObjectName(QStringLiteral("EVrDate"));
    vrDate_->setCalendarPopup(true);
    vrDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    // Takes the member by reference: it creates the box, stores it in the member and returns the
    // caption button that goes beside it.
    auto picker = [this](const QString& caption, TElementEdit*& edit, const char* name) {
        edit = new TElementEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit->Button(caption);
    };
    QPushButton* bankButton = picker(QStringLiteral("金融机构..."), bank_, "EBankElement");
    QPushButton* placeButton = picker(QStringLiteral("销售网点..."), salePlace_, "ESalePlaceElement");
    QPushButton* custButton = picker(QStringLiteral("客户...    "), cust_, "ECustElement");
    account_ = new QLineEdit(this);
    account_->setObjectName(QStringLiteral("ERepaymentAccount"));
    grid->addWidget(snButton_, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("贷款合同号"), this), 0, 2);
    grid->addWidget(loanSN_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("签订时间"), this), 1, 0);
    grid->addWidget(vrDate_, 1, 1);
    grid->addWidget(bankButton, 1, 2);
    grid->addWidget(bank_, 1, 3);
    grid->addWidget(placeButton, 2, 0);
    grid->addWidget(salePlace_, 2, 1);
    grid->addWidget(custButton, 2, 2);
    grid->addWidget(cust_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("还款账户"), this), 3, 0);
    grid->addWidget(account_, 3, 1, 1, 3);
}

void TFmHostMortgageAgreement::BuildHostArea(QGridLayout* grid)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("EModelElement"));
    // The function runs only when the box asks for models. By then lookup_ exists, although the
    // constructor creates it after this area.
    model_->SetSelectFunction([this](const QString& word) { return PickModel(word); });
    serialLabel_ = new QLabel(QStringLiteral("*主机号"), this);
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("EHost_serial_number"));
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    verify_->setObjectName(QStringLiteral("AcVerfyHost"));
    grid->addWidget(model_->Button(QStringLiteral("主机型号..."), QStringLiteral("BHost_model_IID")), 4, 0);
    grid->addWidget(model_, 4, 1);
    grid->addWidget(serialLabel_, 4, 2);
    grid->addWidget(serial_, 4, 3);
    grid->addWidget(verify_, 5, 3);
}

void TFmHostMortgageAgreement::BuildLoanArea(QGridLayout* grid)
{
    repaymentDate_ = new QDateEdit(this);
    repaymentDate_->setObjectName(QStringLiteral("ERepaymentDate"));
    repaymentDate_->setCalendarPopup(true);
    repaymentDate_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    price_ = NewMoneyEdit(this, true);
    price_->setObjectName(QStringLiteral("EHostPriceAmount"));
    month_ = NewMoneyEdit(this, false);
    month_->setObjectName(QStringLiteral("ELoanMonth"));
    rate_ = NewMoneyEdit(this, false);
    rate_->setObjectName(QStringLiteral("ELoanMonthRate"));
    initPayMent_ = NewMoneyEdit(this, true);
    initPayMent_->setObjectName(QStringLiteral("EInitPayMent"));
    payment_ = NewMoneyEdit(this, false);
    payment_->setObjectName(QStringLiteral("EBackAmountPerMonth"));
    // In yuan (a monthly amount), with its unit beside the boxes in 万元.
    payment_->SetShowMoneyUnit(true);
    loan_ = NewMoneyEdit(this, true);
    loan_->setObjectName(QStringLiteral("ELoanAmount"));
    // Tab passes over the loan, which ComputeLoan can fill from the price and the down payment; a
    // click still lets the user type it.
    loan_->setFocusPolicy(Qt::ClickFocus);
    // The slots take no argument, so Qt drops the checked state that clicked carries.
    auto button = [this](const QString& caption, void (TFmHostMortgageAgreement::*slot)()) {
        auto* b = new QPushButton(caption, this);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    rateButton_ = button(QStringLiteral("月利率>>"), &TFmHostMortgageAgreement::ComputeRate);
    initButton_ = button(QStringLiteral("首付》   "), &TFmHostMortgageAgreement::ComputeInitPayMent);
    paymentButton_ = button(QStringLiteral("月均还款>>"), &TFmHostMortgageAgreement::ComputePayment);
    loanButton_ = button(QStringLiteral("贷款金额》"), &TFmHostMortgageAgreement::ComputeLoan);
    grid->addWidget(new QLabel(QStringLiteral("首期还款日"), this), 6, 0);
    grid->addWidget(repaymentDate_, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("车价"), this), 6, 2);
    grid->addWidget(price_, 6, 3);
    grid->addWidget(new QLabel(QStringLiteral("融资期限"), this), 7, 0);
    auto* months = new QHBoxLayout;
    months->addWidget(month_);
    months->addWidget(new QLabel(QStringLiteral("月"), this));
    grid->addLayout(months, 7, 1);
    grid->addWidget(rateButton_, 7, 2);
    // The rate is a figure per thousand for a month: 5 in the box reads as 0.5 percent. It goes to
    // LoanComputations as it stands, without a division here.
    auto* rate = new QHBoxLayout;
    rate->addWidget(rate_);
    rate->addWidget(new QLabel(QStringLiteral("‰"), this));
    grid->addLayout(rate, 7, 3);
    grid->addWidget(initButton_, 8, 0);
    grid->addWidget(initPayMent_, 8, 1);
    grid->addWidget(paymentButton_, 8, 2);
    grid->addWidget(payment_, 8, 3);
    grid->addWidget(loanButton_, 9, 0);
    grid->addWidget(loan_, 9, 1);
}

void TFmHostMortgageAgreement::BuildButtons()
{
    // The cast relies on the constructor having installed a QVBoxLayout as the form's layout
    // before this call.
    AddButtonRow(static_cast<QVBoxLayout*>(layout()), ContinueNewText(TavKinds::HostMortgageAgreement), [this] { Accept(); });
}

// The form keeps no book of its own; it is the one ReadFromElement sets on the working agreement.
Ref<IInterface> TFmHostMortgageAgreement::Book() const
{
    return work_->GetAccountBook();
}

Ref<IEditUI2> TFmHostMortgageAgreement::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostMortgageAgreement>>(this, kFmHostMortgageAgreementIID);
}

// ---- Reading and writing ---------------------------------------------------------------------

void TFmHostMortgageAgreement::SetPickers()
{
    // Called from ReadFromElement once the copy is filled, because the pickers need its book and
    // the sale place picker also needs its present sale place.
    auto book = query<IOrvikAccountBookElement>(Book());
    auto attach = [&](TElementEdit* edit, const QUuid& folderIID) {
        Ref<IInterface> folder;
        if (book)
            book->GetSyntax(GUIDToString(folderIID), folder);
        // When the folder is not found the box gets an empty function, which also removes a picker
        // left by an earlier read.
        edit->SetSelectFunction(folder ? TElementEdit::ProgramPicker(folder) : TElementTextFunc());
    };
    attach(bank_, TavRegisters::Banks);
    salePlace_->SetSelectFunction(EnterableSalePlacePicker(Book(), work_->Record().SalePlace_IID));
    attach(cust_, TavRegisters::Customers);
}

HResult TFmHostMortgageAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    // Null or an element of another class is refused here, before the copy or a box is touched.
    auto agreement = std::dynamic_pointer_cast<THostMortgageAgreementElement>(element);
    if (!agreement)
        return E_FAIL;
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        work_->SetAccountBook(agreement->GetAccountBook());
        if (agreement->GetIID().isNull()) {
            // Taken before InitNew sets the agreement up afresh. It is put back only if both
            // settings are ticked and the date is valid; with the settings' initial state,
            // automatic number off and hold date on, the date given by InitNew stands.
            const QDateTime previous = agreement->GetVrDate();
            agreement->InitNew();
            if (acAutoSN_->isChecked() && acHoldVrDate_->isChecked() && previous.isValid())
                agreement->Prem().VrDate = previous;
        }
        // Follows InitNew, so a new agreement's starting values reach the copy; the boxes below
        // are then filled from the copy and not from the element.
        work_->Assign(*agreement);
        // Falls back to its former value when the block is left, by an exception too, so
        // CustomerTaken cannot stay switched off.
        const QScopedValueRollback<bool> reading(reading_, true);
        const auto& r = work_->Record();
        sn_->setText(work_->GetSN());
        vrDate_->setDateTime(work_->GetVrDate());
        comments_->setPlainText(work_->GetComments());
        loanSN_->setText(r.LoanSN);
        bank_->SetElement(work_->GetBank());
        salePlace_->SetElement(work_->GetSalePlace());
        cust_->SetElement(work_->GetCust());
        // The model is asked for only when there is a host; otherwise a null id is handed to the
        // box.
        auto model = work_->GetHost() ? work_->GetHostModel() : nullptr;
        FillRegisterBox(model_, work_->GetAccountBook(), 1, model ? model->GetIID() : QUuid());
        model_->Choose(model ? model->GetIID() : QUuid());
        serial_->setText(work_->GetHostNo());
        account_->setText(r.RepaymentAccount);
        price_->SetValue(r.HostPrice);
        initPayMent_->SetValue(r.InitPayMent);
        loan_->SetValue(r.LoanAmount);
        repaymentDate_->setDate(r.RepaymentDate.date());
        rate_->SetValue(r.LoanMonthRate);
        // The month count shares the money box's type, so the int is turned into a Currency here
        // and turned back by Months.
        month_->SetValue(Currency::FromInt(r.LoanMonth));
        payment_->SetValue(r.BackAmountPerMonth);
        SetPickers();
        return S_OK;
    });
}

// Compares the boxes with the record as read and sets one bit for each term that differs. Price
// and down payment have no bit of their own and count only through the loan. One edit can set
// several: if the term goes from 24 to 36 and the old payment stays in its box, MonthChanged is
// set, and MethodChanged as well once that payment no longer agrees and a recorded one is dropped.
quint8 TFmHostMortgageAgreement::ChangedTerms() const
{
    const auto& r = work_->Record();
    quint8 flags = 0;
    if (loan_->Value() != r.LoanAmount)
        flags |= THostMortgageAgreementElement::LoanChanged;
    // Compares days only, so a time of day in the record does not count as a change.
    if (repaymentDate_->date() != r.RepaymentDate.date())
        flags |= THostMortgageAgreementElement::RepaymentDateChanged;
    if (rate_->Value() != r.LoanMonthRate)
        flags |= THostMortgageAgreementElement::RateChanged;
    if (month_->Value() != Currency::FromInt(r.LoanMonth))
        flags |= THostMortgageAgreementElement::MonthChanged;
    // The payment the plan keeps as typed is part of the repayment model.
    if (KeptPayment() != r.BackAmountPerMonth)
        flags |= THostMortgageAgreementElement::MethodChanged;
    return flags;
}

// Returns the typed payment only if it agrees with the term, loan and rate in the boxes, and a
// default Currency otherwise. CheckEdit and WriteToElement thus judge the payment by the same
// rule.
Currency TFmHostMortgageAgreement::KeptPayment() const
{
    const qint64 months = Months();
    const Currency payment = payment_->Value();
    // The reach test stands first because && stops there: the cast to int is made only for a term
    // known to be in reach.
    return LoanComputations::IsLoanTermInReach(months)
            && LoanComputations::PaymentAgrees(payment, static_cast<int>(months), loan_->Value(), rate_->Value())
        ? payment
        : Currency();
}

// Everything is gathered in the copy, and the target changes only through the Assign at the end.
// The host is not among the boxes read here; its id is already in the copy, from CheckHost or from
// the read.
HResult TFmHostMortgageAgreement::WriteToElement(const Ref<IInterface>& element)
{
    auto agreement = std::dynamic_pointer_cast<THostMortgageAgreementElement>(element);
    if (!agreement)
        return E_FAIL;
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        auto& r = work_->Record();
        work_->SetSN(sn_->text());
        r.LoanSN = loanSN_->text();
        work_->Prem().Comments = comments_->toPlainText();
        work_->Prem().VrDate = vrDate_->dateTime();
        r.Cust_IID = cust_->GetElementIID();
        r.Bank_IID = bank_->GetElementIID();
        r.SalePlace_IID = salePlace_->GetElementIID();
        r.HostPrice = price_->Value();
        r.InitPayMent = initPayMent_->Value();
        // Has to run before the figures below are stored. ChangedTerms compares the boxes with
        // this same record, and once it holds their values no term would count as changed.
        work_->SetModifyFlags(ChangedTerms());
        r.BackAmountPerMonth = KeptPayment();
        r.RepaymentMethod = 0;
        r.LoanAmount = loan_->Value();
        // Stored as midnight of the chosen day, since the box has no time.
        r.RepaymentDate = QDateTime(repaymentDate_->date(), QTime(0, 0));
        r.RepaymentAccount = account_->text();
        r.LoanMonthRate = rate_->Value();
        // A term out of reach is written as one the save refuses, never cut to an int.
        const qint64 months = Months();
        // The value -1 breaks the kind's limit that LoanMonth has to be above 0.
        r.LoanMonth = LoanComputations::IsLoanTermInReach(months) ? static_cast<int>(months) : -1;
        agreement->Assign(*work_);
        return S_OK;
    });
}

// ---- Modes -----------------------------------------------------------------------------------

void TFmHostMortgageAgreement::ApplyMode(Mode mode)
{
    // Only an edit locks the host, the number and the verify button. New and import leave them
    // open, and the continue box is shown for a new agreement alone.
    const bool editing = mode == Mode::Edit;
    model_->setEnabled(!editing);
    serial_->setEnabled(!editing);
    serialLabel_->setEnabled(!editing);
    sn_->setEnabled(!editing);
    verify_->setEnabled(!editing);
    continue_->setVisible(mode == Mode::New);
}

void TFmHostMortgageAgreement::Accept()
{
    // Only an edit is set apart, so an import goes through the full checks of a new agreement,
    // host included.
    if (mode_ == Mode::Edit ? CheckEdit() : CheckNew())
        accept();
}

// ---- Computations ----------------------------------------------------------------------------

void TFmHostMortgageAgreement::ShowError(const QString& computation)
{
    // Set before the message box opens, so the name of the failed computation can be read while
    // the box is still showing.
    lastError_ = computation;
    ProgramMessageBox(QStringLiteral("无法计算(%1):请检查贷款金额、融资期限和月利率。").arg(computation), windowTitle(),
                      MsgBox::IconWarning);
}

void TFmHostMortgageAgreement::ComputeLoan()
{
    // A price of 500000 with 150000 down gives a loan of 350000. A down payment above the price
    // gives a negative loan, which CheckAmounts refuses later.
    loan_->SetValue(price_->Value() - initPayMent_->Value());
}

void TFmHostMortgageAgreement::ComputeInitPayMent()
{
    // The reverse of ComputeLoan, from the same rule: a price of 500000 and a loan of 350000 give
    // 150000 down.
    initPayMent_->SetValue(price_->Value() - loan_->Value());
}

// Currency counts in ten-thousandths, so 36.5 is held as 365000, and the integer division gives
// 36; a fraction is cut off, not rounded. The result stays 64 bits wide because a typed figure may
// not fit an int, so test the reach before casting it.
qint64 TFmHostMortgageAgreement::Months() const
{
    return month_->Value().Raw() / 10000;
}

// Tells the user about a term out of reach. KeptPayment and WriteToElement ask LoanComputations
// directly instead, because they must not open a message.
bool TFmHostMortgageAgreement::TermInReach()
{
    if (LoanComputations::IsLoanTermInReach(Months()))
        return true;
    return Fail(month_, QStringLiteral("数据无效"), LoanComputations::LoanTermRefusal());
}

void TFmHostMortgageAgreement::ComputePayment()
{
    // Comes first because the term is cast to int below, and it gives a bad term its own message
    // in place of the general one.
    if (!TermInReach())
        return;
    try {
        // If the calculation throws, SetValue is not reached and the box keeps its former payment.
        payment_->SetValue(LoanComputations::MonthlyPayment(rate_->Value(), static_cast<int>(Months()), loan_->Value()));
    } catch (const std::exception&) {
        ShowError(QStringLiteral("Payment"));
    }
}

// Solves the same loan for the rate, from the typed payment. It needs payment, loan and term in
// their boxes and leaves the rate as it was when the calculation throws.
void TFmHostMortgageAgreement::ComputeRate()
{
    if (!TermInReach())
        return;
    try {
        rate_->SetValue(LoanComputations::MonthlyRate(static_cast<int>(Months()), payment_->Value(), loan_->Value()));
    } catch (const std::exception&) {
        ShowError(QStringLiteral("InterestRate"));
    }
}

// ---- Checks ----------------------------------------------------------------------------------

bool TFmHostMortgageAgreement::CheckHost()
{
    // Refusals go through the Fail function given to the lookup in the constructor, so a null host
    // is not reported a second time here.
    auto host = lookup_->Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    // A host that already has a financing contract is refused, unless it is the host this
    // agreement holds already; without that exception an agreement could not pass with its own
    // host.
    if (host->HasDocument(TavKinds::HostMortgageAgreement) && host->GetIID() != work_->Record().Host_IID)
        return Fail(serial_, QStringLiteral("数据无效"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有融资合同。\r\n\r\n").arg(model_->currentText(), serial_->text()));
    // VerifyHost reads the host back through this id. CheckNew searches again when the form is
    // confirmed, so a model or number changed after verifying replaces the id.
    work_->Record().Host_IID = host->GetIID();
    return true;
}

// Checks the host and then offers the figures of its customer agreement. Price, down payment, loan
// and term replace what is in the boxes, whereas sale place, bank and customer are filled only
// where still empty. A host without a customer agreement is still reported as correct.
void TFmHostMortgageAgreement::VerifyHost()
{
    if (!CheckHost())
        return;
    auto host = work_->GetHost();
    auto terms = host ? query<IHostCustAgreementElement>(host->GetCustAgreement()) : nullptr;
    if (terms) {
        const Currency price = terms->GetTotalPrice();
        const Currency down = terms->GetFirstPayment();
        price_->SetValue(price);
        initPayMent_->SetValue(down);
        loan_->SetValue(price - down);
        // Drops a part month: a raw value of 365000 becomes 36 and then 360000, which is 36 whole
        // months.
        month_->SetValue(Currency::FromRaw(terms->GetLeaseMonth().Raw() / 10000 * 10000));
        if (!salePlace_->HasElement())
            salePlace_->SetElement(terms->GetSalePlace());
        auto book = query<ITavAccountBookElement>(Book());
        // The agreement supplies only the bank's id, so the book is needed to find the bank
        // itself; without a book or an id the box stays empty.
        if (!bank_->HasElement() && book && !terms->GetBankIID().isNull())
            bank_->SetElement(book->GetBank(terms->GetBankIID()));
        // Runs with reading_ down, so CustomerTaken may respond. The sale place was filled first,
        // and CustomerTaken leaves a filled one alone.
        if (!cust_->HasElement())
            cust_->SetElement(terms->GetCust());
    }
    ProgramMessageBox(QStringLiteral("该主机信息正确"), windowTitle(), MsgBox::IconInformation);
}

// Tests the boxes that a new and an edited agreement both need, and stops at the first empty one
// so that the user sees one message at a time.
bool TFmHostMortgageAgreement::CheckCommon()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("必录项"), Required(QStringLiteral("单据编号")));
    if (loanSN_->text().trimmed().isEmpty())
        return Fail(loanSN_, QStringLiteral("必录项"), Required(QStringLiteral("贷款合同号")));
    if (!bank_->HasElement())
        return Fail(bank_, QStringLiteral("必录项"), ChoiceRequired(QStringLiteral("金融机构")));
    if (!salePlace_->HasElement())
        return Fail(salePlace_, QStringLiteral("必录项"), ChoiceRequired(QStringLiteral("销售网点")));
    return true;
}

bool TFmHostMortgageAgreement::CheckNew()
{
    // The order matters: && stops at the first refusal, so the amounts are not questioned until
    // the host has been found and stored.
    return CheckCommon() && CheckHost() && CheckAmounts();
}

// Tests the amounts against the limits of the kind's row, so the form refuses them with the row's
// own title and text. The loan and the down payment together have to equal the price: 340000 and
// 150000 against 500000 leave -10000 and are refused at the loan box.
bool TFmHostMortgageAgreement::CheckAmounts()
{
    // The kind's limits, as its save holds them: price, loan and term above 0.
    const auto within = [this](QWidget* box, const char* column, const Currency& amount) {
        auto broken = TKindRules::BrokenLimit(Book(), TavKinds::HostMortgageAgreement, QString::fromLatin1(column), amount);
        // An empty result means the limit holds, and Fail is then not called.
        return !broken || Fail(box, broken->Title, broken->Text);
    };
    // The single amounts come before the comparison of all three, so a missing price is reported
    // at the price box and not as a wrong loan.
    if (!within(price_, "HostPrice", price_->Value()) || !within(loan_, "LoanAmount", loan_->Value()))
        return false;
    // The loan is the price less the down payment.
    if (auto broken = TKindRules::BrokenLimit(Book(), TavKinds::HostMortgageAgreement,
                                              {{QStringLiteral("HostPrice"), price_->Value()},
                                               {QStringLiteral("InitPayMent"), initPayMent_->Value()},
                                               {QStringLiteral("LoanAmount"), loan_->Value()}}))
        return Fail(loan_, broken->Title, broken->Text);
    // The term is kept in whole months.
    return within(month_, "LoanMonth", Currency::FromInt(Months())) && TermInReach();
}

// Leaves out CheckHost because an edit cannot change the host. Once deductions exist, it asks the
// user before changed terms are accepted.
bool TFmHostMortgageAgreement::CheckEdit()
{
    if (!CheckCommon() || !CheckAmounts())
        return false;
    // Works here because the copy still holds the figures as read; WriteToElement has not run yet.
    const quint8 changed = ChangedTerms();
    auto back = work_->GetMortgageBack();
    // Asks only if at least one period has been deducted and a term differs. A new loan contract
    // number or repayment account sets no flag and passes without a question.
    if (back && back->GetBackPeriodIndex() > 0 && changed != 0) {
        const QString question =
            QStringLiteral("项目 [%1] 已改变\r\n%2").arg(THostMortgageAgreementElement::ModifyFlagsText(changed))
                .arg(QStringLiteral("该融资合同已经进行%1 期扣款\r\n确认编辑融资合同后，系统将清除前期扣款记录。\r\n您需重新处理各期扣款。")
                         .arg(back->GetBackPeriodIndex()))
            + QStringLiteral("\r\n确认进行编辑？");
        // Any answer but OK keeps the form open with the typed figures. No deduction is cleared at
        // this point; the flags travel with the agreement when it is written.
        return ProgramMessageBox(question, QStringLiteral("编辑确认"), MsgBox::OKCancel | MsgBox::IconQuestion) == MsgBox::IdOK;
    }
    return true;
}

#include "moc_FmHostMortgageAgreement.cpp"
