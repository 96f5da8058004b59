// The edit form of the price adjustment (主机结算调价单): date and number, the
// host (in stock), the amount, the price heading whose direction shows the
// page of price items to lower ("扣除对应主机结算合同价格项目") or the one to
// raise ("增加主机结算合同价格项目"), the reason and comments. OK requires the
// number, the host, an amount above 0, a heading and a price item.
#pragma once

#include "hosts/ProviderForm.h"
#include "hosts/ProviderFormIntf.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QPlainTextEdit;
class QStackedWidget;
class THostFactorExtPriceElement;
class TMoneyEdit;

class TFmHostFactorExtPrice : public TProviderForm {
    Q_OBJECT
public:
    static const QUuid FormIID;
    // The pages of price items.
    enum { PageDefault = 0, PageUp = 1 };

    explicit TFmHostFactorExtPrice(QWidget* parent);
    ~TFmHostFactorExtPrice() override;

    Ref<IEditUI> EditUI() { return std::make_shared<TProviderFormIntf<TFmHostFactorExtPrice>>(this); }

    // E_FAIL for an element that is no adjustment. A new one (null IID) is
    // reset; "自动编号" draws its number and "保持上一次时间" keeps its date.
    HResult ReadFromElement(const Ref<IInterface>& element);
    HResult WriteToElement(const Ref<IInterface>& element);
    // Edit mode (a draft): the host and number fixed, OK shows "修改".
    int EditModal();
    int NewModal();

    bool CheckFields() override;
    bool CheckHost();
    void VerifyHost() override;
    // Takes the heading chosen in the box and shows the page of its direction.
    void HeadingChosen();

    TMoneyEdit* AmountBox() const { return amount_; }
    TRegisterChoiceBox* HeadingBox() const { return heading_; }
    QStackedWidget* ItemPages() const { return itemPages_; }
    QButtonGroup* LowerItems() const { return lower_; }
    QButtonGroup* RaiseItems() const { return raise_; }
    QPlainTextEdit* SummaryBox() const { return summary_; }
    // The continue box's flags: "自动编号", "保持上一次时间".
    QAction* AutoNumberFlag() const { return autoNumber_; }
    QAction* KeepDateFlag() const { return keepDate_; }

protected:
    void ProposeNumber() override;
    void ShowHoldMenu() override;

private:
    void BuildPriceArea();
    void BuildFlags();
    void FillChoices();
    // Where the headings come from, for a book that has none yet.
    static QString NoHeadingsText();
    void SetMode(bool editing);

    std::shared_ptr<THostFactorExtPriceElement> adjustment_;
    QUuid hostIID_;
    bool editing_ = false;
    TMoneyEdit* amount_ = nullptr;
    TRegisterChoiceBox* heading_ = nullptr;
    QPushButton* summaryButton_ = nullptr;
    QPlainTextEdit* summary_ = nullptr;
    QStackedWidget* itemPages_ = nullptr;
    QButtonGroup* lower_ = nullptr;
    QButtonGroup* raise_ = nullptr;
    QPlainTextEdit* comments_ = nullptr;
    QList<QAction*> flags_;
    QAction* autoNumber_ = nullptr;
    QAction* keepDate_ = nullptr;
};
