// The approval state of one request, read from its CFlow row: the ordered
// steps of the flow (its FlowXML), the step whose handler is due (StepIID)
// or the end the flow came to, and the texts and HTML blocks that show it on
// the request's card. An element is a snapshot: it is made afresh whenever
// the request loads its flow, and its steps are read once.
#pragma once

#include <memory>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QList>

#include "core/RowColumns.h"
#include "core/Syntax.h"
#include "core/UniqueElement.h"
#include "data/RvInterfaces.h"
#include "data/SqlReadAbleElementOp.h"

// The StepIID values of a flow that has come to an end.
namespace FlowStepStatus {
inline const QUuid Approved{QStringLiteral("{DA6FC26D-1343-4D98-992E-28CF1BD54165}")};
inline const QUuid Rejected{QStringLiteral("{C40C55B8-B801-4DE4-8018-031F2EF51AA0}")};
inline const QUuid Returned{QStringLiteral("{CBDF613E-EC5B-48D4-BB6E-C978346096F5}")};
} // namespace FlowStepStatus

class TApprovalProcess : public TUniqueElement,
                         public virtual IApprovalProcess,
                         public virtual IInnerHtmlElement,
                         public virtual ISqlReadAbleElement,
                         public virtual IAccountBookSyntax {
public:
    TApprovalProcess();
    ~TApprovalProcess() override;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IApprovalProcess
    QString GetCaption() override { return QString(); }
    QDateTime GetModifiedTime() override { return modifiedTime_; }
    QUuid GetStepIID() override { return stepIID_; }
    Ref<IFlowRow> GetNextStep() override;
    Ref<IFlowRow> GetPriorStep() override;
    Ref<IFlowRow> GetCurrentStep() override;
    int GetStatusCode() override;
    Ref<IInterfaceList> GetSteps() override;
    bool IsApproved() override { return stepIID_ == FlowStepStatus::Approved; }
    bool IsFinished() override;
    QString GetStatusText() override;
    QString GetStatusHtml() override;
    // The link of the card that opens the reply dialog ("审批处理...").
    static QString GetHandleLink();
    QString GetFlowXML() override { return flowXml_; }
    QString GetHtml() override;
    // IInnerHtmlElement: the flow block.
    HResult GetInnerHtml(QString& text) override;

    QDateTime GetEstablishTime() const { return establishTime_; }
    // The status without the handling link, "无效审批" for the null step.
    QString GetBlockStatusHtml();
    // The handlers' names joined by "->", the due one coloured.
    QString GetFlowPathText();
    // Whether the logged-in user's link man has an open turn of the request.
    bool IsCurrentUserHandler();
    // The same test for any request of the book.
    static bool IsWaitingFor(const Ref<IInterface>& book, const QUuid& request);

    // ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    QString GetSelectSql() override;
    QString GetUnchangedSql() override;
    // Column `column` of the select (VIID, EstablishTime, ModifiedTime,
    // StepIID, FLowXML) by the declaration; Null changes nothing.
    static const TRowColumns<TApprovalProcess>& Columns();
    void SetFieldFromRow(int column, const QVariant& value) override;
    // IAccountBookSyntax
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    // Reads the steps from the flow's XML, once; none when it does not parse.
    void LoadSteps();
    // The position of the due step in the steps; -1 when none is due.
    int CurrentIndex();
    Ref<IFlowRow> StepAt(int index);

    Ref<IInterface> book_;
    QDateTime establishTime_, modifiedTime_;
    QString flowXml_;
    QUuid stepIID_;
    Ref<IInterfaceList> steps_;
    Ref<IFlowRow> current_;
    bool currentLooked_ = false;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
};

// The approval state word of a request in its lists: its process's state,
// "未处理" without a flow.
QString ApprovalStateWord(const Ref<IApprovalProcess>& process);
// The state words of many requests (a list's first rows) of the book, read
// in one statement; none when the read fails (each row then reads its own).
std::optional<QHash<QUuid, QString>> ApprovalStateWords(const Ref<IInterface>& book, const QList<QUuid>& requests);
