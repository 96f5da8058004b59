// The CRM book with the general and the fee request and the fund vouchers in
// the program, the approval flow registered, a capital account, and two
// users with link men: the administrator (赵销售) and "li" (钱信管, the
// request kinds' rights at both sale places), "li" logged in by a program
// of his own on the same file. Flows are designed and answered through the
// real dialogs; the flow dialog's link-man picker answers the link men the
// test names.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "core/Program.h"
#include "crm/CrmBookFixture.h"
#include "crm/FmCommRequest.h"
#include "crm/FmFeesRequest.h"
#include "crm/RequestKinds.h"
#include "crm/RequestRegistration.h"
#include "data/ApprovalProcess.h"
#include "data/FmDesignFlow.h"
#include "data/FmReqReplyInFlow.h"
#include "data/RvFlowElementFactory.h"
#include "data/SqliteDataConn.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/HostsRegistration.h"
#include "hosts/LimitedUser.h"
#include "product/TavRegisterFolders.h"
#include "sales/SalesRegistration.h"
#include "sales/PreReceivedRegistration.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

inline const QUuid kRepairHeadingIID{QStringLiteral("{0DA2A22A-3416-4CFA-A15A-7AD30AF56B47}")};  // 主机维修费

class RequestFixture : public CrmBookFixture {
protected:
    QUuid account = NewGUID(), provider = NewGUID(), model = NewGUID(), bank = NewGUID();
    Ref<TTavAccountBookElement> liBook;
    QList<QUuid> picks;

    void SetUp() override
    {
        RegisterApprovalFlow();
        RegisterHosts();
        RegisterSales();
        RegisterPreReceived();
        RegisterRequests();
        CrmBookFixture::SetUp();
        if (HasFatalFailure())
            return;
        Insert("ECapitalAccount", {{"IID", G(account)}, {"CapitalAccountName", T("基本户")}});
        Insert("EProvider", {{"IID", G(provider)}, {"ProviderName", T("山推厂")}});
        Insert("EModel", {{"IID", G(model)}, {"ModelName", T("SD16")}});
        Insert("EBank", {{"IID", G(bank)}, {"ShortName", T("建行")}, {"FullName", T("建设银行")}, {"Financing_Channe", T("建行按揭")}});
        const QList<std::pair<QUuid, int>> rights{{TavKinds::CommRequest, 0xFF},
                                                  {TavKinds::FeesRequest, 0xFF},
                                                  {TCommRequestElement::FlowRightIID, 0xFF},
                                                  {TFeesRequestElement::FlowRightIID, 0xFF},
                                                  {TavKinds::CommJournalAccount, 0xFF},
                                                  {TavKinds::HostJournalAccount, 0xFF},
                                                  {TavKinds::HostToCustRequest, 0xFF},
                                                  {THostToCustRequestElement::FlowRightIID, 0xFF}};
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("li"), rights, {beijing, shanghai}), S_OK);
        Exec(QStringLiteral("update Audit set LinkMan_IID=%1 where UserName='Administrator'").arg(G(sales)));
        Exec(QStringLiteral("update Audit set LinkMan_IID=%1 where UserName='li'").arg(G(credit)));
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        liBook = std::make_shared<TTavAccountBookElement>();
        liBook->SetDataConn(TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav")))));
        Ref<IAccountElement> li;
        ASSERT_EQ(liBook->LoginUser(QStringLiteral("li"), QStringLiteral("pw"), li), S_OK);
        liBook->Login(li, nullptr);
        // The program's picker answers the bank from the bank register and
        // the link men the test names from any other.
        TTindarelProgam::SetElementPicker([this](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                                 const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) {
            elements = std::make_shared<TInterfaceList>();
            if (auto folder = query<IUniqueObject>(source); folder && folder->GetIID() == TavRegisters::Banks) {
                elements->Add(book->GetBank(bank));
                return HResult(S_OK);
            }
            for (const QUuid& id : picks)
                elements->Add(book->GetLinkMan(id));
            return HResult(S_OK);
        });
    }
    void TearDown() override
    {
        TTindarelProgam::SetElementPicker(nullptr);
        RegisterRvElementFactory(nullptr);
        if (liBook)
            liBook->UnLoad();
        liBook.reset();
        CrmBookFixture::TearDown();
    }

    // A host received into storage at 北京总店 (saved as the receipt's form saves it).
    QUuid Receive(const QString& serial)
    {
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(book);
        receipt->InitNew();
        receipt->SetSN(QStringLiteral("R-") + serial);
        auto& r = receipt->Record();
        r.Provider_IID = provider;
        r.Host_model_IID = model;
        r.Host_serial_number = serial;
        r.SalePlace_IID = beijing;
        r.Location = QStringLiteral("北京总店");
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return r.Host_IID;
    }

    // ---- Requests as their forms save them ----
    // A new request of kind T in the book, a draft numbered `serial`.
    template <class T>
    std::shared_ptr<T> NewRequest(const QString& serial)
    {
        auto request = std::make_shared<T>();
        request->SetAccountBook(book);
        request->InitNew();
        request->SetIID(NewGUID());
        request->SetSN(serial);
        request->SetStatus(0);
        return request;
    }
    std::shared_ptr<TAdvCommRequestElement> NewComm(const QString& serial = QStringLiteral("SQ-1"))
    {
        auto request = NewRequest<TAdvCommRequestElement>(serial);
        auto& r = request->Record();
        r.SalePlace_IID = beijing;
        r.Employee_IID = sales;
        r.EmployeeName = QStringLiteral("赵销售");
        r.Catalog = QStringLiteral("出差");
        r.ReqTitle = QStringLiteral("去上海");
        r.ReqDesc = QStringLiteral("拜访客户三天");
        return request;
    }
    std::shared_ptr<TAdvFeesRequestElement> NewFees(const QString& serial = QStringLiteral("BX-1"))
    {
        auto request = NewRequest<TAdvFeesRequestElement>(serial);
        auto& r = request->Record();
        r.SalePlace_IID = beijing;
        r.Employee_IID = sales;
        r.EmployeeName = QStringLiteral("赵销售");
        r.Catalog = QStringLiteral("差旅费");
        r.FeeDesc = QStringLiteral("上海出差");
        r.FeeSetXML = QStringLiteral("<FeeSet><FeeRow IID=\"%1\" AccountHeadingIID=\"%2\" Number=\"2\" Amount=\"150\" Comments=\"\"/></FeeSet>")
                          .arg(GUIDToString(NewGUID()), GUIDToString(kRepairHeadingIID));
        r.FeeAmount = Currency::FromInt(150);
        r.FeeCount = 2;
        r.FeeLineCnt = 1;
        return request;
    }
    template <class T>
    std::shared_ptr<T> Saved(std::shared_ptr<T> request)
    {
        EXPECT_EQ(request->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
        return request;
    }
    // The flow of the request stored as approved (the state the handlers' replies leave).
    void Approve(TRaveltoRequest& request)
    {
        Insert("CFlow", {{"IID", G(NewGUID())}, {"VIID", G(request.GetIID())}, {"VtypeIID", G(request.GetTypeIID())},
                         {"StepIID", G(FlowStepStatus::Approved)}});
    }

    // "确定" on a form; a form that stays open fails the test with its balloon and is closed.
    template <class TForm>
    static void Confirm(TForm* form)
    {
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        if (form->isVisible()) {
            ADD_FAILURE() << "the form stayed open: " << form->LastCheckTitle().toStdString() << " / "
                          << form->LastCheckText().toStdString();
            form->reject();
        }
    }

    // ---- The flow through the dialogs ----
    int SubmitThroughDialog(TRaveltoRequest& request, const QList<QUuid>& handlers)
    {
        picks = handlers;
        WhenModal<TFmDesignFlow>([](TFmDesignFlow* form) {
            QTest::mouseClick(form->Button(QStringLiteral("插入审批人")), Qt::LeftButton);
            SaveScreenshot(*form, QStringLiteral("RequestFlowDesign.png"));
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        });
        return request.SubmitCommand();
    }
    // Agrees (page 0) through the reply dialog.
    int AgreeThroughDialog(TRaveltoRequest& request, const QString& comment)
    {
        WhenModal<TFmReqReplyInFlow>([comment](TFmReqReplyInFlow* form) {
            form->Pages()->setCurrentIndex(0);
            form->Comments(0)->setFocus();
            TypeText(form->Comments(0), comment);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        });
        return request.HandleRequest();
    }
    template <class TConvert, class T>
    std::shared_ptr<T> ReadAs(const QUuid& iid, const Ref<IInterface>& on)
    {
        TConvert convert(on);
        return std::dynamic_pointer_cast<T>(convert.CreateVoucher(iid));
    }
    int Rows(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return Value(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }
};
