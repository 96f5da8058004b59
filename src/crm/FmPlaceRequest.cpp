/*
 * Builds and serves the boxes shared by request forms that an applicant files for a sale place. A
 * derived form supplies the working copy through Work(); ReadShared loads a request into the
 * boxes, CheckShared refuses incomplete or unauthorised input, and WriteShared puts number, date
 * and remarks back. The three modal entries set edit_ before the form runs, because CheckShared
 * later uses it to decide whether a number is demanded.
 */
#include "crm/FmPlaceRequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "crm/CrmFormParts.h"
#include "crm/CrmLinks.h"
#include "crm/CrmPickers.h"
#include "crm/PlaceRequest.h"
#include "data/LinkManInterfaces.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/ProviderFormBoxes.h"
#include "product/OrganInterfaces.h"
#include "product/TavRegisterFolders.h"

TFmPlaceRequest::TFmPlaceRequest(QWidget* parent, const QString& caption, const QString& continueText,
                                 const QString& applicant, const QString& catalogCaption, const QStringList& catalogs)
    : TProviderForm(parent, caption, continueText), applicant_(applicant)
{
    BuildNumberRow(QStringLiteral("申请日期"));
    NumberBox()->setMaxLength(50);
    QGridLayout* grid = Grid();
    salePlace_ = new TElementEdit(this);
    salePlace_->setObjectName(QStringLiteral("ESalePlaceElement"));
    employee_ = new TElementEdit(this);
    employee_->setObjectName(QStringLiteral("EEmployeeElement"));
    catalog_ = new QComboBox(this);
    catalog_->setObjectName(QStringLiteral("ECatalog"));
    catalog_->addItems(catalogs);
    // Filling an empty combo box selects its first item, so the selection is cleared; otherwise a
    // catalogue nobody chose would be returned by WriteShared.
    catalog_->setCurrentIndex(-1);
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    comments_->setFixedHeight(50);
    auto* pickPlace = new QPushButton(QStringLiteral("网点..."), this);
    pickPlace->setObjectName(QStringLiteral("BSalePlace"));
    auto* pickEmployee = new QPushButton(applicant + QStringLiteral("..."), this);
    pickEmployee->setObjectName(QStringLiteral("BEmployee"));
    connect(pickPlace, &QPushButton::clicked, salePlace_, &TElementEdit::SelectElement);
    connect(pickEmployee, &QPushButton::clicked, employee_, &TElementEdit::SelectElement);
    CrmGridRow(grid, 1, {pickPlace, salePlace_, pickEmployee, employee_});
    grid->addWidget(new QLabel(catalogCaption, this), 2, 0);
    grid->addWidget(catalog_, 2, 1);
    // Row 20 leaves rows 4 to 19 to the boxes a derived form adds from NextRow() on.
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 20, 0);
    grid->addWidget(comments_, 20, 1, 1, 3);
}

TFmPlaceRequest::~TFmPlaceRequest() = default;

int TFmPlaceRequest::EditModal()
{
    edit_ = true;
    NumberBox()->setEnabled(false);
    NumberButton()->setEnabled(false);
    return RunModal(false);
}

int TFmPlaceRequest::NewModal()
{
    edit_ = false;
    return RunModal(true);
}

// Passes false to RunModal as EditModal does, yet edit_ stays false and the number box is not
// disabled here: CheckShared insists on a number.
int TFmPlaceRequest::DerivedModal()
{
    edit_ = false;
    return EditAnswer::Of(RunModal(false));
}

void TFmPlaceRequest::ReadShared(TPlaceRequest& request, const QString& catalog)
{
    // A null IID marks a new request. The reset must precede the reads below, and a caller that
    // prefilled the request has to give it an IID first to keep the contents.
    if (request.GetIID().isNull())
        request.ApplyHoldFlags(request.GetHoldMenuOP().LoadHoldFlags());
    auto book = request.GetAccountBook();
    NumberBox()->setText(request.GetSN());
    DateBox()->setDate(request.GetVrDate().date());
    comments_->setPlainText(request.GetComments());
    // A catalogue outside the list leaves the list without a selection.
    catalog_->setCurrentIndex(catalog_->findText(catalog));
    CrmBindEdit<ISalePlaceElement>(salePlace_, book, TavRegisters::SalePlaces, request.GetSalePlace());
    CrmBindEdit<ILinkManElement>(employee_, book, TavRegisters::LinkMen, request.GetApplicant());
    // Without a linked element the stored name is still shown, but CheckShared looks for the
    // element, so the applicant must be picked before the check passes.
    if (!employee_->HasElement())
        employee_->setText(request.ApplicantName());
}

// The sale place, applicant and catalogue are not stored here; the catalogue's text is returned
// for the caller to place, null when nothing is selected.
QString TFmPlaceRequest::WriteShared()
{
    TPlaceRequest* work = Work();
    work->SetSN(NumberBox()->text().trimmed());
    work->Prem().VrDate = QDateTime(DateBox()->date(), QTime(0, 0));
    work->Prem().Comments = comments_->toPlainText();
    return catalog_->currentIndex() >= 0 ? catalog_->currentText() : QString();
}

bool TFmPlaceRequest::CheckShared()
{
    if (!edit_ && NumberBox()->text().trimmed().isEmpty())
        return Fail(NumberBox(), QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    if (!salePlace_->HasElement())
        return Fail(salePlace_, CrmPickTitle(QStringLiteral("销售网点")), CrmRequiredHint());
    QString caption;
    // Needs the sale place checked above, since the right is asked for that place's IID.
    if (!Work()->MayEnterFor(salePlace_->GetElementIID(), caption))
        return Fail(salePlace_, QStringLiteral("权限不足"), QStringLiteral("无权录入 '%1' 的相关单据。").arg(salePlace_->text()));
    if (!employee_->HasElement())
        return Fail(employee_, QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("报销人")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(QStringLiteral("报销人")));
    return true;
}

void TFmPlaceRequest::ProposeNumber()
{
    ProposeNumberInto(NumberBox(), Work());
}

void TFmPlaceRequest::ShowHoldMenu()
{
    ShowHoldMenuUnder(HoldButton(), Work());
}

#include "moc_FmPlaceRequest.cpp"
