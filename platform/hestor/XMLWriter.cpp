/*
 * Builds an XML document through libxml2's text writer, which sends its output to a
 * DefaultOutStream by the two callbacks below. The root writer creates the shared Document and
 * child writers join it, so a failure in one element shows in ok() of them all. Constructors open
 * elements and destructors close them, which makes scope order the nesting order.
 */
#include "hestor/XMLWriter.h"
#include "hestor/DefaultStream.h"
#include <libxml/xmlwriter.h>
#include <string>

struct XMLWriter::Document {
    xmlTextWriterPtr writer = nullptr;
    // Set once and never cleared, so a later success cannot hide an earlier error.
    bool failed = false;
    void check(int rc) {
        if (rc < 0) failed = true;
    }
};

namespace {
int writeToStream(void* ctx, const char* buf, int len) {
    auto* out = static_cast<DefaultOutStream*>(ctx);
    out->write(buf, len);
    return out->good() ? len : -1;
}
// Flushes but does not destroy the stream, which stays the caller's and must outlive the root
// writer.
int closeStream(void* ctx) {
    auto* out = static_cast<DefaultOutStream*>(ctx);
    out->flush();
    return out->good() ? 0 : -1;
}
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
}  // namespace

XMLWriter::XMLWriter(const char* name, DefaultOutStream& stream) : doc_(std::make_shared<Document>()), root_(true) {
    xmlOutputBufferPtr buf = xmlOutputBufferCreateIO(writeToStream, closeStream, &stream, nullptr);
    if (buf) {
        doc_->writer = xmlNewTextWriter(buf);  // owns buf from here on success
        if (!doc_->writer) xmlOutputBufferClose(buf);
    }
    if (!doc_->writer) {
        doc_->failed = true;
        return;
    }
    doc_->check(xmlTextWriterSetIndent(doc_->writer, 1));
    doc_->check(xmlTextWriterStartDocument(doc_->writer, nullptr, "UTF-8", nullptr));
    doc_->check(xmlTextWriterStartElement(doc_->writer, X(name)));
}

XMLWriter::XMLWriter(const char* name, XMLWriter& parent) : doc_(parent.doc_) {
    if (doc_->writer) doc_->check(xmlTextWriterStartElement(doc_->writer, X(name)));
}

XMLWriter::~XMLWriter() {
    if (!doc_->writer) return;
    // Ends whichever element is innermost, not one chosen by name, so a child still alive here
    // would have its element closed instead.
    doc_->check(xmlTextWriterEndElement(doc_->writer));
    if (root_) {
        doc_->check(xmlTextWriterEndDocument(doc_->writer));
        xmlFreeTextWriter(doc_->writer);
        // The Document may still be shared; null makes the other writers' calls do nothing.
        doc_->writer = nullptr;
    }
}

void XMLWriter::setStringProp(const char* name, const char* value) {
    if (doc_->writer) doc_->check(xmlTextWriterWriteAttribute(doc_->writer, X(name), X(value ? value : "")));
}

void XMLWriter::setLongProp(const char* name, int32_t value) { setStringProp(name, std::to_string(value).c_str()); }

void XMLWriter::setStringContent(const char* text) {
    if (doc_->writer) doc_->check(xmlTextWriterWriteString(doc_->writer, X(text ? text : "")));
}

bool XMLWriter::ok() const { return !doc_->failed; }
