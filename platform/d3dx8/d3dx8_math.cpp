// D3DX matrix and vector math: row vectors (v' = v * M), left-handed coordinates.
#include "platform/d3dx8/d3dx8.h"

#include <cmath>
#include <utility>

// Fills 4x4 matrices and transforms 3-vectors, keeping no state between calls. The builders lay
// out a whole matrix through the sixteen-value constructor, and matrix products run through
// D3DXMatrixMultiply. Projecting and unprojecting share one combined world-to-clip matrix: the
// first applies it and divides by w, the second applies its inverse. Functions that take an out
// pointer also return it, so calls can be nested; the inverse, project and unproject return null
// instead when there is no answer, and then leave out unwritten.
D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14, float m21, float m22, float m23, float m24,
                       float m31, float m32, float m33, float m34, float m41, float m42, float m43, float m44)
    : D3DMATRIX{}
{
    const float values[16] = {m11, m12, m13, m14, m21, m22, m23, m24, m31, m32, m33, m34, m41, m42, m43, m44};
    // Values go in row by row: index 6 lands in m[1][2], which is the argument m23.
    for (int i = 0; i < 16; ++i)
        m[i / 4][i % 4] = values[i];
}

// The left operand's transform acts first, because points are rows multiplied from the left:
// scaling * translation scales, then moves.
D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX &o) const
{
    D3DXMATRIX r;
    D3DXMatrixMultiply(&r, this, &o);
    return r;
}

D3DXMATRIX &D3DXMATRIX::operator*=(const D3DXMATRIX &o)
{
    // The destination is also the left operand here, which works only because the multiply
    // finishes its sum before writing out.
    D3DXMatrixMultiply(this, this, &o);
    return *this;
}

D3DXMATRIX *D3DXMatrixIdentity(D3DXMATRIX *out)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// out may alias either operand, so the product is built in a temporary first.
D3DXMATRIX *D3DXMatrixMultiply(D3DXMATRIX *out, const D3DXMATRIX *m1, const D3DXMATRIX *m2)
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += m1->m[i][k] * m2->m[k][j];
            r.m[i][j] = sum;
        }
    *out = r;
    return out;
}

// The offset sits in the fourth row, where a point's implied w of 1 picks it up: x = 2 moved by 10
// gives 2 * 1 + 1 * 10 = 12.
D3DXMATRIX *D3DXMatrixTranslation(D3DXMATRIX *out, float x, float y, float z)
{
    *out = D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1);
    return out;
}

// A zero factor flattens an axis, and D3DXMatrixInverse then returns null for the matrix.
D3DXMATRIX *D3DXMatrixScaling(D3DXMATRIX *out, float sx, float sy, float sz)
{
    *out = D3DXMATRIX(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
    return out;
}

// Positive angles turn clockwise when looking along the axis towards the origin (left-handed).
D3DXMATRIX *D3DXMatrixRotationX(D3DXMATRIX *out, float angle)
{
    // Angles are in radians. A quarter turn (c = 0, s = 1) takes +Y to +Z, as the second row
    // shows.
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX *D3DXMatrixRotationY(D3DXMATRIX *out, float angle)
{
    // The sine signs are mirrored against the X and Z rotations so that a quarter turn takes +Z to
    // +X.
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    return out;
}

D3DXMATRIX *D3DXMatrixRotationZ(D3DXMATRIX *out, float angle)
{
    // A quarter turn takes +X to +Y.
    const float c = std::cos(angle), s = std::sin(angle);
    *out = D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    return out;
}

// The camera's axes become the columns, and the last row moves the eye to the origin. With the eye
// at (0, 0, -5) looking at the origin and up = +Y, the axes are the world's own and the last row
// is (0, 0, 5, 1), so the origin lies at depth 5.
D3DXMATRIX *D3DXMatrixLookAtLH(D3DXMATRIX *out, const D3DXVECTOR3 *eye, const D3DXVECTOR3 *at, const D3DXVECTOR3 *up)
{
    D3DXVECTOR3 zaxis = *at - *eye;
    D3DXVec3Normalize(&zaxis, &zaxis);
    D3DXVECTOR3 xaxis;
    // The order up x forward gives the right-hand side in left-handed coordinates; swapping it
    // would mirror the view. If up is parallel to the view direction, the product is zero and
    // stays zero through the normalising.
    D3DXVec3Cross(&xaxis, up, &zaxis);
    D3DXVec3Normalize(&xaxis, &xaxis);
    D3DXVECTOR3 yaxis;
    // Needs no normalising: two perpendicular unit vectors have a unit cross product.
    D3DXVec3Cross(&yaxis, &zaxis, &xaxis);
    *out = D3DXMATRIX(xaxis.x, yaxis.x, zaxis.x, 0, xaxis.y, yaxis.y, zaxis.y, 0, xaxis.z, yaxis.z, zaxis.z, 0,
                      -D3DXVec3Dot(&xaxis, eye), -D3DXVec3Dot(&yaxis, eye), -D3DXVec3Dot(&zaxis, eye), 1);
    return out;
}

// Depth maps zNear..zFar to 0..1, as Direct3D expects.
D3DXMATRIX *D3DXMatrixPerspectiveFovLH(D3DXMATRIX *out, float fovY, float aspect, float zNear, float zFar)
{
    // Half the vertical angle sets the scale: a field of view of 90 degrees gives 1.
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    const float xScale = yScale / aspect;
    // With planes at 1 and 50, q = 50/49: depth 1 gives (q - q) / 1 = 0 and depth 50 gives (50q -
    // q) / 50 = 1. The planes must differ, or this divides by zero.
    const float q = zFar / (zFar - zNear);
    *out = D3DXMATRIX(xScale, 0, 0, 0, 0, yScale, 0, 0, 0, 0, q, 1, 0, 0, -zNear * q, 0);
    return out;
}

// A zero vector stays zero instead of turning into NaNs.
D3DXVECTOR3 *D3DXVec3Normalize(D3DXVECTOR3 *out, const D3DXVECTOR3 *v)
{
    const float length = D3DXVec3Length(v);
    if (length == 0.0f)
        *out = D3DXVECTOR3();
    else
        *out = *v * (1.0f / length);
    return out;
}

D3DXVECTOR3 *D3DXVec3Cross(D3DXVECTOR3 *out, const D3DXVECTOR3 *v1, const D3DXVECTOR3 *v2)
{
    // All three components are computed before out is written, so out may be v1 or v2.
    const D3DXVECTOR3 r(v1->y * v2->z - v1->z * v2->y, v1->z * v2->x - v1->x * v2->z, v1->x * v2->y - v1->y * v2->x);
    *out = r;
    return out;
}

float D3DXVec3Dot(const D3DXVECTOR3 *v1, const D3DXVECTOR3 *v2)
{
    return v1->x * v2->x + v1->y * v2->y + v1->z * v2->z;
}

float D3DXVec3Length(const D3DXVECTOR3 *v) { return std::sqrt(D3DXVec3Dot(v, v)); }

// Cofactors over the determinant, in double precision: the view and projection matrices a pointer is taken back
// through hold values far apart in size (a far plane of 50 beside a near plane of 1).
D3DXMATRIX *D3DXMatrixInverse(D3DXMATRIX *out, float *determinant, const D3DXMATRIX *m)
{
    // The left half is a copy of m and the right half the identity; the row steps that turn the
    // left into the identity turn the right into the inverse. Working on a copy also lets out be m
    // itself.
    double a[4][8];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m->m[i][j];
            a[i][j + 4] = i == j ? 1.0 : 0.0;
        }
    // Gauss-Jordan elimination with the largest pivot of each column; the pivots' product is the determinant.
    double det = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        // Only an exactly zero column counts as singular; a tiny pivot still goes through.
        if (a[pivot][c] == 0.0) {
            if (determinant)
                *determinant = 0.0f;
            return nullptr;
        }
        if (pivot != c) {
            for (int j = 0; j < 8; ++j)
                std::swap(a[c][j], a[pivot][j]);
            // Swapping two rows flips the determinant's sign.
            det = -det;
        }
        // Must come before the scaling below, which turns the pivot into 1. A diagonal of 2, 4, 5,
        // 1 multiplies up to 40.
        det *= a[c][c];
        const double scale = 1.0 / a[c][c];
        for (int j = 0; j < 8; ++j)
            a[c][j] *= scale;
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0)
                continue;
            // Kept aside because the loop overwrites a[r][c] with zero on its way along the row.
            const double factor = a[r][c];
            for (int j = 0; j < 8; ++j)
                a[r][j] -= factor * a[c][j];
        }
    }
    if (determinant)
        *determinant = static_cast<float>(det);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out->m[i][j] = static_cast<float>(a[i][j + 4]);
    return out;
}

namespace {

// World, view and projection in that order; a missing one leaves the point as it is.
D3DXMATRIX WorldToClip(const D3DXMATRIX *projection, const D3DXMATRIX *view, const D3DXMATRIX *world)
{
    D3DXMATRIX all;
    D3DXMatrixIdentity(&all);
    if (world)
        all = all * *world;
    if (view)
        all = all * *view;
    if (projection)
        all = all * *projection;
    return all;
}

} // namespace

D3DXVECTOR3 *D3DXVec3Project(D3DXVECTOR3 *out, const D3DXVECTOR3 *v, const D3DVIEWPORT8 *viewport,
                             const D3DXMATRIX *projection, const D3DXMATRIX *view, const D3DXMATRIX *world)
{
    const D3DXMATRIX all = WorldToClip(projection, view, world);
    double r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = v->x * all.m[0][j] + v->y * all.m[1][j] + v->z * all.m[2][j] + all.m[3][j];
    // With w at zero the perspective division has no result.
    if (r[3] == 0.0)
        return nullptr;
    // After the division x and y run from -1 to 1 across the viewport, with y upwards. In a 640 by
    // 480 viewport at 0, 0 the centre (0, 0) becomes pixel (320, 240), and y = 1 becomes row 0.
    const double x = r[0] / r[3], y = r[1] / r[3], z = r[2] / r[3];
    *out = D3DXVECTOR3(static_cast<float>(viewport->X + (x + 1.0) * viewport->Width / 2.0),
                       static_cast<float>(viewport->Y + (1.0 - y) * viewport->Height / 2.0),
                       static_cast<float>(viewport->MinZ + z * (viewport->MaxZ - viewport->MinZ)));
    return out;
}

D3DXVECTOR3 *D3DXVec3Unproject(D3DXVECTOR3 *out, const D3DXVECTOR3 *v, const D3DVIEWPORT8 *viewport,
                               const D3DXMATRIX *projection, const D3DXMATRIX *view, const D3DXMATRIX *world)
{
    const D3DXMATRIX all = WorldToClip(projection, view, world);
    D3DXMATRIX back;
    // Fails when the combined matrix is singular, for example with a world scale of zero.
    if (!D3DXMatrixInverse(&back, nullptr, &all))
        return nullptr;
    // From the viewport's pixels (rows downwards) and depth range to clip space, then through the inverse with
    // the perspective division.
    const double depthRange = viewport->MaxZ - viewport->MinZ;
    // Undoes the mapping in D3DXVec3Project: pixel 320 of 640 gives 320 * 2 / 640 - 1 = 0.
    const double x = (v->x - static_cast<double>(viewport->X)) * 2.0 / viewport->Width - 1.0;
    const double y = 1.0 - (v->y - static_cast<double>(viewport->Y)) * 2.0 / viewport->Height;
    // A viewport with equal MinZ and MaxZ has no depth to recover, so the near plane's 0 is taken
    // instead of dividing by zero.
    const double z = depthRange != 0.0 ? (v->z - viewport->MinZ) / depthRange : 0.0;
    double r[4];
    for (int j = 0; j < 4; ++j)
        r[j] = x * back.m[0][j] + y * back.m[1][j] + z * back.m[2][j] + back.m[3][j];
    if (r[3] == 0.0)
        return nullptr;
    *out = D3DXVECTOR3(static_cast<float>(r[0] / r[3]), static_cast<float>(r[1] / r[3]),
                       static_cast<float>(r[2] / r[3]));
    return out;
}
