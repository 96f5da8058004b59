// A work-flow link: one row of RWorkFlowLog, written when a document is
// created from another one. It leads to both documents (through the account
// book, with or without the view-right test), serves as a navigation entry to
// its source, and draws a line of the relation diagram.
#pragma once

#include <memory>

#include "core/ListItemInterfaces.h"
#include "core/OrvikDataView.h"
#include "core/SmartElement.h"
#include "data/RvInterfaces.h"
#include "data/SqlReadAbleElementOp.h"

class TWorkFlowLog : public TInterfacedElement,
                     public virtual IClueLine,
                     public virtual IWorkFlowLog,
                     public virtual IShortCutElement,
                     public virtual ISqlReadAbleElement,
                     public virtual IAccountBookSyntax {
public:
    // The columns read, in the order of the record's fields.
    static QString ColumnList();

    TWorkFlowLog();
    ~TWorkFlowLog() override;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    const TOrvikDataView::WorkFlowLog& Record() const { return record_; }
    // Sets each non-Null column of a row read with ColumnList.
    void SetFromFields(const ISqlFields& fields);

    // IUniqueObject, IElement (caption, hint and type are empty)
    QUuid GetIID() override { return record_.IID; }
    QString GetCaption() override { return QString(); }
    // IShortCutElement: the source document.
    Ref<IInterface> GetTarget() override { return GetSourceVoucher(); }
    // IClueLine, IWorkFlowLog (the line runs from the source document to the destination)
    Ref<IInterface> GetSourceVoucherChecked() override;
    Ref<IInterface> GetDestVoucherChecked() override;
    Ref<IInterface> GetSourceVoucher() override;
    Ref<IInterface> GetDestVoucher() override;
    Ref<IInterface> GetFromElement() override { return GetSourceVoucher(); }
    Ref<IInterface> GetToElement() override { return GetDestVoucher(); }
    HResult Query_SourceWorkFlowLogList(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { record_.IID = id; }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    QString GetSelectSql() override;
    QString GetUnchangedSql() override { return QString(); }
    void SetFieldFromRow(int column, const QVariant& value) override;
    // IAccountBookSyntax
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

private:
    Ref<IInterface> Voucher(const QUuid& kind, const QUuid& iid, bool checked);

    TOrvikDataView::WorkFlowLog record_;
    Ref<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
};
