// The data-view records of the CRM plans (intention, debt collection, host
// check, relationship), of their contact logs and of a customer's link-man
// and rating logs, with the texts of their codes. Plans are documents, read
// by their declared tables (product/CrmKindTables.h). Log rows are read
// whole: record column 0 is row column 0, as each log record declares its
// columns (Columns()) and its list reads them. The rules of TavDataView.h hold.
//
// Codes: TraceStatus (TraceStatusCode) 0 followed, 1 stopped, 2 ended in its goal; CreditRating
// 0 normal, 1 doubtful, 2 bad debt, 3 stopped; TraceType (debt contacts) 0
// ordinary reminder, 1 repayment by the customer, 2 legal collection, 3 stop;
// CheckIndex of a host check plan the checks done, of a contact the number of
// the check it was (0 none); SettleBy 0 maker, 1 customer, 2 the dealer,
// other values any other party; Leval 0 not rated, 1 AAA ... 5 C.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/OrvikDataView.h"
#include "core/RowColumns.h"

// TraceStatus of a CRM plan and of its contact entries.
namespace TraceStatusCode {
constexpr int Followed = 0;  // still followed up
constexpr int Stopped = 1;   // "终止": given up
constexpr int Reached = 2;   // ended in its goal
} // namespace TraceStatusCode

namespace TTavDataView {

// Columns 0 to 4 of the intention, debt and relationship plans.
struct CRMPlanProgress {
    int TraceStatus = 0;
    int TraceCnt = 0;
    QDateTime LastTraceVrDate;
    QUuid SalePlace_IID;
    QUuid Cust_IID;
};

// Columns 0 to 7 of the intention and debt plans: the progress, then whom
// the plan follows.
struct CRMPlanContact : CRMPlanProgress {
    QString Cust_LinkMan;
    QString Cust_LinkMan_Phone;
    QString WhatTrade;
};

// Columns 0 to 6 of the plans' contact logs.
struct CRMTraceHead {
    QUuid IID;
    QUuid VIID;      // the plan
    QUuid VTypeIID;  // the plan's kind
    QString UserName;
    QUuid UserIID;
    QDateTime EstablishTime;
    int TraceStatus = 0;
    // The declaration of these columns, which each log row starts with.
    static const TRowColumns<CRMTraceHead>& HeadColumns();
};

// The link men met at a contact: an element-ID list, its text and count.
struct CRMLinkMen {
    QUuid LinkMan_IID;
    QString LinkMan_Name;
    QString LinkMansTxt;
    QString LinkMansXml;
    int LinkMansCnt = 0;
    // The declaration of these columns, placed among a log row's own.
    static const TRowColumns<CRMLinkMen>& LinkMenColumns();
};

// Whether and when the next contact is planned.
struct CRMNextTrace {
    bool bNextTrace = false;
    QDateTime NextTraceDate;
};

// How a contact went.
struct CRMContact {
    QDateTime ContactDate;
    QString ContactType;
    QString ContactResult;
};

// Intention plan (V_CRMIntention).
struct CRMIntention : CRMPlanContact {
    Currency InTentionAmount;
    QString InTentionSource;
    QString InTentionTxt;
    QUuid Employee_IID;
    QString EmployeeName;
    // "跟踪", "终止", "成交"; empty for any other status.
    QString GetStatusText() const;

    // Contact log of an intention plan (LTraceLog).
    struct Trace : CRMTraceHead, CRMLinkMen, CRMContact, CRMNextTrace {
        QString Cust_LinkMansTxt;
        QString InfoTxt;
        static const TRowColumns<CRMIntention::Trace>& Columns();
        void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
    };
};

// Debt collection plan (V_CRMDebt).
struct CRMDebt : CRMPlanContact {
    Currency DebtAmount;
    QString DebtTxt;
    QUuid Employee_IID;
    QString EmployeeName;
    QUuid CreditEmployee_IID;
    QString CreditEmployeeName;
    int CreditRating = 0;
    // "催收", "终止", "完成".
    QString GetStatusText() const;
    // "正常", "次级", "坏账", "终止".
    QString GetGradeText() const;

    // Contact log of a debt plan (LDebtTraceLog).
    struct Trace : CRMTraceHead, CRMLinkMen, CRMContact, CRMNextTrace {
        int TraceType = 0;
        QString Cust_LinkMansTxt;
        QString Lawcourt;
        QString Lawyer;
        QString LawFirm;
        int CreditRating = 0;
        QString InfoTxt;
        int PayStyleEx = 0;
        QString PayStyle;
        QDateTime AcceptDateFrom;
        QDateTime AcceptDateToo;
        Currency Amount;
        QString MoneySource;
        static const TRowColumns<CRMDebt::Trace>& Columns();
        void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
        QString GetGradeText() const;
        // "一般催收", "客户还款", "司法催收", "终止处理".
        QString GetWayText() const;
        // One line for the contact: the money collected, who repaid how
        // much, the court, or the grade (see the definition).
        QString GetSummaryText() const;
    };
};

// Host check plan (V_CRMHostCheck).
struct CRMHostCheck {
    QUuid SalePlace_IID;
    QUuid Host_IID;
    QUuid Cust_IID;
    QString Cust_Address;
    QString Cust_Linkman;
    QString Cust_LinkMan_Phone;
    QString WhatTrade;
    int PlanCheckCnt = 0;
    int CheckCnt = 0;
    int CheckIndex = 0;
    QUuid Employee_IID;
    QString EmployeeName;
    QDateTime LastCheckVrDate;
    QString LastUseAddress;
    int LastUseHours = 0;
    int TraceStatus = 0;
    // Check number n: 0 "新车", 1 "首检", any other "<n>检".
    static QString CheckKindText(int n);
    // The next check: CheckKindText(CheckIndex + 1).
    QString GetCheckText() const;
    // Status 0 the next check, 1 "终止", 2 "完成".
    QString GetStatusText() const;

    // Contact log of a host check plan (LHostCheckTraceLog).
    struct Trace : CRMTraceHead, CRMLinkMen, CRMContact, CRMNextTrace {
        bool bHostCheck = false;
        int CheckIndex = 0;
        int UseHours = 0;
        QString UseAddress;
        int SettleBy = 0;
        QString Cust_LinkMansTxt;
        QString InfoTxt;
        static const TRowColumns<CRMHostCheck::Trace>& Columns();
        void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
        // The check this contact was: 0 empty, 1 "首检", any other "<n>检".
        QString GetCheckText() const;
        // "厂家结算", "客户结算", "公司承担", any other "其他结算".
        QString GetSettleText() const;
        // Status 0 the contact's check, 1 "终止", 2 "完成".
        QString GetStatusText() const;
    };
};

// Relationship plan (V_CRMRelationship).
struct CRMRelationship : CRMPlanProgress {
    int Leval = 0;
    QString WhatTrade;
    QString Scale;
    QString BusinessDesc;
    QUuid Business_IID;
    QString Business_Name;
    QUuid Credit_IID;
    QString Credit_Name;
    QUuid Service_IID;
    QString Service_Name;
    int IntentionCnt = 0;
    int DebtCnt = 0;
    int HostCheckCnt = 0;
    int HostCnt = 0;
    // "未评级", "AAA级", "AA级", "A级", "B级", "C级", any other "未知".
    QString GetLevalText() const;

    // Link-man log of a customer (LCustLinkManLog).
    struct LinkMan {
        QUuid IID;
        QString Comments;
        QString SN;
        QString LinkName;
        QString Address;
        QString Mobile;
        QString Phone;
        QString QQ;
        QString Email;
        QString ZIP;
        QString IDCard;
        QString Duties;
        QUuid Organ_IID;
        int OrganType = 0;
        QString UserName;
        QUuid UserIID;
        QDateTime EstablishTime;
        // The time of the row's last edit; none until its first one.
        QDateTime ModifiedTime;
        // The department chosen in the form; never read nor stored.
        QString Department;
        static const TRowColumns<CRMRelationship::LinkMan>& Columns();
        void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
    };

    // Rating log of a customer (LCustLevalLog).
    struct CustLeval : CRMLinkMen, CRMNextTrace {
        QUuid IID;
        QUuid Cust_IID;
        QString UserName;
        QUuid UserIID;
        QDateTime EstablishTime;
        int Leval = 0;
        QString InfoTxt;
        QDateTime TraceDate;
        // The time of the row's last edit; none until its first one.
        QDateTime ModifiedTime;
        static const TRowColumns<CRMRelationship::CustLeval>& Columns();
        void SetValue(int index, const QVariant& value) { Columns().Set(*this, index, value); }
        QString GetLevalText() const;
    };
};

}  // namespace TTavDataView
