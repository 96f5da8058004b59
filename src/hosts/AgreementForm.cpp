/*
 * Gives agreement dialogs their common parts: the heading, number row, customer box, host boxes,
 * comments and button row, plus moving between fields by keyboard and the modal run. A derived
 * form calls the Build methods it needs and then MoveWithKeys, and the run starts through
 * EditModal, NewModal or DerivedModal. The chosen mode is kept in mode_ and decides which boxes
 * are enabled and which check Accept makes.
 */
#include "hosts/AgreementForm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/ElementEdit.h"
#include "grid/HoldMenuButton.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucher.h"

TAgreementForm::TAgreementForm(QWidget* parent, const QLoggingCategory& log) : TEntryDialog(parent), log_(log)
{
}

TAgreementForm::~TAgreementForm() = default;

Ref<ITavAccountBookElement> TAgreementForm::Book() const
{
    auto* document = Document();
    return query<ITavAccountBookElement>(document ? document->GetAccountBook() : nullptr);
}

QVBoxLayout* TAgreementForm::BuildHeading(const QString& windowTitle, const QString& heading, bool underline)
{
    setWindowTitle(windowTitle);
    // Creating the layout on the dialog makes it the dialog's own layout, so this method is called
    // once and the caller adds its rows to the result.
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(heading, this);
    QFont font = title->font();
    font.setBold(true);
    if (underline)
        font.setUnderline(true);
    else
        font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    return layout;
}

void TAgreementForm::BuildNumberRow(QGridLayout* grid, bool proposes, const QString& numberCaption,
                                    const QString& dateCaption, const QString& numberName, const QString& dateName)
{
    // A form that proposes numbers gets the button in place of the caption, so numberCaption goes
    // unused there. The row fills columns 0 to 3 of grid row 0.
    if (proposes) {
        snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
        connect(snButton_, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    }
    sn_ = new QLineEdit(this);
    sn_->setObjectName(numberName);
    vrDate_ = new QDateEdit(this);
    vrDate_->setObjectName(dateName);
    vrDate_->setCalendarPopup(true);
    if (snButton_)
        grid->addWidget(snButton_, 0, 0);
    else
        grid->addWidget(new QLabel(numberCaption, this), 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(dateCaption, this), 0, 2);
    grid->addWidget(vrDate_, 0, 3);
}

// Places nothing itself: the caller gets the button back and must put both it and cust_ into a
// layout. In a form that skips this method cust_ stays unset, which is why eventFilter tests it.
QPushButton* TAgreementForm::BuildCustomerBox(const QString& name)
{
    auto* button = new QPushButton(QStringLiteral("客户名称..."), this);
    cust_ = new TElementEdit(this);
    cust_->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this] { cust_->SelectElement(); });
    return button;
}

// Takes up two grid rows, since the verify button sits below the serial number; the caller's next
// free row is row + 2.
void TAgreementForm::BuildHostBoxes(QGridLayout* grid, int row, const QString& modelName, const QString& serialName,
                                    int serialWidth)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(modelName);
    serial_ = new QLineEdit(this);
    serial_->setObjectName(serialName);
    serial_->setMaxLength(serialWidth);
    serialLabel_ = new QLabel(QStringLiteral("*主机号"), this);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    grid->addWidget(model_->Button(QStringLiteral("主机型号...")), row, 0);
    grid->addWidget(model_, row, 1);
    grid->addWidget(serialLabel_, row, 2);
    grid->addWidget(serial_, row, 3);
    grid->addWidget(verify_, row + 1, 3);
    // The book is fetched through a function at the time of use, so the boxes follow the document
    // the form holds then and not the one present while it was being built.
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, [this] { return Book(); },
        [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
    lookup_->VerifyOn(verify_, [this] { VerifyHost(); });
}

QPlainTextEdit* TAgreementForm::BuildComments(const QString& name, int height)
{
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(name);
    comments_->setFixedHeight(height);
    return comments_;
}

void TAgreementForm::BuildButtonRow(QBoxLayout* layout, const QString& continueText)
{
    continue_ = new QCheckBox(continueText, this);
    IgnoreInput(continue_);
    // While "continue" is ticked, ">>" offers the hold flags.
    hold_ = new THoldMenuButton(
        continue_,
        [this]() -> Ref<IContextMenuAble> {
            auto* document = Document();
            return document ? document->GetHoldContextMenu() : nullptr;
        },
        this);
    layout->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); }, hold_));
}

void TAgreementForm::MoveWithKeys()
{
    // Only widgets that exist now get the filter, so this belongs after all the Build calls. The
    // search is recursive and also reaches the inner widgets of compound boxes.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TAgreementForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    // Keypad Enter carries the keypad modifier and must still move on; with any other modifier the
    // key goes its normal way. The comments box needs Enter and the arrows for its own text, and
    // the parent test covers its viewport, which is a separate child widget.
    if (key->modifiers() & ~Qt::KeypadModifier || qobject_cast<QPlainTextEdit*>(widget)
        || (comments_ && widget->parentWidget() == comments_) || KeepsKeys(widget))
        return QDialog::eventFilter(watched, event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter has its own meaning on a button, and in the customer box while something is being
    // typed there, so it is passed on.
    if (enter && (qobject_cast<QPushButton*>(widget) || (cust_ && widget == cust_ && cust_->IsTyping())))
        return QDialog::eventFilter(watched, event);
    if (enter || key->key() == Qt::Key_Down) {
        focusNextChild();
        // Returning true uses the key up, so Enter does not also reach the dialog and press its
        // default button.
        return true;
    }
    if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAgreementForm::OfferCustomers()
{
    auto* document = Document();
    OfferOnlyCustomers(cust_, document ? document->GetAccountBook() : nullptr);
}

bool TAgreementForm::Fail(QWidget* box, const QString& title, const QString& text)
{
    // The last failed check is remembered as well as shown; Accept clears both texts before
    // checking again.
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

void TAgreementForm::ShowMode(Mode mode)
{
    // An existing agreement keeps its host, so the model, number and verify button are locked
    // while editing; new and derived ones leave them open. BuildHostBoxes must have run, since the
    // three widgets are used untested.
    const bool editing = mode == Mode::Edit;
    model_->setEnabled(!editing);
    serial_->setEnabled(!editing);
    verify_->setEnabled(!editing);
}

int TAgreementForm::RunModal(Mode mode)
{
    // The mode is stored before the dialog opens because Accept reads it while exec() is running.
    mode_ = mode;
    ShowMode(mode);
    continue_->setVisible(mode == Mode::New);
    // The hold button shows at the start only if "continue" is still ticked from an earlier run of
    // the same form.
    hold_->setVisible(mode == Mode::New && continue_->isChecked());
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    // The tick counts only for a new agreement, so a derived one reports no continuation even if
    // the hidden box is ticked.
    return EditAnswer::AcceptedWith(mode == Mode::New && continue_->isChecked());
}

int TAgreementForm::EditModal()
{
    return RunModal(Mode::Edit);
}

int TAgreementForm::NewModal()
{
    return RunModal(Mode::New);
}

int TAgreementForm::DerivedModal()
{
    return RunModal(Mode::Derived);
}

void TAgreementForm::ProposeNumber()
{
    ProposeNumberInto(sn_, Document());
}

void TAgreementForm::Accept()
{
    GuardedRun(log_, [this] {
        lastTitle_.clear();
        lastText_.clear();
        // New and derived agreements share CheckNew. Without a document, or when a check returns
        // false, accept() is not called and the dialog stays open for correction.
        if (Document() && (mode_ == Mode::Edit ? CheckEdit() : CheckNew()))
            accept();
    });
}

#include "moc_AgreementForm.cpp"
