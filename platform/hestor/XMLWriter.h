// Writing an XML document element by element. The writer of the root element
// is made on a stream and starts the document (UTF-8); a child's writer is
// made on its parent's writer. Attributes must be set before content or
// children. An element is complete when its writer is destroyed, so children
// go out of scope before their parent; the root's destruction ends the
// document and flushes it to the stream.
#pragma once
#include <cstdint>
#include <memory>

class DefaultOutStream;

class XMLWriter {
public:
    XMLWriter(const char* name, DefaultOutStream& stream);
    XMLWriter(const char* name, XMLWriter& parent);
    ~XMLWriter();
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    // Texts are UTF-8; they are escaped as XML needs.
    void setStringProp(const char* name, const char* value);
    void setLongProp(const char* name, int32_t value);
    void setStringContent(const char* text);

    // False once any step of the document failed (for the root: also while
    // ending it, which happens on destruction; ask the stream afterwards).
    bool ok() const;

private:
    struct Document;
    std::shared_ptr<Document> doc_;
    bool root_ = false;
};
