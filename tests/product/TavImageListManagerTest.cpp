// The product's pictures of elements: the icon index of each kind and state,
// the icon strip read once from the resources with its transparent colour,
// and an empty list when the resources have no strip.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/CoreInterfaces.h"
#include "product/Tav11Program.h"
#include "product/TavImageListManager.h"
#include "support/TestHome.h"

namespace {

// Asks the program for its image list manager and checks the two halves of its work: choosing an
// icon index from an element's type GUID and state, and handing out the icon for an index.
// TTypedThing supplies any GUID and state without a real element behind it. TProgramWithLibrary
// points the program at another resource library, so the strip can be absent. The fixture gives
// each test a home folder of its own and installs the program globally, and it undoes both
// afterwards. The manager keeps its program alive, so the references to it decide when the program
// ends.
class TTypedThing : public TInterfacedObject, public virtual ITypedElement {
public:
    TTypedThing(const char* type, int state) : type_(QString::fromLatin1(type)), state_(state) {}
    QUuid GetTypeIID() override { return type_; }
    int GetState() override { return state_; }

private:
    QUuid type_;
    int state_;
};

// The program with another resource library.
class TProgramWithLibrary : public TTav11Program {
public:
    explicit TProgramWithLibrary(const QString& library) : library_(library) {}

protected:
    // The base fills in all constants first; the library set after it is the one that stands.
    void InitConstants(TProgConst& c) override
    {
        TTav11Program::InitConstants(c);
        c.ResourceLibrary = library_;
    }

private:
    QString library_;
};

class TavImageListManagerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QByteArray savedHome;
    void SetUp() override { savedHome = UseTestHome(dir); }
    // The global program is let go while the test home is still in force; only then does the saved
    // home come back.
    void TearDown() override
    {
        SetProgram(nullptr);
        RestoreDataHome(savedHome);
    }
    // A null library name selects the plain program. The program is initialized before it becomes
    // the global one, and the caller shares its ownership.
    std::shared_ptr<TTav11Program> Program(const QString& library = QString())
    {
        auto program = library.isNull() ? std::make_shared<TTav11Program>() : std::make_shared<TProgramWithLibrary>(library);
        program->Initialize();
        SetProgram(program);
        return program;
    }
};

}  // namespace

TEST_F(TavImageListManagerTest, KindsAndStatesSelectTheirIcons)
{
    const char* const document = "{25B911A6-4205-4F55-83A7-79FFBE1C9815}";
    const char* const linkMan = "{6BDD1B00-D798-4EFD-9DAB-2FD61705535B}";
    const char* const book = "{CD7ECA74-B24C-4EFF-B904-DE0A667D95B9}";
    const char* const heading = "{7F029719-9874-4D6E-8B6E-4C525A2D1CD2}";
    struct Case {
        const char* type;
        int state;
        int index;
    };
    // Several states may share an icon: document states -2, -5 and -6 all give 12, and 10 and 11
    // both give 15. A state without a picture, such as document 5 or book 2, gives 255, as an
    // unknown GUID does. For linkMan state 7 falls back to the icon of state 0, which is 31.
    const Case cases[] = {
        {document, -1, 8}, {document, 0, 9}, {document, 1, 10}, {document, -2, 12}, {document, -5, 12},
        {document, -6, 12}, {document, -3, 13}, {document, -4, 14}, {document, 10, 15}, {document, 11, 15},
        {document, 5, 255},
        {book, 0, 17}, {book, 1, 18}, {book, 2, 255},
        {linkMan, 0, 31}, {linkMan, 7, 31}, {linkMan, 1, 32},
        {heading, 1, 42}, {heading, 0, 41},
        {"{F90645CD-06C0-4533-9725-A735AFB75E1B}", 0, 24}, {"{077FFF2B-9EC1-42A4-B15B-89CFAA9ECCB8}", 3, 45},
        {"{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}", 0, 1}, {"{84160F0B-4244-4D50-9A48-3B1037E97C20}", 0, 1},
        {"{48B807E9-F468-4248-8695-CB0E620BCA8D}", 0, 16}, {"{34B7F5CB-785F-4FA6-9E5C-B8296E845E08}", 0, 23},
        {"{8A403864-F514-4D6F-B478-1C657F62AEB7}", 0, 6}, {"{1CFB0880-15D0-4056-8769-F01FD3E136D2}", 0, 7},
        {"{977426C5-7CAE-42C3-8A57-220E96E85220}", 0, 20}, {"{A6F5DDB4-2F86-406D-B52C-6B4886AE0B01}", 0, 5},
        {"{7E0C48DD-125C-421F-8A4F-5E024AD2DAA6}", 0, 0}, {"{A9903E5A-5CDF-4DE3-B7FB-A250774C1DED}", 0, 3},
        {"{2FA1D615-CEA0-4B52-A667-A88AA011AADB}", 0, 4}, {"{84AE6311-2F28-4CC2-95DD-7D0E41307673}", 0, 33},
        {"{4F090B96-FD67-45D1-BB7A-7B4F6920FB60}", 0, 33}, {"{A3CD1EF4-FB02-4644-BD46-383E3091BEB0}", 0, 1},
        {"{894FF084-1ADB-4C37-A451-0D005675AE80}", 0, 1}, {"{D892C726-7911-45C4-B42D-0A2EB9C774E3}", 0, 1},
        {"{00000000-0000-0000-0000-000000000001}", 0, 255},
    };
    auto program = Program();
    auto images = query<IImageListManager>(program);
    ASSERT_TRUE(images);
    for (const Case& c : cases)
        EXPECT_EQ(images->GetImageIndex(std::make_shared<TTypedThing>(c.type, c.state)), c.index) << c.type << " " << c.state;
    // Something that tells no kind has no icon.
    EXPECT_EQ(images->GetImageIndex(std::make_shared<TInterfacedObject>()), 255);
    EXPECT_EQ(images->GetImageIndex(nullptr), 255);
}

TEST_F(TavImageListManagerTest, StripIsReadOnceAndItsKeyColourIsTransparent)
{
    auto program = Program();
    auto first = program->GetImageListManager();
    auto again = query<IImageListManager>(program);
    ASSERT_TRUE(first);
    // The direct getter and the interface query must lead to the same object, or the strip would
    // be read once for each.
    EXPECT_EQ(first.get(), again.get());
    // Every element is shown from the program's one list.
    EXPECT_EQ(program->GetImageListManagerFor(std::make_shared<TInterfacedObject>()).get(), first.get());
    EXPECT_EQ(program->GetImageListManagerFor(nullptr).get(), first.get());
    auto manager = dynamic_cast<TTavImageListManager*>(first.get());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->BuildCount(), 0);  // nothing read before it is needed
    // This first request for pictures reads the strip. Index 45 is the highest icon in the table
    // of kinds above, so the strip needs at least 46 pictures.
    ASSERT_GE(manager->GetImageList().size(), 46);
    EXPECT_FALSE(first->GetImage(45).isNull());
    // 255 is the index answered for an unknown kind, so it must yield a null icon, as a negative
    // index does.
    EXPECT_TRUE(first->GetImage(255).isNull());
    EXPECT_TRUE(first->GetImage(-1).isNull());
    first->GetImage(0);
    // The list and four single icons were asked for, yet the strip was built once.
    EXPECT_EQ(manager->BuildCount(), 1);

    // The colour of the strip's pixel (1, 1) became transparent; the house of
    // icon 0 is drawn.
    const QImage house = first->GetImage(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(house.size(), QSize(16, 16));
    // Alpha 0 is fully transparent, 255 fully opaque: the background pixel vanished and the drawn
    // one stayed.
    EXPECT_EQ(qAlpha(house.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(house.pixel(7, 11)), 255);
    // The manager lives as long as the program that owns it.
    std::weak_ptr<TTav11Program> weak = program;
    // Dropping the local and the global reference does not end the program, because `first` and
    // `again` still hold its manager. It ends when both are released.
    program.reset();
    SetProgram(nullptr);
    EXPECT_FALSE(weak.expired());
    first.reset();
    again.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(TavImageListManagerTest, MissingStripLeavesTheListEmpty)
{
    // Nothing creates this path inside the temporary folder, so the program finds no library
    // there.
    auto program = Program(dir.filePath(QStringLiteral("none")));
    auto images = program->GetImageListManager();
    EXPECT_TRUE(images->GetImage(0).isNull());
    EXPECT_TRUE(dynamic_cast<TTavImageListManager*>(images.get())->GetImageList().isEmpty());
    // The index does not depend on the pictures.
    EXPECT_EQ(images->GetImageIndex(std::make_shared<TTypedThing>("{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}", 0)), 1);
}
