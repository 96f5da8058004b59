/*
 * Lets a user enter or edit one step in the progress of a host's loan. ReadFromElement copies a
 * log into the boxes and into the form's own working log; WriteToElement gathers the boxes into
 * the working log and assigns that to the target. In between, the checks of a new or imported log
 * store the host in the working log, and a new one also gets the step it moves on from, so they
 * have to pass before the write. The index of the current tab stands for the loan step, and PageOf
 * and StepOfPage translate between the two.
 */
#include "financing/FmHostLoanStepLog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/Guid.h"
#include "core/OrvikAccountBookElement.h"
#include "core/Program.h"
#include "data/PeriodPrefix.h"
#include "financing/FinancingLog.h"
#include "financing/HostLoanStepLogElement.h"
#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "hosts/HostDocumentFormUI.h"
#include "hosts/HostFormBoxes.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/HostLoanStepElement.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

namespace {

const QUuid kFmHostLoanStepLogIID{QStringLiteral("{A6FA6072-5C9E-4074-BDB1-BD5C14ABBC68}")};

// Makes a box for a day without a time. Its name is read as Latin-1, so it cannot hold Chinese
// text as the labels do.
QDateEdit* StepDateBox(QWidget* parent, const char* name)
{
    auto* box = new QDateEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return box;
}

// A page of the step control: its label and, where the step has one, its date.
QWidget* StepPage(QWidget* parent, const QString& label, QDateEdit* date)
{
    // An empty label or a null date leaves that widget out, so the first page ends up as nothing
    // but a stretch.
    auto* page = new QWidget(parent);
    auto* row = new QHBoxLayout(page);
    if (!label.isEmpty())
        row->addWidget(new QLabel(label, page));
    // The box was made as a child of the form; adding it to the page's layout makes the page its
    // parent and owner.
    if (date)
        row->addWidget(date);
    row->addStretch();
    return page;
}

} // namespace

// Builds and wires the boxes but takes nothing from a document; that waits for ReadFromElement.
// The working log made here lives as long as the form and is the one that the checks read and
// fill.
TFmHostLoanStepLog::TFmHostLoanStepLog(QWidget* parent) : TFinancingForm(parent), work_(std::make_shared<THostLoanStepLogElement>())
{
    setWindowTitle(QStringLiteral("融资进度表"));
    work_->GetHoldMenuOP().LoadHoldFlags();
    auto* layout = new QVBoxLayout(this);
    AddTitle(layout, QStringLiteral("融资进度表"))->setObjectName(QStringLiteral("Label5"));

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    auto* snButton = new QPushButton(QStringLiteral("编号>>"), this);
    snButton->setObjectName(QStringLiteral("LSN"));
    snButton->setFlat(true);
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    // The number is asked for through the working log, which gets its account book in
    // ReadFromElement.
    connect(snButton, &QPushButton::clicked, this, [this] { ProposeNumberInto(sn_, work_.get()); });
    vrDate_ = StepDateBox(this, "EVrDate");
    modelButton_ = new QPushButton(QStringLiteral("主机型号..."), this);
    modelButton_->setObjectName(QStringLiteral("BHost_model_IID"));
    modelButton_->setFlat(true);
    model_ = new TElementEdit(this);
    model_->setObjectName(QStringLiteral("EModelElement"));
    connect(modelButton_, &QPushButton::clicked, model_, &TElementEdit::SelectElement);
    auto* serialLabel = new QLabel(QStringLiteral("*主机号"), this);
    serialLabel->setObjectName(QStringLiteral("LHost_serial_number"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("EHost_serial_number"));
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    verify_->setObjectName(QStringLiteral("SpeedButton1"));
    connect(verify_, &QPushButton::clicked, this, &TFmHostLoanStepLog::VerifyHost);

    // The increment sits on the last widget of each grid row: number and date share row 0, model
    // and host number row 1, and the verify button stands alone in row 2. A widget added after an
    // increment lands in the next row.
    int row = 0;
    grid->addWidget(snButton, row, 0);
    grid->addWidget(sn_, row, 1);
    auto* dateLabel = new QLabel(QStringLiteral("截至日期"), this);
    dateLabel->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(dateLabel, row, 2);
    grid->addWidget(vrDate_, row++, 3);
    grid->addWidget(modelButton_, row, 0);
    grid->addWidget(model_, row, 1);
    grid->addWidget(serialLabel, row, 2);
    grid->addWidget(serial_, row++, 3);
    grid->addWidget(verify_, row++, 3);

    auto* termsBox = new QGroupBox(QStringLiteral("融资情况表"), this);
    termsBox->setObjectName(QStringLiteral("GroupBox1"));
    auto* termsLayout = new QVBoxLayout(termsBox);
    terms_ = new QPlainTextEdit(termsBox);
    terms_->setObjectName(QStringLiteral("Memo2"));
    terms_->setReadOnly(true);
    terms_->setMaximumHeight(50);
    termsLayout->addWidget(terms_);
    layout->addWidget(termsBox);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    docToBank_ = StepDateBox(this, "EDocToBankDate");
    bankLoan_ = StepDateBox(this, "EBankLoanDate");
    // The dates of pages 1 and 4 are shown but not stored.
    auto* signedDate = StepDateBox(this, "ESignDate");
    auto* returnedDate = StepDateBox(this, "EReturnDate");
    // Both start at today once and for all, since ReadFromElement does not touch these two boxes.
    signedDate->setDate(QDate::currentDate());
    returnedDate->setDate(QDate::currentDate());
    // The order of these tabs is the mapping itself: 0 incomplete, 1 complete, 2 sent, 3 loaned, 4
    // returned. Moving or inserting a page also means changing PageOf, StepOfPage and the page
    // tests in WriteToElement.
    pages_->addTab(StepPage(pages_, QString(), nullptr), QStringLiteral("未送.资料不全"));
    pages_->addTab(StepPage(pages_, QStringLiteral("客户面签日期"), signedDate), QStringLiteral("未送.资料齐全"));
    pages_->addTab(StepPage(pages_, QStringLiteral("送金融机构日期"), docToBank_), QStringLiteral("已送"));
    pages_->addTab(StepPage(pages_, QStringLiteral("金融机构放款日期"), bankLoan_), QStringLiteral("已放"));
    pages_->addTab(StepPage(pages_, QStringLiteral("资料退回日期"), returnedDate), QStringLiteral("退回"));
    layout->addWidget(pages_);

    comments_ = AddComments(layout);
    continue_ = new QCheckBox(QStringLiteral("保存后,继续新增融资进度表"), this);
    IgnoreInput(continue_);
    continue_->setObjectName(QStringLiteral("cbContinue"));
    // While "continue" is ticked, ">>" offers what the next log keeps.
    auto* hold = new THoldMenuButton(continue_, [this] { return work_->GetHoldContextMenu(); }, this);
    hold->setObjectName(QStringLiteral("BOption"));
    layout->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold));
    ok_->setObjectName(QStringLiteral("BtOK"));
    cancel_->setObjectName(QStringLiteral("BtCancel"));
    MoveWithKeys();
}

TFmHostLoanStepLog::~TFmHostLoanStepLog() = default;

Ref<IEditUI2> TFmHostLoanStepLog::EditUI()
{
    return std::make_shared<THostDocumentFormUI<TFmHostLoanStepLog>>(this, kFmHostLoanStepLogIID);
}

// Compares one by one because a QUuid cannot be a case label. Page 4 is not among the results: a
// log written from it carries the incomplete step and opens on page 0 the next time.
int TFmHostLoanStepLog::PageOf(const QUuid& step)
{
    if (step == THostLoanStepElement::NotSentCompleteStep)
        return 1;
    if (step == THostLoanStepElement::SentStep)
        return 2;
    if (step == THostLoanStepElement::LoanedStep)
        return 3;
    return 0;
}

// The default branch takes in pages 0 and 4, and also the -1 that a tab widget without a current
// page reports.
QUuid TFmHostLoanStepLog::StepOfPage(int page)
{
    switch (page) {
    case 1: return THostLoanStepElement::NotSentCompleteStep;
    case 2: return THostLoanStepElement::SentStep;
    case 3: return THostLoanStepElement::LoanedStep;
    default: return THostLoanStepElement::NotSentIncompleteStep;
    }
}

// ---- Reading and writing ---------------------------------------------------------------------

HResult TFmHostLoanStepLog::ReadFromElement(const Ref<IInterface>& element)
{
    // Only the concrete log class can be copied with Assign. Null or an element of another class
    // ends in E_FAIL before a box is changed.
    auto log = std::dynamic_pointer_cast<THostLoanStepLogElement>(element);
    if (!log)
        return E_FAIL;
    // An exception inside the block is logged and comes back as E_FAIL; the boxes filled up to
    // that point keep their new contents.
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        // CheckHost and CheckNew look up hosts and steps through the book of the working log, so
        // it is set here explicitly.
        work_->SetAccountBook(log->GetAccountBook());
        // A null id is taken as a new log. The reset works on the caller's own object and comes
        // before the boxes are filled, so that they show the values left by the reset.
        if (log->GetIID().isNull())
            log->ResetForNew(work_->GetHoldMenuOP().LoadHoldFlags());
        sn_->setText(log->GetSN());
        comments_->setPlainText(log->GetComments());
        // This holds for an existing log too: unless the user changes the box, saving an edit
        // writes the business date in place of the log's earlier one.
        vrDate_->setDate(TPeriodPrefix::BusinessDate(log->GetAccountBook()));
        pages_->setCurrentIndex(PageOf(log->GetWorkProcessIID()));
        const QDate today = QDate::currentDate();
        docToBankSet_ = log->GetDocToBankDate().isValid();
        // A date box cannot be empty, so a missing date is shown as today. It reaches the log only
        // if page 2 is the current one when the form is written; the loan date below works the
        // same way with page 3.
        docToBank_->setDate(docToBankSet_ ? log->GetDocToBankDate().date() : today);
        bankLoanSet_ = log->GetBankLoanDate().isValid();
        bankLoan_->setDate(bankLoanSet_ ? log->GetBankLoanDate().date() : today);
        // Model and host number both belong to the host, so without a host id neither is asked for
        // and both boxes are emptied.
        model_->SetElement(log->GetHostIID().isNull() ? nullptr : log->GetHostModel());
        serial_->setText(log->GetHostIID().isNull() ? QString() : log->GetHostNo());
        auto book = query<IOrvikAccountBookElement>(log->GetAccountBook());
        Ref<IInterface> models;
        if (book)
            book->GetSyntax(GUIDToString(TavRegisters::Models), models);
        // Without a book or a models folder the pointer is still null, and the box gets an empty
        // function instead of a picker.
        model_->SetSelectFunction(models ? TElementEdit::ProgramPicker(models) : TElementTextFunc());
        // Comes after the reset, so the working log starts from the same values as the boxes. It
        // also holds the host and the step moved from, which have no id box of their own.
        work_->Assign(*log);
        return S_OK;
    });
}

// The boxes go into the working log first and the target is changed by one Assign at the end, so
// an exception on the way leaves the target as it was.
HResult TFmHostLoanStepLog::WriteToElement(const Ref<IInterface>& element)
{
    auto log = std::dynamic_pointer_cast<THostLoanStepLogElement>(element);
    if (!log)
        return E_FAIL;
    return Guarded<HResult>(lcFinancing(), E_FAIL, [&]() -> HResult {
        work_->SetSN(sn_->text().trimmed());
        // The box knows only a day, so the stored moment is the start of that day.
        work_->SetVrDate(vrDate_->date().startOfDay());
        work_->SetComments(comments_->toPlainText());
        const int page = pages_->currentIndex();
        work_->SetWorkProcessIID(StepOfPage(page));
        // Only the step's own page writes its date; the other date stays.
        if (page == 2)
            work_->SetDocToBankDate(docToBank_->date().startOfDay());
        if (page == 3)
            work_->SetBankLoanDate(bankLoan_->date().startOfDay());
        log->Assign(*work_);
        return S_OK;
    });
}

// ---- Modes -----------------------------------------------------------------------------------

void TFmHostLoanStepLog::ApplyMode(Mode mode)
{
    // The host can be chosen only for a new log; an edit and an import both show it locked, and
    // neither offers to continue with another log.
    const bool pick = mode == Mode::New;
    model_->setEnabled(pick);
    modelButton_->setEnabled(pick);
    serial_->setEnabled(pick);
    continue_->setVisible(pick);
    if (mode == Mode::Import)
        model_->SetSelectFunction(TElementTextFunc());
    // An import leaves the button as it stands, so its host can still be verified although the
    // boxes are locked.
    if (mode != Mode::Import)
        verify_->setEnabled(pick);
    ok_->setText(mode == Mode::Edit ? QStringLiteral("修改") : QStringLiteral("确定"));
}

// A check that fails shows its own message and leaves the form open. For an edit the number is the
// only thing tested, because the host boxes are locked.
void TFmHostLoanStepLog::Accept()
{
    bool ok = false;
    switch (mode_) {
    case Mode::New: ok = CheckNew(); break;
    case Mode::Edit:
        // Fail returns false, so the message appears only for an empty number and the whole
        // expression then refuses the form.
        ok = !sn_->text().trimmed().isEmpty()
            || Fail(sn_, QStringLiteral("编号>> 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
        break;
    case Mode::Import: ok = CheckImport(); break;
    }
    if (ok)
        accept();
}

// ---- Checks ----------------------------------------------------------------------------------

bool TFmHostLoanStepLog::CheckHost()
{
    // Model, host number and stock are tested in that order and the first refusal ends the check.
    // Success leaves the host's id in the working log, where CheckNew and VerifyHost pick it up.
    auto model = query<IModelElement>(model_->Element());
    if (!model) {
        Fail(model_, QStringLiteral("必录项"), PickerRequiredText(QStringLiteral("主机型号")));
        serial_->setFocus();
        return false;
    }
    const QString serial = serial_->text().trimmed();
    if (serial.isEmpty())
        return Fail(serial_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("主机号")));
    auto book = query<ITavAccountBookElement>(work_->GetAccountBook());
    auto host = book ? book->FindHostByModelAndSerial(model->GetIID(), serial) : nullptr;
    // A missing account book also ends here, since it leaves the host null.
    if (!host)
        return Fail(serial_, QStringLiteral("数据无效"), QStringLiteral("主机%1 %2  没有入库").arg(model_->text(), serial));
    work_->SetHostIID(host->GetIID());
    return true;
}

bool TFmHostLoanStepLog::CheckNew()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("编号>> 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    // Has to come before the step is looked up, which goes by the host id stored by this call.
    if (!CheckHost())
        return false;
    // A log entered by hand follows the host's step as it stands now; the
    // save is refused when another user moves the host on meanwhile.
    if (work_->GetFromStepIID().isNull()) {
        auto book = query<ITavAccountBookElement>(work_->GetAccountBook());
        // No book, no step and a step of another class all give null here and are refused alike. A
        // step already given to the log is kept, because the lookup runs only while that id is
        // null.
        auto step = std::dynamic_pointer_cast<THostLoanStepElement>(book ? book->GetHostLoanStep(work_->GetHostIID()) : nullptr);
        if (!step)
            return Fail(serial_, QStringLiteral("数据无效"),
                        QStringLiteral("主机%1 %2 没有融资进度记录(不是以融资方式销售的主机)").arg(model_->text(), serial_->text()));
        work_->SetFromStepIID(step->GetWorkProcessIID());
    }
    return true;
}

// Makes the tests of CheckHost with the wording of an import. It does not look up the step moved
// from, which stays as it was read.
bool TFmHostLoanStepLog::CheckImport()
{
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("编号>> 不能为空。"), QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项"));
    auto model = query<IModelElement>(model_->Element());
    if (!model)
        return Fail(model_, QStringLiteral("请选择主机型号。"), QStringLiteral("请选择主机型号。"));
    const QString serial = serial_->text().trimmed();
    if (serial.isEmpty())
        return Fail(serial_, QStringLiteral("请填写主机号。"), QStringLiteral("请填写主机号。"));
    auto book = query<ITavAccountBookElement>(work_->GetAccountBook());
    auto host = book ? book->FindHostByModelAndSerial(model->GetIID(), serial) : nullptr;
    if (!host)
        return Fail(serial_, QStringLiteral("确认主机信息"),
                    QStringLiteral("系统发现该主机%1 %2信息没有入库。\r\n\r\n").arg(model_->text(), serial));
    work_->SetHostIID(host->GetIID());
    return true;
}

// The result of the inner function tells TellHostChecked whether the host passed. A host without a
// customer agreement still passes; the agreement only supplies the payment terms to show.
void TFmHostLoanStepLog::VerifyHost()
{
    TellHostChecked(
        *this,
        [this] {
            if (!CheckHost())
                return false;
            // GetHost goes by the id that CheckHost has just stored, so the two calls cannot be
            // swapped.
            auto host = work_->GetHost();
            if (auto terms = query<IHostCustAgreementElement>(host ? host->GetCustAgreement() : nullptr))
                terms_->setPlainText(terms->GetPayDescription());
            return true;
        });
}

#include "moc_FmHostLoanStepLog.cpp"
