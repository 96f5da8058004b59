/*
 * Edits a general request through a private working copy. ReadFromElement copies the caller's
 * element into work_ and fills the boxes from there; WriteToElement gathers the boxes into work_
 * and copies the whole of it back. Fields without a box therefore travel through unchanged, and
 * the element is untouched while the user types. The shared boxes are handled by the base form,
 * which gets at the same copy through Work().
 */
#include "crm/FmCommRequest.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "crm/CommRequestElement.h"
#include "crm/CrmLog.h"
#include "grid/ElementEdit.h"

const QUuid TFmCommRequest::FormIID{QStringLiteral("{3A0E2B8D-4C61-4F0B-9E5A-7D21C4B9F103}")};

TFmCommRequest::TFmCommRequest(QWidget* parent)
    : TFmPlaceRequest(parent, QStringLiteral("一般事项申请"), QStringLiteral("保存后,继续新增一般事项申请"),
                      QStringLiteral("申请人"), QStringLiteral("申请类型"), TCommRequestElement::Catalogs)
{
    setObjectName(QStringLiteral("FmCommRequest"));
    work_ = std::make_shared<TAdvCommRequestElement>();
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("EReqTitle"));
    desc_ = new QPlainTextEdit(this);
    desc_->setObjectName(QStringLiteral("EReqDesc"));
    desc_->setFixedHeight(80);
    QGridLayout* grid = Grid();
    // A label and its box share a row only as long as NextRow() gives the same number throughout
    // this block: with 5, the title lands in row 5 and the description in row 6.
    grid->addWidget(new QLabel(QStringLiteral("申请标题"), this), NextRow(), 0);
    grid->addWidget(title_, NextRow(), 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("申请描述"), this), NextRow() + 1, 0);
    grid->addWidget(desc_, NextRow() + 1, 1, 1, 3);
    BuildButtonRow();
}

TFmCommRequest::~TFmCommRequest() = default;

TPlaceRequest* TFmCommRequest::Work() const
{
    return work_.get();
}

HResult TFmCommRequest::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        // A null element and one of another class both end here as null, before the working copy
        // or a box has changed.
        auto request = std::dynamic_pointer_cast<TCommRequestElement>(element);
        if (!request)
            return E_FAIL;
        work_->CopyFrom(*request);
        ReadShared(*work_, work_->Record().Catalog);
        title_->setText(work_->Record().ReqTitle);
        desc_->setPlainText(work_->Record().ReqDesc);
        return S_OK;
    });
}

HResult TFmCommRequest::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        auto request = std::dynamic_pointer_cast<TCommRequestElement>(element);
        if (!request)
            return E_FAIL;
        auto& r = work_->Record();
        r.Catalog = WriteShared();
        r.ReqTitle = title_->text();
        r.ReqDesc = desc_->toPlainText();
        r.SalePlace_IID = SalePlaceEdit()->GetElementIID();
        r.Employee_IID = EmployeeEdit()->GetElementIID();
        r.EmployeeName = EmployeeEdit()->text();
        // Comes last, so an exception while the boxes are read leaves the caller's element as it
        // was.
        request->CopyFrom(*work_);
        return S_OK;
    });
}

#include "moc_FmCommRequest.cpp"
