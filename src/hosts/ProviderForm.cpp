/*
 * Builds the common frame of a document dialog and runs it modally. A derived constructor calls
 * BuildNumberRow, optionally BuildHostBoxes, adds its own widgets to Grid(), and calls
 * BuildButtonRow last, since that call hooks the keyboard filter to the widgets that exist by
 * then. The OK button leads to Accept, which asks the derived CheckFields and closes the dialog
 * when it agrees; a failed check goes through Fail, which keeps its texts in lastTitle_ and
 * lastText_. RunModal turns the outcome and the continue box into the answer for the caller.
 */
#include "hosts/ProviderForm.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "hosts/HostFormBoxes.h"
#include "hosts/HostLookupBoxes.h"
#include "hosts/HostsLog.h"
#include "product/TavKindRegistry.h"

QString ContinueNewText(const QUuid& kind)
{
    return QStringLiteral("保存后,继续新增") + TavKindRegistry::ContinueCaption(kind);
}

// Both captions come from the registry row of the kind; the delegated constructor does the
// building.
TProviderForm::TProviderForm(QWidget* parent, const QUuid& kind)
    : TProviderForm(parent, TavKindRegistry::FormCaption(kind), ContinueNewText(kind))
{
}

TProviderForm::TProviderForm(QWidget* parent, const QString& caption, const QString& continueText)
    : TEntryDialog(parent), continueText_(continueText)
{
    setWindowTitle(caption);
    layout_ = new QVBoxLayout(this);
    auto* title = new QLabel(caption, this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    layout_->addWidget(title);
    grid_ = new QGridLayout;
    layout_->addLayout(grid_);
}

// Defined here, where THostLookupBoxes is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TProviderForm::~TProviderForm() = default;

// Takes up two grid rows, `row` and `row + 1`, so a form's own fields must start below them.
void TProviderForm::BuildHostBoxes(int row, std::function<Ref<ITavAccountBookElement>()> book)
{
    model_ = new TRegisterChoiceBox(this);
    model_->setObjectName(QStringLiteral("EModelElement"));
    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("EHost_serial_number"));
    serial_->setMaxLength(200);
    verify_ = new QPushButton(QStringLiteral("验证该主机的合法性"), this);
    verify_->setObjectName(QStringLiteral("acVerfyHost"));
    // "主机型号..." and Enter in the typed box pick through PickModel.
    grid_->addWidget(model_->Button(QStringLiteral("主机型号..."), QStringLiteral("BHost_model_IID")), row, 0);
    // PickModel is virtual and is called at the time of the pick, so a form that overrides it gets
    // its own choice here.
    model_->SetSelectFunction([this](const QString& word) -> Ref<IInterface> {
        return Guarded<Ref<IInterface>>(lcHosts(), nullptr, [&] {
            return PickModel(word);
        });
    });
    grid_->addWidget(model_, row, 1);
    serialLabel_ = new QLabel(QStringLiteral("*主机号"), this);
    grid_->addWidget(serialLabel_, row, 2);
    grid_->addWidget(serial_, row, 3);
    grid_->addWidget(verify_, row + 1, 3);
    // The lookup works on the model and serial boxes, which must exist by now. It reports through
    // Fail, so a failed host check leaves its texts in the same place as the form's own checks.
    lookup_ = std::make_unique<THostLookupBoxes>(
        model_, serial_, std::move(book),
        [this](QWidget* box, const QString& title, const QString& text) { return Fail(box, title, text); });
    lookup_->VerifyOn(verify_, [this] {
        GuardedRun(lcHosts(), [&] {
            VerifyHost();
        });
    });
}

Ref<IInterface> TProviderForm::PickModel(const QString& word)
{
    return model_->PickFromRegister(word);
}

QPushButton* TProviderForm::ModelButton() const
{
    // Null on a form that never called BuildHostBoxes.
    return model_ ? model_->Button() : nullptr;
}

void TProviderForm::BuildNumberRow(const QString& dateLabel)
{
    snButton_ = new QPushButton(QStringLiteral("单据编号>>"), this);
    snButton_->setObjectName(QStringLiteral("BSN"));
    sn_ = new QLineEdit(this);
    sn_->setObjectName(QStringLiteral("ESN"));
    sn_->setMaxLength(200);
    vrDate_ = new QDateEdit(this);
    vrDate_->setObjectName(QStringLiteral("EVrDate"));
    vrDate_->setCalendarPopup(true);
    grid_->addWidget(snButton_, 0, 0);
    grid_->addWidget(sn_, 0, 1);
    grid_->addWidget(new QLabel(dateLabel, this), 0, 2);
    grid_->addWidget(vrDate_, 0, 3);
    connect(snButton_, &QPushButton::clicked, this, [this] {
        GuardedRun(lcHosts(), [&] {
            ProposeNumber();
        });
    });
}

void TProviderForm::BuildButtonRow()
{
    continue_ = new QCheckBox(continueText_, this);
    continue_->setObjectName(QStringLiteral("cbContinue"));
    IgnoreInput(continue_);
    hold_ = new QToolButton(this);
    hold_->setObjectName(QStringLiteral("BOption"));
    hold_->setText(QStringLiteral(">>"));
    hold_->setVisible(false);
    // The ">>" button follows the continue box, so clearing the box in RunModal hides it too.
    connect(continue_, &QCheckBox::toggled, hold_, &QWidget::setVisible);
    continue_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(continue_, &QWidget::customContextMenuRequested, this, [this] {
        GuardedRun(lcHosts(), [&] {
            ShowHoldMenu();
        });
    });
    connect(hold_, &QToolButton::clicked, this, [this] {
        GuardedRun(lcHosts(), [&] {
            ShowHoldMenu();
        });
    });
    auto* row = HostFormButtonRow(this, continue_, ok_, cancel_, [this] { Accept(); });
    row->insertWidget(1, hold_);
    layout_->addLayout(row);
    // findChildren reaches nested children, but only those created so far: a widget added later
    // would miss the Enter and arrow handling.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool TProviderForm::Fail(QWidget* box, const QString& title, const QString& text)
{
    // The texts are kept before the balloon is shown, so they can be read back through
    // LastCheckTitle and LastCheckText.
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

int TProviderForm::RunModal(bool offerContinue)
{
    continue_->setVisible(offerContinue);
    // A tick left from an earlier run must not survive in a box the user can no longer see.
    if (!offerContinue)
        continue_->setChecked(false);
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    return EditAnswer::AcceptedWith(offerContinue && continue_->isChecked());
}

void TProviderForm::Accept()
{
    GuardedRun(lcHosts(), [&] {
        // Cleared first, so after a check that passes no text of an earlier failure is left.
        lastTitle_.clear();
        lastText_.clear();
        if (CheckFields())
            accept();
    });
}

// Returning true swallows the key, so Enter in a field moves the focus and does not also press the
// dialog's default button.
bool TProviderForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // A memo keeps its keys, and so does a table, whose arrows pick its rows.
    const bool memo = qobject_cast<QPlainTextEdit*>(watched) != nullptr || qobject_cast<QAbstractItemView*>(watched) != nullptr;
    // Combo boxes and spin boxes, date boxes among them, use Up and Down to change their value;
    // Enter still moves on from them.
    const bool picker = qobject_cast<QComboBox*>(watched) != nullptr || qobject_cast<QAbstractSpinBox*>(watched) != nullptr;
    if (!widget || memo || key->modifiers() != Qt::NoModifier)
        return QDialog::eventFilter(watched, event);
    // A focused button keeps Enter for itself, while Down and Up leave it as they leave a field.
    const bool button = qobject_cast<QPushButton*>(watched) != nullptr || qobject_cast<QToolButton*>(watched) != nullptr;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !button) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Down && !picker) {
        focusNextChild();
        return true;
    }
    if (key->key() == Qt::Key_Up && !picker) {
        focusPreviousChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_ProviderForm.cpp"
