// A real book with three users whose link men handle requests of the test
// kind: each user logged in by a program of his own, requests saved, flows
// designed and answered through the real dialogs, and the rows of CFlow,
// LFlowLog and LReqReplyLog read back.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include "data/ApprovalProcess.h"
#include "data/FmDesignFlow.h"
#include "data/FmReqReplyInFlow.h"
#include "data/RvFlowElementFactory.h"
#include "data/SQLVoucherOP.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"
#include "support/TestRequestKind.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"
#include "support/FixtureWrites.h"

inline const QUuid kLiMan{QStringLiteral("{6B1D2F10-0A1B-4C2D-8E3F-101112131415}")};
inline const QUuid kZhangMan{QStringLiteral("{6B1D2F10-0A1B-4C2D-8E3F-202122232425}")};
inline const QUuid kWangMan{QStringLiteral("{6B1D2F10-0A1B-4C2D-8E3F-303132333435}")};

// One row of LFlowLog as Turns reads it. A completed value of 0 marks a turn that is still open,
// which is what Open counts.
struct TTurn {
    QUuid iid, linkMan;
    int completed = 0, handling = 0;
    QString title;
};

class ApprovalFlowFixture : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        RegisterApprovalFlow();
        file = dir.filePath(QStringLiteral("flow.tav"));
        conn = NewTestDocBook(file, program->bookType);
        ASSERT_TRUE(conn);
        linkMen = std::make_shared<TTestLinkManList>();
        linkMen->items->Add(std::make_shared<TTestLinkMan>(kLiMan, QStringLiteral("李四"), QStringLiteral("业务部")));
        linkMen->items->Add(std::make_shared<TTestLinkMan>(kZhangMan, QStringLiteral("张三")));
        linkMen->items->Add(std::make_shared<TTestLinkMan>(kWangMan, QStringLiteral("王五"), QStringLiteral("财务部")));
        // Only li and wang are added. The link man update and the login below rely on the new book
        // already holding a user zhang with the password "pw".
        AddUser(QStringLiteral("li"));
        AddUser(QStringLiteral("wang"));
        SetLinkMan(QStringLiteral("zhang"), kZhangMan);
        SetLinkMan(QStringLiteral("li"), kLiMan);
        SetLinkMan(QStringLiteral("wang"), kWangMan);
        // zhang and li are logged in for all tests; a test that needs wang calls LogIn itself.
        zhang = LogIn(QStringLiteral("zhang"));
        li = LogIn(QStringLiteral("li"));
        ASSERT_TRUE(zhang && li);
        // Takes the place of the picking dialog. A source other than the fixture's link men gets
        // S_FALSE and leaves the output alone; otherwise the ids in picks are resolved through
        // zhang's book, in their order.
        TTindarelProgam::SetElementPicker([this](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                                 const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
            if (source != linkMen)
                return HResult(S_FALSE);
            elements = std::make_shared<TInterfaceList>();
            for (const QUuid& id : picks)
                elements->Add(zhang->GetLinkMan(id));
            return HResult(S_OK);
        });
    }
    void TearDown() override
    {
        // The picker is static and holds this fixture's address, so it must be taken off before
        // the fixture goes away.
        TTindarelProgam::SetElementPicker(nullptr);
        RegisterRvElementFactory(nullptr);
        // Books are unloaded while they are still referenced; dropping the list alone would not
        // release zhang and li, which have members of their own.
        for (auto& b : books)
            b->UnLoad();
        books.clear();
        zhang.reset();
        li.reset();
        conn.reset();
        ProgramFixture::TearDown();
    }

    void AddUser(const QString& name)
    {
        // The password is stored as the MD5 of "pw", the text LogIn sends for whichever user it is
        // given.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"), {QStringLiteral("UserName"), QStringLiteral("MD5PassWrd"), QStringLiteral("Status")},
                      {conn->QuotedStr(name), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))), QStringLiteral("0")})),
                  S_OK);
    }
    void SetLinkMan(const QString& name, const QUuid& man)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set LinkMan_IID=%1 where UserName=%2")
                                             .arg(conn->GuidToSql(man), conn->QuotedStr(name))),
                  S_OK);
    }
    // The user logged in by a program of its own on the book file.
    Ref<TTestReqBook> LogIn(const QString& name, quint32 rights = kAllDocRights)
    {
        // Each login opens a connection of its own on the same file, so one user's book sees
        // another's work only once it has been written there. Rights and link men are set before
        // the login.
        auto own = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file));
        auto book = std::make_shared<TTestReqBook>();
        book->userRights = {{kTestDocKind, rights}};
        book->linkMen = linkMen;
        book->SetDataConn(own);
        Ref<IAccountElement> account;
        // A failed login gives null and the book is not listed. SetUp checks for this; tests that
        // log in others have to do so themselves.
        if (book->LoginUser(name, QStringLiteral("pw"), account) != S_OK)
            return nullptr;
        book->Login(account, nullptr);
        books << book;
        return book;
    }
    Ref<TTestRequest> NewRequest(const Ref<TTestReqBook>& book, const QString& serial = QStringLiteral("REQ-1"))
    {
        auto request = std::make_shared<TTestRequest>();
        request->SetAccountBook(book);
        request->InitNew();
        request->SetStatus(VoucherStatus::Posted);
        request->Prem().SN = serial;
        request->form = std::make_shared<TTestDocForm>();
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that has one to return.
        EXPECT_EQ(request->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return request;
    }
    // The request as another user's program reads it.
    Ref<TTestRequest> ReadRequest(const QUuid& iid, const Ref<TTestReqBook>& book)
    {
        // A new object that knows nothing but the id and the book; Synchronize has to load the
        // rest, so no state is shared with the object that was saved.
        auto request = std::make_shared<TTestRequest>();
        request->SetAccountBook(book);
        request->SetIID(iid);
        EXPECT_EQ(query<ISynchronizationAble>(request)->Synchronize(0, nullptr), S_OK);
        return request;
    }
    // Designs a flow of the picked link men through the dialog.
    int SubmitThroughDialog(const Ref<TTestRequest>& request, const QList<QUuid>& handlers)
    {
        // The picker reads this list when the insert button is clicked, so it is set before the
        // dialog opens.
        picks = handlers;
        // The answer is arranged first, because SubmitCommand does not return until the dialog is
        // closed.
        WhenModal<TFmDesignFlow>([](TFmDesignFlow* form) {
            QTest::mouseClick(form->Button(QStringLiteral("插入审批人")), Qt::LeftButton);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        });
        return request->SubmitCommand();
    }
    // Answers the reply dialog on a page with a comment typed as a user would.
    int ReplyThroughDialog(const Ref<TTestRequest>& request, int page, const QString& comment,
                           const QString& screenshot = QString())
    {
        // The page is chosen before its comment field gets the focus, so that the typed text lands
        // there. The picture is taken before OK closes the form.
        WhenModal<TFmReqReplyInFlow>([page, comment, screenshot](TFmReqReplyInFlow* form) {
            form->Pages()->setCurrentIndex(page);
            form->Comments(page)->setFocus();
            TypeText(form->Comments(page), comment);
            if (!screenshot.isEmpty())
                SaveScreenshot(*form, screenshot);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        });
        return request->HandleRequest();
    }
    QList<TTurn> Turns(const QUuid& request)
    {
        QList<TTurn> turns;
        QStringList rows;
        // Rows come in the order they were inserted. In SQL a null in one of the joined columns
        // would make the whole text null.
        conn->ReadIntoList(QStringLiteral("select IID || '|' || LinkManIID || '|' || Completed || '|' || HandlingStatus "
                                          "|| '|' || ReqTitle from LFlowLog where VIID=%1 order by rowid")
                               .arg(conn->GuidToSql(request)),
                           rows);
        for (const QString& row : rows) {
            const QStringList f = row.split(QLatin1Char('|'));
            // The title is last and may itself contain bars, so the remaining parts are joined
            // again: after four fields, "a|b" is restored as one title.
            turns.append({QUuid(f[0]), QUuid(f[1]), f[2].toInt(), f[3].toInt(), f.mid(4).join(QLatin1Char('|'))});
        }
        return turns;
    }
    QUuid StepOf(const QUuid& request)
    {
        return QUuid(conn->QueryValue(QStringLiteral("select StepIID from CFlow where VIID=") + conn->GuidToSql(request))
                         .toString());
    }
    qlonglong Count(const QString& sql) { return conn->QueryValue(sql).toLongLong(); }
    qlonglong Replies(const QUuid& request)
    {
        return Count(QStringLiteral("select count(*) from LReqReplyLog where VIID=") + conn->GuidToSql(request));
    }
    QList<QUuid> StepIIDs(const QUuid& request)
    {
        // The steps are read through zhang's book. A request without a process gives an empty
        // list.
        auto process = zhang->GetApprovalProcess(request);
        QList<QUuid> ids;
        for (int i = 0; process && i < process->GetSteps()->Count(); ++i)
            ids << query<IFlowRow>(process->GetSteps()->Get(i))->GetIID();
        return ids;
    }
    static int Open(const QList<TTurn>& turns)
    {
        return int(std::count_if(turns.begin(), turns.end(), [](const TTurn& t) { return t.completed == 0; }));
    }
    static bool Unique(const QList<TTurn>& turns)
    {
        // The set drops repeated ids, so the sizes agree only if no two turns share one. An empty
        // list counts as unique.
        QSet<QUuid> ids;
        for (const auto& t : turns)
            ids.insert(t.iid);
        return ids.size() == turns.size();
    }

    QString file;
    Ref<TSqliteDataConn> conn;
    Ref<TTestLinkManList> linkMen;
    Ref<TTestReqBook> zhang, li;
    // Holds the books LogIn has opened, including zhang and li, so that TearDown can unload them.
    QList<Ref<TTestReqBook>> books;
    QList<QUuid> picks;
};
