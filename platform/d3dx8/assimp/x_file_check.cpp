// Checks on a text X file made before it is handed to the X reader, which would otherwise follow a null
// material for a material list that announces materials but holds none, and read past its vectors for a face
// that names a vertex or normal the block does not have.
#include "platform/d3dx8/assimp/x_file_check.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr char kMaterialList[] = "MeshMaterialList";

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; }

// The name-like token that ends just before `end` (white space skipped), and where it starts.
std::string TokenBefore(const std::string &file, size_t end, size_t *start)
{
    size_t p = end;
    while (p > 0 && std::isspace(static_cast<unsigned char>(file[p - 1])))
        --p;
    const size_t last = p;
    while (p > 0 && IsNameChar(file[p - 1]))
        --p;
    *start = p;
    return file.substr(p, last - p);
}

// A child of a material list that the reader takes as a material: "Material [name] {...}" or a reference
// "{ name }".
bool IsMaterial(const std::string &file, size_t open, size_t close)
{
    size_t start = 0;
    const std::string before = TokenBefore(file, open, &start);
    if (before == "Material")
        return true;
    if (!before.empty() && TokenBefore(file, start, &start) == "Material")
        return true;
    size_t first = open + 1, last = close;
    while (first < last && std::isspace(static_cast<unsigned char>(file[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(file[last - 1])))
        --last;
    if (first == last)
        return false;
    for (size_t p = first; p < last; ++p)
        if (!IsNameChar(file[p]))
            return false;
    return true;
}

// Whether the list whose opening brace is at `open` announces materials and holds none.
bool ListIsEmpty(const std::string &file, size_t open)
{
    size_t p = open + 1;
    while (p < file.size() && std::isspace(static_cast<unsigned char>(file[p])))
        ++p;
    const long announced = std::strtol(file.c_str() + p, nullptr, 10);
    if (announced <= 0)
        return false;
    int depth = 1;
    size_t childOpen = 0;
    for (; p < file.size() && depth > 0; ++p) {
        if (file[p] == '{') {
            if (depth == 1)
                childOpen = p;
            ++depth;
        } else if (file[p] == '}') {
            --depth;
            if (depth == 1 && IsMaterial(file, childOpen, p))
                return false;
        }
    }
    return true;
}


// The numbers of a text block in order, with the separators between them skipped.
class CNumberReader {
public:
    CNumberReader(const std::string &file, size_t from) : m_file(file), m_at(from) {}

    // False at anything that is not a number (the reader underneath then refuses the file itself).
    bool Next(double *value)
    {
        while (m_at < m_file.size() && (std::isspace(static_cast<unsigned char>(m_file[m_at])) ||
                                        m_file[m_at] == ';' || m_file[m_at] == ','))
            ++m_at;
        const char *start = m_file.c_str() + m_at;
        char *end = nullptr;
        *value = std::strtod(start, &end);
        if (end == start)
            return false;
        m_at += static_cast<size_t>(end - start);
        return true;
    }

private:
    const std::string &m_file;
    size_t m_at;
};

// Whether every face of a Mesh or MeshNormals block (count, vectors of three, face count, faces of
// "n; i, j, ...") has corners and names only the block's own vectors. A block that cannot be read as numbers is left alone.
bool FacesInRange(const std::string &file, size_t open)
{
    // Counts past this are not a file the reader could hold in memory; it refuses them itself.
    constexpr double kMaxCount = 1e9;
    CNumberReader numbers(file, open + 1);
    double count = 0, value = 0, faces = 0, corners = 0;
    if (!numbers.Next(&count) || count < 0 || count > kMaxCount)
        return true;
    for (long i = 0; i < static_cast<long>(count) * 3; ++i)
        if (!numbers.Next(&value))
            return true;
    if (!numbers.Next(&faces) || faces < 0 || faces > kMaxCount)
        return true;
    for (long f = 0; f < static_cast<long>(faces); ++f) {
        if (!numbers.Next(&corners) || corners < 0 || corners > kMaxCount)
            return true;
        // A face without corners stops the reader's triangulation on an assertion.
        if (corners < 1)
            return false;
        for (long k = 0; k < static_cast<long>(corners); ++k) {
            if (!numbers.Next(&value))
                return true;
            if (value < 0 || value >= count)
                return false;
        }
    }
    return true;
}

// The opening braces of every template of this exact name.
template <typename Visit> bool EveryBlock(const std::string &file, const std::string &name, Visit visit)
{
    for (size_t at = file.find(name); at != std::string::npos; at = file.find(name, at + name.size())) {
        const size_t after = at + name.size();
        if ((at > 0 && IsNameChar(file[at - 1])) || (after < file.size() && IsNameChar(file[after])))
            continue;
        const size_t open = file.find('{', after);
        if (open == std::string::npos)
            return true;
        if (!visit(open))
            return false;
    }
    return true;
}

} // namespace

bool XFileIsSound(const std::string &file)
{
    // "xof 0303txt 0032": only the text form is checked.
    if (file.size() < 16 || file.compare(0, 4, "xof ") != 0 || file.compare(8, 4, "txt ") != 0)
        return true;
    const auto faces = [&file](size_t open) { return FacesInRange(file, open); };
    return EveryBlock(file, kMaterialList, [&file](size_t open) { return !ListIsEmpty(file, open); }) &&
           EveryBlock(file, "Mesh", faces) && EveryBlock(file, "MeshNormals", faces);
}
