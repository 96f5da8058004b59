/*
 * Edits a request to sell a host to a customer, again through a working copy: ReadFromElement
 * fills work_ and the boxes, WriteToElement collects the boxes into work_ and copies it to the
 * element. Picking a customer sets off a chain that fills the sale place, representative, trade
 * and contact boxes. Payment has one page per style, and the page index doubles as the stored
 * style. CheckFields is more than a check: it looks up the host and puts its IID into work_, so it
 * has to run before WriteToElement when the host is known.
 */
#include "crm/FmHostToCustRequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "crm/CrmLinks.h"
#include "crm/CrmLog.h"
#include "crm/CrmPickers.h"
#include "crm/HostToCustRequestElement.h"
#include "data/KindRules.h"
#include "data/LinkManInterfaces.h"
#include "grid/MoneyEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/CustContactBoxes.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostToCustElement.h"
#include "hosts/ProviderFormBoxes.h"
#include "hosts/RepresentativeChoices.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"

const QUuid TFmHostToCustRequest::FormIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};

namespace {

// The position is the payment style itself: it indexes the tabs and pay_, and is stored as
// PayStyleEx. Inserting or moving a title would make stored requests open on the wrong page.
const char* const kPayStyleTitles[] = {"全款销售", "按揭.全首付", "按揭.低首付", "分期付款", "融资租赁.全首付", "融资租赁.低首付"};

QString AmountHint()
{
    return QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0");
}

// A missing box or text that is not a number counts as zero, which lets CheckPayPage refuse bad
// text and zero with one comparison.
Currency YearsOf(const QLineEdit* box)
{
    Currency value;
    return box && Currency::TryParse(box->text().trimmed(), value) ? value : Currency();
}

} // namespace

TFmHostToCustRequest::TFmHostToCustRequest(QWidget* parent)
    : TProviderForm(parent, TavKinds::HostToCustRequest)
{
    setObjectName(QStringLiteral("FmHostToCustRequest"));
    work_ = std::make_shared<TAdvHostToCustRequestElement>();
    BuildNumberRow(QStringLiteral("申请日期"));
    // The customer area takes three rows from the one given, here 1 to 3: pickers, contact tabs,
    // then representative and trade. The fixed row numbers below depend on that.
    BuildCustomerArea(1);
    // The book is asked of work_ at each call, because ReadFromElement replaces the contents of
    // the working copy after the boxes are built.
    BuildHostBoxes(6, [this] { return query<ITavAccountBookElement>(work_->GetAccountBook()); });
    hostKnown_ = new QCheckBox(QStringLiteral("可以确定机号"), this);
    hostKnown_->setObjectName(QStringLiteral("CBHostKnown"));
    Grid()->addWidget(hostKnown_, 7, 0);
    connect(hostKnown_, &QCheckBox::toggled, this, [this] { ShowHostBoxes(); });
    price_ = NewTenThousandBox(this, QStringLiteral("EHostPrice"));
    Grid()->addWidget(new QLabel(QStringLiteral("销售价格"), this), 8, 0);
    Grid()->addWidget(price_, 8, 1);
    BuildPayPages(9);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    Grid()->addWidget(comments_, 10, 0, 1, 4);
    BuildButtonRow();
    // The check box starts unchecked and has sent no toggled signal, so the matching visibility
    // has to be set by hand once.
    ShowHostBoxes();
}

TFmHostToCustRequest::~TFmHostToCustRequest() = default;

// Rebuilds the drop-down for the current account book and sale place. Clearing and refilling an
// editable combo box also changes its text, so the name typed is saved first and put back last,
// even when it is not among the new choices.
void TFmHostToCustRequest::OfferRepresentatives()
{
    GuardedRun(lcCrm(), [&] {
        const QString typed = employee_->currentText();
        employee_->clear();
        employee_->addItems(RepresentativeChoices(work_->GetAccountBook(), salePlace_->GetElementIID(), usedNames_));
        employee_->setEditText(typed);
    });
}

void TFmHostToCustRequest::BuildCustomerArea(int row)
{
    QGridLayout* grid = Grid();
    salePlace_ = new TElementEdit(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    cust_ = new TElementEdit(this);
    cust_->setObjectName(QStringLiteral("ECustElement"));
    auto* pickPlace = new QPushButton(QStringLiteral("销售网点..."), this);
    auto* pickCust = new QPushButton(QStringLiteral("客户名称..."), this);
    connect(pickPlace, &QPushButton::clicked, salePlace_, &TElementEdit::SelectElement);
    connect(pickCust, &QPushButton::clicked, cust_, &TElementEdit::SelectElement);
    // The lambda reads employee_, trade_ and custPages_ when the signal arrives, not now; they are
    // created further down in this method.
    connect(cust_, &TElementEdit::ElementChanged, this, [this] {
        auto cust = query<ICustElement>(cust_->Element());
        if (!cust)
            return;
        // The customer's live relationship plan gives an empty sale place, the
        // representative and the trade.
        TCustContactBoxes::TakePlan(
            *cust,
            [this](ICRMRelationshipElement& plan) {
                // A sale place the user has already chosen wins over the one in the plan.
                if (!salePlace_->HasElement())
                    salePlace_->SetElement(plan.GetSalePlace());
            },
            employee_, trade_);
        custPages_->setCurrentIndex(contacts_.ShowCustomer(*cust));
    });
    connect(salePlace_, &TElementEdit::ElementChanged, this, &TFmHostToCustRequest::OfferRepresentatives);
    grid->addWidget(pickPlace, row, 0);
    grid->addWidget(salePlace_, row, 1);
    grid->addWidget(pickCust, row, 2);
    grid->addWidget(cust_, row, 3);
    custPages_ = new QTabWidget(this);
    custPages_->setObjectName(QStringLiteral("PCustType"));
    // Page 0 is the individual and page 1 the enterprise. The same number indexes the contact
    // boxes and is stored as Cust_Type.
    for (int page = 0; page < 2; ++page) {
        auto* body = new QWidget(custPages_);
        // The request's boxes go by their captions only.
        contacts_.BuildPage(page, body, [](QWidget* sheet, const char*) { return new QLineEdit(sheet); });
        custPages_->addTab(body, page == 0 ? QStringLiteral("个人用户") : QStringLiteral("企业用户"));
    }
    grid->addWidget(custPages_, row + 1, 0, 1, 4);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("EEmployeeName"));
    employee_->setEditable(true);
    trade_ = new QComboBox(this);
    trade_->setObjectName(QStringLiteral("ETrade"));
    trade_->addItems(THostToCustElement::Trades());
    grid->addWidget(new QLabel(QStringLiteral("营销代表"), this), row + 2, 0);
    grid->addWidget(employee_, row + 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("使用行业"), this), row + 2, 2);
    grid->addWidget(trade_, row + 2, 3);
}

// Builds one tab per payment style and creates just the boxes that style needs; the others stay
// null in pay_, and the read and write methods test for that. Style 0 has none. Styles 1, 2, 4 and
// 5 have years, bank and channel, 2 and 5 also an advance, 4 and 5 a security, and 3 the
// instalment count and the conversion box. All but 0 have a down payment.
void TFmHostToCustRequest::BuildPayPages(int row)
{
    payPages_ = new QTabWidget(this);
    payPages_->setObjectName(QStringLiteral("PPayStyle"));
    for (int style = 0; style < 6; ++style) {
        auto* body = new QWidget(payPages_);
        auto* form = new QGridLayout(body);
        TPayPage& p = pay_[style];
        int line = 0;
        // Caption and box share a row, and the line moves on after the box. Code that places its
        // widgets directly must advance it once per row as well, as the bank row does with its
        // third widget.
        const auto add = [&](const QString& caption, QWidget* box) {
            form->addWidget(new QLabel(caption, body), line, 0);
            form->addWidget(box, line++, 1);
        };
        if (style != 0) {
            p.down = NewTenThousandBox(body, QStringLiteral("EDown%1").arg(style));
            add(style == 2 || style == 5 ? QStringLiteral("客户首付金额") : QStringLiteral("首付金额"), p.down);
        }
        if (style == 2 || style == 5) {
            p.advance = NewTenThousandBox(body, QStringLiteral("EAdvance%1").arg(style));
            add(QStringLiteral("代垫首付金额"), p.advance);
        }
        if (style == 1 || style == 2 || style == 4 || style == 5) {
            p.years = new QLineEdit(body);
            add(style >= 4 ? QStringLiteral("租赁期限(年)") : QStringLiteral("贷款期限(年)"), p.years);
            p.bankButton = new QPushButton(style >= 4 ? QStringLiteral("金融机构...") : QStringLiteral("按揭银行..."), body);
            p.bankButton->setObjectName(QStringLiteral("BBank%1").arg(style));
            p.bank = new TElementEdit(body);
            p.bank->setObjectName(QStringLiteral("EBank%1").arg(style));
            p.channel = new QLineEdit(body);
            p.channel->setObjectName(QStringLiteral("EChannel%1").arg(style));
            connect(p.bankButton, &QPushButton::clicked, p.bank, &TElementEdit::SelectElement);
            // Captures the style by value and looks the page up again, since the loop's own locals
            // are gone by the time a bank is picked.
            connect(p.bank, &TElementEdit::ElementChanged, this, [this, style] {
                if (auto bank = query<IBankElement>(pay_[style].bank->Element()))
                    pay_[style].channel->setText(bank->GetFinancingChannel());
            });
            form->addWidget(p.bankButton, line, 0);
            form->addWidget(p.bank, line, 1);
            form->addWidget(p.channel, line++, 2);
        }
        if (style == 4 || style == 5) {
            p.security = new QComboBox(body);
            p.security->addItems(THostToCustRequestElement::Securities());
            // Filling the list selects its first entry; -1 undoes that, so that CheckPayPage can
            // tell that nobody has chosen.
            p.security->setCurrentIndex(-1);
            add(QStringLiteral("担保方式"), p.security);
        }
        if (style == 3) {
            p.count = new QSpinBox(body);
            // Zero can be entered but is refused by CheckPayPage. The 3 is a starting value,
            // replaced by the stored count when a request of this style is read.
            p.count->setRange(0, 999);
            p.count->setValue(3);
            add(QStringLiteral("分期期数(期)"), p.count);
            p.turn = new QCheckBox(QStringLiteral("包干转按揭"), body);
            form->addWidget(p.turn, line++, 1);
        }
        payPages_->addTab(body, QString::fromUtf8(kPayStyleTitles[style]));
    }
    Grid()->addWidget(new QLabel(QStringLiteral("销售相关信息"), this), row, 0);
    Grid()->addWidget(payPages_, row, 1, 1, 3);
}

// The model box is left visible in both cases, because CheckFields asks for a model whether or not
// the host is known.
void TFmHostToCustRequest::ShowHostBoxes()
{
    const bool known = hostKnown_->isChecked();
    SerialLabel()->setVisible(known);
    SerialBox()->setVisible(known);
    VerifyButton()->setVisible(known);
}

HResult TFmHostToCustRequest::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&] {
        auto request = std::dynamic_pointer_cast<THostToCustRequestElement>(element);
        if (!request)
            return E_FAIL;
        // A null IID marks a request not yet stored. The hold flags are applied to the element
        // itself before the copy, so both objects carry them.
        if (request->GetIID().isNull())
            request->ApplyHoldFlags(request->GetHoldMenuOP().LoadHoldFlags());
        work_->CopyFrom(*request);
        const auto& r = work_->Record();
        auto book = work_->GetAccountBook();
        NumberBox()->setText(work_->GetSN());
        DateBox()->setDate(work_->GetVrDate().date());
        comments_->setPlainText(work_->GetComments());
        // The names and the stored representative must be in place before OfferRepresentatives,
        // which builds the list from the first and preserves the second as the typed text.
        usedNames_.clear();
        work_->LoadEmployeeNames(usedNames_);
        employee_->setEditText(r.EmployeeName);
        CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, work_->GetSalePlace());
        OfferRepresentatives();
        {
            // Without the blocker, binding the stored customer could run the handler for a newly
            // picked one, and the current plan would replace the representative kept in this
            // request.
            const QSignalBlocker quiet(cust_);
            CrmBindEdit<ICustElement>(cust_, book, TavRegisters::Customers, work_->GetCust());
        }
        // The stored name is shown when there is no customer element, but CheckFields still
        // demands that one be picked.
        if (!cust_->HasElement())
            cust_->setText(r.Cust_Name);
        // The bank pickers of all pages are bound empty and their channels cleared, so nothing
        // remains from a request shown before. Signals are blocked here too; ReadPayPage then
        // fills the one page in use.
        for (const TPayPage& p : pay_)
            if (p.bank) {
                const QSignalBlocker quiet(p.bank);
                CrmBindEdit<IBankElement>(p.bank, book, TavRegisters::Banks, nullptr);
                p.channel->clear();
            }
        // A trade that is not in the list gives -1 and leaves the box without a choice, which
        // CheckFields refuses.
        trade_->setCurrentIndex(trade_->findText(r.WhatTrade));
        price_->SetValue(r.HostPrice);
        // Any type other than 0 opens the enterprise page; a stored 2 would show as page 1 and be
        // written back as 1.
        const int page = r.Cust_Type == 0 ? 0 : 1;
        custPages_->setCurrentIndex(page);
        contacts_.IDCard[page]->setText(r.IDCard);
        contacts_.Phone[page]->setText(r.Cust_Phone);
        contacts_.Address[page]->setText(r.Cust_Address);
        contacts_.Linkman->setText(r.Cust_LinkMan);
        // The models must be loaded before ChooseRowIID below can select one of them.
        FillRegisterBoxes(work_->GetAccountBook(), {{ModelBox(), HostChoice::Models, QUuid()}});
        auto host = work_->GetHost();
        hostKnown_->setChecked(bool(host));
        // A known host decides the model; otherwise it is the one the request asked for.
        auto model = host ? host->GetModel() : work_->GetRequestedModel();
        ChooseRowIID(ModelBox(), model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
        SerialBox()->setText(host ? host->GetSerialNumber() : QString());
        ShowHostBoxes();
        ReadPayPage();
        return S_OK;
    });
}

// Shows the payment fields on the page of their style. Two record fields change their meaning with
// it: LeasingYear holds the years, except in style 2, where it holds the advance and OtherDesc the
// years as text. In style 5 OtherDesc holds the advance as text. WritePayPage must keep to the
// same mapping.
void TFmHostToCustRequest::ReadPayPage()
{
    const auto& r = work_->Record();
    // Keeps the index inside pay_: a stored 7 opens page 5 and a stored -1 page 0.
    const int style = qBound(0, r.PayStyleEx, 5);
    payPages_->setCurrentIndex(style);
    const TPayPage& p = pay_[style];
    if (p.down)
        p.down->SetValue(r.InitialPayment);
    if (style == 2) {
        p.advance->SetValue(r.LeasingYear);
        Currency years;
        // Text that does not parse is treated as zero years, not as an error.
        p.years->setText(THostToCustRequestElement::YearsText(Currency::TryParse(r.OtherDesc.trimmed(), years) ? years : Currency()));
    } else if (p.years) {
        p.years->setText(THostToCustRequestElement::YearsText(r.LeasingYear));
    }
    if (style == 5) {
        Currency advance;
        p.advance->SetValue(Currency::TryParse(r.OtherDesc.trimmed(), advance) ? advance : Currency());
    }
    if (p.count) {
        p.count->setValue(r.InstalMentNum);
        // In this style a PayStyle of 1 means that the conversion box was ticked.
        p.turn->setChecked(r.PayStyle == 1);
    }
    if (p.security)
        p.security->setCurrentIndex(p.security->findText(r.WayofSecurity));
    // Only the bank's name is stored: the picker shows it as text.
    if (p.bank && style <= 2)
        p.bank->setText(r.BankName);
    if (p.channel)
        p.channel->setText(r.Financing_Channel);
}

// The reverse of ReadPayPage for the page now shown. Fields that this page has no box for keep the
// value they had in the working record.
void TFmHostToCustRequest::WritePayPage()
{
    auto& r = work_->Record();
    const int style = payPages_->currentIndex();
    const TPayPage& p = pay_[style];
    r.PayStyleEx = style;
    // Style 5 gives 1, style 3 gives 1 when its box is ticked, and all else gives 0. The style
    // test comes first because turn exists on page 3 alone and is null elsewhere.
    r.PayStyle = style == 5 || (style == 3 && p.turn->isChecked()) ? 1 : 0;
    if (p.down)
        r.InitialPayment = p.down->Value().Rounded(4);
    if (style == 2) {
        // For an advance of 3.5 over 2 years, LeasingYear becomes 3.5 and OtherDesc the text for
        // 2.
        r.LeasingYear = p.advance->Value().Rounded(4);
        r.OtherDesc = THostToCustRequestElement::YearsText(YearsOf(p.years));
    } else if (p.years) {
        r.LeasingYear = YearsOf(p.years);
    }
    // Stored as text because LeasingYear already holds the years here; ReadPayPage parses it back.
    if (style == 5)
        r.OtherDesc = p.advance->Value().Rounded(4).ToString();
    if (p.count)
        r.InstalMentNum = p.count->value();
    if (p.security)
        r.WayofSecurity = p.security->currentIndex() >= 0 ? p.security->currentText() : QString();
    if (p.bank && style <= 2)
        r.BankName = p.bank->text().trimmed();
    if (p.channel)
        r.Financing_Channel = p.channel->text();
}

HResult TFmHostToCustRequest::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&] {
        auto request = std::dynamic_pointer_cast<THostToCustRequestElement>(element);
        if (!request)
            return E_FAIL;
        auto& r = work_->Record();
        work_->SetSN(NumberBox()->text().trimmed());
        // The box has no time of day, so the date is stored as midnight.
        work_->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
        r.Cust_IID = cust_->GetElementIID();
        r.Cust_Type = custPages_->currentIndex();
        r.Cust_Name = cust_->text();
        r.EmployeeName = employee_->currentText();
        r.WhatTrade = trade_->currentIndex() >= 0 ? trade_->currentText() : QString();
        const int page = custPages_->currentIndex();
        r.Cust_Address = contacts_.Address[page]->text();
        r.Cust_Phone = contacts_.Phone[page]->text();
        // Both pages ask for the identity card (the enterprise page checks it
        // too), so it is kept from whichever page is shown.
        r.IDCard = contacts_.IDCard[page]->text();
        // The contact person belongs to the enterprise page; for an individual the record's
        // earlier value is left alone.
        if (page == 1)
            r.Cust_LinkMan = contacts_.Linkman->text();
        r.SalePlace_IID = salePlace_->GetElementIID();
        r.HostPrice = price_->Value().Rounded(4);
        r.Host_quantity = 1;
        // Host and requested model exclude each other. With a known host the model is cleared and
        // Host_IID is not set here: CheckFields or VerifyHost has already put it in the record.
        // Otherwise the host is cleared and the chosen model kept.
        if (hostKnown_->isChecked()) {
            r.Host_model_IID = QUuid();
        } else {
            r.Host_IID = QUuid();
            r.Host_model_IID = ChosenRowIID(ModelBox());
        }
        WritePayPage();
        work_->Prem().Comments = comments_->toPlainText();
        // Has to follow WritePayPage and the comments, since it hands over the whole working copy
        // at once.
        request->CopyFrom(*work_);
        return S_OK;
    });
}

// Goes through the boxes in a fixed order and stops at the first failure, so the user gets one
// message at a time. The payment page comes last.
bool TFmHostToCustRequest::CheckFields()
{
    if (!CrmCheckNumberAndPlace(*this, salePlace_, *work_))
        return false;
    if (!cust_->HasElement())
        return Fail(cust_, CrmPickTitle(QStringLiteral("客户")), CrmRequiredHint());
    const QString required = QStringLiteral("提示:在本系统中,该项为必填项");
    const int page = custPages_->currentIndex();
    if (page == 1 && contacts_.Linkman->text().trimmed().isEmpty())
        return Fail(contacts_.Linkman, QStringLiteral("联系人不能为空。"), required);
    if (contacts_.IDCard[page]->text().trimmed().isEmpty())
        return Fail(contacts_.IDCard[page], QStringLiteral("身份证号不能为空。"), required);
    if (contacts_.Phone[page]->text().trimmed().isEmpty())
        return Fail(contacts_.Phone[page], QStringLiteral("联系电话不能为空。"), required);
    if (trade_->currentIndex() < 0)
        return Fail(trade_, QStringLiteral("行业不能为空。"), required);
    if (employee_->currentText().trimmed().isEmpty())
        return Fail(employee_, QStringLiteral("经办人不能为空。"), required);
    if (ChosenRowIID(ModelBox()).isNull())  // also when the request names a host
        return Fail(ModelBox(), QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机型号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("主机型号")));
    if (hostKnown_->isChecked()) {
        auto texts = THostLookupBoxes::RequiredTexts();
        texts.NotFoundTitle = QStringLiteral("无效的主机");
        auto host = HostLookup().Find(texts);
        // Find has been given the message texts, so a failed lookup ends here without another
        // Fail.
        if (!host)
            return false;
        // Keeps the result for WriteToElement, which relies on finding it in the record.
        work_->Record().Host_IID = host->GetIID();
    }
    // The price is held against the limit set for this kind of request, and the broken rule brings
    // its own title and text.
    if (auto broken = TKindRules::BrokenLimit(work_->GetAccountBook(), TavKinds::HostToCustRequest, QStringLiteral("HostPrice"),
                                              price_->Value()))
        return Fail(price_, broken->Title, broken->Text);
    return CheckPayPage();
}

// Checks the shown page alone, and by style; full payment, style 0, has nothing to check and falls
// to the default. The pointers need no null test because each case uses boxes that BuildPayPages
// made for that style.
bool TFmHostToCustRequest::CheckPayPage()
{
    const int style = payPages_->currentIndex();
    const TPayPage& p = pay_[style];
    const QString required = QStringLiteral("提示:在本系统中,该项为必填项");
    // True for an amount above zero; otherwise the result is that of Fail, so the calls can be
    // chained with && and stop at the first bad box.
    const auto amount = [this](TMoneyEdit* box, const QString& caption) {
        return box->Value() > Currency() || Fail(box, QStringLiteral("%1 不是合法的数值。").arg(caption), AmountHint());
    };
    switch (style) {
    case 1:
        // The text is tested and not the element, because a request read back has its bank as a
        // name without an element behind it.
        if (p.bank->text().trimmed().isEmpty())
            return Fail(p.bank, QStringLiteral("按揭银行不能为空。"), required);
        return amount(p.down, QStringLiteral("首付款"));
    case 2:
        if (p.bank->text().trimmed().isEmpty())
            return Fail(p.bank, QStringLiteral("按揭银行不能为空。"), required);
        return amount(p.down, QStringLiteral("首付金额")) && amount(p.advance, QStringLiteral("代垫金额"));
    case 3:
        if (!amount(p.down, QStringLiteral("首付金额")))
            return false;
        return p.count->value() > 0
               || Fail(p.count, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("分期期数")), AmountHint());
    // Both leasing styles ask for security, term and down payment, in that order; the advance is
    // asked for in style 5 alone, as page 4 has no box for it.
    case 4:
    case 5:
        if (p.security->currentIndex() < 0)
            return Fail(p.security, QStringLiteral("担保方式不能为空。"), required);
        if (YearsOf(p.years) <= Currency())
            return Fail(p.years, QStringLiteral("%1 不是合法的数值。").arg(QStringLiteral("租赁期限")), AmountHint());
        if (!amount(p.down, QStringLiteral("首付金额")))
            return false;
        return style == 4 || amount(p.advance, QStringLiteral("代垫金额"));
    default: return true;
    }
}

// Runs the same lookup as CheckFields on demand and also stores the host found, so a successful
// check already updates the working copy.
void TFmHostToCustRequest::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            auto texts = THostLookupBoxes::RequiredTexts();
            texts.NotFoundTitle = QStringLiteral("无效的主机");
            auto host = HostLookup().Find(texts);
            if (host)
                work_->Record().Host_IID = host->GetIID();
            return bool(host);
        });
}

void TFmHostToCustRequest::ProposeNumber()
{
    // The number is proposed for the working copy and shown in the box; WriteToElement later takes
    // it from the box, with any change the user made.
    ProposeNumberInto(NumberBox(), work_.get());
}

void TFmHostToCustRequest::ShowHoldMenu()
{
    // The menu is given the working copy, so what it changes there reaches the element with the
    // next WriteToElement.
    ShowHoldMenuUnder(HoldButton(), work_.get());
}

#include "moc_FmHostToCustRequest.cpp"
