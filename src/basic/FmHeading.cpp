/*
 * Builds the dialog of a heading and moves its values between the boxes and a THeadingElement. The
 * constructor stacks number, name, direction and comments in one grid, then adds the buttons.
 * LoadFields keeps the element in heading_, which SetSN later asks for a proposed number.
 * SaveFields writes to whatever element it is handed, and CheckFields refuses an empty name.
 */
#include "basic/FmHeading.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/HeadingElement.h"

TFmHeading::TFmHeading(const QString& caption, const QString& continueText) : TFmBaseElement(caption, continueText)
{
    // The build methods use fixed rows: 0 for the number, 1 for the name, 2 for the direction, 3
    // for the comments. A row put in between means renumbering those after it.
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildNameArea(grid);
    BuildCommentsArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

void TFmHeading::BuildNumberArea(QGridLayout* grid)
{
    AcSetSN = new QAction(QStringLiteral("科目编号>>"), this);
    AcSetSN->setObjectName(QStringLiteral("AcSetSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    LCustSN = new QToolButton(this);
    LCustSN->setObjectName(QStringLiteral("LCustSN"));
    LCustSN->setDefaultAction(AcSetSN);
    LCustSN->setAutoRaise(true);
    ESerialCode = new QLineEdit(this);
    ESerialCode->setObjectName(QStringLiteral("ESerialCode"));
    ESerialCode->setMaxLength(THeadingElement::TextWidth);
    grid->addWidget(LCustSN, 0, 0);
    grid->addWidget(ESerialCode, 0, 1);
}

void TFmHeading::BuildNameArea(QGridLayout* grid)
{
    auto* name = new QLabel(QStringLiteral("科目名称"), this);
    name->setObjectName(QStringLiteral("LFullName"));
    EHeadingName = new QLineEdit(this);
    EHeadingName->setObjectName(QStringLiteral("EHeadingName"));
    EHeadingName->setMaxLength(THeadingElement::TextWidth);
    name->setBuddy(EHeadingName);
    auto* kind = new QLabel(QStringLiteral("科目类型"), this);
    kind->setObjectName(QStringLiteral("Label1"));
    EAccountHeadType = new QLineEdit(this);
    EAccountHeadType->setObjectName(QStringLiteral("EAccountHeadType"));
    EAccountHeadType->setReadOnly(true);
    // The direction is display only, so the box is kept out of the tab order as well as being
    // read-only.
    EAccountHeadType->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(name, 1, 0);
    grid->addWidget(EHeadingName, 1, 1);
    grid->addWidget(kind, 2, 0);
    grid->addWidget(EAccountHeadType, 2, 1);
}

void TFmHeading::BuildCommentsArea(QGridLayout* grid)
{
    auto* label = new QLabel(QStringLiteral("备注"), this);
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    label->setBuddy(EComments);
    grid->addWidget(label, 3, 0, Qt::AlignTop);
    grid->addWidget(EComments, 3, 1);
}

// An element of another type clears heading_ and leaves the boxes as they were; SetSN then does
// nothing.
void TFmHeading::LoadFields(const Ref<IInterface>& element)
{
    heading_ = std::dynamic_pointer_cast<THeadingElement>(element);
    if (!heading_)
        return;
    ESerialCode->setText(heading_->GetSerialCode());
    EHeadingName->setText(heading_->GetName());
    EAccountHeadType->setText(heading_->DirectionKindText(heading_->Direction()));
    EComments->setPlainText(heading_->GetComments());
}

// Casts its own argument instead of using heading_, so the values go to the element passed in. The
// direction is not written back, because its box cannot be edited.
void TFmHeading::SaveFields(const Ref<IInterface>& element)
{
    auto heading = std::dynamic_pointer_cast<THeadingElement>(element);
    if (!heading)
        return;
    heading->SetSerialCode(ESerialCode->text());
    heading->SetName(EHeadingName->text());
    heading->SetComments(EComments->toPlainText());
}

bool TFmHeading::CheckFields()
{
    if (EHeadingName->text().isEmpty()) {
        RequireBalloon(EHeadingName, QStringLiteral("费用类型不能为空。"));
        return false;
    }
    return true;
}

// Without a loaded heading the button has no effect. The proposal goes into the box, and the
// element receives it only through SaveFields.
void TFmHeading::SetSN()
{
    if (heading_)
        FillProposedCode(ESerialCode, [this](QString& code) { return heading_->ProposeSerialCode(code); });
}

#include "moc_FmHeading.cpp"
