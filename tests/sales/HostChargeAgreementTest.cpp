// The charge agreement on a real book and through its form: lines without a
// charge kind are dropped from the stored set, total, count and summary;
// numbers are unique among posted and rechecked documents only; the form
// refuses a total that differs from the customer agreement; the customer
// agreement prepares it; a double-click or Return on the empty charge cell
// picks several charge kinds at once from the register, one line each; the
// charge receipts follow it; the bars of both agreements link the host's
// other documents and the customer's ledger. And the customer agreement's printed statement:
// pages as many as it needs, its font sizes and the title option.
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "grid/AdvDrawGrid.h"
#include "grid/AdvInplaceEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "data/RvInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavRegisterFolders.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "sales/FmHostChargeAgreement.h"
#include "sales/FrmCustAgreementPrintLayer.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/MoneyInRegistration.h"
#include "support/ClipboardOwner.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "SaleFixture.h"
#include "support/SelectWindowSteps.h"

namespace {

// Adds two charge kinds and helpers for charge agreements to the sale fixture. A test usually
// receives a host, saves a customer agreement for it and then builds the charges either directly,
// with NewCharges and AddLines, or through the form that NewChargeAgreement opens.
class HostChargeAgreementTest : public SaleFixture {
protected:
    // New for every test, since each test runs on its own fixture object; both rows are inserted
    // under these ids in SetUp.
    QUuid transfer = NewGUID(), plates = NewGUID();

    void SetUp() override
    {
        SaleFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the inserts would run on a book that was not set up.
        if (HasFatalFailure())
            return;
        // Default amounts 800 and 400 add up to 1,200, the charge total of most customer
        // agreements below. A change to either amount breaks the tests in which the form compares
        // the two totals.
        Insert(QStringLiteral("EHostCharge"), {{"IID", conn->GuidToSql(transfer)},
                                               {"PathIID", conn->GuidToSql(TavRegisters::HostCharges)},
                                               {"ChargeName", conn->QuotedStr(QStringLiteral("过户手续费"))},
                                               {"Formula", conn->QuotedStr(QStringLiteral("过户"))},
                                               {"Amount", conn->CurrencyToSql(Currency::FromInt(800))}});
        Insert(QStringLiteral("EHostCharge"), {{"IID", conn->GuidToSql(plates)},
                                               {"PathIID", conn->GuidToSql(TavRegisters::HostCharges)},
                                               {"ChargeName", conn->QuotedStr(QStringLiteral("牌照费用"))},
                                               {"Formula", conn->QuotedStr(QStringLiteral("牌照"))},
                                               {"Amount", conn->CurrencyToSql(Currency::FromInt(400))}});
    }
    std::shared_ptr<TAdVHostChargeAgreementElement> NewCharges(const QUuid& host, const QString& sn)
    {
        // Gives an unsaved document for the host at the first sale place. The number may be empty,
        // as in the test of used numbers, where the document just asks and is not saved.
        THostChargeAgreementConvert convert(book);
        auto charges = std::dynamic_pointer_cast<TAdVHostChargeAgreementElement>(convert.CreateNew());
        charges->SetSN(sn);
        charges->Record().Host_IID = host;
        charges->Record().SalePlace_IID = salePlace;
        charges->Record().Cust_IID = person;
        return charges;
    }
    // Lines of the charge kinds (a null kind: a line without one) with amounts.
    static void AddLines(const Ref<IHostChargeSet>& set, ITavAccountBookElement& on, const QList<QPair<QUuid, int>>& lines)
    {
        auto rows = query<IRowSet>(set);
        // In a helper this leaves AddLines alone and not the calling test, and it compiles because
        // the function returns nothing.
        ASSERT_TRUE(rows);
        for (const auto& [kind, amount] : lines) {
            auto row = rows->AddRow();
            // The new row is taken to be the last one. The index counts on over earlier calls, so
            // the notes stay distinct within a set: 说明0, 说明1 and so on.
            const int index = rows->GetItems()->Count() - 1;
            // The kind is set before the cells because it brings its own default amount. Set
            // afterwards, it could replace the amount asked for, such as the 20 per line in the
            // statement test.
            if (!kind.isNull())
                query<IHostChargeRow>(row)->SetHostCharge(on.GetHostCharge(kind));
            // Columns of the set: 1 is the note and 2 the amount. The grid counts one higher, its
            // first column not being part of the set.
            rows->SetCellValue(1, index, QStringLiteral("说明%1").arg(index));
            rows->SetCellValue(2, index, QString::number(amount));
        }
    }
};

TEST_F(HostChargeAgreementTest, LinesWithoutAChargeKindAreDroppedAndTheSummaryIsWritten)
{
    const QUuid host = Receive(QStringLiteral("F1"));
    auto charges = NewCharges(host, QStringLiteral("FY-1"));
    auto set = query<IHostChargeSet>(charges->LoadChargeSet());
    ASSERT_TRUE(set);
    // The three lines add up to 2,199; without the kindless 999 the stored total is 1,200 over two
    // lines.
    AddLines(set, *book, {{transfer, 800}, {QUuid(), 999}, {plates, 400}});
    // The edited set is handed back to the document before the save, which is when total, count
    // and summary have to agree with it.
    charges->TakeChargeSet(set);
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // Read back through a new converter, so the checks see the stored document and not the one in
    // memory.
    auto back = std::dynamic_pointer_cast<TAdVHostChargeAgreementElement>(THostChargeAgreementConvert(book).CreateVoucher(charges->GetIID()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetChargeAmount(), Currency::FromInt(1200));
    EXPECT_EQ(back->GetChargeLineCnt(), 2);
    // The kindless line (described "说明1") is gone; the amount alone would match digits of a GUID.
    EXPECT_FALSE(back->Record().ChargeXml.contains(QStringLiteral("说明1"))) << U(back->Record().ChargeXml);
    EXPECT_TRUE(back->Record().ChargeXml.contains(QStringLiteral("说明2"))) << U(back->Record().ChargeXml);
    // The summary shortens each charge name to three characters, 过户手续费 to 过户手, and joins the lines
    // with commas.
    EXPECT_EQ(back->Record().ChargeSummary, QStringLiteral("过户手=800.00,牌照费=400.00")) << U(back->Record().ChargeSummary);
    EXPECT_EQ(back->GetHint(), QStringLiteral("\r\n过户手=800.00\r\n牌照费=400.00")) << U(back->GetHint());
    // The single charges start at column 8: 8 is the first, 10 would be the third, which this
    // document does not have, and 15 is the eighth.
    EXPECT_EQ(back->GetOwnColumnValue(8).toString(), QStringLiteral("过户手=800.00"));
    EXPECT_EQ(back->GetOwnColumnValue(10).toString(), QString());
    EXPECT_EQ(back->GetOwnColumnCaption(15), QStringLiteral("费用8"));
    // Without a customer agreement the recheck is refused.
    QString why;
    // The total of 1,200 has no customer agreement to be compared with, and the reason given to
    // the user names both the sum and what is missing.
    EXPECT_FALSE(back->CanRecheck(why));
    EXPECT_EQ(why, QStringLiteral("该主机费用为 1,200 ,缺少主机客户合同,\r\n请录入主机客户合同"));
}

TEST_F(HostChargeAgreementTest, ANumberOfDraftsOrVoidedDocumentsMayBeUsedAgain)
{
    const QUuid a = Receive(QStringLiteral("F2")), b = Receive(QStringLiteral("F3")), c = Receive(QStringLiteral("F4"));
    auto draft = NewCharges(a, QStringLiteral("FY-7"));
    // Status -1 makes it a draft, so its number stays free.
    draft->SetStatus(-1);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // Saved as posted first and then voided, so the number was in use and has become free again.
    auto voided = NewCharges(b, QStringLiteral("FY-8"));
    ASSERT_EQ(voided->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(voided->GetSQLVoucherOP().InValid(true), S_OK);
    auto posted = NewCharges(c, QStringLiteral("FY-9"));
    ASSERT_EQ(posted->GetSQLVoucherOP().Save(), S_OK);
    // The asking document is a separate one without a number, so the posted FY-9 is found as
    // another document's number and not as its own.
    auto fresh = NewCharges(c, QString());
    struct Case {
        QString number;
        bool used;
    } cases[] = {{QStringLiteral("FY-7"), false}, {QStringLiteral("FY-8"), false}, {QStringLiteral("FY-9"), true},
                 {QStringLiteral("FY-9' or '1'='1"), false}};
    // The last number contains quotes. It has to be compared as plain text: if it became part of
    // the condition, it would match and be reported as used.
    for (const Case& k : cases) {
        // Starts as the opposite of the expected answer, so a call that returns S_OK without
        // setting it fails the check.
        bool used = !k.used;
        ASSERT_EQ(fresh->IsSNInUse(k.number, used), S_OK);
        EXPECT_EQ(used, k.used) << U(k.number);
    }
}

TEST_F(HostChargeAgreementTest, TheAgreementPreparesItsChargeAgreementAndTheFormChecksTheTotal)
{
    const QUuid host = Receive(QStringLiteral("F5"));
    // Charges of 1,200 agreed with the customer; the form holds the sum of its lines against this
    // figure.
    auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    QString firstTitle, firstText;
    // Runs while NewChargeAgreement below has the form open, so it must be registered before that
    // call. The texts of the first refusal are copied to locals and compared after the form is
    // gone.
    WhenDialogShown<TFmHostChargeAgreement>([&](TFmHostChargeAgreement* form) {
        // Serial, sale place and agreed charges come from the customer agreement; nothing has been
        // typed so far.
        EXPECT_EQ(form->SerialBox()->text(), QStringLiteral("F5"));
        EXPECT_EQ(form->SalePlaceBox()->ChosenIID(), salePlace);
        EXPECT_EQ(form->AgreementChargeLabel()->text(), QStringLiteral("客户合同费用：1,200"));
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        EXPECT_FALSE(form->NumberBox()->text().isEmpty());
        // One line of 800 against the agreed 1,200: the first OK must be refused.
        AddLines(form->ChargeSet(), *book, {{transfer, 800}});
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        firstTitle = form->LastCheckTitle();
        firstText = form->LastCheckText();
        // Now 800 + 400 = 1,200. The extra 50 has no charge kind and must not count, or the total
        // would be 1,250 and be refused again.
        AddLines(form->ChargeSet(), *book, {{plates, 400}, {QUuid(), 50}});
        // The lines went into the set without passing through the grid, so a repaint is asked for
        // before the picture is taken.
        form->ChargeGrid()->update();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("charge-agreement-form.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
        // After a refusal the form is still open; closing it lets the modal call return, and the
        // test fails instead of hanging.
        if (form->isVisible())
            form->reject();
    });
    ASSERT_EQ(agreement->NewChargeAgreement(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(firstTitle, QStringLiteral("数据一致性"));
    EXPECT_EQ(firstText, QStringLiteral("客户合同费用金额 1,200 与费用明细合计金额 800 不一致,请检查数据!"));
    // Looked up through the host, which shows that the document was saved and is found as the
    // host's charge agreement.
    auto charges = query<IHostChargeAgreementElement>(book->GetHost(host)->GetDocument(TavKinds::HostChargeAgreement));
    ASSERT_TRUE(charges);
    EXPECT_EQ(charges->GetChargeAmount(), Currency::FromInt(1200));
    EXPECT_EQ(charges->GetChargeLineCnt(), 2);
    QString why;
    // With matching totals the recheck is allowed, the counterpart of the refusal for a host
    // without a customer agreement.
    EXPECT_TRUE(agreement->CanRecheck(why)) << U(why);
}

TEST_F(HostChargeAgreementTest, TheEmptyChargeCellPicksSeveralChargeKindsAtOnce)
{
    // The register's select window has to be made known before a cell can open it.
    RegisterSelectWindow();
    // How the user opens the register from the empty charge cell.
    const struct {
        // Both ways must lead to the same result, so the whole sequence is run once for each on a
        // host of its own.
        const char* name;
        std::function<void(TAdvInplaceEdit*)> open;
    } ways[] = {
        {"double-click", [](TAdvInplaceEdit* e) { QTest::mouseDClick(e, Qt::LeftButton, {}, QPoint(5, e->height() / 2)); }},
        {"Return", [](TAdvInplaceEdit* e) { QTest::keyClick(e, Qt::Key_Return); }},
    };
    // Numbers the hosts P1 and P2, and limits the screenshots to the first way.
    int round = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const QUuid host = Receive(QStringLiteral("P%1").arg(++round));
        auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
        // Declared inside the loop, so a window shown in the first round cannot count for the
        // second.
        bool shown = false;
        int items = -1;
        QStringList names;
        WhenDialogShown<TFmHostChargeAgreement>([&](TFmHostChargeAgreement* form) {
            QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
            auto* grid = form->ChargeGrid();
            // Row 1, column 1 of the grid is the charge cell of the empty first line; the click
            // opens its editor.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 1).center());
            auto* editor = qobject_cast<TAdvInplaceEdit*>(grid->InplaceEditor());
            // An ASSERT here would leave the lambda with the dialog still open. The failure is
            // recorded, the form closed and the rest skipped.
            if (!editor || !editor->isVisible()) {
                ADD_FAILURE() << "no editor on the first charge cell";
                form->reject();
                return;
            }
            EXPECT_EQ(editor->EditStyle(), esEllipsis);
            // Registered before the editor is used: opening the register does not return until its
            // window is closed.
            WhenSelectWindowShows([&](TFmSelect& f) {
                shown = true;
                auto* rows = f.List();
                // Clicks the middle of a row's first cell, with the given modifiers, on the
                // viewport, where the list receives its mouse input.
                const auto click = [rows](int row, Qt::KeyboardModifiers modifiers) {
                    const QRect cell = rows->visualRect(rows->Model()->index(row, 0));
                    QTest::mouseClick(rows->viewport(), Qt::LeftButton, modifiers, cell.center());
                };
                click(0, {});
                // Ctrl adds the second row to the selection; a plain click would replace the
                // first.
                click(1, Qt::ControlModifier);
                if (round == 1) {
                    EXPECT_TRUE(SaveScreenshot(f, QStringLiteral("charge-agreement-multi-pick.png")));
                }
                // Return takes both selected rows and closes the window, after which the call that
                // opened the editor's register goes on.
                QTest::keyClick(rows, Qt::Key_Return);
            });
            way.open(editor);
            // The rows are read while the form is open, before OK, so they show what the pick
            // itself did to the set.
            items = query<IRowSet>(form->ChargeSet())->GetItems()->Count();
            for (int i = 0; i < form->ChargeSet()->GetRowCount(); ++i)
                names << form->ChargeSet()->GetRowText(i);
            if (round == 1) {
                grid->update();
                EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("charge-agreement-picked.png")));
            }
            // No amount was typed: the defaults 800 and 400 make up the agreed 1,200, so the form
            // accepts them.
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
            if (form->isVisible())
                form->reject();
        });
        ASSERT_EQ(agreement->NewChargeAgreement(), S_OK) << U(conn->GetLastError());
        EXPECT_TRUE(shown) << "the register's select window opens";
        EXPECT_EQ(items, 2) << "the empty line takes the first kind, the second is appended";
        // The order of the register's rows is not laid down, so the names are sorted before they
        // are compared; the stored summary is accepted in both orders for the same reason.
        names.sort();
        EXPECT_EQ(names, (QStringList{QStringLiteral("牌照费=400.00"), QStringLiteral("过户手=800.00")})) << U(names.join(u','));
        auto charges = query<IHostChargeAgreementElement>(book->GetHost(host)->GetDocument(TavKinds::HostChargeAgreement));
        ASSERT_TRUE(charges);
        EXPECT_EQ(charges->GetChargeAmount(), Currency::FromInt(1200)) << "each kind brings its default amount";
        EXPECT_EQ(charges->GetChargeLineCnt(), 2);
        // The interface found through the host does not give the summary, so the document is read
        // again by its IID as its class.
        auto stored = std::dynamic_pointer_cast<TAdVHostChargeAgreementElement>(
            THostChargeAgreementConvert(book).CreateVoucher(query<IUniqueObject>(charges)->GetIID()));
        ASSERT_TRUE(stored);
        const QString summary = stored->Record().ChargeSummary;
        EXPECT_TRUE(summary == QStringLiteral("过户手=800.00,牌照费=400.00") || summary == QStringLiteral("牌照费=400.00,过户手=800.00"))
            << U(summary);
    }
}

// A paste into the form's grid with no cell editor open (Ctrl+V,
// Shift+Insert) asks the clipboard's owner once for its formats and at most
// once for its text, whether it never answers, answers its formats but
// never the text, or answers: one of Qt's time-outs at most; the owner's
// lines go down the 说明 column. A paste key in the grid's cell editor costs
// the same.
TEST_F(HostChargeAgreementTest, APasteIntoTheFormsGridCostsOneTimeOutAtMost)
{
    const QUuid host = Receive(QStringLiteral("V1"));
    auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    // Expectations inside the lambda count for nothing if the form does not open; this flag is
    // checked at the end for that case.
    bool shown = false;
    WhenDialogShown<TFmHostChargeAgreement>([&](TFmHostChargeAgreement* form) {
        shown = true;
        form->activateWindow();
        // The keys below are meant for the grid, which has the focus only while its window is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form, kAnswerWaitMs));
        auto* grid = form->ChargeGrid();
        auto rows = query<IRowSet>(form->ChargeSet());
        // Two lines, so a paste has to fill the cell it starts on and the one below it.
        const QString lines = QStringLiteral("说明甲\r\n说明乙");
        // The 说明 column emptied, the grid at its first line.
        const auto atFirstNote = [grid, rows] {
            // The column is emptied every time, so a text pasted in one round cannot be taken for
            // the result of the next.
            for (int r = 0; r < rows->GetItems()->Count(); ++r)
                rows->SetCellValue(1, r, QString());
            grid->setFocus();
            // Grid column 2, row 1 is cell (1, 0) of the set: the grid has one leading column and
            // one heading row more.
            grid->SetCol(2);
            grid->SetRow(1);
        };
        // The two usual paste keys, each sent to the grid itself and not to an editor.
        const std::vector<std::pair<const char*, std::function<void()>>> keys = {
            {"Ctrl+V", [grid] { QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier); }},
            {"Shift+Insert", [grid] { QTest::keyClick(grid, Qt::Key_Insert, Qt::ShiftModifier); }},
        };
        // From the worst owner to the one that answers; the same limits on questions and time hold
        // for all three.
        for (const EClipboardOwner how :
             {EClipboardOwner::NeverAnswers, EClipboardOwner::AnswersFormatsOnly, EClipboardOwner::Answers}) {
            for (const auto& [name, paste] : keys) {
                SCOPED_TRACE(std::string(name) + ", " + OwnerName(how));
                atFirstNote();
                // Hidden after the move to the cell, so the key reaches the grid's own paste and
                // not that of a cell editor.
                grid->HideEditor();
                ASSERT_FALSE(grid->InplaceEditor() && grid->InplaceEditor()->isVisible());
                const TPasteCost cost = PasteWhileOwned(QClipboard::Clipboard, how, paste, lines);
                EXPECT_EQ(cost.asked, 1);
                EXPECT_LE(cost.dataAsked, 1);
                // Less than two time-outs in all: waiting once for the formats and once more for
                // the text would already be too long.
                EXPECT_LT(cost.ms, 2 * kClipboardTimeOutMs);
                const bool pastes = how == EClipboardOwner::Answers;
                // An owner that does not deliver the text must leave the cell empty rather than
                // write something half read.
                EXPECT_EQ(U(rows->GetCellValue(1, 0).toString()), U(pastes ? QStringLiteral("说明甲") : QString()));
                // A second row need not exist when nothing was pasted; a missing row is read as an
                // empty note.
                EXPECT_EQ(U(rows->GetItems()->Count() > 1 ? rows->GetCellValue(1, 1).toString() : QString()),
                          U(pastes ? QStringLiteral("说明乙") : QString()));
            }
        }
        atFirstNote();
        // The second half of the test: the same cell with its editor open, where the keys go to
        // the editor.
        grid->ShowEditor();
        TOrvikInplaceEdit* editor = grid->InplaceEditor();
        if (!editor || !editor->isVisible()) {
            ADD_FAILURE() << "no editor on the 说明 cell";
        } else {
            editor->setFocus();
            // The keys: the editor's own way in (the mouse's go through the
            // guard as into any line edit).
            const std::vector<TPasteWay> all = PasteWaysInto(editor);
            // The editor is given a known text before a paste and read back after it; the first
            // two ways of the list are the keys.
            ExpectOneQuestionAPaste(
                {editor, [editor] { editor->setText(QStringLiteral("原文")); }, [editor] { return editor->text(); }},
                {all[0], all[1]});
        }
        // The form is left without saving, since its lines are of no interest here.
        form->reject();
    });
    // The result is not checked: the form was rejected on purpose.
    agreement->NewChargeAgreement();
    EXPECT_TRUE(shown);
}

TEST_F(HostChargeAgreementTest, TheChargeReceiptsOfItsHostFollowTheChargeAgreement)
{
    const QUuid host = Receive(QStringLiteral("F9"));
    auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    // 800 + 400 matches the agreed charges, though what matters here is the host they belong to.
    auto charges = NewCharges(host, QStringLiteral("FY-9"));
    auto set = query<IHostChargeSet>(charges->LoadChargeSet());
    AddLines(set, *book, {{transfer, 800}, {plates, 400}});
    charges->TakeChargeSet(set);
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK);
    // The money received documents are registered before the first receipt is made.
    RegisterMoneyIn();
    // Two receipts of the same host that differ in their use. Just the one for 费用 belongs after a
    // charge agreement; the other pays the host's price.
    Pay(host, 300, QStringLiteral("费用"));
    Pay(host, 5000, QStringLiteral("主机款"));
    Ref<IInterfaceList> after;
    // The document is asked for what follows from it; the list is created by the call.
    ASSERT_EQ(query<IClueElement>(charges)->GetDestElements(nullptr, after), S_OK);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->Count(), 1) << "the charge receipt, not the host-price one";
    EXPECT_EQ(query<IHostVoucherElement>(after->Get(0))->GetHostIID(), host);
}

TEST_F(HostChargeAgreementTest, TheAgreementsBarsLinkTheHostsDocumentsAndTheCustomersLedger)
{
    const QUuid host = Receive(QStringLiteral("F10"));
    auto agreement = NewAgreement(host, PayStyles::Full, 100000, 1200);
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto charges = NewCharges(host, QStringLiteral("FY-10"));
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK);
    // The captions of a bar, a plain caption marked "[..]", and its links by caption.
    const auto bar = [](const Ref<IInterface>& document, QMap<QString, Ref<IShortCutElement>>& links) {
        // Asks a document for its bar and returns the captions in order. An entry that is no
        // shortcut is put in brackets, while a shortcut is also stored in links. The map must come
        // in empty, or a link from another document would hide the brackets.
        auto list = std::make_shared<TInterfaceList>();
        query<IViewElement2>(document)->GetNavBars(list);
        QStringList captions;
        for (int i = 0; i < list->Count(); ++i) {
            const QString caption = query<IElement>(list->Get(i))->GetCaption();
            if (auto link = query<IShortCutElement>(list->Get(i)))
                links[caption] = link;
            captions << (links.contains(caption) ? caption : QLatin1Char('[') + caption + QLatin1Char(']'));
        }
        return captions;
    };
    // The bracketed caption is the document's own place in the bar: a document does not link to
    // itself.
    struct Case {
        Ref<IInterface> document;
        QStringList captions;
    } cases[] = {
        {charges, {"关系图", "交车", "客户合同", "[费用明细]", "收款明细", "总账"}},
        {agreement, {"关系图", "交车", "[客户合同]", "收款明细", "融资合同", "扣款计划", "垫款往来", "总账"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(U(query<IElement>(c.document)->GetCaption()));
        // A new map per document, as the bar function requires.
        QMap<QString, Ref<IShortCutElement>> links;
        EXPECT_EQ(bar(c.document, links), c.captions);
        ASSERT_TRUE(links.contains(QStringLiteral("总账")));
        auto ledger = query<IElement>(links[QStringLiteral("总账")]->GetTarget());
        ASSERT_TRUE(ledger) << "the customer's ledger";
        EXPECT_TRUE(ledger->GetCaption().endsWith(QStringLiteral("客户总账"))) << U(ledger->GetCaption());
        EXPECT_TRUE(links[QStringLiteral("关系图")]->GetTarget()) << "the relation diagram";
        // The entry stays in the bar without a target, so the bar looks the same whether or not
        // the host has been delivered.
        EXPECT_FALSE(links[QStringLiteral("交车")]->GetTarget()) << "the host has no delivery note";
    }
    QMap<QString, Ref<IShortCutElement>> links;
    // Called for the links it collects; the captions were compared above.
    bar(charges, links);
    auto opened = query<IUniqueObject>(links[QStringLiteral("客户合同")]->GetTarget());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetIID(), agreement->GetIID()) << "the charge agreement opens the host's customer agreement";
}

TEST_F(HostChargeAgreementTest, TheStatementPrintsOverAsManyPagesAsItNeeds)
{
    RegisterMoneyIn();  // the payments' table lists the money received
    const QUuid host = Receive(QStringLiteral("T1"));
    auto agreement = NewAgreement(host, PayStyles::Instalments, 100000, 1200);  // sixty lines of 20
    // Two instalments of 50,000 and 51,200 make 101,200, the price of 100,000 plus the charges of
    // 1,200.
    agreement->Record().Instalment_Xml = ScheduleXml({{At(2024, 6, 1), 50000}, {At(2024, 7, 1), 51200}});
    ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
    auto charges = NewCharges(host, QStringLiteral("FY-T"));
    auto set = query<IHostChargeSet>(charges->LoadChargeSet());
    QList<QPair<QUuid, int>> lines;
    for (int i = 0; i < 60; ++i)
        lines.append({i % 2 ? plates : transfer, 20});
    AddLines(set, *book, lines);
    charges->TakeChargeSet(set);
    ASSERT_EQ(charges->GetSQLVoucherOP().Save(), S_OK);
    // The first receipt is 100 for freight. The other four are 101 to 104 for the host's price,
    // 410 together, and that sum is what the statement must show as received. A minute between
    // them gives each its own time.
    for (int i = 0; i < 5; ++i)
        Pay(host, 100 + i, i % 5 == 0 ? QStringLiteral("运费") : QStringLiteral("主机款"), 0, At(2024, 6, 2).addSecs(i * 60));
    // Printed into the test's own folder (another run of the tests may be
    // printing the same sample at the same time) and kept as a sample.
    const QString file = dir.filePath(QStringLiteral("statement.pdf"));
    ASSERT_EQ(PrintToPdf(agreement, file), S_OK);
    KeepSamplePdf(file, QStringLiteral("cust-agreement-statement.pdf"));
    const QStringList pages = PdfPageTexts(file);
    ASSERT_GE(pages.size(), 2) << "sixty charge lines do not fit on one page";
    const QString first = Squeezed(pages.first()), last = Squeezed(pages.last());
    EXPECT_TRUE(first.contains(QStringLiteral("主机对账单")));
    EXPECT_TRUE(first.contains(QStringLiteral("张三")));
    // 100,000 + 1,200 = 101,200, printed as 10.12万, while the charges alone keep their digits
    // because they are below ten thousand.
    EXPECT_TRUE(first.contains(QStringLiteral("价格:10.12万＝主机:10万＋费用1,200"))) << U(first);
    EXPECT_TRUE(first.contains(QStringLiteral("过户手续费")));
    const QString all = Squeezed(pages.join(QString()));
    EXPECT_TRUE(all.contains(QStringLiteral("2.付款约定:分期付款1期"))) << U(all);
    // 100,000 - 410 = 99,590, that is 9.959万; the freight receipt is not counted towards the
    // price.
    EXPECT_TRUE(all.contains(QStringLiteral("主机款约定:10万已收:410应收:9.959万"))) << U(all);
    EXPECT_FALSE(all.contains(QStringLiteral("垫款"))) << "no advances";
    EXPECT_TRUE(last.contains(QStringLiteral("4.融资情况:")));
    EXPECT_TRUE(last.contains(QStringLiteral("3.付款清单:")));
    // Cut from the heading of the payments on, because 主机款 also appears in the sections before it
    // and would spoil the count.
    const QString payments = all.mid(all.indexOf(QStringLiteral("3.付款清单:")));
    EXPECT_TRUE(payments.contains(QStringLiteral("单据编号"))) << U(payments);
    // One for each receipt paid towards the price; the freight receipt has its own check below.
    EXPECT_EQ(payments.count(QStringLiteral("主机款")), 4) << "each receipt a row of the table";
    EXPECT_TRUE(payments.contains(QStringLiteral("运费"))) << U(payments);
    EXPECT_FALSE(payments.contains(QStringLiteral("(无清单)")));
    // The sixty lines alternate, so any page that carries a few of them shows both kinds.
    EXPECT_TRUE(Squeezed(pages[1]).contains(QStringLiteral("牌照费用"))) << "the table goes on at the top of page 2";
    // No loan was recorded for this host, so the financing section says so instead of being left
    // out.
    EXPECT_TRUE(last.contains(QStringLiteral("(无)")));

    // The charge agreement prints its list over as many pages as it needs.
    const QString chargeFile = dir.filePath(QStringLiteral("charges.pdf"));
    ASSERT_EQ(PrintToPdf(charges, chargeFile), S_OK);
    const QStringList chargePages = PdfPageTexts(chargeFile);
    ASSERT_GE(chargePages.size(), 2);
    EXPECT_TRUE(Squeezed(chargePages[0]).contains(QStringLiteral("费用明细如下")));
    EXPECT_TRUE(Squeezed(chargePages[0]).contains(QStringLiteral("单号:FY-T")));
    // The number 60 stands right before the name of the last line, which proves that no line was
    // lost at a page break.
    EXPECT_TRUE(Squeezed(chargePages.last()).contains(QStringLiteral("60牌照费用")));

    // Without charges: no price line and no charge table.
    const QUuid plain = Receive(QStringLiteral("T2"));
    // No charge total is passed, so the agreement has the host's price alone.
    auto simple = NewAgreement(plain, PayStyles::Full, 50000);
    ASSERT_EQ(simple->GetSQLVoucherOP().Save(), S_OK);
    const QString plainFile = dir.filePath(QStringLiteral("plain.pdf"));
    ASSERT_EQ(PrintToPdf(simple, plainFile), S_OK);
    const QStringList plainPages = PdfPageTexts(plainFile);
    // Exactly one page: empty sections must not push the statement on to a second.
    ASSERT_EQ(plainPages.size(), 1);
    EXPECT_FALSE(Squeezed(plainPages[0]).contains(QStringLiteral("价格:")));
    // No money was received for this host, and the payments section states it.
    EXPECT_TRUE(Squeezed(plainPages[0]).contains(QStringLiteral("(无清单)")));
}

TEST_F(HostChargeAgreementTest, TheStatementsAdvanceLineSetsRepaidAndOwedAtTheNextQuarters)
{
    // "已还:" and "待还:" each start at the next quarter of the line after
    // what came before them: a longer advance text pushes both on.
    struct Case {
        int count;
        const char* total;
        int repaidQuarter, owedQuarter;
    };
    // The short total leaves 已还 at the first quarter and 待还 at the second. With 36 advances and
    // 1234567.89 the opening text runs past the first quarter, so both move one further, to the
    // second and third.
    const Case cases[] = {{1, "3000", 1, 2}, {36, "1234567.89", 2, 3}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        const QUuid host = Receive(QStringLiteral("DK-%1").arg(++n));
        auto agreement = NewAgreement(host, PayStyles::MortgageFull, 100000);
        // 30,000 paid first and a loan of 70,000 make up the price of 100,000.
        agreement->Record().InitialPayment = Currency::FromInt(30000);
        ASSERT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
        Currency total;
        // Parsed from text so that the cents of 1234567.89 are exact.
        ASSERT_TRUE(Currency::TryParse(QString::fromLatin1(c.total), total));
        // The loan row is written straight into the table: the statement needs its advance total
        // and count, and no loan document has to be made for that.
        Insert(QStringLiteral("CHostObject_MortgageBack"), {{"Host_IID", conn->GuidToSql(host)},
                                                            {"SalePlace_IID", conn->GuidToSql(salePlace)},
                                                            {"Cust_IID", conn->GuidToSql(person)},
                                                            {"Bank_IID", conn->GuidToSql(bank)},
                                                            {"LoanAmount", conn->CurrencyToSql(Currency::FromInt(70000))},
                                                            {"LoanMonth", conn->IntToSql(36)},
                                                            {"LeasingTotal", conn->CurrencyToSql(total)},
                                                            {"LeasingCnt", conn->IntToSql(c.count)}});
        const QString file = dir.filePath(QStringLiteral("advance-%1.pdf").arg(n));
        ASSERT_EQ(PrintToPdf(agreement, file), S_OK);
        KeepSamplePdf(file, QStringLiteral("cust-agreement-statement-advance-%1.pdf").arg(n));
        // Each word comes with its box on the page, which is what allows positions to be checked
        // and not just text. The pointers taken below point into this list, so it has to stay
        // unchanged.
        const QList<TPdfWord> words = PdfWords(file);
        // The words of section 4's advance line, which begins with "垫".
        const auto starting = [&words](const QString& text, const TPdfWord* onLineOf) -> const TPdfWord* {
            // Finds the first word that begins with the text; given another word, it must also lie
            // on the same line, meaning tops less than one point apart. Null if there is none.
            for (const TPdfWord& w : words)
                if (w.Text.startsWith(text) && (!onLineOf || qAbs(w.Box.top() - onLineOf->Box.top()) < 1.0))
                    return &w;
            return nullptr;
        };
        // 已还 is looked for first and then serves as the anchor for its line, since 垫 alone could
        // begin a word elsewhere on the page.
        const TPdfWord* repaid = starting(QStringLiteral("已还"), nullptr);
        ASSERT_TRUE(repaid) << "the advance line";
        const TPdfWord *line = starting(QStringLiteral("垫"), repaid), *owed = starting(QStringLiteral("待还"), repaid);
        ASSERT_TRUE(line && owed) << "one line";
        // The line runs from its first word to the right margin (15 mm).
        const double left = line->Box.left(), right = line->PageSize.width() - 15 / 25.4 * 72;
        // The quarters divide the printed line and not the page. The tolerance of about 2.8 points
        // allows for rounding and for the space inside a letter's box.
        const double quarter = (right - left) / 4, slack = 72 / 25.4;  // a millimetre
        EXPECT_NEAR(repaid->Box.left(), left + c.repaidQuarter * quarter, slack);
        EXPECT_NEAR(owed->Box.left(), left + c.owedQuarter * quarter, slack);
        // The positions may be off by the tolerance, so the overlap is tested on its own.
        EXPECT_GT(owed->Box.left(), repaid->Box.right()) << "nothing drawn over another";
    }
}

TEST_F(HostChargeAgreementTest, ThePrintOptionsFrame)
{
    const QUuid host = Receive(QStringLiteral("T3"));
    auto agreement = NewAgreement(host, PayStyles::Full, 50000);
    // Indexes 0 to 4 give 13 down to 9 points. Anything outside, such as 5 or -1, falls back to
    // 11, so a bad stored index still prints.
    const struct {
        int index, points;
    } sizes[] = {{0, 13}, {1, 12}, {2, 11}, {3, 10}, {4, 9}, {5, 11}, {-1, 11}};
    for (const auto& s : sizes)
        EXPECT_EQ(THostCustAgreementElement::GetPrintFontSize(s.index), s.points) << s.index;
    // The frame is made for this agreement, and what is chosen in it ends up in the agreement's
    // PrintOptions.
    auto* frame = qobject_cast<TFrmCustAgreementPrintLayer*>(agreement->GetPrintLayerFrame());
    ASSERT_TRUE(frame);
    frame->show();
    EXPECT_TRUE(frame->DefaultTitleButton()->isChecked());
    // Typed key by key, because the switch to the own title is expected to follow from the user's
    // typing.
    TypeText(frame->TitleBox(), QStringLiteral("张三的对账单"));
    EXPECT_TRUE(frame->OwnTitleButton()->isChecked()) << "typing a title chooses 自定义";
    frame->FontSizes()->button(0)->click();
    // The sample follows the choice at once, before anything is stored.
    EXPECT_EQ(frame->Sample()->font().pointSize(), 13);
    // Code 1 takes the choices of the frame over into the options; the two checks below read them
    // from the agreement.
    ASSERT_EQ(agreement->GetPrintLayer()->Synchronize(1, nullptr), S_OK);
    EXPECT_EQ(agreement->PrintOptions().Title, QStringLiteral("张三的对账单"));
    EXPECT_EQ(agreement->PrintOptions().FontIndex, 0);
    EXPECT_TRUE(SaveScreenshot(*frame, QStringLiteral("cust-agreement-print-options.png")));
    QTest::mouseClick(frame->DefaultTitleButton(), Qt::LeftButton);
    // This button stores the options by itself: no Synchronize is called before the title is found
    // empty.
    QTest::mouseClick(frame->DefaultButton(), Qt::LeftButton);
    EXPECT_TRUE(agreement->PrintOptions().Title.isEmpty()) << "默认标题 stores an empty title";
    // A code the layer does not handle gives S_FALSE, which is not an error.
    EXPECT_EQ(agreement->GetPrintLayer()->Synchronize(7, nullptr), S_FALSE);
    // With the stored title empty, the print caption falls back to the statement's own caption.
    EXPECT_EQ(agreement->GetPrintCaption(), agreement->GetStatementCaption());
    EXPECT_TRUE(agreement->GetPrintCaption().endsWith(QStringLiteral("主机对账单")));
    EXPECT_EQ(agreement->PageSetup().PaperType, pA4);
}

} // namespace
