/*
 * Builds the controls for a table's print options and copies values between them and an options
 * object it does not own. The constructor sets up the layout and three areas with starting values,
 * which stand until Synchronize is called: kind 0 loads the controls, kind 1 writes them back.
 * Edits reach the options only through kind 1; until then they affect just the frame itself, such
 * as the font sample and the visibility of the remarks box.
 */
#include "grid/FrmCellsetPrintLayer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmCellsetPrintLayer::TFrmCellsetPrintLayer(TCellsetPrintOptions* options, QWidget* parent)
    : QWidget(parent), options_(options)
{
    setObjectName(QStringLiteral("FrmCellsetPrintLayer"));
    // The layout must exist before the Build methods run, since each adds its widgets through
    // layout(); the stretch goes in last to keep them at the top.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    BuildCaptionArea();
    BuildFontArea();
    BuildOptionArea();
    layout->addStretch(1);
}

void TFrmCellsetPrintLayer::BuildCaptionArea()
{
    auto* group = new QGroupBox(QStringLiteral("打印标题设置"), this);
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    EIsDefaultCaption = new QRadioButton(QStringLiteral("默认标题"), group);
    EIsDefaultCaption->setObjectName(QStringLiteral("EIsDefaultCaption"));
    EIsCustCaption = new QRadioButton(QStringLiteral("自定义"), group);
    EIsCustCaption->setObjectName(QStringLiteral("EIsCustCaption"));
    EIsDefaultCaption->setChecked(true);
    row->addWidget(EIsDefaultCaption);
    row->addWidget(EIsCustCaption);
    layout->addLayout(row);
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(new QLabel(QStringLiteral("标题"), group));
    EPrintCaption = new QLineEdit(group);
    EPrintCaption->setObjectName(QStringLiteral("EPrintCaption"));
    // textEdited fires for typing but not for setText, so only the user's own typing switches the
    // choice to the custom title.
    connect(EPrintCaption, &QLineEdit::textEdited, this, [this] { EIsCustCaption->setChecked(true); });
    captionRow->addWidget(EPrintCaption, 1);
    layout->addLayout(captionRow);
    this->layout()->addWidget(group);
}

void TFrmCellsetPrintLayer::BuildFontArea()
{
    auto* group = new QGroupBox(QStringLiteral("正文字体大小"), this);
    group->setObjectName(QStringLiteral("EGridFontSize"));
    auto* layout = new QVBoxLayout(group);
    auto* row = new QHBoxLayout;
    EGridFontSize = new QButtonGroup(group);
    const QString captions[] = {QStringLiteral("最大"), QStringLiteral("较大"), QStringLiteral("中"),
                                QStringLiteral("较小"), QStringLiteral("最小")};
    for (int kind = 0; kind < 5; ++kind) {
        auto* button = new QRadioButton(captions[kind], group);
        button->setObjectName(QStringLiteral("EGridFontSize%1").arg(kind));
        // The button id is the font size kind, from 0 for the largest to 4 for the smallest;
        // FontSizeChoice returns it and the options store it.
        EGridFontSize->addButton(button, kind);
        row->addWidget(button);
    }
    EGridFontSize->button(2)->setChecked(true);
    connect(EGridFontSize, &QButtonGroup::idClicked, this, [this](int kind) { ShowFontSample(kind); });
    layout->addLayout(row);
    StaticText1 = new QLabel(QStringLiteral("正文字体 AaBb 123"), group);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    StaticText1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StaticText1->setMinimumHeight(32);
    layout->addWidget(StaticText1);
    this->layout()->addWidget(group);
    // idClicked comes only from a click, so the sample for the preset button 2 has to be set by
    // hand, once StaticText1 exists.
    ShowFontSample(2);
}

void TFrmCellsetPrintLayer::BuildOptionArea()
{
    EbPrintSumPerPage = new QCheckBox(QStringLiteral("表格分页打印该页合计数"), this);
    EbPrintSumPerPage->setObjectName(QStringLiteral("EbPrintSumPerPage"));
    EbPrintSumPerPage->setChecked(true);
    EbPrintFoot = new QCheckBox(QStringLiteral("打印页脚"), this);
    EbPrintFoot->setObjectName(QStringLiteral("EbPrintFoot"));
    EbPrintFoot->setChecked(true);
    EbPrintExtComments = new QCheckBox(QStringLiteral("打印附加备注"), this);
    EbPrintExtComments->setObjectName(QStringLiteral("EbPrintExtComments"));
    EbPrintExtComments->setChecked(true);
    EExtComments = new QPlainTextEdit(this);
    EExtComments->setObjectName(QStringLiteral("EExtComments"));
    connect(EbPrintExtComments, &QCheckBox::toggled, EExtComments, &QWidget::setVisible);
    layout()->addWidget(EbPrintSumPerPage);
    layout()->addWidget(EbPrintFoot);
    layout()->addWidget(EbPrintExtComments);
    layout()->addWidget(EExtComments);
}

void TFrmCellsetPrintLayer::ShowFontSample(int kind)
{
    QFont font = StaticText1->font();
    font.setPointSize(TCellsetPrintOptions::FontSizeOf(kind));
    StaticText1->setFont(font);
}

int TFrmCellsetPrintLayer::FontSizeChoice() const
{
    return EGridFontSize->checkedId();
}

// An empty Caption stands for the default title in both directions: storing with the default
// chosen clears it, and loading an empty one ticks the default button and leaves the title edit's
// text as it was.
HResult TFrmCellsetPrintLayer::Synchronize(int kind)
{
    if (!options_ || (kind != 0 && kind != 1))
        return S_FALSE;
    if (kind == 0) {
        const bool own = !options_->Caption.isEmpty();
        (own ? EIsCustCaption : EIsDefaultCaption)->setChecked(true);
        if (own)
            EPrintCaption->setText(options_->Caption);
        EbPrintSumPerPage->setChecked(options_->PageTotals);
        EbPrintFoot->setChecked(options_->PrintFooter);
        // button() gives null for a kind outside 0 to 4; the earlier choice then stays ticked.
        if (auto* button = EGridFontSize->button(options_->FontSizeKind))
            button->setChecked(true);
        ShowFontSample(options_->FontSizeKind);
        EbPrintExtComments->setChecked(options_->PrintRemarks);
        // setChecked emits toggled only when the state changes, so the visibility is set here too
        // instead of relying on that signal.
        EExtComments->setVisible(options_->PrintRemarks);
        // The remarks keep what the user typed: the frame lives as long as its table.
        return S_OK;
    }
    options_->Caption = EIsDefaultCaption->isChecked() ? QString() : EPrintCaption->text();
    // checkedId is -1 when no button is ticked; the middle size, 2, is stored then.
    options_->FontSizeKind = FontSizeChoice() < 0 ? 2 : FontSizeChoice();
    options_->PrintFooter = EbPrintFoot->isChecked();
    options_->PageTotals = EbPrintSumPerPage->isChecked();
    options_->PrintRemarks = EbPrintExtComments->isChecked();
    options_->Remarks = EExtComments->toPlainText();
    return S_OK;
}

#include "moc_FrmCellsetPrintLayer.cpp"
