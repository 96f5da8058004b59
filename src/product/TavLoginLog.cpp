#include "product/TavLoginLog.h"

#include "core/CellBits.h"
#include "core/Guid.h"
#include "data/SqlAccountBookElement.h"
#include "product/ProductLog.h"

const QUuid TTavLoginElement::TypeIID{QStringLiteral("{48B807E9-F468-4248-8695-CB0E620BCA8D}")};
const QUuid TTavLoginManager::IconKey{QStringLiteral("{8A403864-F514-4D6F-B478-1C657F62AEB7}")};

namespace {

QDateTime DateTimeOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

void TTavLoginElement::SetField(int index, const QVariant& value)
{
    if (value.isNull())
        return;
    switch (index) {
    case 0: SetIID(StringToGUIDOrNull(value.toString())); break;
    case 1: establish_ = DateTimeOf(value); break;
    case 2: lastOnline_ = DateTimeOf(value); break;
    case 3: userIID_ = StringToGUIDOrNull(value.toString()); break;
    case 4: userName_ = value.toString(); break;
    case 5: action_ = value.toString(); break;
    case 6: computerIID_ = StringToGUIDOrNull(value.toString()); break;
    case 7: computerCode_ = value.toString(); break;
    case 8: client_ = value.toString(); break;
    case 9: online_ = value.toLongLong() != 0; break;
    default: break;
    }
}

QString TTavLoginElement::GetColumnCaption(int index)
{
    static const char* const captions[] = {"用户名", "登录帐套", "登录时间", "在线时长(分)", "在线时长(秒)",
                                           "是否在线", "登录日期", "计算机", "客户端信息", "备注"};
    return index >= 0 && index < 10 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TTavLoginElement::GetValue(int index)
{
    // Without a logout time (a session still open or one that ended abruptly) there is no duration.
    const bool timed = establish_.isValid() && lastOnline_.isValid();
    switch (index) {
    case 0: return userName_;
    case 1: return bookCaption_;
    case 2: return establish_;
    case 3: return timed ? QVariant(static_cast<qint64>(establish_.secsTo(lastOnline_) / 60)) : QVariant();
    case 4: return timed ? QVariant(static_cast<qint64>(establish_.msecsTo(lastOnline_) / 1000)) : QVariant();
    case 5: return false;
    case 6: return establish_.isValid() ? QVariant(QDateTime(establish_.date(), QTime(0, 0))) : QVariant();
    case 7: return computerCode_;
    case 8: return client_;
    case 9: return action_;
    default: return QVariant();
    }
}

int TTavLoginElement::GetColumnKind(int index)
{
    return static_cast<int>(GetColumnFlags(index));
}

unsigned TTavLoginElement::GetColumnFlags(int index)
{
    switch (index) {
    case 2:
    case 6: return CellBit::DateTime;
    case 3:
    case 4: return CellBit::Number;
    case 5: return CellBit::CheckBox;
    default: return index >= 0 && index < 10 ? CellBit::Text : 0u;
    }
}

int TTavLoginElement::GetColumnWidth(int index)
{
    return index == 1 || index == 4 ? -1 : 0;
}

TTavLoginManager::TTavLoginManager(const Ref<IInterface>& book) : book_(book)
{
    SetIID(QUuid(QStringLiteral("{F1514A57-A4A9-4F90-949F-5D050C4092D8}")));
}

HResult TTavLoginManager::ReadRows(const QDateTime& from, const QDateTime& to, QList<Ref<TTavLoginElement>>& rows)
{
    rows.clear();
    try {
        auto book = query<ISqlAccountBookElement>(book_.lock());
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        QString sql = QStringLiteral("select ") + TTavLoginElement::FieldList() + QStringLiteral(" From LLoginLog");
        if (from.isValid() && to.isValid())
            sql += QStringLiteral(" where EstablishTime>=%1 and EstablishTime<%2")
                       .arg(conn->DateTimeToSql(from), conn->DateTimeToSql(to));
        sql += QStringLiteral(" order by EstablishTime desc");
        const QString caption = book->GetCaption();
        TSqlAdoTaskRec task;
        task.Caption = GetCaption();
        task.Sql = sql;
        task.Reader = [&rows, caption](const ISqlFields& f) -> Ref<IInterface> {
            auto row = std::make_shared<TTavLoginElement>(caption);
            for (int i = 0; i < f.Count(); ++i)
                row->SetField(i, f.IsNull(i) ? QVariant() : f.Value(i));
            rows.append(row);
            return nullptr;
        };
        return conn->Read(task, nullptr);
    } catch (...) {
        LogCaughtException(lcProduct(), "TTavLoginManager::ReadRows");
        return E_FAIL;
    }
}
