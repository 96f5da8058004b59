// The frame of the statement's print options beside the print preview: the
// title (default or own), the body font size with a sample, comments, page
// sums and the footer, and the button that would store them as the default
// of all agreements. It edits the options its agreement keeps; the preview
// loads and stores it through ISynchronizationAble.
#pragma once

#include <QWidget>

#include "core/FormAdapter.h"
#include "core/SynchronizeRoutines.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct TCustAgreementPrintOptions;

class TFrmCustAgreementPrintLayer : public QWidget {
    Q_OBJECT
public:
    // `options` belongs to the agreement, which owns the frame; `saveDefault`
    // is what "设为客户合同打印缺省值" runs after storing the controls.
    TFrmCustAgreementPrintLayer(TCustAgreementPrintOptions* options, std::function<void()> saveDefault,
                                QWidget* parent = nullptr);

    // 0 loads the controls from the options, 1 stores them; both answer 0;
    // any other kind answers 1 and does nothing.
    HResult Synchronize(int kind);

    QRadioButton* DefaultTitleButton() const { return defaultTitle_; }
    QRadioButton* OwnTitleButton() const { return ownTitle_; }
    QLineEdit* TitleBox() const { return title_; }
    QButtonGroup* FontSizes() const { return fontSizes_; }
    QLabel* Sample() const { return sample_; }
    QCheckBox* CommentsBox() const { return comments_; }
    QCheckBox* PageSumsBox() const { return pageSums_; }
    QCheckBox* FooterBox() const { return footer_; }
    QPushButton* DefaultButton() const { return default_; }

private:
    void ShowSample(int index);

    TCustAgreementPrintOptions* options_;
    std::function<void()> saveDefault_;
    QRadioButton* defaultTitle_ = nullptr;
    QRadioButton* ownTitle_ = nullptr;
    QLineEdit* title_ = nullptr;
    QButtonGroup* fontSizes_ = nullptr;
    QLabel* sample_ = nullptr;
    QCheckBox* comments_ = nullptr;
    QCheckBox* pageSums_ = nullptr;
    QCheckBox* footer_ = nullptr;
    QPushButton* default_ = nullptr;
};

// The frame as the synchronisation object the preview asks for.
class TFrmCustAgreementPrintLayerIntf : public TFormAdapter<TFrmCustAgreementPrintLayer>,
                                        public virtual ISynchronizationAble {
public:
    using TFormAdapter::TFormAdapter;
    HResult Synchronize(int kind, const Ref<IInterface>&) override
    {
        return ForwardOr(HResult(S_FALSE), &TFrmCustAgreementPrintLayer::Synchronize, kind);
    }
    int GetSyncState() override { return 1; }
    void SetSyncState(int) override {}
    bool IsChanged() override { return false; }
};
