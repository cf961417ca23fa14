// What the hot-key tests share: a tool application with a data folder of its
// own, styles and effects in their libraries, and the table's contents as
// text.
#pragma once
#include "corvane/PHotTable.h"
#include "tamsic/PFStyle.h"
#include "tamsic/tamsic.h"
#include "testing/corvane/FakeToolApp.h"
#include "testing/platform/TempDir.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::make_unique<TempDir>();
        folder = dir->str();
        app = std::make_unique<FakeToolApp>();
        app->setDataFolder(folder.c_str());
        app->frame();
    }
    void TearDown() override {
        app.reset();
        dir.reset();
    }

    std::string filePath() const { return folder + "/qrdhky.xml"; }
    void writeFile(const std::string& text) const {
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string readFile() const {
        std::ifstream in(filePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A style in the library, and a handle to a loaded copy of it.
    static PHandle<PFStyle> style(const char* name, const char* id = "") {
        PFStyle::storeStyle(PFStyle(name, id));
        PHandle<PFStyle> s(new PFStyle);
        PFStyle::loadStyle(*id ? id : name, *s);
        return s;
    }
    static PHandle<PFEffect> effect(const char* name) {
        PFEffect e;
        e.setName(name);
        PFEffect::storeEffect(e);
        return PHandle<PFEffect>(new PFEffect(e));
    }
    static PHotKeyHandle ctrl(char c) { return PHotKeyHandle(static_cast<uint8_t>(c), 2); }
    static PHotKeyHandle key(uint16_t id) {
        PHotKeyHandle k;
        k.setId(id);
        return k;
    }

    // "id=name;" per pair in the dictionary's order.
    static std::string pairs(const PPairDictionary<PHotKeyHandle, PString>& d) {
        PList<const PHotKeyHandle*> keys;
        PList<const PString*> names;
        d.getContentList(keys, names);
        std::string r;
        for (int i = 0; i < keys.length(); ++i) r += std::to_string(keys[i]->getId()) + "=" + names[i]->str() + ";";
        return r;
    }
    static std::string styles(const PHotTable& t) { return pairs(t.getStyleBindings()); }
    static std::string effects(const PHotTable& t) { return pairs(t.getEffectBindings()); }

    std::unique_ptr<TempDir> dir;
    std::string folder;
    std::unique_ptr<FakeToolApp> app;
};

// The file's opening with the table's namespace.
inline std::string hotkeysOpen(const char* root = "hotkeys") {
    return std::string("<?xml version=\"1.0\"?><") + root + " xmlns=\"" + PHotTable::kNamespaceURI + "\">";
}
