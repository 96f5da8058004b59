/*
 * Runs the edit dialog shared by the register forms. ShowNew and ShowEdit trigger a mode action,
 * which sets asNew_ through SetMode, and then run the dialog modally; "确定" goes through Confirm,
 * which closes it only if CheckFields agrees. ReadFrom and WriteTo carry the data between a record
 * and the boxes by way of the derived form's LoadFields and SaveFields. A form must create its
 * boxes before it calls BuildButtons, which works on the widgets present at that moment.
 */
#include "basic/FmBaseElement.h"

#include <QAbstractSpinBox>

#include <QComboBox>

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/TavBaseElement.h"
#include "core/Program.h"
#include "grid/TextBoxLimits.h"

const QUuid TFmBaseElement::FormIID{QStringLiteral("{58ED6C3D-DA40-40E0-B47E-E79A6242A27E}")};

// The outer layout receives the body first, so that BuildButtons can append the button row below
// it. The buttons are not made here because the derived form's boxes do not exist yet.
TFmBaseElement::TFmBaseElement(const QString& caption, const QString& continueText) : continueText_(continueText)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    acNewModel = new QAction(this);
    acNewModel->setObjectName(QStringLiteral("acNewModel"));
    acEditModel = new QAction(this);
    acEditModel->setObjectName(QStringLiteral("acEditModel"));
    connect(acNewModel, &QAction::triggered, this, [this] { SetMode(true); });
    connect(acEditModel, &QAction::triggered, this, [this] { SetMode(false); });
}

void TFmBaseElement::SetMode(bool asNew)
{
    GuardedRun(lcBasic(), [&] {
        // Set before ModeChanged runs, so that a form asking IsNewMode there gets the new mode.
        // The check box is tested below because it is null until BuildButtons has run.
        asNew_ = asNew;
        if (cbContinue)
            cbContinue->setVisible(asNew);
        ModeChanged(asNew);
    });
}

// Call once, after the form's last box is built: a line edit or memo added later would miss the
// event filter, and the size fixed at the end would not allow for it.
void TFmBaseElement::BuildButtons()
{
    // Every register's remarks hold what their column holds.
    for (QPlainTextEdit* remarks : findChildren<QPlainTextEdit*>(QStringLiteral("EComments")))
        LimitTextLength(remarks, TTavBaseElement::CommentsWidth);
    auto* row = new QHBoxLayout;
    buttonRow_ = row;
    cbContinue = new QCheckBox(continueText_, this);
    cbContinue->setObjectName(QStringLiteral("cbContinue"));
    IgnoreInput(cbContinue);
    row->addWidget(cbContinue);
    row->addStretch(1);
    BtOK = new QPushButton(QStringLiteral("确定"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    // QDialog presses a default or auto-default button on Enter. Here Enter moves between the
    // boxes, so neither button may take that role.
    BtOK->setDefault(false);
    BtOK->setAutoDefault(false);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setAutoDefault(false);
    row->addWidget(BtOK);
    row->addWidget(BtCancel);
    // The cast holds because the constructor installs a QVBoxLayout on the dialog.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    connect(BtOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QWidget* box : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box))
            box->installEventFilter(this);
    // Keeps the width at 420 or more and takes the height from the hint: 360 x 200 becomes 420 x
    // 200, while 500 x 200 stays as it is. The size must be settled before the centring below,
    // which uses rect().
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFmBaseElement::showEvent(QShowEvent* event)
{
    TEntryDialog::showEvent(event);
    // Done on showing and not in the constructor, since FocusFirstBox passes over boxes that are
    // not visible yet.
    FocusFirstBox();
}

void TFmBaseElement::FocusFirstBox()
{
    QWidget* focused = focusWidget();
    // Accepts visible, enabled boxes reachable by Tab: line edits and memos that are not
    // read-only, combo boxes and spin boxes. Buttons and check boxes fail the test.
    const auto typable = [](QWidget* w) {
        if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return !line->isReadOnly();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return !memo->isReadOnly();
        return qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QAbstractSpinBox*>(w) != nullptr;
    };
    // The parent is tested too, because the focus may sit on the inner editor of a combo box or
    // spin box.
    if (typable(focused) || (focused && typable(focused->parentWidget())))
        return;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog; if no box
    // qualifies, the focus stays where it was.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (typable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

HResult TFmBaseElement::ReadFrom(const Ref<IInterface>& element)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        if (!AcceptsElement(element))
            return E_FAIL;
        auto unique = query<IUniqueObject>(element);
        // A null IID marks the record as new, whichever mode the dialog is in.
        if (unique && unique->GetIID().isNull()) {
            // A new record (the next one after "continue" too) starts empty
            // but for what its register keeps (its Changed).
            auto record = StartsEmpty() ? std::dynamic_pointer_cast<TBaseElement>(element) : nullptr;
            if (record) {
                record->Changed();
                record->Prem().Comments.clear();
            }
            PrepareNew(element);
        }
        // Loading comes last, so the boxes show the emptied record together with whatever
        // PrepareNew filled in.
        LoadFields(element);
        return S_OK;
    });
}

// Required fields are not checked here; Confirm does that before it accepts the dialog.
HResult TFmBaseElement::WriteTo(const Ref<IInterface>& element)
{
    return Guarded(lcBasic(), E_FAIL, [&]() -> HResult {
        if (!AcceptsElement(element))
            return E_FAIL;
        SaveFields(element);
        return S_OK;
    });
}

int TFmBaseElement::ShowEdit(int)
{
    return Run(acEditModel);
}

int TFmBaseElement::ShowNew(int)
{
    return Run(acNewModel);
}

int TFmBaseElement::Run(QAction* mode)
{
    return Guarded(lcBasic(), 0, [&]() -> int {
        // The action's handler runs within trigger(), so the mode is set before the dialog
        // appears.
        mode->trigger();
        if (exec() != QDialog::Accepted)
            return EditAnswer::Cancelled;
        // A tick left over from entering a new record does not count in edit mode, where the box
        // is hidden; asNew_ sees to that.
        return EditAnswer::AcceptedWith(asNew_ && cbContinue && cbContinue->isChecked());
    });
}

void TFmBaseElement::Confirm()
{
    GuardedRun(lcBasic(), [&] {
        if (CheckFields())
            accept();
    });
}

void TFmBaseElement::FillProposedCode(QLineEdit* box, const std::function<HResult(QString&)>& propose)
{
    GuardedRun(lcBasic(), [&] {
        QString code;
        // An empty function, or an answer other than S_OK, leaves the box's text alone.
        if (propose && propose(code) == S_OK)
            box->setText(code);
    });
}

void TFmBaseElement::RequireBalloon(QWidget* box, const QString& message)
{
    RequireBalloon(box, QStringLiteral("提示:在本系统中,该项为必填项"), message);
}

void TFmBaseElement::RequireBalloon(QWidget* box, const QString& title, const QString& text)
{
    if (auto program = GetProgram())
        program->ShowControlBalloon(box, title, text);
    // The box takes the focus even when there is no program to show the balloon.
    box->setFocus();
}

QLineEdit* TFmBaseElement::NewLineEdit(const char* name, int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit* TFmBaseElement::NewMemo(const char* name, int height)
{
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(height);
    return memo;
}

// Hands the new action back through the reference, so the caller can connect it. The button takes
// its text and enabled state from the action; changing the action is enough to change the button.
QToolButton* TFmBaseElement::NewActionButton(QAction*& action, const char* actionName, const QString& caption)
{
    action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(actionName));
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    return button;
}

QLabel* TFmBaseElement::AddFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* box, const char* labelName)
{
    auto* label = new QLabel(caption, this);
    if (labelName)
        label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(box);
    const bool memo = qobject_cast<QPlainTextEdit*>(box) != nullptr;
    // A memo is several lines high, so its label stands level with the first line and not in the
    // middle.
    grid->addWidget(label, row, 0, memo ? Qt::AlignTop : Qt::Alignment());
    grid->addWidget(box, row, 1);
    return label;
}

bool TFmBaseElement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool moving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down || key == Qt::Key_Up;
        const bool memo = qobject_cast<QPlainTextEdit*>(watched) != nullptr;
        if (moving && memo && SwallowsMemoKeys())
            return true;
        if (moving && !memo) {
            // Up passes false and so goes to the previous box; Enter and Down go to the next.
            // Returning true ends the key's handling, so the line edit does not see it.
            focusNextPrevChild(key != Qt::Key_Up);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_FmBaseElement.cpp"
