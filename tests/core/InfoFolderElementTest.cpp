/*
 * Checks how an element is edited through a form and how a folder loads, finds and renders its
 * children. The probes replace the form, the store and the child list, and count the calls that
 * reach them. An edit has to pass the id check, the form's reading and the user's answer before
 * anything is written back and saved. The folder loads its children when a suitable link or a
 * synchronization asks for them, and a later lookup uses the list already loaded.
 */
#include <gtest/gtest.h>

#include "core/BaseElement.h"

namespace {

// Its form stays null unless a test sets one, and Save only counts, so saves tells whether an edit
// got through to storing.
class TInfoProbe : public TInfoElement {
public:
    int saves = 0;
    Ref<IEditUI> form;
    Ref<IEditUI> GetEditUI() override { return form; }
    HResult Save() override
    {
        ++saves;
        return S_OK;
    }
};

class TFormProbe : public TInterfacedObject, public virtual IEditUI {
public:
    HResult readResult = S_OK;
    // What both dialogs return. The tests treat 0 as cancelled, and 2 and 3 as accepted.
    int answer = 2;
    int shownEdit = 0, shownNew = 0, writes = 0;
    QUuid GetIID() override { return QUuid(); }
    HResult ReadFrom(const Ref<IInterface>&) override { return readResult; }
    HResult WriteTo(const Ref<IInterface>&) override
    {
        ++writes;
        return S_OK;
    }
    // ShowEdit and ShowNew give the same answer but count separately, so a test can tell which of
    // the two was opened.
    int ShowEdit(int) override
    {
        ++shownEdit;
        return answer;
    }
    int ShowNew(int) override
    {
        ++shownNew;
        return answer;
    }
    // It closes at once, as a form that runs no store step.
    void SetStoreStep(std::function<HResult()>) override {}
};

// Each child gets its own new id, since lookup by link tells children apart by id and not by
// caption.
class TChild : public TUniqueElement, public virtual IElement, public virtual IHrefElement, public virtual IHrefIconElement {
public:
    explicit TChild(const QString& caption) : caption_(caption)
    {
        QUuid id;
        NewGUID(id);
        SetIID(id);
    }
    QString GetCaption() override { return caption_; }
    // The bare < is deliberate: the hint ends up in an HTML attribute and must be escaped there.
    QString GetHint() override { return QStringLiteral("hint<") + caption_; }
    QString GetTypeName() override { return QStringLiteral("客户"); }
    QString GetHref() override { return QStringLiteral("Items[%1]").arg(GetIID().toString()); }
    QString GetIconUrl() override { return QStringLiteral("icon.png"); }

protected:
    HResult DoLoad() override { return S_OK; }

private:
    QString caption_;
};

class TFolderProbe : public TVisualSimpleFolder {
public:
    int loads = 0;
    std::vector<Ref<IInterface>> pending;
    QString GetTitleText() override { return QStringLiteral("客户 & 供应商"); }

protected:
    // The list is cleared before it is refilled, so a second load does not double the children.
    // Whatever pending holds at that moment becomes the content.
    HResult DoLoad() override
    {
        ++loads;
        GetItems()->Clear();
        for (auto& c : pending)
            GetItems()->Add(c);
        return S_OK;
    }
};

}  // namespace

TEST(InfoElement, EditCases)
{
    struct Case {
        bool nullIID, withForm;
        HResult read;
        int answer;
        HResult expected;
        int saves;
    };
    // Each failing row breaks one condition and leaves the others good. The first has a willing
    // form and an accepting answer, so the null id alone makes it fail.
    const Case cases[] = {
        {true, true, S_OK, 2, E_FAIL, 0},   // null element
        {false, false, S_OK, 2, E_FAIL, 0},  // no form
        {false, true, E_FAIL, 2, E_FAIL, 0}, // form refuses
        {false, true, S_OK, 0, E_FAIL, 0},  // cancelled
        {false, true, S_OK, 2, S_OK, 1},    // accepted
    };
    for (const auto& c : cases) {
        auto element = std::make_shared<TInfoProbe>();
        if (!c.nullIID) {
            QUuid id;
            TUniqueElement::NewGUID(id);
            element->SetIID(id);
        }
        auto form = std::make_shared<TFormProbe>();
        form->readResult = c.read;
        form->answer = c.answer;
        if (c.withForm)
            element->form = form;
        EXPECT_EQ(element->Edit(), c.expected);
        EXPECT_EQ(element->saves, c.saves);
        // Writes must equal saves: a refused or cancelled edit leaves the element unwritten as
        // well as unsaved.
        EXPECT_EQ(form->writes, c.saves);
    }
}

TEST(InfoElement, EditAndSaveNewGetsIIDAndFlag)
{
    auto element = std::make_shared<TInfoProbe>();
    auto form = std::make_shared<TFormProbe>();
    form->answer = 3;
    bool flag = false;
    // The element starts with a null id, so it counts as new: ShowNew is opened, an id is
    // assigned, and the flag comes back true.
    EXPECT_EQ(element->EditAndSave(flag, form), S_OK);
    EXPECT_TRUE(flag);
    EXPECT_EQ(form->shownNew, 1);
    EXPECT_FALSE(element->IsNullIID());
    EXPECT_EQ(element->saves, 1);

    form->answer = 0;  // cancelled
    // Set to true beforehand so that the reset to false shows. The element now has an id, so this
    // call opens ShowEdit, and saves stays at 1.
    flag = true;
    EXPECT_EQ(element->EditAndSave(flag, form), E_FAIL);
    EXPECT_FALSE(flag);
    EXPECT_EQ(form->shownEdit, 1);
    EXPECT_EQ(element->saves, 1);
}

TEST(VisualSimpleFolder, FindByLinkAndSync)
{
    auto folder = std::make_shared<TFolderProbe>();
    auto a = std::make_shared<TChild>(QStringLiteral("甲"));
    auto b = std::make_shared<TChild>(QStringLiteral("乙"));
    folder->pending = {a, b};
    EXPECT_EQ(folder->GetTypeIID(), QUuid(QStringLiteral("{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}")));
    EXPECT_EQ(folder->LastAccessTick, 0);

    // This is b's own href behind a slash, yet it finds nothing and loads nothing, because the
    // link lacks the folders[...] form. The access tick moves all the same.
    EXPECT_EQ(folder->FindByLink(QStringLiteral("/Items[%1]").arg(b->GetIID().toString())), nullptr);
    EXPECT_NE(folder->LastAccessTick, 0);
    EXPECT_EQ(folder->loads, 0);
    const QString link = QStringLiteral("/book/folders[%1]").arg(b->GetIID().toString().toLower());
    EXPECT_EQ(folder->FindByLink(link).get(), RefOf(b.get()).get());
    // GetChild takes the same link and returns the same child; loads is still 1, so the list was
    // not read again.
    EXPECT_EQ(folder->GetChild(link).get(), RefOf(b.get()).get());
    EXPECT_EQ(folder->loads, 1);
    EXPECT_EQ(folder->FindByLink(QStringLiteral("FOLDERS[not a guid]")), nullptr);

    EXPECT_EQ(folder->GetSyncState(), 1);
    // In state 1 this call returns 1 and loads nothing. After the state is set to 0, the call
    // below returns S_OK and loads again.
    EXPECT_EQ(folder->Synchronize(2, nullptr), 1);
    EXPECT_EQ(folder->loads, 1);
    folder->SetSyncState(0);
    EXPECT_EQ(folder->GetSyncState(), 0);
    EXPECT_EQ(folder->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(folder->loads, 2);
    EXPECT_TRUE(folder->HasChildren());
    EXPECT_EQ(folder->GetTypeName(), QStringLiteral("文件夹"));
    EXPECT_EQ(folder->GetHref(), folder->GetIID().toString(QUuid::WithBraces).toUpper());
}

TEST(VisualSimpleFolder, HtmlRowsEscaped)
{
    auto folder = std::make_shared<TFolderProbe>();
    auto a = std::make_shared<TChild>(QStringLiteral("<b>甲"));
    // Two items go in, but only one row is expected below: the TInfoProbe gets none.
    folder->pending = {a, std::make_shared<TInfoProbe>()};
    folder->Load();
    QString html;
    ASSERT_EQ(folder->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table border=\"1\" cellpadding=\"0\" cellspacing=\"0\" bordercolor=\"#111111\" width=\"90%\"><TR>")));
    EXPECT_EQ(html.count(QStringLiteral("<TR>")), 1);
    // The hint "hint<" plus "<b>甲" must come out as hint&lt;&lt;b&gt;甲, and the caption is escaped
    // in the same way, so neither can open a tag. The child's href follows the Zuride: prefix.
    EXPECT_TRUE(html.contains(QStringLiteral("<A title=\"hint&lt;&lt;b&gt;甲\" href=\"Zuride:Items[%1]\"><img border=\"0\" src=\"icon.png\">&lt;b&gt;甲</A></TD>             <TD>客户</TD></TR>")
                                  .arg(a->GetIID().toString())));
    QVariant page;
    folder->GetViewData(page);
    // The page puts the folder's title above the table, with its & escaped too.
    EXPECT_TRUE(page.toString().contains(QStringLiteral("<font size=+2> 客户 &amp; 供应商</Font>")));
    EXPECT_TRUE(page.toString().endsWith(QStringLiteral("</TR></TABLE>")));
    EXPECT_EQ(folder->GetViewKind(), 0);
}
