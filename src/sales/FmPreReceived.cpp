/*
 * Lays out the edit form of pre-received money and moves its data between the boxes and a
 * document's record. Reading keeps the document in document_, which CheckFields later asks for the
 * entry permission and the account book of the amount limits. Writing fills the record of
 * whichever element is passed in and does no checking of its own, so CheckFields has to pass
 * first. Two signals link the boxes: a click on the money source shows or hides the bank box, and
 * a change of customer may fill an empty sale place.
 */
#include "sales/FmPreReceived.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "data/KindRules.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostInterfaces.h"
#include "product/TavVoucherKinds.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedLog.h"

const QUuid TFmPreReceived::FormIID{QStringLiteral("{8B3E5D21-4C6A-4F97-A1D8-3E7C9B2F6A15}")};

namespace {

const QString kPreReceivedRequiredHint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");

QString PreReceivedRequired(const QString& caption)
{
    return QStringLiteral("[%1]不能为空。").arg(caption);
}

} // namespace

TFmPreReceived::TFmPreReceived(QWidget* parent)
    : TMoneyForm(parent, TavKinds::PreReceived)
{
    setObjectName(QStringLiteral("FmPreReceived"));
    BuildNumberRow(QStringLiteral("收款日期"));
    BuildPartyArea();
    BuildButtonRow();
    // The form is centred by moving its top left corner to the screen's centre less its own. With
    // 1920 x 1040 free at 0,0 and a form of 800 x 600 that is (959,519) - (399,299) = (560,220).
    // Without a screen the position is left alone.
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TFmPreReceived::~TFmPreReceived() = default;

void TFmPreReceived::BuildPartyArea()
{
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    account_ = new TRegisterChoiceBox(this);
    account_->setObjectName(QStringLiteral("ECapitalAccountElement"));
    amount_ = NewTenThousandBox(this, QStringLiteral("EAmount"));
    useFor_ = new QLineEdit(this);
    useFor_->setObjectName(QStringLiteral("EUseFor"));
    useFor_->setMaxLength(200);
    source_ = new QButtonGroup(this);
    auto* own = new QRadioButton(QStringLiteral("客户自有资金"), this);
    auto* loan = new QRadioButton(QStringLiteral("银行按揭放贷"), this);
    // The button ids are the values stored in MoneySource, 0 for own funds and 1 for a bank loan,
    // so they must not be renumbered. They are given explicitly because a button group hands out
    // negative ids by itself.
    source_->addButton(own, 0);
    source_->addButton(loan, 1);
    bank_ = new QComboBox(this);
    bank_->setObjectName(QStringLiteral("EBankName"));
    bank_->setEditable(true);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(own);
    sourceRow->addWidget(loan);
    sourceRow->addWidget(bank_, 1);
    QGridLayout* grid = Grid();
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 1, 0);
    grid->addWidget(salePlace_, 1, 1);
    grid->addWidget(cust_->Button(QStringLiteral("付款单位..."), QStringLiteral("BCustElement")), 1, 2);
    grid->addWidget(cust_, 1, 3);
    grid->addWidget(account_->Button(QStringLiteral("资金帐户...")), 2, 0);
    grid->addWidget(account_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("金额"), this), 2, 2);
    grid->addWidget(amount_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("用途"), this), 3, 0);
    grid->addWidget(useFor_, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("资金来源"), this), 4, 0);
    grid->addLayout(sourceRow, 4, 1, 1, 3);
    BuildPaymentBoxes(5);
    // idClicked comes only from the user's click, not from setChecked, so code that checks a
    // button has to call ShowBankBox itself.
    connect(source_, &QButtonGroup::idClicked, this, [this] { ShowBankBox(); });
    connect(cust_, &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
}

void TFmPreReceived::ShowBankBox()
{
    // With nothing checked the id is -1 and the box is hidden as well.
    bank_->setVisible(source_->checkedId() == 1);
}

TRaveltoVoucher* TFmPreReceived::Document() const
{
    return document_.get();
}

void TFmPreReceived::CustomerChosen()
{
    GuardedRun(lcPreReceived(), [&] {
        // A sale place that is already chosen wins over the customer's, so changing the customer
        // later does not replace it.
        auto cust = query<ICustElement>(cust_->Element());
        if (!cust || !ChosenRowIID(salePlace_).isNull())
            return;
        // Stays null when the customer has no relationship plan; the query below then finds
        // nothing and the sale place remains empty.
        Ref<IInterface> found;
        cust->GetCRMRelationship(found);
        if (auto plan = query<ICRMRelationshipElement>(found))
            ChooseRowIID(salePlace_, plan->GetSalePlaceIID());
    });
}

HResult TFmPreReceived::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcPreReceived(), E_FAIL, [&] {
        auto document = std::dynamic_pointer_cast<TPreReceivedElement>(element);
        if (!document)
            return E_FAIL;
        // The held values must be in the record before the boxes are filled, since everything
        // below reads from the record.
        if (document->GetIID().isNull())
            document->ApplyHoldFlags(document->GetHoldMenuOP().LoadHoldFlags());
        document_ = document;
        OfferCustomersIn(cust_);
        const auto& r = document->Record();
        FillRegisterBoxes(document->GetAccountBook(), {{salePlace_, HostChoice::SalePlaces, r.SalePlace_IID},
                                                      {account_, HostChoice::CapitalAccounts, r.CapitalAccount_IID}});
        ReadHead(*document);
        useFor_->setText(r.UseFor);
        ReadPayment(r, *document);
        // A stored value without a button checks nothing. A new form then has no source chosen,
        // which CheckFields refuses.
        if (auto* item = source_->button(r.MoneySource))
            item->setChecked(true);
        ShowBankBox();
        {
            // Loading is not a choice by the user: the blocker keeps SetElement from running
            // CustomerChosen. It ends with this scope, so later changes are heard again.
            const QSignalBlocker block(cust_);
            cust_->SetElement(document->GetCust());
        }
        ChooseRowIID(salePlace_, r.SalePlace_IID);
        ChooseRowIID(account_, r.CapitalAccount_IID);
        // Cleared first so that reading again does not double the names. The text is set last
        // because adding items to an empty box selects the first one; as the box is editable, a
        // bank missing from the list is shown too.
        bank_->clear();
        bank_->addItems(document->BankShortNames());
        bank_->setCurrentText(r.BankName);
        amount_->SetValue(r.TotalAmount);
        return S_OK;
    });
}

HResult TFmPreReceived::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcPreReceived(), E_FAIL, [&] {
        auto document = std::dynamic_pointer_cast<TPreReceivedElement>(element);
        if (!document)
            return E_FAIL;
        auto& r = document->Record();
        WriteHead(*document);
        // This is the button id, or -1 with nothing checked; CheckFields is what keeps -1 out.
        r.MoneySource = source_->checkedId();
        r.BankName = bank_->currentText().trimmed();
        r.CapitalAccount_IID = ChosenRowIID(account_);
        r.Cust_IID = cust_->GetElementIID();
        r.SalePlace_IID = ChosenRowIID(salePlace_);
        r.UseFor = useFor_->text().trimmed();
        WritePayment(r);
        r.TotalAmount = amount_->Value().Rounded(4);
        return S_OK;
    });
}

bool TFmPreReceived::CheckFields()
{
    // The checks run in a fixed order and the first that fails ends them, so the user is shown one
    // problem at a time, at the box it belongs to.
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("必录项"),
                    PreReceivedRequired(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    const QUuid place = ChosenRowIID(salePlace_);
    if (place.isNull())
        return Fail(salePlace_, QStringLiteral("必录项"),
                    PreReceivedRequired(QStringLiteral("销售网点")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("销售网点")));
    // MayEnterFor may put the name of the place here for the message; if it stays empty, the text
    // of the box is used. Without a document that was read the permission is not asked.
    QString placeText;
    if (document_ && !document_->MayEnterFor(place, placeText))
        return Fail(salePlace_, QStringLiteral("权限不足"),
                    QStringLiteral("无权录入 '%1' 的相关单据。").arg(placeText.isEmpty() ? salePlace_->currentText() : placeText));
    if (!cust_->HasElement())
        return Fail(cust_, QStringLiteral("必录项"), PreReceivedRequired(QStringLiteral("客户")));
    if (useFor_->text().trimmed().isEmpty())
        return Fail(useFor_, QStringLiteral("用途 不能为空。"), kPreReceivedRequiredHint);
    if (ChosenRowIID(account_).isNull())
        return Fail(account_, QStringLiteral("必录项"), PreReceivedRequired(QStringLiteral("资金账户")));
    // The kind's limits, as its save holds them: above 0, at most fifty million.
    const Currency amount = amount_->HasAmountText() ? amount_->Value() : Currency();
    // An empty amount box counts as 0 and so breaks the lower limit, which is why there is no
    // separate check for a missing amount. The title and text of the message come from the broken
    // rule.
    if (auto broken = TKindRules::BrokenLimit(document_ ? document_->GetAccountBook() : nullptr, TavKinds::PreReceived,
                                              QStringLiteral("TotalAmount"), amount))
        return Fail(amount_, broken->Title, broken->Text);
    // A button group is no widget, so the message is attached to its first button.
    if (source_->checkedId() < 0)
        return Fail(source_->button(0), QStringLiteral("请选择 资金来源。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必选项"));
    // The bank is required only for source 1, the one case in which its box is shown.
    if (source_->checkedId() == 1 && bank_->currentText().trimmed().isEmpty())
        return Fail(bank_, QStringLiteral("请输入 放贷银行名称。"), QStringLiteral("\r\n\r\n提示:在本系统中该项为必填项"));
    // Passed on so that the payment pages report their errors through this form's Fail, in the
    // same way as the checks above.
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    return PayStyle()->Check(fail);
}

#include "moc_FmPreReceived.cpp"
