// The frames of the plans' entry forms. TCrmPagedForm: the pages under flat
// page buttons with the entry's date beside them, the plan's account book
// and customer, and the pick among the customer's contact people.
// TCrmTraceForm, the contact form of an intention plan and the check form of
// a host check plan: the kind's page and "终止处理"; on the first page our
// people (a list filled from the link-man register, "拜访人+" adding the
// plan's representative, which is the first of them), an optional next
// date shown while its box is ticked and the explanation; on the second
// page the explanation of the ending. The kind builds its pages with these
// parts and gives the entry of the active page back.
#pragma once

#include <utility>

#include <QList>

#include "hosts/ProviderForm.h"
#include "product/TavDataViewCrm.h"

class ICustElement;
class QCheckBox;
class QGridLayout;
class QPlainTextEdit;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class TElmentListEdit;

class TCrmPagedForm : public TProviderForm {
    Q_OBJECT
public:
    TCrmPagedForm(QWidget* parent, const QString& caption);

    void SetAccountBook(const Ref<IInterface>& book) { book_ = book; }
    void SetCust(const Ref<ICustElement>& cust) { cust_ = cust; }
    void ShowPage(int page);
    int Page() const;

    QToolButton* PageButton(int page) const { return pageButtons_.value(page); }
    QDateEdit* ContactDateBox() const { return contactDate_; }

protected:
    void ProposeNumber() override {}
    void ShowHoldMenu() override {}
    // The captioned pages under their buttons, the entry's date (`dateLabel`)
    // beside them, and the form finished; the last step of the kind's build.
    void BuildPages(const QList<std::pair<QString, QWidget*>>& pages, const QString& dateLabel);
    QStackedWidget* Pages() const { return pages_; }
    Ref<IInterface> Book() const { return book_; }
    QDateTime ContactDay() const;
    // "客户人员+": one of the contact people of the customer's relationship
    // plan; the name of the one picked goes into `box`.
    void PickCustLinkMan(QLineEdit* box);

private:
    Ref<IInterface> book_;
    Ref<ICustElement> cust_;
    QStackedWidget* pages_ = nullptr;
    QList<QToolButton*> pageButtons_;
    QDateEdit* contactDate_ = nullptr;
};

class TCrmTraceForm : public TCrmPagedForm {
    Q_OBJECT
public:
    // `firstPage` captions the first page; `dateLabel` the entry's date.
    TCrmTraceForm(QWidget* parent, const QString& caption, const QString& firstPage, const QString& dateLabel);

    // The plan's representative for "拜访人+" (captioned with the plan's
    // name) and as the first of our people; without one the button is hidden.
    void SetRepresentative(const Ref<IInterface>& rep, const QString& name);
    // The entry's date and the next date.
    void SetDates(const QDate& day);
    // Our people picked from the link-man register, each once.
    void AddLinkMen();

    TElmentListEdit* LinkManList() const { return linkMen_; }
    QPlainTextEdit* InfoBox() const { return info_; }
    QPlainTextEdit* EndInfoBox() const { return endInfo_; }
    QCheckBox* NextBox() const { return next_; }
    QToolButton* EndPageButton() const { return PageButton(1); }
    QPushButton* RepresentativeButton() const { return repButton_; }

protected:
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
        e.TraceStatus = TraceStatusCode::Stopped;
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
    QString EndInfoText() const;

private:
    Ref<IInterface> rep_;
    QString firstCaption_, dateLabel_;
    QDateEdit* nextDate_ = nullptr;
    TElmentListEdit* linkMen_ = nullptr;
    QPushButton* repButton_ = nullptr;
    QCheckBox* next_ = nullptr;
    QPlainTextEdit *info_ = nullptr, *endInfo_ = nullptr;
};
