/*
 * Parses hex colours and builds, combines, applies and inverts transform matrices. Matrices are
 * stored as m[col][row] and act on column vectors, so in A * B the right-hand matrix is applied
 * first and a parent's transform goes on the left of its child's. TRS and Inverse return the same
 * layout, so their results feed straight into the product and the two Multiply functions.
 */
#include "engine/Math.h"

#include <cstring>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex) return false;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return false;
    // Alpha stays 1 when only six digits are given, and out is untouched if a later digit is bad.
    // "ff8800" gives 255/255, 136/255, 0 and alpha 1.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[i * 2]), lo = HexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

Matrix4 Matrix4::TRS(Vector3 t, Vector3 e, Vector3 s) {
    float cx = std::cos(e.x * kDeg2Rad), sx = std::sin(e.x * kDeg2Rad);
    float cy = std::cos(e.y * kDeg2Rad), sy = std::sin(e.y * kDeg2Rad);
    float cz = std::cos(e.z * kDeg2Rad), sz = std::sin(e.z * kDeg2Rad);
    // R = Ry * Rx * Rz
    float r[3][3];  // r[col][row]
    // Each r[col] is where one axis ends up: with only y at 90 degrees, r[0] is (0, 0, -1), so x
    // turns to -z.
    r[0][0] = cy * cz + sy * sx * sz;
    r[0][1] = cx * sz;
    r[0][2] = -sy * cz + cy * sx * sz;
    r[1][0] = -cy * sz + sy * sx * cz;
    r[1][1] = cx * cz;
    r[1][2] = sy * sz + cy * sx * cz;
    r[2][0] = sy * cx;
    r[2][1] = -sx;
    r[2][2] = cy * cx;
    Matrix4 out;
    float sc[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c) {
        // Scaling whole columns makes the scale act before the rotation.
        for (int row = 0; row < 3; ++row) out.m[c][row] = r[c][row] * sc[c];
        out.m[c][3] = 0;
    }
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    out.m[3][3] = 1;
    return out;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k][r] * o.m[c][k];
            out.m[c][r] = v;
        }
    return out;
}

// Takes p with w = 1, so translation applies. There is no divide by w, so the bottom row must be
// 0, 0, 0, 1.
Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Takes v with w = 0: translation drops out, but scale still changes the length.
Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::Inverse() const {
    // Gauss-Jordan on a row-major copy.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = m[c][r];
            a[r][c + 4] = (r == c) ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Picking the largest entry avoids dividing by a zero or tiny diagonal.
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return Identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Copied because the loop below overwrites a[r][c] when k reaches c, and the later
            // columns still need the old value.
            float f = a[r][c];
            if (f == 0) continue;
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.m[c][r] = a[r][c + 4];
    return out;
}

}  // namespace engine
