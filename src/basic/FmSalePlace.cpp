/*
 * Lays out one sale place as caption and box rows with the employee list beside them, and copies
 * its values in and out. AddEdit creates the single-line boxes for rows 0 to 7, and BuildMemoArea
 * places the two memos by fixed row numbers, so the three builders share one numbering. LoadFields
 * remembers the element in place_ for the number button, while SaveFields works on the element
 * passed to it. CheckFields looks at the boxes, not at the element, so it can run before anything
 * is saved.
 */
#include "basic/FmSalePlace.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "basic/BasicLog.h"
#include "basic/SalePlaceElement.h"

TFmSalePlace::TFmSalePlace() : TFmBaseElement(QStringLiteral("销售网点"), QStringLiteral("保存后,继续新增销售网点"))
{
    setObjectName(QStringLiteral("FmSalePlace"));
    auto* grid = new QGridLayout;
    BuildNumberArea(grid);
    BuildContactArea(grid);
    BuildMemoArea(grid);
    Body()->addLayout(grid);
    // SetTabOrder links the base buttons as well as the boxes built above, so it comes last.
    BuildButtons();
    SetTabOrder();
}

QLineEdit* TFmSalePlace::AddEdit(QGridLayout* grid, int row, QWidget* label, const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(TSalePlaceElement::TextWidth);
    // Rows 0 and 4 pass a tool button as the caption. The cast yields null for it, and the buddy
    // link, which belongs to QLabel, is skipped.
    if (auto* caption = qobject_cast<QLabel*>(label))
        caption->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void TFmSalePlace::BuildNumberArea(QGridLayout* grid)
{
    AcSetSN = new QAction(QStringLiteral("网点编号>>"), this);
    AcSetSN->setObjectName(QStringLiteral("AcSetSN"));
    connect(AcSetSN, &QAction::triggered, this, [this] { SetSN(); });
    LSerialCode = new QToolButton(this);
    LSerialCode->setObjectName(QStringLiteral("LSerialCode"));
    LSerialCode->setDefaultAction(AcSetSN);
    LSerialCode->setAutoRaise(true);
    // The caption button takes no focus, so a click on it leaves the cursor where it was and Tab
    // passes it by.
    LSerialCode->setFocusPolicy(Qt::NoFocus);
    ESerialCode = AddEdit(grid, 0, LSerialCode, "ESerialCode");
    ESalePlaceName = AddEdit(grid, 1, new QLabel(QStringLiteral("网点名称"), this), "ESalePlaceName");
}

void TFmSalePlace::BuildContactArea(QGridLayout* grid)
{
    ESpokesman = AddEdit(grid, 2, new QLabel(QStringLiteral("代表人"), this), "ESpokesman");
    EAddress = AddEdit(grid, 3, new QLabel(QStringLiteral("地址"), this), "EAddress");
    // The postal code's caption is an inactive button.
    auto* zip = new QToolButton(this);
    zip->setText(QStringLiteral("邮编...  "));
    zip->setAutoRaise(true);
    zip->setEnabled(false);
    zip->setFocusPolicy(Qt::NoFocus);
    EZIP = AddEdit(grid, 4, zip, "EZIP");
    EPhone = AddEdit(grid, 5, new QLabel(QStringLiteral("电话"), this), "EPhone");
    EFax = AddEdit(grid, 6, new QLabel(QStringLiteral("传真"), this), "EFax");
    EEmail = AddEdit(grid, 7, new QLabel(QStringLiteral("邮件"), this), "EEmail");
}

void TFmSalePlace::BuildMemoArea(QGridLayout* grid)
{
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(56);
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 8, 0, Qt::AlignTop);
    grid->addWidget(EComments, 8, 1);
    EEmployees = new QPlainTextEdit(this);
    EEmployees->setObjectName(QStringLiteral("EEmployees"));
    EEmployees->setTabChangesFocus(true);
    auto* caption = new QLabel(QStringLiteral("员工列表"), this);
    caption->setBuddy(EEmployees);
    grid->addWidget(caption, 0, 2);
    // The list starts at row 1 under its caption and spans 8 rows, so it covers rows 1 to 8 and
    // ends level with the comments. Adding a row to the form means changing this span.
    grid->addWidget(EEmployees, 1, 2, 8, 1);
}

void TFmSalePlace::SetTabOrder()
{
    // The employee list comes after Cancel although it stands beside the fields, so Tab runs down
    // the left column and through the buttons first.
    const QList<QWidget*> order{ESerialCode, ESalePlaceName, ESpokesman, EAddress, EZIP,     EPhone,   EFax,
                                EEmail,      EComments,      cbContinue, BtOK,     BtCancel, EEmployees};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool TFmSalePlace::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TSalePlaceElement>(element) != nullptr;
}

void TFmSalePlace::LoadFields(const Ref<IInterface>& element)
{
    place_ = std::dynamic_pointer_cast<TSalePlaceElement>(element);
    if (!place_)
        return;
    const auto& f = place_->Fields();
    ESerialCode->setText(f.SerialCode);
    ESalePlaceName->setText(f.SalePlaceName);
    ESpokesman->setText(f.Spokesman_Name);
    EAddress->setText(f.Address);
    EZIP->setText(f.ZIP);
    EPhone->setText(f.Phone);
    EFax->setText(f.Fax);
    EEmail->setText(f.Email);
    EComments->setPlainText(place_->GetComments());
    EEmployees->setPlainText(f.Employees);
}

void TFmSalePlace::SaveFields(const Ref<IInterface>& element)
{
    auto place = std::dynamic_pointer_cast<TSalePlaceElement>(element);
    if (!place)
        return;
    // The reference matters: on a copy the assignments below would not reach the element. The
    // comments are kept outside Fields and go through their own setter.
    auto& f = place->Fields();
    f.SerialCode = ESerialCode->text();
    f.SalePlaceName = ESalePlaceName->text();
    f.Spokesman_Name = ESpokesman->text();
    f.Address = EAddress->text();
    f.ZIP = EZIP->text();
    f.Phone = EPhone->text();
    f.Fax = EFax->text();
    f.Email = EEmail->text();
    f.Employees = EEmployees->toPlainText();
    place->SetComments(EComments->toPlainText());
}

bool TFmSalePlace::CheckFields()
{
    const QString text = QStringLiteral("提示:在本系统中,该项为必填项");
    // The checks run from the top down and stop at the first empty box, so one balloon is
    // requested per attempt.
    if (ESerialCode->text().isEmpty()) {
        RequireBalloon(ESerialCode, QStringLiteral("网点编号不能为空"), text);
        return false;
    }
    if (ESalePlaceName->text().isEmpty()) {
        RequireBalloon(ESalePlaceName, QStringLiteral("网点名称不能为空"), text);
        return false;
    }
    return true;
}

void TFmSalePlace::SetSN()
{
    // The proposal fills the box; the element itself gets the number when SaveFields runs.
    if (place_)
        FillProposedCode(ESerialCode, [this](QString& code) { return place_->GetNewSerialCode(code); });
}

#include "moc_FmSalePlace.cpp"
