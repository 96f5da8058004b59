/*
 * Keeps one contact person's record, and produces from it the SQL, list cells, card texts and
 * delete check that the register uses. The organisation is stored as an IID plus a type code, and
 * its object is fetched through the account book when first asked for, then held in organ_. List
 * cells and the card all go through GetOrgan, which compares the held object with the stored IID,
 * so a changed IID leads to a new lookup.
 */
#include "basic/LinkManElement.h"

#include "basic/BasicLog.h"
#include "basic/FmLinkMan.h"
#include "core/TextRoutines.h"
#include "data/StatusWhere.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"

const QUuid TLinkManElement::LinkManTypeIID{QStringLiteral("{6BDD1B00-D798-4EFD-9DAB-2FD61705535B}")};

QString TLinkManElement::ColumnList()
{
    // The insert and update statements are built from this same declaration, so a column added
    // there reaches all three statements.
    return RegisterKindTables::LinkMan().FieldList();
}

QStringList TLinkManElement::Roles()
{
    return {QStringLiteral("法人"), QStringLiteral("高管"), QStringLiteral("中管"), QStringLiteral("营销"),
            QStringLiteral("信管"), QStringLiteral("财务"), QStringLiteral("内勤"), QStringLiteral("售后"),
            QStringLiteral("生产"), QStringLiteral("朋友"), QStringLiteral("重要")};
}

void TLinkManElement::SetOrgan(const Ref<IInterface>& organ)
{
    auto named = query<IOrganElement>(organ);
    auto unique = query<IUniqueObject>(organ);
    // Both interfaces are needed, one for the type code and one for the IID. If either is lacking,
    // the link is cleared completely, so no IID is left beside a type code that doesn't belong to
    // it.
    if (!named || !unique) {
        link_.Organ_IID = QUuid();
        link_.OrganType = 0;
        organ_.reset();
        return;
    }
    link_.Organ_IID = unique->GetIID();
    link_.OrganType = named->GetOrganType();
    // Holding the object here lets the next GetOrgan answer without asking the account book.
    organ_ = named;
}

Ref<IOrganElement> TLinkManElement::GetOrgan()
{
    return Guarded<Ref<IOrganElement>>(lcBasic(), nullptr, [&]() -> Ref<IOrganElement> {
        // This test comes before the held object is looked at, so an organisation left in organ_
        // is not returned once the stored IID is null.
        if (link_.Organ_IID.isNull())
            return nullptr;
        // The fields can be changed through Fields() or SetOwnField without touching organ_, so
        // the held object counts only while its IID equals the stored one.
        if (auto held = query<IUniqueObject>(organ_); held && held->GetIID() == link_.Organ_IID)
            return organ_;
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        // The result replaces the old object even when it is null; after a failed lookup the next
        // call asks the book again.
        organ_ = query<IOrganElement>(book ? book->GetOrgan(link_.Organ_IID, link_.OrganType) : nullptr);
        return organ_;
    });
}

QString TLinkManElement::RolesText(const QString& catalogKey)
{
    QString text = catalogKey.trimmed();
    // Brackets are removed only as a pair: "[法人,营销]" has 7 characters, so mid(1, 5) gives "法人,营销",
    // while "[]" gives an empty text. Text without both brackets is returned trimmed but otherwise
    // unchanged.
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    return text;
}

QString TLinkManElement::GetHintText()
{
    return link_.LinkName + QStringLiteral("\r\n") + link_.Mobile + QStringLiteral("\r\n") + link_.SN;
}

QString TLinkManElement::GetSearchText()
{
    // The roles go in as stored, brackets included, not in the form RolesText gives.
    return GetHintText() + QStringLiteral("\r\n") + link_.CatalogKey;
}

bool TLinkManElement::Match(const Ref<IInterface>& filter)
{
    auto unique = query<IUniqueObject>(filter);
    return unique && MatchOrgan(unique->GetIID());
}

QList<TCutField> TLinkManElement::CutFields()
{
    QList<TCutField> fields = TTavBaseElement::CutFields();
    // The entries point into link_, so the list must not outlive this element. The QQ number,
    // identity card, roles and picture are not in it and are not cut by it.
    for (QString* text : {&link_.SN, &link_.LinkName, &link_.Mobile, &link_.Phone, &link_.Email, &link_.Address, &link_.ZIP})
        fields.append({text, TextWidth});
    return fields;
}

void TLinkManElement::Changed()
{
    TTavBaseElement::Changed();
    // What is one person's own goes: the roles ("职务"), the QQ number, the
    // identity card and the picture too. The organisation stays, as the next
    // link man is often a colleague.
    for (QString* text : {&link_.LinkName, &link_.SN, &link_.Address, &link_.Phone, &link_.ZIP, &link_.Mobile, &link_.Email,
                          &link_.QQ, &link_.IDCard, &link_.CatalogKey, &link_.ImgURL})
        text->clear();
}

QString TLinkManElement::GetSelectSql()
{
    return QStringLiteral("select  ") + ColumnList() + QStringLiteral(" From ELinkMan where IID= ") + GuidToSql(GetIID())
        + QLatin1Char(';');
}

QString TLinkManElement::GetInsertSql()
{
    return DeclaredInsertSql(RegisterKindTables::LinkMan(), link_);
}

QString TLinkManElement::GetUpdateSql()
{
    return DeclaredUpdateSql(RegisterKindTables::LinkMan(), link_);
}

QString TLinkManElement::GetUserCountSql()
{
    // A user whose Status is null counts as well. The outer parentheses keep the "or" together;
    // without them "and" would bind first and users of other link men would be counted.
    return QStringLiteral("select Count(1) from Audit where ((") + StatusWhere::InUse()
        + QStringLiteral(") or (Status is null)) and LinkMan_IID=")
        + GuidToSql(GetIID()) + QLatin1Char(';');
}

bool TLinkManElement::CanDelete(QString& reason)
{
    // The base check runs first, and when it refuses, its own reason stands and no users are
    // counted.
    if (!TTavBaseElement::CanDelete(reason))
        return false;
    if (CheckNotInUse({GetUserCountSql()}, reason))
        return true;
    // The general in-use text is replaced by one that names the system user. The comparison is
    // exact, so this literal must match the one CheckNotInUse sets; other reasons pass through
    // unchanged.
    if (reason == QStringLiteral("被系统引用，建议使用禁用"))
        reason = QStringLiteral("该联系人是系统用户的联系人，建议使用禁用");
    return false;
}

QStringList TLinkManElement::GetCardValues()
{
    auto organ = GetOrgan();
    // The card takes its values by position: the empty text at index 7 keeps the organisation's
    // link at index 8, the one index IsCardHtml treats as HTML.
    return {link_.SN,
            link_.LinkName,
            link_.Address,
            link_.Mobile + QLatin1Char(',') + link_.Phone,
            link_.Email,
            link_.ZIP,
            GetComments(),
            QString(),
            organ ? organ->GetLinkHtml() : QString()};
}

Ref<IEditUI> TLinkManElement::GetEditor()
{
    return std::make_shared<TFmLinkMan>();
}

namespace {

// The folder path of an organisation; empty without one or without a path.
QString LinkManOrganPath(TLinkManElement& e)
{
    auto folder = query<IInFolderElement>(e.GetOrgan());
    return folder ? folder->GetPathText() : QString();
}

QVariant LinkManOrganName(TLinkManElement& e)
{
    auto organ = e.GetOrgan();
    return QVariant(organ ? organ->GetOrganName() : QString());
}

}  // namespace

const QList<TRegisterColumn<TLinkManElement>>& TLinkManElement::ListColumns()
{
    using E = TLinkManElement;
    // The name and path cells of a row both call GetOrgan, so once the organisation is held the
    // second cell needs no further lookup.
    static const QList<TRegisterColumn<E>> columns{
        {QStringLiteral("编号"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.SN); }},
        {QStringLiteral("姓名"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.LinkName); }},
        {QStringLiteral("单位部门"), 0, CellBit::Text, [](E& e) { return LinkManOrganName(e); }},
        {QStringLiteral("单位路径"), -1, CellBit::Text, [](E& e) { return QVariant(LinkManOrganPath(e)); }},
        {QStringLiteral("移动电话"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.Mobile); }},
        {QStringLiteral("办公电话"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.Phone); }},
        {QStringLiteral("QQ号码"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.QQ); }},
        {QStringLiteral("电子邮件"), 0, CellBit::Text, [](E& e) { return QVariant(e.link_.Email); }},
        {QStringLiteral("地址"), -1, CellBit::Text, [](E& e) { return QVariant(e.link_.Address); }},
        {QStringLiteral("邮编"), -1, CellBit::Text, [](E& e) { return QVariant(e.link_.ZIP); }},
        {QStringLiteral("身份证"), -1, CellBit::Text, [](E& e) { return QVariant(e.link_.IDCard); }},
        {QStringLiteral("关键字"), 0, CellBit::Text, [](E& e) { return QVariant(RolesText(e.link_.CatalogKey)); }},
        {QStringLiteral("目录路径"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetFolderPath()); }},
        {QStringLiteral("图释"), -1, CellBit::Text, [](E& e) { return QVariant(e.link_.ImgURL); }},
        {QStringLiteral("备注"), 0, CellBit::Text, [](E& e) { return QVariant(e.Prem().Comments); }},
        {QStringLiteral("单据类型"), -1, CellBit::Text, [](E& e) { return QVariant(e.GetTypeName()); }},
        {QStringLiteral("建立时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().EstablishTime); }},
        {QStringLiteral("修改时间"), -1, CellBit::Text, [](E& e) { return QVariant(e.Prem().ModifiedTime); }},
    };
    return columns;
}
