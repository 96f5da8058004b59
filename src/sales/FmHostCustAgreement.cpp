/*
 * Builds, fills, checks and empties the customer agreement form. ReadFromElement takes the
 * agreement, fills the choices and then the boxes; WriteToElement puts the boxes back into the
 * record and leaves the checking to CheckNew or CheckEdit. The pay pages get their inputs through
 * callbacks, so they see the price, charges, date and account book as they stand at each call. The
 * agreement being edited and the IID of the checked host are the state that reading, checking and
 * writing share. A host's IID reaches the record only if CheckHost or Readfrom has stored it
 * before WriteTo runs.
 */
#include "sales/FmHostCustAgreement.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/HoldMenuOp.h"
#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/CustAgreementPayPages.h"
#include "sales/SalesLog.h"

const QUuid TFmHostCustAgreement::FormIID{QStringLiteral("{5CA0C3C4-8FC3-4FEA-863F-368D1CF9A9C2}")};

namespace {
const QString kAgreementRequiredText = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");

// One arg call replaces both %1 marks, so the caption appears as the name of the empty field and
// as the button to press.
QString AgreementPickerTitle(const QString& caption)
{
    return QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(caption);
}

// Used for both price boxes, so that host price and charges are shown in the same unit. The caller
// places the box in the grid.
TMoneyEdit* AgreementMoneyEdit(QWidget* parent, const char* name)
{
    auto* edit = new TMoneyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetMoneyUnit(Mu_Ten_thousand);
    edit->SetShowMoneyUnit(true);
    return edit;
}
} // namespace

// The order of building matters: the head area creates the price boxes, and the pay pages are
// connected to them further down. No agreement is held yet when the constructor ends; it arrives
// with ReadFromElement.
TFmHostCustAgreement::TFmHostCustAgreement(QWidget* parent)
    : TAgreementForm(parent, lcSales()), work_(std::make_shared<TAdVHostCustAgreementElement>())
{
    setObjectName(QStringLiteral("FmHostCustAgreement"));
    setMinimumWidth(660);  // the six pay-style tabs side by side
    QVBoxLayout* layout = BuildHeading(QStringLiteral("主机客户合同"), QStringLiteral("主机客户合同"), false);
    auto* grid = new QGridLayout;
    BuildHeadArea(grid);
    BuildHostArea(grid);
    layout->addLayout(grid);
    auto* group = new QGroupBox(QStringLiteral("付款约定"), this);
    auto* groupLayout = new QVBoxLayout(group);
    TCustAgreementPayPages::TSource source;
    // The pay terms cover host price plus charges: a host at 500000 with charges of 20000 gives
    // the pages a total of 520000.
    source.Total = [this] { return hostPrice_->Value() + chargePrice_->Value(); };
    source.SignDate = [this] { return DateBox()->date(); };
    // The callbacks capture the form, not an agreement, and test agreement_ on each call because
    // it is null until the first read. Without a book this one returns a null set, which the pages
    // have to expect.
    source.Schedule = [this](const QString& text, const QUuid& kind) -> Ref<IInstallmentSet> {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        Ref<IInstallmentSet> set;
        if (book)
            book->GetInstalmentSetFromXml(text, kind, set);
        return set;
    };
    // A null bank IID, a missing book and a bank the book doesn't find all end in an empty string.
    source.BankChannel = [this](const QUuid& bank) -> QString {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        auto element = book && !bank.isNull() ? book->GetBank(bank) : nullptr;
        return element ? element->GetFinancingChannel() : QString();
    };
    // The down payment is judged together with both prices and the page number, so a limit can
    // combine them. The page goes in as a Currency because the limit values are all amounts; page
    // 2 is passed as 2.
    source.BrokenDownPayment = [this](int page, Currency payment) {
        return TKindRules::BrokenLimit(agreement_ ? agreement_->GetAccountBook() : nullptr, TavKinds::HostCustAgreement,
                                       {{QStringLiteral("HostPrice"), hostPrice_->Value()},
                                        {QStringLiteral("ChargePrice"), chargePrice_->Value()},
                                        {QStringLiteral("InitialPayment"), payment},
                                        {QStringLiteral("PayStyleEx"), Currency::FromInt(page)}});
    };
    pages_ = new TCustAgreementPayPages(group, source);
    // Price, charges and signing date are what Total and SignDate return, so a change in any of
    // the three boxes must make the pages follow. The connections come after pages_ is created,
    // since it is their receiver.
    for (TMoneyEdit* box : {hostPrice_, chargePrice_})
        connect(box, &QLineEdit::textChanged, pages_, &TCustAgreementPayPages::FollowInputs);
    connect(DateBox(), &QDateEdit::dateChanged, pages_, &TCustAgreementPayPages::FollowInputs);
    groupLayout->addWidget(pages_);
    layout->addWidget(group);
    BuildButtonRow(layout, QStringLiteral("保存后,继续新增客户合同"));
    // The box exists only after BuildButtonRow has run, so it is named here and not earlier.
    ContinueBox()->setObjectName(QStringLiteral("cbContinue"));
    MoveWithKeys();
}

TFmHostCustAgreement::~TFmHostCustAgreement() = default;

// Fills the grid down to row 3. BuildHostArea starts at row 4, so a row added here means moving
// the rows there too.
void TFmHostCustAgreement::BuildHeadArea(QGridLayout* grid)
{
    BuildNumberRow(grid, false, QStringLiteral("合同编号"), QStringLiteral("签订时间"), QStringLiteral("ESN"),
                   QStringLiteral("EVrDate"));

    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 1, 0);
    grid->addWidget(salePlace_, 1, 1);
    QPushButton* custButton = BuildCustomerBox(QStringLiteral("ECustElement"));
    // Readfrom blocks this signal while it loads a stored agreement; at other times a change of
    // customer proposes the sale place and the representative.
    connect(CustomerBox(), &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
    grid->addWidget(custButton, 1, 2);
    grid->addWidget(CustomerBox(), 1, 3);

    hostPrice_ = AgreementMoneyEdit(this, "EHostPrice");
    chargeButton_ = new QPushButton(QStringLiteral("费用》"), this);
    connect(chargeButton_, &QPushButton::clicked, this, [this] { TakeCharges(); });
    chargePrice_ = AgreementMoneyEdit(this, "EChargePrice");
    grid->addWidget(new QLabel(QStringLiteral("主机价格"), this), 2, 0);
    grid->addWidget(hostPrice_, 2, 1);
    grid->addWidget(chargeButton_, 2, 2);
    grid->addWidget(chargePrice_, 2, 3);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EEmployeeName"));
    // Editable, so that a stored or typed name missing from the employee list can still be shown
    // and saved as text.
    employee_->setEditable(true);
    grid->addWidget(new QLabel(QStringLiteral("我签人"), this), 3, 0);
    grid->addWidget(employee_, 3, 1);
}

void TFmHostCustAgreement::BuildHostArea(QGridLayout* grid)
{
    // The host boxes start at row 4 and the comments stand at row 6, which leaves rows 4 and 5 to
    // the host.
    BuildHostBoxes(grid, 4, QStringLiteral("EModelElement"), QStringLiteral("EHost_serial_number"));
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 6, 0);
    grid->addWidget(BuildComments(QStringLiteral("EComments"), 50), 6, 1, 1, 3);
}

// Null until ReadFromElement has accepted an agreement, so callers must be ready for that.
TTavHostVoucher* TFmHostCustAgreement::Document() const
{
    return agreement_.get();
}

bool TFmHostCustAgreement::KeepsKeys(QWidget* widget) const
{
    return qobject_cast<QAbstractItemView*>(widget) != nullptr;
}

Ref<IEditUI2> TFmHostCustAgreement::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostCustAgreement>>(this, FormIID);
}

// ---- Reading and writing --------------------------------------------------------------------

void TFmHostCustAgreement::FillChoices()
{
    // Dereferences agreement_ without a test: it has to be set before this runs, as
    // ReadFromElement does. The same ReadChoices also serves the bank list below, under number 3.
    FillHostChoiceBoxes(agreement_->GetAccountBook(), nullptr, ModelBox(), salePlace_,
                        [this](int which, QList<QPair<QUuid, QString>>& rows) { agreement_->ReadChoices(which, rows); });
    pages_->SetBanks(agreement_->GetAccountBook(),
                     [this](QList<QPair<QUuid, QString>>& rows) { return agreement_->ReadChoices(3, rows); });
    QStringList names;
    agreement_->GetEmployeeNames(names);
    // Blank names would only add empty rows to the list.
    names.removeAll(QString());
    employee_->clear();
    employee_->addItems(names);
    OfferCustomers();
}

HResult TFmHostCustAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcSales(), E_FAIL, [&] {
        // A null element fails this cast in the same way as one of another class, so both give
        // E_FAIL and leave the form as it was.
        auto agreement = std::dynamic_pointer_cast<THostCustAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        work_->SetAccountBook(agreement->GetAccountBook());
        if (agreement->GetIID().isNull())
            agreement->ResetForNew(work_->GetHoldMenuOP().LoadHoldFlags());
        // Must come before Readfrom, because FillChoices reads the book and the lists through
        // agreement_.
        agreement_ = agreement;
        Readfrom(*agreement);
        return S_OK;
    });
}

void TFmHostCustAgreement::Readfrom(THostCustAgreementElement& agreement)
{
    // The lists come first: filling the empty employee box makes Qt select its first name, which
    // the record's own name then replaces below.
    FillChoices();
    const auto& r = agreement.Record();
    NumberBox()->setText(agreement.GetSN());
    // An agreement without a valid date is shown with today's date, and WriteTo will then store
    // that date.
    DateBox()->setDate(agreement.GetVrDate().isValid() ? agreement.GetVrDate().date() : QDate::currentDate());
    employee_->setCurrentText(r.EmployeeName);
    salePlace_->Choose(r.SalePlace_IID);
    {
        // Without the blocker, setting the customer could run CustomerChosen, which would put the
        // customer's current representative over the stored name and fill a sale place left empty.
        const QSignalBlocker block(CustomerBox());
        CustomerBox()->SetElement(agreement.GetCust());
    }
    auto model = agreement.GetHost() ? agreement.GetHostModel() : nullptr;
    ModelBox()->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    SerialBox()->setText(agreement.GetHostNo());
    // Keeps the stored host, so that the IID is not lost if the form is written without a new host
    // check.
    hostIID_ = r.Host_IID;
    CommentsBox()->setPlainText(agreement.GetComments());
    hostPrice_->SetValue(r.HostPrice);
    chargePrice_->SetValue(r.ChargePrice);
    // Comes last, because setting the date and the prices above makes the pages follow their
    // inputs; the stored pay terms have to be read after that.
    pages_->Read(r);
}

void TFmHostCustAgreement::WriteTo(THostCustAgreementElement& agreement)
{
    auto& r = agreement.Record();
    agreement.SetSN(NumberBox()->text().trimmed());
    agreement.Prem().VrDate = DateBox()->date().startOfDay();
    agreement.Prem().Comments = CommentsBox()->toPlainText();
    r.Cust_IID = CustomerBox()->GetElementIID();
    r.SalePlace_IID = salePlace_->ChosenIID();
    r.EmployeeName = employee_->currentText().trimmed();
    r.HostPrice = hostPrice_->Value();
    r.ChargePrice = chargePrice_->Value();
    // In edit mode the host stays as recorded. In the other modes hostIID_ holds the host that
    // CheckHost accepted last, or the one read with the agreement.
    if (CurrentMode() != Mode::Edit)
        r.Host_IID = hostIID_;
    pages_->Write(r);
}

HResult TFmHostCustAgreement::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcSales(), E_FAIL, [&] {
        auto agreement = std::dynamic_pointer_cast<THostCustAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        WriteTo(*agreement);
        return S_OK;
    });
}

void TFmHostCustAgreement::CustomerChosen()
{
    GuardedRun(lcSales(), [&] {
        auto cust = query<ICustElement>(CustomerBox()->Element());
        if (!cust)
            return;
        Ref<IInterface> plan;
        cust->GetCRMRelationship(plan);
        if (auto relationship = query<ICRMRelationshipElement>(plan)) {
            // A sale place already chosen is kept, but the representative below replaces the name
            // in the box whenever the customer's relationship has one.
            if (salePlace_->ChosenIID().isNull())
                salePlace_->Choose(relationship->GetSalePlaceIID());
            if (auto rep = query<ILinkManElement>(relationship->GetBusinessRep()))
                employee_->setCurrentText(rep->GetLinkName());
        }
    });
}

void TFmHostCustAgreement::TakeCharges()
{
    GuardedRun(lcSales(), [&] {
        auto book = Book();
        // Looks the host up by what the boxes say now, not by hostIID_, so it works before any
        // host check. If the book, the host or its charge agreement is missing, the charges stay
        // as typed.
        auto host = book ? book->FindHostByModelAndSerial(ModelBox()->ChosenIID(), SerialBox()->text().trimmed()) : nullptr;
        auto charge = query<IHostChargeAgreementElement>(host ? host->GetDocument(TavKinds::HostChargeAgreement) : nullptr);
        if (charge)
            chargePrice_->SetValue(charge->GetChargeAmount());
    });
}

Ref<IHostElement> TFmHostCustAgreement::FindHostBySerial(const QString& serial)
{
    // The search call needs this flag, but its outcome is not used here: the caller learns only
    // whether a host was taken.
    bool anyFound = true;
    return HostLookup().SearchBySerial(serial, anyFound);
}

bool TFmHostCustAgreement::CheckHost()
{
    THostCheckTexts texts = THostLookupBoxes::RequiredTexts();
    texts.NoModelText = PickerRequiredText(QStringLiteral("主机型号"));
    texts.NoSerialText = QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号"));
    auto host = HostLookup().Find(texts);
    if (!host)
        return false;
    // A host can have one customer agreement. This refusal leaves hostIID_ unchanged, as it is set
    // only after both tests have passed.
    if (host->HasDocument(TavKinds::HostCustAgreement))
        return Fail(SerialBox(), QStringLiteral("确认主机信息"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有客户合同。\r\n\r\n").arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
    hostIID_ = host->GetIID();
    return true;
}

// The checks that new and edit mode share. They stop at the first failure, so one message appears
// at a time, at the box concerned. It needs agreement_ for the permission question.
bool TFmHostCustAgreement::CheckCommon()
{
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(QStringLiteral("合同编号")), kAgreementRequiredText);
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, AgreementPickerTitle(QStringLiteral("销售网点")), kAgreementRequiredText);
    QString placeCaption;
    if (!agreement_->MayEnterFor(salePlace_->ChosenIID(), placeCaption))
        return Fail(salePlace_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    if (!CustomerBox()->HasElement())
        return Fail(CustomerBox(), AgreementPickerTitle(QStringLiteral("客户")), kAgreementRequiredText);
    // Strictly above zero: a price of 0 is refused here, while charges of 0 pass the next test.
    if (!(hostPrice_->Value() > Currency()))
        return Fail(hostPrice_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("价格")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    // Charges come on top of the price: there are none below nothing.
    if (chargePrice_->Value() < Currency())
        return Fail(chargePrice_, QStringLiteral("数据无效"), QStringLiteral("请确认 %1 大于或等于零").arg(QStringLiteral("费用")));
    return true;
}

// Leaves the host out, since WriteTo doesn't touch the host in edit mode.
bool TFmHostCustAgreement::CheckEdit()
{
    return CheckCommon()
        && pages_->Check([this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
}

bool TFmHostCustAgreement::CheckNew()
{
    // The host is checked before the pay terms, and a failure skips the rest. Success also leaves
    // the host's IID in hostIID_ for WriteTo.
    return CheckCommon() && CheckHost()
        && pages_->Check([this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
}

void TFmHostCustAgreement::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            if (!agreement_ || !CheckHost())
                return false;
            auto book = Book();
            auto host = book ? book->GetHost(hostIID_) : nullptr;
            // A delivery document already made for the host can supply what is still blank;
            // entries the user made are kept.
            auto note = query<IHostToCustElement>(host ? host->GetDocument(TavKinds::HostToCust) : nullptr);
            if (note) {
                auto place = query<IUniqueObject>(note->GetSalePlace());
                // The sale place goes first: if setting the customer then runs CustomerChosen, it
                // finds the place filled and leaves it alone.
                if (salePlace_->ChosenIID().isNull() && place)
                    salePlace_->Choose(place->GetIID());
                if (!CustomerBox()->HasElement())
                    CustomerBox()->SetElement(note->GetCust());
            }
            // The host counts as checked even if there was no document to fill in from.
            return true;
        });
}

#include "moc_FmHostCustAgreement.cpp"
