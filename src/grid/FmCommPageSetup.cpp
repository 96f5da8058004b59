/*
 * Lets the user choose paper, orientation and margins for a paper record and writes the choice
 * back only after OK. Execute builds the dialog, LoadPageSetup fills the controls from the record,
 * and SavePageSetup reads them again once CheckAndAccept has closed the dialog. In between the
 * controls hold the whole state, with lengths shown in centimetres while the record counts whole
 * millimetres. SelectPaper keeps the paper list, the two size edits and the two tool buttons in
 * step, so the constructor, the actions and LoadPageSetup go through it.
 */
#include "grid/FmCommPageSetup.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/FormatRoutines.h"
#include "core/Program.h"
#include "grid/GridLog.h"
#include "grid/MapsEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/PaperPrinter.h"

namespace {

struct TPaperItem {
    const char16_t* caption;
    int type;
};
// The order here is the order in the combo box. pCustom must stay in the table, because
// SelectPaper falls back to its item for a type that is not listed.
const TPaperItem kPaperItems[] = {
    {u"A3", pA3}, {u"A4", pA4}, {u"B4", pB4},
    {u"B5", pB5}, {u"自定义大小", pCustom},
};

// Whole millimetres of a length in centimetres (money-typed), halves to even.
int PageSetupMarginMM(Currency centimetres)
{
    const std::int64_t raw = centimetres.Raw();  // ten-thousandths of a cm
    // One millimetre is 1000 raw units, so 12500 (1.25 cm) gives whole 12 and rest 500; 12 is even
    // and stays, while 13500 has an odd 13 and becomes 14. Division truncates toward zero, so a
    // negative margin is adjusted by -1.
    std::int64_t whole = raw / 1000;
    const std::int64_t rest = raw % 1000;
    if (std::llabs(rest) > 500 || (std::llabs(rest) == 500 && (whole % 2) != 0))
        whole += raw < 0 ? -1 : 1;
    return static_cast<int>(whole);
}

}  // namespace

TFmCommPageSetup::TFmCommPageSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmCommPageSetup"));
    setWindowTitle(QStringLiteral("页面设置"));
    // The build methods append through layout(), so this layout has to exist before they run.
    new QVBoxLayout(this);
    BuildActions();
    BuildPaperArea();
    BuildMarginArea();
    BuildButtonArea();
    SelectPaper(pA4);
}

void TFmCommPageSetup::BuildActions()
{
    AcDiv2 = new QAction(QStringLiteral("对折 (1/2 原高)"), this);
    AcDiv2->setObjectName(QStringLiteral("AcDiv2"));
    connect(AcDiv2, &QAction::triggered, this, [this] { FoldPaper(2); });
    AcDiv3 = new QAction(QStringLiteral("对折 (1/3 原高)"), this);
    AcDiv3->setObjectName(QStringLiteral("AcDiv3"));
    connect(AcDiv3, &QAction::triggered, this, [this] { FoldPaper(3); });
    AcPaperA4 = new QAction(QStringLiteral("A4"), this);
    AcPaperA4->setObjectName(QStringLiteral("AcPaperA4"));
    connect(AcPaperA4, &QAction::triggered, this, [this] { SelectPaper(pA4); });
    AcPaperA3 = new QAction(QStringLiteral("A3"), this);
    AcPaperA3->setObjectName(QStringLiteral("AcPaperA3"));
    connect(AcPaperA3, &QAction::triggered, this, [this] { SelectPaper(pA3); });
}

void TFmCommPageSetup::BuildPaperArea()
{
    auto* paper = new QGroupBox(QStringLiteral("纸张"), this);
    auto* grid = new QGridLayout(paper);
    EPageSize = new QComboBox(paper);
    EPageSize->setObjectName(QStringLiteral("EPageSize"));
    for (const TPaperItem& item : kPaperItems)
        EPageSize->addItem(QString::fromUtf16(item.caption), item.type);
    // activated fires for a choice by the user and not for setCurrentIndex, so the call inside
    // SelectPaper does not come back here.
    connect(EPageSize, &QComboBox::activated, this, [this](int index) { SelectPaper(ItemPaperType(index)); });
    grid->addWidget(new QLabel(QStringLiteral("纸张大小"), paper), 0, 0);
    grid->addWidget(EPageSize, 0, 1, 1, 2);
    EPaperWidth = new TMapsEdit(paper);
    EPaperWidth->setObjectName(QStringLiteral("EPaperWidth"));
    EPaperHight = new TMapsEdit(paper);
    EPaperHight->setObjectName(QStringLiteral("EPaperHight"));
    BtTool1 = new QToolButton(paper);
    BtTool1->setObjectName(QStringLiteral("BtTool1"));
    BtTool2 = new QToolButton(paper);
    BtTool2->setObjectName(QStringLiteral("BtTool2"));
    grid->addWidget(new QLabel(QStringLiteral("宽度"), paper), 1, 0);
    grid->addWidget(EPaperWidth, 1, 1);
    grid->addWidget(BtTool1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("高度"), paper), 2, 0);
    grid->addWidget(EPaperHight, 2, 1);
    grid->addWidget(BtTool2, 2, 2);
    auto* orientation = new QGroupBox(QStringLiteral("方向"), paper);
    orientation->setObjectName(QStringLiteral("EOrientation"));
    auto* row = new QHBoxLayout(orientation);
    EPortrait = new QRadioButton(QStringLiteral("纵向"), orientation);
    EPortrait->setObjectName(QStringLiteral("EPortrait"));
    ELandscape = new QRadioButton(QStringLiteral("横向"), orientation);
    ELandscape->setObjectName(QStringLiteral("ELandscape"));
    // Radio buttons with the same parent exclude each other, so checking one here or in
    // LoadPageSetup clears the other.
    EPortrait->setChecked(true);
    row->addWidget(EPortrait);
    row->addWidget(ELandscape);
    grid->addWidget(orientation, 3, 0, 1, 3);
    layout()->addWidget(paper);
}

void TFmCommPageSetup::BuildMarginArea()
{
    auto* margins = new QGroupBox(QStringLiteral("页边距(厘米)"), this);
    auto* grid = new QGridLayout(margins);
    auto make = [margins](const char* name) {
        auto* edit = new TMoneyEdit(margins);
        edit->setObjectName(QLatin1String(name));
        edit->SetShowMoneyUnit(false);
        return edit;
    };
    EMarginTop = make("EMarginTop");
    EMarginBottom = make("EMarginBottom");
    EMarginLeft = make("EMarginLeft");
    EMarginRight = make("EMarginRight");
    grid->addWidget(new QLabel(QStringLiteral("上"), margins), 0, 0);
    grid->addWidget(EMarginTop, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("下"), margins), 0, 2);
    grid->addWidget(EMarginBottom, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("左"), margins), 1, 0);
    grid->addWidget(EMarginLeft, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("右"), margins), 1, 2);
    grid->addWidget(EMarginRight, 1, 3);
    layout()->addWidget(margins);
}

void TFmCommPageSetup::BuildButtonArea()
{
    EAsDefault = new QCheckBox(QStringLiteral("设为系统默认值"), this);
    EAsDefault->setObjectName(QStringLiteral("EAsDefault"));
    layout()->addWidget(EAsDefault);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BtOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BtCancel"));
    connect(ok, &QPushButton::clicked, this, &TFmCommPageSetup::CheckAndAccept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    // QLayout has no addLayout; the cast holds as long as the constructor installs a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

int TFmCommPageSetup::ItemPaperType(int index) const
{
    return EPageSize->itemData(index).toInt();
}

// Two fixed decimals guarantee a point, so the loop strips only zeros after it and stops there:
// 210 mm goes from 21.00 to a bare 21, while 297 mm ends as 29.7.
QString TFmCommPageSetup::FormatCentimetres(int mm)
{
    QString number = QString::number(mm / 10.0, 'f', 2);
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    return number + QStringLiteral(" 厘米");
}

int TFmCommPageSetup::ParseCentimetres(const QString& text)
{
    const int unit = text.indexOf(QStringLiteral("厘米"));
    double cm = 0;
    // NaN would pass the size test, since its comparisons are false, hence the separate isfinite
    // test. The limit of 1.0e6 cm is 1.0e7 mm, which fits an int.
    if (!TryTextToFloat(TMapsEdit::MapText(unit < 0 ? text.trimmed() : text.left(unit)), cm) || !std::isfinite(cm)
        || std::fabs(cm) > 1.0e6)
        return 0;
    // Rounding instead of truncating keeps a product that falls just below a whole number, as
    // binary fractions can, from losing a millimetre.
    return static_cast<int>(std::nearbyint(cm * 10));
}

void TFmCommPageSetup::CheckAndAccept()
{
    // Listed papers get their size from SelectPaper and need no test. Unreadable text parses as 0
    // and so fails the same 10 mm limit as a size that is too small; the width is tested first.
    if (ItemPaperType(EPageSize->currentIndex()) == pCustom)
        for (TMapsEdit* size : {EPaperWidth, EPaperHight})
            if (ParseCentimetres(size->text()) < 10) {
                if (auto program = GetProgram())
                    program->ShowControlBalloon(size, QStringLiteral("纸张大小"),
                                                QStringLiteral("请填写纸张的%1(厘米),例如 21 厘米。")
                                                    .arg(size == EPaperWidth ? QStringLiteral("宽度") : QStringLiteral("高度")));
                size->setFocus();
                return;
            }
    accept();
}

void TFmCommPageSetup::SelectPaper(int paperType)
{
    int index = EPageSize->findData(paperType);
    if (index < 0)
        index = EPageSize->findData(pCustom);
    EPageSize->setCurrentIndex(index);
    const bool custom = ItemPaperType(index) == pCustom;
    EPaperWidth->setEnabled(custom);
    EPaperHight->setEnabled(custom);
    // Custom paper returns before the size texts are touched, so the size of the last paper stays
    // as a starting point, which FoldPaper relies on. The tool buttons then offer A4 and A3
    // instead of folding.
    if (custom) {
        BtTool1->setDefaultAction(AcPaperA4);
        BtTool2->setDefaultAction(AcPaperA3);
        return;
    }
    const QSizeF size = NamedPaperSizeMM(paperType);
    EPaperWidth->setText(FormatCentimetres(qRound(size.width())));
    EPaperHight->setText(FormatCentimetres(qRound(size.height())));
    BtTool1->setDefaultAction(AcDiv2);
    BtTool2->setDefaultAction(AcDiv3);
}

void TFmCommPageSetup::FoldPaper(int parts)
{
    // The width text survives the switch to custom paper. Integer division drops the fraction of a
    // millimetre: a height of 297 mm folds to 148 mm in half and to 99 mm in three.
    const int height = ParseCentimetres(EPaperHight->text());
    SelectPaper(pCustom);
    EPaperHight->setText(FormatCentimetres(height / parts));
}

void TFmCommPageSetup::LoadPageSetup(const TPaperSetup& setup)
{
    SelectPaper(setup.PaperType);
    // Tests the selected item and not setup.PaperType, so a type missing from the list, shown as
    // custom, also gets its recorded size.
    if (ItemPaperType(EPageSize->currentIndex()) == pCustom) {
        EPaperWidth->setText(FormatCentimetres(setup.PaperWidthMM));
        EPaperHight->setText(FormatCentimetres(setup.PaperHeightMM));
    }
    (setup.Orientation != 0 ? ELandscape : EPortrait)->setChecked(true);
    // Millimetres times 1000 give ten-thousandths of a centimetre: 15 mm becomes raw 15000, which
    // is 1.5 cm. Widening before the product avoids int overflow.
    EMarginTop->SetValue(Currency::FromRaw(std::int64_t(setup.Top) * 1000));
    EMarginBottom->SetValue(Currency::FromRaw(std::int64_t(setup.Bottom) * 1000));
    EMarginLeft->SetValue(Currency::FromRaw(std::int64_t(setup.Left) * 1000));
    EMarginRight->SetValue(Currency::FromRaw(std::int64_t(setup.Right) * 1000));
    EAsDefault->setChecked(setup.AsDefault);
}

void TFmCommPageSetup::SavePageSetup(TPaperSetup& setup) const
{
    setup.Orientation = ELandscape->isChecked() ? 1 : 0;
    // A type that was not in the list comes back as pCustom, together with the size shown.
    setup.PaperType = ItemPaperType(EPageSize->currentIndex());
    setup.PaperWidthMM = ParseCentimetres(EPaperWidth->text());
    setup.PaperHeightMM = ParseCentimetres(EPaperHight->text());
    setup.Top = PageSetupMarginMM(EMarginTop->Value());
    setup.Bottom = PageSetupMarginMM(EMarginBottom->Value());
    setup.Left = PageSetupMarginMM(EMarginLeft->Value());
    setup.Right = PageSetupMarginMM(EMarginRight->Value());
}

bool TFmCommPageSetup::IsAsDefault() const
{
    return EAsDefault->isChecked();
}

HResult TFmCommPageSetup::Execute(QWidget* parent, TPaperSetup& setup)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        TFmCommPageSetup dialog(parent);
        dialog.LoadPageSetup(setup);
        if (dialog.exec() != QDialog::Accepted)
            return S_FALSE;
        dialog.SavePageSetup(setup);
        // Storing comes after SavePageSetup because it takes the record just read back; without a
        // program the result is still S_OK.
        if (dialog.IsAsDefault())
            if (auto program = GetProgram())
                program->SavePrintPaper(setup);
        return S_OK;
    });
}

#include "moc_FmCommPageSetup.cpp"
