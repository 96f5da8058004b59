/*
 * Edits a fee request and its table of fee lines through a working copy. ReadFromElement copies
 * the element into work_, then loads the lines into a separate row set that the grid edits.
 * WriteToElement takes the set back into work_ before copying the whole to the caller's element.
 * CheckFields runs the shared checks first and then lets the set validate its own lines.
 */
#include "crm/FmFeesRequest.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include "crm/CrmLog.h"
#include "crm/FeesRequestElement.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/ElementEdit.h"

const QUuid TFmFeesRequest::FormIID{QStringLiteral("{8C51D7E2-0B3F-4A96-B1E4-5F2A9D07C6B8}")};

TFmFeesRequest::TFmFeesRequest(QWidget* parent)
    : TFmPlaceRequest(parent, QStringLiteral("费用报销申请"), QStringLiteral("保存后,继续新增费用报销申请"),
                      QStringLiteral("报销人"), QStringLiteral("报销类型"), TFeesRequestElement::Catalogs)
{
    setObjectName(QStringLiteral("FmFeesRequest"));
    work_ = std::make_shared<TAdvFeesRequestElement>();
    desc_ = new QPlainTextEdit(this);
    desc_->setObjectName(QStringLiteral("EFeeDesc"));
    desc_->setFixedHeight(60);
    grid_ = NewLinesGrid(this, QStringLiteral("DrawGrid1"), 5);
    QGridLayout* grid = Grid();
    grid->addWidget(new QLabel(QStringLiteral("报销事项"), this), NextRow(), 0);
    grid->addWidget(desc_, NextRow(), 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("报销清单"), this), NextRow() + 1, 0);
    grid->addWidget(grid_, NextRow() + 2, 0, 1, 4);
    BuildButtonRow();
}

// Members are destroyed right after this body, while the grid, a child widget, lives until the
// QWidget base deletes its children. Without the detaching it would outlast set_.
TFmFeesRequest::~TFmFeesRequest()
{
    // The grid lets go of the set before the set goes.
    if (grid_)
        grid_->SetRowSet(nullptr);
}

TPlaceRequest* TFmFeesRequest::Work() const
{
    return work_.get();
}

HResult TFmFeesRequest::ReadFromElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        auto request = std::dynamic_pointer_cast<TFeesRequestElement>(element);
        if (!request)
            return E_FAIL;
        work_->CopyFrom(*request);
        ReadShared(*work_, work_->Record().Catalog);
        desc_->setPlainText(work_->Record().FeeDesc);
        // From here on the grid's edits go to this set and not to the record; the record sees them
        // when TakeFeeSet runs.
        set_ = work_->LoadFeeSet();
        grid_->SetRowSet(query<IRowSet>(set_));
        return S_OK;
    });
}

HResult TFmFeesRequest::WriteToElement(const Ref<IInterface>& element)
{
    return Guarded(lcCrm(), E_FAIL, [&]() -> HResult {
        auto request = std::dynamic_pointer_cast<TFeesRequestElement>(element);
        if (!request)
            return E_FAIL;
        auto& r = work_->Record();
        r.Catalog = WriteShared();
        r.FeeDesc = desc_->toPlainText();
        r.SalePlace_IID = SalePlaceEdit()->GetElementIID();
        r.Employee_IID = EmployeeEdit()->GetElementIID();
        r.EmployeeName = EmployeeEdit()->text();
        // Must come before CopyFrom, or the element would receive the lines as they were when
        // loaded.
        work_->TakeFeeSet(set_);
        request->CopyFrom(*work_);
        return S_OK;
    });
}

bool TFmFeesRequest::CheckFields()
{
    if (!CheckShared())
        return false;
    TRowSetPosition bad;
    QString message;
    // Without a set, which is the case before the first ReadFromElement, the check fails with the
    // general message. Otherwise Validate reports the place counted from 0: row 0, column 1
    // becomes grid row 1, column 2.
    if (!set_ || !set_->Validate(bad, message)) {
        // The grid's first column is its numbering, its first row the heading.
        grid_->SetRow(bad.row + 1);
        grid_->SetCol(bad.column + 1);
        return Fail(grid_, QStringLiteral("该数据数据无效。"),
                    message.isEmpty() ? QStringLiteral("该数据数据无效。") : message);
    }
    return true;
}

#include "moc_FmFeesRequest.cpp"
