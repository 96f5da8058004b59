/*
 * Shows a customer on one of two tab pages and gathers the boxes of the chosen page back into the
 * element's single set of fields. The current tab is the shared switch: it decides which boxes
 * SaveFields reads and which name CheckFields tests. LoadFields also keeps the element in cust_,
 * which the name check and the number proposal need, so it has to run before either can succeed.
 */
#include "basic/FmCust.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/CustElement.h"

TFmCust::TFmCust() : TFmBaseElement(QStringLiteral("客户"), QStringLiteral("保存后,继续新增客户"))
{
    BuildNumberArea();
    // The tab widget must exist before the pages, which are created as its children. The person
    // page is added first and so gets index 0, the company page index 1; loading, saving and
    // NameBox rely on these numbers.
    ECust_Type = new QTabWidget(this);
    ECust_Type->setObjectName(QStringLiteral("ECust_Type"));
    BuildPersonPage();
    BuildCompanyPage();
    Body()->addWidget(ECust_Type);
    BuildCommentsArea();
    BuildButtons();
}

QLineEdit* TFmCust::AddBox(QGridLayout* grid, const QString& caption, const char* name, int maxLength)
{
    // Each box goes into the row after the last one. Qt counts one row even in an empty grid, so
    // the first box lands in row 1, the second in row 2, and the order of the calls is the order
    // on the page.
    const int row = grid->rowCount();
    // The parent is the page the grid was constructed on, so the grid must already belong to its
    // page when this is called.
    auto* label = new QLabel(caption, grid->parentWidget());
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

void TFmCust::BuildNumberArea()
{
    AcSetSN = new QAction(QStringLiteral("客户编号>>"), this);
    AcSetSN->setObjectName(QStringLiteral("AcSetSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    LCustSN = new QToolButton(this);
    LCustSN->setObjectName(QStringLiteral("LCustSN"));
    // The button takes its caption from the action and triggers it when clicked, so both lead to
    // SetSN.
    LCustSN->setDefaultAction(AcSetSN);
    LCustSN->setAutoRaise(true);
    ESerialCode = new QLineEdit(this);
    ESerialCode->setObjectName(QStringLiteral("ESerialCode"));
    ESerialCode->setMaxLength(TCustElement::TextWidth);
    auto* row = new QHBoxLayout;
    row->addWidget(LCustSN);
    row->addWidget(ESerialCode, 1);
    Body()->addLayout(row);
}

void TFmCust::BuildPersonPage()
{
    auto* page = new QWidget(ECust_Type);
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto* grid = new QGridLayout(page);
    ECust_Name1 = AddBox(grid, QStringLiteral("姓名"), "ECust_Name1", TCustElement::TextWidth);
    ECust_Phone1 = AddBox(grid, QStringLiteral("电话"), "ECust_Phone1", TCustElement::TextWidth);
    ECust_Address1 = AddBox(grid, QStringLiteral("地址"), "ECust_Address1", TCustElement::TextWidth);
    ECust_ZIP1 = AddBox(grid, QStringLiteral("邮编"), "ECust_ZIP1", TCustElement::TextWidth);
    EIDCard = AddBox(grid, QStringLiteral("身份证号"), "EIDCard", TCustElement::IDCardWidth);
    EEmail = AddBox(grid, QStringLiteral("邮件"), "EEmail", TCustElement::TextWidth);
    ECust_Type->addTab(page, QStringLiteral("个人用户"));
}

void TFmCust::BuildCompanyPage()
{
    auto* page = new QWidget(ECust_Type);
    page->setObjectName(QStringLiteral("TabSheet8"));
    auto* grid = new QGridLayout(page);
    ECust_Name2 = AddBox(grid, QStringLiteral("单位名称"), "ECust_Name2", TCustElement::TextWidth);
    ELinkManName = AddBox(grid, QStringLiteral("负责人"), "ELinkManName", TCustElement::TextWidth);
    ECust_Phone2 = AddBox(grid, QStringLiteral("联系电话"), "ECust_Phone2", TCustElement::TextWidth);
    ECust_Address2 = AddBox(grid, QStringLiteral("地址"), "ECust_Address2", TCustElement::TextWidth);
    ECust_ZIP2 = AddBox(grid, QStringLiteral("邮编"), "ECust_ZIP2", TCustElement::TextWidth);
    EFax = AddBox(grid, QStringLiteral("传真"), "EFax", TCustElement::TextWidth);
    EHomePage = AddBox(grid, QStringLiteral("网址"), "EHomePage", TCustElement::TextWidth);
    ECust_Type->addTab(page, QStringLiteral("企业用户"));
}

void TFmCust::BuildCommentsArea()
{
    auto* label = new QLabel(QStringLiteral("备注"), this);
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    // Tab moves on to the next control instead of putting a tab character into the comments.
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    label->setBuddy(EComments);
    Body()->addWidget(label);
    Body()->addWidget(EComments);
}

bool TFmCust::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TCustElement>(element) != nullptr;
}

void TFmCust::LoadFields(const Ref<IInterface>& element)
{
    // Assigned before the test on purpose of state: a null element or one of another type also
    // clears cust_. The boxes then stay as they are, CheckFields refuses and SetSN changes
    // nothing.
    cust_ = std::dynamic_pointer_cast<TCustElement>(element);
    if (!cust_)
        return;
    const auto& f = cust_->Fields();
    EComments->setPlainText(cust_->GetComments());
    // Any kind other than 0 counts as a company. A stored 2 opens tab 1, and since SaveFields
    // writes the tab index, it is saved as 1.
    ECust_Type->setCurrentIndex(f.Cust_Type != 0 ? 1 : 0);
    ESerialCode->setText(f.SerialCode);
    // A new customer starts with both pages empty; for a stored one the
    // boxes of the other page keep what they held.
    if (cust_->GetIID().isNull())
        for (QLineEdit* box : {ECust_Name1, ECust_Phone1, ECust_Address1, ECust_ZIP1, EIDCard, EEmail, ECust_Name2,
                               ELinkManName, ECust_Phone2, ECust_Address2, ECust_ZIP2, EFax, EHomePage})
            box->clear();
    if (f.Cust_Type != 0) {
        ECust_Name2->setText(f.CustomerName);
        ELinkManName->setText(f.Spokesman_Name);
        ECust_Phone2->setText(f.Phone);
        ECust_Address2->setText(f.Address);
        ECust_ZIP2->setText(f.ZIP);
        EFax->setText(f.Fax);
        EHomePage->setText(f.HomePage);
    } else {
        ECust_Name1->setText(f.CustomerName);
        ECust_Phone1->setText(f.Phone);
        ECust_Address1->setText(f.Address);
        EIDCard->setText(f.IDCard);
        ECust_ZIP1->setText(f.ZIP);
        EEmail->setText(f.Email);
    }
}

// Only the boxes of the current tab are stored. Fields that the chosen kind has no box for are
// emptied, so saving a former person as a company drops the e-mail and the ID card number. The
// target is the element passed in, not cust_.
void TFmCust::SaveFields(const Ref<IInterface>& element)
{
    auto cust = std::dynamic_pointer_cast<TCustElement>(element);
    if (!cust)
        return;
    auto& f = cust->Fields();
    cust->SetComments(EComments->toPlainText());
    // The kind must be set before company is worked out from it below; otherwise the boxes would
    // be picked by the element's previous kind.
    f.Cust_Type = ECust_Type->currentIndex();
    f.SerialCode = ESerialCode->text();
    const bool company = f.Cust_Type != 0;
    f.CustomerName = company ? ECust_Name2->text() : ECust_Name1->text();
    // A person is their own spokesman: the name in ECust_Name1 is stored both here and as
    // CustomerName. LoadFields shows a person's name from CustomerName only.
    f.Spokesman_Name = company ? ELinkManName->text() : ECust_Name1->text();
    f.Address = company ? ECust_Address2->text() : ECust_Address1->text();
    f.Phone = company ? ECust_Phone2->text() : ECust_Phone1->text();
    f.ZIP = company ? ECust_ZIP2->text() : ECust_ZIP1->text();
    f.Fax = company ? EFax->text() : QString();
    f.Email = company ? QString() : EEmail->text();
    f.IDCard = company ? QString() : EIDCard->text();
    f.HomePage = company ? EHomePage->text() : QString();
}

QLineEdit* TFmCust::NameBox() const
{
    return ECust_Type->currentIndex() == 0 ? ECust_Name1 : ECust_Name2;
}

// Tests the number, then the name, then whether the name is taken, and stops at the first failure
// with a balloon at the box concerned. The name lookup is therefore asked only for a name that is
// not empty.
bool TFmCust::CheckFields()
{
    const QString hint = QStringLiteral("提示:在本系统中,该项为必填项");
    if (ESerialCode->text().isEmpty()) {
        RequireBalloon(ESerialCode, QStringLiteral("客户编号不能为空。"), hint);
        return false;
    }
    // Follows the current tab, so the balloon points at a box the user can see.
    QLineEdit* name = NameBox();
    if (name->text().isEmpty()) {
        RequireBalloon(name, QStringLiteral("客户名称不能为空。"), hint);
        return false;
    }
    bool taken = false;
    // Without an element the call is skipped. Any result other than S_OK, even another success
    // code, counts as no answer; taken is read only after S_OK.
    if (!cust_ || cust_->IsNameTaken(name->text(), taken) != S_OK) {
        // Without the answer the name may not be stored: two customers must
        // never share a name.
        RequireBalloon(name, QStringLiteral("客户名称无法检查。"), QStringLiteral("\r\n\r\n提示:无法读取已有的客户名称"));
        return false;
    }
    if (taken) {
        RequireBalloon(name, QStringLiteral("客户名称 不能重复。"), QStringLiteral("\r\n\r\n提示:系统发现该客户名称已存在"));
        return false;
    }
    return true;
}

void TFmCust::SetSN()
{
    GuardedRun(lcBasic(), [&] {
        QString code;
        // The number is replaced only on S_OK, so a failed request keeps what the user typed. The
        // element itself gets the new number only through SaveFields.
        if (cust_ && cust_->GetNewSerialCode(code) == S_OK)
            ESerialCode->setText(code);
    });
}

#include "moc_FmCust.cpp"
