// The page-setup dialog "页面设置": the paper (A3, A4, B4, B5 or a custom
// size in centimetres, with folding a sheet to a half or a third of its
// height), the orientation and the four margins in centimetres, and whether
// the choice becomes the user's default. It reads a paper record and hands
// it back; the program stores the default.
#pragma once

#include <QDialog>

#include "core/PrintInterfaces.h"

class QAction;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QToolButton;
class TMapsEdit;
class TMoneyEdit;

class TFmCommPageSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFmCommPageSetup(QWidget* parent = nullptr);

    // Shows the record in the controls.
    void LoadPageSetup(const TPaperSetup& setup);
    // Reads the controls back into the record (AsDefault is not written).
    void SavePageSetup(TPaperSetup& setup) const;
    // Selects the list item of a paper type (custom for types not listed):
    // a listed paper shows its size and locks the size edits, custom paper
    // unlocks them.
    void SelectPaper(int paperType);
    bool IsAsDefault() const;

    // Shows the dialog on the record: 1 cancelled (record unchanged); 0 the
    // record read back, and stored as the user's default
    // (IProgram::SavePrintPaper) when "设为系统默认值" was checked.
    static HResult Execute(QWidget* parent, TPaperSetup& setup);

    // "0.## 厘米" for a length in mm.
    static QString FormatCentimetres(int mm);
    // A size text in mm: the number before "厘米", or a bare number read as
    // centimetres; 0 when there is no number.
    static int ParseCentimetres(const QString& text);
    // OK: custom paper needs a width and a height of at least 1 cm; a
    // balloon at the size that is missing or too small keeps the dialog open.
    void CheckAndAccept();

private:
    void BuildPaperArea();
    void BuildMarginArea();
    void BuildButtonArea();
    void BuildActions();
    // Custom paper of the current width and 1/`parts` of the current height.
    void FoldPaper(int parts);
    int ItemPaperType(int index) const;

    QComboBox* EPageSize = nullptr;
    TMapsEdit* EPaperWidth = nullptr;
    TMapsEdit* EPaperHight = nullptr;
    QToolButton* BtTool1 = nullptr;
    QToolButton* BtTool2 = nullptr;
    QRadioButton* EPortrait = nullptr;
    QRadioButton* ELandscape = nullptr;
    TMoneyEdit* EMarginTop = nullptr;
    TMoneyEdit* EMarginBottom = nullptr;
    TMoneyEdit* EMarginLeft = nullptr;
    TMoneyEdit* EMarginRight = nullptr;
    QCheckBox* EAsDefault = nullptr;
    QAction* AcDiv2 = nullptr;
    QAction* AcDiv3 = nullptr;
    QAction* AcPaperA4 = nullptr;
    QAction* AcPaperA3 = nullptr;
};
