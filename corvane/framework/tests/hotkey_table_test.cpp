// Binding, unbinding and looking up style and effect hot keys, their
// registration with the application, and what pressing a bound key delivers.
#include "hotkey_fixture.h"
#include "testing/corvane/FakeDesignWin.h"

namespace {

using HotKeyTable = HotKeyTest;

TEST_F(HotKeyTable, BindingAnswers) {
    PHotTable t(app.get());
    PHandle<PFStyle> satin = style("Satin");
    PHandle<PFStyle> fill = style("Fill");
    PHandle<PFEffect> shine = effect("Shine");

    // Answer 0 means bound and registered, 1 means the key was taken and nothing changed.
    EXPECT_EQ(t.setHotKeyStyle(ctrl('A'), satin), 0);
    EXPECT_TRUE(app->isHotKeyRegistered(ctrl('A')));
    EXPECT_EQ(t.setHotKeyStyle(ctrl('A'), fill), 1) << "a key already bound";
    EXPECT_EQ(t.setHotKeyStyle(PHotKeyHandle('B', 0), fill), 1) << "a key without modifiers is used";
    EXPECT_EQ(t.setHotKeyEffect(ctrl('C'), shine), 0);
    // Styles and effects draw on one pool of keys, so a key bound in either group is refused in
    // the other.
    EXPECT_EQ(t.setHotKeyStyle(ctrl('C'), fill), 1) << "registered for an effect";
    EXPECT_EQ(t.setHotKeyEffect(ctrl('A'), shine), 1) << "registered for a style";
    EXPECT_EQ(t.setHotKeyStyle(ctrl('D'), satin), 0) << "one style under two keys";
    EXPECT_EQ(styles(t), std::to_string(ctrl('A').getId()) + "=Satin;" + std::to_string(ctrl('D').getId()) + "=Satin;");
    EXPECT_EQ(effects(t), std::to_string(ctrl('C').getId()) + "=Shine;");
    // Ctrl+A, Ctrl+C and Ctrl+D make three; the four refused attempts left no registration behind.
    EXPECT_EQ(app->numRegisteredHotKeys(), 3);
    EXPECT_TRUE(t.isHotKeyUsed(ctrl('C')));
    EXPECT_FALSE(t.isHotKeyUsed(ctrl('E')));

    PHotKeyHandle k;
    EXPECT_EQ(t.getHotKey(&k, satin), 0);
    EXPECT_EQ(k, ctrl('A')) << "the first key of the name";
    EXPECT_EQ(t.getHotKey(&k, shine), 0);
    EXPECT_EQ(k, ctrl('C'));
    // Ctrl+Z is bound to nothing, so finding it in k afterwards proves that the failed lookup
    // wrote nothing.
    k = ctrl('Z');
    EXPECT_EQ(t.getHotKey(&k, fill), -1);
    EXPECT_EQ(k, ctrl('Z')) << "untouched when there is none";
    EXPECT_EQ(t.getHotKey(&k, effect("Dull")), -1);
    // A null handle has no name to look up and answers -1 like an unbound one.
    EXPECT_EQ(t.getHotKey(&k, PHandle<PFStyle>()), -1);
}

TEST_F(HotKeyTable, RefusedRegistrationKeepsTheBinding) {
    PHotTable t(app.get());
    app->refuseHotKey(ctrl('R'));
    PHandle<PFStyle> satin = style("Satin");
    // Answer 2 sits between the others: the application turned the key down, yet the table keeps
    // the binding, as the lookup below shows. A caller that treats every non-zero answer as "not
    // bound" would be wrong.
    EXPECT_EQ(t.setHotKeyStyle(ctrl('R'), satin), 2);
    EXPECT_FALSE(app->isHotKeyRegistered(ctrl('R')));
    PHotKeyHandle k;
    EXPECT_EQ(t.getHotKey(&k, satin), 0);
    EXPECT_EQ(t.setHotKeyEffect(ctrl('S'), effect("Shine")), 0);

    ASSERT_EQ(t.write(), 0);
    EXPECT_NE(readFile().find(">Satin<"), std::string::npos) << "a refused binding is written";

    // The registration is tried again at the next start.
    PHotTable next(app.get());
    // The first table still has Ctrl+S registered with the application. It is released by hand so
    // that the second table can register it while reading the file.
    EXPECT_EQ(app->unregisterHotKey(ctrl('S')), 0);
    EXPECT_EQ(next.read(), 0);
    EXPECT_EQ(styles(next), std::to_string(ctrl('R').getId()) + "=Satin;");

    // Unbinding it: the application had no registration, the binding goes.
    EXPECT_EQ(t.removeHotKeyStyle(ctrl('R')), 1);
    EXPECT_EQ(t.getHotKey(&k, satin), -1);
    EXPECT_EQ(t.removeHotKeyStyle(ctrl('R')), 1);
}

TEST_F(HotKeyTable, UnbindingUnregistersAndKeepsTheObject) {
    PHotTable t(app.get());
    PFStyle* raw;
    {
        // The handle ends with this block, so afterwards the test holds just a bare pointer for
        // comparing addresses and the table has to keep the style alive.
        PHandle<PFStyle> satin = style("Satin");
        raw = satin.get();
        ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), satin), 0);
    }
    EXPECT_EQ(t.removeHotKeyStyle(ctrl('B')), 1);
    EXPECT_EQ(t.removeHotKeyStyle(ctrl('A')), 0);
    EXPECT_FALSE(app->isHotKeyRegistered(ctrl('A')));
    EXPECT_EQ(styles(t), "");
    // Unbinding empties the dictionary but not the list of held objects. An address already sent
    // out in an event therefore stays valid after its key is unbound.
    ASSERT_EQ(t.getBoundStyles().length(), 1);
    EXPECT_EQ(t.getBoundStyles()[0].get(), raw) << "the style stays alive with the table";

    PHandle<PFEffect> shine = effect("Shine");
    ASSERT_EQ(t.setHotKeyEffect(ctrl('A'), shine), 0) << "the freed key can be bound again";
    EXPECT_EQ(t.removeHotKeyEffect(ctrl('A')), 0);
    EXPECT_EQ(t.removeHotKeyEffect(ctrl('A')), 1);
    EXPECT_EQ(app->numRegisteredHotKeys(), 0);
}

TEST_F(HotKeyTable, ClearingUnbindsAndUnregistersEverything) {
    PHotTable t(app.get());
    app->refuseHotKey(ctrl('E'));
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
    ASSERT_EQ(t.setHotKeyStyle(ctrl('B'), style("Fill")), 0);
    ASSERT_EQ(t.setHotKeyStyle(ctrl('C'), style("Run")), 0);
    ASSERT_EQ(t.setHotKeyEffect(ctrl('D'), effect("Shine")), 0);
    ASSERT_EQ(t.setHotKeyEffect(ctrl('E'), effect("Dull")), 2);
    // Five bindings but four registrations, because Ctrl+E was refused.
    ASSERT_EQ(app->numRegisteredHotKeys(), 4);

    // Clearing drops the three style and two effect pairs, including the one without a
    // registration, while the lists of held objects keep their 3 and 2 entries.
    t.clearHotKeyTable();
    EXPECT_EQ(app->numRegisteredHotKeys(), 0);
    EXPECT_EQ(t.getStyleBindings().numPairs(), 0);
    EXPECT_EQ(t.getEffectBindings().numPairs(), 0);
    EXPECT_EQ(t.getBoundStyles().length(), 3);
    EXPECT_EQ(t.getBoundEffects().length(), 2);
    t.clearHotKeyTable();  // nothing left to do
    // Binding the same key again succeeds only if clearing released it in the application as well.
    EXPECT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
}

TEST_F(HotKeyTable, PressingAKeyDeliversTheObjectToTheMainWindow) {
    FakeMainFrame* main = app->frame();
    PHotTable t(app.get());
    PHandle<PFStyle> satin = style("Satin");
    PHandle<PFEffect> shine = effect("Shine");
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), satin), 0);
    ASSERT_EQ(t.setHotKeyEffect(PHotKeyHandle(0x74, 2 | 4), shine), 0);

    EXPECT_EQ(app->pressHotKey(ctrl('A')), 1);
    EXPECT_EQ(app->pressHotKey(PHotKeyHandle(0x74, 2 | 4)), 1);
    // An unbound key answers 0 and sends nothing, so the count below stays at two events.
    EXPECT_EQ(app->pressHotKey(ctrl('B')), 0);
    ASSERT_EQ(main->events.size(), 2u);
    // A style arrives as message 0x504 and an effect as 0x507. Both carry the object's address in
    // LParam, so the receiver must pick the type to cast to by the message.
    EXPECT_EQ(main->events[0].getMessage(), 0x504u);
    EXPECT_EQ(main->events[0].getWParam(), 0u);
    EXPECT_EQ(main->events[0].getLParam(), reinterpret_cast<LPARAM>(satin.get()));
    EXPECT_EQ(main->events[0].getWindow(), main);
    EXPECT_EQ(main->events[1].getMessage(), 0x507u);
    EXPECT_EQ(main->events[1].getLParam(), reinterpret_cast<LPARAM>(shine.get()));
    // The event classes hand back the same pointer that was packed, which spares a receiver the
    // cast.
    EXPECT_EQ(PHotStyleEvent(main, satin).getStyle(), satin.get());
    EXPECT_EQ(PHotEffectEvent(main, shine).getEffect(), shine.get());

    // The table keeps the objects alive: the address stays good after the
    // caller let go of them.
    PFStyle* raw = satin.get();
    satin = PHandle<PFStyle>();
    // The earlier events are dropped so that index 0 is the press that follows the release of the
    // caller's handle.
    main->events.clear();
    EXPECT_EQ(app->pressHotKey(ctrl('A')), 1);
    ASSERT_EQ(main->events.size(), 1u);
    EXPECT_EQ(reinterpret_cast<PFStyle*>(main->events[0].getLParam())->getName(), PString("Satin"));
    EXPECT_EQ(reinterpret_cast<PFStyle*>(main->events[0].getLParam()), raw);

    t.removeHotKeyStyle(ctrl('A'));
    // Cleared once more, so an empty list can only mean that this press delivered nothing.
    main->events.clear();
    EXPECT_EQ(app->pressHotKey(ctrl('A')), 0);
    EXPECT_TRUE(main->events.empty());
}

TEST_F(HotKeyTable, CopiesShareTheObjectsButNotTheBindings) {
    PHotTable t(app.get());
    PHandle<PFStyle> satin = style("Satin");
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), satin), 0);
    // The copy has a dictionary of its own but handles to the same objects. Clearing the first
    // table below therefore leaves the copy's pair in place.
    PHotTable copy(t);
    EXPECT_EQ(copy.getFilePath(), t.getFilePath());
    EXPECT_EQ(styles(copy), styles(t));
    EXPECT_EQ(copy.getBoundStyles()[0].get(), satin.get());
    t.clearHotKeyTable();
    EXPECT_EQ(styles(copy), std::to_string(ctrl('A').getId()) + "=Satin;");
    PHotTable assigned(app.get());
    assigned = copy;
    EXPECT_EQ(styles(assigned), styles(copy));
}

TEST_F(HotKeyTable, TheFileLivesInTheDataFolder) {
    // A new table is built for each check, so its path comes from the folder set just before.
    EXPECT_EQ(PHotTable(app.get()).getFilePath(), PString(filePath()));
    // A trailing slash must not be doubled when the file name is appended; the path stays the one
    // without it.
    app->setDataFolder((folder + "/").c_str());
    EXPECT_EQ(PHotTable(app.get()).getFilePath(), PString(filePath()));
    app->setDataFolder("C:\\Data");
    // A folder written with backslashes gets a backslash before the file name as well.
    EXPECT_EQ(PHotTable(app.get()).getFilePath(), PString("C:\\Data\\qrdhky.xml"));

    // A folder written with backslashes names the same file.
    std::string backslashed = folder;
    for (char& c : backslashed)
        if (c == '/') c = '\\';
    app->setDataFolder(backslashed.c_str());
    PHotTable t(app.get());
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
    ASSERT_EQ(t.write(), 0);
    EXPECT_NE(readFile().find(">Satin<"), std::string::npos);
    // Clearing first makes sure that the binding found afterwards came from the file. It also
    // frees Ctrl+A, which the read has to register again.
    t.clearHotKeyTable();
    EXPECT_EQ(t.read(), 0);
    EXPECT_EQ(styles(t), std::to_string(ctrl('A').getId()) + "=Satin;");
}

}  // namespace
