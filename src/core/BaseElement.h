// The framework's bases of what a user works with: a basic-data record
// (TBaseElement), a business document (TVoucher) and an HTML text shown as a
// page (TDynHtmlPageElement). They know nothing of SQL; the data layer adds
// reading and writing.
#pragma once

#include "core/AggregateParentUniqueElement.h"
#include "core/CellSetInterfaces.h"
#include "core/OrvikDataView.h"
#include "core/Pinyin.h"
#include "core/UniqueElement.h"

// A basic-data record as pickers see it: status -1 means disabled.
class IBaseElement : public virtual IInterface {
public:
    virtual int GetStatus() = 0;
};

class TBaseElement : public TAggregateParentUniqueElement, public virtual IFilterObject, public virtual IBaseElement {
public:
    virtual QString GetCaption() { return QString(); }
    virtual QString GetHint() { return QString(); }
    // The text that text filters search.
    virtual QString GetSearchText() { return QString(); }
    // The search text (or its pinyin initials, worked out once) contains the
    // sub-text, letter case ignored; an empty sub-text always matches.
    bool MatchText(const QString& text) override;
    bool Match(const Ref<IInterface>& filter) override { return false; }
    virtual int GetExtraInt() { return 0; }
    virtual void Changed() {}
    virtual QString GetDisplayCaption() { return GetCaption(); }

    int GetStatus() override { return prem_.Status; }
    void SetStatus(int status) { prem_.Status = status; }
    QDateTime GetEstablishTime() const { return prem_.EstablishTime; }
    void Assign(TBaseElement& destination) const;
    TOrvikDataView::TPathBaseElementPrem& Prem() { return prem_; }
    // The pinyin initials of the search text, worked out once.
    QString GetSearchInitials();
    QString GetSearchInitialsNow() { return PinyinInitialsOf(GetSearchText()); }

protected:
    void IIDChanged() override { prem_.IID = GetIID(); }

private:
    TOrvikDataView::TPathBaseElementPrem prem_;
};

class TVoucher : public TAggregateParentUniqueElement {
public:
    // The serial number.
    virtual QString GetCaption() { return prem_.SN; }
    // Serial number, line break, date in the short date format.
    virtual QString GetHint();
    // A new document: no serial, today without time, status 0.
    virtual void InitNew();
    virtual int GetExtraInt1() { return 0; }
    virtual int GetExtraInt2() { return 0; }

    void SetStatus(int status) { prem_.Status = status; }
    QString GetComments() const { return prem_.Comments; }
    // Copies identity, comments, establish time, serial, date and status.
    void Assign(TVoucher& destination) const;
    void Initialize() { InitNew(); }
    TOrvikDataView::TVoucherPrem& Prem() { return prem_; }

protected:
    void IIDChanged() override { prem_.IID = GetIID(); }

private:
    TOrvikDataView::TVoucherPrem prem_;
};

// An HTML text shown as a web page.
class TDynHtmlPageElement : public TUniqueElement, public virtual IElement, public virtual IViewElement {
public:
    explicit TDynHtmlPageElement(const QString& html);
    QString GetCaption() override { return QStringLiteral("网页"); }
    QString GetHint() override { return QStringLiteral("网页"); }
    QString GetTypeName() override { return QStringLiteral("网页"); }
    int GetViewKind() override { return ViewKindWebPage; }
    void GetViewData(QVariant& data) override { data = html_; }
    virtual QUuid GetTypeIID() { return QUuid(); }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    QString html_;
};
