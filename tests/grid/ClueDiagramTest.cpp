// Relation diagrams laid out and painted: where the cards go for a unit of
// 110 pixels, the arrows and their heads, the order of the parts, the hit
// tests of the cards, texts with markup or of any length kept inside their
// cards, many related elements inside the picture, and a diagram on a page.
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "grid/CanvasRoutines.h"
#include "grid/ClueOp.h"
#include "data/RaveltoClueViewElement.h"
#include "grid/PaperPrinter.h"
#include "grid/CluePart_Arr.h"
#include "grid/CluePart_Dest.h"
#include "grid/CluePart_Friend.h"
#include "grid/CluePart_Source.h"
#include "grid/CluePart_Target.h"
#include "DrawTestSupport.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"

namespace {

constexpr int kUnit = 110;

// The diagram's parts laid out for the document.
struct TLaidOut {
    Ref<IInterfaceList> parts;
    QRect extent;
    HResult result = E_FAIL;
    QList<Ref<IDivPart>> Parts() const { return ItemsOf<IDivPart>(parts.get()); }
    template <class P>
    QList<Ref<P>> Of() const
    {
        QList<Ref<P>> out;
        for (const auto& p : Parts())
            if (auto typed = std::dynamic_pointer_cast<P>(p))
                out << typed;
        return out;
    }
};

TLaidOut LayOut(const Ref<IClueElement>& element, const Ref<IProgressTaskCallback>& progress = nullptr, int unit = kUnit)
{
    TLaidOut out;
    out.result = TClueOp::LayoutRelations(element, out.parts, out.extent, unit, progress);
    return out;
}

// The parts painted on a white picture of the extent.
QImage Painted(const TLaidOut& diagram)
{
    QImage image = WhitePicture(diagram.extent.width(), diagram.extent.height());
    QPainter canvas(&image);
    canvas.setFont(TestPartFont());
    canvas.setBrush(Qt::white);
    for (const auto& part : diagram.Parts()) {
        canvas.save();
        part->Paint(canvas, false);
        canvas.restore();
    }
    return image;
}

// A card body that answers for its lower half.
class TTestCardBody : public TInterfacedObject, public virtual IClueCard {
public:
    QRect painted;
    Ref<IInterface> figure = std::make_shared<TTestClueDocument>(QStringLiteral("应收款"));
    void Paint(QPainter& canvas, const QRect& rect) override
    {
        painted = rect;
        canvas.fillRect(rect, Qt::green);
    }
    bool ContainsPoint(const QPoint& p) override { return painted.contains(p); }
    bool Lower(const QPoint& p) const { return painted.contains(p) && p.y() > painted.center().y(); }
    Ref<IInterface> GetTargetAt(const QPoint& p) override { return Lower(p) ? figure : nullptr; }
    int HitTest(const QPoint& p) override { return Lower(p) ? DivHitLink : DivHitNone; }
};

class TOwnCardDocument : public TTestClueDocument, public virtual IOwnerDrawCluePart {
public:
    using TTestClueDocument::TTestClueDocument;
    Ref<TTestCardBody> body = std::make_shared<TTestCardBody>();
    Ref<IClueCard> GetClueCard() override { return body; }
};

}  // namespace

TEST(ClueLayout, CardsStandWhereTheUnitPutsThem)
{
    TClueLayout l(kUnit);
    EXPECT_EQ(l.CardWidth(), 110);
    EXPECT_EQ(l.CardHeight(), 132);
    EXPECT_EQ(l.Gap(), 22);
    EXPECT_EQ(l.Step(), 27);
    EXPECT_EQ(l.Margin(), 88);

    struct Case {
        const char* name;
        bool source;
        int friends, dests;
        QPoint target;
        QPoint destTop;  // DX, DY
    };
    for (const Case& c : {Case{"alone", false, 0, 0, {88, 55}, {88 + 220 + 88, 55 - 56}},
                          Case{"one destination", false, 0, 1, {88, 55}, {396, 55 + 66 + 10}},
                          Case{"two destinations", false, 0, 2, {88, 55}, {396, 55}},
                          Case{"three destinations", false, 0, 3, {88, 66}, {396, 66 - 56}},
                          Case{"a source", true, 0, 0, {242, 55}, {550, -1}},
                          Case{"three friends", false, 3, 0, {88, 44 + 2 * 27}, {396, 98 - 56}}}) {
        TClueLayout layout(kUnit);
        layout.PlaceTarget(c.source, c.friends, c.dests);
        layout.PlaceDestColumn(c.dests);
        EXPECT_EQ(QPoint(layout.X0, layout.Y0), c.target) << c.name;
        EXPECT_EQ(QPoint(layout.DX, layout.DY), c.destTop) << c.name;
        EXPECT_EQ(layout.TargetRect(), QRect(c.target, QSize(220, 264))) << c.name;
    }

    TClueLayout layout(kUnit);
    layout.PlaceTarget(true, 2, 7);
    layout.PlaceDestColumn(7);
    const int dx = layout.DX, dy = layout.DY;
    EXPECT_EQ(layout.SourceRect(), QRect(layout.X0 - 220, layout.Y0 + 66, 110, 132));
    EXPECT_EQ(layout.SourceRect().center().y() + 1, layout.Y0 + 132);  // level with the middle card's middle
    EXPECT_EQ(layout.DestRect(1), QRect(dx, dy + 132, 110, 112));
    // The fourth card starts a second column, level with the first.
    EXPECT_EQ(layout.DestRect(3), QRect(dx + 110 + 22, dy, 110, 112));
    // The seventh lies a gap right of and below the fourth.
    EXPECT_EQ(layout.DestRect(6), QRect(dx + 110 + 44, dy + 22, 110, 112));
    // Two friends: a gap out on either side, a step above the middle card.
    EXPECT_EQ(layout.FriendRect(0), QRect(layout.X0 - 22, layout.Y0 - 27, 110, 132));
    EXPECT_EQ(layout.FriendRect(1), QRect(layout.X0 + 110 + 22, layout.Y0 - 27, 110, 132));
    EXPECT_EQ(layout.FriendRect(2), QRect(layout.X0 - 44, layout.Y0 - 54, 110, 132));

    // The extent: a step right of the card past the last, three cards high
    // below the column's top.
    EXPECT_EQ(TClueOp::GetDiagramRect(TClueLayout(kUnit), false, 0, 0), QRect(0, 0, 27 + 396 + 110, 396 - 1));
    EXPECT_EQ(TClueOp::GetDiagramRect(TClueLayout(kUnit), false, 0, 4), QRect(0, 0, 27 + 396 + 242, 22 + 396 + 10));
}

TEST(ClueLayout, ArrowsBendHalfWayAndEndInAHead)
{
    TCluePart_Arr level(QPoint(10, 50), QPoint(100, 50));
    EXPECT_EQ(level.Path(), (QList<QPoint>{QPoint(10, 50), QPoint(100, 50)}));
    TCluePart_Arr bent(QPoint(10, 50), QPoint(101, 90));
    EXPECT_EQ(bent.Path(), (QList<QPoint>{QPoint(10, 50), QPoint(55, 50), QPoint(55, 90), QPoint(101, 90)}));
    // Seen from the left, the head's strokes go back left, up and down.
    QImage head = WhitePicture(120, 20);
    {
        QPainter canvas(&head);
        canvas.translate(0, 10);
        EXPECT_EQ(TCluePart_Arr::DrawArrowHead(canvas, QPoint(0, 0), QPoint(100, 0)),
                  (QList<QPoint>{QPoint(92, 4), QPoint(92, -4)}));
        EXPECT_TRUE(TCluePart_Arr::DrawArrowHead(canvas, QPoint(5, 5), QPoint(5, 5)).isEmpty());
    }
    // The strokes are drawn: the pixels half-way along them are dark, the
    // point that no stroke passes stays white.
    EXPECT_LT(qGray(head.pixel(96, 12)), 128);
    EXPECT_LT(qGray(head.pixel(96, 8)), 128);
    EXPECT_EQ(head.pixel(5, 15), QColor(Qt::white).rgb());
    EXPECT_FALSE(level.ContainsPoint(QPoint(50, 50)));
    EXPECT_EQ(level.HitTest(QPoint(50, 50)), DivHitNone);
    EXPECT_TRUE(level.GetBounds().isEmpty());

    QImage image = WhitePicture(120, 100);
    {
        QPainter canvas(&image);
        bent.Paint(canvas, false);
    }
    for (const QPoint p : {QPoint(30, 50), QPoint(55, 70), QPoint(80, 90), QPoint(95, 87)})
        EXPECT_EQ(image.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
}

TEST(ClueLayout, PartsComeInPaintingOrderAfterOneReadingTask)
{
    auto origin = std::make_shared<TTestClueDocument>(QStringLiteral("HT-001"), QStringLiteral("客户合同"));
    auto shown = std::make_shared<TTestClueDocument>(QStringLiteral("JC-001"), QStringLiteral("交车单"));
    shown->source = std::make_shared<TTestClueLine>(origin, nullptr);
    shown->friends = TTestClueDocument::Documents(2, QStringLiteral("客户"));
    shown->AddLines(2);
    // A friend that is no element has no card.
    shown->friends->Add(std::make_shared<TInterfaceList>());
    auto progress = std::make_shared<RecordingProgress>();
    const TLaidOut d = LayOut(shown, progress);
    ASSERT_EQ(d.result, S_OK);
    EXPECT_EQ(progress->calls, (QStringList{QStringLiteral("begin 关系"), QStringLiteral("end")}));

    const auto parts = d.Parts();
    ASSERT_EQ(parts.size(), 2 + 1 + 2 + 4);
    // Friends from the last to the first, so the near ones lie above the far ones.
    auto friend1 = std::dynamic_pointer_cast<TCluePart_Friend>(parts[0]);
    auto friend0 = std::dynamic_pointer_cast<TCluePart_Friend>(parts[1]);
    ASSERT_TRUE(friend0 && friend1);
    EXPECT_EQ(U(friend0->Element()->GetCaption()), U(QStringLiteral("客户1")));
    EXPECT_EQ(U(friend1->Element()->GetCaption()), U(QStringLiteral("客户2")));
    auto target = std::dynamic_pointer_cast<TCluePart_Target>(parts[2]);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Element(), Ref<IElement>(shown));
    EXPECT_FALSE(target->Body());

    TClueLayout l(kUnit);
    l.PlaceTarget(true, 3, 2);
    EXPECT_EQ(target->GetBounds(), l.TargetRect());
    auto sourceArrow = std::dynamic_pointer_cast<TCluePart_Arr>(parts[3]);
    ASSERT_TRUE(sourceArrow);
    EXPECT_EQ(sourceArrow->Start(), QPoint(l.X0 - 110, l.Y0 + 132));
    EXPECT_EQ(sourceArrow->End(), QPoint(l.X0, l.Y0 + 132));
    auto source = std::dynamic_pointer_cast<TCluePart_Source>(parts[4]);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Element(), Ref<IElement>(origin));
    EXPECT_EQ(source->GetBounds(), l.SourceRect());
    l.PlaceDestColumn(2);
    for (int i = 0; i < 2; ++i) {
        auto arrow = std::dynamic_pointer_cast<TCluePart_Arr>(parts[5 + 2 * i]);
        auto dest = std::dynamic_pointer_cast<TCluePart_Dest>(parts[6 + 2 * i]);
        ASSERT_TRUE(arrow && dest) << i;
        EXPECT_EQ(dest->GetBounds(), l.DestRect(i));
        EXPECT_EQ(arrow->Start(), QPoint(l.X0 + 220, l.Y0 + 132));
        EXPECT_EQ(arrow->End(), QPoint(l.DX, l.DY + 132 * i + 56));
        EXPECT_EQ(U(dest->Element()->GetCaption()), U(QStringLiteral("后续%1").arg(i + 1)));
    }
    EXPECT_EQ(d.extent, TClueOp::GetDiagramRect(TClueLayout(kUnit), true, 3, 2));

    // Following elements without links: cards without arrows; with more of
    // them than links, the extent makes room for them.
    auto plain = std::make_shared<TTestClueDocument>(QStringLiteral("GX-001"));
    plain->dests = TTestClueDocument::Documents(5, QStringLiteral("合同"));
    const TLaidOut p = LayOut(plain);
    EXPECT_EQ(p.Of<TCluePart_Arr>().size(), 0);
    ASSERT_EQ(p.Of<TCluePart_Dest>().size(), 5);
    TClueLayout pl(kUnit);
    pl.PlaceTarget(false, 0, 5);
    pl.PlaceDestColumn(5);
    EXPECT_EQ(p.Of<TCluePart_Dest>()[4]->GetBounds(), pl.DestRect(4));
    EXPECT_EQ(p.extent, TClueOp::GetDiagramRect(TClueLayout(kUnit), false, 0, 5));

    // Nothing to lay out.
    Ref<IInterfaceList> none;
    QRect extent(1, 1, 1, 1);
    EXPECT_EQ(TClueOp::LayoutRelations(nullptr, none, extent, kUnit, nullptr), E_FAIL);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_TRUE(extent.isNull());
}

TEST(ClueLayout, CardsAnswerForTheirElementsAndTheMiddleOneForItsHeader)
{
    auto shown = std::make_shared<TTestClueDocument>(QStringLiteral("JC-001"), QStringLiteral("交车单"));
    shown->friends = TTestClueDocument::Documents(1, QStringLiteral("客户"));
    shown->AddLines(1);
    const TLaidOut d = LayOut(shown);
    auto target = d.Of<TCluePart_Target>().value(0);
    ASSERT_TRUE(target);
    const QRect t = target->GetBounds();
    // Before it is painted the header is not known.
    EXPECT_EQ(target->HitTest(t.topLeft() + QPoint(5, 5)), DivHitNone);
    Painted(d);
    const int header = target->HeaderHeight();
    const int line = QFontMetrics(TestPartFont()).height();
    EXPECT_EQ(header, 5 + line + line * 115 / 100);
    EXPECT_EQ(target->HitTest(t.topLeft() + QPoint(5, header - 1)), DivHitLink);
    EXPECT_EQ(target->GetTargetAt(t.topLeft() + QPoint(5, header - 1)), Ref<IInterface>(shown));
    EXPECT_EQ(target->HitTest(t.topLeft() + QPoint(5, header)), DivHitNone);
    EXPECT_EQ(target->GetTargetAt(t.topLeft() + QPoint(5, header)), nullptr);
    EXPECT_TRUE(target->ContainsPoint(t.bottomRight()));
    EXPECT_FALSE(target->ContainsPoint(t.bottomRight() + QPoint(1, 0)));

    for (const Ref<TClueCardPart>& card : {Ref<TClueCardPart>(d.Of<TCluePart_Friend>().value(0)),
                                           Ref<TClueCardPart>(d.Of<TCluePart_Dest>().value(0))}) {
        ASSERT_TRUE(card);
        const QRect r = card->GetBounds();
        EXPECT_EQ(card->HitTest(r.center()), DivHitClueElement);
        EXPECT_EQ(card->HitTest(r.topLeft() - QPoint(1, 1)), DivHitNone);
        EXPECT_EQ(card->GetTargetAt(r.center()), Ref<IInterface>(card->Element()));
    }

    // A middle card whose element draws its own body: the body answers below the header.
    auto own = std::make_shared<TOwnCardDocument>(QStringLiteral("GX-001"), QStringLiteral("客户关系"));
    const TLaidOut o = LayOut(own);
    auto ownTarget = o.Of<TCluePart_Target>().value(0);
    ASSERT_TRUE(ownTarget);
    EXPECT_EQ(ownTarget->Body(), Ref<IClueCard>(own->body));
    const QImage image = Painted(o);
    const QRect body = own->body->painted;
    const QRect card = ownTarget->GetBounds();
    EXPECT_EQ(body, QRect(QPoint(card.left() + 5, card.top() + ownTarget->HeaderHeight() + line / 4),
                          QPoint(card.right() - 5, card.bottom() - 5)));
    EXPECT_EQ(image.pixelColor(body.center()), QColor(Qt::green));
    EXPECT_EQ(ownTarget->HitTest(body.topLeft()), DivHitNone);
    EXPECT_EQ(ownTarget->HitTest(body.bottomLeft()), DivHitLink);
    EXPECT_EQ(ownTarget->GetTargetAt(body.bottomLeft()), own->body->figure);
}

TEST(ClueLayout, MarkupAndLongTextsStayInsideTheirCards)
{
    const QString longText = QStringLiteral("<script>alert(1)</script><b>名称") + QString(300, QChar(0x957F)) +
                             QStringLiteral("</b>\r\n");
    auto shown = std::make_shared<TTestClueDocument>(longText, longText);
    shown->hint = longText + longText;
    shown->friends = std::make_shared<TInterfaceList>();
    shown->friends->Add(std::make_shared<TTestClueDocument>(longText, longText));
    auto origin = std::make_shared<TTestClueDocument>(longText, longText);
    origin->hint = longText;
    shown->source = std::make_shared<TTestClueLine>(origin, nullptr);
    shown->dests = std::make_shared<TInterfaceList>();
    shown->dests->Add(std::make_shared<TTestClueDocument>(longText, longText));
    const TLaidOut d = LayOut(shown);
    ASSERT_EQ(d.result, S_OK);

    // Each card painted alone covers its rectangle and nothing else (the
    // middle card its shadow too).
    for (const auto& part : d.Parts()) {
        if (std::dynamic_pointer_cast<TCluePart_Arr>(part))
            continue;
        QImage image = WhitePicture(d.extent.width(), d.extent.height());
        {
            QPainter canvas(&image);
            canvas.setFont(TestPartFont());
            canvas.setBrush(Qt::white);
            part->Paint(canvas, true);
        }
        const QRect allowed = std::dynamic_pointer_cast<TCluePart_Target>(part) ? part->GetBounds().adjusted(0, 0, 2, 2)
                                                                               : part->GetBounds();
        EXPECT_EQ(PaintedRegion(image), allowed);
    }
    // The hint fills the card body (several lines), word-wrapped.
    const QImage all = Painted(d);
    const QRect source = d.Of<TCluePart_Source>().value(0)->GetBounds();
    const QRect lower(source.left() + 6, source.top() + source.height() / 2, source.width() - 12, source.height() / 2 - 6);
    EXPECT_GT(PaintedRegion(all.copy(lower)).height(), lower.height() / 2);
}

TEST(ClueLayout, ManyRelatedElementsStayInsideThePicture)
{
    auto shown = std::make_shared<TTestClueDocument>(QStringLiteral("GX-001"));
    shown->friends = TTestClueDocument::Documents(30, QStringLiteral("客户"));
    const TLaidOut d = LayOut(shown);
    ASSERT_EQ(d.Of<TCluePart_Friend>().size(), 30);
    int leftmost = 1000;
    for (const auto& part : d.Parts()) {
        EXPECT_TRUE(d.extent.contains(part->GetBounds())) << part->GetBounds().x();
        leftmost = std::min(leftmost, part->GetBounds().left());
    }
    // The farthest card on the left starts at the picture's edge.
    EXPECT_EQ(leftmost, 0);
    // A diagram with few of them keeps the extent of its cards.
    auto few = std::make_shared<TTestClueDocument>(QStringLiteral("GX-002"));
    few->friends = TTestClueDocument::Documents(4, QStringLiteral("客户"));
    EXPECT_EQ(LayOut(few).extent, TClueOp::GetDiagramRect(TClueLayout(kUnit), false, 4, 0));
}

TEST(ClueLayout, ADiagramOnAPageTakesItsUnitFromThePagesFont)
{
    auto shown = std::make_shared<TTestClueDocument>(QStringLiteral("JC-001"), QStringLiteral("交车单"));
    shown->AddLines(2);
    // On a picture: the middle card's frame lies at the margin of the unit.
    QImage image = WhitePicture(1400, 900);
    {
        QPainter page(&image);
        page.setFont(TestPartFont());
        page.setBrush(Qt::white);
        EXPECT_EQ(TClueOp::PaintDiagramPage(page, shown, nullptr), S_OK);
    }
    const int unit = 10 * QFontMetrics(TestPartFont()).horizontalAdvance(QStringLiteral("王"));
    TClueLayout l(unit);
    l.PlaceTarget(false, 0, 2);
    EXPECT_EQ(image.pixelColor(l.TargetRect().topLeft() + QPoint(0, 3)), SystemColor::WindowFrame());
    EXPECT_EQ(image.pixelColor(l.TargetRect().topLeft() - QPoint(1, -3)), QColor(Qt::white));

    // On a printed page (a PDF here).
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("diagram.pdf"));
    {
        QPdfWriter pdf(file);
        auto progress = std::make_shared<RecordingProgress>();
        EXPECT_EQ(TClueOp::PrintDiagram(pdf, shown, progress), S_OK);
        EXPECT_EQ(progress->begun, QStringList{QStringLiteral("关系")});
    }
    EXPECT_GT(QFileInfo(file).size(), 500);

    // Through the diagram page's element and the program's printer objects.
    RegisterClueDiagramPrinter();
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    {
        QPdfWriter pdf(printed);
        auto printer = std::make_shared<TDevicePrinter>(&pdf);
        auto view = std::make_shared<TRaveltoClueViewElement>(shown);
        ASSERT_TRUE(view->CanPrint());
        EXPECT_EQ(view->Print(printer, nullptr), S_OK);
    }
    EXPECT_GT(QFileInfo(printed).size(), 500);
    TRaveltoClueViewElement::SetPrinter(nullptr);
}
