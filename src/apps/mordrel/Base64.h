// Content transfer codes of MIME parts: Base64 for attachments.
#pragma once
#include <cstddef>
#include <string>

class CMIMECode {
public:
    virtual ~CMIMECode() = default;
    // Decodes the text into the output buffer (text length + 1 bytes);
    // answers the number of bytes written.
    virtual int DecodeText(const char* text, int length, unsigned char* output) = 0;
    // Encodes one block of bytes; the text has a line break after every 72
    // characters and no padding.
    virtual std::string EncodeBlock(const unsigned char* bytes, size_t count) = 0;
};

class CBase64 : public CMIMECode {
public:
    int DecodeText(const char* text, int length, unsigned char* output) override;
    std::string EncodeBlock(const unsigned char* bytes, size_t count) override;
    // Appends the encoding of the block to 'out' (EncodeBlock without the copy).
    void AppendBlock(const unsigned char* bytes, size_t count, std::string& out);

private:
    // The next 'bits' bits of the input, most significant first; 'real' gets
    // how many came from the input (the rest are zeros on the right).
    unsigned ReadBits(int bits, int& real);

    const unsigned char* m_input = nullptr;
    size_t m_size = 0;
    size_t m_pos = 0;
    int m_pendingBits = 0;
    unsigned m_bitStore = 0;
};
