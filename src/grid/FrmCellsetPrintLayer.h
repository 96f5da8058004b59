// The frame of a table's print options beside the print preview: default or
// own title, body font size with a sample, page totals, footer, and remarks
// printed after the table. It edits the options of its table's print
// operation; the preview loads and stores it through ISynchronizationAble.
#pragma once

#include <QWidget>

#include "core/FormAdapter.h"
#include "core/SynchronizeRoutines.h"
#include "grid/CellsetPrintOptions.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

class TFrmCellsetPrintLayer : public QWidget {
    Q_OBJECT
public:
    // `options` belongs to the table's print operation, which owns the frame.
    TFrmCellsetPrintLayer(TCellsetPrintOptions* options, QWidget* parent = nullptr);

    // 0 loads the controls from the options, 1 stores them; both answer 0;
    // any other kind answers 1 and does nothing.
    HResult Synchronize(int kind);
    // The font size chosen (0..4).
    int FontSizeChoice() const;

private:
    void BuildCaptionArea();
    void BuildFontArea();
    void BuildOptionArea();
    void ShowFontSample(int kind);

    TCellsetPrintOptions* options_;
    QRadioButton* EIsDefaultCaption = nullptr;
    QRadioButton* EIsCustCaption = nullptr;
    QLineEdit* EPrintCaption = nullptr;
    QButtonGroup* EGridFontSize = nullptr;
    QLabel* StaticText1 = nullptr;
    QCheckBox* EbPrintSumPerPage = nullptr;
    QCheckBox* EbPrintFoot = nullptr;
    QCheckBox* EbPrintExtComments = nullptr;
    QPlainTextEdit* EExtComments = nullptr;
};

// The frame as the synchronisation object the preview asks for.
class TFrmCellsetPrintLayerIntf : public TFormAdapter<TFrmCellsetPrintLayer>, public virtual ISynchronizationAble {
public:
    using TFormAdapter::TFormAdapter;
    HResult Synchronize(int kind, const Ref<IInterface>&) override
    {
        return ForwardOr(HResult(S_FALSE), &TFrmCellsetPrintLayer::Synchronize, kind);
    }
    int GetSyncState() override { return 1; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }
};
