#include "sales/FmPreReceived.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "core/Guid.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/PayStylePages.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/HostInterfaces.h"
#include "product/TavRegisterFolders.h"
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
    : TProviderForm(parent, QStringLiteral("客户预收款单"), QStringLiteral("保存后,继续新增客户预收款单"))
{
    setObjectName(QStringLiteral("FmPreReceived"));
    BuildNumberRow(QStringLiteral("收款日期"));
    BuildPartyArea();
    BuildButtonRow();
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
    source_->addButton(own, 0);
    source_->addButton(loan, 1);
    bank_ = new QComboBox(this);
    bank_->setObjectName(QStringLiteral("EBankName"));
    bank_->setEditable(true);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(own);
    sourceRow->addWidget(loan);
    sourceRow->addWidget(bank_, 1);
    payStyle_ = new TPayStylePages(this);
    bankdraft_ = new QLineEdit(this);
    bankdraft_->setObjectName(QStringLiteral("EBankdraftSN"));
    bankdraft_->setMaxLength(200);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(60);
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
    grid->addWidget(payStyle_, 5, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("票号"), this), 6, 0);
    grid->addWidget(bankdraft_, 6, 1, 1, 3);
    grid->addWidget(comments_, 7, 0, 1, 4);
    connect(source_, &QButtonGroup::idClicked, this, [this] { ShowBankBox(); });
    connect(cust_, &TElementEdit::ElementChanged, this, [this] { CustomerChosen(); });
}

void TFmPreReceived::ShowBankBox()
{
    bank_->setVisible(source_->checkedId() == 1);
}

void TFmPreReceived::SetCustomerPicker()
{
    Ref<IInterface> customers;
    if (auto book = query<IOrvikAccountBookElement>(document_->GetAccountBook()))
        book->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    // Only a customer is taken, whether picked or typed.
    TElementTextFunc pick;
    if (customers) {
        const TElementTextFunc select = TElementEdit::ProgramPicker(customers);
        pick = [select](const QString& text) -> Ref<IInterface> {
            auto picked = select(text);
            return query<ICustElement>(picked) ? picked : nullptr;
        };
    }
    cust_->SetSelectFunction(pick);
    cust_->SetFindFunction(pick);
}

void TFmPreReceived::CustomerChosen()
{
    try {
        auto cust = query<ICustElement>(cust_->Element());
        if (!cust || !ChosenRowIID(salePlace_).isNull())
            return;
        Ref<IInterface> found;
        cust->GetCRMRelationship(found);
        if (auto plan = query<ICRMRelationshipElement>(found))
            ChooseRowIID(salePlace_, plan->GetSalePlaceIID());
    } catch (...) {
        LogCaughtException(lcPreReceived(), "TFmPreReceived::CustomerChosen");
    }
}

HResult TFmPreReceived::ReadFromElement(const Ref<IInterface>& element)
{
    try {
        auto document = std::dynamic_pointer_cast<TPreReceivedElement>(element);
        if (!document)
            return E_FAIL;
        if (document->GetIID().isNull())
            document->ResetKeeping(document->GetHoldMenuOP().LoadHoldFlags());
        document_ = document;
        SetCustomerPicker();
        const auto& r = document->Record();
        FillRegisterBoxes(document->GetAccountBook(), {{salePlace_, HostChoice::SalePlaces, r.SalePlace_IID},
                                                      {account_, HostChoice::CapitalAccounts, r.CapitalAccount_IID}});
        NumberBox()->setText(document->GetSN());
        DateBox()->setDate(document->GetVrDate().date());
        comments_->setPlainText(document->GetComments());
        useFor_->setText(r.UseFor);
        auto book = document->GetOrvikBook();
        payStyle_->Read(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo,
                        book ? book->GetOpNow() : QDate::currentDate());
        if (auto* item = source_->button(r.MoneySource))
            item->setChecked(true);
        ShowBankBox();
        {
            const QSignalBlocker block(cust_);
            cust_->SetElement(document->GetCust());
        }
        ChooseRowIID(salePlace_, r.SalePlace_IID);
        ChooseRowIID(account_, r.CapitalAccount_IID);
        bank_->clear();
        bank_->addItems(document->BankShortNames());
        bank_->setCurrentText(r.BankName);
        bankdraft_->setText(r.BankdraftSN);
        amount_->SetValue(r.TotalAmount);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcPreReceived(), "TFmPreReceived::ReadFromElement");
        return E_FAIL;
    }
}

HResult TFmPreReceived::WriteToElement(const Ref<IInterface>& element)
{
    try {
        auto document = std::dynamic_pointer_cast<TPreReceivedElement>(element);
        if (!document)
            return E_FAIL;
        auto& r = document->Record();
        document->SetSN(NumberBox()->text().trimmed());
        document->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.BankdraftSN = bankdraft_->text().trimmed();
        r.MoneySource = source_->checkedId();
        r.BankName = bank_->currentText().trimmed();
        r.CapitalAccount_IID = ChosenRowIID(account_);
        r.Cust_IID = cust_->GetElementIID();
        r.SalePlace_IID = ChosenRowIID(salePlace_);
        r.UseFor = useFor_->text().trimmed();
        payStyle_->Write(r.PayStyleEx, r.PayStyle, r.AcceptDateFrom, r.AcceptDateToo);
        r.TotalAmount = amount_->Value().Rounded(4);
        document->Prem().Comments = comments_->toPlainText();
        return S_OK;
    } catch (...) {
        LogCaughtException(lcPreReceived(), "TFmPreReceived::WriteToElement");
        return E_FAIL;
    }
}

bool TFmPreReceived::CheckFields()
{
    if (NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("必录项"),
                    PreReceivedRequired(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    const QUuid place = ChosenRowIID(salePlace_);
    if (place.isNull())
        return Fail(salePlace_, QStringLiteral("必录项"),
                    PreReceivedRequired(QStringLiteral("销售网点")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("销售网点")));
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
    const Currency amount = amount_->Value();
    if (!amount_->HasAmountText() || amount <= Currency())
        return Fail(amount_, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0"));
    if (amount > TPreReceivedElement::AmountLimit())
        return Fail(amount_, QStringLiteral("为限制误录,%1 金额不能大于5000万。").arg(QStringLiteral("金额")),
                    QStringLiteral("\r\n\r\n提示:请检查该收款金额 单位"));
    if (source_->checkedId() < 0)
        return Fail(source_->button(0), QStringLiteral("请选择 资金来源。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必选项"));
    if (source_->checkedId() == 1 && bank_->currentText().trimmed().isEmpty())
        return Fail(bank_, QStringLiteral("请输入 放贷银行名称。"), QStringLiteral("\r\n\r\n提示:在本系统中该项为必填项"));
    const auto fail = [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); };
    return payStyle_->Check(fail);
}

void TFmPreReceived::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), document_.get(), "TFmPreReceived::ProposeNumber");
}

void TFmPreReceived::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), document_.get());
}
