/*
 * Lets the handler of a request answer it on one of five tabs and turns the active tab into a
 * reply with a caption, an optional arbiter and a comment. The tab index carries the meaning:
 * pages and comment boxes are created together in a fixed order, and the reply is chosen by that
 * same index. The arbiter is held as an element, with its caption shown in a read-only field. A
 * caller sets the book and the reasons, runs the dialog and reads the choice after it was
 * accepted.
 */
#include "data/FmReqReplyInFlow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/LinkManInterfaces.h"

namespace {

// The position in this list is also the button id on the transfer page, so GetChoice can turn the
// checked id back into its text.
const QStringList kInclinedItems{QStringLiteral("加签人裁决"), QStringLiteral("不同意"), QStringLiteral("同意")};

QString OrDefault(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The order of the Build calls fixes the page numbers 0 to 4 that GetChoice and Confirm test. A
// page inserted or moved here needs the same change there.
TFmReqReplyInFlow::TFmReqReplyInFlow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("申请处理"));
    resize(544, 342);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    layout->addWidget(pages_, 1);
    BuildAgreePage();
    BuildDisagreePage();
    BuildTransferPage();
    BuildReturnAndPausePages();
    BuildButtons();
}

// Adds the tab and its comment box in one step, which keeps comments_[i] on page i. The page goes
// back through the reference so that the caller can append further widgets below the comment.
QPlainTextEdit* TFmReqReplyInFlow::AddCommentPage(const QString& caption, const QString& name, QWidget*& page)
{
    page = new QWidget(pages_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("批注:"), page));
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(name);
    layout->addWidget(memo, 1);
    pages_->addTab(page, caption);
    comments_ << memo;
    return memo;
}

void TFmReqReplyInFlow::BuildAgreePage()
{
    QWidget* page = nullptr;
    AddCommentPage(QStringLiteral("同意"), QStringLiteral("EComments_OK"), page);
}

void TFmReqReplyInFlow::BuildDisagreePage()
{
    QWidget* page = nullptr;
    AddCommentPage(QStringLiteral("不同意"), QStringLiteral("EComments_DisAgree"), page);
    reasons_ = new QListWidget(page);
    reasons_->setObjectName(QStringLiteral("EReasonList"));
    page->layout()->addWidget(reasons_);
}

void TFmReqReplyInFlow::BuildTransferPage()
{
    QWidget* page = nullptr;
    AddCommentPage(QStringLiteral("加签裁决"), QStringLiteral("EComments_Signed"), page);
    auto* box = new QGroupBox(QStringLiteral("意见倾向"), page);
    box->setObjectName(QStringLiteral("E_InclinedSigned"));
    auto* row = new QHBoxLayout(box);
    inclined_ = new QButtonGroup(box);
    for (int i = 0; i < kInclinedItems.size(); ++i) {
        auto* radio = new QRadioButton(kInclinedItems[i], box);
        inclined_->addButton(radio, i);
        row->addWidget(radio);
    }
    // One button is checked from the start and the group is exclusive, so checkedId() gives a
    // valid index into kInclinedItems.
    inclined_->button(0)->setChecked(true);
    page->layout()->addWidget(box);
    auto* arbiterRow = new QHBoxLayout;
    arbiterEdit_ = new QLineEdit(page);
    arbiterEdit_->setObjectName(QStringLiteral("ESignedLinkManElement"));
    // The field is read-only so that its text can't drift from arbiter_; SetArbiter changes both
    // together.
    arbiterEdit_->setReadOnly(true);
    auto* pick = new QPushButton(QStringLiteral("裁决人...  "), page);
    connect(pick, &QPushButton::clicked, this, [this] { PickArbiter(); });
    arbiterRow->addWidget(arbiterEdit_, 1);
    arbiterRow->addWidget(pick);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(arbiterRow);
}

void TFmReqReplyInFlow::BuildReturnAndPausePages()
{
    QWidget* page = nullptr;
    AddCommentPage(QStringLiteral("退回处理"), QStringLiteral("EComments_Back"), page);
    AddCommentPage(QStringLiteral("暂停处理"), QStringLiteral("EEComments_Terminte"), page);
}

void TFmReqReplyInFlow::BuildButtons()
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Replaces the whole list, which also drops earlier check marks. The early return matters because
// splitting an empty text gives one empty part, which would show as a blank reason.
void TFmReqReplyInFlow::SetReasons(const QString& lines)
{
    reasons_->clear();
    if (lines.isEmpty())
        return;
    // Both line endings are accepted; splitting at "\n" alone would leave a "\r" at the end of
    // reasons from Windows text.
    for (const QString& line : lines.split(QRegularExpression(QStringLiteral("\r\n|\n")))) {
        // Passing the list to the constructor adds the item and gives the list its ownership.
        auto* item = new QListWidgetItem(line, reasons_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The box is drawn only once a check state is set; the flag alone merely allows the user
        // to change it.
        item->setCheckState(Qt::Unchecked);
    }
}

// An object that is no link-man element is treated like null and clears the arbiter, so a non-null
// arbiter_ has passed that test.
void TFmReqReplyInFlow::SetArbiter(const Ref<IInterface>& linkMan)
{
    arbiter_ = query<ILinkManElement>(linkMan) ? linkMan : nullptr;
    auto element = query<IElement>(arbiter_);
    arbiterEdit_->setText(element ? element->GetCaption() : QString());
}

QString TFmReqReplyInFlow::GetCheckedReasons() const
{
    QStringList checked;
    for (int i = 0; i < reasons_->count(); ++i)
        if (reasons_->item(i)->checkState() == Qt::Checked)
            checked << reasons_->item(i)->text();
    return checked.join(QLatin1Char(','));
}

// Captions serve as the comment when the handler wrote none, except on the transfer page, where
// the comment always begins with the chosen inclination on its own line.
TReplyChoice TFmReqReplyInFlow::GetChoice() const
{
    TReplyChoice choice;
    const auto text = [this](int page) { return comments_[page]->toPlainText(); };
    switch (pages_->currentIndex()) {
    case 0:
        choice = {FlowReply::Agree, QStringLiteral("同意"), QUuid(), OrDefault(text(0), QStringLiteral("同意"))};
        break;
    case 1:
        // Checked reasons come before the typed text with nothing added between: "A" and "B"
        // checked with "x" typed give "A,Bx". The caption is used only if both are empty.
        choice = {FlowReply::Disagree, QStringLiteral("不同意"), QUuid(),
                  OrDefault(GetCheckedReasons() + text(1), QStringLiteral("不同意"))};
        break;
    case 2: {
        auto id = query<IUniqueObject>(arbiter_);
        // Without an arbiter the id is null; Confirm keeps the dialog from being accepted in that
        // state.
        choice = {FlowReply::Transfer, QStringLiteral("转 %1 裁决").arg(arbiterEdit_->text()), id ? id->GetIID() : QUuid(),
                  kInclinedItems.value(inclined_->checkedId()) + QStringLiteral("\r\n") + text(2)};
        break;
    }
    case 3:
        choice = {FlowReply::Return, QStringLiteral("退回重新处理"), QUuid(), OrDefault(text(3), QStringLiteral("退回重新处理"))};
        break;
    // Page 4, the pause, is handled here.
    default:
        choice = {FlowReply::Pause, QStringLiteral("暂停处理"), QUuid(), OrDefault(text(4), QStringLiteral("暂停处理"))};
        break;
    }
    return choice;
}

// Asks the book for its link-man register and lets the program show the selection from it. Without
// a book or a program nothing happens.
void TFmReqReplyInFlow::PickArbiter()
{
    GuardedRun(lcData(), [&] {
        auto book = query<IOrvikAccountBookElement>(book_);
        auto program = GetProgram();
        if (!book || !program)
            return;
        Ref<IInterface> source;
        book->GetSyntax(GUIDToString(LinkManRegisterIID), source);
        Ref<IInterface> picked;
        // The type is tested before SetArbiter because that call would clear the present arbiter
        // for any other object; a cancelled pick keeps it too.
        if (program->SelectElement(source, QString(), picked) == S_OK && query<ILinkManElement>(picked))
            SetArbiter(picked);
    });
}

void TFmReqReplyInFlow::Confirm()
{
    if (pages_->currentIndex() == 2 && !arbiter_) {
        // The balloon needs the program object, but the dialog stays open without one as well.
        if (auto program = GetProgram()) {
            const QString field = QStringLiteral("联系人");
            program->ShowControlBalloon(arbiterEdit_, QStringLiteral("必录项"),
                                        QStringLiteral("[%1]不能为空。").arg(field) + QStringLiteral("\r\n")
                                            + QStringLiteral("点击 %1... 标签按钮可进行选择输入。").arg(field));
        }
        return;
    }
    accept();
}

#include "moc_FmReqReplyInFlow.cpp"
