#include "product/TavAccountElement.h"

#include <QDomDocument>

#include "core/AuthorityElement.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/MD5.h"
#include "core/TextRoutines.h"
#include "data/RvAccountBookElement.h"
#include "data/SqlDialect.h"
#include "product/ProductLog.h"

const QUuid TTavAccountElement::AdministratorIID{QStringLiteral("{FE1EAC36-498F-4F8C-BF06-47A5D6746E51}")};

QString TTavAccountElement::FieldList()
{
    return QStringLiteral("IID,Status,Comments,EstablishTime,ModifiedTime,UserName,NikeName,LinkMan_IID,MD5PassWrd,"
                          "AuthorityXML,ARangeSet,ARangeXML ");
}

Ref<ISqlDataConn> TTavAccountElement::Conn()
{
    auto book = query<ISqlAccountBookElement>(book_);
    return book ? book->GetDataConn() : nullptr;
}

void TTavAccountElement::SetAccountBook(const Ref<IInterface>& book)
{
    if (book.get() == book_.get())
        return;
    book_ = book;
    rights_.reset();
    if (auto orvik = query<IOrvikAccountBookElement>(book_)) {
        Ref<IInterfaceList> items;
        if (orvik->GetAuthorityElements(items) == S_OK)
            rights_ = items;
    }
    ApplyRights();
}

HResult TTavAccountElement::Load()
{
    try {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        const QString sql = QStringLiteral("select ") + FieldList() + QStringLiteral(" From Audit where IID= %1;").arg(conn->GuidToSql(GetIID()));
        const HResult hr = conn->ReadOneRow(sql, [this](const ISqlFields& f) {
            status_ = f.IsNull(1) ? 0 : f.AsInt(1);
            comments_ = f.AsString(2);
            establishTime_ = f.AsDateTime(3);
            modifiedTime_ = f.AsDateTime(4);
            userName_ = f.AsString(5);
            nikeName_ = f.AsString(6);
            linkManIID_ = f.AsGuid(7);
            md5_ = f.AsString(8);
            authorityXml_ = f.AsString(9);
            rangeSet_ = static_cast<quint32>(f.AsInt64(10) & 0xFFFFFFFF);
            rangeXml_ = f.AsString(11);
            return true;
        });
        rangeList_.reset();
        if (hr == S_OK)
            ApplyRights();
        return hr;
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavAccountElement::Load");
        return E_FAIL;
    }
}

void TTavAccountElement::ApplyRights()
{
    if (!rights_)
        return;
    for (int i = 0; i < rights_->Count(); ++i) {
        auto right = query<IAuthorityELement>(rights_->Get(i));
        if (!right)
            continue;
        QVariant value;
        if (!ExtractXmlTagValue(GUIDToString(right->GetIID()), authorityXml_, value))
            continue;
        bool ok = false;
        const int bits = value.toString().trimmed().toInt(&ok);
        if (ok)
            right->SetRights(bits);
    }
}

Ref<IInterfaceList> TTavAccountElement::GetAuthorityList()
{
    auto list = std::make_shared<TInterfaceList>();
    if (rights_)
        for (int i = rights_->Count() - 1; i >= 0; --i)
            list->Add(rights_->Get(i));
    return list;
}

Ref<IAuthorityELement> TTavAccountElement::FindRight(const QUuid& right)
{
    if (!rights_)
        return nullptr;
    for (int i = 0; i < rights_->Count(); ++i)
        if (auto item = query<IAuthorityELement>(rights_->Get(i)); item && item->GetIID() == right)
            return item;
    return nullptr;
}

bool TTavAccountElement::CheckRight(const QUuid& right, int operation)
{
    if (operation < 0)
        return false;
    auto item = FindRight(right);
    if (!item)
        return true;
    if (operation > item->GetOperations().size() - 1)
        return true;
    if (operation > 31)
        return false;
    return (static_cast<quint32>(item->GetRights()) >> operation) & 1u;
}

bool TTavAccountElement::HasRight(const QUuid& right)
{
    if (CheckRight(right, 1))
        return true;
    static const QUuid flow{QStringLiteral("{DFA00916-E728-48F3-B4A9-B5EFC0558373}")};
    static const QUuid delivery{QStringLiteral("{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}")};
    static const QUuid agreement{QStringLiteral("{871492D4-C25F-4384-9D0B-0E730D556BE5}")};
    if (right == delivery)
        return CheckRight(flow, 3);
    if (right == agreement)
        return CheckRight(flow, 4);
    return false;
}

bool TTavAccountElement::HasAnyRight(const QUuid& right)
{
    auto item = FindRight(right);
    return item && item->GetRights() > 0;
}

HResult TTavAccountElement::ChangePassword(const QString& oldPassword, const QString& newPassword)
{
    try {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        const QString sql = QStringLiteral("update  Audit set ModifiedTime=getdate(),Md5PassWrd=%2 Where IID=%1 and Md5PassWrd=%3;")
                                .arg(conn->GuidToSql(GetIID()), conn->QuotedStr(MD5OfText(newPassword)),
                                     conn->QuotedStr(MD5OfText(oldPassword)));
        int rows = 0;
        const HResult hr = conn->ExecuteNoRecords(sql, &rows);
        if (hr != S_OK)
            return hr;
        if (rows == 0)
            return S_FALSE;
        md5_ = MD5OfText(newPassword);
        return S_OK;
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavAccountElement::ChangePassword");
        return E_FAIL;
    }
}

HResult TTavAccountElement::ResetPassword(const QString& newPassword)
{
    try {
        auto conn = Conn();
        if (!conn)
            return E_FAIL;
        const QString sql = QStringLiteral("update  Audit set ModifiedTime=getdate(),Md5PassWrd=%2 Where IID=%1;")
                                .arg(conn->GuidToSql(GetIID()), conn->QuotedStr(MD5OfText(newPassword)));
        const HResult hr = conn->ExecuteBatch(sql);
        if (hr == S_OK)
            md5_ = MD5OfText(newPassword);
        return hr;
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavAccountElement::ResetPassword");
        return E_FAIL;
    }
}

bool TTavAccountElement::CheckPasswordSafe(QString& warning)
{
    try {
        if (md5_ == MD5OfText(QString())) {
            warning = QStringLiteral("登陆密码为空");
            return true;
        }
        auto conn = Conn();
        if (!conn)
            return false;
        const QString id = conn->GuidToSql(GetIID());
        const QString sql = SelectBySqlKind(
            conn->GetDbKind(), QString(),
            QStringLiteral("select DateDiff(d,ModifiedTime,getdate()) from Audit where IID=%1 ").arg(id),
            QStringLiteral("select CAST(julianday(date('now','localtime')) - julianday(date(ModifiedTime)) AS INTEGER) "
                           "from Audit where IID=%1 ")
                .arg(id));
        const QVariant days = conn->QueryValue(sql);
        if (!days.isNull() && days.toLongLong() > 90) {
            warning = QStringLiteral("已%1天未更改过登陆密码").arg(days.toLongLong());
            return true;
        }
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavAccountElement::CheckPasswordSafe");
    }
    return false;
}

void TTavAccountElement::SetRange(quint32 rangeSet, const QString& rangeXml)
{
    rangeSet_ = rangeSet;
    rangeXml_ = rangeXml;
    rangeList_.reset();
}

QList<QUuid> TTavAccountElement::RangeSalePlaces() const
{
    QList<QUuid> places;
    QDomDocument doc;
    if (!doc.setContent(rangeXml_))
        return places;
    const QDomNodeList rows = doc.elementsByTagName(QStringLiteral("Row"));
    for (int i = 0; i < rows.count(); ++i) {
        const QDomElement row = rows.at(i).toElement();
        if (row.parentNode().nodeName() != QStringLiteral("SalePlaceList"))
            continue;
        QUuid id;
        if (TryStringToGUID(row.attribute(QStringLiteral("IID")), id))
            places.append(id);
    }
    return places;
}

QString TTavAccountElement::GetSalePlaceCondition(const QStringList& columns)
{
    if (IsAllSalePlace())
        return QStringLiteral("(1=1)");
    if (!rangeList_) {
        auto conn = Conn();
        QStringList literals;
        for (const QUuid& id : RangeSalePlaces())
            literals << (conn ? conn->GuidToSql(id) : QStringLiteral("'%1'").arg(GUIDToString(id)));
        rangeList_ = literals.join(QLatin1Char(','));
    }
    // An empty range matches nothing (and stays valid SQL).
    if (rangeList_->isEmpty() || columns.isEmpty())
        return QStringLiteral("(1=0)");
    QStringList parts;
    for (const QString& column : columns)
        parts << QStringLiteral("(%1 in (%2))").arg(column, *rangeList_);
    return parts.join(QStringLiteral(" Or "));
}

bool TTavAccountElement::InSalePlaceRange(const QUuid& salePlace)
{
    return IsAllSalePlace() || RangeSalePlaces().contains(salePlace);
}

QString TTavAccountElement::GetSalePlaceRangeText()
{
    if (IsAllSalePlace())
        return QStringLiteral("所有网点");
    QStringList names;
    auto conn = Conn();
    for (const QUuid& id : RangeSalePlaces()) {
        if (!conn)
            break;
        const QVariant name = conn->QueryValue(
            QStringLiteral("select SalePlaceName From ESalePlace where IID=%1").arg(conn->GuidToSql(id)));
        if (!name.isNull())
            names << name.toString();
    }
    return names.join(QLatin1Char(','));
}
