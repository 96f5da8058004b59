// The mortgage book with the loan steps of the work-process register (their
// successors as the register stores them) and hosts sold on a financed pay
// style: each has its loan-step row at the first step, as the customer
// agreement writes it.
#pragma once

#include <QTest>

#include "core/CellSetInterfaces.h"
#include "core/NoPowerOp.h"
#include "core/SynchronizeRoutines.h"
#include "financing/FmHostLoanStepLog.h"
#include "financing/HostLoanStepLogElement.h"
#include "financing/LoanStepKanBans.h"
#include "financing/MortgageFixture.h"
#include "product/HostLoanStepElement.h"
#include "support/TestText.h"
#include "support/WhenModal.h"
#include "support/FixtureWrites.h"

class LoanStepFixture : public MortgageFixture {
protected:
    using S = THostLoanStepElement;
    const QUuid review = NewGUID();  // a step the loan-step logs do not know

    void SetUp() override
    {
        MortgageFixture::SetUp();
        if (HasFatalFailure())
            return;
        AddStep(S::FirstStep, QStringLiteral("已签合同"), {S::NotSentIncompleteStep, S::NotSentCompleteStep, review});
        AddStep(S::NotSentIncompleteStep, QStringLiteral("未送.资料不全"), {S::NotSentCompleteStep});
        AddStep(S::NotSentCompleteStep, QStringLiteral("未送.资料齐全"), {S::SentStep});
        AddStep(S::SentStep, QStringLiteral("已送"), {S::LoanedStep, S::NotSentIncompleteStep});
        AddStep(S::LoanedStep, QStringLiteral("已放"), {});
        AddStep(review, QStringLiteral("内部审核"), {S::NotSentCompleteStep});
    }

    void AddStep(const QUuid& id, const QString& name, const QList<QUuid>& next)
    {
        QString xml = QStringLiteral("<IIDList>");
        for (const QUuid& n : next)
            xml += QStringLiteral("<Row IID=\"%1\"/>").arg(GUIDToString(n));
        xml += QStringLiteral("</IIDList>");
        Insert(QStringLiteral("EWorkProcess"), {{"IID", conn->GuidToSql(id)},
                                                {"WorkProcessName", conn->QuotedStr(name)},
                                                {"NextAvableProcessXML", conn->QuotedStr(xml)}});
    }
    // A received host sold on credit: its loan-step row at the first step.
    QUuid SoldOnLoan(const QString& serial, const QUuid& place = QUuid())
    {
        const QUuid host = Receive(serial);
        Insert(QStringLiteral("CHostObject_LoanStep"),
               {{"Host_IID", conn->GuidToSql(host)},
                {"SalePlace_IID", conn->GuidToSql(place.isNull() ? salePlace : place)},
                {"Cust_IID", conn->GuidToSql(person)},
                {"BankName", conn->QuotedStr(QStringLiteral("工行"))},
                {"SaleStyle", conn->QuotedStr(QStringLiteral("按揭"))},
                {"WorkProcessIID", conn->GuidToSql(S::FirstStep)},
                {"WorkProcessVrDate", conn->DateTimeToSql(QDateTime(QDate(2024, 6, 1), QTime(0, 0)))}});
        return host;
    }
    std::shared_ptr<THostLoanStepElement> Row(const QUuid& host)
    {
        return std::dynamic_pointer_cast<THostLoanStepElement>(book->GetHostLoanStep(host));
    }
    QUuid StepOf(const QUuid& host) { return Row(host)->GetWorkProcessIID(); }

    template <class T, class... A>
    std::shared_ptr<T> Read(A&&... args)
    {
        auto list = std::make_shared<T>(std::forward<A>(args)...);
        list->SetAccountBook(book);
        EXPECT_EQ(list->GetReadAbleCollectionOP().Synchronize(0, nullptr), S_OK) << U(conn->GetLastError());
        return list;
    }
    template <class T>
    static Ref<IInterfaceList> Items(const std::shared_ptr<T>& list)
    {
        return query<ICollection>(std::static_pointer_cast<IAccountBookSyntax>(list))->GetItems();
    }
    template <class T>
    static Ref<IPriorityListItem> Line(const std::shared_ptr<T>& list, int row)
    {
        return query<IPriorityListItem>(Items(list)->Get(row));
    }
    // The line of the host, or none.
    template <class T>
    static Ref<IPriorityListItem> LineOf(const std::shared_ptr<T>& list, const QUuid& host)
    {
        auto items = Items(list);
        for (int i = 0; i < items->Count(); ++i)
            if (auto step = query<IHostLoanStepElement>(items->Get(i)); step && step->GetHostIID() == host)
                return query<IPriorityListItem>(items->Get(i));
        return nullptr;
    }

    // A log of the host for the step, saved as the kanban's action saves it
    // (a draft starting from the host's step as read now).
    std::shared_ptr<TAdVHostLoanStepLogElement> Log(const QUuid& host, const QUuid& step, const QDateTime& sent = QDateTime(),
                                                    const QDateTime& loaned = QDateTime())
    {
        auto log = std::make_shared<TAdVHostLoanStepLogElement>();
        log->SetAccountBook(book);
        log->InitNew();
        log->SetIID(NewGUID());
        log->SetSN(QStringLiteral("JD-%1").arg(++logs));
        log->SetStatus(VoucherStatus::Draft);
        log->SetHostIID(host);
        log->SetWorkProcessIID(step);
        log->SetDocToBankDate(sent);
        log->SetBankLoanDate(loaned);
        log->SetFromStepIID(StepOf(host));
        return log;
    }
    HResult Save(const std::shared_ptr<TAdVHostLoanStepLogElement>& log) { return log->GetSQLVoucherOP().Save(); }
    // Saved and posted.
    std::shared_ptr<TAdVHostLoanStepLogElement> Posted(const QUuid& host, const QUuid& step, const QDateTime& sent = QDateTime(),
                                                       const QDateTime& loaned = QDateTime())
    {
        auto log = Log(host, step, sent, loaned);
        EXPECT_EQ(Save(log), S_OK) << U(conn->GetLastError());
        // Made a second after the one before (logs of a test are made within a millisecond).
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostLoanStepLog set EstablishTime=%1 where IID=%2")
                                             .arg(conn->DateTimeToSql(QDateTime(QDate(2024, 6, 17), QTime(8, 0)).addSecs(logs)),
                                                  conn->GuidToSql(log->GetIID()))),
                  S_OK);
        EXPECT_EQ(query<IPostAble>(log)->Post(true), S_OK) << U(conn->GetLastError());
        return log;
    }
    static QDateTime Day(int y, int m, int d) { return QDate(y, m, d).startOfDay(); }
    int logs = 0;
};
