// The drawing server as a container and the exchange meet it: made by class,
// embedded in place through the frame's handshake, and its document model
// read and changed member by member, with failures injected per member.
#include "corel/dispatch.h"
#include "corel/server.h"
#include "win32/menu.h"
#include "win32/windows.h"
#include <gtest/gtest.h>

namespace {

using namespace platform::corel;

// Drives the drawing server through COM: a document is made by class, its members are called by
// number through Dispatch wrappers, and the results are compared with the model that
// lastDocument() returns. Calls go both ways, so some tests fill the model and read it through
// automation, and others change it through automation and read the model. The server, its fake
// back end and its counters are shared by the tests, so lastDocument() is fetched straight after
// makeDocument(). The in-place test uses a Container instead, which plays both the site and the
// frame and records what the server asks of it.
Dispatch makeDocument(REFCLSID clsid = CLSID_Drawing13) {
    installServer();
    IUnknown* unknown = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown)),
              S_OK);
    IDispatch* doc = nullptr;
    EXPECT_EQ(unknown->QueryInterface(IID_DrawingDocument, reinterpret_cast<void**>(&doc)), S_OK);
    // QueryInterface took its own reference, so the first one can go. The second is not released
    // here: it passes to the returned Dispatch, and the liveObjects() checks depend on that.
    unknown->Release();
    return Dispatch(doc);
}

// Builds a square from the origin with one more node than segments. Open, it has 4 nodes and 3
// lines; closed, the first corner is repeated, giving 5 nodes and 4 lines. The closed flag alone
// does not add the last side.
Shape square(double side, bool closed) {
    Shape s;
    SubPath p;
    p.nodes = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    p.segments.resize(3);
    if (closed) {
        p.nodes.push_back({0, 0});
        p.segments.push_back({});
    }
    p.closed = closed;
    s.curve.subPaths.push_back(p);
    return s;
}

// Fills the model directly and reads it back through automation. The inner block ends the life of
// the wrappers before the objects are counted, so a count above 0 afterwards means a reference was
// not given back.
TEST(DrawingServer, ReadsShapesThroughTheirMembers) {
    {
        Dispatch doc = makeDocument();
        Document& model = *lastDocument();
        Shape a = square(10, true);
        a.fillType = kUniformFill;
        a.fillColour = {200, 10, 20};
        // Segment 1 is the side from (10, 0) to (10, 10), now a cubic bulging to the right.
        // Automation counts from 1, so it is read below as item 2.
        a.curve.subPaths[0].segments[1] = {true, {12, 2}, {12, 8}};
        model.addShape(a);
        Shape b = square(5, false);
        b.kind = kBitmapShape;
        model.addShape(b);

        Dispatch layer = doc.object(0x000B);
        EXPECT_EQ(layer.getText(0x0002), L"Layer 1");
        // The layer's shapes are first collected into a range; items are then taken from the
        // range, numbered from 1 in the order they were added.
        Dispatch range = layer.object(0x0004).call(0x0006, {});
        ASSERT_EQ(range.getLong(0x0004), 2);
        Dispatch first = range.item(1);
        EXPECT_EQ(first.getLong(0x0014), kCurveShape);
        EXPECT_EQ(first.getLong(0x0002), 1);
        EXPECT_EQ(range.item(2).getLong(0x0014), kBitmapShape);

        Dispatch fill = first.object(0x0016);
        EXPECT_EQ(fill.getLong(0x0000), kUniformFill);
        Dispatch colour = fill.object(0x0001);
        colour.run(0x000A);
        EXPECT_EQ(colour.getLong(0x0004), 200);
        EXPECT_EQ(colour.getLong(0x0006), 10);
        EXPECT_EQ(colour.getLong(0x0008), 20);

        Dispatch curve = first.object(0x0085);
        EXPECT_TRUE(curve.getBool(0x0004));
        Dispatch sub = curve.object(0x0001).item(1);
        EXPECT_TRUE(sub.getBool(0x0006));
        Dispatch segments = sub.object(0x0003);
        ASSERT_EQ(segments.getLong(0x0004), 4);
        Dispatch second = segments.item(2);
        EXPECT_EQ(second.getLong(0x0002), 1);
        // The call writes its results through these pointers. Both are overwritten by each of the
        // three calls below: first the control point (12, 2), then the segment's end node (10,
        // 10), then a control point of the straight first side.
        double x = 0, y = 0;
        second.run(0x0029, {&x, &y});
        EXPECT_EQ(x, 12);
        EXPECT_EQ(y, 2);
        second.object(0x001A).run(0x0011, {&x, &y});
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 10);
        // A line's control points are its own end points.
        segments.item(1).run(0x002B, {&x, &y});
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(sub.object(0x0024).getDouble(0x0002), 0);
        // Five nodes for four segments, because the closed square repeats its first corner.
        EXPECT_EQ(sub.object(0x0002).getLong(0x0004), 5);

        // Out of range and unknown members fail as automation does.
        try {
            range.item(3);
            ADD_FAILURE() << "item 3 of 2";
        } catch (const CallFailed& f) {
            EXPECT_EQ(f.code, DISP_E_BADINDEX);
        }
        EXPECT_THROW(first.getLong(0x7777), CallFailed);
        // The key is the object's type name and the member's number in four hex digits. This test
        // makes that call once, when it collects the range.
        EXPECT_EQ(countCalls("Shapes.0006"), 1);
    }
    EXPECT_EQ(liveObjects(), 0);
}

// Goes the other way from the reading test: changes are made through automation and checked in the
// model. The steps build on each other, so the shape, the data field and the open command group of
// one step are used by later ones.
TEST(DrawingServer, WritesCurvesDataAndGroupsChanges) {
    {
        Dispatch doc = makeDocument(CLSID_Drawing12);
        Document& model = *lastDocument();
        Dispatch app = doc.object(0x0000);
        EXPECT_EQ(app.getText(0x006C), L"1033 EN");
        // Changed after the first read, so the second read passes only if the server asks the back
        // end each time instead of keeping the text.
        fake()->language = L"1031 DE";
        EXPECT_EQ(app.getText(0x006C), L"1031 DE");

        // Opens a command group that stays open until member 0x0024 runs below. Until then the
        // edits must not reach the back end as changes.
        doc.run(0x0023, {L"Import Segments"});
        doc.put(0x0013, 3);
        EXPECT_EQ(model.property13, 3);
        // The curve is built apart from the drawing; it becomes a shape when the layer is given it
        // below.
        Dispatch curve = app.call(0x004F, {doc});
        Dispatch sub = curve.call(0x0007, {1.0, 2.0});
        sub.run(0x0028, {3.0, 4.0, 1.5, 2.5, 2.5, 3.5, false});
        // Ends at the start point (1, 2). The start and two segments give the 3 nodes checked
        // below, with the last node repeating the first, as a closed subpath has it.
        sub.run(0x0016, {1.0, 2.0, false});
        sub.put(0x0006, true);
        Dispatch layer = doc.object(0x000B);
        Dispatch shape = layer.call(0x0020, {curve});
        ASSERT_EQ(model.current->shapes.size(), 1u);
        // A reference to the object the layer holds, not a copy, so later automation calls show up
        // in it. Do not read it after the layer is deleted further down.
        const Shape& made = *model.current->shapes[0];
        ASSERT_EQ(made.curve.subPaths.size(), 1u);
        EXPECT_TRUE(made.curve.subPaths[0].closed);
        EXPECT_EQ(made.curve.subPaths[0].nodes.size(), 3u);
        EXPECT_TRUE(made.curve.subPaths[0].segments[0].curve);

        shape.object(0x0015).put(0x0000, 0.5);
        Dispatch fill = shape.object(0x0016);
        Dispatch colour = fill.object(0x0001);
        colour.run(0x0003, {1, 2, 3});
        // The changed colour is put back into the fill. That sets the colour and also makes the
        // fill uniform, so no separate call is needed for the type.
        fill.put(0x0001, colour);
        EXPECT_EQ(made.fillType, kUniformFill);
        EXPECT_EQ(made.fillColour, (Rgb{1, 2, 3}));
        fill.run(0x000B);
        EXPECT_EQ(made.fillType, kNoFill);

        // Data items exist for the document's fields only.
        Dispatch fields = doc.object(0x004C);
        // An unknown field gives an empty wrapper, not an exception, both for the document and for
        // a shape. Callers have to test valid() before using the item.
        EXPECT_FALSE(fields.item(L"Tavik").valid());
        EXPECT_FALSE(shape.object(0x0066).item(L"Tavik").valid());
        fields.call(0x0005, {L"Tavik", L"", true, true, false});
        // Once the document has the field, the shape offers an item for it even though no value
        // was set on that shape yet.
        shape.object(0x0066).item(L"Tavik").putValue(L"Curve Id=7");
        EXPECT_EQ(shape.object(0x0066).item(L"Tavik").getValueText(), L"Curve Id=7");
        EXPECT_EQ(layer.call(0x0025, {L"", 0, 1, false}).getLong(0x0002), 1);
        // Looking for an identifier that no shape has gives an empty wrapper, as with the fields,
        // and does not throw.
        EXPECT_FALSE(layer.call(0x0025, {L"", 0, 99, false}).valid());
        // Deleting a field also takes its values off the shapes, so a field made later under the
        // same name does not find old data.
        fields.item(L"Tavik").run(0x000F);
        EXPECT_FALSE(model.hasField(L"Tavik"));
        EXPECT_TRUE(made.values.empty());

        // The back end keeps the drawing once the outermost group ends.
        EXPECT_EQ(fake()->changes, 0);
        // Ends the group, and the edits since it was opened count as one change. With no group
        // left open, a second end is an error.
        doc.run(0x0024);
        EXPECT_EQ(fake()->changes, 1);
        EXPECT_THROW(doc.run(0x0024), CallFailed);

        // Layers are replaced by name; views move and reset.
        std::wstring name = layer.getText(0x0002);
        layer.run(0x0012);
        doc.object(0x000A).call(0x0015, {name}).run(0x0005);
        EXPECT_EQ(model.current->name, L"Layer 1");
        EXPECT_TRUE(model.current->shapes.empty());
        Dispatch view = doc.object(0x000D).object(0x0019);
        view.run(0x0012, {-500.0, -600.0, 100.0});
        EXPECT_EQ(model.view.x, -500);
        view.run(0x0010);
        EXPECT_EQ(model.viewResets, 1);

        // The filter travels in the options object handed to the save call; the fake back end
        // records it for the check below.
        Dispatch options = app.call(0x0047, {});
        options.put(0x0000, 802);
        doc.run(0x0003, {L"/tmp/out.png", options});
        ASSERT_EQ(fake()->saves.size(), 1u);
        EXPECT_EQ(fake()->saves[0].filter, 802);
    }
    EXPECT_EQ(liveObjects(), 0);
}

TEST(DrawingServer, InjectedFailuresNameOneMemberOnceAndGroupsUngroup) {
    Dispatch doc = makeDocument();
    Document& model = *lastDocument();
    Shape group;
    group.kind = kGroupShape;
    // The two members live inside the group, so the layer counts one shape until the group is
    // taken apart.
    group.members = {std::make_shared<Shape>(square(1, true)), std::make_shared<Shape>(square(2, true))};
    ShapePtr g = model.addShape(group);
    model.selection = {g};
    Dispatch layer = doc.object(0x000B);
    // A name with the type in front fails that member on that type of object. The failure must
    // arrive as CallFailed with both the code and the member's number.
    failNext("Layer.0004", E_FAIL);
    try {
        layer.object(0x0004);
        ADD_FAILURE();
    } catch (const CallFailed& f) {
        EXPECT_EQ(f.code, E_FAIL);
        EXPECT_EQ(f.member, memberId(0x0004));
    }
    // The same member works now, since an injected failure is used up by the first call it hits.
    Dispatch all = layer.object(0x0004).call(0x0006, {});
    EXPECT_EQ(all.getLong(0x0004), 1);
    // Ungrouping puts the two members in the group's place, in the layer and in the selection
    // alike.
    all.run(0x0020);
    EXPECT_EQ(model.current->shapes.size(), 2u);
    EXPECT_EQ(model.selection.size(), 2u);
    // Without a type the number is enough to match. The next line throws, and the same chain then
    // succeeds and counts the two ungrouped shapes.
    failNext("0004", DISP_E_EXCEPTION);
    EXPECT_THROW(doc.object(0x0000).call(0x0029, {}).getLong(0x0004), CallFailed);
    EXPECT_EQ(doc.object(0x0000).call(0x0029, {}).getLong(0x0004), 2);
    model.current->shapes[0]->noDisplayCurve = true;
    EXPECT_THROW(layer.object(0x0004).item(1).object(0x0085), CallFailed);
}

// A container of one object: the site and the frame it asks for.
class Container final : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame {
public:
    // Each answer is cast to the base asked for, because the three bases have separate method
    // tables. IUnknown is answered through IOleClientSite so that it is the same pointer each
    // time, as COM requires.
    HRESULT QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IOleClientSite))
            *out = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceSite))
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(iid, IID_IOleInPlaceFrame))
            *out = static_cast<IOleInPlaceFrame*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // Counts without ever deleting, since the test holds the container on its stack. The count
    // exists to show whether the server gave back what it took.
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }
    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }
    // Answers for both the site and the frame, so both report the one window, which becomes the
    // parent of the server's view.
    HRESULT GetWindow(HWND* w) override {
        *w = window;
        return S_OK;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT CanInPlaceActivate() override { return S_OK; }
    HRESULT OnInPlaceActivate() override {
        ++activations;
        return S_OK;
    }
    HRESULT OnUIActivate() override { return S_OK; }
    // The frame goes out with a reference counted by QueryInterface, which the caller must
    // release. A null document window tells the server that there is none apart from the frame.
    HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, RECT* position, RECT* clip,
                             OLEINPLACEFRAMEINFO*) override {
        QueryInterface(IID_IOleInPlaceFrame, reinterpret_cast<void**>(frame));
        *doc = nullptr;
        *position = *clip = RECT{0, 0, 300, 200};
        return S_OK;
    }
    HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT OnUIDeactivate(BOOL) override { return S_OK; }
    HRESULT OnInPlaceDeactivate() override {
        ++deactivations;
        return S_OK;
    }
    HRESULT DiscardUndoState() override { return S_OK; }
    HRESULT DeactivateAndUndo() override { return S_OK; }
    HRESULT OnPosRectChange(const RECT*) override { return E_NOTIMPL; }
    HRESULT GetBorder(RECT*) override { return S_OK; }
    HRESULT RequestBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
    HRESULT SetBorderSpace(const BORDERWIDTHS*) override { return S_OK; }
    // Kept without a reference, so it may be compared with null but not called. The server passes
    // null here when it lets go.
    HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) override {
        active = object;
        return S_OK;
    }
    // Adds one popup and reports it in the first group's width, so the server knows how many
    // entries stand before its own.
    HRESULT InsertMenus(HMENU shared, OLEMENUGROUPWIDTHS* widths) override {
        AppendMenu(shared, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "&File");
        widths->width[0] = 1;
        return S_OK;
    }
    HRESULT SetMenu(HMENU shared, HOLEMENU, HWND) override {
        menu = shared;
        return S_OK;
    }
    HRESULT RemoveMenus(HMENU) override { return S_OK; }
    HRESULT SetStatusText(LPCOLESTR) override { return S_OK; }
    HRESULT EnableModeless(BOOL) override { return S_OK; }
    HRESULT TranslateAccelerator(MSG*, WORD) override { return S_FALSE; }

    ULONG refs = 0;
    HWND window = nullptr;
    int activations = 0, deactivations = 0;
    IOleInPlaceActiveObject* active = nullptr;
    HMENU menu = nullptr;
};

// Follows one object from creation to its last release. The order matters: the site is set before
// the show verb, and the object is closed before the site is taken away.
TEST(DrawingServer, ActivatesInPlaceThroughTheFrameAndLetsGoOfItOnClose) {
    installServer();
    Container container;
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CorelTestFrame";
    RegisterClass(&wc);
    container.window = CreateWindowEx(0, "CorelTestFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                      nullptr, nullptr);
    IOleObject* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_Drawing14, nullptr, CLSCTX_LOCAL_SERVER, IID_IOleObject,
                               reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_EQ(object->SetClientSite(&container), S_OK);
    ASSERT_EQ(object->DoVerb(OLEIVERB_SHOW, nullptr, &container, -1, container.window, nullptr), S_OK);
    EXPECT_EQ(frameCalls(), (std::vector<std::string>{"GetWindowContext", "InsertMenus", "SetMenu", "SetActiveObject",
                                                      "SetBorderSpace"}));
    ASSERT_NE(container.menu, nullptr);
    // The container's own popup is at position 0 and the server's at position 1, which is the one
    // read below.
    ASSERT_EQ(GetMenuItemCount(container.menu), 2);
    char text[32];
    GetMenuString(container.menu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&Drawing");
    EXPECT_NE(container.active, nullptr);
    EXPECT_EQ(container.activations, 1);
    // A second show activates nothing again.
    object->DoVerb(OLEIVERB_SHOW, nullptr, &container, -1, container.window, nullptr);
    EXPECT_EQ(container.activations, 1);

    IOleInPlaceObject* inPlace = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inPlace)), S_OK);
    HWND view = nullptr;
    ASSERT_EQ(inPlace->GetWindow(&view), S_OK);
    EXPECT_EQ(GetParent(view), container.window);
    // The view's client width must become the full 120, so the server resizes its window to the
    // rectangle and draws no border inside it.
    RECT r{0, 0, 120, 80};
    inPlace->SetObjectRects(&r, &r);
    RECT client{};
    GetClientRect(view, &client);
    EXPECT_EQ(client.right, 120);
    inPlace->Release();

    // Closing has to undo the activation: the site is told once, the frame's active object is
    // cleared and the view window is destroyed.
    object->Close(OLECLOSE_NOSAVE);
    EXPECT_EQ(container.deactivations, 1);
    EXPECT_EQ(container.active, nullptr);
    EXPECT_FALSE(IsWindow(view));
    // Taking the site away must give back the server's remaining references to the container,
    // which is about to go out of scope.
    object->SetClientSite(nullptr);
    EXPECT_EQ(container.refs, 0u);
    // The counts go down to 0 and the object goes with its last reference.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(liveObjects(), 0);
    DestroyWindow(container.window);
}

}  // namespace
