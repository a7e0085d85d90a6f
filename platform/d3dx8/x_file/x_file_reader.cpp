// Reads the templates the console's files use (Mesh with its normals, texture coordinates, vertex colours and
// material list; Material; Frame with its transform); every other object is skipped whole.
#include "platform/d3dx8/x_file/x_file_reader.h"

#include "platform/d3dx8/x_file/x_data_stream.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace {

// Marks a position that has no normal yet. ReadIndex returns values below a 32-bit count, so no
// real normal index can equal it.
constexpr uint32_t kNoNormal = 0xffffffffu;

// A Mesh as the file writes it, before its faces become triangles.
struct RawMesh {
    // The corner arrays are flat: the corners of face f start at the sum of the sizes before it.
    // ReadMesh and the readers for its children check every index and count, and Build relies on
    // that without checking again.
    std::vector<float> positions;    // three per vertex
    std::vector<uint32_t> faceSizes; // corners per face
    std::vector<uint32_t> corners;   // vertex index per corner, face after face
    // A flag of its own, so that a second normals block is noticed even if the first held no
    // normals.
    bool hasNormals = false;
    std::vector<float> normals;          // three per normal
    std::vector<uint32_t> normalCorners; // normal index per corner
    std::vector<float> texCoords;        // two per vertex, empty without
    std::vector<uint32_t> colours;       // one per vertex, empty without
    bool hasMaterialList = false;
    std::vector<uint32_t> faceMaterials; // one per face, empty without a material list
    std::vector<XMaterial> materials;

    uint32_t VertexCount() const { return static_cast<uint32_t>(positions.size() / 3); }
};

// Packs file order red, green, blue, alpha into ARGB. Channels are clamped to 0..1 and rounded:
// (1, 0.5, 0, 1) becomes 0xffff8000, as 0.5 * 255 + 0.5 is 128.
uint32_t ColourToArgb(const float rgba[4])
{
    auto channel = [](float v) { return static_cast<uint32_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f); };
    return (channel(rgba[3]) << 24) | (channel(rgba[0]) << 16) | (channel(rgba[1]) << 8) | channel(rgba[2]);
}

// Reads one file in a single pass, front to back, and is used for one Read call. The vertex,
// triangle and material totals run over all meshes, so many small meshes meet the same limits as
// one large one. Any error leaves through Fail as an exception.
class CXFileReader {
public:
    explicit CXFileReader(const std::string &file) : m_in(file) {}

    std::vector<XMesh> Read()
    {
        for (;;) {
            XEntry entry = m_in.NextEntry();
            if (entry.kind == XEntry::End)
                break;
            if (entry.kind == XEntry::Close)
                m_in.Fail("} without an object to close");
            // A reference at the top level has no object to belong to and is passed over.
            if (entry.kind == XEntry::Reference)
                continue;
            if (entry.type == "Material") {
                // Counted whether or not the material has a name or is ever used.
                CountMaterials(1);
                XMaterial material = ReadMaterial();
                // Only named materials can be referred to later, so an unnamed one is read and
                // dropped. A repeated name replaces the earlier material for the references that
                // follow.
                if (!entry.name.empty())
                    m_namedMaterials[entry.name] = std::move(material);
            } else {
                // The top level is depth 1; each enclosing frame adds one.
                ReadObject(entry, 1);
            }
        }
        // The meshes are moved out, leaving the reader without them.
        return std::move(m_meshes);
    }

private:
    // Objects that may stand at the top or inside a frame; anything else is skipped.
    void ReadObject(const XEntry &entry, int depth)
    {
        // Frames recurse through ReadObject, ReadFrame and ReadChildren, so this limit bounds the
        // stack a file can use.
        if (depth > kXFileMaxDepth)
            m_in.Fail("objects nested deeper than " + std::to_string(kXFileMaxDepth));
        if (entry.type == "Mesh")
            ReadMesh();
        else if (entry.type == "Frame")
            ReadFrame(depth);
        else
            m_in.SkipRest();
    }

    // The entries inside an object up to its closing brace; an object cut short by the end of the file fails.
    template <typename Visit>
    void ReadChildren(const char *type, Visit visit)
    {
        // The visitor must consume each object up to and including its closing brace. Otherwise
        // that brace would be taken for the end of the parent. A reference arrives already
        // consumed whole.
        for (;;) {
            XEntry entry = m_in.NextEntry();
            if (entry.kind == XEntry::End)
                m_in.Fail(std::string("unterminated ") + type);
            if (entry.kind == XEntry::Close)
                return;
            visit(entry);
        }
    }

    // Meshes in a frame are placed by its matrix after everything in it is read, so nested frames have placed
    // theirs by their own matrices first, and the matrix may stand anywhere among the children.
    void ReadFrame(int depth)
    {
        // Meshes from this index on were added by this frame or by frames inside it, so the index
        // alone marks what the matrix applies to. With an inner shift of 1 and an outer scale of
        // 2, x = 0 becomes 1 and then 2.
        const size_t firstMesh = m_meshes.size();
        float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        bool hasMatrix = false;
        ReadChildren("Frame", [&](const XEntry &entry) {
            if (entry.kind == XEntry::Reference)
                return;
            // Nested frames and meshes go back through ReadObject, which also skips the types it
            // does not know.
            if (entry.type != "FrameTransformMatrix") {
                ReadObject(entry, depth + 1);
                return;
            }
            if (hasMatrix)
                m_in.Fail("a second FrameTransformMatrix in one frame");
            hasMatrix = true;
            // Sixteen values row by row, so the translation ends up in elements 12 to 14.
            for (float &value : matrix)
                value = m_in.ReadFloat("matrix");
            // Takes the closing brace of the matrix object, which ReadChildren must not see.
            m_in.SkipRest();
        });
        // A frame without a matrix leaves its meshes as they are, normals included.
        if (hasMatrix)
            Transform(firstMesh, matrix);
    }

    void ReadMesh()
    {
        RawMesh mesh;
        // The vertex and face lists stand first in the object and are read before any child, since
        // the child blocks are checked against their sizes.
        const uint32_t vertices = m_in.ReadCount(3, kXFileMaxVertices, "vertices");
        // Tested before the positions are read. The running total itself grows only in Build, once
        // split vertices are known.
        if (m_vertices + vertices > kXFileMaxVertices)
            FailTooMany();
        mesh.positions.reserve(static_cast<size_t>(vertices) * 3);
        for (size_t i = 0; i < static_cast<size_t>(vertices) * 3; ++i)
            mesh.positions.push_back(m_in.ReadFloat("vertex"));
        // Four numbers is the least a face can take: its corner count and three indices.
        const uint32_t faces = m_in.ReadCount(4, kXFileMaxFaces, "faces");
        mesh.faceSizes.reserve(faces);
        for (uint32_t f = 0; f < faces; ++f) {
            const uint32_t size = m_in.ReadCount(1, kXFileMaxVertices, "face corners");
            // Also keeps size - 2 below from wrapping around. A face of n corners becomes n - 2
            // triangles, so a quad adds 2 to the total.
            if (size < 3)
                m_in.Fail("face " + std::to_string(f) + " has " + std::to_string(size) + " corners");
            // Counted before the corners are read, so no face list grows past the limit.
            m_faces += size - 2;
            if (m_faces > kXFileMaxFaces)
                FailTooMany();
            mesh.faceSizes.push_back(size);
            // Checked against the vertex count here, so Build can index the positions directly.
            for (uint32_t k = 0; k < size; ++k)
                mesh.corners.push_back(m_in.ReadIndex(vertices, "vertex index"));
        }
        // The child blocks may come in any order, as each depends only on the lists above. Each
        // reader takes its own closing brace.
        ReadChildren("Mesh", [&](const XEntry &entry) {
            if (entry.kind == XEntry::Reference)
                return;
            if (entry.type == "MeshNormals")
                ReadNormals(mesh);
            else if (entry.type == "MeshTextureCoords")
                ReadTexCoords(mesh);
            else if (entry.type == "MeshVertexColors")
                ReadColours(mesh);
            else if (entry.type == "MeshMaterialList")
                ReadMaterialList(mesh);
            else
                m_in.SkipRest();
        });
        // Built only after the closing brace, because normals, colours or materials may be the
        // last child.
        m_meshes.push_back(Build(mesh));
    }

    void ReadNormals(RawMesh &mesh)
    {
        if (mesh.hasNormals)
            m_in.Fail("a second MeshNormals in one mesh");
        mesh.hasNormals = true;
        // The number of normals is independent of the number of vertices; corners are tied to
        // normals through the face list that follows.
        const uint32_t normals = m_in.ReadCount(3, kXFileMaxVertices, "normals");
        mesh.normals.reserve(static_cast<size_t>(normals) * 3);
        for (size_t i = 0; i < static_cast<size_t>(normals) * 3; ++i)
            mesh.normals.push_back(m_in.ReadFloat("normal"));
        const uint32_t faces = m_in.ReadCount(4, kXFileMaxFaces, "normal faces");
        // The normal faces must repeat the mesh's faces in number and corner counts. That keeps
        // normalCorners parallel to corners, so one corner index serves both in Build.
        if (faces != mesh.faceSizes.size())
            m_in.Fail(std::to_string(faces) + " normal faces for " + std::to_string(mesh.faceSizes.size()) + " faces");
        mesh.normalCorners.reserve(mesh.corners.size());
        for (uint32_t f = 0; f < faces; ++f) {
            // A plain integer is enough, because the value must equal a corner count that was
            // already checked.
            const uint32_t size = m_in.ReadInteger("normal face corners");
            if (size != mesh.faceSizes[f])
                m_in.Fail("normal face " + std::to_string(f) + " has " + std::to_string(size) + " corners, its face " +
                          std::to_string(mesh.faceSizes[f]));
            for (uint32_t k = 0; k < size; ++k)
                mesh.normalCorners.push_back(m_in.ReadIndex(normals, "normal index"));
        }
        // Takes whatever is left of the block together with its closing brace.
        m_in.SkipRest();
    }

    void ReadTexCoords(RawMesh &mesh)
    {
        if (!mesh.texCoords.empty())
            m_in.Fail("a second MeshTextureCoords in one mesh");
        const uint32_t count = m_in.ReadCount(2, kXFileMaxVertices, "texture coordinates");
        // Coordinates are matched to vertices by position in the list, so exactly one pair per
        // vertex is needed.
        if (count != mesh.VertexCount())
            m_in.Fail(std::to_string(count) + " texture coordinates for " + std::to_string(mesh.VertexCount()) +
                      " vertices");
        mesh.texCoords.reserve(static_cast<size_t>(count) * 2);
        for (size_t i = 0; i < static_cast<size_t>(count) * 2; ++i)
            mesh.texCoords.push_back(m_in.ReadFloat("texture coordinate"));
        m_in.SkipRest();
    }

    void ReadColours(RawMesh &mesh)
    {
        if (!mesh.colours.empty())
            m_in.Fail("a second MeshVertexColors in one mesh");
        // Each item is five numbers: a vertex index and four channels.
        const uint32_t count = m_in.ReadCount(5, kXFileMaxVertices, "vertex colours");
        // The list may name only some vertices, so all start as opaque white. If a vertex is
        // listed twice, the later colour stays.
        mesh.colours.assign(mesh.VertexCount(), 0xffffffffu);
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t vertex = m_in.ReadIndex(mesh.VertexCount(), "coloured vertex");
            float rgba[4];
            for (float &value : rgba)
                value = m_in.ReadFloat("vertex colour");
            mesh.colours[vertex] = ColourToArgb(rgba);
        }
        m_in.SkipRest();
    }

    // Fewer face ids than faces is allowed: the last id goes on for the rest, as D3DX reads such lists.
    void ReadMaterialList(RawMesh &mesh)
    {
        if (mesh.hasMaterialList)
            m_in.Fail("a second MeshMaterialList in one mesh");
        mesh.hasMaterialList = true;
        const uint32_t materials = m_in.ReadCount(1, kXFileMaxMaterials, "materials");
        // The announced number is added to the file's total before any material is read. A
        // material shared by reference therefore counts once more in each list that uses it.
        CountMaterials(materials);
        const uint32_t ids = m_in.ReadCount(1, kXFileMaxFaces, "material face ids");
        const size_t faces = mesh.faceSizes.size();
        // With faces but no ids there would be no last id to repeat, so that list is refused.
        if (ids > faces || (ids == 0 && faces > 0))
            m_in.Fail(std::to_string(ids) + " material face ids for " + std::to_string(faces) + " faces");
        mesh.faceMaterials.reserve(faces);
        for (uint32_t i = 0; i < ids; ++i)
            mesh.faceMaterials.push_back(m_in.ReadIndex(materials, "material id"));
        // Ids 0, 1 for six faces become 0, 1, 1, 1, 1, 1. The test also guards back() against an
        // empty list, which a mesh without faces may have.
        if (ids > 0)
            mesh.faceMaterials.resize(faces, mesh.faceMaterials.back());
        ReadChildren("MeshMaterialList", [&](const XEntry &entry) {
            if (entry.kind == XEntry::Reference) {
                // Finds only named materials that stood at the top level before this point in the
                // file; one inside a frame is skipped by ReadObject and never enters the map.
                const auto found = m_namedMaterials.find(entry.name);
                if (found == m_namedMaterials.end())
                    m_in.Fail("reference to unknown material \"" + entry.name + "\"");
                // Copied, so that further meshes can refer to the same material. References and
                // inline materials share one list, and their order in the file gives the ids their
                // meaning.
                mesh.materials.push_back(found->second);
            } else if (entry.type == "Material") {
                mesh.materials.push_back(ReadMaterial());
            } else {
                m_in.SkipRest();
            }
            // Checked after each child, so an overlong list stops at its first extra material.
            if (mesh.materials.size() > materials)
                m_in.Fail("material list holds more than its " + std::to_string(materials) + " materials");
        });
        // The ids were checked against the announced number. Requiring the same number here makes
        // each id a valid index into materials.
        if (mesh.materials.size() != materials)
            m_in.Fail("material list announces " + std::to_string(materials) + " materials and holds " +
                      std::to_string(mesh.materials.size()));
    }

    XMaterial ReadMaterial()
    {
        XMaterial material;
        // The numbers have no labels in the file, so the order of these reads is the format:
        // diffuse, power, specular, emissive.
        for (float &value : material.diffuse)
            value = m_in.ReadFloat("face colour");
        material.power = m_in.ReadFloat("power");
        for (float &value : material.specular)
            value = m_in.ReadFloat("specular colour");
        for (float &value : material.emissive)
            value = m_in.ReadFloat("emissive colour");
        ReadChildren("Material", [&](const XEntry &entry) {
            if (entry.kind == XEntry::Reference)
                return;
            // If several file names are given, the last one is kept.
            if (entry.type == "TextureFilename")
                material.texture = m_in.ReadString("texture file name");
            if (material.texture.size() > kXFileMaxTextureName)
                m_in.Fail("texture file name longer than " + std::to_string(kXFileMaxTextureName) + " characters");
            // Closes the child in either case: after the string of a TextureFilename, or over the
            // whole of any other object.
            m_in.SkipRest();
        });
        return material;
    }

    // Vertices are the file's positions in order; a position used with a second normal gets a vertex of its own.
    XMesh Build(const RawMesh &raw)
    {
        XMesh mesh;
        mesh.hasNormals = raw.hasNormals;
        mesh.hasTexCoords = !raw.texCoords.empty();
        mesh.hasColours = !raw.colours.empty();
        mesh.materials = raw.materials;
        const uint32_t count = raw.VertexCount();
        mesh.vertices.resize(count);
        // The first count vertices keep the file's numbering, so a position index is also a vertex
        // index until a split adds more behind them.
        for (uint32_t v = 0; v < count; ++v) {
            XVertex &vertex = mesh.vertices[v];
            for (int i = 0; i < 3; ++i)
                vertex.position[i] = raw.positions[v * 3 + i];
            if (mesh.hasTexCoords) {
                vertex.texCoord[0] = raw.texCoords[v * 2];
                vertex.texCoord[1] = raw.texCoords[v * 2 + 1];
            }
            if (mesh.hasColours)
                vertex.colour = raw.colours[v];
        }
        // The final vertex for each corner, which the triangles below are built from.
        std::vector<uint32_t> cornerVertex(raw.corners.size());
        // The normal each original vertex received first; later corners are compared with it.
        std::vector<uint32_t> normalOf(raw.hasNormals ? count : 0, kNoNormal);
        // Vertices added for further normals, found by position and normal together, so corners
        // that agree on both share one vertex.
        std::unordered_map<uint64_t, uint32_t> split;
        for (size_t c = 0; c < raw.corners.size(); ++c) {
            const uint32_t position = raw.corners[c];
            cornerVertex[c] = position;
            if (!raw.hasNormals)
                continue;
            const uint32_t normal = raw.normalCorners[c];
            // The first corner to use a position gives its normal to the original vertex, so a
            // mesh with one normal per position gains no vertices.
            if (normalOf[position] == kNoNormal) {
                normalOf[position] = normal;
                SetNormal(mesh.vertices[position], raw, normal);
            } else if (normalOf[position] != normal) {
                // Position in the high half, normal in the low half: position 5 with normal 9
                // gives 0x0000000500000009, so different pairs cannot collide.
                const uint64_t key = (static_cast<uint64_t>(position) << 32) | normal;
                const auto found = split.find(key);
                if (found != split.end()) {
                    cornerVertex[c] = found->second;
                } else {
                    cornerVertex[c] = static_cast<uint32_t>(mesh.vertices.size());
                    split.emplace(key, cornerVertex[c]);
                    // The copy brings position, texture coordinates and colour along; only the
                    // normal is then replaced.
                    mesh.vertices.push_back(mesh.vertices[position]);
                    SetNormal(mesh.vertices.back(), raw, normal);
                }
            }
        }
        // Faces of more corners are fans around their first corner.
        size_t first = 0;
        for (size_t f = 0; f < raw.faceSizes.size(); ++f) {
            // A quad with corners 0 1 2 3 gives triangles 0 1 2 and 0 2 3, which keep the face's
            // winding.
            for (uint32_t i = 1; i + 1 < raw.faceSizes[f]; ++i) {
                mesh.indices.push_back(cornerVertex[first]);
                mesh.indices.push_back(cornerVertex[first + i]);
                mesh.indices.push_back(cornerVertex[first + i + 1]);
                // One id per triangle, so a quad repeats its face's id twice. Without a material
                // list every triangle gets 0.
                mesh.materialIds.push_back(raw.faceMaterials.empty() ? 0 : raw.faceMaterials[f]);
            }
            // Moves on by the face's corners, not by its triangles, to reach the next face in the
            // flat list.
            first += raw.faceSizes[f];
        }
        m_vertices += mesh.vertices.size();
        // ReadMesh could test only the file's own vertices; splitting may push the total past the
        // limit, so it is tested again.
        if (m_vertices > kXFileMaxVertices)
            FailTooMany();
        return mesh;
    }

    void CountMaterials(uint32_t count)
    {
        // The total only grows, and it covers top-level materials and those announced by mesh
        // lists alike.
        m_materials += count;
        if (m_materials > kXFileMaxMaterials)
            m_in.Fail("more than " + std::to_string(kXFileMaxMaterials) + " materials in the file");
    }

    [[noreturn]] void FailTooMany()
    {
        m_in.Fail("more than " + std::to_string(kXFileMaxVertices) + " vertices or " + std::to_string(kXFileMaxFaces) +
                  " triangles in the file");
    }

    static void SetNormal(XVertex &vertex, const RawMesh &raw, uint32_t normal)
    {
        // The index was checked when the normal faces were read, so the three values are present.
        for (int i = 0; i < 3; ++i)
            vertex.normal[i] = raw.normals[static_cast<size_t>(normal) * 3 + i];
    }

    // Row vectors, as Direct3D multiplies them: positions by the whole matrix, normals by its 3x3 part.
    void Transform(size_t firstMesh, const float m[16])
    {
        for (size_t i = firstMesh; i < m_meshes.size(); ++i)
            for (XVertex &v : m_meshes[i].vertices) {
                // These point into the vertex being changed, so all results are computed into
                // local arrays before anything is written back. A translation of 10 in m[12] moves
                // (1, 2, 3) to (11, 2, 3) and leaves the normal alone.
                const float *p = v.position;
                const float *n = v.normal;
                const float position[3] = {p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
                                           p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
                                           p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]};
                float normal[3] = {n[0] * m[0] + n[1] * m[4] + n[2] * m[8], n[0] * m[1] + n[1] * m[5] + n[2] * m[9],
                                   n[0] * m[2] + n[1] * m[6] + n[2] * m[10]};
                const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
                for (int k = 0; k < 3; ++k) {
                    v.position[k] = position[k];
                    // Scaling in the matrix changes a normal's length, so it is brought back to 1.
                    // A zero or non-finite length cannot be divided by, and the normal is then
                    // stored as multiplied.
                    v.normal[k] = length > 0 && std::isfinite(length) ? normal[k] / length : normal[k];
                }
            }
    }

    CXDataStream m_in;
    // In file order; ReadFrame relies on new meshes being appended at the end.
    std::vector<XMesh> m_meshes;
    std::map<std::string, XMaterial> m_namedMaterials;
    // Grows in Build, while ReadMesh tests against it beforehand.
    size_t m_vertices = 0;  // so far, split vertices included
    size_t m_faces = 0;     // triangles so far
    size_t m_materials = 0; // announced so far
};

// A reason names what it found, and a binary file's names and headers are any bytes: the reason stays one
// short line of plain characters.
std::string OneLine(const std::string &reason)
{
    constexpr size_t kLongest = 200;
    std::string line = reason.substr(0, kLongest);
    // Bytes above 0x7e are replaced whether char is signed or not: as negative values they fail
    // the first test, as positive ones the second. Line breaks fall below 0x20.
    for (char &c : line)
        if (c < 0x20 || c > 0x7e)
            c = '?';
    // A longer reason is cut to 200 characters and marked, which makes 203 at most.
    return reason.size() > kLongest ? line + "..." : line;
}

} // namespace

// On success *error is left untouched; on failure *meshes is empty and *error holds the reason.
// Only CXFileError is turned into a return value, so other exceptions, such as running out of
// memory, pass through to the caller.
bool ReadXFile(const std::string &file, std::vector<XMesh> *meshes, std::string *error)
{
    meshes->clear();
    try {
        // The reader lives inside the try block because its constructor already opens the stream
        // over the file's bytes.
        CXFileReader reader(file);
        *meshes = reader.Read();
        return true;
    } catch (const CXFileError &failure) {
        meshes->clear();
        *error = OneLine(failure.what());
        return false;
    }
}
