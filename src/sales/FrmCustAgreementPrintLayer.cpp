/*
 * Builds the controls for the print options and copies values between them and the options
 * structure the agreement owns. The constructor creates all the controls and then loads them; from
 * there on edits live in the controls until Synchronize stores them. The default button stores
 * first and then runs the callback, which therefore finds the current choices in the options.
 */
#include "sales/FrmCustAgreementPrintLayer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "sales/HostCustAgreementElement.h"

TFrmCustAgreementPrintLayer::TFrmCustAgreementPrintLayer(TCustAgreementPrintOptions* options,
                                                         std::function<void()> saveDefault, QWidget* parent)
    : QWidget(parent), options_(options), saveDefault_(std::move(saveDefault))
{
    setObjectName(QStringLiteral("FrmCustAgreementPrintLayer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* titleGroup = new QGroupBox(QStringLiteral("打印标题设置"), this);
    auto* titleLayout = new QVBoxLayout(titleGroup);
    auto* choice = new QHBoxLayout;
    defaultTitle_ = new QRadioButton(QStringLiteral("默认标题"), titleGroup);
    ownTitle_ = new QRadioButton(QStringLiteral("自定义"), titleGroup);
    // Gives the pair a valid choice even without options, when the load at the end does nothing.
    defaultTitle_->setChecked(true);
    choice->addWidget(defaultTitle_);
    choice->addWidget(ownTitle_);
    titleLayout->addLayout(choice);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("标题"), titleGroup));
    title_ = new QLineEdit(titleGroup);
    // textEdited reports typing only, so the setText of a load does not switch the choice to the
    // own title.
    connect(title_, &QLineEdit::textEdited, this, [this] { ownTitle_->setChecked(true); });
    titleRow->addWidget(title_, 1);
    titleLayout->addLayout(titleRow);
    layout->addWidget(titleGroup);

    auto* fontGroup = new QGroupBox(QStringLiteral("正文字体大小"), this);
    auto* fontLayout = new QVBoxLayout(fontGroup);
    auto* sizes = new QHBoxLayout;
    fontSizes_ = new QButtonGroup(fontGroup);
    const char* const captions[] = {"最大", "较大", "中", "较小", "最小"};
    // The index is at once the button id, the stored FontIndex and the argument of
    // GetPrintFontSize, so the order of the captions, largest first, must stay as it is.
    for (int index = 0; index < 5; ++index) {
        auto* button = new QRadioButton(QString::fromUtf8(captions[index]), fontGroup);
        fontSizes_->addButton(button, index);
        sizes->addWidget(button);
    }
    fontLayout->addLayout(sizes);
    sample_ = new QLabel(QStringLiteral("客户合同 主机对账单 Aa"), fontGroup);
    fontLayout->addWidget(sample_);
    connect(fontSizes_, &QButtonGroup::idClicked, this, &TFrmCustAgreementPrintLayer::ShowSample);
    layout->addWidget(fontGroup);

    comments_ = new QCheckBox(QStringLiteral("打印备注"), this);
    pageSums_ = new QCheckBox(QStringLiteral("表格分页打印该页合计数"), this);
    footer_ = new QCheckBox(QStringLiteral("打印页脚"), this);
    layout->addWidget(comments_);
    layout->addWidget(pageSums_);
    layout->addWidget(footer_);
    default_ = new QPushButton(QStringLiteral("设为客户合同打印缺省值"), this);
    connect(default_, &QPushButton::clicked, this, [this] {
        // The callback takes no arguments and sees the user's choices only through the options, so
        // they must be stored before it runs.
        Synchronize(1);
        if (saveDefault_)
            saveDefault_();
    });
    layout->addWidget(default_);
    layout->addStretch(1);
    // Must come last, because it sets controls created throughout the constructor.
    Synchronize(0);
}

void TFrmCustAgreementPrintLayer::ShowSample(int index)
{
    // Only the point size changes; family and style stay those of the label.
    QFont font = sample_->font();
    font.setPointSize(THostCustAgreementElement::GetPrintFontSize(index));
    sample_->setFont(font);
}

HResult TFrmCustAgreementPrintLayer::Synchronize(int kind)
{
    if (!options_)
        return S_FALSE;
    if (kind == 0) {
        (options_->Title.isEmpty() ? defaultTitle_ : ownTitle_)->setChecked(true);
        title_->setText(options_->Title);
        comments_->setChecked(options_->PrintComments);
        pageSums_->setChecked(options_->PageSums);
        footer_->setChecked(options_->PrintFooter);
        if (auto* button = fontSizes_->button(options_->FontIndex))
            button->setChecked(true);
        // Checking a button in code sends no idClicked, so the sample is updated here.
        ShowSample(options_->FontIndex);
        return S_OK;
    }
    if (kind == 1) {
        // With the default title chosen, typed text is dropped: "ABC" is stored as empty and is
        // gone from the box after the next load. An own title left empty likewise comes back as
        // the default.
        options_->Title = defaultTitle_->isChecked() ? QString() : title_->text();
        options_->PrintComments = comments_->isChecked();
        options_->PageSums = pageSums_->isChecked();
        options_->PrintFooter = footer_->isChecked();
        // No checked button gives -1, which is stored as 2, the middle size.
        options_->FontIndex = fontSizes_->checkedId() < 0 ? 2 : fontSizes_->checkedId();
        return S_OK;
    }
    return S_FALSE;
}

#include "moc_FrmCustAgreementPrintLayer.cpp"
