// Link men on a real product book: the dialog with its required fields, the
// organisation picked from the partner group, the roles check list stored
// and read back (an edit of an existing link man keeps its new roles), the
// kind by mobile length, matching by organisation, the card, the refusal to
// delete an active user's link man, a user without one logging in, and the
// partner groups with the children the user's rights allow.
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QAbstractItemModel>

#include "basic/CustFolder.h"
#include "basic/FmLinkMan.h"
#include "basic/LinkManFolder.h"
#include "basic/OrganManager.h"
#include "basic/RegisterBookFixture.h"
#include "basic/SalePlaceElement.h"
#include "basic/SalePlaceFolder.h"
#include "core/ThumbViewElement.h"
#include "core/BalloonHint.h"
#include "core/InterfaceList.h"
#include "grid/ElementEdit.h"
#include "grid/MapsEdit.h"
#include "product/TavAccountElement.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/SelectWindowSteps.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// The helpers store rows through the registers' own managers and elements, while Column() reads a
// single value straight from the table. A test can thus set what an element wrote against what the
// book really holds. Checks inside the helpers that return values are EXPECT, since a fatal ASSERT
// can only stand in a function returning void; callers go on even when a save failed.
class LinkManRegisterTest : public RegisterBookFixture {
protected:
    void TearDown() override
    {
        // The picker is set on the class, not on a program object, so it would outlive the test.
        // The first test installs a lambda that holds its locals by reference, and a later call to
        // it would reach variables that are gone. It is cleared before the base fixture takes the
        // book down.
        TTindarelProgam::SetElementPicker(nullptr);
        RegisterBookFixture::TearDown();
    }
    std::shared_ptr<TLinkManManager> LinkMen() { return Top<TLinkManManager>(TavRegisters::LinkMen); }
    // All customers stored here share the serial code 0001, so tests must tell them apart by name
    // or IID, not by number.
    std::shared_ptr<TCustElement> StoreCust(const QString& name)
    {
        auto cust = std::dynamic_pointer_cast<TCustElement>(Top<TCustManager>(TavRegisters::Customers)->CreateNewRecord());
        cust->Fields().CustomerName = name;
        cust->Fields().SerialCode = QStringLiteral("0001");
        EXPECT_EQ(cust->Save(), S_OK);
        return cust;
    }
    // The organisation may be null: Save() takes a link man without one, as the test with the
    // loner relies on. The rule that an organisation is required shows up in the dialog, which
    // refuses OK without it.
    std::shared_ptr<TLinkManElement> StoreLinkMan(const QString& name, const Ref<IInterface>& organ)
    {
        auto link = std::dynamic_pointer_cast<TLinkManElement>(LinkMen()->CreateNewRecord());
        link->Fields().LinkName = name;
        link->Fields().SN = QStringLiteral("0001");
        link->SetOrgan(organ);
        EXPECT_EQ(link->Save(), S_OK);
        return link;
    }
    // The column name goes into the statement as plain text, so pass only literal names; the IID
    // goes through GuidToSql.
    QString Column(const QUuid& id, const QString& column)
    {
        return conn->QueryValue(QStringLiteral("select %1 from ELinkMan where IID=%2").arg(column, conn->GuidToSql(id))).toString();
    }
    // Loads the group afresh on each call and keeps the captions in item order. The callers
    // compare whole lists, so a change of order fails them as much as a missing register.
    static QStringList Children(TTavGroupManager& group)
    {
        EXPECT_EQ(group.Load(), S_OK);
        QStringList captions;
        for (int i = 0; i < group.GetItems()->Count(); ++i)
            captions << query<IElement>(group.GetItems()->Get(i))->GetCaption();
        return captions;
    }
};

}  // namespace

TEST_F(LinkManRegisterTest, ALinkManIsEnteredThroughTheDialogWithOrganisationAndRoles)
{
    auto cust = StoreCust(QStringLiteral("华东农机"));
    auto linkMen = LinkMen();
    ASSERT_TRUE(linkMen);
    EXPECT_EQ(linkMen->GetCaption(), QStringLiteral("通讯录"));
    Ref<IInterface> pickedFrom;
    // Stands in for the select window: it hands back the stored customer and notes which manager
    // the dialog offered as the source. That source can be checked only after NewRecord() has
    // returned, because it is set when the organisation label is clicked.
    TTindarelProgam::SetElementPicker([&](const Ref<IProgram>&, const Ref<IInterface>& source, const QString&,
                                          const Ref<IInterfaceList>&, bool, Ref<IInterfaceList>& elements) -> HResult {
        pickedFrom = source;
        elements = std::make_shared<TInterfaceList>();
        elements->Add(cust);
        return S_OK;
    });
    // The handler is set up before NewRecord() opens the dialog. The row checks after that call
    // depend on the last OK click in here having stored the link man.
    WhenDialogShown<TFmLinkMan>([&](TFmLinkMan* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("联系人"));
        // "自动编号" is on by default: the number is proposed.
        EXPECT_EQ(form->ESN->text(), QStringLiteral("0001"));
        // The options button follows the check box at once, in both directions; the box is cleared
        // again so that the later OK enters a single link man.
        EXPECT_FALSE(form->BOption->isVisible());
        form->cbContinue->setChecked(true);
        EXPECT_TRUE(form->BOption->isVisible());
        form->cbContinue->setChecked(false);
        // The required fields are refused one at a time: first the number, then the name, then the
        // organisation. Each step below fills just the field last complained about, so the order
        // of these steps follows the order of the dialog's checks.
        form->ESN->clear();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("必录项"));
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("[单据编号]不能为空。")));
        // focusWidget() names the child that would hold the focus even when the window itself is
        // not active, so the check doesn't depend on the desktop giving the test window the focus.
        EXPECT_EQ(form->focusWidget(), form->ESN);
        // Clicking the number's label proposes a number again. It is still 0001, as no link man
        // has been stored by the refused attempts.
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        EXPECT_EQ(form->ESN->text(), QStringLiteral("0001"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("[姓名]不能为空。")));
        // The quote tries the SQL quoting and the tag tries text that looks like markup; the
        // select after the dialog doubles the quote to find the row.
        TypeText(form->ELinkName, QStringLiteral("李'四<b>"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("点击 所属单位... 标签按钮可进行选择输入。")));
        QTest::mouseClick(form->LOrganElement, Qt::LeftButton);
        EXPECT_EQ(form->EOrganElement->text(), QStringLiteral("华东农机"));
        // The digits are typed full-width. The column is expected to hold the plain ASCII digits
        // 13912345678, so the text is converted on its way to the table.
        TypeText(form->EMobile, QStringLiteral("１３９１２３４５６７８"));
        // Roles: ticked from the drop-down list, stored in list order.
        form->CatalogMenu()->actions()[3]->trigger();  // 营销
        form->CatalogMenu()->actions()[0]->trigger();  // 法人
        // Entry 3 was ticked before entry 0, yet entry 0 comes first in the text: the order of
        // ticking has no effect.
        EXPECT_EQ(form->ECatalogKey->text(), QStringLiteral("法人,营销"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("linkman-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(linkMen->NewRecord(), S_OK);
    EXPECT_TRUE(std::dynamic_pointer_cast<TOrganManager>(pickedFrom));
    const QUuid id{conn->QueryValue(QStringLiteral("select IID from ELinkMan where LinkName='李''四<b>'")).toString()};
    ASSERT_FALSE(id.isNull());
    // The table keeps the roles in square brackets, while the edit box shows the same list without
    // them.
    EXPECT_EQ(Column(id, QStringLiteral("CatalogKey")), QStringLiteral("[法人,营销]"));
    EXPECT_EQ(QUuid(Column(id, QStringLiteral("Organ_IID"))), cust->GetIID());
    // Picking one customer fills two columns: the IID and the type of the organisation, here 103
    // for a customer.
    EXPECT_EQ(Column(id, QStringLiteral("OrganType")), QStringLiteral("103"));
    EXPECT_EQ(Column(id, QStringLiteral("Mobile")), QStringLiteral("13912345678"));

    // An edit of the stored link man keeps each field in its column, the
    // new roles included.
    auto link = std::dynamic_pointer_cast<TLinkManElement>(book->GetLinkMan(id));
    ASSERT_TRUE(link);
    // The mobile now has 11 characters, which gives kind 1; the next test tries the boundary
    // between the kinds.
    EXPECT_EQ(link->GetState(), 1);
    WhenDialogShown<TFmLinkMan>([](TFmLinkMan* form) {
        EXPECT_EQ(form->ECatalogKey->text(), QStringLiteral("法人,营销"));
        EXPECT_TRUE(form->CatalogMenu()->actions()[3]->isChecked());
        EXPECT_EQ(form->EOrganElement->text(), QStringLiteral("华东农机"));
        // Triggering an entry toggles it. The list opened with entries 0 and 3 ticked, so taking 0
        // off and adding 10 leaves 营销 and 重要, in list order.
        form->CatalogMenu()->actions()[0]->trigger();  // 法人 off
        form->CatalogMenu()->actions()[10]->trigger();  // 重要
        TypeText(form->EEmail, QStringLiteral("l@s.cn"));
        TypeText(form->EAddress, QStringLiteral("杭州"));
        TypeText(form->EZIP, QStringLiteral("310000"));
        TypeText(form->EQQ, QStringLiteral("12345"));
        TypeText(form->EIDCard, QStringLiteral("ID-7"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    bool another = false;
    ASSERT_EQ(link->EditAndSave(another, link->GetEditor()), S_OK);
    EXPECT_EQ(Column(id, QStringLiteral("CatalogKey")), QStringLiteral("[营销,重要]"));
    EXPECT_EQ(Column(id, QStringLiteral("Email")), QStringLiteral("l@s.cn"));
    EXPECT_EQ(Column(id, QStringLiteral("Address")), QStringLiteral("杭州"));
    EXPECT_EQ(Column(id, QStringLiteral("ZIP")), QStringLiteral("310000"));
    EXPECT_EQ(Column(id, QStringLiteral("QQ")), QStringLiteral("12345"));
    EXPECT_EQ(Column(id, QStringLiteral("IDCard")), QStringLiteral("ID-7"));
    // No role stores "[]".
    auto bare = std::dynamic_pointer_cast<TLinkManElement>(linkMen->CreateNewRecord());
    // The form is never shown here: ReadFrom() ties it to an unsaved record, and the role text is
    // then set and read directly.
    auto form = std::make_shared<TFmLinkMan>();
    ASSERT_EQ(form->ReadFrom(bare), S_OK);
    form->SetCatalogText(QStringLiteral("[营销,外援]"));
    EXPECT_EQ(form->CatalogText(), QStringLiteral("[营销,外援]"));
    // Even a null text comes back as a pair of brackets, so the form never gives an empty string
    // for a link man without roles.
    form->SetCatalogText(QString());
    EXPECT_EQ(form->CatalogText(), QStringLiteral("[]"));
}

TEST_F(LinkManRegisterTest, KindMatchCardAndColumns)
{
    auto cust = StoreCust(QStringLiteral("<i>甲&乙</i>"));
    auto link = StoreLinkMan(QStringLiteral("王<b>五"), cust);
    struct Case {
        const char* mobile;
        int kind;
    };
    // The boundary lies between 8 and 9 characters: 8 give kind 0, 9 give kind 1, and an empty
    // mobile counts as short. Only the field in memory changes, without a save, so GetState() must
    // work from the current field.
    for (const Case& c : {Case{"12345678", 0}, Case{"123456789", 1}, Case{"", 0}}) {
        link->Fields().Mobile = QString::fromLatin1(c.mobile);
        EXPECT_EQ(link->GetState(), c.kind) << c.mobile;
    }
    // Matching by organisation; the null GUID never matches.
    EXPECT_TRUE(link->Match(cust));
    auto other = StoreCust(QStringLiteral("别家"));
    EXPECT_FALSE(link->Match(other));
    auto loner = StoreLinkMan(QStringLiteral("独行"), nullptr);
    // The loner has no organisation, so a bare comparison of null with null would call this a
    // match. The null GUID must be refused before comparing, or a search without an organisation
    // would bring up all the link men who have none.
    EXPECT_FALSE(loner->MatchOrgan(QUuid()));
    EXPECT_FALSE(link->MatchOrgan(QUuid()));

    // The card: values escaped, the organisation's link as a link.
    const QString card = link->GetHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("王&lt;b&gt;五"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("<A title=")));
    // The escaped name stands right before the closing tag, which shows that it is the text of the
    // link; a link man without an organisation gets no link.
    EXPECT_TRUE(card.contains(QStringLiteral("&lt;i&gt;甲&amp;乙&lt;/i&gt;</A>")));
    EXPECT_FALSE(loner->GetHtml().contains(QStringLiteral("<A ")));

    // The list row: the organisation's name, 18 columns.
    auto row = std::dynamic_pointer_cast<TAdvLinkManElement>(book->GetLinkMan(link->GetIID()));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->GetColumnCount(), 18);
    // The list cell carries the name as typed, unlike the card: escaping belongs to the HTML
    // alone.
    EXPECT_EQ(row->GetValue(2).toString(), QStringLiteral("<i>甲&乙</i>"));
    EXPECT_EQ(row->GetColumnCaption(15), QStringLiteral("单据类型"));
    EXPECT_EQ(row->GetValue(15).toString(), QStringLiteral("联系人"));
    EXPECT_EQ(row->GetColumnKind(3), -1);
    // The name holds a lower-case tag, so this match shows that the search ignores case and takes
    // the brackets literally.
    EXPECT_TRUE(row->MatchText(QStringLiteral("<B>")));
    EXPECT_FALSE(row->MatchText(QStringLiteral("别家")));
    // A link man can stand as an organisation himself: asked for with type 107, the book finds him
    // by his own IID.
    EXPECT_EQ(query<IOrganElement>(book->GetOrgan(link->GetIID(), 107))->GetOrganType(), 107);
}

TEST_F(LinkManRegisterTest, ALinkManShowsHisStoredPictureAndCustomersAndSalePlacesNone)
{
    auto cust = StoreCust(QStringLiteral("图客"));
    auto link = StoreLinkMan(QStringLiteral("王五"), cust);
    // The quote in the file name makes this second save, an update of the stored row, depend on
    // proper quoting too.
    link->Fields().ImgURL = QStringLiteral("http://example.com/王五's.png");
    ASSERT_EQ(link->Save(), S_OK);
    Ref<IInterface> read;
    ASSERT_EQ(LinkMen()->GetRecordByIID(link->GetIID(), read), S_OK);
    // The sale place is never saved, so an unsaved record must also answer with an empty text. All
    // three elements have to offer the interface; having no picture is told by the text, not by a
    // failed query.
    auto place = Top<TSalePlaceManager>(TavRegisters::SalePlaces)->CreateNewRecord();
    struct Case {
        const char* name;
        Ref<IInterface> element;
        QString text;
    };
    const Case cases[] = {
        {"link man read back", read, QStringLiteral("http://example.com/王五's.png")},
        {"customer", cust, QString()},
        {"sale place", place, QString()},
    };
    for (const Case& c : cases) {
        auto thumb = query<IThumbViewElement>(c.element);
        ASSERT_TRUE(thumb) << c.name;
        EXPECT_EQ(U(thumb->GetThumbText()), U(c.text)) << c.name;
    }
}

TEST_F(LinkManRegisterTest, AnActiveUsersLinkManCannotBeDeleted)
{
    // Yes is set before any deletion, so the refusal below comes from the rule and not from a
    // question answered with no.
    answer = MsgBox::IdYes;
    auto cust = StoreCust(QStringLiteral("客户甲"));
    auto mine = StoreLinkMan(QStringLiteral("用户本人"), cust);
    auto free = StoreLinkMan(QStringLiteral("无关"), cust);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set LinkMan_IID=%1 where UserName='Administrator'")
                                         .arg(conn->GuidToSql(mine->GetIID()))),
              S_OK);
    QString reason;
    EXPECT_FALSE(mine->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("该联系人是系统用户的联系人，建议使用禁用"));
    messages.clear();
    // S_FALSE is a success code in the HRESULT scheme, so a test for failure would miss this
    // refusal. Callers must compare with S_OK, as the row is still there.
    EXPECT_EQ(query<IDelAble>(mine)->Delete(false), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("ELinkMan where LinkName='用户本人'")), 1);
    EXPECT_TRUE(free->CanDelete(reason)) << U(reason);
    ASSERT_EQ(query<IDelAble>(free)->Delete(false), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("ELinkMan where LinkName='无关'")), 0);
    // A disabled user's link man may go.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set Status=-1 where UserName='Administrator'")), S_OK);
    EXPECT_TRUE(mine->CanDelete(reason)) << U(reason);

    // A user without a link man logs in and has none.
    AddUser(QStringLiteral("nolink"), TavRegisters::Customers, 63);
    auto account = query<ITavAccountElement>(LogIn(QStringLiteral("nolink"), QStringLiteral("pw")));
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->GetLinkMan());
    // The login is still written to the log, so a missing link man doesn't cut the login short.
    EXPECT_EQ(CountRows(QStringLiteral("LLoginLog where UserName='nolink'")), 1);
}

// "所属单位..." opens the organisations' window on the word typed into the
// box, and the rows it found read under their own captions: a customer's
// name under "客户名称" (not its number under "名称"); rows of several
// registers under "名称" and "类型", each by its name.
TEST_F(LinkManRegisterTest, TheOrganisationsWindowOpensOnTheTypedWordUnderTheFoundRowsOwnCaptions)
{
    RegisterSelectWindow();
    // The names are chosen for two searches. 重工 finds two customers, so one register; 华东 finds the
    // customer 华东重工 and the sale place 华东网点, so two. Each word needs at least two hits, because a
    // word that names a single row is picked without showing the window.
    StoreCust(QStringLiteral("华南重工"));
    StoreCust(QStringLiteral("华东重工"));
    ASSERT_TRUE(StoreIn<TSalePlaceElement>(*Top<TSalePlaceManager>(TavRegisters::SalePlaces), [](TSalePlaceElement& p) {
        p.Fields().SalePlaceName = QStringLiteral("华东网点");
        p.Fields().SerialCode = QStringLiteral("W-01");
    }));
    struct Seen {
        QStringList captions, firstRow;
        QString word;
    };
    // Runs one round: the dialog types the word and clicks the label, which brings up the select
    // window; its handler notes what it sees and both are rejected, so nothing is stored. Both
    // handlers must be set before NewRecord(), and they fill the local result by reference, so it
    // is returned only after that call.
    const auto pickWith = [&](const QString& typed) {
        Seen seen;
        WhenSelectWindowShows([&](TFmSelect& f) {
            seen.word = f.SearchBox()->text();
            QAbstractItemModel* model = f.List()->model();
            for (int c = 0; c < model->columnCount(); ++c)
                seen.captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // With no rows found the first row stays empty, and value() in the checks then gives
            // an empty string instead of running past the end of the list.
            for (int c = 0; model->rowCount() > 0 && c < model->columnCount(); ++c)
                seen.firstRow << model->index(0, c).data().toString();
            SaveScreenshot(f, QStringLiteral("organ-select-window.png"));
            f.reject();
        });
        WhenDialogShown<TFmLinkMan>([&](TFmLinkMan* form) {
            form->EOrganElement->setFocus();
            TypeText(form->EOrganElement, typed);
            QTest::mouseClick(form->LOrganElement, Qt::LeftButton);
            form->reject();
        });
        LinkMen()->NewRecord();
        return seen;
    };
    const Seen customers = pickWith(QStringLiteral("重工"));
    EXPECT_EQ(U(customers.word), U(QStringLiteral("重工")));
    ASSERT_GE(customers.captions.size(), 2) << U(customers.captions.join(' '));
    EXPECT_EQ(U(customers.captions.value(0)), U(QStringLiteral("编号")));
    EXPECT_EQ(U(customers.captions.value(1)), U(QStringLiteral("客户名称")));
    // Either of the two customers may come first, so only their shared ending is checked; the
    // search over several registers checks the shared beginning for the same reason.
    EXPECT_TRUE(customers.firstRow.value(1).endsWith(QStringLiteral("重工"))) << U(customers.firstRow.join(' '));

    const Seen several = pickWith(QStringLiteral("华东"));
    EXPECT_EQ(U(several.captions.join(' ')), U(QStringLiteral("名称 类型")));
    EXPECT_TRUE(several.firstRow.value(0).startsWith(QStringLiteral("华东"))) << U(several.firstRow.join(' '));
}

TEST_F(LinkManRegisterTest, PartnerGroupsListTheRegistersInTheBook)
{
    auto organs = Top<TOrganManager>(TOrganManager::ManagerIID);
    auto withLinkMen = Top<TOrganWithLinkManManager>(TOrganWithLinkManManager::ManagerIID);
    auto view = Top<TOrganViewManager>(TOrganViewManager::ManagerIID);
    ASSERT_TRUE(organs && withLinkMen && view);
    EXPECT_EQ(organs->GetCaption(), QStringLiteral("组织机构"));
    EXPECT_EQ(organs->GetHint(), QStringLiteral("包括：\r\n"));
    EXPECT_EQ(organs->GetTypeIID(), QUuid(QStringLiteral("{A3CD1EF4-FB02-4644-BD46-383E3091BEB0}")));
    // Registers not in the book are simply absent; the link men come last.
    const QStringList plain = Children(*organs);
    EXPECT_TRUE(plain.contains(QStringLiteral("客户目录")));
    EXPECT_FALSE(plain.contains(QStringLiteral("通讯录")));
    // The comparison covers the order as well: the second group is the first one with the link men
    // appended at the end.
    EXPECT_EQ(Children(*withLinkMen), plain + QStringList{QStringLiteral("通讯录")});
    // The administrator holds every right; no right names the business units,
    // so the navigator's group never lists them.
    QStringList withRights = plain;
    withRights.removeAll(QStringLiteral("协作单位"));
    EXPECT_EQ(Children(*view), withRights);

    // A user holding only the customer right sees the customers alone in the
    // navigator's group, and in the pickers' groups the registers he may see:
    // the customers and the business units, which no right guards.
    AddUser(QStringLiteral("sales"), TavRegisters::Customers, 1);
    ASSERT_TRUE(LogIn(QStringLiteral("sales"), QStringLiteral("pw")));
    // The groups are fetched again after the login, so that the lists checked are those of the new
    // user and not the administrator's.
    auto limited = Top<TOrganViewManager>(TOrganViewManager::ManagerIID);
    ASSERT_TRUE(limited);
    EXPECT_EQ(Children(*limited), QStringList{QStringLiteral("客户目录")});
    EXPECT_EQ(Children(*Top<TOrganManager>(TOrganManager::ManagerIID)),
              (QStringList{QStringLiteral("客户目录"), QStringLiteral("协作单位")}));
    EXPECT_EQ(Children(*Top<TOrganWithLinkManManager>(TOrganWithLinkManManager::ManagerIID)),
              (QStringList{QStringLiteral("客户目录"), QStringLiteral("协作单位")}))
        << "no link men without their register's right";
}
