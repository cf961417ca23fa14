// The table of style and effect hot keys: one keyboard combination applies a
// named style or effect anywhere in the program. Each bound key is registered
// with the application together with the event that pressing it delivers to
// the main window; the bindings are kept in "qrdhky.xml" in the data folder.
#pragma once
#include "besko/PHandle.h"
#include "besko/PList.h"
#include "besko/PString.h"
#include "besko/StringConv.h"
#include "core/SafeFile.h"
#include "corvane/corvane_export.h"
#include "kestrow/PEvent.h"
#include "kestrow/PHotKey.h"
#include <string>
#include <vector>

class PAppInterface;
class PFStyle;
class PFEffect;
class PWindowObject;
struct _xmlDoc;
struct _xmlNode;

// Delivered to the main window when a style's hot key is pressed. It carries
// the style's address; the table keeps the style alive.
class CORVANE_API PHotStyleEvent : public PEvent {
public:
    static constexpr UINT kMessage = 1284;  // 0x504
    PHotStyleEvent(PWindowObject* window, PHandle<PFStyle> style);
    PFStyle* getStyle() const { return reinterpret_cast<PFStyle*>(getLParam()); }
};

// The same for an effect's hot key.
class CORVANE_API PHotEffectEvent : public PEvent {
public:
    static constexpr UINT kMessage = 1287;  // 0x507
    PHotEffectEvent(PWindowObject* window, PHandle<PFEffect> effect);
    PFEffect* getEffect() const { return reinterpret_cast<PFEffect*>(getLParam()); }
};

class CORVANE_API PHotTable {
public:
    // Result codes of write and read.
    static constexpr LONG kWriteFault = static_cast<LONG>(0x8003001DU);  // STG_E_WRITEFAULT
    static constexpr LONG kFail = static_cast<LONG>(0x80004005U);        // E_FAIL
    static constexpr LONG kNoMemory = static_cast<LONG>(0xA0000001U);    // the file's buffer
    // The namespace of the file's elements.
    static constexpr const char* kNamespaceURI = "http://www.varrowe.com/Hotkey/1.0/";
    // At most this many entries of each section are written.
    static constexpr int kMaxWritten = 200;
    // A larger file is refused as a whole (kFail).
    static constexpr long long kMaxFileSize = 16LL * 1024 * 1024;

    // The file is "qrdhky.xml" in the application's data folder.
    explicit PHotTable(PAppInterface* app);
    PHotTable(const PHotTable& o);
    PHotTable& operator=(const PHotTable& o);
    // Neither unregisters keys nor writes the file.
    virtual ~PHotTable();

    // 0 bound and registered; 1 the key is used or already bound to a style;
    // 2 bound, but the application refused the registration (the binding
    // stays and is written).
    int setHotKeyStyle(const PHotKeyHandle& key, PHandle<PFStyle> style);
    int setHotKeyEffect(const PHotKeyHandle& key, PHandle<PFEffect> effect);
    // 1 when nothing is bound to the key; else the application's unregister
    // answer (0 unregistered, 1 it had no registration).
    int removeHotKeyStyle(const PHotKeyHandle& key);
    int removeHotKeyEffect(const PHotKeyHandle& key);
    // The application's answer: nonzero when the key may not be bound.
    int isHotKeyUsed(const PHotKeyHandle& key) const;
    // The key bound to the style's (effect's) name: 0 and the key copied
    // out, or -1 when there is none.
    int getHotKey(PHotKeyHandle* key, PHandle<PFStyle> style) const;
    int getHotKey(PHotKeyHandle* key, PHandle<PFEffect> effect) const;

    // Writes the file: 0, or kWriteFault (also, without touching it, for a
    // file that was there but could not be read: it is kept as it was). An
    // entry whose style or effect could not be loaded is written back as it
    // was read, unless its key has been bound since. A file that holds what
    // the table holds already (nothing bound or unbound since it was read or
    // written, and unchanged on disk) is left as it is.
    LONG write();
    // Reads the file and binds its entries: 0, kFail, kNoMemory, or the first
    // negative answer of a section (entries bound before it stay). A file
    // that exists but fails to read is reported once and kept.
    LONG read();
    // True when the file failed to read and is never written over.
    bool isFileKept() const { return !kept_.isEmpty(); }
    // Unbinds and unregisters every style key, then every effect key.
    void clearHotKeyTable();

    const PString& getFilePath() const { return path_; }
    const PPairDictionary<PHotKeyHandle, PString>& getStyleBindings() const { return styles_; }
    const PPairDictionary<PHotKeyHandle, PString>& getEffectBindings() const { return effects_; }
    const PList<PHandle<PFStyle>>& getBoundStyles() const { return boundStyles_; }
    const PList<PHandle<PFEffect>>& getBoundEffects() const { return boundEffects_; }

protected:
    // Parses the file's bytes and binds its entries (read's answers).
    LONG parse(const std::string& data);
    LONG readHotkeys(_xmlDoc* doc);
    LONG readStyles(_xmlDoc* doc, _xmlNode* section);
    LONG readEffects(_xmlDoc* doc, _xmlNode* section);
    LONG readKeyValue(_xmlDoc* doc, _xmlNode* entry, PHotKeyHandle& key, PString& text);
    // The first bound style (in binding order) whose name matches, or empty.
    PHandle<PFStyle> findStyle(const PWideString& name) const;

private:
    PPairDictionary<PHotKeyHandle, PString> styles_;
    PPairDictionary<PHotKeyHandle, PString> effects_;
    PList<PHandle<PFStyle>> boundStyles_;  // every style ever bound; never shrinks
    PList<PHandle<PFEffect>> boundEffects_;
    PAppInterface* app_ = nullptr;  // not owned
    PString path_;
    // Why the file is kept as it was ("" when it may be written).
    PString kept_;
    // Entries read whose style or effect could not be loaded.
    struct Unloaded {
        bool effect;
        PHotKeyHandle key;
        PString text;
    };
    std::vector<Unloaded> unloaded_;
    // Bound or unbound since the file was read or written, and the file as
    // it was then.
    bool changed_ = true;
    platform::files::FileStamp stamp_;
    void keepFile(const char* why);
};
