// The report folders of the navigator and the parameter objects among their
// children. A folder builds its children each time it loads, only those the
// logged-in user's rights allow: the stock folder, the receivables and
// payables folder and the charge-detail folder. A parameter object asks for
// a value first (a sale place, a year) and then builds the report for it.
#pragma once

#include <optional>

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "data/DBSimpleFolder.h"

class IAccountElement;

class TReportFolder : public TDBSimpleFolder {
public:
    TReportFolder(const QUuid& iid, const QString& caption, const QString& hint);

    QString GetTitleText() override { return caption_; }
    QString GetHint() override { return hint_; }

protected:
    HResult BeginLoad() override;
    HResult DoLoad() override;
    virtual void AddChildren() = 0;
    void Add(const Ref<IInterface>& child);
    // The logged-in user's right check (false without a user).
    bool CheckRight(const QUuid& right, int operation);
    Ref<IAccountElement> Account();

private:
    QString caption_, hint_;
};

// "主机库存管理": the company, moved-out and one-sale-place stock lists and the
// stock chart for users who may see every sale place or hold "全公司", else
// the stock of the user's sale places for "本区域".
class THostStorageManager : public TReportFolder {
public:
    THostStorageManager();

protected:
    void AddChildren() override;
};

// "主机应收应付": the company's receivables lists and charts for "全公司" of
// the receivables right, else the local lists for its "本区域"; then the
// payables lists for "应付明细" of the payables right.
class TReceivePayAbleManager : public TReportFolder {
public:
    TReceivePayAbleManager();

protected:
    void AddChildren() override;
};

// "主机费用清单": the charge-detail lists of this week, this month, the prior
// month and this year, the year parameter and the list of all.
class THostChargeAgreementWithChildManager : public TReportFolder {
public:
    THostChargeAgreementWithChildManager();

protected:
    void AddChildren() override;
};

// What a parameter object is: an identity, texts, a link into its folder,
// an icon and its book.
class TReportParam : public TInterfacedObject,
                     public virtual IUniqueObject,
                     public virtual IElement,
                     public virtual IHrefElement,
                     public virtual IHrefIconElement,
                     public virtual IUIParamElement,
                     public virtual IAccountBookSyntax {
public:
    TReportParam(const QUuid& iid, const QUuid& folder, const QString& typeName, const QString& icon);

    QUuid GetIID() override { return iid_; }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return typeName_; }
    // "<folder>.FOLDERS[<iid>]".
    QString GetHref() override;
    QString GetIconUrl() override;
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

private:
    QUuid iid_, folder_;
    QString typeName_, icon_;
    std::weak_ptr<IInterface> book_;
};

// Asks for a sale place in the sale-place dialog, picking from the book's
// register; the chosen ISalePlaceElement, null when cancelled.
Ref<IInterface> AskSalePlace(const Ref<IInterface>& book);
// Asks for a year in the year dialog preset to the year of the date one year
// before now; nothing when cancelled.
std::optional<int> AskLastYear();

// A parameter object that asks for a year in the year dialog (preset to
// last year) and then builds its result for that year, bound to its book.
class TYearParam : public TReportParam {
public:
    using TReportParam::TReportParam;
    // 0 when a year was chosen, 1 when the dialog was cancelled.
    HResult Execute() override;
    // A new result for the chosen year; none before one is chosen.
    Ref<IInterface> GetResult() override;
    int Year() const { return year_; }

protected:
    virtual Ref<IInterface> MakeFor(int year) = 0;
    // Told of every result built.
    virtual void Built(const Ref<IInterface>& result) {}

private:
    int year_ = 0;
};

// A parameter object that asks for a sale place and then builds its result
// for it, bound to its book; the step "MANAGER" of a link finds the result
// it built last.
class TSalePlaceParam : public TReportParam, public virtual ISyntax {
public:
    using TReportParam::TReportParam;
    // 0 when a sale place was chosen, 1 when the dialog was cancelled (the
    // sale place chosen before stays).
    HResult Execute() override;
    Ref<IInterface> GetResult() override;
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    Ref<IInterface> GetSalePlace() const { return salePlace_; }

protected:
    virtual Ref<IInterface> MakeFor(const Ref<IInterface>& salePlace) = 0;

private:
    Ref<IInterface> salePlace_;
    Ref<IInterface> last_;
};

// "Ｘ网点主机库存清单": asks for a sale place, then gives its stock list.
class TWhatSalePlaceParamHostStorage : public TSalePlaceParam {
public:
    static const QUuid ParamIID;
    TWhatSalePlaceParamHostStorage();

    QString GetCaption() override { return QStringLiteral("Ｘ网点主机库存清单"); }

protected:
    Ref<IInterface> MakeFor(const Ref<IInterface>& salePlace) override;
};

// "X 年主机费用清单": asks for a year (preset to last year), then gives the
// charge-detail list of that year.
class TQueryDateRangeParamHostChargeWithChildAgreement : public TReportParam {
public:
    static const QUuid ParamIID;
    TQueryDateRangeParamHostChargeWithChildAgreement();

    QString GetCaption() override { return QStringLiteral("X 年主机费用清单"); }
    HResult Execute() override;
    Ref<IInterface> GetResult() override;

    const TDateRange& Range() const { return range_; }
    QString CaptionText() const { return captionText_; }

private:
    TDateRange range_;
    QString captionText_;
};
