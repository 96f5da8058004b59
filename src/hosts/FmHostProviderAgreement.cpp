/*
 * Edits a provider agreement: reading keeps it in agreement_ and spreads its record over the
 * boxes, the checks run from the head fields through the payment terms to the host, and writing
 * packs the boxes back. The price boxes and their two check marks feed HostPrice and
 * ContractTotal, which serve the sum line, the payment pages and the stored host price alike.
 * Choosing a provider also offers its representative. The mode must be set before the dialog runs,
 * as it decides whether the host can change and whether it is checked and written.
 */
#include "hosts/FmHostProviderAgreement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/FormatRoutines.h"
#include "data/KindRules.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostProviderAgreementElement.h"
#include "hosts/ProviderFormBoxes.h"
#include "hosts/ProviderPayStylePages.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmHostProviderAgreement::FormIID{QStringLiteral("{9F4C2B61-7E0D-4A38-B5D1-46A8C3E0F927}")};

// The boxes are placed by fixed rows in the grid of the base form, and the terms area asks back
// for DateBox() and the price boxes, so both must exist before its pages call for them.
TFmHostProviderAgreement::TFmHostProviderAgreement(QWidget* parent)
    : TProviderForm(parent, TavKinds::HostProviderAgreement)
{
    setObjectName(QStringLiteral("FmHostProviderAgreement"));
    BuildNumberRow(QStringLiteral("签订时间"));
    DateBox()->setObjectName(QStringLiteral("ESignDate"));
    BuildPartyArea();
    BuildPriceArea();
    BuildTermsArea();
    BuildButtonRow();
}

TFmHostProviderAgreement::~TFmHostProviderAgreement() = default;

void TFmHostProviderAgreement::BuildPartyArea()
{
    provider_ = new TRegisterChoiceBox(this);
    provider_->setObjectName(QStringLiteral("EProviderElement"));
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EEmployeeName"));
    employee_->setEditable(true);
    employee_->lineEdit()->setMaxLength(200);
    QGridLayout* grid = Grid();
    grid->addWidget(provider_->Button(QStringLiteral("供货商... ")), 1, 0);
    grid->addWidget(provider_, 1, 1, 1, 3);
    BuildHostBoxes(2, [this] { return query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr); });
    grid->addWidget(new QLabel(QStringLiteral("厂方代表"), this), 3, 0);
    grid->addWidget(employee_, 3, 1);
    // The signal also fires when the box is filled or set in code, not just on a user's choice, so
    // OfferProviderRep has to cope with a missing agreement and an empty provider.
    connect(provider_, &QComboBox::currentIndexChanged, this, [this] { OfferProviderRep(); });
}

// Looks the chosen provider up in the account book and offers its spokesman as the factory's
// representative. A missing book, provider or name leaves the box as it is.
void TFmHostProviderAgreement::OfferProviderRep()
{
    GuardedRun(lcHosts(), [&] {
        auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
        const QUuid id = ChosenRowIID(provider_);
        auto provider = book && !id.isNull() ? book->GetProvider(id) : nullptr;
        const QString rep = provider ? provider->GetSpokesmanName().trimmed() : QString();
        if (rep.isEmpty())
            return;
        // Added only if the list lacks the name, so choosing the same provider again does not
        // repeat it.
        if (employee_->findText(rep) < 0)
            employee_->insertItem(0, rep);
        // Only an empty box is filled; a name typed or read from the agreement survives a change
        // of provider.
        if (employee_->currentText().trimmed().isEmpty())
            employee_->setCurrentText(rep);
    });
}

void TFmHostProviderAgreement::BuildPriceArea()
{
    auto* group = new QGroupBox(QStringLiteral("价格"), this);
    auto* grid = new QGridLayout(group);
    nativePrice_ = NewTenThousandBox(group, QStringLiteral("ENativePrice"));
    discountCheck_ = new QCheckBox(QStringLiteral("-折价"), group);
    discountCheck_->setObjectName(QStringLiteral("CDiscountedPrice"));
    discount_ = NewTenThousandBox(group, QStringLiteral("EDiscountedPrice"));
    interestCheck_ = new QCheckBox(QStringLiteral("+加息"), group);
    interestCheck_->setObjectName(QStringLiteral("CInterest"));
    interest_ = NewTenThousandBox(group, QStringLiteral("EInterest"));
    earnest_ = NewTenThousandBox(group, QStringLiteral("EEarnestmoney"));
    freight_ = NewTenThousandBox(group, QStringLiteral("EFreight"));
    sum_ = new QLabel(group);
    sum_->setObjectName(QStringLiteral("ESum"));
    grid->addWidget(new QLabel(QStringLiteral("主机价"), group), 0, 0);
    grid->addWidget(nativePrice_, 0, 1);
    grid->addWidget(discountCheck_, 0, 2);
    grid->addWidget(discount_, 0, 3);
    grid->addWidget(interestCheck_, 0, 4);
    grid->addWidget(interest_, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("保证金"), group), 1, 0);
    grid->addWidget(earnest_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("运费"), group), 1, 2);
    grid->addWidget(freight_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("合计:"), group), 2, 0);
    grid->addWidget(sum_, 2, 1, 1, 5);
    Grid()->addWidget(group, 4, 0, 1, 4);
    // The sum follows each change of text, and the two check marks below must trigger it as well,
    // because they decide whether discount and interest count.
    for (TMoneyEdit* box : {nativePrice_, discount_, interest_, earnest_, freight_})
        connect(box, &QLineEdit::textChanged, this, [this] { PricesChanged(); });
    for (QCheckBox* box : {discountCheck_, interestCheck_})
        connect(box, &QCheckBox::toggled, this, [this] { PricesChanged(); });
}

void TFmHostProviderAgreement::BuildTermsArea()
{
    auto* group = new QGroupBox(QStringLiteral("付款约定"), this);
    auto* layout = new QHBoxLayout(group);
    // The pages get callbacks, not values, so the total and signing date they work with are those
    // in the boxes at the moment of asking. The third turns instalment text into a set through the
    // account book.
    pages_ = new TProviderPayStylePages(
        group, {[this] { return ContractTotal(); }, [this] { return DateBox()->date(); },
                [this](const QString& text, const QUuid& kind) -> Ref<IInstallmentSet> {
                    auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
                    // Stays null when there is no account book yet.
                    Ref<IInstallmentSet> set;
                    if (book)
                        book->GetInstalmentSetFromXml(text, kind, set);
                    return set;
                }});
    layout->addWidget(pages_);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    Grid()->addWidget(group, 5, 0, 1, 4);
    Grid()->addWidget(comments_, 6, 0, 1, 4);
}

// Gives the price after discount and interest, each counted only while its box is checked. A
// native price of 100 with discount 10 and interest 5 gives 95; with the discount unchecked it
// gives 105.
Currency TFmHostProviderAgreement::HostPrice() const
{
    Currency price = nativePrice_->Value();
    if (discountCheck_->isChecked())
        price -= discount_->Value();
    if (interestCheck_->isChecked())
        price += interest_->Value();
    return price.Rounded(4);
}

// Rounds each part before adding, just as WriteToElement stores them, so the total agrees with the
// stored fields. A host price of 95, earnest money of 3 and freight of 2 make 100.
Currency TFmHostProviderAgreement::ContractTotal() const
{
    return HostPrice() + earnest_->Value().Rounded(4) + freight_->Value().Rounded(4);
}

// Puts the total first and its three parts after it; with the numbers above the line reads, number
// format aside, 100=主:95+保:3+运:2.
QString TFmHostProviderAgreement::SumText() const
{
    return QStringLiteral("%1=主:%2+保:%3+运:%4")
        .arg(FormatMoneyShort(ContractTotal()), FormatMoneyShort(HostPrice()), FormatMoneyShort(earnest_->Value()),
             FormatMoneyShort(freight_->Value()));
}

// Hiding an amount box does not empty it, so checking the mark again brings the earlier amount
// back into the sum.
void TFmHostProviderAgreement::PricesChanged()
{
    discount_->setVisible(discountCheck_->isChecked());
    interest_->setVisible(interestCheck_->isChecked());
    sum_->setText(SumText());
}

// Needs agreement_ to be set, as the account book, the model and the employee names come through
// it.
void TFmHostProviderAgreement::FillChoices()
{
    auto model = agreement_->GetHostModel();
    FillRegisterBoxes(agreement_->GetAccountBook(),
                      {{provider_, HostChoice::Providers, agreement_->Record().Provider_IID},
                       {ModelBox(), HostChoice::Models, model ? model->GetIID() : QUuid()}});
    QStringList names;
    agreement_->ReadEmployeeNames(names);
    // Cleared so that a second read does not double the names; the stored name is put in later by
    // ReadFromElement.
    employee_->clear();
    employee_->addItems(names);
}

HResult TFmHostProviderAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto agreement = std::dynamic_pointer_cast<THostProviderAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        // A null id is taken as a new agreement and initialised before its values are read; one
        // with an id is read as it stands.
        if (agreement->GetIID().isNull())
            agreement->InitNew();
        // Set ahead of the boxes, because FillChoices and the provider box's signal both work
        // through agreement_.
        agreement_ = agreement;
        FillChoices();
        const auto& r = agreement->Record();
        NumberBox()->setText(agreement->GetSN());
        DateBox()->setDate(agreement->GetVrDate().date());
        comments_->setPlainText(agreement->GetComments());
        ChooseRowIID(provider_, r.Provider_IID);
        earnest_->SetValue(r.Earnestmoney);
        freight_->SetValue(r.Freight);
        // The record holds the price parts as one XML text, so they have to be unpacked before the
        // next lines use them.
        agreement->HostPriceFromXml();
        nativePrice_->SetValue(agreement->NativePrice);
        interest_->SetValue(agreement->Interest);
        discount_->SetValue(agreement->DiscountedPrice);
        // The check marks are not read from flags: a part counts as used when it is not zero.
        // WriteToElement keeps this up by storing zero for an unchecked part.
        interestCheck_->setChecked(!agreement->Interest.IsZero());
        discountCheck_->setChecked(!agreement->DiscountedPrice.IsZero());
        employee_->setCurrentText(r.EmployeeName);
        // Called again now that the stored name is in the box: offers made while the provider was
        // being set came too early. The stored name wins, and the provider's own fills in when
        // there is none.
        OfferProviderRep();
        auto model = agreement->GetHostModel();
        ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid());
        SerialBox()->setText(agreement->GetHostNo());
        hostIID_ = r.Host_IID;
        // The signals fire on changes only. Boxes that already held these values would otherwise
        // leave the sum and the visibility unset.
        PricesChanged();
        pages_->Read(r, agreement->GetTotal());
        return S_OK;
    });
}

HResult TFmHostProviderAgreement::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
        auto agreement = std::dynamic_pointer_cast<THostProviderAgreementElement>(element);
        if (!agreement)
            return E_FAIL;
        auto& r = agreement->Record();
        agreement->SetSN(NumberBox()->text().trimmed());
        agreement->Prem().VrDate = DateBox()->date().startOfDay();
        agreement->Prem().Comments = comments_->toPlainText();
        r.EmployeeName = employee_->currentText().trimmed();
        r.Provider_IID = ChosenRowIID(provider_);
        agreement->NativePrice = nativePrice_->Value().Rounded(4);
        // An unchecked part is stored as zero even if its hidden box still holds an amount, in
        // line with HostPrice().
        agreement->DiscountedPrice = discountCheck_->isChecked() ? discount_->Value().Rounded(4) : Currency();
        agreement->Interest = interestCheck_->isChecked() ? interest_->Value().Rounded(4) : Currency();
        // Packs the three members set just above, so they must be assigned first.
        r.HostPriceXML = agreement->HostPriceToXml();
        r.HostPrice = HostPrice();
        r.Earnestmoney = earnest_->Value().Rounded(4);
        r.Freight = freight_->Value().Rounded(4);
        pages_->Write(r);
        // In edit mode the host is locked, so the record keeps the one it has.
        if (!editing_)
            r.Host_IID = hostIID_;
        return S_OK;
    });
}

// Locks only what names the host; provider, prices and terms stay open in edit mode.
void TFmHostProviderAgreement::SetMode(bool editing)
{
    editing_ = editing;
    for (QWidget* box : std::initializer_list<QWidget*>{ModelBox(), SerialBox(), VerifyButton()})
        box->setEnabled(!editing);
}

int TFmHostProviderAgreement::EditModal()
{
    SetMode(true);
    return RunModal(false);
}

int TFmHostProviderAgreement::NewModal()
{
    SetMode(false);
    return RunModal(true);
}

// Checked like a new agreement, host included, but without offering to continue with another one.
int TFmHostProviderAgreement::DerivedModal()
{
    SetMode(false);
    return RunModal(false);
}

// Tests number, provider, amounts and representative in that order and stops at the first failure.
// It does not touch the host, so it serves new and edited agreements alike.
bool TFmHostProviderAgreement::CheckHead()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    const QString required = QStringLiteral("必录项");
    const QString invalid = QStringLiteral("数据无效");
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), required,
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    if (ChosenRowIID(provider_).isNull())
        return Fail(provider_, QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"),
                    QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    // The parts of the price above 0; earnest money and freight never below
    // it, as the kind declares them (its save holds them too).
    const struct {
        // One row per amount box, tested in this order. Where column is null the amount must be
        // above zero; otherwise the limits declared for that column apply.
        TMoneyEdit* box;
        const char* caption;
        bool checked;
        const char* column;  // the declared column, or none
    } prices[] = {{nativePrice_, "主机结算价", true, nullptr},
                  {discount_, "折扣金额", discountCheck_->isChecked(), nullptr},
                  {interest_, "利息", interestCheck_->isChecked(), nullptr},
                  {earnest_, "保证金", true, "Earnestmoney"},
                  {freight_, "运费", true, "Freight"}};
    for (const auto& price : prices) {
        // An unchecked discount or interest is skipped, so a leftover text in its hidden box
        // cannot block the form.
        if (!price.checked)
            continue;
        const QString caption = QString::fromUtf8(price.caption);
        // The text has to be a number before Value() is compared with anything.
        if (!CheckMoneyBox(price.box, caption, fail))
            return false;
        const Currency amount = price.box->Value();
        if (price.column) {
            // A broken limit brings its own title and text, so the wording here follows the kind's
            // declaration. The column name must match the declared one for the limit to be found.
            if (auto broken = TKindRules::BrokenLimit(agreement_ ? agreement_->GetAccountBook() : nullptr,
                                                      TavKinds::HostProviderAgreement, QString::fromLatin1(price.column), amount))
                return Fail(price.box, broken->Title, broken->Text);
        } else if (amount <= Currency()) {
            // Zero fails too: a checked discount of 0 is refused, and the user has to uncheck the
            // box or enter an amount.
            return Fail(price.box, invalid, QStringLiteral("请确认 %1 大于零").arg(caption));
        }
    }
    if (employee_->currentText().trimmed().isEmpty())
        return Fail(employee_, required, QStringLiteral("[%1]不能为空。").arg(QStringLiteral("厂方代表")) + QStringLiteral("\r\n"));
    return true;
}

bool TFmHostProviderAgreement::CheckFields()
{
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    if (!CheckHead() || !pages_->Check(fail))
        return false;
    // The host is looked up last and not at all in edit mode, where CheckHost would refuse the
    // host for already having an agreement, namely the one being edited.
    return editing_ || CheckHost();
}

bool TFmHostProviderAgreement::CheckHost()
{
    auto host = HostLookup().Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    // Holds the rule of one agreement per host. The test comes before hostIID_ is set, so a
    // refused host is not taken.
    if (host->HasDocument(TavKinds::HostProviderAgreement))
        return Fail(SerialBox(), QStringLiteral("确认主机信息"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有结算合同。").arg(ModelBox()->currentText(), SerialBox()->text().trimmed())
                        + QStringLiteral("\r\n\r\n"));
    hostIID_ = host->GetIID();
    // The kept agreement gets the host at once, ahead of WriteToElement, so what reads through
    // agreement_ meanwhile finds the host just checked.
    if (agreement_)
        agreement_->Record().Host_IID = hostIID_;
    return true;
}

void TFmHostProviderAgreement::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            if (!CheckHost())
                return false;
            // The host's own provider is offered only while none is chosen, so verifying does not
            // overwrite the user's choice. It comes after CheckHost because the host is fetched by
            // the hostIID_ set there.
            if (ChosenRowIID(provider_).isNull()) {
                auto book = query<ITavAccountBookElement>(agreement_ ? agreement_->GetAccountBook() : nullptr);
                auto host = book ? book->GetHost(hostIID_) : nullptr;
                // A missing book or host leads to a null provider, and the box then stays empty
                // without failing the check.
                if (auto provider = host ? host->GetProvider() : nullptr)
                    provider_->Choose(provider->GetIID(), provider->GetProviderName());
            }
            return true;
        });
}

// Works from the agreement kept by ReadFromElement; before a read the pointer passed on is null.
void TFmHostProviderAgreement::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), agreement_.get());
}

void TFmHostProviderAgreement::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), agreement_.get());
}

#include "moc_FmHostProviderAgreement.cpp"
