/*
 * Builds the bank dialog and moves the data between its boxes and a TBankElement. The constructor
 * lays out one grid in three areas, whose rows 0 to 7 are fixed numbers shared between the Build
 * methods. LoadFields copies the record into the boxes and SaveFields copies them back, so a new
 * field needs a line in both. CheckFields is asked before the dialog may close with "确定".
 */
#include "basic/FmBank.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "basic/BankElement.h"

// BuildButtons has to come last: it looks up the boxes that exist by then to give them their key
// handling and the remarks their length limit, and it fixes the dialog's size.
TFmBank::TFmBank() : TFmBaseElement(QStringLiteral("金融机构信息"), QStringLiteral("保存后,继续新增金融机构信息"))
{
    setObjectName(QStringLiteral("FmBank"));
    auto* grid = new QGridLayout;
    BuildNameArea(grid);
    BuildContactArea(grid);
    BuildChannelArea(grid);
    Body()->addLayout(grid);
    BuildButtons();
}

// Puts a label and a line edit into columns 0 and 1 of the row. The length is limited to the width
// of the bank's text columns, so a longer text cannot be typed.
QLineEdit* TFmBank::AddEdit(QGridLayout* grid, int row, const QString& label, const char* name)
{
    auto* caption = new QLabel(label, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(TBankElement::TextWidth);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void TFmBank::BuildNameArea(QGridLayout* grid)
{
    EShortName = AddEdit(grid, 0, QStringLiteral("简称"), "EShortName");
    EFullName = AddEdit(grid, 1, QStringLiteral("全称"), "EFullName");
}

void TFmBank::BuildContactArea(QGridLayout* grid)
{
    ESpokesman = AddEdit(grid, 2, QStringLiteral("代表人"), "ESpokesman");
    EAddress = AddEdit(grid, 3, QStringLiteral("地址"), "EAddress");
    EPhone = AddEdit(grid, 4, QStringLiteral("电话"), "EPhone");
    EFax = AddEdit(grid, 5, QStringLiteral("传真"), "EFax");
}

void TFmBank::BuildChannelArea(QGridLayout* grid)
{
    auto* caption = new QLabel(QStringLiteral("所属渠道"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    CbChannel = new QComboBox(this);
    CbChannel->setObjectName(QStringLiteral("CbChannel"));
    CbChannel->setEditable(true);
    // Without this, pressing Enter could add the typed text to the list, which is meant to show
    // stored channels.
    CbChannel->setInsertPolicy(QComboBox::NoInsert);
    // The combo box has a line edit only once it is editable, so this must follow setEditable.
    CbChannel->lineEdit()->setMaxLength(TBankElement::TextWidth);
    // The list holds the channels of the banks stored so far: empty in a new
    // book, where the channel is typed in.
    CbChannel->lineEdit()->setPlaceholderText(QStringLiteral("必填:输入或选择渠道,如 银行按揭"));
    CbChannel->setToolTip(QStringLiteral("所属渠道是必填项:可从已有渠道中选择,也可直接输入新的渠道名称。"));
    caption->setBuddy(CbChannel);
    EComments = new QPlainTextEdit(this);
    // BuildButtons finds the remarks by this object name; under another name they would get no
    // length limit.
    EComments->setObjectName(QStringLiteral("EComments"));
    EComments->setTabChangesFocus(true);
    EComments->setFixedHeight(64);
    grid->addWidget(caption, 6, 0);
    grid->addWidget(CbChannel, 6, 1);
    // The remarks have no label and span both columns.
    grid->addWidget(EComments, 7, 0, 1, 2);
}

bool TFmBank::AcceptsElement(const Ref<IInterface>& element)
{
    return std::dynamic_pointer_cast<TBankElement>(element) != nullptr;
}

void TFmBank::LoadFields(const Ref<IInterface>& element)
{
    auto bank = std::dynamic_pointer_cast<TBankElement>(element);
    if (!bank)
        return;
    const auto& f = bank->Fields();
    EShortName->setText(f.ShortName);
    EFullName->setText(f.FullName);
    ESpokesman->setText(f.Spokesman_Name);
    EAddress->setText(f.Address);
    EPhone->setText(f.Phone);
    EFax->setText(f.Fax);
    QStringList channels;
    bank->GetChannels(channels);
    CbChannel->clear();
    CbChannel->addItems(channels);
    // This must come after addItems, because adding items to an empty combo box selects the first
    // one. With the stored channels 银行按揭 and 公积金, a bank without a channel would otherwise show
    // 银行按揭 and be saved with it.
    CbChannel->setEditText(f.Financing_Channe);
    EComments->setPlainText(bank->GetComments());
}

void TFmBank::SaveFields(const Ref<IInterface>& element)
{
    auto bank = std::dynamic_pointer_cast<TBankElement>(element);
    if (!bank)
        return;
    auto& f = bank->Fields();
    f.ShortName = EShortName->text();
    f.FullName = EFullName->text();
    f.Spokesman_Name = ESpokesman->text();
    f.Address = EAddress->text();
    f.Phone = EPhone->text();
    f.Fax = EFax->text();
    // For an editable combo box this is the text in the edit line, so a channel that is not in the
    // list is saved as typed.
    f.Financing_Channe = CbChannel->currentText();
    bank->SetComments(EComments->toPlainText());
}

// Stops at the first empty box in the order of the rows, so the user sees one balloon at a time.
bool TFmBank::CheckFields()
{
    const QString title = QStringLiteral("必录项");
    if (EShortName->text().isEmpty()) {
        RequireBalloon(EShortName, title, QStringLiteral("银行简称不能为空。"));
        return false;
    }
    if (EFullName->text().isEmpty()) {
        RequireBalloon(EFullName, title, QStringLiteral("银行全称不能为空。"));
        return false;
    }
    if (CbChannel->currentText().isEmpty()) {
        RequireBalloon(CbChannel, title, QStringLiteral("渠道名称不能为空。"));
        return false;
    }
    return true;
}

#include "moc_FmBank.cpp"
