/*
 * Edits the charge statement of a host and holds its total to the charge price of the host's
 * customer agreement. ReadFromElement keeps the document and fills the boxes, and WriteToElement
 * puts them back into it. Two members link the steps: hostIID_ comes from the document or from a
 * successful CheckHost and is used by CheckEdit and the write, while set_ is the charge set that
 * the grid edits, CheckEdit sums and the write hands over.
 */
#include "sales/FmHostChargeAgreement.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/FormatRoutines.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostLookupBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "sales/SalesLog.h"

const QUuid TFmHostChargeAgreement::FormIID{QStringLiteral("{8F6F3F0C-6C55-4C1B-9B0B-2C1E6C0A4D31}")};

namespace {
const QString kChargeRequiredText = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
} // namespace

TFmHostChargeAgreement::TFmHostChargeAgreement(QWidget* parent)
    : TAgreementForm(parent, lcSales()), work_(std::make_shared<TAdVHostChargeAgreementElement>())
{
    setObjectName(QStringLiteral("FmHostChargeAgreement"));
    QVBoxLayout* layout = BuildHeading(QStringLiteral("主机费用明细单"), QStringLiteral("主机费用明细单"), false);
    auto* grid = new QGridLayout;
    // The number row is followed by the host boxes in grid row 1, the agreement's charge in row 2,
    // and customer and sale place in row 3.
    BuildNumberRow(grid, true, QString(), QStringLiteral("日期"), QStringLiteral("ESN"), QStringLiteral("EVrDate"));
    BuildHostBoxes(grid, 1, QStringLiteral("EModelElement"), QStringLiteral("EHost_serial_number"));
    agreementCharge_ = new QLabel(this);
    agreementCharge_->setObjectName(QStringLiteral("LHostCustAgreementChargePrice"));
    grid->addWidget(agreementCharge_, 2, 1);
    QPushButton* custButton = BuildCustomerBox(QStringLiteral("ECustElement"));
    salePlace_ = new TRegisterChoiceBox(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    grid->addWidget(custButton, 3, 0);
    grid->addWidget(CustomerBox(), 3, 1);
    grid->addWidget(salePlace_->Button(QStringLiteral("销售网点...")), 3, 2);
    grid->addWidget(salePlace_, 3, 3);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("费用列表"), this));
    grid_ = NewLinesGrid(this, QStringLiteral("ELoanChargeSet"), 6);
    layout->addWidget(grid_, 1);
    layout->addWidget(BuildComments(QStringLiteral("EComments"), 50));
    BuildButtonRow(layout, QStringLiteral("保存后,继续新增主机费用明细单"));
}

TFmHostChargeAgreement::~TFmHostChargeAgreement() = default;

TTavHostVoucher* TFmHostChargeAgreement::Document() const
{
    return document_.get();
}

Ref<IEditUI2> TFmHostChargeAgreement::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostChargeAgreement>>(this, FormIID);
}

HResult TFmHostChargeAgreement::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcSales(), E_FAIL, [&] {
        // An element of another class is refused before anything changes, so the form keeps the
        // document it had.
        auto document = std::dynamic_pointer_cast<THostChargeAgreementElement>(element);
        if (!document)
            return E_FAIL;
        work_->SetAccountBook(document->GetAccountBook());
        // A null id marks a new document. The qualified call runs TTavHostVoucher's own InitNew
        // and bypasses any override in a derived class.
        if (document->GetIID().isNull())
            document->TTavHostVoucher::InitNew();
        document_ = document;
        Readfrom(*document);
        return S_OK;
    });
}

// Shows the agreement's charge price beside the host, for comparison with the lines. Without an
// agreement, sayNone decides between a notice and an empty label: loading a document stays silent,
// a host check by the user gets an answer.
void TFmHostChargeAgreement::ShowAgreementCharge(const Ref<IInterface>& hostObject, bool sayNone)
{
    auto host = query<IHostElement>(hostObject);
    auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
    if (agreement)
        agreementCharge_->setText(QStringLiteral("客户合同费用：%1").arg(FormatMoneyShort(agreement->GetChargePrice())));
    else
        agreementCharge_->setText(sayNone ? QStringLiteral("无客户合同") : QString());
}

void TFmHostChargeAgreement::Readfrom(THostChargeAgreementElement& document)
{
    // The model is asked for only when the document has a host; otherwise the box gets a null id
    // and an empty name.
    auto model = document.GetHost() ? document.GetHostModel() : nullptr;
    FillRegisterBox(ModelBox(), document.GetAccountBook(), 1, model ? model->GetIID() : QUuid());
    FillRegisterBox(salePlace_, document.GetAccountBook(), 2, document.Record().SalePlace_IID);
    OfferCustomers();
    NumberBox()->setText(document.GetSN());
    CommentsBox()->setPlainText(document.GetComments());
    DateBox()->setDate(document.GetVrDate().isValid() ? document.GetVrDate().date() : QDate::currentDate());
    salePlace_->Choose(document.Record().SalePlace_IID);
    CustomerBox()->SetElement(document.GetCust());
    ModelBox()->Choose(model ? model->GetIID() : QUuid(), model ? model->GetModelName() : QString());
    SerialBox()->setText(document.GetHostNo());
    // Starts from the document's own host, which CheckEdit needs when an edited document is
    // checked without CheckHost.
    hostIID_ = document.Record().Host_IID;
    ShowAgreementCharge(document.GetHost(), false);
    // The grid works on this very set, so the lines the user changes are the ones summed and
    // written later.
    set_ = query<IHostChargeSet>(document.LoadChargeSet());
    // A new document starts with one empty line, where the first charge
    // kinds are picked.
    auto lines = query<IRowSet>(set_);
    if (lines && lines->GetItems() && lines->GetItems()->Count() == 0)
        lines->AddRow();
    grid_->SetRowSet(lines);
}

HResult TFmHostChargeAgreement::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcSales(), E_FAIL, [&] {
        auto document = std::dynamic_pointer_cast<THostChargeAgreementElement>(element);
        if (!document)
            return E_FAIL;
        document->SetSN(NumberBox()->text().trimmed());
        document->Prem().Comments = CommentsBox()->toPlainText();
        document->Prem().VrDate = DateBox()->date().startOfDay();
        document->Record().SalePlace_IID = salePlace_->ChosenIID();
        document->Record().Cust_IID = CustomerBox()->GetElementIID();
        // An edited document keeps the host it has; in the other modes the host is the one
        // CheckHost accepted.
        if (CurrentMode() != Mode::Edit)
            document->Record().Host_IID = hostIID_;
        document->TakeChargeSet(set_);
        return S_OK;
    });
}

bool TFmHostChargeAgreement::CheckHost()
{
    auto host = HostLookup().Find(THostLookupBoxes::RequiredTexts());
    if (!host)
        return false;
    // A host carries one charge statement at most, so a host that already has one is refused.
    if (host->HasDocument(TavKinds::HostChargeAgreement))
        return Fail(SerialBox(), QStringLiteral("数据无效"),
                    QStringLiteral("系统发现该主机%1 %2信息已经有费用明细单。\r\n\r\n").arg(ModelBox()->currentText(), SerialBox()->text().trimmed()));
    // Set after both tests have passed, so a refused host leaves the earlier id in place.
    hostIID_ = host->GetIID();
    return true;
}

bool TFmHostChargeAgreement::CheckCommon(bool editing)
{
    const QString number = NumberBox()->text().trimmed();
    if (number.isEmpty())
        return Fail(NumberBox(), QStringLiteral("%1 不能为空。").arg(NumberButton()->text()), kChargeRequiredText);
    bool used = false;
    // The number counts as taken when the lookup succeeds and reports it used; both results are
    // needed.
    if (document_->IsSNInUse(number, used) == S_OK && used)
        return Fail(NumberBox(), QStringLiteral("%1 重复。").arg(NumberButton()->text()),
                    editing ? QStringLiteral("\r\n\r\n提示:在本系统中,计划单号不能重复")
                            : QStringLiteral("\r\n\r\n提示:在本系统中该项不能重复"));
    if (salePlace_->ChosenIID().isNull())
        return Fail(salePlace_, QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("销售网点")),
                    kChargeRequiredText);
    QString caption;
    // The right depends on the sale place, so it is asked after the test that one has been chosen.
    if (!document_->MayEnterFor(salePlace_->ChosenIID(), caption))
        return Fail(salePlace_, QStringLiteral("权限不足"), QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->currentText()));
    if (!CustomerBox()->HasElement())
        return Fail(CustomerBox(), QStringLiteral("%1 不能为空,请点击%1按钮选择输入。").arg(QStringLiteral("客户")), kChargeRequiredText);
    return true;
}

bool TFmHostChargeAgreement::CheckNew()
{
    // The order matters: CheckHost sets the hostIID_ with which CheckEdit finds the agreement.
    // CheckEdit does not repeat CheckCommon here, since it calls it in Edit mode alone.
    return CheckCommon(false) && CheckHost() && CheckEdit();
}

// The charge total against the customer agreement of the host (the document's
// own host when edited); a host without an agreement passes.
bool TFmHostChargeAgreement::CheckEdit()
{
    if (CurrentMode() == Mode::Edit && !CheckCommon(true))
        return false;
    auto book = Book();
    auto host = book && !hostIID_.isNull() ? book->GetHost(hostIID_) : nullptr;
    auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
    auto sum = query<ISumAble>(set_);
    // The sum is rounded to two decimals before it is compared, so 99.999 counts as 100.00 and
    // matches an agreed charge of 100.00. A set that cannot be summed counts as 0, which fails
    // against an agreement with charges.
    const Currency total = sum ? sum->GetSum().Rounded(2) : Currency();
    if (agreement && agreement->GetChargePrice() != total)
        return Fail(grid_, QStringLiteral("数据一致性"),
                    QStringLiteral("客户合同费用金额 %1 与费用明细合计金额 %2 不一致,请检查数据!")
                        .arg(FormatMoneyShort(agreement->GetChargePrice()), FormatMoneyShort(total)));
    return true;
}

void TFmHostChargeAgreement::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            // The document is tested first because the form can be asked before one has been read.
            if (!document_ || !CheckHost())
                return false;
            auto book = Book();
            auto host = book ? book->GetHost(hostIID_) : nullptr;
            auto agreement = query<IHostCustAgreementElement>(host ? host->GetDocument(TavKinds::HostCustAgreement) : nullptr);
            // The agreement goes before the HostToCust document as the source of customer and sale
            // place. With neither, the boxes keep what the user entered.
            if (agreement) {
                CustomerBox()->SetElement(agreement->GetCust());
                salePlace_->Choose(agreement->GetSalePlaceIID());
            } else if (auto note = query<IHostToCustElement>(host ? host->GetDocument(TavKinds::HostToCust) : nullptr)) {
                CustomerBox()->SetElement(note->GetCust());
                if (auto place = query<IUniqueObject>(note->GetSalePlace()))
                    salePlace_->Choose(place->GetIID());
            }
            // Here the user asked about the host, so a missing agreement is said aloud instead of
            // leaving the label empty.
            ShowAgreementCharge(host, true);
            return true;
        });
}

#include "moc_FmHostChargeAgreement.cpp"
