// The host boxes of a host document form (the model picker and the serial
// number) and the host check they share: the host named by the boxes must
// be in the book. A serial number typed without a model is looked up among
// all hosts: one host fills in its model at once; otherwise the hosts whose
// number is the text (several) or contains it (none) are offered in the
// selection window, and the picked one fills in both boxes. The kinds differ
// only in the texts of their balloons.
#pragma once

#include <functional>

#include <QString>

#include "core/Interface.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class ICustElement;
class IHostElement;
class ITavAccountBookElement;

struct THostCheckTexts {
    // No model and no serial number: the balloon at the model box.
    QString NoModelTitle, NoModelText;
    // No serial number.
    QString NoSerialTitle, NoSerialText;
    // No such host: the title, and the text with "%1" the model and "%2" the number.
    QString NotFoundTitle, NotFoundFormat;
};

class THostLookupBoxes {
public:
    // `fail` shows a balloon (widget, title, text) and answers false.
    using TFail = std::function<bool(QWidget*, const QString&, const QString&)>;

    THostLookupBoxes(QComboBox* model, QLineEdit* serial, std::function<Ref<ITavAccountBookElement>()> book, TFail fail)
        : model_(model), serial_(serial), book_(std::move(book)), fail_(std::move(fail))
    {
    }

    // The host the boxes name, read again; none when the check failed (its
    // balloon shown). A serial number without a model is looked up first and
    // the host found put into the boxes: under a click of the verify button
    // (VerifyOn) it goes on through the check, elsewhere ("确定") none is
    // answered and the user confirms the host found; a number no host
    // carries is refused with the not-found balloon.
    Ref<IHostElement> Find(const THostCheckTexts& texts);
    // "验证该主机的合法性": a click on `button` runs `verify`, the form's host
    // check, so that one click checks the host a typed number names (the
    // click that left the number box is not spent on finding its model).
    void VerifyOn(QPushButton* button, std::function<void()> verify);
    // Fills the boxes from a host found by its serial number alone; the host
    // taken, none when there is none (`anyFound` false) or none was picked.
    Ref<IHostElement> SearchBySerial(const QString& serial, bool& anyFound);
    // The hosts the customer bought or received, offered in a list
    // captioned "<customer> 购车明细"; the one picked fills both boxes. None
    // when the customer has none or none was picked.
    Ref<IHostElement> PickCustomerHost(const Ref<ICustElement>& cust);
    // What the model picker takes: with a customer his hosts (as
    // PickCustomerHost, the model of the one picked), without one the model
    // register with `word` as the search word. None when nothing was picked.
    Ref<IInterface> PickModel(const Ref<ICustElement>& cust, const QString& word);
    // Puts the host's model and serial number into the boxes.
    void Show(const Ref<IHostElement>& host);
    // The texts of the agreement and price-adjustment forms: "必录项" and
    // "数据无效" "主机%1 %2  没有入库".
    static THostCheckTexts RequiredTexts();

private:
    QComboBox* model_;
    QLineEdit* serial_;
    std::function<Ref<ITavAccountBookElement>()> book_;
    TFail fail_;
    // Within a click of the verify button.
    bool verifying_ = false;
};
