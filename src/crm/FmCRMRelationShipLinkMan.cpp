/*
 * Edits one contact person on a private copy of the record. Load takes the copy and fills the
 * boxes, CheckFields demands a number and a name, and Save reads the boxes back into the copy and
 * hands the whole of it over. Load has to come before Save and NextNumber, since both rely on what
 * the copy holds beyond the boxes, such as the Organ_IID used for numbering. NextNumber also needs
 * the account book and the prefix set beforehand.
 */
#include "crm/FmCRMRelationShipLinkMan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "crm/CrmLog.h"
#include "crm/LinkManLog.h"
#include "data/SqlAccountBookElement.h"
#include "product/TavAccountBookElement.h"

TFmCRMRelationShipLinkMan::TFmCRMRelationShipLinkMan(QWidget* parent)
    : TProviderForm(parent, QStringLiteral("联系人"), QStringLiteral("保存后,继续新增联系人"))
{
    setObjectName(QStringLiteral("FmCRMRelationShipLinkMan"));
    resize(660, 453);
    QGridLayout* grid = Grid();
    auto* number = new QPushButton(QStringLiteral("编号>>  "), this);
    number->setObjectName(QStringLiteral("BSN"));
    number->setToolTip(QStringLiteral("客户编号>>"));
    // Goes through the virtual ProposeNumber, which this form overrides to put NextNumber's answer
    // in the box, replacing any number already there.
    connect(number, &QPushButton::clicked, this, [this] { ProposeNumber(); });
    sn_ = Edit("ESN");
    name_ = Edit("ELinkName");
    mobile_ = Edit("EMobile");
    phone_ = Edit("EPhone");
    email_ = Edit("EEmail");
    qq_ = Edit("EQQ");
    address_ = Edit("EAddress");
    idCard_ = Edit("EIDCard");
    zip_ = Edit("EZIP");
    image_ = Edit("EImgURL", 255);
    duties_ = new QComboBox(this);
    duties_->setObjectName(QStringLiteral("EDuties"));
    // Editable, so the items are only suggestions and Load can show a position outside the list.
    // With a fixed list, setCurrentText would ignore an unknown text and leave the previous
    // position standing.
    duties_->setEditable(true);
    duties_->addItems({QStringLiteral("老板"), QStringLiteral("董事长"), QStringLiteral("总经理"), QStringLiteral("副总经理"),
                       QStringLiteral("部长"), QStringLiteral("机手")});
    department_ = new QComboBox(this);
    department_->setObjectName(QStringLiteral("EDepartment"));
    department_->setEditable(true);
    department_->addItems({QStringLiteral("企划部"), QStringLiteral("业务部"), QStringLiteral("财务部"), QStringLiteral("总务部"),
                           QStringLiteral("销售部"), QStringLiteral("售后服务部"), QStringLiteral("客户服务部"),
                           QStringLiteral("信用管理部")});
    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName(QStringLiteral("EComments"));
    picture_ = new QPushButton(QStringLiteral("图释路径..."), this);
    picture_->setObjectName(QStringLiteral("BImgURL"));
    connect(picture_, &QPushButton::clicked, this, [this] { PickPicture(); });
    grid->addWidget(number, 0, 0);
    grid->addWidget(sn_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("姓名"), this), 0, 2);
    grid->addWidget(name_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("移动电话"), this), 1, 0);
    grid->addWidget(mobile_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("办公电话"), this), 1, 2);
    grid->addWidget(phone_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("邮件"), this), 2, 0);
    grid->addWidget(email_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("QQ号码"), this), 2, 2);
    grid->addWidget(qq_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("职务"), this), 3, 0);
    grid->addWidget(duties_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("部门"), this), 3, 2);
    grid->addWidget(department_, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("地址"), this), 4, 0);
    grid->addWidget(address_, 4, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("身份证号码"), this), 5, 0);
    grid->addWidget(idCard_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("邮编...   "), this), 5, 2);
    grid->addWidget(zip_, 5, 3);
    grid->addWidget(picture_, 6, 0);
    grid->addWidget(image_, 6, 1, 1, 3);
    grid->addWidget(comments_, 7, 0, 1, 4);
    BuildButtonRow();
    // Centres the form on the area left free by task bars. With a free area of 1920 x 1040 at the
    // origin and the form at 660 x 453, the centres are (959, 519) and (329, 226), so the form
    // goes to (630, 293).
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Makes a named line edit owned by the form. QLineEdit cuts longer text even when it is set from
// code, so maxLength also bounds what Load can show and Save hands back: keep it at least as wide
// as the record's field.
QLineEdit* TFmCRMRelationShipLinkMan::Edit(const char* name, int maxLength)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

void TFmCRMRelationShipLinkMan::PickPicture()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.gif);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                       "Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;gif (*.gif)"));
    // A cancelled dialog returns an empty string; the path already in the box then stays.
    if (!file.isEmpty())
        image_->setText(file);
}

void TFmCRMRelationShipLinkMan::Load(const TRecord& record)
{
    // Kept whole, because fields without a box have to survive until Save, and NextNumber reads
    // Organ_IID from here.
    record_ = record;
    sn_->setText(record.SN);
    name_->setText(record.LinkName);
    mobile_->setText(record.Mobile);
    phone_->setText(record.Phone);
    email_->setText(record.Email);
    qq_->setText(record.QQ);
    address_->setText(record.Address);
    idCard_->setText(record.IDCard);
    zip_->setText(record.ZIP);
    duties_->setCurrentText(record.Duties);
    department_->setCurrentText(record.Department);
    comments_->setPlainText(record.Comments);
}

// Single-line texts are trimmed, so " A-1 " is stored as "A-1"; the remarks keep their blanks and
// line breaks.
void TFmCRMRelationShipLinkMan::Save(TRecord& record)
{
    record_.SN = sn_->text().trimmed();
    record_.LinkName = name_->text().trimmed();
    record_.Mobile = mobile_->text().trimmed();
    record_.Phone = phone_->text().trimmed();
    record_.Email = email_->text().trimmed();
    record_.QQ = qq_->text().trimmed();
    record_.Address = address_->text().trimmed();
    record_.IDCard = idCard_->text().trimmed();
    record_.ZIP = zip_->text().trimmed();
    record_.Duties = duties_->currentText().trimmed();
    record_.Department = department_->currentText().trimmed();
    record_.Comments = comments_->toPlainText();
    // Replaces the caller's record entirely. Without an earlier Load of that record, its fields
    // that have no box would be overwritten by those of an empty copy.
    record = record_;
}

// Numbers within the loaded record's Organ_IID and the set prefix. A book that offers no SQL
// interface or no data connection gives an empty string, which CheckFields then refuses as a
// number.
QString TFmCRMRelationShipLinkMan::NextNumber()
{
    auto sql = query<ISqlAccountBookElement>(book_);
    auto conn = sql ? sql->GetDataConn() : nullptr;
    return conn ? TLinkManLog::NextNumber(*conn, record_.Organ_IID, prefix_) : QString();
}

void TFmCRMRelationShipLinkMan::SetNumber(const QString& number)
{
    sn_->setText(number);
}

bool TFmCRMRelationShipLinkMan::Continues() const
{
    return ContinueBox()->isChecked();
}

bool TFmCRMRelationShipLinkMan::CheckFields()
{
    // Trimmed in the same way as in Save, so a number of blanks cannot pass here and be stored
    // empty.
    if (sn_->text().trimmed().isEmpty())
        return Fail(sn_, QStringLiteral("必录项"),
                    QStringLiteral("[%1]不能为空。").arg(QStringLiteral("单据编号")) + QStringLiteral("\r\n")
                        + QStringLiteral("点击 单据编号>> 标签按钮可自动生成编号。"));
    if (name_->text().trimmed().isEmpty())
        return Fail(name_, QStringLiteral("必录项"), QStringLiteral("[%1]不能为空。").arg(QStringLiteral("姓名")));
    return true;
}

#include "moc_FmCRMRelationShipLinkMan.cpp"
