// Build-time tool: turns the program's bitmap and sound files into a C++ source of string literals that
// registers them as built-in resources, so the executable carries its art without any file beside it. Each file
// is kept as a zlib stream where that is smaller (the program unpacks it when first asked for it), as it is
// otherwise. libdeflate's slowest level packs the pictures a twentieth smaller than zlib's best, in a stream any
// zlib inflater reads; that is a twentieth less for the page to download.
//
// Usage: embed_resources OUTPUT.cpp TYPE NAME FILE [TYPE NAME FILE ...]
#include <libdeflate.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Octal escapes of exactly three digits never run into the next character, unlike hex escapes.
void AppendLiteral(std::string &out, const std::vector<unsigned char> &bytes)
{
    static const char kDigits[] = "01234567";
    size_t column = 0;
    out += "    \"";
    for (unsigned char b : bytes) {
        // Question marks are escaped too, since two in a row could begin a trigraph.
        if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\' && b != '?') {
            out += static_cast<char>(b);
            column += 1;
        } else {
            out += '\\';
            // Three bits per digit, highest first: a newline (10) becomes \012 and 255 becomes
            // \377.
            out += kDigits[(b >> 6) & 7];
            out += kDigits[(b >> 3) & 7];
            out += kDigits[b & 7];
            column += 4;
        }
        // Adjacent literals are joined by the compiler, so the split adds no bytes. Tested after
        // appending, a line holds at most 123 characters of content.
        if (column >= 120) {
            out += "\"\n    \"";
            column = 0;
        }
    }
    out += "\"";
}

// The bytes as one zlib stream, or nothing where packing would not make them smaller.
std::vector<unsigned char> Packed(const std::vector<unsigned char> &bytes)
{
    libdeflate_compressor *compressor = libdeflate_alloc_compressor(12);
    if (!compressor)
        return {};
    std::vector<unsigned char> packed(libdeflate_zlib_compress_bound(compressor, bytes.size()));
    const size_t size = libdeflate_zlib_compress(compressor, bytes.data(), bytes.size(), packed.data(), packed.size());
    libdeflate_free_compressor(compressor);
    if (size == 0 || size >= bytes.size())
        return {};
    packed.resize(size);
    return packed;
}

std::string Quoted(const std::string &s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp TYPE NAME FILE [TYPE NAME FILE ...]\n", argv[0]);
        return 2;
    }
    std::string out = "// Generated at build time by tools/embed_resources.cpp from the files under resources/.\n"
                      "#include \"platform/win32/resource_table.h\"\n\nnamespace {\n\n";
    std::string table;
    const int count = (argc - 2) / 3;
    for (int i = 0; i < count; ++i) {
        const std::string type = argv[2 + 3 * i];
        const std::string name = argv[3 + 3 * i];
        const char *path = argv[4 + 3 * i];
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "embed_resources: cannot read %s\n", path);
            return 1;
        }
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<unsigned char> packed = Packed(bytes);
        const bool isPacked = !packed.empty();
        const std::vector<unsigned char> &stored = isPacked ? packed : bytes;
        out += "const char kResource" + std::to_string(i) + "[] =\n";
        AppendLiteral(out, stored);
        out += ";\n\n";
        table += "    {" + Quoted(type) + ", " + Quoted(name) + ", reinterpret_cast<const BYTE *>(kResource" +
                 std::to_string(i) + "), " + std::to_string(stored.size()) + ", " + (isPacked ? "true" : "false") +
                 ", " + std::to_string(bytes.size()) + "},\n";
    }
    if (count > 0) {
        out += "const EmbeddedResource kTable[] = {\n" + table + "};\n\n";
        out += "struct Registrar {\n    Registrar() { RegisterEmbeddedResources(kTable, " + std::to_string(count) +
               "); }\n} registrar;\n\n";
    }
    out += "} // namespace\n";

    const std::string tempPath = std::string(argv[1]) + ".tmp";
    std::FILE *file = std::fopen(tempPath.c_str(), "wb");
    if (!file)
        return 1;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (std::fclose(file) != 0 || !written || std::rename(tempPath.c_str(), argv[1]) != 0) {
        std::remove(tempPath.c_str());
        return 1;
    }
    return 0;
}
