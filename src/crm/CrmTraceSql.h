// The columns every contact entry of a CRM plan begins its insert with: a
// new IID, the plan and its kind, the logged-in user, the state the entry
// sets, and our people on the contact. The entry's head takes these values.
#pragma once

#include "core/Guid.h"
#include "data/DBVoucher.h"
#include "hosts/ColumnValues.h"
#include "product/TavDataViewCrm.h"

template <class TEntry>
TColumnValues CrmTraceHeadColumns(ISqlDataConn& conn, TDBVoucher& plan, const QUuid& planKind, TEntry& e)
{
    auto user = plan.GetLoggedAccount();
    e.IID = ::NewGUID();
    e.VIID = plan.GetIID();
    e.VTypeIID = planKind;
    e.UserName = user ? user->GetUserName() : QString();
    e.UserIID = user ? user->GetIID() : QUuid();
    return {{QStringLiteral("IID"), conn.GuidToSql(e.IID)},
            {QStringLiteral("VIID"), conn.GuidToSql(e.VIID)},
            {QStringLiteral("VTypeIID"), conn.GuidToSql(e.VTypeIID)},
            {QStringLiteral("UserName"), conn.QuotedStr(e.UserName)},
            {QStringLiteral("UserIID"), conn.GuidToSql(e.UserIID)},
            {QStringLiteral("TraceStatus"), conn.IntToSql(e.TraceStatus)}};
}

// LinkMan_IID, LinkMan_Name, LinkMansTxt, LinkMansXml, LinkMansCnt.
inline TColumnValues CrmLinkMenColumns(ISqlDataConn& conn, const TTavDataView::CRMLinkMen& m)
{
    return {{QStringLiteral("LinkMan_IID"), conn.GuidToSql(m.LinkMan_IID)},
            {QStringLiteral("LinkMan_Name"), conn.QuotedStr(m.LinkMan_Name)},
            {QStringLiteral("LinkMansTxt"), conn.QuotedStr(m.LinkMansTxt)},
            {QStringLiteral("LinkMansXml"), conn.QuotedStr(m.LinkMansXml)},
            {QStringLiteral("LinkMansCnt"), conn.IntToSql(m.LinkMansCnt)}};
}

// ContactDate, ContactType, ContactResult, bNextTrace, NextTraceDate, InfoTxt:
// the contact every entry records.
template <class TEntry>
TColumnValues CrmContactColumns(ISqlDataConn& conn, const TEntry& e)
{
    return {{QStringLiteral("ContactDate"), conn.DateTimeToSql(e.ContactDate)},
            {QStringLiteral("ContactType"), conn.QuotedStr(e.ContactType)},
            {QStringLiteral("ContactResult"), conn.QuotedStr(e.ContactResult)},
            {QStringLiteral("bNextTrace"), conn.BoolToSql(e.bNextTrace)},
            {QStringLiteral("NextTraceDate"), conn.DateTimeToSql(e.NextTraceDate)},
            {QStringLiteral("InfoTxt"), conn.QuotedStr(e.InfoTxt)}};
}

// A customer contact's columns: the head, our people, the customer's people
// (Cust_LinkMansTxt) and the contact.
template <class TEntry>
TColumnValues CrmCustContactColumns(ISqlDataConn& conn, TDBVoucher& plan, const QUuid& planKind, TEntry& e)
{
    TColumnValues values = CrmTraceHeadColumns(conn, plan, planKind, e) + CrmLinkMenColumns(conn, e);
    values.append({QStringLiteral("Cust_LinkMansTxt"), conn.QuotedStr(e.Cust_LinkMansTxt)});
    return values + CrmContactColumns(conn, e);
}
