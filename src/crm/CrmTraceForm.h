// The frame of the contact form of an intention plan and the check form of
// a host check plan: the first page and "终止处理" as flat page buttons
// above the pages, with the entry's date beside them; on the first page our
// people (a list filled from the link-man register, "拜访人+" adding the
// plan's representative, which is the first of them), an optional next
// date shown while its box is ticked and the explanation; on the second
// page the explanation of the ending. The kind builds its first page with
// these parts and gives the entry of the active page back.
#pragma once

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class QCheckBox;
class QGridLayout;
class QPlainTextEdit;
class QStackedWidget;
class QToolButton;
class TElmentListEdit;

class TCrmTraceForm : public TProviderForm {
    Q_OBJECT
public:
    // `firstPage` captions the first page; `dateLabel` the entry's date.
    TCrmTraceForm(QWidget* parent, const QString& caption, const QString& firstPage, const QString& dateLabel);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    // The plan's representative for "拜访人+" (captioned with the plan's
    // name) and as the first of our people; without one the button is hidden.
    void SetRepresentative(const Ref<IInterface>& rep, const QString& name);
    // The entry's date and the next date.
    void SetDates(const QDate& day);
    // Page 0 the kind's, 1 "终止处理".
    void ShowPage(int page);
    int Page() const;
    // Our people picked from the link-man register, each once.
    void AddLinkMen();

    TElmentListEdit* LinkManList() const { return linkMen_; }
    QPlainTextEdit* InfoBox() const { return info_; }
    QPlainTextEdit* EndInfoBox() const { return endInfo_; }
    QCheckBox* NextBox() const { return next_; }
    QDateEdit* ContactDateBox() const { return contactDate_; }
    QToolButton* EndPageButton() const { return endPage_; }
    QPushButton* RepresentativeButton() const { return repButton_; }

protected:
    void ProposeNumber() override {}
    void ShowHoldMenu() override {}
    // Puts the kind's first page and the ending page under the page
    // buttons and finishes the form; the last step of the kind's build.
    void BuildPages(QWidget* first);
    // Our people on `page` at `row`: "<addCaption>", "拜访人+" and the list.
    void BuildPeople(QWidget* page, QGridLayout* grid, int row, const QString& addCaption);
    // The next date's box (`caption`) and picker on `page` at `row`.
    void BuildNext(QWidget* page, QGridLayout* grid, int row, const QString& caption);
    // The explanation (`label`) on `page` at `row`.
    void BuildInfo(QWidget* page, QGridLayout* grid, int row, const QString& label);
    // The parts of an ending entry the two kinds share: the state 1, no
    // people, "终止", no next date, and the ending's explanation.
    template <class TEntry>
    void FillEndEntry(TEntry& e) const
    {
        const QDateTime day = ContactDay();
        e.TraceStatus = 1;
        e.LinkMansTxt.clear();
        e.LinkMansXml.clear();
        e.Cust_LinkMansTxt.clear();
        e.ContactType.clear();
        e.LinkMansCnt = 0;
        e.LinkMan_IID = QUuid();
        e.LinkMan_Name.clear();
        e.ContactDate = day;
        e.ContactResult = QStringLiteral("终止");
        e.bNextTrace = false;
        e.NextTraceDate = day;
        e.InfoTxt = EndInfoText();
    }
    // Our people, the next date and the explanation of the first page.
    void FillPeopleAndNext(TTavDataView::CRMLinkMen& men, TTavDataView::CRMNextTrace& next, QString& info) const;
    QDateTime ContactDay() const;
    QString EndInfoText() const;

private:
    Ref<IInterface> book_;
    Ref<IInterface> rep_;
    QString firstCaption_, dateLabel_;
    QStackedWidget* pages_ = nullptr;
    QToolButton *firstPage_ = nullptr, *endPage_ = nullptr;
    QDateEdit *contactDate_ = nullptr, *nextDate_ = nullptr;
    TElmentListEdit* linkMen_ = nullptr;
    QPushButton* repButton_ = nullptr;
    QCheckBox* next_ = nullptr;
    QPlainTextEdit *info_ = nullptr, *endInfo_ = nullptr;
};
