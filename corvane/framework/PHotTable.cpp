#include "corvane/PHotTable.h"
#include "core/SafeFile.h"
#include "corrith/corrith.h"
#include "hestor/DefaultStream.h"
#include "hestor/XMLWriter.h"
#include "kestrow/PWindowObject.h"
#include "tamsic/PFStyle.h"
#include "tamsic/tamsic.h"
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <memory>
#include <new>
#include <string>

namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

// Bounds on reading one text (an entry's content or its "id"), so that
// entity references that multiply each other cannot blow a small file up.
constexpr size_t kMaxTextBytes = 64 * 1024;
constexpr int kMaxEntityDepth = 40;
constexpr long kMaxNodeVisits = 1000000;

struct TextBudget {
    long visits = 0;
};

// The text of a node list with entity references replaced, as the tree's
// in-line text reading does, within the bounds above. False when a bound is
// crossed.
bool gatherText(xmlDocPtr doc, xmlNodePtr list, std::string& out, int depth, TextBudget& budget) {
    for (xmlNodePtr n = list; n; n = n->next) {
        if (++budget.visits > kMaxNodeVisits) return false;
        switch (n->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            if (n->content) out += C(n->content);
            break;
        case XML_ENTITY_REF_NODE: {
            xmlEntityPtr ent = xmlGetDocEntity(doc, n->name);
            if (!ent) {
                if (n->content) out += C(n->content);
            } else if (ent->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
                if (ent->content) out += C(ent->content);
            } else {
                if (depth >= kMaxEntityDepth) return false;
                if (!gatherText(doc, ent->children, out, depth + 1, budget)) return false;
            }
            break;
        }
        default: break;
        }
        if (out.size() > kMaxTextBytes) return false;
    }
    return true;
}

// The decimal number at the start of the text (after blanks, with an
// optional sign), reduced to 16 bits, as a C conversion to int followed by a
// cast to 16 bits gives it; numbers beyond the int range wrap the same way
// instead of being undefined.
uint16_t decimalTo16Bits(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint32_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = (v * 10 + static_cast<uint32_t>(s[i] - '0')) & 0xFFFF;
    if (negative) v = (0x10000 - v) & 0xFFFF;
    return static_cast<uint16_t>(v);
}

bool inNamespace(xmlNodePtr n, const xmlChar* href) {
    return n->type == XML_ELEMENT_NODE && n->name && n->ns && n->ns->href && xmlStrEqual(n->ns->href, href);
}

// XML 1.0 has no way to carry the control characters other than tab, line
// feed and carriage return; a text with one would make the whole file
// unreadable.
bool isXmlText(const std::string& utf8) {
    for (unsigned char c : utf8)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

void quietXmlErrors(void*, const char*, ...) {}

}  // namespace

// ---- events ----

PHotStyleEvent::PHotStyleEvent(PWindowObject* window, PHandle<PFStyle> style)
    : PEvent(window, kMessage, 0, reinterpret_cast<LPARAM>(style.get())) {}

PHotEffectEvent::PHotEffectEvent(PWindowObject* window, PHandle<PFEffect> effect)
    : PEvent(window, kMessage, 0, reinterpret_cast<LPARAM>(effect.get())) {}

// ---- the table ----

PHotTable::PHotTable(PAppInterface* app) : app_(app) {
    IConsoleApp* console = dynamic_cast<IConsoleApp*>(app);
    if (!console) console = getConsoleApp();
    PString folder = console ? console->getDataFolder() : PString();
    // The separator the folder already uses goes between folder and name.
    if (!folder.isEmpty() && !folder.endsWith("\\") && !folder.endsWith("/"))
        folder += (folder.findChar('\\') >= 0 && folder.findChar('/') < 0) ? "\\" : "/";
    path_ = folder + "qrdhky" + ".xml";
}

PHotTable::PHotTable(const PHotTable& o) = default;
PHotTable& PHotTable::operator=(const PHotTable& o) = default;
PHotTable::~PHotTable() = default;

int PHotTable::setHotKeyStyle(const PHotKeyHandle& key, PHandle<PFStyle> style) {
    if (!app_ || !style) return 1;
    PWindowObject* main = app_->getMainWindow();
    if (app_->isHotKeyUsed(key)) return 1;
    if (styles_.get(key, nullptr)) return 1;
    boundStyles_.add(style);
    styles_.add(key, style->getName());
    changed_ = true;
    PHotStyleEvent event(main, style);
    return app_->registerHotKey(key, event) != 0 ? 2 : 0;
}

int PHotTable::setHotKeyEffect(const PHotKeyHandle& key, PHandle<PFEffect> effect) {
    if (!app_ || !effect) return 1;
    PWindowObject* main = app_->getMainWindow();
    if (app_->isHotKeyUsed(key)) return 1;
    if (effects_.get(key, nullptr)) return 1;
    boundEffects_.add(effect);
    effects_.add(key, effect->getName());
    changed_ = true;
    PHotEffectEvent event(main, effect);
    return app_->registerHotKey(key, event) != 0 ? 2 : 0;
}

int PHotTable::removeHotKeyStyle(const PHotKeyHandle& key) {
    // The caller's key may live in the dictionary (its content lists), and
    // removing the pair frees it: work on a copy.
    const PHotKeyHandle k = key;
    if (!styles_.get(k, nullptr)) return 1;
    styles_.remove(k);
    changed_ = true;
    return app_ ? app_->unregisterHotKey(k) : 1;
}

int PHotTable::removeHotKeyEffect(const PHotKeyHandle& key) {
    const PHotKeyHandle k = key;
    if (!effects_.get(k, nullptr)) return 1;
    effects_.remove(k);
    changed_ = true;
    return app_ ? app_->unregisterHotKey(k) : 1;
}

int PHotTable::isHotKeyUsed(const PHotKeyHandle& key) const { return app_ ? app_->isHotKeyUsed(key) : 1; }

int PHotTable::getHotKey(PHotKeyHandle* key, PHandle<PFStyle> style) const {
    if (!style) return -1;
    PHotKeyHandle found;
    if (!styles_.get(style->getName(), &found)) return -1;
    if (key) *key = found;
    return 0;
}

int PHotTable::getHotKey(PHotKeyHandle* key, PHandle<PFEffect> effect) const {
    if (!effect) return -1;
    PHotKeyHandle found;
    if (!effects_.get(effect->getName(), &found)) return -1;
    if (key) *key = found;
    return 0;
}

void PHotTable::clearHotKeyTable() {
    {
        PList<PHotKeyHandle*> keys;
        PList<PString*> names;
        styles_.getContentList(keys, names);
        PList<PHotKeyHandle> collected;
        for (PHotKeyHandle* k : keys) collected.add(*k);
        keys.clear();
        names.clear();
        for (const PHotKeyHandle& k : collected) removeHotKeyStyle(k);
    }
    {
        PList<PHotKeyHandle*> keys;
        PList<PString*> names;
        effects_.getContentList(keys, names);
        PList<PHotKeyHandle> collected;
        for (PHotKeyHandle* k : keys) collected.add(*k);
        keys.clear();
        names.clear();
        for (const PHotKeyHandle& k : collected) removeHotKeyEffect(k);
    }
}

PHandle<PFStyle> PHotTable::findStyle(const PWideString& name) const {
    for (const PHandle<PFStyle>& s : boundStyles_)
        if (s && s->matchName(name)) return s;
    return PHandle<PFStyle>();
}

// ---- the file ----

LONG PHotTable::write() {
    if (isFileKept()) return kWriteFault;
    if (!changed_ && platform::files::stampOf(hestor::nativePath(path_)) == stamp_) return 0;
    DefaultOutStream out(path_, hestor::MODE_OUT | hestor::MODE_BINARY);
    // The file stays as it was; the user hears why, once.
    auto fault = [&out, this] {
        if (!out.error().empty()) platform::files::reportKeptFile(hestor::nativePath(path_), out.error());
        return kWriteFault;
    };
    if (!out.good()) return fault();
    bool ok = true;
    // The entries read but not loaded go back into the file, unless their
    // key was bound since.
    auto writeUnloaded = [this](XMLWriter& section, bool effect, const char* element, int& n) {
        for (const Unloaded& u : unloaded_) {
            if (u.effect != effect || n >= kMaxWritten) continue;
            if (styles_.get(u.key, nullptr) || effects_.get(u.key, nullptr)) continue;
            std::string utf8 = wideToUtf8(strToWide(u.text));
            if (!isXmlText(utf8)) continue;
            XMLWriter entry(element, section);
            entry.setLongProp("id", u.key.getId());
            entry.setStringContent(utf8.c_str());
            ++n;
        }
    };
    {
        XMLWriter root("hotkeys", out);
        root.setStringProp("xmlns", kNamespaceURI);
        {
            XMLWriter section("styles", root);
            PList<const PHotKeyHandle*> keys;
            PList<const PString*> names;
            styles_.getContentList(keys, names);
            int n = styles_.numPairs() < kMaxWritten ? styles_.numPairs() : kMaxWritten;
            for (int i = 0; i < n; ++i) {
                PString text = *names[i];
                // A bound style of that name is written by its identifier,
                // which finds it again even after it was renamed.
                PHandle<PFStyle> style = findStyle(strToWide(text));
                if (style && !style->getId().isEmpty()) text = style->getId();
                std::string utf8 = wideToUtf8(strToWide(text));
                if (!isXmlText(utf8)) continue;
                XMLWriter entry("style", section);
                entry.setLongProp("id", keys[i]->getId());
                entry.setStringContent(utf8.c_str());
            }
            writeUnloaded(section, false, "style", n);
        }
        {
            XMLWriter section("effects", root);
            PList<const PHotKeyHandle*> keys;
            PList<const PString*> names;
            effects_.getContentList(keys, names);
            int n = effects_.numPairs() < kMaxWritten ? effects_.numPairs() : kMaxWritten;
            for (int i = 0; i < n; ++i) {
                std::string utf8 = wideToUtf8(strToWide(*names[i]));
                if (!isXmlText(utf8)) continue;
                XMLWriter entry("effect", section);
                entry.setLongProp("id", keys[i]->getId());
                entry.setStringContent(utf8.c_str());
            }
            writeUnloaded(section, true, "effect", n);
        }
        ok = root.ok();
    }
    // Ending the document flushes it; only a complete document replaces the
    // file.
    if (!ok || !out.close()) return fault();
    changed_ = false;
    stamp_ = platform::files::stampOf(hestor::nativePath(path_));
    return 0;
}

void PHotTable::keepFile(const char* why) {
    kept_ = why;
    platform::files::reportKeptFile(hestor::nativePath(path_), why);
}

LONG PHotTable::read() {
    kept_ = PString();
    unloaded_.clear();
    std::string data;
    // Only a regular file is read, and no more of it than the bound: a
    // FIFO, a device or a huge file is no hot-key file.
    platform::files::ReadStatus status;
    struct stat info {};
    try {
        status =
            platform::files::readRegularFile(hestor::nativePath(path_), static_cast<size_t>(kMaxFileSize), data, &info);
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    if (status == platform::files::ReadStatus::Missing) return kFail;
    if (status != platform::files::ReadStatus::Ok) {
        keepFile(platform::files::describe(status));
        return kFail;
    }
    const bool hadBindings = styles_.numPairs() + effects_.numPairs() > 0;
    LONG r = parse(data);
    if (r < 0) {
        keepFile("could not be read as a hot-key file");
    } else {
        // The file holds what was just bound from it (and what could not
        // be), unless the table held bindings of its own before.
        changed_ = hadBindings;
        stamp_ = platform::files::stampOf(info);
    }
    return r;
}

LONG PHotTable::parse(const std::string& data) {
    xmlInitParser();
    // A broken file is an answer, not a message: the parser's reports (some
    // of which, from the encoding layer, ignore the parse options) are kept
    // quiet while it runs.
    xmlGenericErrorFunc oldHandler = xmlGenericError;
    void* oldContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, quietXmlErrors);
    // Nothing is fetched from the network, no external DTD or entity is
    // loaded, and entities are not substituted while parsing.
    xmlDocPtr doc = xmlReadMemory(data.data(), static_cast<int>(data.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlSetGenericErrorFunc(oldContext, oldHandler);
    if (!doc) return kFail;
    LONG r = readHotkeys(doc);
    xmlFreeDoc(doc);
    return r;
}

LONG PHotTable::readHotkeys(xmlDocPtr doc) {
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (!root) return kFail;
    xmlNsPtr ns = xmlSearchNsByHref(doc, root, X(kNamespaceURI));
    if (!ns) return kFail;
    if (xmlStrcasecmp(root->name, X("hotkeys")) != 0) return kFail;
    for (xmlNodePtr child = root->children; child; child = child->next) {
        if (!inNamespace(child, X(kNamespaceURI))) continue;
        LONG r = 0;
        if (xmlStrcasecmp(child->name, X("styles")) == 0)
            r = readStyles(doc, child);
        else if (xmlStrcasecmp(child->name, X("effects")) == 0)
            r = readEffects(doc, child);
        if (r < 0) return r;
    }
    return 0;
}

LONG PHotTable::readStyles(xmlDocPtr doc, xmlNodePtr section) {
    for (xmlNodePtr entry = section->children; entry; entry = entry->next) {
        if (!inNamespace(entry, section->ns->href) || xmlStrcasecmp(entry->name, X("style")) != 0) continue;
        PHotKeyHandle key;
        PString text;
        LONG r = readKeyValue(doc, entry, key, text);
        if (r < 0) return r;
        PHandle<PFStyle> style(new PFStyle);
        if (PFStyle::loadStyle(text, *style) < 0) {
            unloaded_.push_back({false, key, text});
            continue;
        }
        setHotKeyStyle(key, style);
    }
    return 0;
}

LONG PHotTable::readEffects(xmlDocPtr doc, xmlNodePtr section) {
    for (xmlNodePtr entry = section->children; entry; entry = entry->next) {
        if (!inNamespace(entry, section->ns->href) || xmlStrcasecmp(entry->name, X("effect")) != 0) continue;
        PHotKeyHandle key;
        PString text;
        LONG r = readKeyValue(doc, entry, key, text);
        if (r < 0) return r;
        PHandle<PFEffect> effect(new PFEffect);
        if (effect->loadEffect(text) < 0) {
            unloaded_.push_back({true, key, text});
            continue;
        }
        setHotKeyEffect(key, effect);
    }
    return 0;
}

LONG PHotTable::readKeyValue(xmlDocPtr doc, xmlNodePtr entry, PHotKeyHandle& key, PString& text) {
    // The attribute itself, or a default the document's DTD declares for it.
    xmlAttrPtr attr = xmlHasProp(entry, X("id"));
    if (!attr) return kFail;
    std::string id;
    TextBudget budget;
    if (attr->type == XML_ATTRIBUTE_DECL) {
        auto* decl = reinterpret_cast<xmlAttributePtr>(attr);
        if (decl->defaultValue) id = C(decl->defaultValue);
    } else if (!gatherText(doc, attr->children, id, 0, budget)) {
        return kFail;
    }
    key.setId(decimalTo16Bits(id));

    std::string content;
    TextBudget contentBudget;
    if (!gatherText(doc, entry->children, content, 0, contentBudget)) return kFail;
    text = wideToStr(utf8ToWide(content));
    return 0;
}
