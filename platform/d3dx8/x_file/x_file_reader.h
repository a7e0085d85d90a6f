// Our X-file reader: the meshes of a text or binary X file with their normals, texture coordinates, vertex
// colours and materials, placed by the frames around them; strict and bounds-checked throughout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct XMaterial {
    float diffuse[4] = {0, 0, 0, 0}; // the face colour, RGBA
    float power = 0;
    float specular[3] = {0, 0, 0};
    float emissive[3] = {0, 0, 0};
    std::string texture; // empty when the material has none
};

struct XVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    float texCoord[2] = {0, 0};
    uint32_t colour = 0xffffffffu; // ARGB
};

// One Mesh object, its faces split into triangles. Vertices are the file's positions in order, with one more
// for each further normal a position is used with.
struct XMesh {
    std::vector<XVertex> vertices;
    std::vector<uint32_t> indices;     // three per triangle, in the file's winding
    std::vector<uint32_t> materialIds; // one per triangle, into `materials` (0 when the mesh has none)
    std::vector<XMaterial> materials;
    bool hasNormals = false;
    bool hasTexCoords = false;
    bool hasColours = false;
};

// Limits on a whole file: no model of ours comes near them, and they keep a hostile file's memory bounded
// (a reference of three bytes must not copy a material of any size, any number of times).
constexpr uint32_t kXFileMaxVertices = 1000000;
constexpr uint32_t kXFileMaxFaces = 1000000; // triangles, once faces of more corners are split
constexpr uint32_t kXFileMaxMaterials = 65536;
constexpr size_t kXFileMaxTextureName = 259; // MAX_PATH less the terminating zero
constexpr int kXFileMaxDepth = 64;

// Reads a whole X file held in memory. False, with a one-line reason in *error, for anything malformed or past
// the limits; *meshes is then empty.
bool ReadXFile(const std::string &file, std::vector<XMesh> *meshes, std::string *error);
