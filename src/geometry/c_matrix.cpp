/*
 * Holds a dense matrix of doubles as separately allocated rows and inverts it through an LU
 * decomposition with row exchanges. LUDecompose must succeed before Inverse: it overwrites the
 * elements with the factors and records the exchanges in m_pivot, which Inverse reads back.
 * Resizing or assigning discards that state, and a copy does not receive it.
 */
#include "geometry/c_matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

CMatrix::CMatrix() = default;

CMatrix::CMatrix(int rows, int cols) {
    allocate(rows, cols);
}

CMatrix::CMatrix(const CMatrix& other) {
    allocate(other.m_rows, other.m_cols);
    for (int i = 0; i < m_rows; ++i) {
        std::copy_n(other.m_data[i].get(), m_cols, m_data[i].get());
    }
}

CMatrix& CMatrix::operator=(const CMatrix& other) {
    if (this != &other) {
        // Copying first means that a failed allocation leaves this matrix unchanged.
        CMatrix copy(other);
        m_rows = copy.m_rows;
        m_cols = copy.m_cols;
        m_data = std::move(copy.m_data);
        m_pivot.clear();
        m_sign = 1;
        m_singular = false;
    }
    return *this;
}

CMatrix::~CMatrix() = default;

void CMatrix::Resize(int rows, int cols) {
    allocate(rows, cols);
}

// Old elements are dropped, not carried over, and negative sizes become 0.
void CMatrix::allocate(int rows, int cols) {
    m_rows = std::max(rows, 0);
    m_cols = std::max(cols, 0);
    m_pivot.clear();
    m_sign = 1;
    m_singular = false;
    m_data.reset();
    if (m_rows == 0) {
        return;
    }
    m_data = std::make_unique<std::unique_ptr<double[]>[]>(static_cast<std::size_t>(m_rows));
    for (int i = 0; i < m_rows; ++i) {
        m_data[i] = std::make_unique<double[]>(static_cast<std::size_t>(m_cols));  // zeroed
    }
}

CMatrix CMatrix::operator*(const CMatrix& other) const {
    CMatrix product(m_rows, other.m_cols);
    // Sizes that do not fit give an all-zero product of the outer dimensions, with no error
    // signal.
    if (m_cols != other.m_rows) {
        return product;
    }
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < other.m_cols; ++j) {
            double sum = 0.0;
            for (int k = 0; k < m_cols; ++k) {
                sum += m_data[i][k] * other.m_data[k][j];
            }
            product.m_data[i][j] = sum;
        }
    }
    return product;
}

CMatrix& CMatrix::operator*=(double factor) {
    for (int i = 0; i < m_rows; ++i) {
        for (int j = 0; j < m_cols; ++j) {
            m_data[i][j] *= factor;
        }
    }
    return *this;
}

// For rows (2,1) and (4,3), the exchange puts (4,3) on top, the multiplier is -0.5 and the last
// pivot is 1 - 0.5 * 3 = -0.5. With m_sign at -1, the determinant is -1 * 4 * -0.5 = 2.
bool CMatrix::LUDecompose() {
    if (m_rows != m_cols) {
        return false;
    }
    const int n = m_rows;
    m_pivot.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        m_pivot[i] = i;
    }
    m_sign = 1;
    m_singular = false;
    if (n == 0) {
        return true;
    }
    for (int k = 0; k + 1 < n; ++k) {
        int p = k;
        for (int r = k + 1; r < n; ++r) {
            // Taking the largest element as pivot keeps multipliers within -1 to 1, which limits
            // rounding error.
            if (std::fabs(m_data[r][k]) > std::fabs(m_data[p][k])) {
                p = r;
            }
        }
        m_pivot[k] = p;
        // An exact zero test: a tiny pivot still counts as regular.
        if (m_data[p][k] == 0.0) {
            m_singular = true;
            continue;
        }
        if (p != k) {
            // Only the columns still to be eliminated move; the multipliers stored left of
            // column k stay where they are, which the inverse's column exchanges undo.
            for (int j = k; j < n; ++j) {
                std::swap(m_data[p][j], m_data[k][j]);
            }
            m_sign = -m_sign;
        }
        for (int r = k + 1; r < n; ++r) {
            const double m = -m_data[r][k] / m_data[k][k];
            // Stored already negated, so that both the elimination here and the sums in Inverse
            // add rather than subtract.
            m_data[r][k] = m;
            for (int j = k + 1; j < n; ++j) {
                m_data[r][j] += m * m_data[k][j];
            }
        }
    }
    m_pivot[n - 1] = n - 1;
    if (m_data[n - 1][n - 1] == 0.0) {
        m_singular = true;
    }
    return !m_singular;
}

bool CMatrix::Inverse() {
    const int n = m_rows;
    // The pivot count shows whether a decomposition is present.
    if (m_rows != m_cols || static_cast<int>(m_pivot.size()) != n || m_singular) {
        return false;
    }
    // Work on a copy, with a row table of exactly n rows. The loops run along rows.
    CMatrix t(*this);
    std::vector<double*> T(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        T[i] = t.m_data[i].get();
    }
    std::vector<double> saved(static_cast<std::size_t>(n));

    // Inverse of the upper triangle.
    for (int k = 0; k < n; ++k) {
        // Continuing the example from LUDecompose, the upper factor (4,3), (0,-0.5) becomes
        // (0.25,1.5), (0,-2). Entries below the diagonal still hold the multipliers for the next
        // stage.
        T[k][k] = 1.0 / T[k][k];
        const double scale = -T[k][k];
        for (int i = 0; i < k; ++i) {
            T[i][k] *= scale;
        }
        // Row k's entries right of the diagonal, spread over the rows above and at k.
        for (int j = k + 1; j < n; ++j) {
            saved[j] = T[k][j];
            T[k][j] = 0.0;
        }
        for (int i = 0; i <= k; ++i) {
            const double tik = T[i][k];
            double* row = T[i];
            for (int j = k + 1; j < n; ++j) {
                row[j] += saved[j] * tik;
            }
        }
    }
    // Times the inverse of the lower factor, undoing the row exchanges as column exchanges.
    for (int k = n - 2; k >= 0; --k) {
        // The multipliers are saved and their places zeroed, because those places now receive
        // elements of the inverse.
        for (int i = k + 1; i < n; ++i) {
            saved[i] = T[i][k];
            T[i][k] = 0.0;
        }
        for (int i = 0; i < n; ++i) {
            double* row = T[i];
            double sum = 0.0;
            for (int j = k + 1; j < n; ++j) {
                sum += saved[j] * row[j];
            }
            row[k] += sum;
        }
        const int p = m_pivot[k];
        // Exchanges are undone in reverse order, each after its own column is done. In the
        // example, (-0.5,1.5), (1,-2) becomes (1.5,-0.5), (-2,1).
        if (p != k) {
            for (int i = 0; i < n; ++i) {
                std::swap(T[i][k], T[i][p]);
            }
        }
    }
    for (int i = 0; i < n; ++i) {
        std::copy_n(t.m_data[i].get(), n, m_data[i].get());
    }
    m_pivot.clear();  // the matrix no longer holds a decomposition
    return true;
}
