// The page-setup dialog driven as a user would, the paper codes kept in the
// user's settings, and the sizes of the printed pages.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "grid/FmCommPageSetup.h"
#include "grid/MapsEdit.h"
#include "grid/MoneyEdit.h"
#include "grid/PaperPrinter.h"
#include "grid/PicturePrinter.h"
#include "support/PdfText.h"
#include "support/TypeText.h"
#include "CellSetTestSupport.h"

namespace {

// Drives the page-setup dialog through its child widgets, found by object name, and follows a
// paper choice from the form into the setup record, the user's stored default and a printed PDF.
// Records hold whole millimetres while the form shows centimetres, so many checks cross that
// conversion. Some tests load and save a form directly; the modal test goes through the program's
// PageSetup, with the user's actions queued beforehand.
class PageSetupTest : public CellSetFixture {
protected:
    // Finds a widget of the form by object name and type. EXPECT is used because a gtest ASSERT
    // cannot stand in a function that returns a value.
    template <class T>
    static T* Child(QWidget* form, const char* name)
    {
        auto* child = form->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }
    // Clicks near the left edge at half height. A radio button reacts on its indicator and label,
    // so the middle of a wide one could miss.
    static void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand after the index is set.
    static void Choose(QComboBox* box, const QString& item)
    {
        box->setCurrentIndex(box->findText(item));
        emit box->activated(box->currentIndex());
    }
};

}  // namespace

TEST_F(PageSetupTest, NamedPapersShowTheirSizeAndFoldIntoCustomPaper)
{
    TFmCommPageSetup form;
    form.show();
    auto* size = Child<QComboBox>(&form, "EPageSize");
    auto* width = Child<TMapsEdit>(&form, "EPaperWidth");
    auto* height = Child<TMapsEdit>(&form, "EPaperHight");
    auto* tool1 = Child<QToolButton>(&form, "BtTool1");
    auto* tool2 = Child<QToolButton>(&form, "BtTool2");
    QStringList items;
    for (int i = 0; i < size->count(); ++i)
        items << size->itemText(i);
    EXPECT_EQ(items, (QStringList{"A3", "A4", "B4", "B5", QStringLiteral("自定义大小")}));

    Choose(size, QStringLiteral("A3"));
    EXPECT_EQ(width->text(), QStringLiteral("29.7 厘米"));
    EXPECT_EQ(height->text(), QStringLiteral("42 厘米"));
    // The size fields are locked while a named paper is chosen and open up for custom paper, as
    // checked after the fold below.
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    EXPECT_EQ(tool1->defaultAction()->text(), QStringLiteral("对折 (1/2 原高)"));
    EXPECT_EQ(tool2->defaultAction()->text(), QStringLiteral("对折 (1/3 原高)"));

    // A4 folded in half: custom paper 21 x 14.8 cm.
    Choose(size, QStringLiteral("A4"));
    // Half of 297 mm is 148.5, which is kept as 148 and shown as 14.8.
    Click(tool1);
    EXPECT_EQ(size->currentText(), QStringLiteral("自定义大小"));
    EXPECT_EQ(width->text(), QStringLiteral("21 厘米"));
    EXPECT_EQ(height->text(), QStringLiteral("14.8 厘米"));
    EXPECT_TRUE(width->isEnabled());
    EXPECT_EQ(tool1->defaultAction()->text(), QStringLiteral("A4"));
    EXPECT_EQ(tool2->defaultAction()->text(), QStringLiteral("A3"));
    // From custom paper the buttons choose A4 and A3 again.
    Click(tool2);
    EXPECT_EQ(size->currentText(), QStringLiteral("A3"));
    // The same button has changed its meaning: with A3 chosen it folds to a third, 420 / 3 = 140
    // mm, where the click before it selected A3.
    Click(tool2);  // a third of 42 cm
    EXPECT_EQ(height->text(), QStringLiteral("14 厘米"));
    TPaperSetup setup;
    form.SavePageSetup(setup);
    // A folded sheet is saved as custom paper with its own measures, not as A3 with a fold mark.
    EXPECT_EQ(setup.PaperType, pCustom);
    EXPECT_EQ(setup.PaperWidthMM, 297);
    EXPECT_EQ(setup.PaperHeightMM, 140);
}

TEST_F(PageSetupTest, SizesAndMarginsAreReadInCentimetres)
{
    struct Case {
        QString text;
        // Halves of a millimetre go to the even one: 148.5 and 147.5 both give 148, and 0.5 gives
        // 0. The unit may be missing, full-width digits count as digits, and a text without a
        // number gives 0.
        int mm;
    } cases[] = {{QStringLiteral("21 厘米"), 210},    {QStringLiteral("14.85 厘米"), 148}, {QStringLiteral("14.75 厘米"), 148},
                 {QStringLiteral("21"), 210},        {QStringLiteral("宽 厘米"), 0},      {QStringLiteral("２１．５ 厘米"), 215},
                 {QStringLiteral("0.05厘米"), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TFmCommPageSetup::ParseCentimetres(c.text), c.mm) << c.text.toStdString();
    EXPECT_EQ(TFmCommPageSetup::FormatCentimetres(148), QStringLiteral("14.8 厘米"));
    EXPECT_EQ(TFmCommPageSetup::FormatCentimetres(2575), QStringLiteral("257.5 厘米"));

    TFmCommPageSetup form;
    form.show();
    TPaperSetup setup;
    setup.PaperType = 9;  // not in the list: shown as custom paper with its size
    setup.PaperWidthMM = 123;
    setup.PaperHeightMM = 200;
    setup.Orientation = 1;
    setup.Left = 20;
    form.LoadPageSetup(setup);
    EXPECT_EQ(Child<QComboBox>(&form, "EPageSize")->currentText(), QStringLiteral("自定义大小"));
    EXPECT_EQ(Child<TMapsEdit>(&form, "EPaperWidth")->text(), QStringLiteral("12.3 厘米"));
    EXPECT_TRUE(Child<QRadioButton>(&form, "ELandscape")->isChecked());
    // The margin of 20 mm appears as 2, since the margin fields hold plain centimetres without a
    // unit.
    EXPECT_EQ(Child<TMoneyEdit>(&form, "EMarginLeft")->Value(), Currency::FromInt(2));
    // Margins of 1.25 and 1.35 cm are kept as 12 and 14 mm (halves to even);
    // a width without "厘米" reads as centimetres.
    auto* left = Child<TMoneyEdit>(&form, "EMarginLeft");
    auto* top = Child<TMoneyEdit>(&form, "EMarginTop");
    // The field is emptied first so that the typed keys make up the whole value instead of joining
    // the 2 loaded before.
    left->clear();
    QTest::keyClicks(left, QStringLiteral("1.25"));
    top->clear();
    QTest::keyClicks(top, QStringLiteral("1.35"));
    auto* width = Child<TMapsEdit>(&form, "EPaperWidth");
    width->setText(QStringLiteral("30"));
    // The record was loaded as landscape, so this click is what brings the saved orientation to 0.
    Click(Child<QRadioButton>(&form, "EPortrait"));
    form.SavePageSetup(setup);
    EXPECT_EQ(setup.Left, 12);
    EXPECT_EQ(setup.Top, 14);
    EXPECT_EQ(setup.PaperWidthMM, 300);
    // The unknown code 9 is not written back; the record leaves the form as custom paper.
    EXPECT_EQ(setup.PaperType, pCustom);
    EXPECT_EQ(setup.Orientation, 0);
}

TEST_F(PageSetupTest, CancelKeepsTheRecordAndOkStoresTheDefaultWhenAsked)
{
    TPaperSetup stored;
    stored.PaperType = pB5;
    stored.Top = 25;
    // Stores B5 as the user's default, different from the A3 and B4 used below, so that a wrong
    // overwrite would show.
    program->SavePrintPaper(stored);

    TPaperSetup setup;
    setup.PaperType = pA3;
    const TPaperSetup before = setup;
    // The actions are registered before PageSetup is called, because that call does not return
    // until the modal dialog is closed; the button click inside closes it.
    WhenModalShown<TFmCommPageSetup>([](TFmCommPageSetup* form) {
        Choose(form->findChild<QComboBox*>(QStringLiteral("EPageSize")), QStringLiteral("B4"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtCancel")), Qt::LeftButton);
    });
    EXPECT_EQ(program->PageSetup(setup), S_FALSE);
    // B4 was chosen before the cancel, so equality with the copy shows that the choice never
    // reached the record.
    EXPECT_EQ(setup, before);
    TPaperSetup reread;
    program->LoadPrintPaper(reread);
    EXPECT_EQ(reread.PaperType, pB5);

    // OK without "设为系统默认值": the record changes, the default does not.
    WhenModalShown<TFmCommPageSetup>([](TFmCommPageSetup* form) {
        Choose(form->findChild<QComboBox*>(QStringLiteral("EPageSize")), QStringLiteral("B4"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    EXPECT_EQ(program->PageSetup(setup), S_OK);
    EXPECT_EQ(setup.PaperType, pB4);
    program->LoadPrintPaper(reread);
    EXPECT_EQ(reread.PaperType, pB5);

    // With it the record becomes the user's default.
    setup.AsDefault = true;
    WhenModalShown<TFmCommPageSetup>([](TFmCommPageSetup* form) {
        EXPECT_TRUE(form->IsAsDefault());
        QTest::mouseClick(form->findChild<QRadioButton*>(QStringLiteral("ELandscape")), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    EXPECT_EQ(program->PageSetup(setup), S_OK);
    program->LoadPrintPaper(reread);
    // The form chose no paper this time. B4 is still in the record from the previous OK, and the
    // orientation comes from the click on landscape.
    EXPECT_EQ(reread.PaperType, pB4);
    EXPECT_EQ(reread.Orientation, 1);
    EXPECT_EQ(reread.Top, setup.Top);
}

// Checks each size twice: as computed by PaperSizeMM and as read back from a PDF printed with the
// same setup.
TEST_F(PageSetupTest, PrintedPagesHaveThePaperOfTheirCode)
{
    struct Case {
        // Named papers leave width and height at 0, as their size follows from the code.
        // Orientation 1 swaps the sides of a named paper, so A4 becomes 297 x 210, but not those
        // of custom paper.
        int type, orientation, width, height;
        double pageWidth, pageHeight;
    } cases[] = {
        {pA4, 0, 0, 0, 210, 297},      {pA4, 1, 0, 0, 297, 210},
        {pA3, 0, 0, 0, 297, 420},      {pB4, 0, 0, 0, 250, 354},
        {pB5, 0, 0, 0, 182, 257},      {pB5, 1, 0, 0, 257, 182},
        {pCustom, 1, 100, 150, 100, 150},  // custom paper stays upright
        {pCustom, 0, 210, 148, 210, 148},  // A4 folded in half
    };
    auto list = MakeList(SampleRows());
    for (const Case& c : cases) {
        TPaperSetup paper;
        paper.PaperType = c.type;
        paper.Orientation = c.orientation;
        paper.PaperWidthMM = c.width;
        paper.PaperHeightMM = c.height;
        const QSizeF size = PaperSizeMM(paper);
        EXPECT_EQ(size, QSizeF(c.pageWidth, c.pageHeight)) << c.type << "/" << c.orientation;
        // The page is printed on that paper.
        auto device = NewPdfPrinter(dir.filePath(QStringLiteral("paper.pdf")));
        auto printer = std::make_shared<TDevicePrinter>(device.get());
        // The setup has to be in place before BeginDoc, which opens the first page.
        printer->SetPageSetup(paper);
        ASSERT_EQ(printer->BeginDoc(), S_OK);
        TPaperRect text{20, 20, 60, 30};
        printer->GetPaper()->DrawTextMM(QStringLiteral("纸"), text, 0);
        printer->EndDoc();
        // The device is let go before the file is read back from the path it printed to; the next
        // case uses that path again.
        device.reset();
        const QSizeF printed = PdfPageSizeMM(dir.filePath(QStringLiteral("paper.pdf")));
        // PDF measures pages in points of about 0.35 mm, so rounding moves a side slightly; 0.6 mm
        // allows for that and still tells the papers apart.
        EXPECT_NEAR(printed.width(), c.pageWidth, 0.6) << c.type << "/" << c.orientation;
        EXPECT_NEAR(printed.height(), c.pageHeight, 0.6) << c.type << "/" << c.orientation;
    }
}
