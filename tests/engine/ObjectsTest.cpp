// Objects: tags, children, templates and their copies, handles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/Widgets.h"

namespace checkers::testing {
namespace {

using Objects = EngineTest;

// Keeps the order of the objects, which the tag tests check, and lets a failed comparison print
// names instead of pointers.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (const GameObject* o : objects)
        names.push_back(o->name());
    return names;
}

TEST_F(Objects, TagQueryFindsLiveSceneObjectsInCreationOrder) {
    GameObject& pieceTemplate = engine.CreateTemplate("template");
    pieceTemplate.SetTag("PieceTop");
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b", &a);
    GameObject& c = engine.CreateObject("c");
    GameObject& copy = engine.Instantiate(pieceTemplate, &c);
    copy.SetName("copy");
    // The copy already has its tag from the template, while these three get theirs only now. They
    // are still listed before it, because the order is that of creation and not of tagging.
    for (GameObject* o : {&a, &b, &c})
        o->SetTag("PieceTop");
    b.SetActive(false);  // inactive objects are still found
    EXPECT_EQ(Names(engine.FindObjectsWithTag("PieceTop")),
              (std::vector<std::string>{"a", "b", "c", "copy"}));

    // Retagged and destroyed objects drop out at once, before the memory goes.
    c.SetTag("DeadPiece");
    // Takes its child b along. With c retagged, only the copy is left under the old tag, although
    // it is a child of c.
    engine.Destroy(a);
    EXPECT_EQ(Names(engine.FindObjectsWithTag("PieceTop")), (std::vector<std::string>{"copy"}));
    EXPECT_EQ(Names(engine.FindObjectsWithTag("DeadPiece")), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(engine.FindObjectsWithTag("PieceBottom").empty());
}

TEST_F(Objects, ChildrenKeepTheirOrderAndTheFirstChildMovesUpWhenItGoes) {
    GameObject& square = engine.CreateObject("square");
    GameObject& first = engine.CreateObject("first", &square);
    engine.CreateObject("second", &square);
    ASSERT_EQ(square.children().size(), 2u);
    EXPECT_EQ(square.child(0), &first);
    EXPECT_EQ(first.parent(), &square);
    engine.Destroy(first);
    EXPECT_EQ(ChildOf(square, 0).name(), "second");
    // The remaining child moved from index 1 to 0, and an index past the end answers null.
    EXPECT_EQ(square.child(1), nullptr);
}

// Clearing squares the way the game does: walk a square's children and destroy some of them.
TEST_F(Objects, DestroyingChildrenWhileWalkingThemDestroysExactlyThoseChosen) {
    struct Case {
        const char* doomed;  // one letter per child: d destroyed, k kept
        std::vector<std::string> left;
    };
    // The kept child stands in the middle, at the end and at the start, because a walk that skips
    // a child after a removal goes wrong in different places. With ddd, an index walk over a
    // shrinking list would destroy 0, step over 1 and destroy 2, leaving child 1.
    for (const Case& c : {Case{"ddd", {}}, Case{"dkd", {"1"}}, Case{"ddk", {"2"}}, Case{"kdd", {"0"}},
                          Case{"kdk", {"0", "2"}}}) {
        SCOPED_TRACE(c.doomed);
        // The list is shared by all the cases, and the count of destroy events below must cover
        // this one alone.
        events->clear();
        GameObject& square = engine.CreateObject("square");
        for (int i = 0; i < 3; ++i) {
            GameObject& child = engine.CreateObject(std::to_string(i), &square);
            child.SetTag(c.doomed[i] == 'd' ? "DeadPiece" : "PieceTop");
            AddProbe(child, std::to_string(i));
        }
        // The walk has to stay valid while its own body takes children away from the square.
        for (GameObject* child : square.children()) {
            if (child->tag() == "DeadPiece")
                engine.Destroy(*child);
        }
        std::vector<std::string> left;
        for (GameObject* child : square.children())
            left.push_back(child->name());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Names(engine.FindObjectsWithTag("DeadPiece")), std::vector<std::string>{});
        // One event for each child destroyed: dkd keeps one, so 3 - 1 = 2 are expected. The cast
        // keeps the subtraction signed, like the result of count_if.
        EXPECT_EQ(std::count_if(events->begin(), events->end(),
                                [](const std::string& e) { return e.starts_with("destroy"); }),
                  3 - static_cast<std::ptrdiff_t>(c.left.size()));
        // The kept children go with their square, so the next case starts without them.
        engine.Destroy(square);
    }
}

// A handler that destroys a later sibling while the walk is on: the walk meets it as destroyed.
TEST_F(Objects, AChildDestroyedDuringTheWalkReadsAsDestroyed) {
    GameObject& square = engine.CreateObject("square");
    GameObject& first = engine.CreateObject("first", &square);
    GameObject& second = engine.CreateObject("second", &square);
    std::vector<std::string> seen;
    // The walk still reaches second after it is destroyed, so code in such a loop must check
    // alive() before acting on a child. Once the walk is over, childCount gives 1.
    for (GameObject* child : square.children()) {
        seen.push_back(child->name() + (child->alive() ? "" : " (gone)"));
        if (child == &first)
            engine.Destroy(second);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second (gone)"}));
    EXPECT_EQ(square.childCount(), 1u);
}

TEST_F(Objects, FindObjectAnswersTheFirstActiveObjectInSceneOrder) {
    engine.CreateTemplate("label");  // templates never count
    GameObject& panel = engine.CreateObject("panel");
    GameObject& hiddenLabel = engine.CreateObject("label", &panel);
    hiddenLabel.SetActive(false);
    GameObject& button = engine.CreateObject("button", &panel);
    GameObject& nested = engine.CreateObject("label", &button);
    GameObject& later = engine.CreateObject("label");  // a later root, whatever its layer
    later.SetDrawLayer(-5);
    // Created after the root label but found before it, because the search goes through the whole
    // of panel before it turns to the next root.
    GameObject& laterSibling = engine.CreateObject("label", &panel);

    EXPECT_EQ(engine.FindObject("label"), &nested);  // depth-first: before the later sibling
    button.SetActive(false);                         // hides its child too
    EXPECT_EQ(engine.FindObject("label"), &laterSibling);
    // Stands before button among the children of panel, so it wins as soon as it is active.
    hiddenLabel.SetActive(true);
    EXPECT_EQ(engine.FindObject("label"), &hiddenLabel);
    // Takes the three labels inside out of the search at once, which leaves the later root.
    panel.SetActive(false);
    EXPECT_EQ(engine.FindObject("label"), &later);
    EXPECT_EQ(engine.Roots(), (std::vector<GameObject*>{&panel, &later}));  // hidden ones too
    engine.Destroy(later);
    // The labels that still exist are a template and those under the hidden panel, and neither
    // kind counts.
    EXPECT_EQ(engine.FindObject("label"), nullptr);
    EXPECT_EQ(engine.FindObject("nothing"), nullptr);
    EXPECT_EQ(engine.FindObject("panel"), nullptr);
}

// A piece template: a tagged object with a field-carrying component and a child image.
class Piece : public Component<Piece> {
  public:
    int myPosition = 0;
    Picture myKing;
    bool isKing = false;
    // Copying a component copies this pointer and not the number behind it, so the template and
    // its copies add to one counter. The fields held by value are separate in each copy.
    std::shared_ptr<int> hooks = std::make_shared<int>(0);

  protected:
    void OnCreate() override { ++*hooks; }
    void OnStart() override { ++*hooks; }
};

TEST_F(Objects, CopiesCarryTheTemplatesFieldsAsTheyAreWhenCopied) {
    GameObject& pieceTemplate = engine.CreateTemplate("piece");
    pieceTemplate.SetTag("PieceBottom");
    pieceTemplate.SetLayout(RectLayout::Fixed({0.5f, 0.5f}, {10.0f, 10.0f}));
    Piece& templatePiece = pieceTemplate.AddComponent<Piece>();
    // A child made under a template belongs to the template, and each copy gets its own shine.
    GameObject& shine = engine.CreateObject("shine", &pieceTemplate);
    shine.AddComponent<Image>().color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(shine.isTemplate());

    // Changed on the template before copying: every copy shows it.
    const Picture crown = Picture::Make("crown");
    templatePiece.myKing = crown;
    GameObject& square = engine.CreateObject("square");
    // Given a component, Instantiate copies the whole object that it sits on and answers the
    // matching component of the copy.
    Piece& first = engine.Instantiate(templatePiece, &square);
    Piece& second = engine.Instantiate(templatePiece, &square);
    // Lets the waiting start hooks run. The count of 4 below includes them.
    engine.RunPending();

    for (Piece* copy : {&first, &second}) {
        GameObject& o = copy->object();
        EXPECT_NE(copy, &templatePiece);
        EXPECT_FALSE(o.isTemplate());
        EXPECT_EQ(o.parent(), &square);
        EXPECT_EQ(o.name(), "piece");
        EXPECT_EQ(o.tag(), "PieceBottom");
        // The fixture's screen is 1000 by 1000, so its middle is at 500, and a box 10 wide centred
        // there starts at 500 - 5 = 495.
        EXPECT_EQ(o.ScreenRect(), (Rect{495.0f, 495.0f, 10.0f, 10.0f}));
        EXPECT_EQ(copy->myKing, crown);
        EXPECT_EQ(ChildOf(o, 0).name(), "shine");
        EXPECT_EQ(Get<Image>(ChildOf(o, 0)).color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    }
    // Copies are independent of the template and of each other; only the copies came to life.
    first.myPosition = 61;
    EXPECT_EQ(second.myPosition, 0);
    EXPECT_EQ(templatePiece.myPosition, 0);
    EXPECT_EQ(*templatePiece.hooks, 4);  // the shared counter: create + start of two copies
    EXPECT_EQ(Names(engine.FindObjectsWithTag("PieceBottom")), (std::vector<std::string>{"piece", "piece"}));
}

TEST_F(Objects, CopyingAComponentThatIsOnNoObjectFailsLoudly) {
    // Made directly and not through AddComponent, so there is no object for Instantiate to copy.
    // The error must leave nothing behind, which is why the square's children are counted
    // afterwards.
    const Piece loose;
    GameObject& square = engine.CreateObject("square");
    EXPECT_THROW(engine.Instantiate(loose, &square), std::logic_error);
    EXPECT_EQ(square.childCount(), 0u);
}

TEST_F(Objects, TemplatesAreNeitherDrawnNorHit) {
    GameObject& buttonTemplate = engine.CreateTemplate("button");
    int clicks = 0;
    buttonTemplate.AddComponent<Button>().onClick = [&] { ++clicks; };
    int drawn = 0;
    engine.ForEachDrawn([&](const GameObject&, const Rect&) { ++drawn; });
    EXPECT_EQ(drawn, 0);
    // The middle of the screen, where the template would be hit if it took part in the scene.
    EXPECT_FALSE(driver.TapAt({500.0f, 500.0f}));

    // A null parent makes the copy a root. Its onClick is copied with the reference to clicks, so
    // a tap on the copy adds to the same variable.
    GameObject& copy = engine.Instantiate(buttonTemplate, nullptr);
    EXPECT_TRUE(driver.Tap(copy));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Objects, HandlesReadAsNullOnceTheirObjectIsDestroyed) {
    GameObject& o = engine.CreateObject("o");
    Piece& piece = o.AddComponent<Piece>();
    const ObjectRef objectRef = o;
    const Ref<Piece> pieceRef = piece;
    // A handle to the base type, made from the typed one, follows the same component and turns
    // null along with it.
    const Ref<ComponentBase> baseRef = pieceRef;
    EXPECT_EQ(objectRef.get(), &o);
    EXPECT_EQ(pieceRef.get(), &piece);
    EXPECT_TRUE(baseRef);
    // Handles are equal when they refer to the same component, however each was made.
    EXPECT_EQ(Ref<Piece>(o.GetComponent<Piece>()), pieceRef);

    engine.Destroy(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(pieceRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(pieceRef == nullptr);
    // This is a plain reference and not a handle. It can still be read because the memory is kept
    // until the step is over.
    EXPECT_FALSE(piece.alive());
}

TEST_F(Objects, HandlesStaySafeAfterTheEngineIsGone) {
    // Game statics hold handles beyond any one engine (a test's fresh engine, or the end of the run).
    Ref<Piece> survivor;
    {
        // Declared before the engine that is built on it, so it is destroyed after that engine.
        FakePlatform other;
        Engine shortLived(other.platform);
        survivor = shortLived.CreateObject("piece").AddComponent<Piece>();
        // Shows that the handle did refer to a live component, so the null after the block comes
        // from the end of the engine.
        ASSERT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

}  // namespace
}  // namespace checkers::testing
