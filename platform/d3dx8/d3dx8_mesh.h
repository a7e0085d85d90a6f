// The D3DX mesh over a device's vertex and index buffers, with its attribute (material) id per face.
#pragma once

#include "platform/d3dx8/d3dx8.h"

#include <vector>

// A triangle list in memory, as a loader produces it.
struct MeshData {
    DWORD fvf = 0;
    std::vector<BYTE> vertices;    // fvf-sized vertices one after another
    std::vector<DWORD> indices;    // three per face
    std::vector<DWORD> attributes; // one per face
};

// Makes a mesh in the pool the options ask for (system memory, managed, or the device's default memory).
HRESULT CreateMeshFromData(DWORD options, IDirect3DDevice8 *device, const MeshData &data, ID3DXMesh **mesh);

// Three neighbours per face, one across each edge (v0 v1, v1 v2, v2 v0); faces meet where their edges join the
// same two positions. 0xffffffff where no face shares the edge.
std::vector<DWORD> ComputeAdjacency(const MeshData &data);
