/*
 * Presents a user account as a list row, with the column index selecting caption, kind, flags and
 * value. Values come from the account's own fields, from the organisation of its linked person and
 * from the LLoginLog table. GetValue takes the log values through the element's smart buffer,
 * which is given the Read methods as loaders; each of them returns a neutral value when there is
 * no connection.
 */
#include "product/AdvTavAccountElement.h"

#include <QDebug>

#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/MD5.h"
#include "core/OrvikDataView.h"
#include "data/SqlDialect.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/ProductLog.h"

QString TAdvTavAccountElement::GetColumnCaption(int index)
{
    // The order here is shared with the flags in GetColumnFlags, the cases in GetValue and the
    // special index 6 in GetColumnKind; moving a column means changing all of them.
    static const char* const captions[ColumnCount] = {"用户名", "使用者姓名", "使用者部门", "是否在线", "空密码",
                                                      "最后在线时间", "累计在线时长", "建立日期", "修改日期"};
    return index >= 0 && index < ColumnCount ? QString::fromUtf8(captions[index]) : QString();
}

int TAdvTavAccountElement::GetColumnKind(int index)
{
    return index >= 0 && index < ColumnCount && index != 6 ? 0 : -1;
}

unsigned TAdvTavAccountElement::GetColumnFlags(int index)
{
    static const quint32 flags[ColumnCount] = {
        CellBit::Text,     CellBit::Text,     CellBit::Text, CellBit::CheckBox, CellBit::CheckBox,
        CellBit::DateTime, CellBit::Text | CellBit::Right,   CellBit::DateTime, CellBit::DateTime};
    // The range test must stay ahead of the table access below.
    if (index < 0 || index >= ColumnCount)
        return 0;
    // A disabled user shows grey.
    return flags[index] | (GetStatus() == BaseStatus::Disabled ? CellBit::Grey : 0u);
}

QVariant TAdvTavAccountElement::GetValue(int index)
{
    switch (index) {
    case 0: return GetUserName();
    case 1: return GetNikeName();
    case 2: return OrganText();
    // Called directly, ReadOnline queries the data base each time; the buffer spares the list that
    // cost when it asks for the cell again.
    case 3: return GetSmartBuff().GetBoolean<&TAdvTavAccountElement::ReadOnline>(this);
    case 4: return GetMD5PassWrd().compare(MD5OfText(QString()), Qt::CaseInsensitive) == 0;
    case 5: {
        const QDateTime last = GetSmartBuff().GetDateTime<&TAdvTavAccountElement::ReadLastOnlineTime>(this);
        // An invalid date is turned into a Null value, so the cell holds nothing rather than an
        // invalid QDateTime.
        return last.isValid() ? QVariant(last) : QVariant();
    }
    case 6: return FormatOnlineMinutes(GetSmartBuff().GetInteger<&TAdvTavAccountElement::ReadOnlineMinutes>(this));
    case 7: return GetEstablishTime().isValid() ? QVariant(GetEstablishTime()) : QVariant();
    case 8: return GetModifiedTime().isValid() ? QVariant(GetModifiedTime()) : QVariant();
    default: return QVariant();
    }
}

QVariant TAdvTavAccountElement::OrganText()
{
    // A user without a linked person, or a person without an organisation, gives Null.
    auto linkMan = query<ILinkManElement>(GetLinkMan());
    auto organ = linkMan ? linkMan->GetOrgan() : nullptr;
    return organ ? QVariant(organ->GetOrganName()) : QVariant();
}

QString TAdvTavAccountElement::FormatOnlineMinutes(int minutes)
{
    // The padding keeps the figures two wide: 125 gives "2 小时 5分钟" and 45 gives "45分钟".
    if (minutes >= 60)
        return QString::asprintf("%-2d小时%2d分钟", minutes / 60, minutes % 60);
    return QString::asprintf("%-2d分钟", minutes);
}

bool TAdvTavAccountElement::ReadOnline()
{
    const auto place = [&] { return QStringLiteral("the online test of user ") + GetUserName(); };
    return Guarded(lcProduct(), place, false, [&]() -> bool {
        auto conn = Conn();
        if (!conn)
            return false;
        const QString user = conn->GuidToSql(GetIID());
        const QString yes = conn->BoolToSql(true);
        // Finds the user's newest login of the last day still marked online, in SQL Server's and
        // in SQLite's wording. The strftime codes such as %Y survive arg(), which replaces only
        // numbered places.
        const QString open = SelectBySqlKind(
            conn->GetDbKind(), QString(),
            QStringLiteral("select top 1 IID From LLoginLog where  UserIID=%1 and OnLine=%2 and "
                           "(EstablishTime>DATEADD(day,-1,getdate())) order by EstablishTime desc")
                .arg(user, yes),
            QStringLiteral("select IID From LLoginLog where  UserIID=%1 and OnLine=%2 and "
                           "(EstablishTime>strftime('%Y-%m-%d %H:%M:%f','now','localtime','-1 day')) "
                           "order by EstablishTime desc limit 1")
                .arg(user, yes));
        const QVariant login = conn->QueryValue(open);
        if (login.isNull())
            return false;
        // A server program marks its connection with its login row; a book
        // file has no such mark, and a login of the last day that was not
        // logged out counts as online.
        if (conn->GetDbKind() != kDbKindSqlServer)
            return true;
        // On the server the login row alone is not enough: the test for that row's IID must also
        // answer 1, so a login left open by a broken connection does not count.
        const QVariant marked =
            conn->QueryValue(TTavAccountBookElement::OnlineTestSql(*conn, FieldValue::ToGuid(login)));
        return !marked.isNull() && marked.toLongLong() == 1;
    });
}

QDateTime TAdvTavAccountElement::ReadLastOnlineTime()
{
    const auto place = [&] { return QStringLiteral("the last online time of user ") + GetUserName(); };
    return Guarded(lcProduct(), place, QDateTime(), [&]() -> QDateTime {
        auto conn = Conn();
        if (!conn)
            return QDateTime();
        // Max over no rows still returns one row, holding Null, which becomes an invalid date.
        const QVariant last = conn->QueryValue(QStringLiteral("select Max(LastOnlineTime)  From LLoginLog where  UserIID=%1")
                                                   .arg(conn->GuidToSql(GetIID())));
        return last.isNull() ? QDateTime() : FieldValue::ToDateTime(last);
    });
}

int TAdvTavAccountElement::ReadOnlineMinutes()
{
    const auto place = [&] { return QStringLiteral("the online time of user ") + GetUserName(); };
    return Guarded(lcProduct(), place, 0, [&]() -> int {
        auto conn = Conn();
        if (!conn)
            return 0;
        const QString user = conn->GuidToSql(GetIID());
        // DATEDIFF counts minute boundaries, so 10:00:59 to 10:01:01 is one minute. The SQLite
        // wording gets the same by keeping 16 characters, up to the minute, before subtracting: 60
        // seconds / 60 = 1.
        const QString sql = SelectBySqlKind(
            conn->GetDbKind(), QString(),
            QStringLiteral("Select Sum(DATEDIFF(mi,EstablishTime,LastOnlineTime)) From LLoginLog where UserIID=%1").arg(user),
            // Minute boundaries crossed, as the server counts them.
            QStringLiteral("Select Sum((strftime('%s',substr(LastOnlineTime,1,16))-strftime('%s',substr(EstablishTime,1,16)))/60) "
                           "From LLoginLog where UserIID=%1")
                .arg(user));
        const QVariant minutes = conn->QueryValue(sql);
        bool ok = false;
        // A user without log rows sums to Null, which comes out as 0.
        const qlonglong m = minutes.toLongLong(&ok);
        return ok ? static_cast<int>(m) : 0;
    });
}
