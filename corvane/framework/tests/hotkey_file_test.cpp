// The hot-key file: what the table writes, what it reads back, and what it
// does with files that are missing, broken or hostile.
#include "hotkey_fixture.h"
#include <chrono>

namespace {

using HotKeyFile = HotKeyTest;

// Writes and reads the hot-key file through the table and compares the bindings, the return codes
// and the file's text. A test usually puts styles and effects into their libraries, binds keys or
// lays down a file by hand, and then lists the table as "id=name;" pairs. The libraries must be
// filled before a read, since an entry is bound by loading the style or effect it names. Tables in
// a test share one application, where hot keys are registered, so they are cleared between steps
// to keep one from affecting the next.
std::string hotkeyFileId(const PHotKeyHandle& k) { return std::to_string(k.getId()); }

// Callers search for "<style " with its blank, which keeps the "<styles" section tag out of the
// count.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// With no file yet, reading fails and leaves the table empty. Writing that empty table still
// produces both sections, styles before effects, and the result must read back without error.
TEST_F(HotKeyFile, FirstStartAndFirstWrite) {
    PHotTable t(app.get());
    EXPECT_EQ(t.read(), PHotTable::kFail);
    EXPECT_EQ(styles(t) + effects(t), "");
    ASSERT_EQ(t.write(), 0);
    std::string text = readFile();
    EXPECT_NE(text.find(std::string("<hotkeys xmlns=\"") + PHotTable::kNamespaceURI + "\""), std::string::npos) << text;
    size_t s = text.find("<styles");
    size_t e = text.find("<effects");
    ASSERT_NE(s, std::string::npos) << text;
    ASSERT_NE(e, std::string::npos) << text;
    EXPECT_LT(s, e);
    EXPECT_EQ(count(text, "<style "), 0u);
    EXPECT_EQ(t.read(), 0) << "an empty file of the table's own reads";
}

TEST_F(HotKeyFile, RoundTrip) {
    std::string written;
    {
        PHotTable t(app.get());
        ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
        // The name holds bytes above 0x7F, markup characters and both kinds of quote, so it has to
        // be converted and escaped on the way out and restored on the way in.
        ASSERT_EQ(t.setHotKeyStyle(PHotKeyHandle(0x74, 2 | 4), style("F\xFCllung \x80 <&>\"'")), 0);
        // Blanks at either end belong to the name, so the reader must not trim them.
        ASSERT_EQ(t.setHotKeyStyle(PHotKeyHandle('1', 1), style("  spaced  ")), 0);
        ASSERT_EQ(t.setHotKeyEffect(ctrl('E'), effect("Shine & Glow")), 0);
        // The literal is split because "c" is a hexadecimal digit: written in one piece, the
        // escape would swallow it and no longer mean the single byte 0xC9.
        ASSERT_EQ(t.setHotKeyEffect(PHotKeyHandle(0x21, 1 | 2 | 4), effect("\xC9"
                                                                           "clat")),
                  0);
        ASSERT_EQ(t.write(), 0);
        written = styles(t) + "|" + effects(t);
        // Clearing gives up these bindings, so the five hot keys counted at the end are those
        // registered by the second table's reading.
        t.clearHotKeyTable();
    }
    // The byte 0xFC must appear as C3 BC, and 0x80, the euro sign in the Windows code page, as E2
    // 82 AC.
    EXPECT_NE(readFile().find("F\xC3\xBCllung \xE2\x82\xAC"), std::string::npos) << "the file is UTF-8";
    PHotTable back(app.get());
    ASSERT_EQ(back.read(), 0);
    EXPECT_EQ(styles(back) + "|" + effects(back), written);
    EXPECT_EQ(app->numRegisteredHotKeys(), 5);
}

TEST_F(HotKeyFile, AtMostTwoHundredEntriesAreWrittenAndAnyNumberRead) {
    std::string first200;
    {
        PHotTable t(app.get());
        // The same 250 key codes serve styles and effects; the different modifier values, 2 and 4,
        // keep the two kinds from claiming the same hot key.
        for (int i = 0; i < 250; ++i) {
            std::string name = "S" + std::to_string(1000 + i);
            ASSERT_EQ(t.setHotKeyStyle(PHotKeyHandle(static_cast<uint8_t>(1 + i), 2), style(name.c_str())), 0);
            ASSERT_EQ(t.setHotKeyEffect(PHotKeyHandle(static_cast<uint8_t>(1 + i), 4), effect(name.c_str())), 0);
            // Bindings are added in this order, so the expected cut falls after S1199, the name of
            // the 200th.
            if (i < 200)
                first200 += std::to_string(PHotKeyHandle(static_cast<uint8_t>(1 + i), 2).getId()) + "=" + name + ";";
        }
        ASSERT_EQ(t.write(), 0);
        t.clearHotKeyTable();
    }
    std::string text = readFile();
    // The limit holds for each section separately: 200 styles and 200 effects, not 200 together.
    EXPECT_EQ(count(text, "<style "), 200u);
    EXPECT_EQ(count(text, "<effect "), 200u);
    PHotTable back(app.get());
    ASSERT_EQ(back.read(), 0);
    EXPECT_EQ(styles(back), first200) << "the first 200 in the dictionary's order";
    EXPECT_EQ(back.getEffectBindings().numPairs(), 200);

    // A file with more entries than that is read whole.
    back.clearHotKeyTable();
    std::string many = hotkeysOpen() + "<styles>";
    // The identifiers run from 768 to 1067 and do not repeat. The names start again after 250
    // because the library holds just S1000 to S1249: entry 250 uses S1000 once more.
    for (int i = 0; i < 300; ++i)
        many += "<style id=\"" + std::to_string(0x300 + i) + "\">S" + std::to_string(1000 + i % 250) + "</style>";
    writeFile(many + "</styles></hotkeys>");
    PHotTable more(app.get());
    ASSERT_EQ(more.read(), 0);
    EXPECT_EQ(more.getStyleBindings().numPairs(), 300);
}

TEST_F(HotKeyFile, AStyleIsWrittenByItsIdentifierWhileOneOfItsNameIsBound) {
    PHotTable t(app.get());
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin Wide", "STY-42")), 0);
    PHandle<PFStyle> renamed = style("Column", "STY-7");
    ASSERT_EQ(t.setHotKeyStyle(ctrl('B'), renamed), 0);
    // This renames the loaded copy, not the style in the library. The table still has the key
    // under "Column", finds no bound style of that name to take an identifier from, and so writes
    // the name itself.
    renamed->setName("Column Narrow");  // no bound style is called "Column" any more
    ASSERT_EQ(t.setHotKeyEffect(ctrl('C'), effect("Shine")), 0);
    ASSERT_EQ(t.write(), 0);

    std::string text = readFile();
    EXPECT_NE(text.find(">STY-42<"), std::string::npos) << text;
    EXPECT_EQ(text.find("Satin Wide"), std::string::npos) << text;
    EXPECT_NE(text.find(">Column<"), std::string::npos) << "the stored name\n" << text;
    EXPECT_NE(text.find(">Shine<"), std::string::npos) << "effects by name\n" << text;

    // Reading loads the style by its identifier and binds it under the
    // loaded style's name.
    PFStyle::storeStyle(PFStyle("Satin Extra Wide", "STY-42"));
    t.clearHotKeyTable();
    PHotTable back(app.get());
    ASSERT_EQ(back.read(), 0);
    // Ctrl+A takes the new name because its entry holds STY-42, under which the renamed style was
    // stored. Ctrl+B is found by name, as the library still has a "Column".
    EXPECT_EQ(styles(back), hotkeyFileId(ctrl('A')) + "=Satin Extra Wide;" + hotkeyFileId(ctrl('B')) + "=Column;");
}

// Every file here is refused whole: the code, and the table as it was.
TEST_F(HotKeyFile, RefusedFilesLeaveTheTableAsItWas) {
    const std::string ns = PHotTable::kNamespaceURI;
    // This section is valid by itself, so the rows that use it are refused for their root or
    // namespace and for no other reason.
    const std::string entry = "<styles><style id=\"" + hotkeyFileId(ctrl('B')) + "\">Fill</style></styles>";
    struct Case {
        const char* what;
        std::string text;  // "" with 'missing': no file
        bool missing = false;
    } cases[] = {
        {"missing", "", true},
        {"empty", ""},
        {"not XML", "hotkeys: Ctrl+B = Fill\n"},
        {"cut short", hotkeysOpen() + "<styles><style id=\"1\">Fi"},
        {"two roots", hotkeysOpen() + "</hotkeys><hotkeys/>"},
        {"no namespace", "<hotkeys>" + entry + "</hotkeys>"},
        {"another namespace", "<hotkeys xmlns=\"http://www.varrowe.com/Hotkey/2.0/\">" + entry + "</hotkeys>"},
        {"namespace only below the root", "<hotkeys><styles xmlns=\"" + ns + "\"><style id=\"" +
                                              hotkeyFileId(ctrl('B')) + "\">Fill</style></styles></hotkeys>"},
        {"another root", hotkeysOpen("hotkey") + entry + "</hotkey>"},
        {"bytes that are not UTF-8",
         hotkeysOpen() + "<styles><style id=\"" + hotkeyFileId(ctrl('B')) + "\">F\xFCll</style></styles></hotkeys>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PHotTable t(app.get());
        ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
        // With "Fill" in the library, a file accepted by mistake would bind Ctrl+B and show up in
        // the list.
        style("Fill");
        // The previous row's file has to go, or the row without a file would read that one.
        std::filesystem::remove(filePath());
        if (!c.missing) writeFile(c.text);
        EXPECT_EQ(t.read(), PHotTable::kFail);
        EXPECT_EQ(styles(t), hotkeyFileId(ctrl('A')) + "=Satin;");
        EXPECT_EQ(effects(t), "");
        // The count shows that nothing from the refused file stays registered with the
        // application, even if the table's own lists look right.
        EXPECT_EQ(app->numRegisteredHotKeys(), 1);
        t.clearHotKeyTable();
    }
}

// A folder in the file's place and a file past the size limit both count as failed readings and
// bind nothing.
TEST_F(HotKeyFile, AFolderOrAHugeFileIsRefused) {
    PHotTable t(app.get());
    style("Fill");
    std::filesystem::create_directory(filePath());
    EXPECT_EQ(t.read(), PHotTable::kFail);
    std::filesystem::remove(filePath());

    // Well-formed, with trailing blanks that take it past the bound.
    std::string text =
        hotkeysOpen() + "<styles><style id=\"" + hotkeyFileId(ctrl('B')) + "\">Fill</style></styles></hotkeys>";
    // One byte over the limit. Blanks after the root element are legal XML, so the size is the
    // sole ground for refusing this text.
    text.resize(static_cast<size_t>(PHotTable::kMaxFileSize) + 1, ' ');
    writeFile(text);
    EXPECT_EQ(t.read(), PHotTable::kFail);
    EXPECT_EQ(styles(t), "");
}

TEST_F(HotKeyFile, EntriesThatAreDroppedOrEndTheReading) {
    // These names are the ones that can be loaded. "Nope" is deliberately not among them, which
    // makes its entry the unknown one.
    style("Satin");
    style("Fill");
    style("Run");
    effect("Shine");
    // The pieces are joined without escaping, so a row can pass markup as it is but has to use
    // names that need none.
    auto e = [](const std::string& idText, const std::string& name, const char* tag = "style") {
        return std::string("<") + tag + " id=\"" + idText + "\">" + name + "</" + tag + ">";
    };
    // Unlike a malformed file, an entry without an id does not undo what came before it. Ctrl+A
    // stays bound and the result is kFail, while the later Ctrl+C and the whole effects section
    // are not taken.
    struct Case {
        // An entry that is merely unusable, such as a used key, a repeated key or an unknown name,
        // is passed over: the entries after it are still read and the result stays 0.
        const char* what;
        // Goes between the root's opening and closing tags. Identifiers in it are cut to 16 bits:
        // 70000 - 65536 gives 4464, and -65022 + 65536 gives 514, with the blank before the minus
        // sign allowed.
        std::string body;
        LONG result;
        // The lists follow the order of the entries bound. A name split into "Sa", a CDATA "t", a
        // reference for "i" and "n" with a comment after it must arrive as the one name "Satin".
        std::string styles, effects;
    } cases[] = {
        {"a used key is dropped", "<styles>" + e("65", "Satin") + e(hotkeyFileId(ctrl('B')), "Fill") + "</styles>", 0,
         hotkeyFileId(ctrl('B')) + "=Fill;", ""},
        {"a key twice: the first stays",
         "<styles>" + e(hotkeyFileId(ctrl('A')), "Satin") + e(hotkeyFileId(ctrl('A')), "Fill") + "</styles>", 0,
         hotkeyFileId(ctrl('A')) + "=Satin;", ""},
        {"an unknown style is skipped",
         "<styles>" + e(hotkeyFileId(ctrl('A')), "Nope") + e(hotkeyFileId(ctrl('B')), "Fill") + "</styles>", 0,
         hotkeyFileId(ctrl('B')) + "=Fill;", ""},
        {"an entry without id ends the reading",
         "<styles>" + e(hotkeyFileId(ctrl('A')), "Satin") + "<style>Fill</style>" + e(hotkeyFileId(ctrl('C')), "Run") +
             "</styles><effects>" + e(hotkeyFileId(ctrl('D')), "Shine", "effect") + "</effects>",
         PHotTable::kFail, hotkeyFileId(ctrl('A')) + "=Satin;", ""},
        {"identifiers are cut to 16 bits", "<styles>" + e("70000", "Satin") + e(" -65022", "Fill") + "</styles>", 0,
         "4464=Satin;514=Fill;", ""},
        {"names ignore case; sections in any order, more than once",
         "<EFFECTS>" + e(hotkeyFileId(ctrl('D')), "Shine", "Effect") + "</EFFECTS><Styles>" +
             e(hotkeyFileId(ctrl('A')), "Satin", "STYLE") + "</Styles><styles>" + e(hotkeyFileId(ctrl('B')), "Fill") +
             "</styles>",
         0, hotkeyFileId(ctrl('A')) + "=Satin;" + hotkeyFileId(ctrl('B')) + "=Fill;",
         hotkeyFileId(ctrl('D')) + "=Shine;"},
        {"other elements and namespaces are skipped",
         "<notes>x</notes><styles xmlns:o=\"urn:other\"><o:style id=\"" + hotkeyFileId(ctrl('A')) +
             "\">Satin</o:style><!-- c -->" + e(hotkeyFileId(ctrl('B')), "Fill") +
             "<fill/></styles><o:styles xmlns:o=\"urn:other\">" + e(hotkeyFileId(ctrl('C')), "Run") + "</o:styles>",
         0, hotkeyFileId(ctrl('B')) + "=Fill;", ""},
        {"a style entry in the effects is skipped", "<effects>" + e(hotkeyFileId(ctrl('A')), "Shine") + "</effects>", 0,
         "", ""},
        {"text pieces, references and CDATA join",
         "<styles><style id=\"" + hotkeyFileId(ctrl('A')) + "\">Sa<![CDATA[t]]>&#105;n<!-- x --></style></styles>", 0,
         hotkeyFileId(ctrl('A')) + "=Satin;", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PHotTable t(app.get());
        writeFile(hotkeysOpen() + c.body + "</hotkeys>");
        EXPECT_EQ(t.read(), c.result);
        EXPECT_EQ(styles(t), c.styles);
        EXPECT_EQ(effects(t), c.effects);
        t.clearHotKeyTable();
    }
}

// Each text differs in spelling but means the same two bindings, so a single expected list serves
// them all. The namespace decides what an element is, not its prefix.
TEST_F(HotKeyFile, OtherSpellingsOfTheSameDocument) {
    style("Satin");
    style("Fill & Run");
    const std::string ns = PHotTable::kNamespaceURI;
    const std::string expect = hotkeyFileId(ctrl('A')) + "=Satin;" + hotkeyFileId(ctrl('B')) + "=Fill & Run;";
    const std::string entries = "<style id=\"" + hotkeyFileId(ctrl('A')) + "\">Satin</style><style id='" +
                                hotkeyFileId(ctrl('B')) + "'>Fill &amp; Run</style>";
    struct Case {
        // The entity row needs its ampersand escaped twice. Declaring the entity resolves the
        // first reference and leaves "Fill &#38; Run"; using it resolves the second. With a single
        // escape a bare ampersand would be left, and the document would be malformed.
        const char* what;
        // In the last row the second entry has no id of its own and gets Ctrl+B from the attribute
        // default in the DTD. Without that default applied it would end the reading with an error.
        std::string text;
    } cases[] = {
        {"root in capitals", "<HOTKEYS xmlns=\"" + ns + "\"><styles>" + entries + "</styles></HOTKEYS>"},
        {"a prefix", "<h:hotkeys xmlns:h=\"" + ns + "\"><h:styles><h:style id=\"" + hotkeyFileId(ctrl('A')) +
                         "\">Satin</h:style><h:style id=\"" + hotkeyFileId(ctrl('B')) +
                         "\">Fill &amp; Run</h:style></h:styles></h:hotkeys>"},
        {"declaration, BOM and line breaks",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<hotkeys\r\n xmlns=\"" + ns +
             "\">\r\n <styles>\r\n" + entries + "\r\n</styles>\r\n</hotkeys>\r\n"},
        {"an internal entity", "<!DOCTYPE hotkeys [<!ENTITY fr \"Fill &#38;#38; Run\">]><hotkeys xmlns=\"" + ns +
                                   "\"><styles><style id=\"" + hotkeyFileId(ctrl('A')) +
                                   "\">Satin</style><style id=\"" + hotkeyFileId(ctrl('B')) +
                                   "\">&fr;</style></styles></hotkeys>"},
        {"an id from the DTD's default", "<!DOCTYPE hotkeys [<!ATTLIST style id CDATA \"" + hotkeyFileId(ctrl('B')) +
                                             "\">]><hotkeys xmlns=\"" + ns + "\"><styles><style id=\"" +
                                             hotkeyFileId(ctrl('A')) +
                                             "\">Satin</style><style>Fill &amp; Run</style></styles></hotkeys>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PHotTable t(app.get());
        writeFile(c.text);
        EXPECT_EQ(t.read(), 0);
        EXPECT_EQ(styles(t), expect);
        t.clearHotKeyTable();
    }
}

// The outside file holds the name of a style that can be loaded. If an external entity, an
// external DTD or an XInclude were followed to it, Ctrl+A would be bound to "Satin", so an empty
// list shows that it was not.
TEST_F(HotKeyFile, NothingOutsideTheFileIsLoaded) {
    style("Satin");
    { std::ofstream(folder + "/name.txt") << "Satin"; }
    const std::string ns = PHotTable::kNamespaceURI;
    const std::string url = "file://" + folder + "/name.txt";
    std::string cases[] = {
        "<!DOCTYPE hotkeys [<!ENTITY n SYSTEM \"" + url + "\">]><hotkeys xmlns=\"" + ns + "\"><styles><style id=\"" +
            hotkeyFileId(ctrl('A')) + "\">&n;</style></styles></hotkeys>",
        "<!DOCTYPE hotkeys SYSTEM \"" + url + "\"><hotkeys xmlns=\"" + ns + "\"><styles><style id=\"" +
            hotkeyFileId(ctrl('A')) + "\">&n;</style></styles></hotkeys>",
        "<!DOCTYPE hotkeys [<!ENTITY n SYSTEM \"http://127.0.0.1:9/name.txt\">]><hotkeys xmlns=\"" + ns +
            "\"><styles><style id=\"" + hotkeyFileId(ctrl('A')) + "\">&n;</style></styles></hotkeys>",
        "<hotkeys xmlns=\"" + ns + "\" xmlns:xi=\"http://www.w3.org/2001/XInclude\"><styles><style id=\"" +
            hotkeyFileId(ctrl('A')) + "\"><xi:include href=\"" + url + "\" parse=\"text\"/></style></styles></hotkeys>",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        PHotTable t(app.get());
        writeFile(text);
        // The result is not checked, since a row may pass by being refused or by binding nothing.
        t.read();
        EXPECT_EQ(styles(t), "");
    }
}

TEST_F(HotKeyFile, EntitiesThatMultiplyAreBounded) {
    style("Satin");
    const std::string open = std::string("<hotkeys xmlns=\"") + PHotTable::kNamespaceURI + "\"><styles><style id=\"" +
                             hotkeyFileId(ctrl('A')) + "\">";
    const std::string close = "</style></styles></hotkeys>";
    auto refs = [](const std::string& name, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += "&" + name + ";";
        return r;
    };
    // Deep: ten levels of ten.
    std::string deep = "<!DOCTYPE hotkeys [<!ENTITY a0 \"Satin\">";
    // Each entity refers ten times to the one before it, so a9 stands for a billion copies of
    // "Satin", about 5 GB of text from a file of a few hundred bytes.
    for (int i = 1; i <= 9; ++i)
        deep += "<!ENTITY a" + std::to_string(i) + " \"" + refs("a" + std::to_string(i - 1), 10) + "\">";
    deep += "]>" + open + "&a9;" + close;
    // Wide: a 44 KB file whose entry stands for 100 MB of text.
    std::string wide = "<!DOCTYPE hotkeys [<!ENTITY a0 \"SatinSatin\"><!ENTITY a1 \"" + refs("a0", 10000) + "\">]>" +
                       open + refs("a1", 1000) + close;
    // Empty: a million references that stand for nothing.
    std::string empty = "<!DOCTYPE hotkeys [<!ENTITY a0 \"\"><!ENTITY a1 \"" + refs("a0", 10) + "\">]>" + open +
                        refs("a1", 100000) + "Satin" + close;
    // The three texts grow in different ways, so a limit on nesting alone would not catch them
    // all: the wide one has two levels, where 10 bytes times 10000 times 1000 make 100 MB.
    for (const std::string* text : {&deep, &wide, &empty}) {
        PHotTable t(app.get());
        ASSERT_EQ(t.setHotKeyStyle(ctrl('B'), style("Fill")), 0);
        writeFile(*text);
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(t.read(), PHotTable::kFail);
        // The refusal must also come quickly. A reader that expanded everything first and then
        // refused could return the right code and still fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // The binding made before the reading is still the only one, so a refusal for excessive
        // expansion leaves the table as it was.
        EXPECT_EQ(styles(t), hotkeyFileId(ctrl('B')) + "=Fill;");
        t.clearHotKeyTable();
    }
}

// A write into a folder that does not exist reports a fault and does not create the folder.
TEST_F(HotKeyFile, AFailedWriteSaysSo) {
    app->setDataFolder((folder + "/absent").c_str());
    PHotTable t(app.get());
    ASSERT_EQ(t.setHotKeyStyle(ctrl('A'), style("Satin")), 0);
    EXPECT_EQ(t.write(), PHotTable::kWriteFault);
    EXPECT_FALSE(std::filesystem::exists(folder + "/absent"));
    // A device that takes no data: the file opens, but nothing reaches it.
    if (std::filesystem::exists("/dev/full")) {
        app->setDataFolder(folder.c_str());
        // The link puts the device in the place of the table's file. Even an empty table has its
        // root and sections to write, so no binding is needed here.
        std::filesystem::create_symlink("/dev/full", filePath());
        EXPECT_EQ(PHotTable(app.get()).write(), PHotTable::kWriteFault);
    }
}

}  // namespace
