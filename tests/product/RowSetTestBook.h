// A real product book on a real SQLite file whose register look-ups answer
// from elements the test files, standing in for the model, account-heading
// and host-charge registers and the host object that are not in the program
// yet; and the money a test host was charged, paid and paid for, by date.
#pragma once

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "grid/CellSetRegistration.h"
#include "product/RowSetInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "support/ProgramFixture.h"
#include "support/TestBook.h"

// A register row held in memory: the IID is drawn anew in the constructor, so two models made with
// the same name and product still differ when looked up by IID.
class TTestModel : public TInterfacedObject, public virtual IModelElement {
public:
    TTestModel(const QString& name, const QString& product) : id_(NewGUID()), name_(name), product_(product) {}
    QUuid GetIID() override { return id_; }
    QString GetModelName() override { return name_; }
    QString GetProductName() override { return product_; }
    // Both list readers answer E_NOTIMPL and leave the caller's list untouched, so a test cannot
    // get dispositions or engine models from this element.
    HResult ReadDispositions(QStringList&) override { return E_NOTIMPL; }
    HResult ReadEngineModels(QStringList&) override { return E_NOTIMPL; }
    Ref<IProviderElement> GetProvider() override { return nullptr; }

private:
    QUuid id_;
    QString name_, product_;
};

class TTestHeading : public TInterfacedObject, public virtual IAccountHeadingElement {
public:
    explicit TTestHeading(const QString& name) : id_(NewGUID()), name_(name) {}
    QUuid GetIID() override { return id_; }
    QString GetHeadingName() override { return name_; }
    // The direction is fixed at false for each heading, so headings made here differ only by IID
    // and name.
    bool GetDirection() override { return false; }

private:
    QUuid id_;
    QString name_;
};

class TTestCharge : public TInterfacedObject, public virtual IHostChargeElement {
public:
    // The formula is kept as plain text and handed back as given; nothing here evaluates it or
    // checks it against the amount.
    TTestCharge(const QString& name, const QString& formula, Currency amount)
        : id_(NewGUID()), name_(name), formula_(formula), amount_(amount)
    {
    }
    QUuid GetIID() override { return id_; }
    QString GetChargeName() override { return name_; }
    QString GetFormula() override { return formula_; }
    Currency GetDefaultAmount() override { return amount_; }

private:
    QUuid id_;
    QString name_, formula_;
    Currency amount_;
};

// A host with dated price adjustments, payments and receipts; it counts the
// sums it is asked for.
class TTestHost : public TInterfacedObject, public virtual IHostElement, public virtual IElement {
public:
    // Receipts come in two kinds because the sums treat them differently: the received sums before
    // and within a period take both, the one after a date takes ReceiveHostPrice alone.
    enum Kind { Adjust, Pay, Receive, ReceiveHostPrice };
    struct Entry {
        Kind kind;
        QDateTime date;
        Currency amount;
    };

    TTestHost(const Ref<IModelElement>& model, const QString& serial, const QString& caption)
        : id_(NewGUID()), model_(model), serial_(serial), caption_(caption)
    {
    }
    QUuid GetIID() override { return id_; }
    QString GetCaption() override { return caption_; }
    Ref<IModelElement> GetModel() override { return model_; }
    QString GetSerialNumber() override { return serial_; }
    bool IsSameHost(const QUuid& model, const QString& serial) override
    {
        // The model is tested for null first, so a host without one matches nothing instead of
        // being dereferenced. Model and serial must both agree, and the serial is compared
        // exactly, case included.
        return model_ && model_->GetIID() == model && serial_ == serial;
    }

    // The three forms split the time line without gap or overlap: Before leaves out its date, In
    // takes both ends, After leaves out its date. With adjustments of 100 on day 1, 50 on day 10
    // and 20 on day 20, Before(10) gives 100, In(10, 20) gives 70 and After(20) gives 0, together
    // the full 170.
    Currency GetPriceAdjustBefore(const QDateTime& d) override { return Sum({Adjust}, QDateTime(), d, true); }
    Currency GetPriceAdjustIn(const QDateTime& a, const QDateTime& b) override { return Sum({Adjust}, a, b, false); }
    Currency GetPriceAdjustAfter(const QDateTime& d) override { return After({Adjust}, d); }
    Currency GetPaidAmountBefore(const QDateTime& d) override { return Sum({Pay}, QDateTime(), d, true); }
    Currency GetPaidAmountIn(const QDateTime& a, const QDateTime& b) override { return Sum({Pay}, a, b, false); }
    Currency GetPaidAmountAfter(const QDateTime& d) override { return After({Pay}, d); }
    Currency GetReceivedAmountBefore(const QDateTime& d) override
    {
        return Sum({Receive, ReceiveHostPrice}, QDateTime(), d, true);
    }
    Currency GetReceivedAmountIn(const QDateTime& a, const QDateTime& b) override
    {
        return Sum({Receive, ReceiveHostPrice}, a, b, false);
    }
    // A plain Receive entry dated after `d` is not counted here, so the received sums before,
    // within and after a period need not add up to all receipts.
    Currency GetReceivedHostPriceAfter(const QDateTime& d) override { return After({ReceiveHostPrice}, d); }

    // Filled directly by the test, in any order, since each sum scans the whole list.
    QList<Entry> entries;
    // Goes up by one for each sum, however many kinds it covers and even when no entry matches, so
    // a test can tell whether sums were computed again.
    int asked = 0;

private:
    // Before `to` (exclusive) when `before`, else from `from` to `to` inclusive.
    Currency Sum(QList<Kind> kinds, const QDateTime& from, const QDateTime& to, bool before)
    {
        ++asked;
        Currency sum;
        for (const Entry& e : entries)
            if (kinds.contains(e.kind) && (before ? e.date < to : (e.date >= from && e.date <= to)))
                sum += e.amount;
        return sum;
    }
    Currency After(QList<Kind> kinds, const QDateTime& after)
    {
        ++asked;
        Currency sum;
        for (const Entry& e : entries)
            if (kinds.contains(e.kind) && e.date > after)
                sum += e.amount;
        return sum;
    }

    QUuid id_;
    Ref<IModelElement> model_;
    QString serial_, caption_;
};

// The product book whose register look-ups answer the filed elements.
class TRowSetTestBook : public TTavAccountBookElement {
public:
    QList<Ref<IModelElement>> models;
    QList<Ref<IAccountHeadingElement>> headings;
    QList<Ref<IHostChargeElement>> charges;
    QList<Ref<TTestHost>> hosts;
    // Raised once by each look-up below, by IID or by name, before the search starts, so misses
    // count as well as hits.
    int lookups = 0;

    Ref<IModelElement> GetModel(const QUuid& id) override { return ById(models, id); }
    Ref<IModelElement> FindModelByName(const QString& name) override
    {
        ++lookups;
        for (const auto& m : models)
            if (m->GetModelName() == name)
                return m;
        return nullptr;
    }
    Ref<IAccountHeadingElement> GetAccountHeading(const QUuid& id) override { return ById(headings, id); }
    // Only the name is compared. Of two headings with the same name, the one filed first is
    // returned.
    Ref<IAccountHeadingElement> FindAccountHeadingByNameAndDirection(const QString& name) override
    {
        ++lookups;
        for (const auto& h : headings)
            if (h->GetHeadingName() == name)
                return h;
        return nullptr;
    }
    Ref<IHostChargeElement> GetHostCharge(const QUuid& id) override { return ById(charges, id); }
    Ref<IHostElement> GetHost(const QUuid& id) override { return ById(hosts, id); }
    Ref<IHostElement> FindHostByModelAndSerial(const QUuid& model, const QString& serial) override
    {
        ++lookups;
        for (const auto& h : hosts)
            if (h->IsSameHost(model, serial))
                return h;
        return nullptr;
    }

private:
    // Serves the four registers: E is deduced from the list, so the hosts, kept as TTestHost to
    // let tests reach their entries, come back as that type and convert to IHostElement in
    // GetHost. The first match wins and an unknown IID gives null. Elements are dereferenced
    // unchecked, so a null must not be filed in a list.
    template <class E>
    Ref<E> ById(const QList<Ref<E>>& list, const QUuid& id)
    {
        ++lookups;
        for (const auto& e : list)
            if (e->GetIID() == id)
                return e;
        return nullptr;
    }
};

// A fixture with a real SQLite product book made by the book creator.
class RowSetBookFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterCellSetOperations();
        QString error;
        conn = NewTestBook(dir.filePath(QStringLiteral("rowsets.tav")), QStringLiteral("secret"),
                           QStringLiteral("本公司"), &error);
        // A failed assertion leaves SetUp here, with `book` still null; the reset in TearDown
        // copes with that.
        ASSERT_TRUE(conn) << error.toStdString();
        book = std::make_shared<TRowSetTestBook>();
        book->SetDataConn(conn);
    }
    void TearDown() override
    {
        // The fixture lets go of its book before the base class tears down what SetUp built on.
        book.reset();
        ProgramFixture::TearDown();
    }
    // Saves a picture of `widget` under build/screenshots.
    static void SaveScreenshot(QWidget& widget, const QString& name)
    {
        // The folder lies beside the test executable. An existing one is fine for mkpath, and
        // `name` needs an image suffix such as .png, from which Qt picks the format.
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(widget.grab().save(folder + u'/' + name));
    }

    Ref<TSqliteDataConn> conn;
    Ref<TRowSetTestBook> book;
};
