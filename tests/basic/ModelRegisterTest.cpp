// Machine models and providers on a real product book: a stored model keeps
// its designation, its main provider survives an edit, hosts keep a model
// or a provider from deletion (and an unreadable count refuses too), the
// provider's hidden columns and server-address rule, texts with quotes, %,
// _ and markup, and disabling that the data base refuses.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "basic/Fmmodel.h"
#include "basic/ModelFolder.h"
#include "basic/ProviderFolder.h"
#include "basic/RegisterBookFixture.h"
#include "core/BalloonHint.h"
#include "core/Guid.h"
#include "grid/ElementEdit.h"
#include "shell/FmSelect.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// The helpers build the chain these tests need: a provider, a model that names it, and hosts that
// refer to either. Providers and models go through their registers' elements, hosts are written
// straight into their table.
class ModelRegisterTest : public RegisterBookFixture {
protected:
    std::shared_ptr<TProviderElement> StoreProvider(const QString& name, const QString& code = QStringLiteral("0001"))
    {
        auto manager = Top<TProviderManager>(TavRegisters::Providers);
        auto provider = std::dynamic_pointer_cast<TProviderElement>(manager->CreateNewRecord());
        EXPECT_TRUE(provider);
        provider->Fields().ProviderName = name;
        provider->Fields().SerialCode = code;
        EXPECT_EQ(provider->Save(), S_OK);
        return provider;
    }
    // Without a provider argument the model is saved with a null Provider_IID, which the register
    // accepts.
    std::shared_ptr<TModelElement> StoreModel(const QString& name, const QString& product, const QUuid& provider = QUuid())
    {
        auto manager = Top<TModelManager>(TavRegisters::Models);
        auto model = std::dynamic_pointer_cast<TModelElement>(manager->CreateNewRecord());
        EXPECT_TRUE(model);
        model->Fields().ModelName = name;
        model->Fields().ProductName = product;
        model->Fields().Provider_IID = provider;
        EXPECT_EQ(model->Save(), S_OK);
        return model;
    }
    // The column argument decides what the host holds on to: Host_model_IID for a model,
    // Provider_IID for a provider. Each host gets a new IID, so two calls with the same arguments
    // give two rows. The result is returned so that the caller can stop the test when the insert
    // fails.
    HResult AddHost(const QString& column, const QUuid& id, const QString& engine = QString())
    {
        return Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
            QStringLiteral("CHostObject"), {QStringLiteral("IID"), column, QStringLiteral("Engine_model_Name")},
            {conn->GuidToSql(NewGUID()), conn->GuidToSql(id), conn->QuotedStr(engine)}));
    }
};

}  // namespace

TEST_F(ModelRegisterTest, AStoredModelKeepsItsNameAndTakesANewMainProvider)
{
    // The picker of the main window: a word that names one provider picks it at once.
    RegisterSelectWindow();
    auto first = StoreProvider(QStringLiteral("甲厂"));
    auto second = StoreProvider(QStringLiteral("乙厂"), QStringLiteral("0002"));
    auto model = StoreModel(QStringLiteral("M1"), QStringLiteral("收割机"), first->GetIID());
    // The designation is left out of the update statement altogether, so no edit can rename a
    // stored model, whatever its field holds.
    EXPECT_FALSE(model->GetUpdateSql().contains(QStringLiteral("ModelName")));
    WhenDialogShown<TFmmodel>([&](TFmmodel* form) {
        EXPECT_FALSE(form->cbContinue->isVisible());
        EXPECT_FALSE(form->EmodelName->isEnabled());
        EXPECT_EQ(form->EProviderELement->text(), QStringLiteral("甲厂"));
        // setText() works on a disabled box too. This forces M2 into the form past the lock, and
        // the row must still read M1 after the save.
        form->EmodelName->setText(QStringLiteral("M2"));
        form->EProductName->setText(QStringLiteral("新收割机"));
        form->EProviderELement->clear();
        // Only one of the two stored providers has 乙 in its name, so the button takes it at once
        // and no window has to be answered.
        TypeText(form->EProviderELement, QStringLiteral("乙"));
        QTest::mouseClick(form->BtProvider, Qt::LeftButton);
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    ASSERT_EQ(query<IEditable>(model)->Edit(), S_OK);
    Ref<IInterface> read;
    ASSERT_EQ(Top<TModelManager>(TavRegisters::Models)->GetRecordByIID(model->GetIID(), read), S_OK);
    auto again = std::dynamic_pointer_cast<TModelElement>(read);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetModelName(), QStringLiteral("M1"));
    EXPECT_EQ(again->GetProductName(), QStringLiteral("新收割机"));
    ASSERT_TRUE(again->GetProvider());
    EXPECT_EQ(again->GetProvider()->GetIID(), second->GetIID());
    // A provider that names no row gives none.
    again->Fields().Provider_IID = NewGUID();
    EXPECT_FALSE(again->GetProvider());
    EXPECT_EQ(query<IPriorityListItem>(again)->GetValue(3).toString(), QString());
}

// The main provider is found by its code as by its name; a typed provider
// that names none is refused at "确定" with the box's message, never dropped.
TEST_F(ModelRegisterTest, AMainProviderTypedByItsCodeIsTakenAndOneNamingNoneIsRefused)
{
    RegisterSelectWindow();
    // The code GH differs from the name, so finding this provider by GH proves the search by code.
    // XYZ is neither a code nor a name of the two providers.
    auto guanghui = StoreProvider(QStringLiteral("广汇机械"), QStringLiteral("GH"));
    StoreProvider(QStringLiteral("乙厂"), QStringLiteral("0002"));
    QString refusalTitle, refusalText, shown;
    bool stayed = false;
    WhenDialogShown<TFmmodel>([&](TFmmodel* form) {
        TypeText(form->EmodelName, QStringLiteral("GH16"));
        TypeText(form->EProductName, QStringLiteral("推土机"));
        form->EProviderELement->setFocus();
        TypeText(form->EProviderELement, QStringLiteral("XYZ"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        stayed = form->isVisible();
        // The message is copied right after the refused click, before the later steps can replace
        // it, and is checked once the dialog has closed.
        refusalTitle = program->Balloon()->Title();
        refusalText = program->Balloon()->ShownText();
        EXPECT_EQ(form->focusWidget(), form->EProviderELement);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("model-unresolved-provider.png")));
        form->EProviderELement->clear();
        TypeText(form->EProviderELement, QStringLiteral("GH"));
        // Return resolves the typed code inside the box, and the text changes from GH to the
        // provider's name before OK is clicked.
        QTest::keyClick(form->EProviderELement, Qt::Key_Return);
        shown = form->EProviderELement->text();
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
        // If OK were refused again the dialog would stay open and NewRecord() would not return.
        // Rejecting it lets the test fail on its checks instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    EXPECT_EQ(Top<TModelManager>(TavRegisters::Models)->NewRecord(), S_OK);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(U(refusalTitle), U(QStringLiteral("数据无效")));
    EXPECT_TRUE(refusalText.contains(QStringLiteral("[主供货商] XYZ 该输入值无效"))) << U(refusalText);
    EXPECT_EQ(U(shown), U(QStringLiteral("广汇机械")));
    EXPECT_EQ(StringToGUIDOrNull(conn->QueryValue(QStringLiteral("select Provider_IID from EModel where ModelName='GH16'")).toString()),
              guanghui->GetIID());
}

TEST_F(ModelRegisterTest, HostsKeepModelsAndProvidersFromDeletion)
{
    auto provider = StoreProvider(QStringLiteral("丙厂"));
    auto model = StoreModel(QStringLiteral("M3"), QStringLiteral("插秧机"), provider->GetIID());
    QString reason;
    EXPECT_TRUE(model->CanDelete(reason)) << U(reason);
    // The model already names this provider, yet the provider may be deleted: for this rule hosts
    // count, models do not.
    EXPECT_TRUE(provider->CanDelete(reason)) << U(reason);
    // Two hosts carry the same model and the same engine, so that the list of engine models read
    // below has a duplicate to drop.
    ASSERT_EQ(AddHost(QStringLiteral("Host_model_IID"), model->GetIID(), QStringLiteral("YC6")), S_OK);
    ASSERT_EQ(AddHost(QStringLiteral("Host_model_IID"), model->GetIID(), QStringLiteral("YC6")), S_OK);
    ASSERT_EQ(AddHost(QStringLiteral("Provider_IID"), provider->GetIID()), S_OK);
    EXPECT_FALSE(model->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("被系统引用，建议使用禁用"));
    EXPECT_FALSE(provider->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("被系统引用，建议使用禁用"));
    messages.clear();
    EXPECT_EQ(model->Delete(false), S_FALSE);
    // Exactly one message is expected, built from the product name, the designation in brackets
    // and the reason from CanDelete().
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无法删除插秧机(M3):被系统引用，建议使用禁用\r\n\r\n请检查是否可删除")));
    EXPECT_EQ(CountRows(QStringLiteral("EModel")), 1);
    // The engine models the hosts carry, once each.
    QStringList engines;
    // The third host refers to the provider only, so its empty engine name must not appear; the
    // two YC6 rows give one entry.
    ASSERT_EQ(model->ReadEngineModels(engines), S_OK);
    EXPECT_EQ(engines, QStringList{QStringLiteral("YC6")});
    // A count that cannot be read refuses.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("ALTER TABLE CHostObject RENAME TO CHostObject_Away;")), S_OK);
    EXPECT_FALSE(model->CanDelete(reason));
    EXPECT_EQ(reason, QStringLiteral("无法确认是否被系统引用，建议使用禁用"));
    EXPECT_FALSE(provider->CanDelete(reason));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("ALTER TABLE CHostObject_Away RENAME TO CHostObject;")), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DELETE FROM CHostObject;")), S_OK);
    answer = MsgBox::IdYes;
    EXPECT_EQ(model->Delete(false), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("EModel")), 0);
}

TEST_F(ModelRegisterTest, ProviderKeepsItsHiddenColumnsAndAnswersTheServerRule)
{
    auto provider = StoreProvider(QStringLiteral("丁厂"));
    const QUuid factor = NewGUID();
    const QString stored = QStringLiteral("http://") + TProviderElement::MakerServerAddress + QStringLiteral(":80/acc");
    // Neither this update nor the selects below name a row, so they rely on this test storing a
    // single provider.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update EProvider set FactorIIDInProvider=%1, AccountServerURL=%2")
                                         .arg(conn->GuidToSql(factor), conn->QuotedStr(stored))),
              S_OK);
    // The columns were changed behind the element's back; Synchronize() reads them in, and without
    // it the element would still hold the values of its own save.
    ASSERT_EQ(provider->GetOP().Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(provider->GetFactorIIDInProvider(), factor);
    EXPECT_EQ(provider->GetAccountServerURL(), TProviderElement::DefaultAccountServerURL);
    provider->Fields().Phone = QStringLiteral("123");
    ASSERT_EQ(provider->Save(), S_OK);
    // The getter answers with the default address, but the save of an unrelated field must leave
    // the stored address as it was. The replacement happens on reading only and must not find its
    // way into the row, and the factor's IID must survive in the same way.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select AccountServerURL from EProvider")).toString(), stored);
    EXPECT_EQ(StringToGUIDOrNull(conn->QueryValue(QStringLiteral("select FactorIIDInProvider from EProvider")).toString()), factor);

    struct Case {
        QString stored, answered;
    };
    // The maker's address is replaced whatever the scheme, port or path around it; another
    // server's address is passed through unchanged, and an empty one stays empty rather than
    // turning into the default.
    const Case cases[] = {
        {QStringLiteral("https://") + TProviderElement::MakerServerAddress + QStringLiteral(":8080/x"), TProviderElement::DefaultAccountServerURL},
        {QStringLiteral("http://10.1.2.3/dox"), QStringLiteral("http://10.1.2.3/dox")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TProviderElement::AccountServerURLOf(c.stored), c.answered) << U(c.stored);
    EXPECT_EQ(provider->GetOrganType(), 102);
    EXPECT_EQ(book->GetProvider(provider->GetIID()), book->GetProvider(provider->GetIID()));
}

TEST_F(ModelRegisterTest, TextsComeBackAsTypedAndCardsEscapeThem)
{
    // The quotes try the SQL, % and _ are wildcards in LIKE, and the last text holds markup
    // together with an entity. That entity must be escaped once more, its & becoming &amp;, or the
    // card would show a bare & where the user typed five characters.
    const QString texts[] = {QStringLiteral("O'Neil \"厂\""), QStringLiteral("100%_off"),
                             QStringLiteral("<b>粗</b>&amp;<script>x</script>")};
    // Rows of earlier rounds stay in the book, so in the third round the search by name has three
    // models to choose from.
    for (const QString& text : texts) {
        auto provider = StoreProvider(text, text);
        provider->Fields().Address = text;
        ASSERT_EQ(provider->Save(), S_OK);
        auto model = StoreModel(text, text, provider->GetIID());
        Ref<IInterface> read;
        ASSERT_EQ(Top<TProviderManager>(TavRegisters::Providers)->GetRecordByIID(provider->GetIID(), read), S_OK);
        auto again = std::dynamic_pointer_cast<TProviderElement>(read);
        EXPECT_EQ(U(again->GetProviderName()), U(text));
        EXPECT_EQ(U(again->GetAddress()), U(text));
        for (const QString& card : {again->GetHtml(), model->GetHtml()}) {
            EXPECT_TRUE(card.contains(text.toHtmlEscaped())) << U(card);
            // The raw text is looked for only when it has a tag in it. For 100%_off the escaped
            // and the raw text are the same, so the card rightly contains it.
            EXPECT_FALSE(text.contains(QLatin1Char('<')) && card.contains(text));
            EXPECT_FALSE(card.contains(QStringLiteral(":s")));
        }
        EXPECT_TRUE(again->GetLinkHtml().contains(text.toHtmlEscaped()));
        EXPECT_EQ(book->FindModelByName(text), book->GetModel(model->GetIID()));
    }
}

TEST_F(ModelRegisterTest, DisableChangesTheStatusOnlyWhenTheStatementSucceeded)
{
    auto provider = StoreProvider(QStringLiteral("戊厂"));
    // The trigger aborts a statement that sets Status on this table, which makes the book refuse
    // the change without breaking the connection.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "CREATE TRIGGER NoStatus BEFORE UPDATE OF Status ON EProvider BEGIN SELECT RAISE(ABORT,'refused'); END;")),
              S_OK);
    EXPECT_NE(query<IHideAble>(provider)->Hide(), S_OK);
    // The element's status may follow only after the statement went through. Otherwise the list
    // would show the provider as disabled while its row is still active.
    EXPECT_EQ(provider->GetStatus(), 0);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("DROP TRIGGER NoStatus;")), S_OK);
    ASSERT_EQ(query<IHideAble>(provider)->Hide(), S_OK);
    EXPECT_EQ(provider->GetStatus(), -1);
    EXPECT_EQ(query<IPriorityListItem>(provider)->GetColumnFlags(0), CellBit::Text | CellBit::Grey);
    // The same refusal is set up again for the way back: enabling must fail and leave the status
    // at -1.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral(
                  "CREATE TRIGGER NoStatus BEFORE UPDATE OF Status ON EProvider BEGIN SELECT RAISE(ABORT,'refused'); END;")),
              S_OK);
    EXPECT_NE(query<IDisHideAble>(provider)->DisHide(), S_OK);
    EXPECT_EQ(provider->GetStatus(), -1);
}

// Money is REAL in an SQLite book: a price up to 549,755,813,887.9999 is
// stored and read back to the ten-thousandth; a larger one (which a REAL
// would give back changed) is refused with a message, and the stored price
// stays as it was.
TEST_F(ModelRegisterTest, APriceBeyondWhatTheBookHoldsIsRefusedWithAMessage)
{
    auto model = StoreModel(QStringLiteral("大型号"), QStringLiteral("挖掘机"));
    ASSERT_TRUE(model);
    const QString price = QStringLiteral("select StandPrice from EModel where IID=") + conn->GuidToSql(model->GetIID());
    // Raw values count ten-thousandths, so this is 549,755,813,887.9999, one step below 2 to the
    // power 39. Below that power neighbouring doubles lie about 0.00006 apart, close enough to
    // keep four decimals; from it on they lie about 0.00012 apart, and neighbouring prices would
    // fall together.
    model->Fields().StandPrice = Currency::FromRaw(5497558138879999);
    ASSERT_EQ(model->Save(), S_OK);
    Currency stored;
    ASSERT_EQ(conn->ReadOneRow(price, [&](const ISqlFields& f) {
        stored = f.AsCurrency(0);
        return true;
    }), S_OK);
    EXPECT_EQ(stored, Currency::FromRaw(5497558138879999));

    struct Case {
        std::int64_t raw;
        const char* shown;
    };
    // The first case is one step over the limit and is refused though a double could hold this
    // very number: the rule is a range, not a test of the single value. The second, 2 to the power
    // 53 plus 1, cannot be held exactly by a double even as a raw count. The third shows that the
    // limit applies below zero as well. Amounts are shown with two decimals unless the last two
    // count.
    const Case cases[] = {{5497558138880000, "549,755,813,888.00"}, {9007199254740993, "900,719,925,474.0993"},
                          {-5497558138880000, "-549,755,813,888.00"}};
    for (const Case& c : cases) {
        // The messages are emptied in each round so that the check for exactly one message covers
        // this save alone.
        messages.clear();
        model->Fields().StandPrice = Currency::FromRaw(c.raw);
        EXPECT_NE(model->Save(), S_OK) << c.raw;
        ASSERT_EQ(messages.size(), 1) << c.raw;
        EXPECT_TRUE(messages[0].text.contains(QString::fromLatin1(c.shown))) << U(messages[0].text);
        EXPECT_TRUE(messages[0].text.contains(QStringLiteral("549,755,813,887.9999"))) << U(messages[0].text);
        EXPECT_EQ(messages[0].caption, QStringLiteral("金额超出范围"));
        // The price is read from the table and not from the element, whose field still holds the
        // refused amount.
        ASSERT_EQ(conn->ReadOneRow(price, [&](const ISqlFields& f) {
            stored = f.AsCurrency(0);
            return true;
        }), S_OK);
        EXPECT_EQ(stored, Currency::FromRaw(5497558138879999)) << c.raw;
    }
}
