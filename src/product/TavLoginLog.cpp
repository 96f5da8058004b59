/*
 * Loads login records into typed rows and builds the navigator node that lists them by period. The
 * node makes a converter holding its account book; the converter creates one element for each
 * database row and fills it by position, and the grid then reads captions, values, kinds and flags
 * from that element by column index. Loading follows the order of the field list while showing
 * follows the order of the grid, so an index from one side means something else on the other.
 */
#include "product/TavLoginLog.h"

#include <QtDebug>

#include "core/CellSetInterfaces.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "product/TavAuthority.h"
#include "core/CellBits.h"
#include "core/Guid.h"
#include "data/SqlAccountBookElement.h"
#include "data/VoucherManager.h"
#include "product/ProductLog.h"

const QUuid TTavLoginElement::TypeIID{QStringLiteral("{48B807E9-F468-4248-8695-CB0E620BCA8D}")};
const QUuid TTavLoginManager::IconKey{QStringLiteral("{8A403864-F514-4D6F-B478-1C657F62AEB7}")};
const QUuid TTavLoginManager::TodayIID{QStringLiteral("{4BDFADBE-BBDC-4BDE-91B8-6B2052A5A523}")};
const QUuid TTavLoginManager::ThisWeekIID = StandardLists::ThisWeek;
const QUuid TTavLoginManager::ThisMonthIID{QStringLiteral("{1A5CB8BC-7D05-4C21-B393-B1F3D448BB85}")};
const QUuid TTavLoginManager::PriorMonthIID{QStringLiteral("{C503428F-763F-4E25-AB8F-190C361B3E04}")};
const QUuid TTavLoginManager::ThisYearIID = StandardLists::ThisYear;
const QUuid TTavLoginManager::AllIID = StandardLists::All;

const TRowColumns<TTavLoginElement>& TTavLoginElement::Columns()
{
    // The GUID columns are read leniently: a text that is no GUID reads as none.
    const auto guid = [](QUuid TTavLoginElement::*member) {
        // The member pointer is captured by value because the setter outlives this call: it stays
        // in the static table below.
        return [member](TTavLoginElement& login, const QVariant& value) {
            login.*member = StringToGUIDOrNull(value.toString());
        };
    };
    // The order has to match FieldList(), since SetField pairs a value with its column by position
    // alone. A column inserted in only one of the two would send the values after it to the wrong
    // members.
    static const TRowColumns<TTavLoginElement> columns = TRowColumns<TTavLoginElement>()
        .Bound("IID", [](TTavLoginElement& login, const QVariant& value) { login.SetIID(StringToGUIDOrNull(value.toString())); })
        ("EstablishTime", &TTavLoginElement::establish_)
        ("LastOnlineTime", &TTavLoginElement::lastOnline_)
        .Bound("UserIID", guid(&TTavLoginElement::userIID_))
        ("UserName", &TTavLoginElement::userName_)
        ("Action", &TTavLoginElement::action_)
        .Bound("Computer_IID", guid(&TTavLoginElement::computerIID_))
        ("ComputerCode", &TTavLoginElement::computerCode_)
        ("Client", &TTavLoginElement::client_)
        ("Online", &TTavLoginElement::online_);
    return columns;
}

// ---- the grid row -------------------------------------------------------------------

QString TAdvTavLoginElement::GetColumnCaption(int index)
{
    // These stand in grid order, and the switches in GetValue, GetColumnKind and GetColumnFlags
    // use the same indexes, so moving a caption means moving its cases as well. The bound of 10
    // below also has to agree with GetColumnCount.
    static const char* const captions[] = {"用户名", "登录帐套", "登录时间", "在线时长(分)", "在线时长(秒)",
                                           "是否在线", "登录日期", "计算机", "客户端信息", "备注"};
    return index >= 0 && index < 10 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TAdvTavLoginElement::GetValue(int index)
{
    // Without a last-seen time (a session still open, or one that ended
    // abruptly) there is no duration to tell.
    const QDateTime establish = EstablishTime(), last = LastOnlineTime();
    const bool timed = establish.isValid() && last.isValid();
    switch (index) {
    case 0: return UserName();
    case 1: return BookCaption();
    case 2: return establish;
    // Both durations cover the whole session and drop the remainder. From 10:00:00 to 10:02:59 is
    // 179000 ms, which gives 2 here and 179 in the seconds column, not 2 minutes and 59 seconds.
    case 3: return timed ? QVariant(static_cast<qint64>(establish.msecsTo(last) / 60000)) : QVariant();
    case 4: return timed ? QVariant(static_cast<qint64>(establish.msecsTo(last) / 1000)) : QVariant();
    case 5: return false;  // no live check of who is online
    // The login time is cut to midnight, so logins of the same day carry equal values in this
    // column.
    case 6: return establish.isValid() ? QVariant(QDateTime(establish.date(), QTime(0, 0))) : QVariant();
    case 7: return ComputerCode();
    case 8: return Client();
    case 9: return Action();
    default: return QString();
    }
}

int TAdvTavLoginElement::GetColumnKind(int index)
{
    return index == 1 || index == 4 ? -1 : 0;
}

unsigned TAdvTavLoginElement::GetColumnFlags(int index)
{
    switch (index) {
    case 2:
    case 6: return CellBit::DateTime;
    case 3:
    case 4: return CellBit::Number;
    case 5: return CellBit::CheckBox;
    // Columns 0, 1, 7, 8 and 9 arrive here as text; an index outside 0 to 9 gets no flag.
    default: return index >= 0 && index < 10 ? CellBit::Text : 0u;
    }
}

// ---- the converter ----------------------------------------------------------------

QUuid TTavLoginConvert::GetTypeIID()
{
    return TavRights::LoginLog;
}

QString TTavLoginConvert::BookCaption()
{
    // The flag is set before the book is looked up, so the lookup happens once per converter even
    // when the book is already gone; the caption then stays empty for its rows. A caption changed
    // later is not picked up by this converter.
    if (!captionRead_) {
        captionRead_ = true;
        if (auto book = query<IElement>(book_.lock()))
            caption_ = book->GetCaption();
    }
    return caption_;
}

HResult TTavLoginConvert::CreateFromRow(const TRowValues& row, int, Ref<IInterface>& element)
{
    auto login = std::make_shared<TAdvTavLoginElement>(BookCaption());
    // A null column is skipped by SetField, so the member keeps its initial value, for example
    // false for Online.
    for (int i = 0; i < row.size(); ++i)
        login->SetField(i, row[i]);
    element = login;
    return S_OK;
}

// ---- the navigator node -------------------------------------------------------------

TTavLoginManager::TTavLoginManager(const Ref<IInterface>& book)
{
    SetIID(TavRights::LoginLog);
    SetAccountBook(book);
}

Ref<IElementConvert> TTavLoginManager::CreateConverter()
{
    return std::make_shared<TTavLoginConvert>(GetAccountBook());
}

HResult TTavLoginManager::DoLoad()
{
    return Guarded(lcProduct(), E_FAIL, [&] {
        auto items = GetItems();
        // The lists are added in the order they are to stand in. Each gets its fixed IID except
        // the year query, whose builder is given none.
        items->Add(Builder(TodayIID).CreateToday());
        items->Add(Builder(ThisWeekIID).CreateThisWeek());
        items->Add(Builder(ThisMonthIID).CreateThisMonth());
        items->Add(Builder(PriorMonthIID).CreatePriorMonth());
        items->Add(Builder(ThisYearIID).CreateThisYear());
        items->Add(Builder().CreateQueryView());
        items->Add(Builder(AllIID).CreateAll());
        return S_OK;
    });
}
