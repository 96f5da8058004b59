/*
 * Runs a financing form in one of its modes, turns the outcome into an answer code and builds the
 * widgets that such forms share. A form must call AddButtonRow before it runs as new, since
 * RunModal reads the "continue" box made there. MoveWithKeys belongs after the boxes are made.
 */
#include "financing/FinancingForm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hosts/HostFormBoxes.h"

TFinancingForm::TFinancingForm(QWidget* parent) : TEntryDialog(parent) {}

TFinancingForm::~TFinancingForm() = default;

int TFinancingForm::RunModal(Mode mode)
{
    mode_ = mode;
    ApplyMode(mode);
    if (exec() != QDialog::Accepted)
        return EditAnswer::Cancelled;
    // The box counts just for a new document; in the other modes a checked box does not change the
    // answer.
    return EditAnswer::AcceptedWith(mode == Mode::New && continue_->isChecked());
}

int TFinancingForm::EditModal() { return RunModal(Mode::Edit); }
int TFinancingForm::NewModal() { return RunModal(Mode::New); }
// The mask keeps the confirmed bit alone: 2 stays 2, 3 would become 2 and 0 stays 0.
int TFinancingForm::DerivedModal() { return RunModal(Mode::Import) & EditAnswer::Accepted; }

bool TFinancingForm::Fail(QWidget* box, const QString& title, const QString& text)
{
    // Kept so that the last failed check can still be read through LastCheckTitle and
    // LastCheckText.
    lastTitle_ = title;
    lastText_ = text;
    return ShowCheckBalloon(box, title, text);
}

QPlainTextEdit* TFinancingForm::AddComments(QVBoxLayout* layout)
{
    auto* comments = new QPlainTextEdit(this);
    comments->setObjectName(QStringLiteral("EComments"));
    comments->setMaximumHeight(60);
    layout->addWidget(comments);
    return comments;
}

void TFinancingForm::AddButtonRow(QVBoxLayout* layout, const QString& caption, const std::function<void()>& accept,
                                  QWidget* holdButton)
{
    continue_ = new QCheckBox(caption, this);
    IgnoreInput(continue_);
    layout->addLayout(HostFormButtonRow(this, continue_, ok_, cancel_, accept, holdButton));
}

QLabel* TFinancingForm::AddTitle(QVBoxLayout* layout, const QString& text, bool underline)
{
    auto* title = new QLabel(text, this);
    QFont font = title->font();
    font.setBold(true);
    if (underline)
        font.setUnderline(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    return title;
}

void TFinancingForm::MoveWithKeys()
{
    // The search covers nested children too, but a widget added later gets no filter.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TFinancingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Text areas keep these keys for their own lines and buttons keep Enter; widgets outside
        // the tab order, such as plain labels, are left alone.
        const bool movable = widget && !qobject_cast<QPlainTextEdit*>(widget) && widget->focusPolicy() & Qt::TabFocus
            && !qobject_cast<QPushButton*>(widget);
        if (movable && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down)) {
            focusNextChild();
            // Returning true consumes the key, so Enter does not also press the default button and
            // Down does not also change a value in the box.
            return true;
        }
        if (movable && key->key() == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#include "moc_FinancingForm.cpp"
