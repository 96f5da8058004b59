/*
 * Lays out the dialog's five boxes in one grid and copies them to and from a capital account
 * element. LoadFields and SaveFields pair the same five values, so a field added to one needs its
 * line in the other. Comments travel through their own getter and setter, the rest through the
 * element's field record.
 */
#include "basic/FmCapitalAccount.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "basic/CapitalAccountElement.h"
#include "core/Program.h"

TFmCapitalAccount::TFmCapitalAccount() : TFmBaseElement(QStringLiteral("资金账户"), QStringLiteral("保存后,继续新增资金账户"))
{
    setObjectName(QStringLiteral("FmCapitalAccount"));
    auto* grid = new QGridLayout;
    BuildAccountArea(grid);
    BuildCommentsArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

QLineEdit* TFmCapitalAccount::AddEdit(QGridLayout* grid, int row, const QString& label, const char* name, int width)
{
    auto* caption = new QLabel(label, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    // A width of 0 leaves Qt's own limit in place; passing 0 on would let the box hold no text at
    // all. With 50, setText also cuts: a text of 60 characters is shown as its first 50.
    if (width > 0)
        edit->setMaxLength(width);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void TFmCapitalAccount::BuildAccountArea(QGridLayout* grid)
{
    ESN = AddEdit(grid, 0, QStringLiteral("账户简称"), "ESN", 0);
    ECapitalAccountName = AddEdit(grid, 1, QStringLiteral("账户名称"), "ECapitalAccountName", 0);
    EBankofdeposit = AddEdit(grid, 2, QStringLiteral("开户行"), "EBankofdeposit", 50);
    EAccount = AddEdit(grid, 3, QStringLiteral("账号"), "EAccount", 50);
}

void TFmCapitalAccount::BuildCommentsArea(QGridLayout* grid)
{
    EComments = new QPlainTextEdit(this);
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    // Row 4 follows rows 0 to 3 filled by BuildAccountArea; a further box there must move this row
    // down.
    grid->addWidget(new QLabel(QStringLiteral("备注"), this), 4, 0, Qt::AlignTop);
    grid->addWidget(EComments, 4, 1);
}

bool TFmCapitalAccount::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TCapitalAccountElement>(element) != nullptr;
}

void TFmCapitalAccount::LoadFields(const Ref<IInterface>& element)
{
    auto account = std::dynamic_pointer_cast<TCapitalAccountElement>(element);
    // A null element or one of another type leaves the boxes as they were.
    if (!account)
        return;
    const auto& f = account->Fields();
    ESN->setText(f.SN);
    ECapitalAccountName->setText(f.CapitalAccountName);
    EBankofdeposit->setText(f.Bankofdeposit);
    EAccount->setText(f.Acount);
    EComments->setPlainText(account->GetComments());
}

void TFmCapitalAccount::SaveFields(const Ref<IInterface>& element)
{
    auto account = std::dynamic_pointer_cast<TCapitalAccountElement>(element);
    if (!account)
        return;
    // Bound by reference, so the assignments below change the element's own record and not a copy.
    auto& f = account->Fields();
    f.SN = ESN->text();
    f.CapitalAccountName = ECapitalAccountName->text();
    f.Bankofdeposit = EBankofdeposit->text();
    f.Acount = EAccount->text();
    account->SetComments(EComments->toPlainText());
}

bool TFmCapitalAccount::CheckFields()
{
    if (!ECapitalAccountName->text().isEmpty())
        return true;
    ProgramMessageBox(QStringLiteral("%1 不能为空。\r\n\r\n提示:在本系统中,凡带*号的项为必填项").arg(QStringLiteral("账户名称")),
                      windowTitle(), MsgBox::IconWarning);
    ECapitalAccountName->setFocus();
    return false;
}

#include "moc_FmCapitalAccount.cpp"
